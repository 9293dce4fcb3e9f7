// Keys and typed text of the window as the stage's key events.
#include <gtest/gtest.h>

#include "frontend/sdl/KeyMap.h"

namespace cargas::frontend {
namespace {

// Back, menu and Return are dropped when the key repeats, so holding one acts once, while
// Backspace and the arrows go on. A letter key gives no event here because its character arrives
// through keyEventsForText; delivering both would type it twice.
TEST(KeyMap, DeviceKeysAndBackspace) {
  struct Row {
    const char* label;
    SDL_Keycode key;
    bool repeat;
    // When false, no event is expected and the two codes after it are not compared.
    bool delivered;
    std::uint32_t charCode, keyCode;
  };
  const Row rows[] = {
      {"Escape is back", SDLK_ESCAPE, false, true, 0, rt::kKeyBack},
      {"Android back", SDLK_AC_BACK, false, true, 0, rt::kKeyBack},
      {"held back acts once", SDLK_ESCAPE, true, false, 0, 0},
      {"F1 is menu", SDLK_F1, false, true, 0, rt::kKeyMenu},
      {"Menu key", SDLK_MENU, false, true, 0, rt::kKeyMenu},
      {"Application key", SDLK_APPLICATION, false, true, 0, rt::kKeyMenu},
      {"held menu acts once", SDLK_F1, true, false, 0, 0},
      {"Backspace", SDLK_BACKSPACE, false, true, 8, 8},
      {"held Backspace repeats", SDLK_BACKSPACE, true, true, 8, 8},
      {"a letter comes as text", SDLK_a, false, false, 0, 0},
      {"arrows move, typing nothing", SDLK_LEFT, false, true, 0, rt::kKeyLeft},
      {"down arrow", SDLK_DOWN, true, true, 0, rt::kKeyDown},
      {"Tab", SDLK_TAB, false, true, 0, rt::kKeyTab},
      {"Shift types nothing", SDLK_LSHIFT, false, false, 0, 0},
      {"other function keys", SDLK_F2, false, false, 0, 0},
      {"Return", SDLK_RETURN, false, true, 0, rt::kKeyEnter},
      {"keypad Enter", SDLK_KP_ENTER, false, true, 0, rt::kKeyEnter},
      {"held Return acts once", SDLK_RETURN, true, false, 0, 0},
  };
  for (const Row& r : rows) {
    const auto ev = keyEventForKey(r.key, r.repeat);
    // Stops the test on a mismatch, before an event that is not there could be read.
    ASSERT_EQ(ev.has_value(), r.delivered) << r.label;
    if (!ev) continue;
    EXPECT_EQ(ev->charCode, r.charCode) << r.label;
    EXPECT_EQ(ev->keyCode, r.keyCode) << r.label;
  }
  // Shift is the third argument, left out in the table above, and travels as a flag on the event
  // without changing which key it is.
  EXPECT_TRUE(keyEventForKey(SDLK_TAB, false, true)->shift);
  EXPECT_FALSE(keyEventForKey(SDLK_TAB, false, false)->shift);
}

TEST(KeyMap, TypedTextIsOneEventPerCodePoint) {
  struct Row {
    const char* label;
    const char* text;
    // The character keeps its case while the key code is that of the capital; characters with no
    // key code of their own here report 0.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> events;  // charCode, keyCode
  };
  // The bytes of "−" are E2 88 92: 0x2000 + 0x200 + 0x12 gives 0x2212. The cut sequence is the
  // same character without its last byte. "\x80" and "1" are separate literals because a
  // hexadecimal escape would otherwise take the 1 as another digit.
  const Row rows[] = {
      {"digits", "09", {{'0', '0'}, {'9', '9'}}},
      {"letters report their capital", "eE", {{'e', 'E'}, {'E', 'E'}}},
      {"signs and point", "-+.", {{'-', 189}, {'+', 187}, {'.', 190}}},
      {"other ASCII", ",/ ", {{',', 0}, {'/', 0}, {' ', 0}}},
      {"two-byte UTF-8", "µ", {{0xB5, 0}}},
      {"three-byte UTF-8", "−∞", {{0x2212, 0}, {0x221E, 0}}},
      {"four-byte UTF-8", "😀", {{0x1F600, 0}}},
      {"a cut sequence types nothing", "\xE2\x88", {}},
      {"a stray continuation byte is skipped",
       "\x80"
       "1",
       {{'1', '1'}}},
      {"control characters type nothing", "\t\r", {}},
  };
  for (const Row& r : rows) {
    const auto got = keyEventsForText(r.text);
    // The counts must agree before the loop indexes both lists; for rows that type nothing this is
    // the whole check.
    ASSERT_EQ(got.size(), r.events.size()) << r.label;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].charCode, r.events[i].first) << r.label << " #" << i;
      EXPECT_EQ(got[i].keyCode, r.events[i].second) << r.label << " #" << i;
    }
  }
}

}  // namespace
}  // namespace cargas::frontend
