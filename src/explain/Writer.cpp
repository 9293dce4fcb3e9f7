/*
 * Gathers the lines of one solution and at most one note, then hands both over in done. Charges
 * and points are printed as typed and in SI units, and what was typed is checked on the way. Notes
 * compete by kind, so a later one may replace an earlier one. The symbols of very large inputs
 * build up in large_, which noteResult reads, so inputs must be written before results are
 * checked.
 */
#include "explain/Writer.h"

#include <array>
#include <cmath>

#include "runtime/SceneLibrary.h"

namespace cargas::explain {
namespace {

// The position in the list picks the text key: 0.001 is the second charge factor and leads to
// steps.unit.q2, so reordering would show wrong unit symbols.
constexpr std::array<double, 5> kChargeFactors{1, 0.001, 0.000001, 0.000000001, 1e-12};
constexpr std::array<double, 4> kLengthFactors{1, 0.1, 0.01, 0.001};

bool empty(const Typed& t) { return t.text.empty(); }
bool unreadableText(const Typed& t) { return !t.text.empty() && std::isnan(t.read); }

}  // namespace

// A box with no index of its own (the single vector's x, y, z) is named by its axis alone.
std::string sub(const std::string& base, const std::string& index) {
  return index.empty() ? base : base + "_{" + index + "}";
}

std::string Writer::text(const std::string& key, const Values& values) const {
  return rt::fillTemplate(texts_(key), values);
}

std::string Writer::unit(const char* kind, double factor) const {
  const bool charge = kind[0] == 'q';
  const std::span<const double> factors =
      charge ? std::span<const double>(kChargeFactors) : std::span<const double>(kLengthFactors);
  for (std::size_t i = 0; i < factors.size(); ++i) {
    // The comparison is exact, so the factor must be the same double as in the list; another value
    // falls through to the first unit.
    if (factors[i] == factor) return text(std::string("steps.unit.") + kind + std::to_string(i + 1));
  }
  return text(std::string("steps.unit.") + kind + "1");
}

void Writer::unreadable(const std::string& symbol, const Typed& typed) {
  if (!unreadableText(typed)) {
    if (std::isinf(typed.read))
      note(NoteKind::InfiniteInput, "steps.note.infinite", {{"sym", symbol}, {"typed", typed.text}});
    return;
  }
  std::string fixed = typed.text;
  bool comma = false;
  for (char& c : fixed) {
    // Both assignments belong to the if, joined by the comma operator: 3,5 becomes 3.5 and comma
    // is set.
    if (c == ',') c = '.', comma = true;
  }
  if (comma) note(NoteKind::Unreadable, "steps.note.comma", {{"typed", typed.text}, {"sym", symbol}, {"fixed", fixed}});
  else note(NoteKind::Unreadable, "steps.note.unreadable", {{"typed", typed.text}, {"sym", symbol}});
}

void Writer::large(const std::string& symbol, double si) {
  // Beyond this, a product of two or three inputs (k·q₁·q₂, x²) may leave the double range.
  constexpr double kLarge = 1e100;
  // Infinite values are left out, as unreadable raises a note of its own for them.
  if (std::isfinite(si) && std::fabs(si) >= kLarge) large_ += (large_.empty() ? "" : ", ") + symbol;
}

void Writer::charge(const std::string& symbol, const TypedCharge& typed, double si) {
  // Checked before the early returns below, so that an unreadable charge still raises its note.
  unreadable(symbol, typed.q);
  large(symbol, si);
  if (empty(typed.q)) return line("steps.data.empty", {{"sym", symbol}});
  if (unreadableText(typed.q)) return line("steps.data.unreadable", {{"sym", symbol}, {"typed", typed.q.text}});
  const std::string u = unit("q", typed.factor);
  if (typed.factor == 1) return line("steps.data.si", {{"sym", symbol}, {"si", textbook(si)}, {"siunit", u}});
  line("steps.data.converted", {{"sym", symbol},
                                {"value", textbook(typed.q.read)},
                                {"unit", u},
                                {"si", textbook(si)},
                                {"siunit", unit("q", 1)}});
}

void Writer::point(const std::string& symbol, const std::string& suffix, const TypedPoint& typed, calc::Vec3 si) {
  static const char* const kAxes[] = {"x", "y", "z"};
  std::string empties;
  int emptyCount = 0;
  const double components[] = {si.x, si.y, si.z};
  for (int i = 0; i < 3; ++i) {
    if (!typed.atInfinity) unreadable(sub(kAxes[i], suffix), typed.xyz[static_cast<std::size_t>(i)]);
    if (!typed.atInfinity) large(sub(kAxes[i], suffix), components[i]);
    if (empty(typed.xyz[static_cast<std::size_t>(i)])) {
      empties += (emptyCount++ ? ", " : "") + sub(kAxes[i], suffix);
    }
  }
  // At infinity the boxes don't count: no note, no size check and no coordinates.
  if (typed.atInfinity) return line("steps.data.infinity", {{"sym", symbol}});
  const calc::Vec3 read{typed.xyz[0].read, typed.xyz[1].read, typed.xyz[2].read};
  const std::string u = unit("r", typed.factor);
  if (typed.factor == 1) {
    line("steps.data.si", {{"sym", symbol}, {"si", vectorText(si)}, {"siunit", u}});
  } else {
    line("steps.data.converted",
         {{"sym", symbol}, {"value", vectorText(read)}, {"unit", u}, {"si", vectorText(si)}, {"siunit", unit("r", 1)}});
  }
  // Three empty boxes are told as one empty point, fewer by name, such as x_{1}, z_{1}.
  if (emptyCount == 3) line("steps.data.emptypoint", {{"sym", symbol}});
  else if (emptyCount > 0) line(emptyCount == 1 ? "steps.data.emptyone" : "steps.data.emptymany", {{"names", empties}});
}

void Writer::k(double k) {
  line("steps.data.k", {{"k", textbook(k)}});
  large("k", k);
}

void Writer::note(NoteKind kind, const std::string& key, const Values& values) {
  // An equal kind is dropped too, so the first note of a kind stays.
  if (kind <= noteKind_) return;
  noteKind_ = kind;
  note_ = text(key, values);
}

void Writer::noteResult(double shown, const std::string& what) {
  // Traced to the inputs that are large enough to have caused it, when there are such.
  const std::string from = large_.empty() ? "" : "from";
  // With large_ filled the key becomes steps.note.nanfrom, whose text can name the large inputs.
  if (std::isnan(shown)) note(NoteKind::Result, "steps.note.nan" + from, {{"what", what}, {"names", large_}});
  else if (std::isinf(shown)) note(NoteKind::Result, "steps.note.overflow" + from, {{"what", what}, {"names", large_}});
}

void Writer::noteResult(calc::Vec3 shown, const std::string& what) {
  for (double c : {shown.x, shown.y, shown.z}) noteResult(c, what);
}

Explanation Writer::done() {
  // note_ goes into the first step before it is moved out. The moves leave the Writer spent, so
  // done must be the last call.
  if (!note_.empty()) steps_.insert(steps_.begin(), text("steps.note.line", {{"note", note_}}));
  return {std::move(steps_), std::move(note_)};
}

Explanation nothingYet(const Texts& texts) { return {{Writer(texts).text("steps.nothing")}, ""}; }

}  // namespace cargas::explain
