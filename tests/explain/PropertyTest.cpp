// Over seeded random inputs on every calculator: each shown result appears as the last value
// of some step, after the same rounding, and the contributions a sum lists add up to its total.
#include <array>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

#include "StepsSupport.h"
#include "calc/CalcTestSupport.h"
#include "explain/Explain.h"
#include "numeric/PlainNumber.h"

namespace cargas::explain {
namespace {

using testing::shown;
using testing::si;

// Factors that turn a typed charge into SI units. The pick(5) in charge() must match the size of
// this array, as pick(4) in point() must match the next one.
constexpr std::array<double, 5> kChargeUnits{1, 0.001, 0.000001, 0.000000001, 1e-12};
constexpr std::array<double, 4> kLengthUnits{1, 0.1, 0.01, 0.001};

class Inputs {
 public:
  // The whole sequence follows from the seed, so the seed in a failure label is enough to repeat
  // that case with the same standard library.
  explicit Inputs(unsigned seed) : random_(seed) {}
  std::string number(bool mayBeEmpty) {
    // About one box in four stays empty when that is allowed.
    if (mayBeEmpty && pick(4) == 0) return "";
    char text[32];
    // One to four significant digits. With a single digit, 23.4 is written "2e+01", so exponents
    // typed in lower case are tried too.
    std::snprintf(text, sizeof text, "%.*g", 1 + pick(4), std::uniform_real_distribution<double>(-50, 50)(random_));
    return text;
  }
  TypedCharge charge(bool mayBeEmpty) {
    return {testing::typed(number(mayBeEmpty)), kChargeUnits[static_cast<std::size_t>(pick(5))]};
  }
  TypedPoint point() {
    return {{testing::typed(number(true)), testing::typed(number(true)), testing::typed(number(true))},
            kLengthUnits[static_cast<std::size_t>(pick(4))],
            false};
  }
  Entry entry(int charges, int points) {
    Entry in;
    for (int n = 0; n < charges; ++n) in.q.push_back(charge(true));
    for (int n = 0; n < points; ++n) in.r.push_back(point());
    return in;
  }
  // Gives 0 to n − 1, so it can index an array of n elements; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

template <std::size_t N>
std::array<calc::PointCharge, N> chargesOf(const Entry& in, std::size_t first) {
  // Charge n is paired with position n, both counted from `first`; the entry must hold at least
  // first + N of each.
  std::array<calc::PointCharge, N> out{};
  for (std::size_t n = 0; n < N; ++n) out[n] = {si(in.q[first + n]), si(in.r[first + n])};
  return out;
}

// A textbook number or vector read back: "(−3, 4 × 10^{2}, 0)" gives (-3, 400, 0).
calc::Vec3 readBack(const std::string& value) {
  // A plain number goes into x with zeros beside it, so sums of numbers and sums of vectors share
  // one comparison.
  if (value[0] != '(') {
    const double v = numeric::readPlainNumber(testing::fieldForm(value));
    return {v, 0, 0};
  }
  std::array<double, 3> c{};
  std::string inner = value.substr(1, value.size() - 2);
  std::size_t start = 0;
  // Expects three components. On the last one no comma is found: the length passed to substr is
  // then larger than the text left and is cut at its end, and the wrapped `start` is not used
  // again.
  for (double& x : c) {
    const auto comma = inner.find(", ", start);
    x = numeric::readPlainNumber(testing::fieldForm(inner.substr(start, comma - start)));
    start = comma + 2;
  }
  return {c[0], c[1], c[2]};
}

// For a sum line "S = a + b = va + vb = total unit": the listed values add up to the total, to
// within the rounding of five digits on each of them.
void expectSumAddsUp(const Explanation& e, const std::string& prefix, calc::Vec3 total, const std::string& label) {
  for (const std::string& s : e.steps) {
    if (s.rfind(prefix, 0) != 0) continue;
    // The last " = " stands before the total and the one before it opens the list of values. In "U
    // = a + b = 2 + 3 = 5 J" they are at 17 and 9, so the list is the 5 characters from 12: "2 +
    // 3".
    const auto last = s.rfind(" = ");
    const auto before = s.rfind(" = ", last - 1);
    const std::string list = s.substr(before + 3, last - before - 3);
    calc::Vec3 sum{0, 0, 0}, size{0, 0, 0};
    for (std::size_t start = 0;;) {
      const auto plus = list.find(" + ", start);
      std::string part = list.substr(start, plus - start);
      // A single number in brackets, such as "(−2)", loses them, or readBack would take it for a
      // vector. A vector is told apart by its ", ".
      if (part[0] == '(' && part.find(", ") == std::string::npos) part = part.substr(1, part.size() - 2);
      const calc::Vec3 v = readBack(part);
      sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
      // The tolerance grows with the magnitudes added, not with their total: in 10000 + (−9999) =
      // 1 the rounding errors belong to the large terms, and 1e-4 of 19999 allows about 2.
      size = {size.x + std::fabs(v.x), size.y + std::fabs(v.y), size.z + std::fabs(v.z)};
      if (plus == std::string::npos) break;
      start = plus + 3;
    }
    const double totals[] = {total.x, total.y, total.z}, sums[] = {sum.x, sum.y, sum.z},
                 sizes[] = {size.x, size.y, size.z};
    for (int i = 0; i < 3; ++i) {
      // A difference from an infinite or NaN total means nothing, so that component is passed
      // over.
      if (!std::isfinite(totals[i])) continue;
      EXPECT_NEAR(sums[i], totals[i], 1e-4 * sizes[i] + 1e-300) << label << ": " << s;
    }
    // Only the first line with the prefix is checked. Reaching the end of the loop means there was
    // none, which is a failure, so callers ask only when a sum must be listed.
    return;
  }
  ADD_FAILURE() << label << ": no sum line starting " << prefix;
}

void expectShows(const Explanation& e, const std::string& field, const std::string& label) {
  if (testing::someStepShows(e, field)) return;
  std::string all;
  for (const auto& s : e.steps) all += "\n  " + s;
  ADD_FAILURE() << label << ": no step ends in the shown " << field << all;
}

TEST(Steps, LastValuesAreTheShownResultsAndSumsAddUp) {
  for (const rt::Language language : {rt::Language::Spanish, rt::Language::English}) {
    const Texts texts = testing::textsIn(language);
    for (unsigned seed = 0; seed < 150; ++seed) {
      // Built afresh for each language and seed, so both languages explain the same inputs.
      Inputs make(seed);
      const double k = testing::k;
      const std::string label = "seed " + std::to_string(seed);
      {
        const Entry in = make.entry(2, 2);
        const auto f = calc::forceBetweenTwoCharges(k, si(in.q[0]), si(in.r[0]), si(in.q[1]), si(in.r[1]));
        const Explanation e = explainForce(f, in, texts);
        for (const std::string& field :
             {shown(f.r12, "m"), shown(f.d, "m"), shown(f.magnitude, "N"), shown(f.F12, "N"), shown(f.F21, "N")})
          expectShows(e, field, "112 " + label);
        const auto u = calc::pairEnergy(k, si(in.q[0]), si(in.r[0]), si(in.q[1]), si(in.r[1]));
        expectShows(explainPairEnergy(u, in, texts), shown(u.U, "J"), "142 " + label);
        const auto v = tools::vectorBetweenPoints(si(in.r[0]), si(in.r[1]));
        const Explanation ev = explainVectorBetween(v, in, texts);
        for (const std::string& field : {shown(v.r12, "m"), shown(v.m, "m"), shown(v.u, "m")})
          expectShows(ev, field, "162 " + label);
        const auto m = tools::modulusAndUnitVector(si(in.r[0]));
        const Explanation em = explainModulus(m, in, texts);
        for (const std::string& field : {shown(m.m, "m"), shown(m.u, "m")}) expectShows(em, field, "162b " + label);
      }
      {
        Entry in = make.entry(5, 5);
        // Charge 1 is replaced by one that is never empty, since the net force is the one acting
        // on it.
        in.q[0] = make.charge(false);
        const auto others = chargesOf<4>(in, 1);
        const auto f = calc::netForceOnCharge1(k, {si(in.q[0]), si(in.r[0])}, others);
        const Explanation e = explainNetForce(f, in, texts);
        expectShows(e, shown(f.F1, "N"), "113 " + label);
        // A length differs from itself only when it is NaN, and then there is no sum to check.
        if (calc::length(f.F1) == calc::length(f.F1) && e.note.empty())
          expectSumAddsUp(e, "~{F}_{1} = ", f.F1, "113 " + label);
      }
      {
        const Entry in = make.entry(4, 5);
        const auto charges = chargesOf<4>(in, 0);
        const auto E = calc::fieldOfCharges(k, charges, si(in.r[4]));
        const Explanation e = explainField(E, in, texts);
        expectShows(e, shown(E.Evector, "N/C"), "123 " + label);
        // With all four charges empty there may be no listed terms. The flag serves the potential
        // below as well, which has the same charges and point.
        bool anyPresent = false;
        for (const auto& t : E.terms.list()) anyPresent = anyPresent || t.present;
        if (e.note.empty() && anyPresent) expectSumAddsUp(e, "~{E} = ", E.Evector, "123 " + label);
        const auto V = calc::potentialOfCharges(k, charges, si(in.r[4]));
        const Explanation ev = explainPotential(V, in, texts);
        expectShows(ev, shown(V.V, "V"), "133 " + label);
        if (ev.note.empty() && anyPresent) expectSumAddsUp(ev, "V = ", {V.V, 0, 0}, "133 " + label);
        const auto U = calc::systemEnergy(k, charges);
        const Explanation eu = explainSystemEnergy(U, in, texts);
        expectShows(eu, shown(U.E, "J"), "143 " + label);
        // Energy is a sum over pairs, so it takes two present charges to have a term.
        if (eu.note.empty() && U.present >= 2) expectSumAddsUp(eu, "U = ", {U.E, 0, 0}, "143 " + label);

        const auto one = calc::fieldOfPointCharge(k, si(in.q[0]), si(in.r[0]), si(in.r[1]));
        const Explanation e1 = explainPointField(one, in, texts);
        for (const std::string& field :
             {shown(one.r_qp, "m"), shown(one.d, "m"), shown(one.magnitude, "N/C"), shown(one.Evector, "N/C")})
          expectShows(e1, field, "122 " + label);
        const auto v1 = calc::potentialOfPointCharge(k, si(in.q[0]), si(in.r[0]), si(in.r[1]));
        expectShows(explainPointPotential(v1, in, texts), shown(v1.V, "V"), "132 " + label);
      }
      {
        Entry in = make.entry(4, 4);
        in.Q = make.charge(false);
        in.A = make.point();
        in.B = make.point();
        // Each end is at infinity about one time in four, independently, so both may be. Its
        // coordinates are still drawn and passed on with the flag.
        in.A.atInfinity = make.pick(4) == 0;
        in.B.atInfinity = make.pick(4) == 0;
        const auto W = calc::workBetweenPoints(k, si(in.Q), si(in.A), in.A.atInfinity, si(in.B), in.B.atInfinity,
                                               chargesOf<4>(in, 0));
        const Explanation e = explainWork(W, in, texts);
        for (const std::string& field : {shown(W.VA, "V"), shown(W.VB, "V"), shown(W.W, "J")})
          expectShows(e, field, "144 " + label);
      }
      {
        std::array<Typed, 4> typed{};
        std::array<double, 4> values{};
        // One box of the four is filled, as a conversion needs; the others keep their empty
        // default.
        typed[static_cast<std::size_t>(make.pick(4))] = testing::typed(make.number(false));
        for (std::size_t i = 0; i < 4; ++i) values[i] = typed[i].read;
        const auto c = tools::convertEnergy(values);
        const Explanation e = explainConversion("energy", typed, c, texts);
        if (c.source) {
          for (std::size_t t = 0; t < 4; ++t) {
            // The source is the value that was given, so only the three converted ones must end a
            // step.
            if (t != *c.source) expectShows(e, numeric::redondear_numero(c.values[t]), "172 " + label);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace cargas::explain
