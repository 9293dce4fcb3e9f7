// Start-up, the intro and what every scene entry resets.
#include <cmath>
#include <gtest/gtest.h>

#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

class Startup : public AppFixture {
 protected:
  // Writes a preference as an earlier run would have left it. Call it before start(), since the
  // app reads its preferences then.
  void store(const std::string& name, const std::string& key, const std::string& value) {
    rt::KeyValueStore s(stores, name);
    s.set(key, value);
    s.flush();
  }
};

TEST_F(Startup, NothingStoredOpensTheEnglishMainMenuWithTheDefaultConstant) {
  // The level is 0 throughout the intro and becomes 10 with the main menu.
  EXPECT_EQ(c().nivel, 0);
  EXPECT_EQ(c().language, "ingles");
  EXPECT_EQ(c().k, 9000000000.0);
  EXPECT_TRUE(stage->overlay().empty()) << "no back or menu button during the intro";
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
  EXPECT_EQ(c().nivel, 10);
  ASSERT_EQ(stage->overlay().size(), 2u);
  EXPECT_EQ(stage->overlay()[0]->name(), "atras_btn");
  EXPECT_EQ(stage->overlay()[1]->name(), "menu_btn");
}

TEST_F(Startup, StoredPreferencesAreReadBack) {
  struct Row {
    const char* label;
    const char* idioma;     // null: not stored
    const char* constante;  // null: not stored
    const char* scene;
    double k;
  };
  // Only a text that is no number, or zero, gives way to the default 9e9. Negative and infinite
  // constants are kept; HUGE_VAL is the double's infinity here.
  const Row rows[] = {
      {"spanish", "espanol", nullptr, "010_menu_inicial", 9e9},
      {"english", "ingles", "8.99E9", "010_menu_inicial_EN", 8.99e9},
      {"unknown language falls back", "klingon", nullptr, "010_menu_inicial_EN", 9e9},
      {"zero constant falls back", nullptr, "0", "010_menu_inicial_EN", 9e9},
      {"unreadable constant falls back", nullptr, "1.2.3", "010_menu_inicial_EN", 9e9},
      {"negative constant stays", nullptr, "-5", "010_menu_inicial_EN", -5},
      {"infinite constant stays", nullptr, "Infinity", "010_menu_inicial_EN", HUGE_VAL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Without this a row with a null would find the value stored by the row before it.
    stores.data.clear();
    if (r.idioma) store("/texto.txt", "idioma", r.idioma);
    if (r.constante) store("/constante.txt", "constante", r.constante);
    start();
    settle();
    EXPECT_EQ(scene(), r.scene);
    EXPECT_EQ(c().k, r.k);
  }
}

// BACK must neither close the app nor stop the timeline; the intro goes on to the main menu by
// itself.
TEST_F(Startup, BackDuringTheIntroDoesNothing) {
  tick(10);
  back();
  EXPECT_TRUE(stage->running());
  EXPECT_EQ(c().nivel, 0);
  EXPECT_TRUE(stage->timelinePlaying());
  settle();
  EXPECT_EQ(scene(), "010_menu_inicial_EN");
}

// A tap anywhere during the intro skips to its end: the actions of its frames still run
// once each, in order (level 0, then the buttons and the main menu), and nothing of the
// intro happens again afterwards.
TEST_F(Startup, ATapDuringTheIntroSkipsToItsEnd) {
  // With 0 frames the action of frame 2 is still to come and the tap has to run it; after 20 or 55
  // it has already run and the tap must not repeat it.
  for (int frames : {0, 1, 20, 55}) {
    SCOPED_TRACE(frames);
    start();
    std::vector<int> levels;
    // This action sets level 0 and notes that it ran, so the size of levels is the number of runs.
    stage->setFrameAction(2, [this, &levels] { levels.push_back(c().nivel = 0); });
    tick(frames);
    ASSERT_EQ(scene(), "intro");
    stage->pointerDown(400, 20);
    stage->tap(400, 20);
    EXPECT_EQ(scene(), "010_menu_inicial_EN");
    EXPECT_EQ(c().nivel, 10);
    EXPECT_EQ(levels.size(), 1u) << "frame 2's action runs once, by the tap if not before";
    ASSERT_EQ(stage->overlay().size(), 2u) << "the buttons are added once";
    EXPECT_EQ(stage->overlay()[0]->name(), "atras_btn");
    EXPECT_EQ(stage->overlay()[1]->name(), "menu_btn");
    // Any later scene entry would raise this counter, even one into the same main menu, so it
    // shows a second end of the intro that the scene's name would hide.
    const auto generation = stage->sceneGeneration();
    settle();
    tick(80);
    EXPECT_EQ(stage->sceneGeneration(), generation) << "the intro's end does not run again";
    EXPECT_EQ(stage->overlay().size(), 2u);
  }
}

TEST_F(Startup, EnteringACalculatorResetsItsUnitFactorsEveryTime) {
  toMainMenu();
  go("0112_menu_fuerza");
  pickUnit("q1_unidad_btn", 3);
  // The arrays count from 0, so q1 is factor_q[0] and r2 below is factor_r[1]. The third unit of
  // the charge gives 0.000001 and the second of the distance 0.1.
  EXPECT_EQ(c().factor_q[0], 0.000001);
  go("0113_menu_fuerza");
  pickUnit("r2_unidad_btn", 2);
  EXPECT_EQ(c().factor_r[1], 0.1);
  // The two factors were changed on different screens, so both arrays going back to 1 shows that
  // entering a calculator resets all of them, and the unit button returns to its first frame to
  // agree.
  go("0112_menu_fuerza");
  for (double f : c().factor_q) EXPECT_EQ(f, 1);
  for (double f : c().factor_r) EXPECT_EQ(f, 1);
  EXPECT_EQ(c().numero, 0);
  EXPECT_EQ(clip("q1_unidad_btn")->currentFrame(), 1);
}

TEST_F(Startup, InfinityIsOfferedOnTheWorkScreenOnly) {
  toMainMenu();
  for (const auto& p : pantallas()) {
    // Scenes are entered straight on the stage, past the app's own ways of leaving one. That is
    // why the flag has to be cleared by hand after 144, or the next screen would fail.
    stage->enterScene(p.escena);
    EXPECT_EQ(c().infinito, p.nivel == 144) << p.escena;
    if (p.nivel == 144) c().infinito = false;  // leaving by any path clears it; tested elsewhere
  }
}

TEST_F(Startup, ThePrefixesExampleAlwaysStartsPlaying) {
  toMainMenu();
  go("0173_menu_unidades_EN");
  tap("pause_play");
  EXPECT_TRUE(c().pausa_EN);
  EXPECT_FALSE(clip("ejemplo1")->isPlaying());
  // pause_play is the button tapped and play_pause the clip that shows the state: frame 1 while
  // the example plays, frame 2 while it is paused.
  EXPECT_EQ(clip("play_pause")->currentFrame(), 2);
  go("0171_menu_unidades_EN");
  // Paused when left, the example must be playing on return, with the flag, the clip and the
  // button's picture all reset together; resetting only one would make the next tap do the
  // opposite of what is shown.
  stage->enterScene("0173_menu_unidades_EN");
  EXPECT_FALSE(c().pausa_EN);
  EXPECT_TRUE(clip("ejemplo1")->isPlaying());
  EXPECT_EQ(clip("play_pause")->currentFrame(), 1);
  tap("pause_play");
  EXPECT_TRUE(c().pausa_EN);
  // Each language has a pause flag of its own, so pausing the English screen leaves the other one
  // untouched.
  EXPECT_FALSE(c().pausa);
}

}  // namespace
}  // namespace cargas::app
