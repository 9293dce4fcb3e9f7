// A key-down event as the display delivers it: character code and key code.
#pragma once
#include <cstdint>

namespace cargas::rt {

// Key codes of the device keys that are not characters.
inline constexpr std::uint32_t kKeyBack = 16777238;
inline constexpr std::uint32_t kKeyMenu = 16777234;

struct KeyEvent {
  std::uint32_t charCode = 0;
  std::uint32_t keyCode = 0;
  bool bubbles = true;
  bool cancelable = false;
  bool defaultPrevented = false;
  void preventDefault() { defaultPrevented = true; }
};

}  // namespace cargas::rt
