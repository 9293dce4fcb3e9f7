// Taps under the settings' constant dialog: while its keypad is typed, the cut-out
// background lets taps through to the keypad only, also while the keypad comes in over
// a unit list folding away, and when a menu run already under way replaces the screen
// beneath.
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "support/AppFixture.h"

namespace cargas::robustness {
namespace {

using cargas::testing::AppFixture;

class OverlayLeak : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    toMainMenu();
  }
  bool isKeypad(const rt::DisplayObject* o) const {
    const std::string& n = o->name();
    return n.rfind("tecla", 0) == 0 || n == "fondo_teclado_mc";
  }
  bool onOverlay(const rt::DisplayObject* o) const {
    while (o->parent != nullptr) o = o->parent;
    return stage->onOverlay(o);
  }
  // The first point of the keypad's tray where a tap reaches a control of the screen
  // beneath that would act on it; empty when there is none.
  std::string leakInTray() const {
    for (float y = 238; y < 480; y += 8) {
      for (float x = 558; x < 800; x += 8) {
        const rt::DisplayObject* hit = stage->hitTest(x, y);
        if (hit == nullptr || onOverlay(hit) || isKeypad(hit) || hit->click.empty()) continue;
        return hit->name() + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";
      }
    }
    return "";
  }
  void typeTheConstant() {
    menu();
    tap("menu_menu2_btn_EN");
    tap("cajak2");
  }
};

// With nothing open beneath, or with a unit list that folds away as the keypad comes
// in (on the work screen the length list's infinity option reaches into the tray).
TEST_F(OverlayLeak, TheCutOutBackgroundLetsNoTapThroughWhileTheKeypadComesIn) {
  for (const auto& p : app::pantallas()) {
    const std::string scene = std::string(p.escena) + "_EN";
    for (const char* opener : {"", "q1_unidad_btn", "r1_unidad_btn", "rA_unidad_btn"}) {
      go(scene);
      if (*opener != '\0') {
        if (find(opener) == nullptr) continue;
        tap(opener);
        settle();
      }
      typeTheConstant();
      for (int frame = 0; frame < 8; ++frame) {
        ASSERT_EQ(leakInTray(), "") << scene << " with " << opener << " open, frame " << frame
                                    << " of the keypad's run";
        tick();
      }
      back();
      back();
    }
  }
}

TEST_F(OverlayLeak, AMenuRunThatReplacesTheScreenBeneathBringsTheFullBackgroundBack) {
  tap("vectores_btn");  // its run enters the vector menu a few frames later
  typeTheConstant();
  ASSERT_TRUE(c().teclado_desplegado);
  settle();
  ASSERT_EQ(scene(), "016_menu_vectores_EN");
  EXPECT_FALSE(c().teclado_desplegado) << "the fresh screen's keypad is hidden";
  EXPECT_FALSE(stage->onOverlay(c().piezas().fondo_recortado_btn.get()));
  EXPECT_TRUE(stage->onOverlay(c().piezas().fondo_btn.get()));
  EXPECT_EQ(leakInTray(), "");
}

}  // namespace
}  // namespace cargas::robustness
