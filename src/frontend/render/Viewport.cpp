/*
 * Fits a stage into an output at one scale for both axes, centred, and maps output pixels back to
 * stage coordinates.
 */
#include "frontend/render/Viewport.h"

#include <algorithm>
#include <cmath>

#include "runtime/Geometry.h"

namespace cargas::frontend {

Viewport fitViewport(int width, int height, rt::StageSize stage) {
  Viewport v;
  v.stage = stage;
  if (width <= 0 || height <= 0) return v;
  // The tighter axis decides: a 400×300 stage in 1000×600 gets scale 2 and offsetX 100.
  v.scale = std::min(width / stage.w, height / stage.h);
  // Whole-pixel offsets keep the stage's pixel grid aligned with the output's.
  v.offsetX = std::floor((width - stage.w * v.scale) / 2);
  v.offsetY = std::floor((height - stage.h * v.scale) / 2);
  return v;
}

bool pixelToStage(const Viewport& viewport, float px, float py, float& stageX, float& stageY) {
  if (viewport.scale <= 0) return false;
  stageX = (px - viewport.offsetX) / viewport.scale;
  stageY = (py - viewport.offsetY) / viewport.scale;
  // The coordinates are set even for a point outside the stage.
  return stageX >= 0 && stageY >= 0 && stageX < viewport.stage.w && stageY < viewport.stage.h;
}

}  // namespace cargas::frontend
