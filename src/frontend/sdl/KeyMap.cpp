#include "frontend/sdl/KeyMap.h"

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
    case SDLK_BACKSPACE:
      return rt::KeyEvent{8, 8};
    default:
      return std::nullopt;
  }
}

std::uint32_t keyCodeFor(std::uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  switch (c) {
    case '-': return 189;
    case '+': return 187;
    case '.': return 190;
    default: return 0;
  }
}

std::vector<rt::KeyEvent> keyEventsForText(const std::string& utf8) {
  std::vector<rt::KeyEvent> out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    if (lead >= 0x80 && lead < 0xC0) continue;  // a stray continuation byte types nothing
    bool whole = true;
    for (; extra > 0; --extra) {
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3Fu);
    }
    if (!whole || cp < 0x20 || cp == 0x7F) continue;
    out.push_back(rt::KeyEvent{cp, keyCodeFor(cp)});
  }
  return out;
}

}  // namespace cargas::frontend
