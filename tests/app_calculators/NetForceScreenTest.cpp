// The net-force screen (113): charge 1 receives the force of charges 2 to 5, which take
// part only when their scaled value is not 0.
#include "CalculatorScreen.h"

namespace cargas::testing {
namespace {

// Checks the total force on charge 1, built from k q1 q / d² terms that point away from a like
// charge and towards an unlike one. The table covers absent, coincident and unreadable charges as
// well as the unit selectors, and the keypad test reaches the two-charge answer again in English.
// Charge 1 itself is not tested for presence: it is a factor in the other charges' terms, which
// explains several of the zero and NaN rows.
inline constexpr char kNetForce[] = "0113_menu_fuerza";
using NetForce = On<kNetForce>;

TEST_F(NetForce, EdgeCases) {
  const std::string zero = "( 0 , 0 , 0 ) N";
  const std::string nan = "( NaN , NaN , NaN ) N";
  // Two 1E-6 C charges 1 m apart give 9E9 * 1E-12 = 9E-3 N, and -2E-6 C at 2 m pulls with 18E-3 /
  // 4 = 4.5E-3 N. An empty charge 1 still meets 0 / 0 when charge 2 lies on it, while an
  // unreadable charge 1 alone has no term to spoil. In the charge 3 row, 200 cm is 2 m, so 9E-3 /
  // 4 = 2.25E-3 N.
  expectRows(
      "calcularFuerza2_btn", {"cajaRespuestaFuerza1"},
      {
          {"every field empty: every other charge absent", {}, {}, {zero}},
          {"one other charge", {{"cajaq1", "1E-6"}, {"cajaq2", "1E-6"}, {"cajax2", "1"}}, {}, {"( -9E-3 , 0 , 0 ) N"}},
          {"two other charges",
           {{"cajaq1", "1E-6"}, {"cajaq2", "1E-6"}, {"cajax2", "1"}, {"cajaq3", "-2E-6"}, {"cajay3", "2"}},
           {},
           {"( -9E-3 , 4.5E-3 , 0 ) N"}},
          {"a present charge on point 1", {{"cajaq1", "1E-6"}, {"cajaq2", "1E-6"}}, {}, {nan}},
          {"charge 1 empty", {{"cajaq2", "1E-6"}, {"cajax2", "1"}}, {}, {zero}},
          {"charge 1 empty, charge 2 on point 1", {{"cajaq2", "1E-6"}}, {}, {nan}},
          {"only charge 1, every point at the origin", {{"cajaq1", "1E-6"}}, {}, {zero}},
          {"four charges around charge 1 cancel",
           {{"cajaq1", "1"},
            {"cajaq2", "1"},
            {"cajaq3", "1"},
            {"cajaq4", "1"},
            {"cajaq5", "1"},
            {"cajax2", "1"},
            {"cajax3", "-1"},
            {"cajay4", "1"},
            {"cajay5", "-1"}},
           {},
           {zero}},
          {"an unreadable charge 5 is present", {{"cajaq1", "1E-6"}, {"cajaq5", "-"}, {"cajax5", "1"}}, {}, {nan}},
          {"an unreadable charge 1 alone", {{"cajaq1", "-"}}, {}, {zero}},
          {"a typed 0 in microcoulombs is absent",
           {{"cajaq1", "1E-6"}, {"cajaq2", "0"}},
           {{"q2_unidad_btn", 3}},
           {zero}},
          {"an unreadable x1 passes through the absent terms", {{"cajax1", "-"}}, {}, {"( NaN , 0 , 0 ) N"}},
          {"point 1 in millimetres",
           {{"cajaq1", "1E-6"}, {"cajax1", "1000"}, {"cajaq2", "1E-6"}},
           {{"r1_unidad_btn", 4}},
           {"( 9E-3 , 0 , 0 ) N"}},
          {"charge 3 and its point in sub-units",
           {{"cajaq1", "1E-6"}, {"cajaq3", "1"}, {"cajay3", "200"}},
           {{"q3_unidad_btn", 3}, {"r3_unidad_btn", 3}},
           {"( 0 , -2.25E-3 , 0 ) N"}},
          {"charge 4 in millicoulombs, its point in decimetres",
           {{"cajaq1", "1E-6"}, {"cajaq4", "1"}, {"cajaz4", "10"}},
           {{"q4_unidad_btn", 2}, {"r4_unidad_btn", 2}},
           {"( 0 , 0 , -9E+0 ) N"}},
          {"charge 5 in microcoulombs, its point in centimetres",
           {{"cajaq1", "1"}, {"cajaq5", "1"}, {"cajax5", "100"}},
           {{"q5_unidad_btn", 3}, {"r5_unidad_btn", 3}},
           {"( -9E+3 , 0 , 0 ) N"}},
      });
}

TEST_F(NetForce, TypedOnTheKeypadInEnglish) {
  go("0113_menu_fuerza_EN");
  enter("cajaq1", "1E-6");
  enter("cajaq2", "1");
  // Charge 2 now has its own unit while charges 1 and 3 stay in coulombs, so a scale applied to
  // the wrong charge changes the result.
  pickUnit("q2_unidad_btn", 3);
  enter("cajax2", "1");
  enter("cajaq3", "-2E-6");
  enter("cajay3", "200");
  // 200 cm puts charge 3 at y = 2 m, the same place as in the table's two-charge row.
  pickUnit("r3_unidad_btn", 3);
  tap("calcularFuerza2_btn");
  EXPECT_EQ(text("cajaRespuestaFuerza1"), "( -9E-3 , 4.5E-3 , 0 ) N");
}

}  // namespace
}  // namespace cargas::testing
