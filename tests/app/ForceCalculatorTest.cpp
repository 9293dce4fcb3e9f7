// The two-charge force screen through the controller: the edge-case table with fields
// set directly, and the typical road typed on the keypad.
#include <gtest/gtest.h>

#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

// Drives the force screen as a user would and compares the texts it shows, so the reading of
// fields, the unit factors, the physics and the number format are checked in one pass. SetUp
// leaves the app on the calculator; a test then fills fields, by set() or through the keypad, taps
// calcularFuerza1_btn and reads the six answer boxes with results(). The controller's constant k
// and its unit factors are state behind the screen, which the last two tests change or inspect
// directly.
class Force : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    toMainMenu();
    go("0112_menu_fuerza");
  }
  // Expected lists are compared by position, so a change of order here has to be made in them too.
  std::vector<std::string> results() {
    return {text("cajaRespuestaPosicion12"), text("cajaRespuestaPosicion21"), text("cajaRespuestaDistancia"),
            text("cajaRespuestaFuerza"),     text("cajaRespuestaFuerza12"),   text("cajaRespuestaFuerza21")};
  }
};

TEST_F(Force, EdgeCases) {
  struct Row {
    const char* label;
    std::vector<std::pair<const char*, const char*>> fields;
    std::vector<std::pair<const char*, int>> units;
    std::vector<std::string> expected;
  };
  // Taking k = 9E9, the attraction row gives 9E9 × 2E-12 / 25 = 7.2E-4 N; its components are 3/5
  // and 4/5 of that, negative in the first vector because the charges have opposite signs. A blank
  // counts as 0, so an empty charge at zero distance gives 0/0 = NaN, while charges 1 and 2 there
  // give Infinity without a direction. In the overflow row 1E200 × 1E200 is already Infinity, and
  // Infinity times a zero offset is NaN.
  const std::vector<Row> rows = {
      {"every field empty",
       {},
       {},
       {"( 0 , 0 , 0 ) m", "( 0 , 0 , 0 ) m", "0 m", "NaN N", "( NaN , NaN , NaN ) N", "( NaN , NaN , NaN ) N"}},
      {"attraction",
       {{"cajaq1", "1E-6"}, {"cajaq2", "-2E-6"}, {"cajax2", "3"}, {"cajay2", "4"}},
       {},
       {"( 3E+0 , 4E+0 , 0 ) m", "( -3E+0 , -4E+0 , 0 ) m", "5E+0 m", "7.2E-4 N", "( -4.32E-4 , -5.76E-4 , 0 ) N",
        "( 4.32E-4 , 5.76E-4 , 0 ) N"}},
      {"microcoulomb units",
       {{"cajaq1", "1"}, {"cajaq2", "-2"}, {"cajax2", "3"}, {"cajay2", "4"}},
       {{"q1_unidad_btn", 3}, {"q2_unidad_btn", 3}},
       {"( 3E+0 , 4E+0 , 0 ) m", "( -3E+0 , -4E+0 , 0 ) m", "5E+0 m", "7.2E-4 N", "( -4.32E-4 , -5.76E-4 , 0 ) N",
        "( 4.32E-4 , 5.76E-4 , 0 ) N"}},
      {"centimetres",
       {{"cajaq1", "1"}, {"cajaq2", "1"}, {"cajax2", "30"}, {"cajay2", "40"}},
       {{"r2_unidad_btn", 3}},
       {"( 0.3 , 0.4 , 0 ) m", "( -0.3 , -0.4 , 0 ) m", "0.5 m", "3.6E+10 N", "( 2.16E+10 , 2.88E+10 , 0 ) N",
        "( -2.16E+10 , -2.88E+10 , 0 ) N"}},
      {"same point",
       {{"cajaq1", "1"}, {"cajaq2", "2"}},
       {},
       {"( 0 , 0 , 0 ) m", "( 0 , 0 , 0 ) m", "0 m", "Infinity N", "( NaN , NaN , NaN ) N", "( NaN , NaN , NaN ) N"}},
      {"one charge zero",
       {{"cajaq1", "0"}, {"cajaq2", "2"}, {"cajax2", "3"}, {"cajay2", "4"}},
       {},
       {"( 3E+0 , 4E+0 , 0 ) m", "( -3E+0 , -4E+0 , 0 ) m", "5E+0 m", "0 N", "( 0 , 0 , 0 ) N", "( 0 , 0 , 0 ) N"}},
      {"one charge empty, same point",
       {{"cajaq2", "2"}},
       {},
       {"( 0 , 0 , 0 ) m", "( 0 , 0 , 0 ) m", "0 m", "NaN N", "( NaN , NaN , NaN ) N", "( NaN , NaN , NaN ) N"}},
      {"unreadable x1",
       {{"cajaq1", "1"}, {"cajaq2", "1"}, {"cajax1", "-"}, {"cajax2", "1"}, {"cajay2", "1"}},
       {},
       {"( NaN , 1E+0 , 0 ) m", "( NaN , -1E+0 , 0 ) m", "NaN m", "NaN N", "( NaN , NaN , NaN ) N",
        "( NaN , NaN , NaN ) N"}},
      {"overflow",
       {{"cajaq1", "1E200"}, {"cajaq2", "1E200"}, {"cajax2", "1"}},
       {},
       {"( 1E+0 , 0 , 0 ) m", "( -1E+0 , 0 , 0 ) m", "1E+0 m", "Infinity N", "( Infinity , NaN , NaN ) N",
        "( -Infinity , NaN , NaN ) N"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Rows share one screen, so what a row leaves unset must start blank and in the base unit.
    // Left over microcoulombs, for example, would scale both charges of the centimetres row by
    // 1E-6.
    tap("limpiar_btn");
    for (const auto& [sel, k] : r.units) pickUnit(sel, k);
    for (const auto& [f, v] : r.fields) set(f, v);
    tap("calcularFuerza1_btn");
    EXPECT_EQ(results(), r.expected);
  }
}

TEST_F(Force, TheTypicalRoadThroughTapsAndKeys) {
  enter("cajaq1", "1E-6");
  EXPECT_EQ(field("cajaq1")->background, 0xFFFF66u);
  tap("tecla_siguiente_btn");
  EXPECT_EQ(c().tf->name(), "cajaq2");
  // No field is named here: the text goes to the one the next key moved to, which is why tf is
  // checked first.
  type("-2");
  pickUnit("q2_unidad_btn", 3);
  EXPECT_FALSE(c().teclado_desplegado) << "opening a list hides the keypad";
  enter("cajax2", "3");
  enter("cajay2", "4");
  enter("cajaz2", "0");
  tap("calcularFuerza1_btn");
  settle();
  // 1E-6 in the base unit and -2 in microcoulombs must give the same answers as the attraction
  // row.
  EXPECT_EQ(results(),
            (std::vector<std::string>{"( 3E+0 , 4E+0 , 0 ) m", "( -3E+0 , -4E+0 , 0 ) m", "5E+0 m", "7.2E-4 N",
                                      "( -4.32E-4 , -5.76E-4 , 0 ) N", "( 4.32E-4 , 5.76E-4 , 0 ) N"}));
  EXPECT_FALSE(c().teclado_desplegado);
  EXPECT_FALSE(clip("tecla1_btn")->isShown()) << "the keypad is out of view";
  for (const char* f : {"cajaq1", "cajaq2", "cajax1", "cajay1", "cajaz1", "cajax2", "cajay2", "cajaz2"}) {
    EXPECT_EQ(field(f)->background, 0xFFFFFFu) << f;
  }
  back();
  settle();
  // The calculator was opened by its name without _EN, yet going back lands on the English menu.
  EXPECT_EQ(scene(), "011_menu_fuerza_EN");
}

TEST_F(Force, ANewConstantAppliesAtTheNextCalculate) {
  set("cajaq1", "1");
  set("cajaq2", "1");
  set("cajax2", "1");
  tap("calcularFuerza1_btn");
  EXPECT_EQ(text("cajaRespuestaFuerza"), "9E+9 N");
  c().k = 1;
  // The shown text stays until the next tap: with unit charges 1 m apart the force equals k, so
  // 9E+9 becomes 1E+0 only then.
  EXPECT_EQ(text("cajaRespuestaFuerza"), "9E+9 N");
  tap("calcularFuerza1_btn");
  EXPECT_EQ(text("cajaRespuestaFuerza"), "1E+0 N");
}

TEST_F(Force, ClearEmptiesEverythingAndResetsTheUnits) {
  pickUnit("q1_unidad_btn", 2);
  pickUnit("r2_unidad_btn", 4);
  set("cajaq1", "1");
  set("cajax2", "2");
  // Calculating first fills the answer boxes, so finding them empty later proves that the clear
  // did it.
  tap("calcularFuerza1_btn");
  tap("limpiar_btn");
  for (const char* f : {"cajaq1", "cajaq2", "cajax1", "cajay1", "cajaz1", "cajax2", "cajay2", "cajaz2",
                        "cajaRespuestaPosicion12", "cajaRespuestaPosicion21", "cajaRespuestaDistancia",
                        "cajaRespuestaFuerza", "cajaRespuestaFuerza12", "cajaRespuestaFuerza21"}) {
    EXPECT_EQ(text(f), "") << f;
  }
  for (const char* s : {"q1_unidad_btn", "q2_unidad_btn", "r1_unidad_btn", "r2_unidad_btn"}) {
    EXPECT_EQ(clip(s)->currentFrame(), 1) << s;
  }
  // A button's frame and the factor used in the sum are separate state. These two factors belong
  // to the units changed above; a stale one would scale the next result under a button showing the
  // base unit.
  EXPECT_EQ(c().factor_q[0], 1);
  EXPECT_EQ(c().factor_r[1], 1);
}

}  // namespace
}  // namespace cargas::app
