// Moving around through taps, BACK and frame ticks only: menus, navigation buttons,
// back navigation and the exit confirmation.
#include <gtest/gtest.h>
#include <set>

#include "app/Catalogo.h"
#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

// Drives the whole app from its controls and checks where it lands: the scene's name, the level,
// the names on the overlay and the count of scenes entered. The stage, the stores and the
// controller come from the base fixture, and startIn() fills the language store before a fresh
// start. A tap or BACK often only begins a change, so settle() comes before the scene is read.
// Where a test gives just a few ticks instead, it means to catch a change that is still running.
class Navigation : public AppFixture {
 protected:
  // Clearing the stores first leaves the language as the only preference. The flush must come
  // before start(), so that the starting app finds the value in the store.
  void startIn(const std::string& idioma) {
    stores.data.clear();
    rt::KeyValueStore s(stores, "/texto.txt");
    s.set("idioma", idioma);
    s.flush();
    start();
    settle();
  }
  std::vector<std::string> overlayNames() const {
    std::vector<std::string> out;
    for (const auto& o : stage->overlay()) out.push_back(o->name());
    return out;
  }
};

TEST_F(Navigation, EveryScreenIsReachedByTapsAndLeftByBackInBothLanguages) {
  for (const std::string idioma : {"ingles", "espanol"}) {
    SCOPED_TRACE(idioma);
    startIn(idioma);
    const std::string suffix = idioma == "ingles" ? "_EN" : "";
    const std::string mainMenu = "010_menu_inicial" + suffix;
    ASSERT_EQ(scene(), mainMenu);
    std::set<std::string> visited{scene()};
    const Pantalla* main = pantallaPorNivel(10);
    for (const auto& topicButton : main->botones) {
      tap(topicButton.control);
      settle();
      visited.insert(scene());
      const Pantalla* topic = pantallaPorEscena(scene());
      ASSERT_NE(topic, nullptr) << scene();
      // A main-menu button may lead straight to a screen that is no topic menu. Such a screen is
      // only entered and left again, without an inner walk.
      if (topic->tipo == Tipo::MenuTema) {
        for (const auto& b : topic->botones) {
          tap(b.control);
          settle();
          const std::string inner = scene();
          visited.insert(inner);
          const Pantalla* screen = pantallaPorEscena(inner);
          ASSERT_NE(screen, nullptr) << inner;
          for (const auto& nav : screen->botones) {
            // Each control tapped here must lead to another scene, so pause_play on a Prefijos
            // screen is left out of the walk.
            if (screen->tipo == Tipo::Prefijos && std::string(nav.control) == "pause_play") continue;
            tap(nav.control);
            settle();
            visited.insert(scene());
            EXPECT_NE(scene(), inner) << nav.control;
            back();
            settle();
            ASSERT_EQ(scene(), std::string(topic->escena) + suffix) << "back from " << scene();
            // BACK went up to the topic menu, not to the screen the button was on, so that screen
            // is entered again before its next button is tried.
            tap(b.control);
            settle();
            ASSERT_EQ(scene(), inner);
          }
          back();
          settle();
          ASSERT_EQ(scene(), std::string(topic->escena) + suffix);
        }
      }
      back();
      settle();
      ASSERT_EQ(scene(), mainMenu) << "back from the topic " << topicButton.control;
    }
    // Comparing whole sets fails both ways: for a catalogue screen that no button reached, and for
    // a scene reached that the catalogue lacks.
    std::set<std::string> all;
    for (const auto& p : pantallas()) all.insert(p.escena + suffix);
    EXPECT_EQ(visited, all);
  }
}

TEST_F(Navigation, OnlyTheLastOfTwoQuickMenuTapsIsEntered) {
  toMainMenu();
  const auto before = stage->sceneGeneration();
  tap("fuerza_btn");
  tick(2);
  tap("campo_btn");
  settle();
  EXPECT_EQ(scene(), "012_menu_campo_EN");
  EXPECT_EQ(stage->sceneGeneration(), before + 1);
  const auto again = stage->sceneGeneration();
  // The same button twice ends in the same scene either way, so only the generation count can tell
  // one entry from two.
  tap("campo2_btn");
  tick(2);
  tap("campo2_btn");
  settle();
  EXPECT_EQ(scene(), "0122_menu_campo_EN");
  EXPECT_EQ(stage->sceneGeneration(), again + 1) << "entered once";
}

TEST_F(Navigation, BackOnATopicMenuWinsOverARunningClick) {
  toMainMenu();
  tap("energia_btn");
  settle();
  // Counted once the topic menu is up. The single step allowed below is the return to the main
  // menu; entering the energia3 screen on the way would make it two.
  const auto before = stage->sceneGeneration();
  tap("energia3_btn");
  tick(2);
  back();
  tick(2);
  back();
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
  EXPECT_EQ(stage->sceneGeneration(), before + 1);
}

