// Typing numbers through taps and keys: the keypad, field focus and order, and the unit
// selectors with their factors.
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

class DataEntry : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    toMainMenu();
  }
};

TEST_F(DataEntry, KeysTypeTheirCharactersAndEraseEmptiesTheField) {
  go("0112_menu_fuerza_EN");
  enter("cajaq1", "1.5E-3");
  EXPECT_EQ(text("cajaq1"), "1.5E-3");
  EXPECT_DOUBLE_EQ(c().leer("cajaq1"), 0.0015);
  type("+");
  EXPECT_EQ(text("cajaq1"), "1.5E-3+");
  tap("tecla_atras_btn");
  EXPECT_EQ(text("cajaq1"), "");
  // A hardware keyboard types into the same field, also with the keypad hidden.
  back();
  settle();
  key(55, '7');
  EXPECT_EQ(text("cajaq1"), "7");
  key(37, 0);  // an arrow key types nothing
  EXPECT_EQ(text("cajaq1"), "7");
  key(8, 8);
  EXPECT_EQ(text("cajaq1"), "");
}

// A Spanish-speaking student writes "0,5": the comma key of a hardware keyboard types
// the point that the keypad has, so the value reads as a number instead of NaN; on the
// calculators and in the constant field alike.
TEST_F(DataEntry, AHardwareCommaTypesAPoint) {
  go("0112_menu_fuerza");
  tap("cajaq1");
  settle();
  for (char ch : std::string("-0,5E-6")) key(0, static_cast<std::uint32_t>(ch));
  EXPECT_EQ(text("cajaq1"), "-0.5E-6");
  EXPECT_DOUBLE_EQ(c().leer("cajaq1"), -0.5e-6);
  tap("menu_btn");
  tap("menu_menu2_btn_EN");
  tap("cajak2");
  settle();
  for (char ch : std::string("8,99E9")) key(0, static_cast<std::uint32_t>(ch));
  tap("ok_btn");
  EXPECT_EQ(c().k, 8.99e9);
}

// A student who tapped a field and typed on the keypad presses Tab for the next field, as
// the keypad's Next key would take them there, and goes on typing on the keyboard.
TEST_F(DataEntry, TabAfterATappedFieldGoesOnToTheNextField) {
  go("0112_menu_fuerza_EN");
  enter("cajaq1", "1");
  for (const char* next : {"cajaq2", "cajax1"}) {
    rt::KeyEvent tab;
    tab.keyCode = rt::kKeyTab;
    stage->deviceKey(tab);
    rt::KeyEvent digit{'2', '2'};
    stage->deviceKey(digit);
    EXPECT_EQ(text(next), "2") << next;
  }
  EXPECT_EQ(text("cajaq1"), "1");
}

// Enter in the last field of a calculator presses its Calculate; in any other field it
// goes on to the next one.
TEST_F(DataEntry, EnterInTheLastFieldPressesCalculate) {
  go("0112_menu_fuerza_EN");
  set("cajaq1", "1E-6");
  set("cajaq2", "-2E-6");
  set("cajax2", "3");
  enter("cajay2", "4");
  rt::KeyEvent enterKey;
  enterKey.keyCode = rt::kKeyEnter;
  stage->deviceKey(enterKey);  // on to cajaz2
  EXPECT_EQ(text("cajaRespuestaFuerza"), "");
  rt::KeyEvent zero{'0', '0'};
  stage->deviceKey(zero);
  EXPECT_EQ(text("cajaz2"), "0");
  stage->deviceKey(enterKey);
  EXPECT_EQ(text("cajaRespuestaFuerza"), "7.2E-4 N");
  EXPECT_FALSE(c().teclado_desplegado) << "as Calculate does";
}

TEST_F(DataEntry, ASecondFieldDoesNotReplayTheKeypadAndTappingEmptiesAgain) {
  go("0112_menu_fuerza_EN");
  enter("cajaq1", "12");
  EXPECT_EQ(clip("tecla1_btn")->currentFrame(), 7);
  tap("cajaq2");
  EXPECT_EQ(clip("tecla1_btn")->currentFrame(), 7) << "no new slide-in";
  EXPECT_EQ(field("cajaq1")->background, 0xFFFFFFu);
  EXPECT_EQ(field("cajaq2")->background, 0xFFFF66u);
  tap("cajaq1");
  EXPECT_EQ(text("cajaq1"), "") << "a value is retyped, never edited";
  EXPECT_EQ(stage->focus(), nullptr) << "the soft keyboard was refused and the focus taken away";
  EXPECT_GE(stage->softKeyboardRequests(), 3);
}

