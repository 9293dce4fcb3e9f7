// The potential screens: one point charge (132) and up to four charges at a point P (133).
// Their scalar results begin with one space, unlike those of the field and force screens.
#include "CalculatorScreen.h"

namespace cargas::testing {
namespace {

// Checks the potential k q / d at P, for one charge and then as a plain sum over several. Unlike
// the field, it keeps the sign of the charge and has no direction, so opposite charges at equal
// distances cancel to 0. Both table tests cover zero distance, absent or unreadable input and unit
// scaling, and each keypad test reaches a table answer again in English. Comparisons are on whole
// texts, so the space before a scalar counts, while the position vector has none.
const Names kResults132 = {"cajaRespuestaPosicionqp", "cajaRespuestaDistancia", "cajaRespuestaPotencial"};

inline constexpr char kPotentialOfOneCharge[] = "0132_menu_potencial";
using PotentialOfOneCharge = On<kPotentialOfOneCharge>;

TEST_F(PotentialOfOneCharge, EdgeCases) {
  // 9E9 * 1E-9 / 5 = 1.8 V. The decimetre row reaches the same answer from a charge at (-3, -4, 0)
  // m with P at the origin.
  const Names road = {"( 3E+0 , 4E+0 , 0 ) m", " 5E+0 m", " 1.8E+0 V"};
  // Position and distance do not depend on the sign of the charge, so both rows with P on a charge
  // share these two texts and differ in the sign of Infinity.
  const Names onTheCharge = {"( 0 , 0 , 0 ) m", " 0 m"};
  // An empty charge at zero distance is 0 / 0 and shows NaN, whereas a zero charge 5 m away is an
  // ordinary 0. In the nanocoulomb row, 30 and 40 cm make 0.5 m, so 9 / 0.5 = 18 V.
  expectRows(
      "calcularPotencial1_btn", kResults132,
      {
          {"every field empty", {}, {}, {"( 0 , 0 , 0 ) m", " 0 m", " NaN V"}},
          {"positive charge", {{"cajaq1", "1E-9"}, {"cajax2", "3"}, {"cajay2", "4"}}, {}, road},
          {"negative charge keeps its sign",
           {{"cajaq1", "-1E-9"}, {"cajax2", "3"}, {"cajay2", "4"}},
           {},
           {"( 3E+0 , 4E+0 , 0 ) m", " 5E+0 m", " -1.8E+0 V"}},
          {"nanocoulombs, P in centimetres",
           {{"cajaq1", "1"}, {"cajax2", "30"}, {"cajay2", "40"}},
           {{"q1_unidad_btn", 4}, {"r2_unidad_btn", 3}},
           {"( 0.3 , 0.4 , 0 ) m", " 0.5 m", " 18 V"}},
          {"the charge's point in decimetres",
           {{"cajaq1", "1E-9"}, {"cajax1", "-30"}, {"cajay1", "-40"}},
           {{"r1_unidad_btn", 2}},
           road},
          {"P on a positive charge", {{"cajaq1", "1E-9"}}, {}, {onTheCharge[0], onTheCharge[1], " Infinity V"}},
          {"P on a negative charge", {{"cajaq1", "-1E-9"}}, {}, {onTheCharge[0], onTheCharge[1], " -Infinity V"}},
          {"zero charge",
           {{"cajaq1", "0"}, {"cajax2", "3"}, {"cajay2", "4"}},
           {},
           {"( 3E+0 , 4E+0 , 0 ) m", " 5E+0 m", " 0 V"}},
      });
}

TEST_F(PotentialOfOneCharge, TypedOnTheKeypadInEnglish) {
  go("0132_menu_potencial_EN");
  enter("cajaq1", "1");
  pickUnit("q1_unidad_btn", 4);
  enter("cajax2", "30");
  // The single pick for P's point must scale both x and y: 30 and 40 become 0.3 and 0.4 m.
  enter("cajay2", "40");
  pickUnit("r2_unidad_btn", 3);
  tap("calcularPotencial1_btn");
  EXPECT_EQ(texts(kResults132), (Names{"( 0.3 , 0.4 , 0 ) m", " 0.5 m", " 18 V"}));
}

inline constexpr char kPotentialOfSeveralCharges[] = "0133_menu_potencial";
using PotentialOfSeveralCharges = On<kPotentialOfSeveralCharges>;

TEST_F(PotentialOfSeveralCharges, EdgeCases) {
  // The four charges sit on the corners of a 6 by 8 rectangle with P at its centre, 5 m from each,
  // so 4 * 1.8 = 7.2 V. Unlike charges on P give Infinity - Infinity = NaN. An unreadable x of P
  // does no harm when no charge is present, unlike in the field sum. In the last row, 1 nC at -5 m
  // and 2 nC at 5 m give 1.8 + 3.6 = 5.4 V.
  expectRows(
      "calcularPotencial2_btn", {"cajaRespuestaPotencial"},
      {
          {"every field empty: every charge absent", {}, {}, {" 0 V"}},
          {"one charge", {{"cajaq1", "1E-9"}, {"cajax5", "3"}, {"cajay5", "4"}}, {}, {" 1.8E+0 V"}},
          {"one negative charge", {{"cajaq1", "-1E-9"}, {"cajax5", "3"}, {"cajay5", "4"}}, {}, {" -1.8E+0 V"}},
          {"two like charges add",
           {{"cajaq1", "1E-9"}, {"cajaq2", "1E-9"}, {"cajax2", "6"}, {"cajay2", "8"}, {"cajax5", "3"}, {"cajay5", "4"}},
           {},
           {" 3.6E+0 V"}},
          {"two unlike charges cancel",
           {{"cajaq1", "1E-9"},
            {"cajaq2", "-1E-9"},
            {"cajax2", "6"},
            {"cajay2", "8"},
            {"cajax5", "3"},
            {"cajay5", "4"}},
           {},
           {" 0 V"}},
          {"four charges",
           {{"cajaq1", "1E-9"},
            {"cajaq2", "1E-9"},
            {"cajaq3", "1E-9"},
            {"cajaq4", "1E-9"},
            {"cajax2", "6"},
            {"cajay2", "8"},
            {"cajax3", "6"},
            {"cajay4", "8"},
            {"cajax5", "3"},
            {"cajay5", "4"}},
           {},
           {" 7.2E+0 V"}},
          {"a present charge on P",
           {{"cajaq1", "1E-9"}, {"cajax1", "3"}, {"cajay1", "4"}, {"cajax5", "3"}, {"cajay5", "4"}},
           {},
           {" Infinity V"}},
          {"unlike charges both on P",
           {{"cajaq1", "1E-9"},
            {"cajaq2", "-1E-9"},
            {"cajax1", "3"},
            {"cajay1", "4"},
            {"cajax2", "3"},
            {"cajay2", "4"},
            {"cajax5", "3"},
            {"cajay5", "4"}},
           {},
           {" NaN V"}},
          {"an unreadable x of P with no charge has no effect", {{"cajax5", "-"}}, {}, {" 0 V"}},
          {"an unreadable charge is present", {{"cajaq3", "-"}, {"cajax5", "1"}}, {}, {" NaN V"}},
          {"charge 4, its point and P in sub-units",
           {{"cajaq4", "1"}, {"cajaz4", "-100"}, {"cajaz5", "4000"}},
           {{"q4_unidad_btn", 4}, {"r4_unidad_btn", 3}, {"r5_unidad_btn", 4}},
           {" 1.8E+0 V"}},
          {"charges 2 and 3 and their points in sub-units",
           {{"cajaq2", "1"}, {"cajax2", "-50"}, {"cajaq3", "2"}, {"cajax3", "5000"}},
           {{"q2_unidad_btn", 4}, {"r2_unidad_btn", 2}, {"q3_unidad_btn", 4}, {"r3_unidad_btn", 4}},
           {" 5.4E+0 V"}},
      });
}

TEST_F(PotentialOfSeveralCharges, TypedOnTheKeypadInEnglish) {
  go("0133_menu_potencial_EN");
  enter("cajaq1", "1E-9");
  enter("cajaq2", "1");
  // Charge 1 is typed in coulombs and charge 2 in nanocoulombs; both must come to 1E-9 C for the
  // sum 1.8 + 1.8.
  pickUnit("q2_unidad_btn", 4);
  enter("cajax2", "6");
  enter("cajay2", "8");
  enter("cajax5", "3");
  enter("cajay5", "4");
  tap("calcularPotencial2_btn");
  EXPECT_EQ(text("cajaRespuestaPotencial"), " 3.6E+0 V");
}

}  // namespace
}  // namespace cargas::testing
