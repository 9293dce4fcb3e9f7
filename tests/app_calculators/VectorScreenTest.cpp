// The vector screen (162): two calculators side by side, each with its own Calculate and
// Clear, its own fields, units and results. Its Clears leave the other calculator alone.
#include "CalculatorScreen.h"

namespace cargas::testing {
namespace {

// Checks two calculators that share one scene, one keypad and one array of unit factors. The first
// subtracts point 1 from point 2 and shows the difference, its length and its unit vector; the
// second shows the length and unit vector of a single typed vector. Selectors r1 and r2 belong to
// the first and r3 to the second, so factor_r[2] is the second's scale. Many tests solve both and
// then act on one, to show that the other keeps its inputs, results and units.
const Names kInputs1 = {"cajax1", "cajay1", "cajaz1", "cajax2", "cajay2", "cajaz2"};
const Names kInputs2 = {"cajax", "cajay", "cajaz"};
const Names kResults1 = {"cajaRespuestaPosicion12", "cajaRespuestaDistancia", "cajaRespuestaUnitario"};
const Names kResults2 = {"cajaRespuestaDistancia2", "cajaRespuestaUnitario2"};

inline constexpr char kVectors[] = "0162_menu_vectores";

// solved1 and solved2 are the texts expected after solveBoth(), so a change to its inputs or units
// has to be carried into them.
class Vectors : public On<kVectors> {
 protected:
  // Both calculators solved, each with units of its own chosen.
  void solveBoth() {
    // 1000 mm and 400 cm make the points (1, 0, 0) and (0, 4, 0) m, so the difference is (-1, 4,
    // 0) and its length √17 = 4.1231.
    pickUnit("r1_unidad_btn", 4);
    pickUnit("r2_unidad_btn", 3);
    set("cajax1", "1000");
    set("cajay2", "400");
    tap("calcularVectores1_btn");
    // Decimetres turn 30 and 40 into 3 and 4 m, so the length is 5 and the unit vector (0.6, 0.8,
    // 0).
    pickUnit("r3_unidad_btn", 2);
    set("cajax", "30");
    set("cajay", "40");
    tap("calcularVectores2_btn");
  }
  const Names solved1 = {"( -1E+0 , 4E+0 , 0 ) m", "4.1231E+0 m", "( -0.24254 , 0.97014 , 0 )"};
  const Names solved2 = {"5E+0 m", "( 0.6 , 0.8 , 0 )"};
};

TEST_F(Vectors, BetweenTwoPoints) {
  const Names road = {"( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "( 0.6 , 0.8 , 0 )"};
  // The difference runs from point 1 to point 2: (4 - 1, 6 - 2, 3 - 3) = (3, 4, 0). Equal points
  // have length 0, so the unit vector is 0 / 0. An unreadable x1 spoils just the x of the
  // position, but through the length it reaches every component of the unit vector.
  expectRows(
      "calcularVectores1_btn", kResults1,
      {
          {"every field empty", {}, {}, {"( 0 , 0 , 0 ) m", "0 m", "( NaN , NaN , NaN )"}},
          {"two points",
           {{"cajax1", "1"}, {"cajay1", "2"}, {"cajaz1", "3"}, {"cajax2", "4"}, {"cajay2", "6"}, {"cajaz2", "3"}},
           {},
           road},
          {"point 2 in centimetres", {{"cajax2", "300"}, {"cajay2", "400"}}, {{"r2_unidad_btn", 3}}, road},
          {"point 1 in millimetres", {{"cajax1", "-3000"}, {"cajay1", "-4000"}}, {{"r1_unidad_btn", 4}}, road},
          {"equal points",
           {{"cajax1", "2"}, {"cajay1", "-1"}, {"cajaz1", "5"}, {"cajax2", "2"}, {"cajay2", "-1"}, {"cajaz2", "5"}},
           {},
           {"( 0 , 0 , 0 ) m", "0 m", "( NaN , NaN , NaN )"}},
          {"an unreadable x1",
           {{"cajax1", "-"}, {"cajax2", "1"}, {"cajay2", "1"}},
           {},
           {"( NaN , 1E+0 , 0 ) m", "NaN m", "( NaN , NaN , NaN )"}},
      });
}

TEST_F(Vectors, ModulusAndUnitVector) {
  const Names road = {"5E+0 m", "( 0.6 , 0.8 , 0 )"};
  // 1E200 squared is beyond the range of a double, so the length becomes Infinity and 1E200 /
  // Infinity gives 0. For (1, 1, 1) the length is √3 = 1.7321 and each component is 1 / √3 =
  // 0.57735.
  expectRows("calcularVectores2_btn", kResults2,
             {
                 {"every field empty", {}, {}, {"0 m", "( NaN , NaN , NaN )"}},
                 {"(3, 4, 0)", {{"cajax", "3"}, {"cajay", "4"}, {"cajaz", "0"}}, {}, road},
                 {"decimetres", {{"cajax", "30"}, {"cajay", "40"}}, {{"r3_unidad_btn", 2}}, road},
                 {"(1, 1, 1)",
                  {{"cajax", "1"}, {"cajay", "1"}, {"cajaz", "1"}},
                  {},
                  {"1.7321E+0 m", "( 0.57735 , 0.57735 , 0.57735 )"}},
                 {"along -x", {{"cajax", "-2"}}, {}, {"2E+0 m", "( -1E+0 , 0 , 0 )"}},
                 {"the squares overflow", {{"cajax", "1E200"}}, {}, {"Infinity m", "( 0 , 0 , 0 )"}},
             });
}

// A unit vector has no unit: it is a direction, whatever unit the points were typed in.
// Both calculators show it bare, in both languages; the position and the lengths keep
// their metres.
TEST_F(Vectors, TheUnitVectorCarriesNoUnit) {
  for (const char* scene : {"0162_menu_vectores", "0162_menu_vectores_EN"}) {
    SCOPED_TRACE(scene);
    go(scene);
    set("cajax2", "3");
    set("cajay2", "4");
    tap("calcularVectores1_btn");
    set("cajax", "30");
    set("cajay", "40");
    // In centimetres the length falls to 0.5 m while the direction stays (0.6, 0.8, 0), since the
    // scale cancels in the division.
    pickUnit("r3_unidad_btn", 3);
    tap("calcularVectores2_btn");
    EXPECT_EQ(texts(kResults1), (Names{"( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "( 0.6 , 0.8 , 0 )"}));
    EXPECT_EQ(texts(kResults2), (Names{"0.5 m", "( 0.6 , 0.8 , 0 )"}));
  }
}

TEST_F(Vectors, BothTypedOnTheKeypadInEnglish) {
  go("0162_menu_vectores_EN");
  enter("cajax2", "300");
  enter("cajay2", "400");
  pickUnit("r2_unidad_btn", 3);
  tap("calcularVectores1_btn");
  enter("cajax", "1");
  enter("cajay", "1");
  enter("cajaz", "1");
  tap("calcularVectores2_btn");
  // The first calculator's results are read after the second has been typed and solved, so they
  // must have survived both.
  EXPECT_EQ(texts(kResults1), (Names{"( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "( 0.6 , 0.8 , 0 )"}));
  EXPECT_EQ(texts(kResults2), (Names{"1.7321E+0 m", "( 0.57735 , 0.57735 , 0.57735 )"}));
}

TEST_F(Vectors, EachCalculateLeavesTheOtherCalculatorsResults) {
  solveBoth();
  EXPECT_EQ(texts(kResults1), solved1);
  EXPECT_EQ(texts(kResults2), solved2);
  set("cajax", "-2");
  // New input gives the second calculator a new answer, so a Calculate that wrote to both would
  // show in the first.
  tap("calcularVectores2_btn");
  EXPECT_EQ(texts(kResults1), solved1);
}

TEST_F(Vectors, ClearOfTheSecondLeavesTheFirstAndItsUnits) {
  solveBoth();
  tap("limpiar2_btn");
  EXPECT_EQ(texts(kInputs2), (Names{"", "", ""}));
  EXPECT_EQ(texts(kResults2), (Names{"", ""}));
  // The selector's frame and the stored factor are separate state, and Clear must bring both back
  // to metres.
  EXPECT_EQ(clip("r3_unidad_btn")->currentFrame(), 1);
  EXPECT_EQ(c().factor_r[2], 1);

  EXPECT_EQ(texts(kInputs1), (Names{"1000", "", "", "", "400", ""}));
  EXPECT_EQ(texts(kResults1), solved1);
  EXPECT_EQ(clip("r1_unidad_btn")->currentFrame(), 4);
  EXPECT_EQ(clip("r2_unidad_btn")->currentFrame(), 3);
  // Solving again tests the factors behind the frames: with both reset to 1, the difference would
  // be (-1000, 400, 0).
  tap("calcularVectores1_btn");
  EXPECT_EQ(texts(kResults1), solved1) << "still in millimetres and centimetres";
}

TEST_F(Vectors, ClearOfTheFirstLeavesTheSecondAndItsUnits) {
  solveBoth();
  tap("limpiar1_btn");
  EXPECT_EQ(texts(kInputs1), Names(6, ""));
  EXPECT_EQ(texts(kResults1), Names(3, ""));
  EXPECT_EQ(clip("r1_unidad_btn")->currentFrame(), 1);
  EXPECT_EQ(clip("r2_unidad_btn")->currentFrame(), 1);
  EXPECT_EQ(c().factor_r[0], 1);
  EXPECT_EQ(c().factor_r[1], 1);

  EXPECT_EQ(texts(kInputs2), (Names{"30", "40", ""}));
  EXPECT_EQ(texts(kResults2), solved2);
  EXPECT_EQ(clip("r3_unidad_btn")->currentFrame(), 2);
  // With the factor lost, 30 and 40 would give a length of 50 instead of 5.
  tap("calcularVectores2_btn");
  EXPECT_EQ(texts(kResults2), solved2) << "still in decimetres";
}

TEST_F(Vectors, ClearOfTheFirstKeepsTheSecondsCurrentField) {
  enter("cajax", "7");
  tap("limpiar1_btn");
  EXPECT_TRUE(c().teclado_desplegado);
  EXPECT_EQ(text("cajax"), "7");
  // Typing shows that cajax is still the current field, which its unchanged text alone would not
  // prove.
  type("8");
  EXPECT_EQ(text("cajax"), "78");
}

TEST_F(Vectors, APickFromAListLeftOpenAcrossClearSetsNothing) {
  // The list is opened before Clear and the pick comes after it; a late pick must not bring back a
  // scale that Clear has reset.
  pickAcrossClear("r3_unidad_btn", "limpiar2_btn", 2);
  EXPECT_EQ(c().factor_r[2], 1);
  EXPECT_EQ(clip("r3_unidad_btn")->currentFrame(), 1);
}

TEST_F(Vectors, NextRunsFromTheFirstCalculatorIntoTheSecond) {
  set("cajax", "5");
  // cajaz2 is the first calculator's last input, so Next has to cross over to cajax. The 5 put
  // there beforehand shows that arriving by Next empties the field.
  enter("cajaz2", "1");
  tap("tecla_siguiente_btn");
  ASSERT_NE(c().tf, nullptr);
  EXPECT_EQ(c().tf->name(), "cajax");
  EXPECT_EQ(text("cajax"), "");
  EXPECT_EQ(field("cajax")->background, kYellow);
  EXPECT_EQ(text("cajaz2"), "1");
}

TEST_F(Vectors, EitherCalculateHidesTheKeypadAndEveryHighlight) {
  for (const char* calculate : {"calcularVectores1_btn", "calcularVectores2_btn"}) {
    SCOPED_TRACE(calculate);
    enter("cajay1", "1");
    enter("cajaz", "2");
    // Guards the white checks below: at least one highlight must exist before Calculate removes
    // it.
    ASSERT_EQ(field("cajaz")->background, kYellow);
    tap(calculate);
    EXPECT_FALSE(c().teclado_desplegado);
    // Both input lists are checked after either button, because the keypad and its highlights are
    // shared even though the results are not.
    expectBackgrounds(kInputs1, kWhite);
    expectBackgrounds(kInputs2, kWhite);
  }
}

TEST_F(Vectors, TheFirstCalculatorTracesTheUnitVectorRawAndShown) {
  set("cajax2", "1");
  set("cajay2", "1");
  set("cajaz2", "1");
  // Each component is traced as a pair, the full double and then the five-digit text, in the order
  // x, y, z.
  EXPECT_EQ(debugLinesOf("calcularVectores1_btn"),
            (Names{"0.5773502691896258", "0.57735", "0.5773502691896258", "0.57735", "0.5773502691896258", "0.57735"}));
  EXPECT_EQ(debugLinesOf("calcularVectores2_btn"), Names{}) << "the second calculator traces nothing";
}

}  // namespace
}  // namespace cargas::testing