TEST_F(DataEntry, NextWalksEachScreensOrderAndStopsAtItsLastField) {
  for (const Pantalla& p : pantallas()) {
    const Nombres orden = p.orden();
    if (orden.empty()) continue;
    SCOPED_TRACE(p.escena);
    go(p.escena);
    tap(orden.front());
    settle();
    for (size_t i = 1; i < orden.size(); ++i) {
      set(orden[i], "9");
      tap("tecla_siguiente_btn");
      ASSERT_EQ(c().tf->name(), orden[i]);
      EXPECT_EQ(text(orden[i]), "") << "the next field is emptied";
      EXPECT_EQ(field(orden[i])->background, 0xFFFF66u);
      EXPECT_EQ(field(orden[i - 1])->background, 0xFFFFFFu);
    }
    type("4");
    tap("tecla_siguiente_btn");
    EXPECT_EQ(c().tf->name(), orden.back());
    EXPECT_EQ(text(orden.back()), "4");
    EXPECT_EQ(field(orden.back())->background, 0xFFFF66u);
  }
}

TEST_F(DataEntry, TheBorderOfY2TurnsOnAtItsFocusAndStays) {
  go("0112_menu_fuerza_EN");
  field("cajay2")->border = false;  // whatever the artwork gives it
  tap("cajay2");
  settle();
  tap("cajaq1");
  tap("calcularFuerza1_btn");
  tap("limpiar_btn");
  EXPECT_TRUE(field("cajay2")->border);
}

TEST_F(DataEntry, TheKeypadAndTheListsExcludeOneAnother) {
  go("0113_menu_fuerza_EN");
  tap("cajaq1");
  settle();
  tap("q1_unidad_btn");
  EXPECT_FALSE(c().teclado_desplegado);
  EXPECT_TRUE(c().cargas_desplegado);
  EXPECT_EQ(field("cajaq1")->background, 0xFFFFFFu);
  settle();
  tap("r3_unidad_btn");
  EXPECT_FALSE(c().cargas_desplegado);
  EXPECT_TRUE(c().longitudes_desplegado);
  settle();
  EXPECT_FALSE(clip("q_unidad1_btn")->isShown());
  tap("cajax2");
  EXPECT_FALSE(c().longitudes_desplegado);
  EXPECT_TRUE(c().teclado_desplegado);
  settle();
  EXPECT_FALSE(clip("r_unidad1_btn")->isShown());
}

TEST_F(DataEntry, APickGoesToTheSelectorTappedLast) {
  go("0112_menu_fuerza_EN");
  tap("q1_unidad_btn");
  settle();
  tap("q2_unidad_btn");
  tap("q_unidad2_btn");
  settle();
  EXPECT_EQ(c().factor_q[1], 0.001);
  EXPECT_EQ(c().factor_q[0], 1);
  EXPECT_EQ(clip("q2_unidad_btn")->currentFrame(), 2);
  EXPECT_EQ(clip("q1_unidad_btn")->currentFrame(), 1);
  EXPECT_FALSE(c().cargas_desplegado);
}

TEST_F(DataEntry, EveryUnitSetsItsFactor) {
  go("0113_menu_fuerza_EN");
  const double q[] = {1, 0.001, 0.000001, 0.000000001, 1e-12};
  const double r[] = {1, 0.1, 0.01, 0.001};
  for (int k = 1; k <= 5; ++k) {
    pickUnit("q" + std::to_string(k) + "_unidad_btn", k);
    EXPECT_EQ(c().factor_q[k - 1], q[k - 1]) << k;
  }
  for (int k = 1; k <= 4; ++k) {
    pickUnit("r" + std::to_string(6 - k) + "_unidad_btn", k);
    EXPECT_EQ(c().factor_r[5 - k], r[k - 1]) << k;
    EXPECT_EQ(clip("r" + std::to_string(6 - k) + "_unidad_btn")->currentFrame(), k);
  }
}

