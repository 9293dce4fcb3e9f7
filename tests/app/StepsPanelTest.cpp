// The steps panel through the real paths: the Steps button of every calculator, its place in
// BACK's order, leaving the screen, scrolling by arrows and drags, and the note below the
// results that Clear takes away.
#include <gtest/gtest.h>
#include <sstream>

#include "runtime/Accessibility.h"
#include "support/AppFixture.h"

namespace cargas::testing {
namespace {

// Taps, keys and drags act on the stage, and the tests then read the controller: pasosMostrados
// for the panel's lines, primeraLineaPasos for the scroll position and notaMostrada for the note.
// A null list means a closed panel, which open() reports and steps() turns into an empty list. A
// solution belongs to the entered screen, so a test enters a scene, calculates, then opens the
// panel; entering the scene again starts without one.
class StepsPanel : public AppFixture {
 protected:
  // Returns a reference, not a copy, because callers hand std::find the begin and end of two
  // separate calls, and both must point into one vector. The static empty vector gives that
  // reference something lasting while the panel is closed.
  const std::vector<std::string>& steps() {
    static const std::vector<std::string> none;
    const auto* s = c().pasosMostrados();
    return s ? *s : none;
  }
  bool open() { return c().pasosMostrados() != nullptr; }
};

struct Screen {
  const char* scene;
  const char* calculate;
};
// Scene names lack the language suffix, which the test appends, so these eleven rows make
// twenty-two passes.
const Screen kScreens[] = {
    {"0112_menu_fuerza", "calcularFuerza1_btn"},       {"0113_menu_fuerza", "calcularFuerza2_btn"},
    {"0122_menu_campo", "calcularCampo1_btn"},         {"0123_menu_campo", "calcularCampo2_btn"},
    {"0132_menu_potencial", "calcularPotencial1_btn"}, {"0133_menu_potencial", "calcularPotencial2_btn"},
    {"0142_menu_energia", "calcularEnergia1_btn"},     {"0143_menu_energia", "calcularEnergia2_btn"},
    {"0144_menu_energia", "calcularEnergia4_btn"},     {"0162_menu_vectores", "calcularVectores1_btn"},
    {"0172_menu_unidades", "calcularUnidades1_btn"},
};

TEST_F(StepsPanel, EveryCalculatorExplainsItsLastResultInBothLanguages) {
  toMainMenu();
  for (const Screen& s : kScreens) {
    for (const char* suffix : {"", "_EN"}) {
      const std::string scene = std::string(s.scene) + suffix;
      const bool english = *suffix != 0;
      go(scene);
      tap("pasos_btn");
      ASSERT_TRUE(open()) << scene;
      EXPECT_EQ(steps(), std::vector<std::string>{realLibrary().text(
                             "steps.nothing", english ? rt::Language::English : rt::Language::Spanish)})
          << scene << ": before any Calculate it says what to do";
      tap("cerrar_panel_btn");
      EXPECT_FALSE(open()) << scene;
      // Calculate runs on empty fields here, and even then the solution must have at least two
      // lines, which tells it from the single line shown before.
      tap(s.calculate);
      tap("pasos_btn");
      ASSERT_GE(steps().size(), 2u) << scene;
      // Making one side a std::string compares the text; two char pointers would compare
      // addresses.
      const std::string data =
          realLibrary().text(s.calculate == std::string("calcularUnidades1_btn") ? "steps.h.given" : "steps.h.data",
                             english ? rt::Language::English : rt::Language::Spanish);
      EXPECT_NE(std::find(steps().begin(), steps().end(), "*{1. " + data + "}"), steps().end()) << scene;
      tap("pasos_btn");  // the button opens and closes; the panel covers it, so close by BACK
      back();
      EXPECT_FALSE(open()) << scene;
      // Had the tap on the covered button closed the panel, BACK would have left the screen and
      // this check would fail.
      EXPECT_EQ(this->scene(), scene) << "one BACK closes the panel only";
    }
  }
}

TEST_F(StepsPanel, BackClosesSettingsFirstThenThePanelThenLeaves) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  tap("cajaq1");
  settle();
  ASSERT_TRUE(c().teclado_desplegado);
  tap("calcularFuerza1_btn");
  tap("pasos_btn");
  ASSERT_TRUE(open());
  menu();
  settle();
  ASSERT_TRUE(c().menu_activado);
  // Three presses undo three layers in turn: settings, panel, screen. The keypad opened earlier
  // must not cost a fourth.
  back();
  EXPECT_FALSE(c().menu_activado);
  EXPECT_TRUE(open()) << "the settings close before the panel";
  back();
  EXPECT_FALSE(open());
  EXPECT_EQ(scene(), "0112_menu_fuerza_EN");
  back();
  settle();
  EXPECT_NE(scene(), "0112_menu_fuerza_EN");
}

TEST_F(StepsPanel, LeavingTheScreenClosesItAndForgetsTheSolution) {
  toMainMenu();
  go("0122_menu_campo");
  set("cajaq1", "1");
  tap("calcularCampo1_btn");
  tap("pasos_btn");
  ASSERT_TRUE(open());
  tap("atras_btn");
  EXPECT_FALSE(open()) << "the back button closes the panel first";
  EXPECT_EQ(scene(), "0122_menu_campo");
  // The panel is opened again and the scene changed directly, so here the change of scene must
  // close it, not BACK.
  tap("pasos_btn");
  go("0121_menu_campo");
  EXPECT_FALSE(open());
  // open() tells what the controller holds; this loop checks that the panel's piece has left the
  // stage's overlay as well.
  for (const auto& piece : stage->overlay()) EXPECT_NE(piece->name(), "panel_pasos");
  go("0122_menu_campo");
  tap("pasos_btn");
  EXPECT_EQ(steps().size(), 1u) << "a fresh screen has no solution yet";
}

TEST_F(StepsPanel, ANewCalculateRefreshesTheOpenPanel) {
  toMainMenu();
  go("0132_menu_potencial_EN");
  set("cajaq1", "1E-9");
  set("cajax2", "3");
  tap("calcularPotencial1_btn");
  tap("pasos_btn");
  // Plain auto copies the lines, so they can still be compared after the next calculation replaces
  // them.
  const auto before = steps();
  set("cajax2", "9");
  // Calling the handler by name calculates without a tap, so the panel stays open throughout. With
  // x2 at 9 the potential is 9E9 · 1E-9 / 9 = 1 V, where x2 at 3 gave 3 V.
  c().call("clickCalcularPotencial1_EN");
  ASSERT_TRUE(open());
  EXPECT_NE(steps(), before);
  EXPECT_NE(std::find(steps().begin(), steps().end(), "V = k·q / r = 9 × 10^{9} · 1 × 10^{−9} / 9 = 1 V"),
            steps().end());
}

TEST_F(StepsPanel, ArrowsAndDragsScrollByWholeLinesWithinTheSolution) {
  toMainMenu();
  go("0144_menu_energia_EN");
  for (int n = 1; n <= 4; ++n) {
    set("cajaq" + std::to_string(n), std::to_string(n) + "E-9");
    set("cajax" + std::to_string(n), std::to_string(n));
  }
  set("cajaQ", "1E-9");
  set("cajaxA", "7");
  set("cajaxB", "-7");
  tap("calcularEnergia4_btn");
  tap("pasos_btn");
  ASSERT_TRUE(open());
  EXPECT_EQ(c().primeraLineaPasos(), 0);
  key(rt::kKeyUp);
  EXPECT_EQ(c().primeraLineaPasos(), 0) << "nothing above the first line";
  key(rt::kKeyDown);
  key(rt::kKeyDown);
  EXPECT_EQ(c().primeraLineaPasos(), 2);
  // A drag upwards by four lines' height shows four later lines.
  stage->pointerDown(400, 300);
  stage->pointerMove(400, 300 - 22 * 2);
  stage->pointerMove(400, 300 - 22 * 4 - 1);
  stage->tap(400, 300 - 22 * 4 - 1);
  EXPECT_EQ(c().primeraLineaPasos(), 6);
  EXPECT_TRUE(open()) << "a drag is no tap";
  // Two hundred presses are meant to overshoot the end, so the position read next is the lowest
  // one, and one more press must leave it there.
  for (int i = 0; i < 200; ++i) key(rt::kKeyDown);
  const int last = c().primeraLineaPasos();
  key(rt::kKeyDown);
  EXPECT_EQ(c().primeraLineaPasos(), last) << "nothing below the last line";
  EXPECT_GT(last, 0);
  // Scrolled or not, a screen reader is offered every step, in order, and not the arrows.
  std::vector<std::string> read;
  // Collects the name of every text entry on the stage, so the comparison below also fails if a
  // text from outside the panel is offered.
  for (const rt::AccessEntry& e : rt::describeStage(*stage).entries)
    if (e.role == rt::AccessRole::Text) read.push_back(e.name);
  std::vector<std::string> want;
  for (const std::string& step : steps()) {
    const std::string flat = rt::flattenMarkup(step);
    // For a line that is empty or all spaces the search returns npos, and substr would throw; the
    // min turns that into an empty string. A line "  V = 1" is cut at index 2.
    want.push_back(flat.substr(std::min(flat.find_first_not_of(' '), flat.size())));  // less its indent
  }
  EXPECT_EQ(read, want);
}

// Upright is a phone's way, and a phone has no arrow keys: the footer names the finger's way
// there, the keys' sideways, and follows a turn of the open panel.
TEST_F(StepsPanel, TheFooterNamesTheWayToScrollOfTheArrangementShown) {
  toMainMenu();
  for (rt::Language lang : rt::kLanguages) {
    go(rt::inLanguage("0112_menu_fuerza", lang));
    tap("pasos_btn");
    ASSERT_TRUE(open());
    // Looks the footer up afresh on each call, since the panel is closed and opened again between
    // checks.
    auto footer = [&] { return find("pasos_pie")->items.front().text; };
    const std::string keys = realLibrary().text("steps.scroll.keys", lang);
    const std::string touch = realLibrary().text("steps.scroll.touch", lang);
    // If both texts were equal, the checks below could not tell one arrangement from the other.
    EXPECT_NE(keys, touch);
    EXPECT_EQ(footer(), keys);
    stage->setArrangement(rt::Arrangement::Portrait);
    EXPECT_EQ(footer(), touch);
    back();
    tap("pasos_btn");
    EXPECT_EQ(footer(), touch) << "opened upright";
    // Turning back also leaves the stage sideways for the next language, whose first check expects
    // the keys' text.
    stage->setArrangement(rt::Arrangement::Landscape);
    EXPECT_EQ(footer(), keys);
    back();
  }
}

TEST_F(StepsPanel, TheNoteBelowTheResultsGoesOnClearAndComesBackOnCalculate) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  set("cajaq1", "1");
  set("cajaq2", "1");
  set("cajax1", "0,5");
  tap("calcularFuerza1_btn");
  EXPECT_EQ(c().notaMostrada(), "'0,5' in x_{1} is not a number: write decimals with a point, 0.5");
  rt::DisplayObject* nota = find("nota_resultado");
  ASSERT_NE(nota, nullptr);
  ASSERT_EQ(nota->items.size(), 1u);
  EXPECT_EQ(nota->items[0].text, c().notaMostrada());
  EXPECT_EQ(text("cajaRespuestaFuerza"), "NaN N") << "the result fields keep their texts";
  // Held upright the note keeps its words and takes the upright place and size.
  const rt::Item sideways = nota->items[0];
  // The Item saved above is a copy, so it keeps the sideways size while the same piece is laid out
  // anew.
  stage->setArrangement(rt::Arrangement::Portrait);
  ASSERT_EQ(stage->arrangement(), rt::Arrangement::Portrait);
  EXPECT_EQ(nota->items[0].text, c().notaMostrada());
  EXPECT_GT(nota->items[0].fontSize, sideways.fontSize);
  stage->setArrangement(rt::Arrangement::Landscape);
  EXPECT_EQ(nota->items[0].fontSize, sideways.fontSize);
  tap("limpiar_btn");
  EXPECT_EQ(c().notaMostrada(), "");
  EXPECT_EQ(nota->items[0].text, "");
  set("cajaq1", "1");
  set("cajax2", "3");
  // The charges are 3 m apart this time, so the missing q2 is all the note has to explain.
  tap("calcularFuerza1_btn");
  EXPECT_EQ(c().notaMostrada(), "q_{2} is empty: it reads as 0, so there is no force or field");
}

}  // namespace
}  // namespace cargas::testing
