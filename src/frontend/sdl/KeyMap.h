// Keys of the window as the stage's key events: the device keys (back, menu), backspace,
// and one event per typed character. Keys that type nothing else are dropped.
#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/KeyEvent.h"

namespace cargas::frontend {

// The event for a pressed key that is not typed text; nothing for the others (their
// characters arrive as text). A held-down back or menu key acts once. Tab (with shift),
// Enter and the arrows move through the controls.
std::optional<rt::KeyEvent> keyEventForKey(SDL_Keycode key, bool repeat, bool shift = false);

// One event per code point of typed UTF-8 text.
std::vector<rt::KeyEvent> keyEventsForText(const std::string& utf8);

}  // namespace cargas::frontend
