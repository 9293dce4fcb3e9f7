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

// Stage size in stage units; the front ends scale it to the window. The landscape stage
// is the one every screen has; a screen with a portrait twin may be shown on the tall
// stage instead, about the shape of a phone held upright (1:2 leaves room for a browser's
// toolbars on the 9:19.5 screens of today's phones).
inline constexpr float kStageWidth = 800;
inline constexpr float kStageHeight = 480;
inline constexpr float kPortraitWidth = 450;
inline constexpr float kPortraitHeight = 900;

enum class Arrangement { Landscape, Portrait };

struct StageSize {
  float w = kStageWidth, h = kStageHeight;
};

inline StageSize stageSize(Arrangement a) {
  return a == Arrangement::Portrait ? StageSize{kPortraitWidth, kPortraitHeight} : StageSize{};
}

}  // namespace cargas::rt
