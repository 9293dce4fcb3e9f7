// Numbers in a layout that an int cannot hold: timelines keep whole frame numbers from
// 0 to a million whatever a layout writes, and clips on them play.
#include <gtest/gtest.h>

#include "runtime/Clip.h"
#include "runtime/SceneLibrary.h"

namespace cargas::rt {
namespace {

TEST(LayoutNumbers, FrameNumbersOutOfRangeAreClamped) {
  SceneLibrary library;
  library.load(
      "timeline t frames=1e30\n"
      "  label far 1e30\n"
      "  label below -5\n"
      "  label nothing nan\n"
      "  stop inf -inf 3\n"
      "  key -1e30 dx=1\n"
      "  key 1e30 dx=2\n"
      "end\n"
      "scene s\n"
      "  clip c 0 0 10 10 timeline=t\n"
      "  end\n"
      "end\n",
      "numbers.layout");
  const auto t = library.timeline("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->totalFrames, 1000000);
  EXPECT_EQ(t->frameOf("far"), 1000000);
  EXPECT_EQ(t->frameOf("below"), 0);
  EXPECT_EQ(t->frameOf("nothing"), 0);
  EXPECT_EQ(t->stops, (std::set<int>{0, 3, 1000000}));
  auto scene = library.buildScene("s");
  ASSERT_NE(scene, nullptr);
  Clip* c = scene->clip("c");
  ASSERT_NE(c, nullptr);
  c->gotoAndPlay("far");
  c->advance();
  c->gotoAndStop(500000);
  EXPECT_EQ(c->currentFrame(), 500000);
}

}  // namespace
}  // namespace cargas::rt
