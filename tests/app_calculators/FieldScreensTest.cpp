// The field screens: one point charge (122, with its developers' trace of r_qp) and up to
// four charges at a point P held by the fifth point's fields (123).
#include "CalculatorScreen.h"

namespace cargas::testing {
namespace {

// Checks the electric field shown at P, first for one charge and then as a sum over several. The
// table tests pair typed fields and unit picks with the exact texts expected after Calculate; the
// keypad tests reach a table answer again through the English scene. Expected numbers follow k q /
// d² with k = 9E9, so 1E-6 C seen from 5 m gives 9000 / 25 = 360 N/C. One more test compares the
// debug trace line by line.
const Names kResults122 = {"cajaRespuestaPosicionqp", "cajaRespuestaDistancia", "cajaRespuestaCampo",
                           "cajaRespuestaCampoVector"};

// A string literal cannot be a template argument, so the scene name needs a named array with
// static storage.
inline constexpr char kFieldOfOneCharge[] = "0122_menu_campo";
using FieldOfOneCharge = On<kFieldOfOneCharge>;

TEST_F(FieldOfOneCharge, EdgeCases) {
  // Three rows share this answer because they scale to the same numbers: 1 in microcoulombs is
  // 1E-6 C, and a charge at (-300, -400) cm also puts P at (3, 4, 0) m from it. The vector is 360
  // times (0.6, 0.8, 0).
  const Names road = {"( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "360 N/C", "( 216 , 288 , 0 ) N/C"};
  // With no distance, an empty charge gives 0 / 0 = NaN and a real one gives Infinity, but the
  // direction is NaN in both cases. The centimetre row works out as 18 / 0.2² = 450.
  expectRows("calcularCampo1_btn", kResults122,
             {
                 {"every field empty", {}, {}, {"( 0 , 0 , 0 ) m", "0 m", "NaN N/C", "( NaN , NaN , NaN ) N/C"}},
                 {"positive charge", {{"cajaq1", "1E-6"}, {"cajax2", "3"}, {"cajay2", "4"}}, {}, road},
                 {"negative charge: the magnitude carries no sign",
                  {{"cajaq1", "-1E-6"}, {"cajax2", "3"}, {"cajay2", "4"}},
                  {},
                  {"( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "360 N/C", "( -216 , -288 , 0 ) N/C"}},
                 {"microcoulombs", {{"cajaq1", "1"}, {"cajax2", "3"}, {"cajay2", "4"}}, {{"q1_unidad_btn", 3}}, road},
                 {"P in centimetres",
                  {{"cajaq1", "2E-9"}, {"cajaz2", "20"}},
                  {{"r2_unidad_btn", 3}},
                  {"( 0 , 0 , 0.2 ) m", "0.2 m", "450 N/C", "( 0 , 0 , 450 ) N/C"}},
                 {"the charge's point in centimetres",
                  {{"cajaq1", "1E-6"}, {"cajax1", "-300"}, {"cajay1", "-400"}},
                  {{"r1_unidad_btn", 3}},
                  road},
                 {"P on the charge",
                  {{"cajaq1", "1E-6"}},
                  {},
                  {"( 0 , 0 , 0 ) m", "0 m", "Infinity N/C", "( NaN , NaN , NaN ) N/C"}},
                 {"zero charge",
                  {{"cajaq1", "0"}, {"cajax2", "3"}, {"cajay2", "4"}},
                  {},
                  {"( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "0 N/C", "( 0 , 0 , 0 ) N/C"}},
             });
}

TEST_F(FieldOfOneCharge, TypedOnTheKeypadInEnglish) {
  go("0122_menu_campo_EN");
  enter("cajaq1", "2E-9");
  enter("cajaz2", "20");
  // The unit is picked after the number is typed, so 20 must still be scaled to 0.2 m when
  // Calculate runs.
  pickUnit("r2_unidad_btn", 3);
  tap("calcularCampo1_btn");
  EXPECT_EQ(texts(kResults122), (Names{"( 0 , 0 , 0.2 ) m", "0.2 m", "450 N/C", "( 0 , 0 , 450 ) N/C"}));
}

TEST_F(FieldOfOneCharge, TracesEachComponentOfThePositionRawAndShown) {
  set("cajaq1", "1E-6");
  set("cajax2", "1.23456789");
  set("cajay2", "-0.5");
  // Parentheses are needed: braces would choose the initializer-list constructor and build a
  // string of two characters.
  const std::string hyphens(55, '-');
  // Each component gives two lines, raw and then rounded to five significant digits; the empty z
  // gives 0 twice.
  EXPECT_EQ(debugLinesOf("calcularCampo1_btn"), (Names{"posiciones " + hyphens, "1.23456789", "1.2346E+0", "-0.5",
                                                       "-0.5", "0", "0", "fin posiciones " + hyphens}));
}

inline constexpr char kFieldOfSeveralCharges[] = "0123_menu_campo";
using FieldOfSeveralCharges = On<kFieldOfSeveralCharges>;

TEST_F(FieldOfSeveralCharges, EdgeCases) {
  const std::string nan = "( NaN , NaN , NaN ) N/C";
  // A charge counts when its scaled value is not 0, and NaN is not 0, so an unreadable charge
  // spoils the whole sum. An absent charge on P adds no 0 / 0, yet a NaN x of P still reaches the
  // x sum. In the charge 4 row the points are -1 m and 1 m, giving 9000 / 2² = 2250; in the last
  // row both charges push towards +x, 9000 + 9000.
  expectRows(
      "calcularCampo2_btn", {"cajaRespuestaCampo"},
      {
          {"every field empty: every charge absent", {}, {}, {"( 0 , 0 , 0 ) N/C"}},
          {"one charge", {{"cajaq1", "1E-6"}, {"cajax5", "3"}, {"cajay5", "4"}}, {}, {"( 216 , 288 , 0 ) N/C"}},
          {"two like charges cancel at the midpoint",
           {{"cajaq1", "1E-6"}, {"cajaq2", "1E-6"}, {"cajax2", "6"}, {"cajay2", "8"}, {"cajax5", "3"}, {"cajay5", "4"}},
           {},
           {"( 0 , 0 , 0 ) N/C"}},
          {"two unlike charges add",
           {{"cajaq1", "1E-6"},
            {"cajaq2", "-1E-6"},
            {"cajax2", "6"},
            {"cajay2", "8"},
            {"cajax5", "3"},
            {"cajay5", "4"}},
           {},
           {"( 432 , 576 , 0 ) N/C"}},
          {"P on a present charge", {{"cajaq1", "1E-6"}}, {}, {nan}},
          {"an absent charge on P is harmless",
           {{"cajaq1", "1E-6"}, {"cajax2", "3"}, {"cajay2", "4"}, {"cajax5", "3"}, {"cajay5", "4"}},
           {},
           {"( 216 , 288 , 0 ) N/C"}},
          {"an unreadable charge is present", {{"cajaq1", "1E-6"}, {"cajaq3", "-"}, {"cajax5", "3"}}, {}, {nan}},
          {"an unreadable x of P passes through the absent terms", {{"cajax5", "-"}}, {}, {"( NaN , 0 , 0 ) N/C"}},
          {"a typed 0 in nanocoulombs is absent",
           {{"cajaq2", "0"}, {"cajax5", "1"}},
           {{"q2_unidad_btn", 4}},
           {"( 0 , 0 , 0 ) N/C"}},
          {"charge 4, its point and P in sub-units",
           {{"cajaq4", "1"}, {"cajaz4", "-100"}, {"cajaz5", "1000"}},
           {{"q4_unidad_btn", 3}, {"r4_unidad_btn", 3}, {"r5_unidad_btn", 4}},
           {"( 0 , 0 , 2.25E+3 ) N/C"}},
          {"charges 2 and 3 and their points in sub-units",
           {{"cajaq2", "1"}, {"cajax2", "-10"}, {"cajaq3", "-1"}, {"cajax3", "1000"}},
           {{"q2_unidad_btn", 3}, {"r2_unidad_btn", 2}, {"q3_unidad_btn", 3}, {"r3_unidad_btn", 4}},
           {"( 1.8E+4 , 0 , 0 ) N/C"}},
      });
}

TEST_F(FieldOfSeveralCharges, TypedOnTheKeypadInEnglish) {
  go("0123_menu_campo_EN");
  enter("cajaq1", "1E-6");
  enter("cajaq2", "-1");
  // The pick must scale charge 2 alone: charge 1 stays in coulombs, and both then add 216 and 288.
  pickUnit("q2_unidad_btn", 3);
  enter("cajax2", "6");
  enter("cajay2", "8");
  enter("cajax5", "3");
  enter("cajay5", "4");
  tap("calcularCampo2_btn");
  EXPECT_EQ(text("cajaRespuestaCampo"), "( 432 , 576 , 0 ) N/C");
}

}  // namespace
}  // namespace cargas::testing
