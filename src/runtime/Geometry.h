// Plain geometry and colour values shared by the runtime and its renderers.
#pragma once
#include <cstdint>

namespace cargas::rt {

// 0xRRGGBB, as the controller writes field colours.
using Color = std::uint32_t;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Stage size in stage units; the front ends scale it to the window.
inline constexpr float kStageWidth = 800;
inline constexpr float kStageHeight = 480;

}  // namespace cargas::rt
