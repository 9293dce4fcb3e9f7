// Classroom problems worked by hand, one or two per calculator, in both languages: the lines
// the student would write in a notebook must appear among the steps, in order.
#include <array>
#include <functional>
#include <gtest/gtest.h>

#include "StepsSupport.h"
#include "calc/CalcTestSupport.h"
#include "explain/Explain.h"

namespace cargas::explain {
namespace {

using rt::Language;
using testing::charge;
using testing::point;
using testing::si;
using testing::textsIn;

// Takes whole problems from typed boxes to the finished explanation and looks for the expected
// lines among its steps. The solver functions build what the student typed, convert it to SI
// values, run the matching calculator and hand the result to the explainer together with the typed
// input and the texts of one language. A table pairs each solver with a language and its expected
// lines, and a single loop runs them all. The search resumes after the previous match, so order
// matters but other steps may stand in between.
constexpr double kMicro = 0.000001, kNano = 0.000000001, kCenti = 0.01;

// The solver takes the texts as an argument, so one problem can serve rows in both languages. The
// note is compared in every row, which means that leaving it out demands an explanation with an
// empty note.
struct Problem {
  const char* label;
  Language language;
  std::function<Explanation(const Texts&)> solve;
  std::vector<std::string> lines;  // each must appear, in this order
  const char* note = "";
};

// 112's typical road: 1 µC at the origin (left empty), −2 µC at (3, 4) m.
Explanation road(const Texts& t) {
  // Empty boxes stay empty strings instead of "0", because the explanation says which boxes were
  // read as 0. The expected force is 9e9 × 2e-12 / 5² = 7.2e-4 N.
  Entry in{{charge("1", kMicro), charge("-2", kMicro)}, {point("", "", ""), point("3", "4", "")}, {}, {}, {}};
  return explainForce(calc::forceBetweenTwoCharges(testing::k, si(in.q[0]), si(in.r[0]), si(in.q[1]), si(in.r[1])), in,
                      t);
}

// 113: q1 = 1 µC at the origin; q2 = 1 µC at (3, 0, 0) m pushes it along −x; q3 left empty.
Explanation netForce(const Texts& t) {
  // The charges here carry no unit factor: the exponent is in the typed text itself. The empty
  // charges share the origin with q1, yet must be left out instead of producing a zero distance.
  Entry in{{charge("1E-6"), charge("1E-6"), charge(""), charge(""), charge("")},
           {point("", "", ""), point("3", "", ""), point("", "", ""), point("", "", ""), point("", "", "")},
           {},
           {},
           {}};
  std::array<calc::PointCharge, 4> others{};
  // The entry numbers all five charges, with q1 first, while the calculator takes the other four
  // separately. Hence the shift by one: others[0] is q2, and the last index read is 4.
  for (std::size_t n = 0; n < 4; ++n) others[n] = {si(in.q[n + 1]), si(in.r[n + 1])};
  return explainNetForce(calc::netForceOnCharge1(testing::k, {si(in.q[0]), si(in.r[0])}, others), in, t);
}

// 122: 2 nC at the origin, P at (0, 3, 0) m.
Explanation pointField(const Texts& t) {
  // Point 0 is the charge and point 1 is P; exchanging them would reverse the field. The magnitude
  // is 9e9 × 2e-9 / 3² = 2 N/C.
  Entry in{{charge("2", kNano)}, {point("", "", ""), point("", "3", "")}, {}, {}, {}};
  return explainPointField(calc::fieldOfPointCharge(testing::k, si(in.q[0]), si(in.r[0]), si(in.r[1])), in, t);
}

// 123: four equal charges on the corners of a square, P at its centre: the field cancels.
Explanation square(const Texts& t) {
  // There are five points for four charges, the last being P. Each corner is 0.01·√2 m away, so
  // each field is 9e9 × 1e-9 / 0.0002 = 4.5e4 N/C, or 3.182e4 along each axis. The signs then pair
  // off and the sum is exactly zero.
  Entry in{{charge("1", kNano), charge("1", kNano), charge("1", kNano), charge("1", kNano)},
           {point("1", "1", "", kCenti), point("-1", "1", "", kCenti), point("-1", "-1", "", kCenti),
            point("1", "-1", "", kCenti), point("", "", "")},
           {},
           {},
           {}};
  std::array<calc::PointCharge, 4> charges{};
  for (std::size_t n = 0; n < 4; ++n) charges[n] = {si(in.q[n]), si(in.r[n])};
  return explainField(calc::fieldOfCharges(testing::k, charges, si(in.r[4])), in, t);
}

// 133: +1 nC and −1 nC each 0.5 m from P: the potentials cancel.
Explanation dipolePotential(const Texts& t) {
  // The two empty charges lie at the origin, as P does. They must be skipped before dividing by
  // their distance, otherwise 0 / 0 would spoil the 18 − 18 = 0 V.
  Entry in{{charge("1", kNano), charge("-1", kNano), charge(""), charge("")},
           {point("0.5", "", ""), point("-0.5", "", ""), point("", "", ""), point("", "", ""), point("", "", "")},
           {},
           {},
           {}};
  std::array<calc::PointCharge, 4> charges{};
  for (std::size_t n = 0; n < 4; ++n) charges[n] = {si(in.q[n]), si(in.r[n])};
  return explainPotential(calc::potentialOfCharges(testing::k, charges, si(in.r[4])), in, t);
}

// 142: 1 µC and 1 µC 3 cm apart.
Explanation pairEnergy(const Texts& t) {
  // The centimetre factor applies to the position only: 3 becomes 0.03 m, and 9e9 × 1e-12 / 0.03 =
  // 0.3 J.
  Entry in{{charge("1", kMicro), charge("1", kMicro)}, {point("", "", ""), point("3", "", "", kCenti)}, {}, {}, {}};
  return explainPairEnergy(calc::pairEnergy(testing::k, si(in.q[0]), si(in.r[0]), si(in.q[1]), si(in.r[1])), in, t);
}

// 144: 1 nC brought from infinity to B = (3, 4, 0) cm, next to 2 µC at the origin.
Explanation fromInfinity(const Texts& t) {
  // A holds "Inf" as its typed text and is also flagged as being at infinity, so the explanation
  // can describe the point without printing coordinates.
  Entry in{{charge("2", kMicro), charge(""), charge(""), charge("")},
           {point("", "", ""), point("", "", ""), point("", "", ""), point("", "", "")},
           charge("1", kNano),
           {{testing::typed("Inf"), testing::typed("Inf"), testing::typed("Inf")}, 1000000, true},
           point("3", "4", "", kCenti)};
  std::array<calc::PointCharge, 4> sources{};
  for (std::size_t n = 0; n < 4; ++n) sources[n] = {si(in.q[n]), si(in.r[n])};
  // A's coordinates are passed as defaults because the flag after them settles its potential as 0.
  // B then gives 9e9 × 2e-6 / 0.05 = 3.6e5 V, and 1e-9 C carried there takes 3.6e-4 J.
  return explainWork(calc::workBetweenPoints(testing::k, si(in.Q), {}, true, si(in.B), false, sources), in, t);
}

// 162: from (1, 2, 2) m to the origin.
Explanation between(const Texts& t) {
  Entry in{{}, {point("1", "2", "2"), point("", "", "")}, {}, {}, {}};
  // The vector runs from the first point to the second, so ending at the origin makes every
  // component negative: (−1, −2, −2), of length 3.
  return explainVectorBetween(tools::vectorBetweenPoints(si(in.r[0]), si(in.r[1])), in, t);
}

// 162, the single vector: (3, 4) m with z left empty.
Explanation modulus(const Texts& t) {
  // z is left empty on purpose: the steps must state that it was read as 0.
  Entry in{{}, {point("3", "4", "")}, {}, {}, {}};
  return explainModulus(tools::modulusAndUnitVector(si(in.r[0])), in, t);
}

// 172: 5 dyn in newtons and pounds-force.
Explanation dynes(const Texts& t) {
  // The conversion gets the value twice, as typed text for the explanation and as a number for the
  // calculation, so the 5 has to sit in the same position in both arrays.
  const std::array<Typed, 3> typed{testing::typed(""), testing::typed("5"), testing::typed("")};
  return explainConversion("force", typed, tools::convertForce({0, 5, 0}), t);
}

// Lines are matched as whole strings, including the markup for vectors, headings and exponents and
// the four leading spaces of the empty-box remarks. The minus is the typographic "−", not the
// keyboard hyphen, so a line typed with "-" would not be found. The Spanish rows list mainly lines
// whose wording differs, since the arithmetic is covered by their English counterparts.
const Problem kProblems[] = {
    {"112 road",
     Language::English,
     road,
     {"*{1. Data in SI units}", "q_{1} = 1 µC = 1 × 10^{−6} C", "q_{2} = −2 µC = −2 × 10^{−6} C",
      "~{r}_{1} = (0, 0, 0) m", "    (empty boxes: read as 0)", "~{r}_{2} = (3, 4, 0) m",
      "    (z_{2} empty: read as 0)", "k = 9 × 10^{9} N·m^{2}/C^{2}", "*{2. Geometry}",
      "~{r}_{12} = ~{r}_{2} − ~{r}_{1} = (3, 4, 0) m", "r = |~{r}_{12}| = √(3^{2} + 4^{2} + 0^{2}) = 5 m",
      "F = k·|q_{1}·q_{2}| / r^{2} = 9 × 10^{9} · |1 × 10^{−6} · (−2 × 10^{−6})| / 5^{2} = 7.2 × 10^{−4} N",
      "~{F}_{12} = (k·q_{1}·q_{2}/r^{2})·~{r}_{12}/r = (−7.2 × 10^{−4}) · (3, 4, 0) / 5 = "
      "(−4.32 × 10^{−4}, −5.76 × 10^{−4}, 0) N",
      "~{F}_{21} = −~{F}_{12} = (4.32 × 10^{−4}, 5.76 × 10^{−4}, 0) N",
      "Unlike charges attract: q_{2} is pulled towards q_{1} and q_{1} towards q_{2}."}},
    {"112 road",
     Language::Spanish,
     road,
     {"*{1. Datos en unidades SI}", "q_{1} = 1 µC = 1 × 10^{−6} C", "    (casillas vacías: se leen como 0)",
      "    (z_{2} vacía: se lee como 0)", "*{2. Geometría}",
      "F = k·|q_{1}·q_{2}| / r^{2} = 9 × 10^{9} · |1 × 10^{−6} · (−2 × 10^{−6})| / 5^{2} = 7.2 × 10^{−4} N",
      "Cargas de signo contrario: se atraen. q_{2} es atraída hacia q_{1} y q_{1} hacia q_{2}."}},
    {"113 net force",
     Language::English,
     netForce,
     {"q_{3} = 0: left out (a charge of 0 takes no part)", "~{r}_{21} = ~{r}_{1} − ~{r}_{2} = (−3, 0, 0) m",
      "r_{21} = |~{r}_{21}| = √((−3)^{2} + 0^{2} + 0^{2}) = 3 m",
      "~{F}_{21} = k·q_{1}·q_{2}·~{r}_{21}/r_{21}^{3} = 9 × 10^{9}·1 × 10^{−6}·1 × 10^{−6}·(−3, 0, 0)/3^{3} = "
      "(−1 × 10^{−3}, 0, 0) N",
      "~{F}_{1} = ~{F}_{21} = (−1 × 10^{−3}, 0, 0) = (−1 × 10^{−3}, 0, 0) N",
      "The net force on q_{1} has magnitude |~{F}_{1}| = 1 × 10^{−3} N and points along (−1, 0, 0)."}},
    {"122 one charge",
     Language::Spanish,
     pointField,
     {"q = 2 nC = 2 × 10^{−9} C", "~{r}_{qP} = ~{r}_{P} − ~{r}_{q} = (0, 3, 0) m",
      "E = k·|q| / r^{2} = 9 × 10^{9} · |2 × 10^{−9}| / 3^{2} = 2 N/C",
      "~{E} = (k·q/r^{2})·~{r}_{qP}/r = 2 · (0, 3, 0) / 3 = (0, 2, 0) N/C",
      "q es positiva: en P el campo se aleja de la carga."}},
    {"123 square",
     Language::English,
     square,
     {"~{r}_{1} = (1, 1, 0) cm = (0.01, 0.01, 0) m", "~{r}_{1P} = ~{r}_{P} − ~{r}_{1} = (−0.01, −0.01, 0) m",
      "~{E} = ~{E}_{1} + ~{E}_{2} + ~{E}_{3} + ~{E}_{4} = "
      "(−3.182 × 10^{4}, −3.182 × 10^{4}, 0) + (3.182 × 10^{4}, −3.182 × 10^{4}, 0) + "
      "(3.182 × 10^{4}, 3.182 × 10^{4}, 0) + (−3.182 × 10^{4}, 3.182 × 10^{4}, 0) = (0, 0, 0) N/C",
      "The fields of the charges cancel at P: the total field is zero."}},
    {"123 square", Language::Spanish, square, {"Los campos de las cargas se anulan en P: el campo total es cero."}},
    {"133 potentials cancel",
     Language::English,
     dipolePotential,
     {"V_{1} = k·q_{1}/r_{1P} = 9 × 10^{9}·1 × 10^{−9}/0.5 = 18 V",
      "V_{2} = k·q_{2}/r_{2P} = 9 × 10^{9}·(−1 × 10^{−9})/0.5 = −18 V", "V = V_{1} + V_{2} = 18 + (−18) = 0 V",
      "The contributions balance: the potential at P is zero."}},
    {"142 like charges",
     Language::English,
     pairEnergy,
     {"~{r}_{2} = (3, 0, 0) cm = (0.03, 0, 0) m",
      "U = k·q_{1}·q_{2} / r = 9 × 10^{9} · 1 × 10^{−6} · 1 × 10^{−6} / 0.03 = 0.3 J",
      "U > 0: like charges store positive energy; work had to be done to bring them together."}},
    {"144 from infinity",
     Language::English,
     fromInfinity,
     {"Q = 1 nC = 1 × 10^{−9} C", "~{r}_{A}: at infinity (unit ∞)", "~{r}_{B} = (3, 4, 0) cm = (0.03, 0.04, 0) m",
      "r_{1B} = |~{r}_{1} − ~{r}_{B}| = 0.05 m", "A is at infinity: V_{A} = 0",
      "V_{B} = k·(q_{1}/r_{1B}) = 9 × 10^{9}·(2 × 10^{−6}/0.05) = 3.6 × 10^{5} V",
      "W = Q·(V_{B} − V_{A}) = 1 × 10^{−9}·(3.6 × 10^{5} − 0) = 3.6 × 10^{−4} J",
      "W > 0: an outside agent must do 3.6 × 10^{−4} J of work to carry Q from A to B; the field does −W."}},
    {"144 from infinity",
     Language::Spanish,
     fromInfinity,
     {"A está en el infinito: V_{A} = 0",
      "W > 0: un agente externo debe hacer 3.6 × 10^{−4} J de trabajo para llevar Q de A a B; el campo hace −W."}},
    {"162 between points",
     Language::English,
     between,
     {"~{r}_{12} = ~{r}_{2} − ~{r}_{1} = (−1, −2, −2) m",
      "r_{12} = |~{r}_{12}| = √((−1)^{2} + (−2)^{2} + (−2)^{2}) = 3 m",
      "û = ~{r}_{12} / r_{12} = (−1, −2, −2) / 3 = (−0.33333, −0.66667, −0.66667)"}},
    {"162 modulus",
     Language::English,
     modulus,
     {"~{v} = (3, 4, 0) m", "    (z empty: read as 0)", "v = |~{v}| = √(3^{2} + 4^{2} + 0^{2}) = 5 m",
      "û = ~{v} / |~{v}| = (3, 4, 0) / 5 = (0.6, 0.8, 0)"}},
    {"172 dynes",
     Language::English,
     dynes,
     {"Equivalences: 1 N = 1 × 10^{5} dyn = 0.2248 lbf", "Value typed: 5 dyn",
      "5 dyn × (1 N / 1 × 10^{5} dyn) = 5 × 10^{−5} N", "5 dyn × (0.2248 lbf / 1 × 10^{5} dyn) = 1.124 × 10^{−5} lbf"}},
    {"172 dynes",
     Language::Spanish,
     dynes,
     {"Equivalencias: 1 N = 1 × 10^{5} dyn = 0.2248 lbf", "Valor escrito: 5 dyn"}},
};

TEST(Steps, ClassroomProblemsReadAsWorkedByHand) {
  for (const Problem& p : kProblems) {
    const Explanation e = p.solve(textsIn(p.language));
    auto at = e.steps.begin();
    for (const std::string& line : p.lines) {
      // The search starts at the last match, so a line that exists but comes too early is reported
      // as missing.
      const auto found = std::find(at, e.steps.end(), line);
      if (found == e.steps.end()) {
        // All the steps are collected for the message, because a failed match alone would not show
        // whether a line is absent, misplaced or only worded differently.
        std::string all;
        for (const auto& s : e.steps) all += "\n  " + s;
        ADD_FAILURE() << p.label << (p.language == Language::English ? " (en)" : " (es)") << ": no line, in order,\n  "
                      << line << "\namong" << all;
        // Stopping at the first missing line avoids a string of follow-on failures; the note and
        // bracket checks below still run for this problem.
        break;
      }
      // Stepping past the match keeps one step from satisfying two equal expected lines.
      at = found + 1;
    }
    EXPECT_EQ(e.note, p.note) << p.label;
    // An opening square bracket in a step is taken as the sign of a missing text, so no wording or
    // formula in the explanations may use one.
    for (const std::string& s : e.steps) EXPECT_EQ(s.find('['), std::string::npos) << p.label << ": missing text " << s;
  }
}

TEST(Steps, BeforeAnyCalculateSayWhatToDo) {
  // The whole list is compared, so the invitation has to be the only step.
  EXPECT_EQ(nothingYet(textsIn(Language::English)).steps,
            std::vector<std::string>{"Press Calculate: the step-by-step solution of your numbers will appear here."});
}

}  // namespace
}  // namespace cargas::explain