// A unit list opens beside the selector that opened it, whole on the stage and clear of
// Calculate and Clear, with the selector's current unit marked; on every screen.
TEST_F(DataEntry, AListOpensBesideItsSelectorWithItsUnitMarked) {
  auto meets = [](const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const Pantalla& p : pantallas()) {
    const Nombres cargas = p.selectoresCarga(), longitudes = p.selectoresLongitud();
    if (cargas.empty() && longitudes.empty()) continue;
    go(p.escena);
    std::vector<rt::Rect> buttons;
    for (rt::DisplayObject* o : stage->scene()->all()) {
      if (o->name().rfind("calcular", 0) == 0 || o->name().rfind("limpiar", 0) == 0)
        buttons.push_back(o->stageBounds());
    }
    for (const Nombres* lista : {&cargas, &longitudes}) {
      const bool carga = lista == &cargas;
      for (const std::string& selector : *lista) {
        SCOPED_TRACE(std::string(p.escena) + " " + selector);
        const int unidad = carga ? 3 : 2;
        pickUnit(selector, unidad);
        tap(selector);
        settle();
        const rt::Rect s = clip(selector)->stageBounds();
        const int shown = carga ? 5 : (c().infinito ? 5 : 4);
        for (int n = 1; n <= shown; ++n) {
          const rt::Rect o =
              clip(std::string(carga ? "q_unidad" : "r_unidad") + std::to_string(n) + "_btn")->stageBounds();
          EXPECT_TRUE(o.x >= 0 && o.y >= 48 && o.x + o.w <= 800 && o.y + o.h <= 480)
              << "option " << n << " off the stage";
          const float gap = std::max(o.x - (s.x + s.w), s.x - (o.x + o.w));
          EXPECT_TRUE(gap >= 0 && gap <= 12) << "option " << n << " is " << gap << " from its selector";
          for (const rt::Rect& b : buttons) EXPECT_FALSE(meets(o, b)) << "option " << n << " covers Calculate or Clear";
        }
        rt::Clip* mark = clip(carga ? "q_unidad_marca" : "r_unidad_marca");
        ASSERT_NE(mark, nullptr) << "the list has a mark for the current unit";
        const rt::Rect marca = mark->stageBounds();
        const rt::Rect actual =
            clip(std::string(carga ? "q_unidad" : "r_unidad") + std::to_string(unidad) + "_btn")->stageBounds();
        EXPECT_TRUE(marca.x == actual.x && marca.y == actual.y) << "the mark is not on the current unit";
        EXPECT_TRUE(mark->isShown());
        pickUnit(selector, 1);
      }
    }
  }
}

TEST_F(DataEntry, APickAfterClearSetsNothing) {
  go("0112_menu_fuerza_EN");
  tap("q1_unidad_btn");
  settle();
  tap("limpiar_btn");
  EXPECT_TRUE(c().cargas_desplegado) << "Clear does not fold the list";
  tap("q_unidad3_btn");
  EXPECT_EQ(c().factor_q[0], 1);
  EXPECT_EQ(clip("q1_unidad_btn")->currentFrame(), 1);
  EXPECT_FALSE(c().cargas_desplegado);
}

TEST_F(DataEntry, InfinityOnTheWorkScreenOnlyAndOnlyForAAndB) {
  go("0142_menu_energia_EN");
  tap("r1_unidad_btn");
  settle();
  EXPECT_FALSE(clip("r_unidad5_btn")->isShown()) << "four options elsewhere";
  back();
  go("0144_menu_energia_EN");
  tap("rA_unidad_btn");
  settle();
  EXPECT_TRUE(clip("r_unidad5_btn")->isShown());
  tap("r_unidad5_btn");
  settle();
  EXPECT_EQ(c().factor_rA, ControladorPrincipal::kFactorInfinito);
  EXPECT_EQ(clip("rA_unidad_btn")->currentFrame(), 5);
  for (const char* f : {"cajaxA", "cajayA", "cajazA"}) EXPECT_EQ(text(f), "Inf") << f;
  // Tapping one of A's fields empties only that one; A stays at infinity.
  tap("cajaxA");
  EXPECT_EQ(text("cajaxA"), "");
  EXPECT_EQ(text("cajayA"), "Inf");
  EXPECT_EQ(c().factor_rA, ControladorPrincipal::kFactorInfinito);
  type("3");
  // Another unit empties all three while one still says Inf.
  pickUnit("rA_unidad_btn", 3);
  for (const char* f : {"cajaxA", "cajayA", "cajazA"}) EXPECT_EQ(text(f), "") << f;
  EXPECT_EQ(c().factor_rA, 0.01);
  // The infinity option opened from point 1 changes nothing.
  pickUnit("r1_unidad_btn", 5);
  EXPECT_EQ(c().factor_r[0], 1);
  EXPECT_EQ(clip("r1_unidad_btn")->currentFrame(), 1);
  // Clear brings A and B back to 1.
  pickUnit("rB_unidad_btn", 5);
  tap("limpiar_btn");
  EXPECT_EQ(c().factor_rB, 1);
  EXPECT_EQ(clip("rB_unidad_btn")->currentFrame(), 1);
}

TEST_F(DataEntry, AKeyBeforeAnyFieldEditsNothingVisible) {
  go("0112_menu_fuerza_EN");
  key(49, '1');
  EXPECT_EQ(text("cajaq1"), "");
  EXPECT_EQ(c().tf->name(), "") << "the never-shown initial field";
  EXPECT_EQ(c().tf->text, "1");
}

}  // namespace
}  // namespace cargas::app
