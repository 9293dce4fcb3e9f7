// Without its font files the renderer still draws the shapes, measures texts as empty
// and says so once. A process of its own: the fonts are looked up once per process.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "frontend/render/Fonts.h"
#include "frontend/render/PngShot.h"
#include "frontend/render/TextLayout.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

namespace cargas::frontend {
namespace {

TEST(MissingFont, ShapesAreDrawnTextIsNotAndOneLineSaysWhy) {
  setenv("CARGAS_FONTS", "/nonexistent/fonts", 1);
  rt::SceneLibrary library;
  library.load("scene S\n  rect 0 0 100 100 fill=#FF0000\n  text 0 100 200 40 \"Hola\" size=20\nend\n", "s.layout");
  rt::Stage stage(library);
  stage.setFrameScene(1, "S");
  stage.showSceneStopped("S");

  testing::internal::CaptureStderr();
  EXPECT_FALSE(Fonts::shared().available());
  EXPECT_EQ(measureText("Hola", 20, false).width, 0);
  std::string error;
  SDL_Surface* first = renderStage(stage, 1, &error);
  SDL_Surface* second = renderStage(stage, 1, &error);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(first, nullptr) << error;
  ASSERT_NE(second, nullptr) << error;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(static_cast<const Uint32*>(argb->pixels)[50 * argb->pitch / 4 + 50] & 0xFFFFFFu, 0xFF0000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(first);
  SDL_FreeSurface(second);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("DejaVuSans.ttf"), std::string::npos) << err;
}

}  // namespace
}  // namespace cargas::frontend
