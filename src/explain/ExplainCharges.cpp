// The worked solutions of the force, field, potential and energy calculators.
#include <cmath>
#include <string>

#include "explain/Explain.h"
#include "explain/Writer.h"
#include "tools/Vectors.h"

namespace cargas::explain {
namespace {

std::string num(std::size_t n) { return std::to_string(n + 1); }
std::string qsym(std::size_t n) { return sub("q", num(n)); }
std::string rsym(const std::string& index) { return sub("~{r}", index); }

// The charge of row n as the screen held it (an empty row when the screen passed fewer).
TypedCharge typedCharge(const Entry& in, std::size_t n) { return n < in.q.size() ? in.q[n] : TypedCharge{}; }
TypedPoint typedPoint(const Entry& in, std::size_t n) { return n < in.r.size() ? in.r[n] : TypedPoint{}; }

// The comparison is exact, with no tolerance: 0 and −0 count as equal, while a NaN coordinate
// makes the points differ.
bool samePoint(calc::Vec3 a, calc::Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// "r = |~{r}_{12}| = √(…) = 5 m".
void distance(Writer& w, const std::string& dsym, const std::string& vsym, calc::Vec3 v, double d) {
  w.line("steps.distance", {{"dsym", dsym}, {"vsym", vsym}, {"root", rootOfSquares(v)}, {"d", textbook(d)}});
}

// Magnitude and direction of a net vector, or that it cancels, in the sentence of `key`.
void netMeaning(Writer& w, const std::string& key, calc::Vec3 v) {
  // A vector of length 0 has no direction to print, so it is dealt with before the unit vector is
  // taken. The test is exact: a tiny rounding remainder in one component still gets the sentence
  // with magnitude and direction.
  if (v.x == 0 && v.y == 0 && v.z == 0) return w.line(key + ".cancel");
  const auto mu = tools::modulusAndUnitVector(v);
  // An infinite or NaN magnitude gets no sentence here; the callers pass the same vector to
  // noteResult afterwards, which raises a note when a component is infinite or NaN.
  if (!std::isfinite(mu.m)) return;
  w.line(key + ".net", {{"mag", textbook(mu.m)}, {"u", vectorText(mu.u)}});
}

// The data lines of a multi-charge screen: each present charge with its point; an absent one
// named as left out, with its point only when the sum still looks at it.
void sourcesData(Writer& w, const Entry& in, const calc::SourceTerms& terms, std::size_t first) {
  for (const calc::SourceTerm& t : terms.list()) {
    // t.index counts within the sources, n counts the rows of the screen. With first = 1, as the
    // net force passes, index 0 is row 1 and prints as q_{2}; with first = 0 it is row 0 and
    // prints as q_{1}.
    const std::size_t n = t.index + first;
    const TypedCharge typed = typedCharge(in, n);
    if (!t.present) {
      w.leftOut(qsym(n));
      continue;
    }
    w.charge(qsym(n), typed, t.source.q);
    w.point(rsym(num(n)), num(n), typedPoint(in, n), t.source.r);
  }
}

}  // namespace

// Reads the values out of f and writes them in the order data, geometry, formula, meaning, without
// working them out again. The Writer keeps a single note: the higher NoteKind wins, and among
// equal kinds the first one raised, so the order of the note calls matters.
Explanation explainForce(const calc::TwoChargeForce& f, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.charge(qsym(0), typedCharge(in, 0), f.q1);
  w.charge(qsym(1), typedCharge(in, 1), f.q2);
  w.point(rsym("1"), "1", typedPoint(in, 0), f.r1);
  w.point(rsym("2"), "2", typedPoint(in, 1), f.r2);
  w.k(f.k);
  w.heading("steps.h.geometry");
  w.line("steps.112.r12", {{"r12", vectorText(f.r12)}});
  distance(w, "r", rsym("12"), f.r12, f.d);
  w.heading("steps.h.formula");
  w.line("steps.112.F", {{"k", factor(f.k)},
                         {"q1", factor(f.q1)},
                         {"q2", factor(f.q2)},
                         {"d", factor(f.d)},
                         {"F", textbook(f.magnitude)}});
  // The signed F goes into the vector line, where the line before showed the magnitude: an
  // attraction of size 5 enters as (−5), and the sign turns the vector round.
  w.line("steps.112.F12",
         {{"Fs", factor(f.F)}, {"r12", vectorText(f.r12)}, {"d", factor(f.d)}, {"F12", vectorText(f.F12)}});
  w.line("steps.112.F21", {{"F21", vectorText(f.F21)}});
  w.heading("steps.h.meaning");
  // The last test is spelled out instead of a plain else because a NaN fails all three
  // comparisons; the solution then makes no claim about attraction or repulsion.
  if (f.F > 0) w.line("steps.112.repel");
  else if (f.F < 0) w.line("steps.112.attract");
  else if (f.F == 0) w.line("steps.112.none");
  if (f.d == 0) w.note(NoteKind::Coincident, "steps.note.samepoint", {{"a", qsym(0)}, {"b", qsym(1)}});
  if (f.q1 == 0 || f.q2 == 0) {
    const std::size_t n = f.q1 == 0 ? 0 : 1;
    if (typedCharge(in, n).q.text.empty()) w.note(NoteKind::Empty, "steps.note.emptycharge", {{"sym", qsym(n)}});
  }
  // The magnitude is checked before the vector. Both raise the same kind of note, so when both
  // overflow the note speaks of F.
  w.noteResult(f.magnitude, "F");
  w.noteResult(f.F12, rsym("F"));
  return w.done();
}

// Charge 1 is the one acted on; the sources are the screen's rows from 1 up. The present sources
// are walked twice, once for the distances and once for the force terms, so that each group stands
// whole under its own heading.
Explanation explainNetForce(const calc::NetForce& f, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.charge(qsym(0), typedCharge(in, 0), f.charge1.q);
  w.point(rsym("1"), "1", typedPoint(in, 0), f.charge1.r);
  sourcesData(w, in, f.terms, 1);
  w.k(f.k);
  // names and values grow side by side in the geometry loop and are printed in the sum after the
  // second loop. With q_{2} and q_{4} present, names ends as ~{F}_{21} + ~{F}_{41}. any is false
  // until the first present source and so decides the plus sign, the heading and the branch for no
  // sources.
  std::string names, values;
  bool any = false;
  for (const calc::SourceTerm& t : f.terms.list()) {
    if (!t.present) continue;
    // t.index is counted without charge 1, so 1 is added before num adds its own: index 0 gives N
    // = "2" and the symbol ~{r}_{21}.
    const std::string N = num(t.index + 1), rN1 = rsym(N + "1");
    if (!any) w.heading("steps.h.geometry");
    w.line("steps.113.r", {{"rN1", rN1}, {"rN", rsym(N)}, {"v", vectorText(t.r)}});
    distance(w, sub("r", N + "1"), rN1, t.r, t.d);
    names += (any ? " + " : "") + sub("~{F}", N + "1");
    values += (any ? " + " : "") + vectorText(t.vector);
    any = true;
    if (t.d == 0) w.note(NoteKind::Coincident, "steps.note.samepoint", {{"a", qsym(0)}, {"b", qsym(t.index + 1)}});
  }
  w.heading("steps.h.formula");
  if (!any) {
    w.line("steps.113.none", {{"F1", vectorText(f.F1)}});
  } else {
    for (const calc::SourceTerm& t : f.terms.list()) {
      if (!t.present) continue;
      const std::string N = num(t.index + 1);
      w.line("steps.113.term", {{"FN1", sub("~{F}", N + "1")},
                                {"qN", qsym(t.index + 1)},
                                {"rN1", rsym(N + "1")},
                                {"dN1", sub("r", N + "1")},
                                {"k", factor(f.k)},
                                {"q1", factor(f.charge1.q)},
                                {"qNv", factor(t.source.q)},
                                {"v", vectorText(t.r)},
                                {"d", factor(t.d)},
                                {"term", vectorText(t.vector)}});
    }
    w.line("steps.113.sum", {{"names", names}, {"values", values}, {"F1", vectorText(f.F1)}});
  }
  w.heading("steps.h.meaning");
  netMeaning(w, "steps.113", f.F1);
  w.noteResult(f.F1, sub("~{F}", "1"));
  return w.done();
}

// The screen has one row for the charge and one for the point: entry 0 of in.r is the position of
// q, entry 1 is P. in.q is read at entry 0 alone.
Explanation explainPointField(const calc::PointChargeField& e, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.charge("q", typedCharge(in, 0), e.q);
  w.point(rsym("q"), "q", typedPoint(in, 0), e.r);
  w.point(rsym("P"), "P", typedPoint(in, 1), e.P);
  w.k(e.k);
  w.heading("steps.h.geometry");
  w.line("steps.122.r", {{"v", vectorText(e.r_qp)}});
  distance(w, "r", rsym("qP"), e.r_qp, e.d);
  w.heading("steps.h.formula");
  w.line("steps.122.E", {{"k", factor(e.k)}, {"q", factor(e.q)}, {"d", factor(e.d)}, {"E", textbook(e.magnitude)}});
  w.line("steps.122.Ev",
         {{"Es", factor(e.E)}, {"v", vectorText(e.r_qp)}, {"d", factor(e.d)}, {"Ev", vectorText(e.Evector)}});
  w.heading("steps.h.meaning");
  if (e.E > 0) w.line("steps.122.away");
  else if (e.E < 0) w.line("steps.122.towards");
  else if (e.E == 0) w.line("steps.122.none");
  if (e.d == 0) w.note(NoteKind::Coincident, "steps.note.ponq", {{"sym", "q"}});
  if (e.q == 0 && typedCharge(in, 0).q.text.empty()) w.note(NoteKind::Empty, "steps.note.emptycharge", {{"sym", "q"}});
  w.noteResult(e.Evector, "~{E}");
  return w.done();
}

// Unlike the net force, the sources start at row 0, so t.index is the row and num(t.index) its
// label. P comes after them at entry 4 of in.r, which leaves entries 0 to 3 to the sources; that
// position must follow any change in the number of source rows.
Explanation explainField(const calc::SeveralChargeField& e, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  sourcesData(w, in, e.terms, 0);
  w.point(rsym("P"), "P", typedPoint(in, 4), e.P);
  w.k(e.k);
  std::string names, values;
  bool any = false;
  for (const calc::SourceTerm& t : e.terms.list()) {
    if (!t.present) continue;
    const std::string N = num(t.index);
    if (!any) w.heading("steps.h.geometry");
    w.line("steps.123.r", {{"rNP", rsym(N + "P")}, {"rN", rsym(N)}, {"v", vectorText(t.r)}});
    distance(w, sub("r", N + "P"), rsym(N + "P"), t.r, t.d);
    names += (any ? " + " : "") + sub("~{E}", N);
    values += (any ? " + " : "") + vectorText(t.vector);
    any = true;
    if (t.d == 0) w.note(NoteKind::Coincident, "steps.note.ponq", {{"sym", qsym(t.index)}});
  }
  w.heading("steps.h.formula");
  if (!any) {
    w.line("steps.123.none", {{"total", vectorText(e.Evector)}});
  } else {
    for (const calc::SourceTerm& t : e.terms.list()) {
      if (!t.present) continue;
      const std::string N = num(t.index);
      w.line("steps.123.term", {{"EN", sub("~{E}", N)},
                                {"qN", qsym(t.index)},
                                {"rNP", rsym(N + "P")},
                                {"dNP", sub("r", N + "P")},
                                {"k", factor(e.k)},
                                {"qNv", factor(t.source.q)},
                                {"v", vectorText(t.r)},
                                {"d", factor(t.d)},
                                {"term", vectorText(t.vector)}});
    }
    w.line("steps.123.sum", {{"names", names}, {"values", values}, {"total", vectorText(e.Evector)}});
  }
  w.heading("steps.h.meaning");
  netMeaning(w, "steps.123", e.Evector);
  w.noteResult(e.Evector, "~{E}");
  return w.done();
}

// Rows and geometry are those of explainPointField, but the potential is a number without
// direction, so one formula line is enough and the sign of V alone chooses the meaning.
Explanation explainPointPotential(const calc::PointChargePotential& v, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.charge("q", typedCharge(in, 0), v.q);
  w.point(rsym("q"), "q", typedPoint(in, 0), v.r);
  w.point(rsym("P"), "P", typedPoint(in, 1), v.P);
  w.k(v.k);
  w.heading("steps.h.geometry");
  w.line("steps.122.r", {{"v", vectorText(v.r_qp)}});
  distance(w, "r", rsym("qP"), v.r_qp, v.d);
  w.heading("steps.h.formula");
  w.line("steps.132.V", {{"k", factor(v.k)}, {"q", factor(v.q)}, {"d", factor(v.d)}, {"V", textbook(v.V)}});
  w.heading("steps.h.meaning");
  if (v.V > 0) w.line("steps.132.positive");
  else if (v.V < 0) w.line("steps.132.negative");
  else if (v.V == 0) w.line("steps.132.zero");
  if (v.d == 0) w.note(NoteKind::Coincident, "steps.note.ponqV", {{"sym", "q"}});
  if (v.q == 0 && typedCharge(in, 0).q.text.empty()) w.note(NoteKind::Empty, "steps.note.emptycharge", {{"sym", "q"}});
  w.noteResult(v.V, "V");
  return w.done();
}

Explanation explainPotential(const calc::SeveralChargePotential& v, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  sourcesData(w, in, v.terms, 0);
  w.point(rsym("P"), "P", typedPoint(in, 4), v.P);
  w.k(v.k);
  std::string names, values;
  bool any = false;
  for (const calc::SourceTerm& t : v.terms.list()) {
    if (!t.present) continue;
    const std::string N = num(t.index);
    if (!any) w.heading("steps.h.geometry");
    w.line("steps.123.r", {{"rNP", rsym(N + "P")}, {"rN", rsym(N)}, {"v", vectorText(t.r)}});
    distance(w, sub("r", N + "P"), rsym(N + "P"), t.r, t.d);
    names += (any ? " + " : "") + sub("V", N);
    // A term after a plus sign needs parentheses when negative, which factor supplies: sizes 5 and
    // −3 give 5 + (−3). The same size is printed bare by textbook in its own line, where it stands
    // as a result.
    values += (any ? " + " : "") + factor(t.size);
    any = true;
    if (t.d == 0) w.note(NoteKind::Coincident, "steps.note.ponqV", {{"sym", qsym(t.index)}});
  }
  w.heading("steps.h.formula");
  if (!any) {
    w.line("steps.133.none");
  } else {
    for (const calc::SourceTerm& t : v.terms.list()) {
      if (!t.present) continue;
      const std::string N = num(t.index);
      w.line("steps.133.term", {{"VN", sub("V", N)},
                                {"qN", qsym(t.index)},
                                {"dNP", sub("r", N + "P")},
                                {"k", factor(v.k)},
                                {"qNv", factor(t.source.q)},
                                {"d", factor(t.d)},
                                {"term", textbook(t.size)}});
    }
    w.line("steps.133.sum", {{"names", names}, {"values", values}, {"V", textbook(v.V)}});
  }
  w.heading("steps.h.meaning");
  if (v.V > 0) w.line("steps.133.positive");
  else if (v.V < 0) w.line("steps.133.negative");
  else if (v.V == 0) w.line("steps.133.zero");
  w.noteResult(v.V, "V");
  return w.done();
}

Explanation explainPairEnergy(const calc::PairEnergy& u, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.charge(qsym(0), typedCharge(in, 0), u.q1);
  w.charge(qsym(1), typedCharge(in, 1), u.q2);
  w.point(rsym("1"), "1", typedPoint(in, 0), u.r1);
  w.point(rsym("2"), "2", typedPoint(in, 1), u.r2);
  w.k(u.k);
  w.heading("steps.h.geometry");
  w.line("steps.112.r12", {{"r12", vectorText(u.r12)}});
  distance(w, "r", rsym("12"), u.r12, u.d);
  w.heading("steps.h.formula");
  w.line("steps.142.U",
         {{"k", factor(u.k)}, {"q1", factor(u.q1)}, {"q2", factor(u.q2)}, {"d", factor(u.d)}, {"U", textbook(u.U)}});
  w.heading("steps.h.meaning");
  // With k above 0, charges of equal sign give U above 0 and opposite signs give U below 0.
  if (u.U > 0) w.line("steps.142.positive");
  else if (u.U < 0) w.line("steps.142.negative");
  else if (u.U == 0) w.line("steps.142.zero");
  if (u.d == 0) w.note(NoteKind::Coincident, "steps.note.samepointU", {{"a", qsym(0)}, {"b", qsym(1)}});
  if (u.q1 == 0 || u.q2 == 0) {
    const std::size_t n = u.q1 == 0 ? 0 : 1;
    if (typedCharge(in, n).q.text.empty()) w.note(NoteKind::Empty, "steps.note.emptychargeU", {{"sym", qsym(n)}});
  }
  w.noteResult(u.U, "U");
  return w.done();
}

// The energy is shown in two ways. The pairs come first, each once; then the charges get their
// potential V and their share T = ½·q·V, and the shares are summed to u.E. Each pair enters two
// shares at half weight, so both ways agree: pair energies 2, 3 and 4 for 12, 13 and 23 give
// shares 2.5, 3 and 3.5, and both sum to 9.
Explanation explainSystemEnergy(const calc::SystemEnergy& u, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  for (std::size_t i = 0; i < calc::kSystemCharges; ++i) {
    if (!calc::isPresent(u.charges[i].q)) {
      w.leftOut(qsym(i));
      continue;
    }
    w.charge(qsym(i), typedCharge(in, i), u.charges[i].q);
    w.point(rsym(num(i)), num(i), typedPoint(in, i), u.charges[i].r);
  }
  w.k(u.k);
  // With one charge or none there is no pair, and the later part would print an empty sum. The
  // early return must still report the result and call done, which builds the explanation from the
  // steps written so far.
  if (u.present < 2) {
    w.heading("steps.h.formula");
    w.line("steps.143.few");
    w.heading("steps.h.meaning");
    w.line("steps.143.zero");
    w.noteResult(u.E, "U");
    return w.done();
  }
  w.heading("steps.h.geometry");
  for (std::size_t i = 0; i < calc::kSystemCharges; ++i) {
    for (const calc::SourceTerm& t : u.others[i].list()) {
      // Both charges of a pair list each other, so the view from the higher index is skipped:
      // charges 1 and 2 appear at i = 0 and not at i = 1. This also puts the smaller number first
      // in the label. A term with t.index equal to i would pass, so a list must not hold its own
      // charge as present.
      if (!t.present || t.index < i) continue;
      const std::string ij = num(i) + num(t.index);
      w.line("steps.143.d",
             {{"dij", sub("r", ij)}, {"ri", rsym(num(i))}, {"rj", rsym(num(t.index))}, {"d", textbook(t.d)}});
      if (t.d == 0) w.note(NoteKind::Coincident, "steps.note.samepointU", {{"a", qsym(i)}, {"b", qsym(t.index)}});
    }
  }
  w.heading("steps.h.formula");
  // The energy of each pair, as a textbook sums it; the total below is the calculator's own
  // sum over the charges, which equals theirs.
  for (std::size_t i = 0; i < calc::kSystemCharges; ++i) {
    for (const calc::SourceTerm& t : u.others[i].list()) {
      if (!t.present || t.index < i) continue;
      const auto pair = calc::pairEnergy(u.k, u.charges[i].q, u.charges[i].r, t.source.q, t.source.r);
      const std::string ij = num(i) + num(t.index);
      w.line("steps.143.pair", {{"Uij", sub("U", ij)},
                                {"qi", qsym(i)},
                                {"qj", qsym(t.index)},
                                {"dij", sub("r", ij)},
                                {"k", factor(u.k)},
                                {"qiv", factor(pair.q1)},
                                {"qjv", factor(pair.q2)},
                                {"d", factor(pair.d)},
                                {"U", textbook(pair.U)}});
    }
  }
  std::string names, values;
  bool any = false;
  for (std::size_t i = 0; i < calc::kSystemCharges; ++i) {
    if (u.others[i].size() == 0) continue;
    std::string formula, substituted;
    bool first = true;
    for (const calc::SourceTerm& t : u.others[i].list()) {
      if (!t.present) continue;
      // The distance carries the smaller number first whichever charge is being treated, so V_{2}
      // is written with r_{12}, the name the geometry lines gave it, and not r_{21}.
      formula +=
          (first ? "" : " + ") + qsym(t.index) + "/" + sub("r", num(std::min(i, t.index)) + num(std::max(i, t.index)));
      substituted += (first ? "" : " + ") + factor(t.source.q) + "/" + factor(t.d);
      first = false;
    }
    w.line("steps.143.V", {{"Vi", sub("V", num(i))},
                           {"formula", formula},
                           {"k", factor(u.k)},
                           {"subst", substituted},
                           {"V", textbook(u.V[i])}});
    w.line("steps.143.T", {{"qi", qsym(i)},
                           {"Vi", sub("V", num(i))},
                           {"q", factor(u.charges[i].q)},
                           {"V", factor(u.V[i])},
                           {"T", textbook(u.T[i])}});
    // std::string is needed because the conditional gives a character pointer, and a string
    // literal cannot be added to that.
    names += (any ? " + " : "") + std::string("½·") + qsym(i) + "·" + sub("V", num(i));
    values += (any ? " + " : "") + factor(u.T[i]);
    any = true;
  }
  w.line("steps.143.sum", {{"names", names}, {"values", values}, {"U", textbook(u.E)}});
  w.heading("steps.h.meaning");
  if (u.E > 0) w.line("steps.143.positive");
  else if (u.E < 0) w.line("steps.143.negative");
  else if (u.E == 0) w.line("steps.143.zero");
  w.line("steps.143.pairs");
  w.noteResult(u.E, "U");
  return w.done();
}

namespace {

// "V_{A} = k·(q_{1}/r_{1A} + …) = … = … V", or why V_A is 0.
void potentialAtPoint(Writer& w, const calc::WorkBetweenPoints& wk, const std::string& P,
                      const calc::SourceTerms& terms, bool atInfinity, double V) {
  const std::string VP = sub("V", P);
  // Infinity is tested before the sources, so a point at infinity gets that reason for its zero
  // even when no charge is present.
  if (atInfinity) return w.line("steps.144.infinity", {{"P", P}, {"VP", VP}});
  if (terms.size() == 0) return w.line("steps.144.nosource", {{"VP", VP}});
  std::string formula, substituted;
  bool first = true;
  // For sources 1 and 3 and P = A, formula becomes q_{1}/r_{1A} + q_{3}/r_{3A}, and substituted
  // has the same shape in numbers. k stands outside the sum, so it is given once.
  for (const calc::SourceTerm& t : terms.list()) {
    if (!t.present) continue;
    formula += (first ? "" : " + ") + qsym(t.index) + "/" + sub("r", num(t.index) + P);
    substituted += (first ? "" : " + ") + factor(t.source.q) + "/" + factor(t.d);
    first = false;
    if (t.d == 0) w.note(NoteKind::Coincident, "steps.note.onsource", {{"P", P}, {"sym", qsym(t.index)}});
  }
  w.line("steps.144.V",
         {{"VP", VP}, {"formula", formula}, {"k", factor(wk.k)}, {"subst", substituted}, {"V", textbook(V)}});
}

void distancesTo(Writer& w, const std::string& P, const calc::SourceTerms& terms) {
  for (const calc::SourceTerm& t : terms.list()) {
    if (!t.present) continue;
    w.line("steps.143.d",
           {{"dij", sub("r", num(t.index) + P)}, {"ri", rsym(P)}, {"rj", rsym(num(t.index))}, {"d", textbook(t.d)}});
  }
}

}  // namespace

// Q, A and B have fields of their own in the entry, so the rows of in.q and in.r start at the
// sources. The potentials at A and B are explained separately and then joined in the line for W.
Explanation explainWork(const calc::WorkBetweenPoints& wk, const Entry& in, const Texts& texts) {
  Writer w(texts);
  w.heading("steps.h.data");
  w.charge("Q", in.Q, wk.Q);
  for (std::size_t n = 0; n < wk.sourceCount; ++n) {
    if (!calc::isPresent(wk.sources[n].q)) {
      w.leftOut(qsym(n));
      continue;
    }
    w.charge(qsym(n), typedCharge(in, n), wk.sources[n].q);
    w.point(rsym(num(n)), num(n), typedPoint(in, n), wk.sources[n].r);
  }
  w.point(rsym("A"), "A", in.A, wk.A);
  w.point(rsym("B"), "B", in.B, wk.B);
  w.k(wk.k);
  if (wk.atA.size() + wk.atB.size() > 0) {
    w.heading("steps.h.geometry");
    distancesTo(w, "A", wk.atA);
    distancesTo(w, "B", wk.atB);
  }
  w.heading("steps.h.formula");
  potentialAtPoint(w, wk, "A", wk.atA, wk.aAtInfinity, wk.VA);
  potentialAtPoint(w, wk, "B", wk.atB, wk.bAtInfinity, wk.VB);
  w.line("steps.144.W", {{"Q", factor(wk.Q)}, {"VB", textbook(wk.VB)}, {"VA", factor(wk.VA)}, {"W", textbook(wk.W)}});
  w.heading("steps.h.meaning");
  // The sentences carry the sign: a negative W is passed as −W, so −2 is printed as 2. NaN gets no
  // sentence.
  if (wk.W > 0) w.line("steps.144.positive", {{"W", textbook(wk.W)}});
  else if (wk.W < 0) w.line("steps.144.negative", {{"W", textbook(-wk.W)}});
  else if (wk.W == 0) w.line("steps.144.zero");
  // The coordinates of a point at infinity don't say where it is, so both flags are tested before
  // comparing. The sentence adds to the one on W and doesn't replace it.
  if (!wk.aAtInfinity && !wk.bAtInfinity && samePoint(wk.A, wk.B)) w.line("steps.144.samepoint");
  w.noteResult(wk.W, "W");
  return w.done();
}

}  // namespace cargas::explain
