// The dim behind the settings and the exit confirmation darkens the whole stage by the
// same amount: every pixel outside the pieces laid over it, the corners of the stage,
// the title bar round the back and menu buttons and the strips beside the keypad
// included, is the screen's own pixel times the same factor.
#include <SDL.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frontend/render/PngShot.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

// What is left of a pixel behind the dim: black at 0.55 over it.
constexpr double kKept = 0.45;

struct Box {
  int x, y, w, h;
  bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The overlay's pieces: the three slots, the title band above the first, the back and
// menu buttons and the keypad tray.
constexpr Box kSlot1{250, 150, 300, 56}, kSlot2{250, 220, 300, 56}, kSlot3{250, 290, 300, 56};
// The exit confirmation's card, from the title band to below "No", which holds its three slots.
constexpr Box kExitCard{250, 100, 300, 256};
constexpr Box kTitle{250, 96, 300, 54}, kBack{6, 4, 44, 40}, kMenu{750, 4, 44, 40}, kKeypad{556, 236, 244, 244};

class OverlayDim : public testing::AppFixture {
 protected:
  SDL_Surface* shot() {
    std::string why;
    SDL_Surface* s = renderStage(*stage, 1, &why);
    EXPECT_NE(s, nullptr) << why;
    if (s == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
  }
  static Uint32 at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  }
};

TEST_F(OverlayDim, TheWholeStageOutsideThePiecesIsDimmedEvenly) {
  struct Case {
    const char* what;
    const char* scene;
    std::vector<const char*> steps;  // taps of named controls, or "menu" / "back" keys
    std::vector<Box> pieces;
  };
  const Case cases[] = {
      {"settings over a force screen", "0112_menu_fuerza", {"menu"}, {kSlot1, kSlot2, kSlot3, kTitle, kBack, kMenu}},
      {"language panel", "0122_menu_campo", {"menu", "menu_menu_btn"}, {kSlot1, kSlot2, kTitle, kBack, kMenu}},
      {"constant dialog while typing",
       "0112_menu_fuerza",
       {"menu", "menu_menu2_btn", "cajak2"},
       {kSlot1, kSlot2, kSlot3, kTitle, kKeypad, kBack, kMenu}},
      {"exit confirmation", "010_menu_inicial", {"back"}, {kExitCard, kBack, kMenu}},
  };
  toMainMenu();
  if (c().language != "espanol") {
    key(rt::kKeyMenu);
    tap("menu_menu_btn_EN");
    tap("espanol_btn_EN");
    settle();
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    go(k.scene);
    SDL_Surface* base = shot();
    for (const std::string step : k.steps) {
      if (step == "menu") key(rt::kKeyMenu);
      else if (step == "back") key(rt::kKeyBack);
      else tap(step);
      settle();
    }
    SDL_Surface* dimmed = shot();
    ASSERT_TRUE(base != nullptr && dimmed != nullptr);
    long wrong = 0;
    std::string first;
    for (int y = 0; y < base->h; ++y) {
      for (int x = 0; x < base->w; ++x) {
        bool inPiece = false;
        for (const Box& b : k.pieces) inPiece = inPiece || b.holds(x, y);
        if (inPiece) continue;
        const Uint32 p = at(base, x, y), q = at(dimmed, x, y);
        for (int shift : {16, 8, 0}) {
          const int want = static_cast<int>(((p >> shift) & 0xFF) * kKept + 0.5);
          if (std::abs(static_cast<int>((q >> shift) & 0xFF) - want) > 2) {
            if (wrong++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            break;
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << wrong << " pixels are not dimmed like the rest, the first at " << first;
    SDL_FreeSurface(base);
    SDL_FreeSurface(dimmed);
    key(rt::kKeyBack);
    key(rt::kKeyBack);
    settle();
  }
}

}  // namespace
}  // namespace cargas::frontend