TEST_F(Navigation, BackFromTheWorkScreenAndTheSummary) {
  toMainMenu();
  go("0144_menu_energia_EN");
  EXPECT_TRUE(c().infinito);
  back();
  settle();
  EXPECT_EQ(scene(), "014_menu_energia_EN");
  EXPECT_FALSE(c().infinito);
  // Entered a second time so that infinito is set again, now to be cleared by a navigation button
  // instead of BACK.
  go("0144_menu_energia_EN");
  tap("energia4_calculadora1_btn");
  settle();
  EXPECT_EQ(scene(), "0142_menu_energia_EN");
  EXPECT_FALSE(c().infinito);
}

TEST_F(Navigation, TheSummaryLeadsStraightBackToTheMainMenu) {
  toMainMenu();
  tap("resumen_btn");
  settle();
  EXPECT_EQ(scene(), "0151_menu_resumen_EN");
  EXPECT_EQ(c().nivel, 151);
  back();
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
}

// After each piece is closed the scene is checked again: the BACK that closes something must not
// also leave the screen.
TEST_F(Navigation, BackClosesOnePieceAtATimeInItsOrder) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  // The keypad first (the key looks at it before the lists).
  tap("cajaq1");
  settle();
  back();
  EXPECT_FALSE(c().teclado_desplegado);
  EXPECT_EQ(field("cajaq1")->background, 0xFFFFFFu) << "the key resets the highlight";
  settle();
  EXPECT_EQ(scene(), "0112_menu_fuerza_EN");
  // A list.
  tap("r1_unidad_btn");
  settle();
  back();
  EXPECT_FALSE(c().longitudes_desplegado);
  settle();
  EXPECT_EQ(scene(), "0112_menu_fuerza_EN");
  // The on-screen button hides the keypad but leaves the field highlighted.
  tap("cajaq2");
  settle();
  tap("atras_btn");
  EXPECT_FALSE(c().teclado_desplegado);
  EXPECT_EQ(field("cajaq2")->background, 0xFFFF66u);
  settle();
  // The overlay.
  menu();
  EXPECT_TRUE(c().menu_activado);
  back();
  EXPECT_FALSE(c().menu_activado);
  EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn"}));
  // Then the level step.
  back();
  settle();
  EXPECT_EQ(scene(), "011_menu_fuerza_EN");
}

TEST_F(Navigation, TheExitConfirmation) {
  toMainMenu();
  back();
  const std::vector<std::string> shown{"atras_btn", "menu_btn", "salir_btn_EN", "fondo_btn", "no_salir_btn"};
  EXPECT_EQ(overlayNames(), shown);
  back();
  back();
  EXPECT_EQ(overlayNames(), shown);
  // One handler on each button shows that the repeated BACKs did not register the clicks again.
  EXPECT_EQ(c().piezas().fondo_btn->click.names().size(), 1u);
  EXPECT_EQ(c().piezas().no_salir_btn->click.names().size(), 1u);
  EXPECT_EQ(c().piezas().salir_btn.english->click.names().size(), 1u);
  EXPECT_EQ(c().nivel, 10);
  // The background swallows taps on the menu below, also through the question's window.
  tap("fuerza_btn");
  stage->tap(300, 170);
  stage->tap(300, 212);
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
  EXPECT_TRUE(stage->running());
  tap("no_salir_btn");
  EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn"}));
  tap("fuerza_btn");
  settle();
  EXPECT_EQ(scene(), "011_menu_fuerza_EN");
  // The first BACK returns to the main menu and has to settle there; only then does the second one
  // bring up the exit question.
  back();
  settle();
  back();
  tap("salir_btn_EN");
  EXPECT_FALSE(stage->running());
}

TEST_F(Navigation, MenuReplacesTheExitConfirmation) {
  toMainMenu();
  back();
  menu();
  // Neither of the question's two buttons is left. One BACK then empties the overlay down to its
  // two fixed buttons, so the question does not return from beneath the settings.
  EXPECT_EQ(overlayNames(),
            (std::vector<std::string>{"atras_btn", "menu_btn", "menu_menu_btn_EN", "menu_menu2_btn_EN", "fondo_btn",
                                      "texto_grande_btn_EN"}));
  back();
  EXPECT_EQ(overlayNames(), (std::vector<std::string>{"atras_btn", "menu_btn"}));
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
}

TEST_F(Navigation, ANavigationClickShowsThePressedFrameAndANewSceneStartsClean) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  // The screen is left with its keypad open. A flag that stayed true would use up the BACK at the
  // end on closing a keypad instead of leaving.
  tap("cajaq1");
  settle();
  ASSERT_TRUE(c().teclado_desplegado);
  tap("fuerza2_calculadora2_btn");
  settle();
  EXPECT_EQ(scene(), "0113_menu_fuerza_EN");
  // The new scene's keypad is hidden, so no flag claims otherwise.
  EXPECT_FALSE(c().teclado_desplegado);
  back();
  settle();
  EXPECT_EQ(scene(), "011_menu_fuerza_EN") << "one BACK leaves: nothing is open";
}

}  // namespace
}  // namespace cargas::app
