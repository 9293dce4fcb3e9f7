/*
 * Turns SDL key presses and typed text into stage key events along two separate paths: a letter
 * key yields nothing from the first and arrives through the second, so it is not delivered twice.
 */
#include "frontend/sdl/KeyMap.h"

#include "runtime/Typing.h"

namespace cargas::frontend {

std::optional<rt::KeyEvent> keyEventForKey(SDL_Keycode key, bool repeat, bool shift) {
  switch (key) {
    case SDLK_TAB: {
      rt::KeyEvent tab{0, rt::kKeyTab};
      tab.shift = shift;
      return tab;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // A held Enter acts once, whereas Tab and the arrows ignore `repeat` and keep moving.
      if (repeat) return std::nullopt;
      return rt::KeyEvent{0, rt::kKeyEnter};
    case SDLK_LEFT: return rt::KeyEvent{0, rt::kKeyLeft};
    case SDLK_UP: return rt::KeyEvent{0, rt::kKeyUp};
    case SDLK_RIGHT: return rt::KeyEvent{0, rt::kKeyRight};
    case SDLK_DOWN: return rt::KeyEvent{0, rt::kKeyDown};
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (repeat) return std::nullopt;
      return rt::KeyEvent{0, rt::kKeyBack};
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
      if (repeat) return std::nullopt;
      return rt::KeyEvent{0, rt::kKeyMenu};
    // Carries 8 as its character too, where the keys above carry 0.
    case SDLK_BACKSPACE: return rt::KeyEvent{8, 8};
    default: return std::nullopt;
  }
}

std::vector<rt::KeyEvent> keyEventsForText(const std::string& utf8) {
  std::vector<rt::KeyEvent> out;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t at = i;
    // The loop ends only because this call advances `i`; `at` keeps the character's start for the
    // check below.
    const std::uint32_t cp = rt::nextCodePoint(utf8, i);
    // A byte that starts no character, a control character or DEL types nothing.
    if (rt::utf8Length(utf8, at) == 0 || cp < 0x20 || cp == 0x7F) continue;
    out.push_back(rt::KeyEvent{cp, rt::keyCodeFor(cp)});
  }
  return out;
}

}  // namespace cargas::frontend
