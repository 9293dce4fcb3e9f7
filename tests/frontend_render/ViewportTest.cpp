// Where the stage sits in a window and which window points are stage points.
#include <gtest/gtest.h>

#include "frontend/render/Viewport.h"

namespace cargas::frontend {
namespace {

// Both tests run fitViewport over a table of window sizes for a stage of 800 by 480. The first
// checks the scale and offsets themselves; the second hands the result to pixelToStage and checks
// the way back from window to stage.
TEST(Viewport, FitsAndCentresTheStage) {
  struct Row {
    const char* label;
    int w, h;
    float scale, offsetX, offsetY;
  };
  // The scale is the smaller of w/800 and h/480, and the slack is split evenly: 400 by 400 gives
  // 0.5, a picture 240 high and 160 spare rows, so offsetY is 80.
  const Row rows[] = {
      {"the stage's own size", 800, 480, 1, 0, 0},
      {"twice the size", 1600, 960, 2, 0, 0},
      {"wider: bars left and right", 1000, 480, 1, 100, 0},
      {"taller: bars above and below", 800, 600, 1, 0, 60},
      {"smaller", 400, 400, 0.5f, 0, 80},
      {"odd slack rounds down to a whole pixel", 801, 480, 1, 0, 0},
      {"no area", 0, 0, 1, 0, 0},
  };
  for (const Row& r : rows) {
    const Viewport v = fitViewport(r.w, r.h);
    EXPECT_FLOAT_EQ(v.scale, r.scale) << r.label;
    EXPECT_FLOAT_EQ(v.offsetX, r.offsetX) << r.label;
    EXPECT_FLOAT_EQ(v.offsetY, r.offsetY) << r.label;
  }
}

TEST(Viewport, MapsPointsAndRefusesTheBars) {
  struct Row {
    const char* label;
    int w, h;
    float px, py;
    bool onStage;
    float sx, sy;
  };
  // The stage's far edge is exclusive: with offsetX 100, x 900 is refused while 899.5 maps to
  // 799.5.
  const Row rows[] = {
      {"top-left corner", 800, 480, 0, 0, true, 0, 0},
      {"scaled up", 1600, 960, 800, 480, true, 400, 240},
      {"right of the left bar", 1000, 480, 100, 10, true, 0, 10},
      {"in the left bar", 1000, 480, 99, 10, false, 0, 0},
      {"in the right bar", 1000, 480, 900, 10, false, 0, 0},
      {"last pixel before the right bar", 1000, 480, 899.5f, 10, true, 799.5f, 10},
      {"in the bottom bar", 800, 600, 400, 540, false, 0, 0},
      {"below the top bar", 800, 600, 400, 60, true, 400, 0},
      {"outside the window", 800, 480, -1, 5, false, 0, 0},
  };
  for (const Row& r : rows) {
    float sx = -1, sy = -1;
    const bool on = pixelToStage(fitViewport(r.w, r.h), r.px, r.py, sx, sy);
    EXPECT_EQ(on, r.onStage) << r.label;
    // A refused row's sx and sy are fillers.
    if (!r.onStage) continue;
    EXPECT_FLOAT_EQ(sx, r.sx) << r.label;
    EXPECT_FLOAT_EQ(sy, r.sy) << r.label;
  }
}

}  // namespace
}  // namespace cargas::frontend
