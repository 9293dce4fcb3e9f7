// A key-down event as the display delivers it: character code and key code.
#pragma once
#include <cstdint>

namespace cargas::rt {

// Key codes of the device keys that are not characters.
inline constexpr std::uint32_t kKeyBack = 16777238;
inline constexpr std::uint32_t kKeyMenu = 16777234;
// Keys that move through the controls rather than type.
inline constexpr std::uint32_t kKeyTab = 9;
inline constexpr std::uint32_t kKeyEnter = 13;
inline constexpr std::uint32_t kKeyLeft = 37;
inline constexpr std::uint32_t kKeyUp = 38;
inline constexpr std::uint32_t kKeyRight = 39;
inline constexpr std::uint32_t kKeyDown = 40;

struct KeyEvent {
  std::uint32_t charCode = 0;
  std::uint32_t keyCode = 0;
  bool shift = false;
  bool bubbles = true;
  bool cancelable = false;
  bool defaultPrevented = false;
  void preventDefault() { defaultPrevented = true; }
};

}  // namespace cargas::rt
