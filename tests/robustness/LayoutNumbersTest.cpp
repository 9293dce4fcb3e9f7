// Hostile layouts: numbers that an int cannot hold, where timelines keep whole frame
// numbers from 0 to a million and clips on them play; and symbols that use themselves
// or each other many times, which stop with an error instead of multiplying without end.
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

TEST(LayoutSymbols, UsesThatMultiplyStopWithAnError) {
  // Each row: a layout whose scene uses a symbol that reaches itself again, three times over.
  const std::pair<const char*, const char*> cycles[] = {
      {"a symbol that uses itself", "symbol A\n  rect 0 0 1 1\n  use A\n  use A\n  use A\nend\n"},
      {"two symbols that use each other",
       "symbol A\n  use B\n  use B\n  use B\nend\nsymbol B\n  use A\n  use A\n  use A\nend\n"},
  };
  for (const auto& [label, symbols] : cycles) {
    SceneLibrary library;
    library.load(std::string(symbols) + "scene s\n  use A\nend\n", "loops.layout");
    ASSERT_NE(library.buildScene("s"), nullptr) << label;
    ASSERT_FALSE(library.errors().empty()) << label;
    EXPECT_NE(library.errors().front().find("uses itself"), std::string::npos)
        << label << ": " << library.errors().front();
    EXPECT_LT(library.errors().size(), 10u) << label;
  }
  // Twelve symbols, each using the next four times: 4^12 uses, far too many to build.
  std::string chain;
  for (int i = 0; i < 12; ++i) {
    chain += "symbol S" + std::to_string(i) + "\n  rect 0 0 1 1\n";
    for (int k = 0; k < 4; ++k) chain += "  use S" + std::to_string(i + 1) + "\n";
    chain += "end\n";
  }
  chain += "symbol S12\n  rect 0 0 1 1\nend\nscene s\n  use S0\nend\n";
  SceneLibrary library;
  library.load(chain, "chain.layout");
  ASSERT_NE(library.buildScene("s"), nullptr);
  ASSERT_EQ(library.errors().size(), 1u);
  EXPECT_NE(library.errors().front().find("too many"), std::string::npos) << library.errors().front();
}

}  // namespace
}  // namespace cargas::rt
