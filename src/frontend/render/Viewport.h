// Where the stage sits in a pixel area: scaled to fit, centred, with bars on the sides
// that do not match the stage's shape. Pure arithmetic, shared by drawing and input.
#pragma once
#include "runtime/Geometry.h"

namespace cargas::frontend {

struct Viewport {
  float scale = 1;    // pixels per stage unit
  float offsetX = 0;  // pixel position of the stage's top-left corner
  float offsetY = 0;
  rt::StageSize stage;  // the stage's size in stage units, for the arrangement shown

  float toPixelX(float stageX) const { return offsetX + stageX * scale; }
  float toPixelY(float stageY) const { return offsetY + stageY * scale; }
};

// The largest stage that fits in a width × height pixel area, centred on whole pixels.
Viewport fitViewport(int width, int height, rt::StageSize stage = {});

// A point of the area in stage units; false when it lies in a letterbox bar.
bool pixelToStage(const Viewport& viewport, float px, float py, float& stageX, float& stageY);

}  // namespace cargas::frontend
