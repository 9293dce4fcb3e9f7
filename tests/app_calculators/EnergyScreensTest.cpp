// The energy screens: a pair (142), a system of up to four charges (143), and the work
// carrying Q between A and B, either of which may lie at infinity (144).
#include "CalculatorScreen.h"

namespace cargas::testing {
namespace {

// Checks the three energy screens by the exact text of their results. Tables of edge cases go
// through expectRows, which enters the scene afresh for each row, sets units and fields, taps
// Calculate and compares. Separate tests type the same kind of data on the keypad of the English
// scenes, and the last one follows a point at infinity through later typing and Clear. The
// expected figures use k = 9E9, so they can be worked out by hand.
const Names kResults142 = {"cajaRespuestaPosicion12", "cajaRespuestaDistancia", "cajaRespuestaEnergia"};
const Names kResults144 = {"cajaRespuestaExpresion", "cajaRespuestaTrabajo"};

// Builds the work screen's expression line, whose spacing is compared exactly: "9E+0" and "3E+0"
// give "VA= 9E+0 V        VB= 3E+0 V".
std::string potentials(const std::string& va, const std::string& vb) {
  return "VA= " + va + " V        VB= " + vb + " V";
}

// A string literal cannot be a template argument, so the scene's name needs a named array whose
// address On can take.
inline constexpr char kPairEnergy[] = "0142_menu_energia";
using PairEnergy = On<kPairEnergy>;

TEST_F(PairEnergy, EdgeCases) {
  // Shared by two rows that are both 3 m apart: 9E9 · 1 · 1 / 3 = 3E9 J. In the second, -100 cm
  // and 2000 mm are -1 m and 2 m.
  const Names apart = {"( 0 , 0 , 3E+0 ) m", "3E+0 m", "3E+9 J"};
  // Empty fields read as 0, so the first row divides 0 by 0 and gives NaN, while real charges on
  // one point give an infinity with the sign of their product. The microcoulomb row is 9E9 · 2E-6
  // · (-3E-6) / 5 = -0.0108 J.
  expectRows("calcularEnergia1_btn", kResults142,
             {
                 {"every field empty", {}, {}, {"( 0 , 0 , 0 ) m", "0 m", "NaN J"}},
                 {"like charges apart", {{"cajaq1", "1"}, {"cajaq2", "1"}, {"cajaz2", "3"}}, {}, apart},
                 {"unlike microcoulombs",
                  {{"cajaq1", "2"}, {"cajaq2", "-3"}, {"cajay2", "3"}, {"cajaz2", "4"}},
                  {{"q1_unidad_btn", 3}, {"q2_unidad_btn", 3}},
                  {"( 0 , 3E+0 , 4E+0 ) m", "5E+0 m", "-0.0108 J"}},
                 {"points in centimetres and millimetres",
                  {{"cajaq1", "1"}, {"cajaq2", "1"}, {"cajaz1", "-100"}, {"cajaz2", "2000"}},
                  {{"r1_unidad_btn", 3}, {"r2_unidad_btn", 4}},
                  apart},
                 {"like charges on one point",
                  {{"cajaq1", "1"}, {"cajaq2", "1"}},
                  {},
                  {"( 0 , 0 , 0 ) m", "0 m", "Infinity J"}},
                 {"unlike charges on one point",
                  {{"cajaq1", "1"}, {"cajaq2", "-1"}},
                  {},
                  {"( 0 , 0 , 0 ) m", "0 m", "-Infinity J"}},
             });
}

// Same data as the microcoulomb row above, but here units are picked after the charges are typed,
// so a pick must apply to a number already entered.
TEST_F(PairEnergy, TypedOnTheKeypadInEnglish) {
  go("0142_menu_energia_EN");
  enter("cajaq1", "2");
  pickUnit("q1_unidad_btn", 3);
  enter("cajaq2", "-3");
  pickUnit("q2_unidad_btn", 3);
  enter("cajay2", "3");
  enter("cajaz2", "4");
  tap("calcularEnergia1_btn");
  EXPECT_EQ(texts(kResults142), (Names{"( 0 , 3E+0 , 4E+0 ) m", "5E+0 m", "-0.0108 J"}));
}

inline constexpr char kSystemEnergy[] = "0143_menu_energia";
using SystemEnergy = On<kSystemEnergy>;

TEST_F(SystemEnergy, EdgeCases) {
  // A charge of zero, negative zero included, takes no part. In the triangle the empty fourth row
  // sits on charge 1 and must not turn the sum into NaN; sides 3, 4 and 5 give 9E9 · (1/3 + 1/4 +
  // 1/5) = 7.05E9. A lone "-" reads as NaN, which is not zero, so it does count.
  expectRows(
      "calcularEnergia2_btn", {"cajaRespuestaEnergia"},
      {
          {"every field empty", {}, {}, {" 0 J"}},
          {"one charge alone", {{"cajaq1", "1"}}, {}, {" 0 J"}},
          {"rows 1 and 2", {{"cajaq1", "1"}, {"cajaq2", "2"}, {"cajax2", "2"}}, {}, {" 9E+9 J"}},
          {"rows 1 and 3", {{"cajaq1", "1"}, {"cajaq3", "2"}, {"cajax3", "2"}}, {}, {" 9E+9 J"}},
          {"rows 3 and 4", {{"cajaq3", "1"}, {"cajaq4", "2"}, {"cajax4", "2"}}, {}, {" 9E+9 J"}},
          {"a triangle, the empty row's point on charge 1",
           {{"cajaq1", "1"}, {"cajaq2", "1"}, {"cajax2", "3"}, {"cajaq3", "1"}, {"cajay3", "4"}},
           {},
           {" 7.05E+9 J"}},
          {"two charges on one point", {{"cajaq1", "1"}, {"cajaq2", "1"}}, {}, {" Infinity J"}},
          {"a negative zero is absent", {{"cajaq1", "1"}, {"cajaq2", "-0"}}, {}, {" 0 J"}},
          {"an unreadable charge is present", {{"cajaq1", "1"}, {"cajaq2", "-"}, {"cajax2", "2"}}, {}, {" NaN J"}},
          {"rows 1 and 4 in sub-units",
           {{"cajaq1", "1"}, {"cajaq4", "2"}, {"cajax4", "200"}},
           {{"q1_unidad_btn", 3}, {"q4_unidad_btn", 3}, {"r4_unidad_btn", 3}},
           {" 9E-3 J"}},
          {"rows 2 and 3 in sub-units",
           {{"cajaq2", "1"}, {"cajax2", "-10"}, {"cajaq3", "2"}, {"cajax3", "1000"}},
           {{"q2_unidad_btn", 3}, {"q3_unidad_btn", 3}, {"r2_unidad_btn", 2}, {"r3_unidad_btn", 4}},
           {" 9E-3 J"}},
      });
}

TEST_F(SystemEnergy, TypedOnTheKeypadInEnglish) {
  go("0143_menu_energia_EN");
  enter("cajaq3", "1");
  enter("cajaq4", "2");
  enter("cajax4", "200");
  // 200 cm is 2 m from charge 3 at the origin, so 9E9 · 1 · 2 / 2 = 9E9 J.
  pickUnit("r4_unidad_btn", 3);
  tap("calcularEnergia2_btn");
  EXPECT_EQ(text("cajaRespuestaEnergia"), " 9E+9 J");
}

inline constexpr char kWork[] = "0144_menu_energia";
using Work = On<kWork>;

TEST_F(Work, EdgeCases) {
  // VA is 9E9 · 1E-9 / 1 = 9 V and VB is 9 / 3 = 3 V, so carrying 1 C from A to B takes 3 - 9 = -6
  // J. Rows that state the same distances in other units must give this too.
  const Names road = {potentials("9E+0", "3E+0"), " -6E+0 J"};
  const Names zeros = {potentials("0", "0"), " 0 J"};
  const std::vector<std::pair<const char*, const char*>> base = {
      {"cajaq1", "1E-9"}, {"cajaQ", "1"}, {"cajaxA", "1"}, {"cajaxB", "3"}};
  // A point at infinity has potential 0 whatever the sources, even an unreadable one. With A on
  // the source VA is infinite, and an empty Q then multiplies infinity by 0, giving NaN. On the
  // dipole's middle plane both charges are equally far, so their potentials cancel at A and at B.
  expectRows("calcularEnergia4_btn", kResults144,
             {
                 {"one source, A and B finite", base, {}, road},
                 {"A at infinity",
                  {{"cajaq1", "1E-9"}, {"cajaQ", "1"}, {"cajaxB", "1"}},
                  {{"rA_unidad_btn", 5}},
                  {potentials("0", "9E+0"), " 9E+0 J"}},
                 {"A and B at infinity",
                  {{"cajaq1", "1E-9"}, {"cajaQ", "1"}},
                  {{"rA_unidad_btn", 5}, {"rB_unidad_btn", 5}},
                  zeros},
                 {"no source charge", {{"cajaQ", "1"}, {"cajaxA", "1"}, {"cajaxB", "3"}}, {}, zeros},
                 {"Q empty", {{"cajaq1", "1E-9"}, {"cajaxA", "1"}, {"cajaxB", "3"}}, {}, {road[0], " 0 J"}},
                 {"A on the source",
                  {{"cajaq1", "1E-9"}, {"cajaQ", "1"}, {"cajaxB", "3"}},
                  {},
                  {potentials("Infinity", "3E+0"), " -Infinity J"}},
                 {"A on the source, Q empty",
                  {{"cajaq1", "1E-9"}, {"cajaxB", "3"}},
                  {},
                  {potentials("Infinity", "3E+0"), " NaN J"}},
                 {"microcoulombs for q1 and Q",
                  {{"cajaq1", "1"}, {"cajaQ", "1"}, {"cajaxB", "0.1"}},
                  {{"q1_unidad_btn", 3}, {"q5_unidad_btn", 3}, {"rA_unidad_btn", 5}},
                  {potentials("0", "9E+4"), " 0.09 J"}},
                 {"a dipole, A and B on its plane of zero potential",
                  {{"cajaq1", "1E-9"},
                   {"cajaq2", "-1E-9"},
                   {"cajax2", "2"},
                   {"cajaQ", "1"},
                   {"cajaxA", "1"},
                   {"cajaxB", "1"},
                   {"cajayB", "1"}},
                  {},
                  zeros},
                 {"A in centimetres, B in millimetres",
                  {{"cajaq1", "1E-9"}, {"cajaQ", "1"}, {"cajaxA", "100"}, {"cajaxB", "3000"}},
                  {{"rA_unidad_btn", 3}, {"rB_unidad_btn", 4}},
                  road},
                 {"source 4 and its point in sub-units",
                  {{"cajaq4", "1"}, {"cajaz4", "-10"}, {"cajaQ", "1"}, {"cajazB", "2"}},
                  {{"q4_unidad_btn", 4}, {"r4_unidad_btn", 2}},
                  road},
                 {"an unreadable source",
                  {{"cajaq1", "-"}, {"cajaQ", "1"}, {"cajaxA", "1"}, {"cajaxB", "3"}},
                  {},
                  {potentials("NaN", "NaN"), " NaN J"}},
                 {"an unreadable source, both points at infinity",
                  {{"cajaq1", "-"}, {"cajaQ", "1"}},
                  {{"rA_unidad_btn", 5}, {"rB_unidad_btn", 5}},
                  zeros},
                 {"A and B on one finite point",
                  {{"cajaq1", "1E-9"}, {"cajaQ", "1"}, {"cajaxA", "2"}, {"cajaxB", "2"}},
                  {},
                  {potentials("4.5E+0", "4.5E+0"), " 0 J"}},
             });
}

TEST_F(Work, APointAtInfinityIgnoresCoordinatesTypedLaterUntilClear) {
  go("0144_menu_energia_EN");
  enter("cajaq1", "1E-9");
  enter("cajaQ", "1");
  enter("cajaxB", "3");
  pickUnit("rA_unidad_btn", 5);
  // The pick writes Inf into the three fields, but the choice itself is kept in the unit, not in
  // this text.
  EXPECT_EQ(texts({"cajaxA", "cajayA", "cajazA"}), (Names{"Inf", "Inf", "Inf"}));
  // These coordinates would put A 1 m from the source and give 9 V. The result below still has VA
  // = 0 and so 3 J of work.
  enter("cajaxA", "1");
  enter("cajayA", "0");
  enter("cajazA", "0");
  tap("calcularEnergia4_btn");
  EXPECT_EQ(texts(kResults144), (Names{potentials("0", "3E+0"), " 3E+0 J"}));

  tap("limpiar_btn");
  // Clear has to reset the unit as well as the fields, or the same coordinates typed next would be
  // ignored again and VA would stay 0 instead of 9 V.
  EXPECT_EQ(c().factor_rA, 1);
  EXPECT_EQ(clip("rA_unidad_btn")->currentFrame(), 1);
  enter("cajaq1", "1E-9");
  enter("cajaQ", "1");
  enter("cajaxA", "1");
  enter("cajaxB", "3");
  tap("calcularEnergia4_btn");
  EXPECT_EQ(texts(kResults144), (Names{potentials("9E+0", "3E+0"), " -6E+0 J"}));
}

}  // namespace
}  // namespace cargas::testing
