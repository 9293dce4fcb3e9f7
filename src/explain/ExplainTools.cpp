// The worked solutions of the vector calculators and the unit exercises.
#include <cmath>
#include <string>

#include "explain/Explain.h"
#include "explain/Writer.h"

namespace cargas::explain {
namespace {

bool isZero(calc::Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

TypedPoint typedPoint(const Entry& in, std::size_t n) { return n < in.r.size() ? in.r[n] : TypedPoint{}; }

}  // namespace

// Starts from two points, as the force screen does, and reuses its text for ~{r}_{12}; the length
// and the unit vector are taken from v, not worked out here.
Explanation explainVectorBetween(const tools::VectorBetweenPoints& v, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.point(sub("~{r}", "1"), "1", typedPoint(in, 0), v.r1);
  w.point(sub("~{r}", "2"), "2", typedPoint(in, 1), v.r2);
  w.heading("steps.h.formula");
  w.line("steps.112.r12", {{"r12", vectorText(v.r12)}});
  w.line("steps.distance",
         {{"dsym", sub("r", "12")}, {"vsym", sub("~{r}", "12")}, {"root", rootOfSquares(v.r12)}, {"d", textbook(v.m)}});
  w.line("steps.162.u", {{"vsym", sub("~{r}", "12")},
                         {"m", sub("r", "12")},
                         {"v", vectorText(v.r12)},
                         {"mv", factor(v.m)},
                         {"u", vectorText(v.u)}});
  w.heading("steps.h.meaning");
  // Two equal points have no direction between them and get a note. A length that is infinite or
  // NaN gets neither note nor sentence here; noteResult then looks at the unit vector.
  if (isZero(v.r12)) w.note(NoteKind::Coincident, "steps.note.samepoints");
  else if (std::isfinite(v.m)) w.line("steps.162.between");
  w.noteResult(v.u, "û");
  return w.done();
}

Explanation explainModulus(const tools::ModulusAndUnitVector& v, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  // The empty suffix makes the Writer name the boxes plain x, y and z.
  w.point("~{v}", "", typedPoint(in, 0), v.v);
  w.heading("steps.h.formula");
  w.line("steps.distance", {{"dsym", "v"}, {"vsym", "~{v}"}, {"root", rootOfSquares(v.v)}, {"d", textbook(v.m)}});
  w.line("steps.162.u",
         {{"vsym", "~{v}"}, {"m", "|~{v}|"}, {"v", vectorText(v.v)}, {"mv", factor(v.m)}, {"u", vectorText(v.u)}});
  w.heading("steps.h.meaning");
  if (isZero(v.v)) w.note(NoteKind::Coincident, "steps.note.zerovector");
  else if (std::isinf(v.m)) w.note(NoteKind::Coincident, "steps.note.toolarge");
  else w.line("steps.162.unit");
  w.noteResult(v.u, "û");
  return w.done();
}

// typed, values and factors run in parallel, one entry per unit, and source is the entry to
// convert from. The table sets the factors equal as amounts of one quantity, so a value is
// converted by ct/cs: 5 in a unit with factor 1 becomes 500 in one with factor 100.
Explanation explainConversionOf(const char* exercise, std::span<const Typed> typed, std::optional<std::size_t> source,
                                std::span<const double> values, std::span<const double> factors, const Texts& texts) {
  Writer w(texts);
  const std::string unitKey = std::string("steps.unit.") + exercise;
  const auto unit = [&](std::size_t i) { return w.text(unitKey + std::to_string(i + 1)); };
  std::string table;
  for (std::size_t i = 0; i < factors.size(); ++i) table += (i ? " = " : "") + textbook(factors[i]) + " " + unit(i);
  w.heading("steps.h.given");
  w.line("steps.172.table", {{"table", table}});
  std::size_t filled = 0;
  // A NaN reading counts as filled, so unreadable text is not mistaken for an empty box; a box
  // that reads 0 counts as unfilled.
  for (const Typed& t : typed) filled += t.read != 0 || std::isnan(t.read) ? 1 : 0;
  // Without a source there is nothing to convert, and the return must come before *source is read,
  // which would be undefined on an empty optional.
  if (!source) {
    w.note(NoteKind::Empty, filled == 0 ? "steps.note.172none" : "steps.note.172many");
    return w.done();
  }
  const std::size_t s = *source;
  const std::string symbol = unit(s);
  w.line("steps.172.typed", {{"value", textbook(values[s])}, {"unit", symbol}});
  w.unreadable(symbol, typed[s]);
  w.heading("steps.h.formula");
  for (std::size_t t = 0; t < values.size(); ++t) {
    if (t == s) continue;
    w.line("steps.172.convert", {{"value", factor(values[s])},
                                 {"from", symbol},
                                 {"ct", textbook(factors[t])},
                                 {"to", unit(t)},
                                 {"cs", textbook(factors[s])},
                                 {"result", textbook(values[t])}});
  }
  w.noteResult(values[s] * factors[0], symbol);
  return w.done();
}

Explanation explainCopy(const std::array<Typed, 2>& typed, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.given");
  // Equal answers mean that both boxes are empty or both are filled. Past this test exactly one
  // holds text, so the choice below finds it by looking at the first box alone.
  if (typed[0].text.empty() == typed[1].text.empty()) {
    w.note(NoteKind::Empty, typed[0].text.empty() ? "steps.note.172none" : "steps.note.172many");
    return w.done();
  }
  w.line("steps.172.copy", {{"typed", typed[0].text.empty() ? typed[1].text : typed[0].text}});
  return w.done();
}

}  // namespace cargas::explain
