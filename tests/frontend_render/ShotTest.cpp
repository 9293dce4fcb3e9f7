// PNG shots of a small stage, checked pixel by pixel: what is drawn, where, and in
// which order. Also the texture cache that keeps frames cheap.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "frontend/render/Fonts.h"
#include "frontend/render/PngShot.h"
#include "frontend/render/StageRenderer.h"
#include "frontend/render/TextureCache.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::frontend {
namespace {

// Builds a stage from this small layout, draws it to a PNG file, loads the file again and checks
// colours at chosen points. Shapes stand apart on a white ground, so a point's colour tells which
// one was drawn there; the symbol is left out until a test adds it as an overlay. The remaining
// tests count how often pictures are made: first through a StageRenderer drawing the same stage
// repeatedly, then on a TextureCache alone with small bounds. In those, whatever holds textures
// must be gone before its SDL renderer is destroyed.
constexpr const char* kLayout = R"(
timeline still frames=1
end
timeline fade frames=2
  key 1 alpha=0.5
  key 2 alpha=1
end
timeline grow frames=1
  key 1 scale=2
end
scene S bg=#FFFFFF
  rect 10 10 100 100 fill=#FF0000
  rect 200 10 100 100 fill=#0000FF r=30
  clip hid 400 10 100 100 hidden
    rect 0 0 100 100 fill=#00FF00
  end
  clip half 520 10 100 100 timeline=fade
    rect 0 0 100 100 fill=#000000
  end
  clip fadedround 520 140 100 40 timeline=fade
    rect 0 0 100 40 fill=#000000 stroke=#0000FF sw=2 r=8
  end
  clip big 680 40 40 40 timeline=grow
    rect 0 0 40 40 fill=#0000FF
  end
  text 10 200 300 40 "Ag" size=30 color=#000000
  field f 400 200 120 40 size=20 color=#000000 bg=#FFFF00
  rect 10 300 100 100 fill=#FF0000
  ellipse 200 300 100 100 fill=#00FF00
  poly 400 300 100 100 points="0,0 100,0 0,100" fill=#0000FF
  line 550 300 650 400 stroke=#000000 sw=4
end
symbol Top
  group top 0 290 120 120
    rect 0 0 120 120 fill=#00FF00
  end
end
)";

struct Rgb {
  // Signed, so that near() can subtract two channels in either order.
  int r, g, b;
};

// A surface read back in one known format.
class Picture {
 public:
  // Takes over the surface: it is freed once converted, and the converted copy is freed by the
  // destructor. A null surface is accepted and leaves ok() false; the size and pixel methods must
  // not be called then.
  explicit Picture(SDL_Surface* s)
      : s_(s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {
    if (s != nullptr) SDL_FreeSurface(s);
  }
  ~Picture() {
    if (s_ != nullptr) SDL_FreeSurface(s_);
  }
  // A copy would free the same surface twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  Rgb at(int x, int y) const {
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the
    // next. Coordinates are not checked against the size.
    const Uint32 p = static_cast<const Uint32*>(s_->pixels)[y * s_->pitch / 4 + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // Pixels in [x0, x1) × [y0, y1) darker than mid grey.
  int darkIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = at(x, y);
        // The channels are summed, not weighed: white gives 765 and the field's yellow 510, both
        // above 384, so neither ground counts as dark. Pure red or blue gives 255 and would count,
        // so areas tested must keep clear of those shapes.
        if (c.r + c.g + c.b < 3 * 128) ++n;
      }
    }
    return n;
  }

 private:
  SDL_Surface* s_;
};

// Each channel must be within the tolerance on its own, which leaves room for rounding in blends
// and edges.
bool near(Rgb got, Rgb want, int tolerance = 8) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

std::string show(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class Shot : public ::testing::Test {
 protected:
  void SetUp() override {
    library_.load(kLayout, "test.layout");
    ASSERT_TRUE(library_.errors().empty()) << library_.errors().front();
    stage_ = std::make_unique<rt::Stage>(library_);
    stage_->setFrameScene(1, "S");
    stage_->showSceneStopped("S");
    // The process id keeps test processes running side by side from writing the same file.
    path_ = (std::filesystem::temp_directory_path() / ("cargas_shot_" + std::to_string(::getpid()) + ".png")).string();
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Through the PNG file, as the headless front end writes it.
  std::unique_ptr<Picture> shoot() {
    std::string error;
    EXPECT_TRUE(writePng(*stage_, path_, &error)) << error;
    // A file that can't be loaded gives a Picture that is not ok(), so callers assert that before
    // reading pixels.
    return std::make_unique<Picture>(IMG_Load(path_.c_str()));
  }

  // Declared before the stage built on it, so it is destroyed after it.
  rt::SceneLibrary library_;
  std::unique_ptr<rt::Stage> stage_;
  std::string path_;
};

TEST_F(Shot, DrawsShapesWhereTheLayoutPutsThem) {
  const auto pic = shoot();
  ASSERT_TRUE(pic->ok()) << IMG_GetError();
  ASSERT_EQ(pic->width(), 800);
  ASSERT_EQ(pic->height(), 480);
  struct Row {
    const char* label;
    int x, y;
    Rgb want;
  };
  // Points are picked so that a likely mistake changes the colour. The red rect spans 10 to 109,
  // so 110 is already outside. The scaled clip, 680..720 × 40..80, doubles around its centre (700,
  // 60) to 660..740 × 20..100; grown from its top left corner it would miss (665, 45). Black at
  // alpha 0.5 over white gives 128. The polygon's diagonal is x + y = 100 from its corner: (20,
  // 20) lies inside, (80, 80) outside.
  const Row rows[] = {
      {"background", 150, 150, {255, 255, 255}},
      {"red rect at its centre", 60, 60, {255, 0, 0}},
      {"red rect's first pixel", 10, 10, {255, 0, 0}},
      {"just outside the red rect", 110, 60, {255, 255, 255}},
      {"rounded rect's centre", 250, 60, {0, 0, 255}},
      {"rounded rect's straight edge", 200, 60, {0, 0, 255}},
      {"outside a rounded corner", 201, 11, {255, 255, 255}},
      {"hidden clip is not drawn", 450, 60, {255, 255, 255}},
      {"clip at half alpha", 570, 60, {128, 128, 128}},
      {"scaled clip grows around its centre", 665, 45, {0, 0, 255}},
      {"ellipse's centre", 250, 350, {0, 255, 0}},
      {"outside the ellipse's corner", 203, 303, {255, 255, 255}},
      {"polygon inside", 420, 320, {0, 0, 255}},
      {"polygon outside its diagonal", 480, 380, {255, 255, 255}},
      {"line's middle", 600, 350, {0, 0, 0}},
      {"beside the line", 620, 350, {255, 255, 255}},
      {"field's background", 405, 205, {255, 255, 0}},
  };
  for (const Row& r : rows) {
    EXPECT_TRUE(near(pic->at(r.x, r.y), r.want)) << r.label << ": " << show(pic->at(r.x, r.y));
  }
}

// A faded rounded rectangle is drawn in pieces; none may overlap another or leave a gap.
TEST_F(Shot, FadedRoundedRectIsEven) {
  const auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // The outline covers 519..621 × 139..181, its corners' squares are 9 pixels wide.
  auto inside = [](int x, int y) {
    // Two crossing bands make up the fill without its corners: the full height between the corner
    // squares (519 + 9 = 528 to 621 - 9 = 612), and the full width between them (148 to 172). The
    // 2 pixel outline is left out, and so are the smoothed corner edges.
    return (x >= 528 && x < 612 && y >= 141 && y < 179) || (x >= 521 && x < 619 && y >= 148 && y < 172);
  };
  for (int y = 139; y < 181; ++y) {
    for (int x = 519; x < 621; ++x) {
      if (!inside(x, y)) continue;
      // Pieces that overlapped would darken to 64 and a gap would show 255, both far outside the
      // tolerance of 2.
      ASSERT_TRUE(near(pic->at(x, y), {128, 128, 128}, 2)) << x << "," << y << ": " << show(pic->at(x, y));
    }
  }
  for (int x = 528; x < 612; ++x) {
    for (int y : {139, 140, 179, 180}) {
      // Half blue over white. Were the fill also under the outline, red and green would drop to
      // about 64.
      ASSERT_TRUE(near(pic->at(x, y), {128, 128, 255}, 2)) << x << "," << y << ": " << show(pic->at(x, y));
    }
  }
}

TEST_F(Shot, OverlayLiesAboveTheScene) {
  auto top = library_.buildSymbol("Top");
  ASSERT_NE(top, nullptr);
  stage_->addOverlay(top);
  const auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // The point is the centre of the scene's red rect, which the overlay's group, 0..120 × 290..410,
  // covers completely.
  EXPECT_TRUE(near(pic->at(60, 350), {0, 255, 0})) << show(pic->at(60, 350));
  stage_->removeOverlay(top.get());
  const auto without = shoot();
  EXPECT_TRUE(near(without->at(60, 350), {255, 0, 0})) << show(without->at(60, 350));
}

TEST_F(Shot, TextsStayInTheirBoxesAndFieldsShowTheirEnd) {
  if (!Fonts::shared().available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  // Too long for the field's width of 120, so part of it has to be cut.
  stage_->scene()->field("f")->setText("1234567890123456789");
  const auto pic = shoot();
  ASSERT_TRUE(pic->ok());
  // "Ag" at size 30, left aligned and vertically centred in 10..310 × 200..240.
  EXPECT_GT(pic->darkIn(10, 200, 60, 240), 50);
  EXPECT_EQ(pic->darkIn(0, 180, 10, 260), 0);
  // Nothing dark this far right shows that the text starts at the left of its 300 wide box.
  EXPECT_EQ(pic->darkIn(70, 195, 310, 245), 0);
  // The field's text is cut at its edges and ends near its right side.
  EXPECT_GT(pic->darkIn(490, 200, 520, 240), 20);
  EXPECT_EQ(pic->darkIn(520, 195, 560, 245), 0);
  // The cut digits would lie to the left of the field, where drawing must stop as well.
  EXPECT_EQ(pic->darkIn(360, 195, 400, 245), 0);
}

// A second frame of an unchanged stage renders no text or shape again.
TEST_F(Shot, SteadyFramesReuseTheirTextures) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner scope ends the drawer, and with it its textures, before the renderer they belong
    // to is destroyed.
    StageRenderer drawer(renderer);
    drawer.draw(*stage_, fitViewport(800, 480));
    const size_t made = drawer.textures().misses();
    EXPECT_GT(made, 0u);
    drawer.draw(*stage_, fitViewport(800, 480));
    EXPECT_EQ(drawer.textures().misses(), made);
    // Twice the scale on a surface that stays 800 × 480: only the count of pictures made matters
    // here, not what lands on the surface.
    drawer.draw(*stage_, fitViewport(1600, 960));
    EXPECT_GT(drawer.textures().misses(), made) << "a new scale renders afresh";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(TextureCacheTest, KeepsWithinItsBoundsAndDropsTheLeastRecentlyUsed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // Four 10×10 pictures fit in 1600 bytes.
    TextureCache cache(renderer, 1600, 100);
    int made = 0;
    auto make = [&](CachedTexture&) {
      ++made;
      return SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    };
    for (const char* key : {"a", "b", "c", "d"}) cache.get(key, make);
    cache.get("a", make);  // "a" is now the most recent
    cache.get("e", make);  // pushes out "b"
    EXPECT_EQ(cache.entries(), 4u);
    EXPECT_LE(cache.bytes(), 1600u);
    // Five for "a" to "e": asking for "a" again made nothing, but moved it behind "b", "c" and "d"
    // in the order of dropping.
    EXPECT_EQ(made, 5);
    cache.get("a", make);
    EXPECT_EQ(made, 5) << "a was kept";
    cache.get("b", make);
    EXPECT_EQ(made, 6) << "b was dropped";
    EXPECT_NE(cache.get("b", make).texture, nullptr);
  }
  {
    // Here the count decides: ten pictures of 2 × 2 × 4 = 16 bytes come nowhere near the byte
    // bound.
    TextureCache cache(renderer, 1 << 20, 3);
    auto make = [](CachedTexture&) { return SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888); };
    for (int i = 0; i < 10; ++i) cache.get(std::to_string(i), make);
    EXPECT_EQ(cache.entries(), 3u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// At a change of screen the old screen's pictures make way for the new one's as they are
// made, so the cache never holds both; the pictures of a steady screen stay.
TEST(TextureCacheTest, AChangeOfScreenHoldsNoMoreThanTheLargerScreen) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    TextureCache cache(renderer);
    constexpr size_t kPicture = 10 * 10 * 4;
    auto make = [](CachedTexture&) { return SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888); };
    auto frame = [&](const std::string& screen, int pictures, size_t& most) {
      cache.beginFrame();
      for (int i = 0; i < pictures; ++i) {
        cache.get(screen + std::to_string(i), make);
        // Taken after every picture, because an excess in the middle of a frame would be gone by
        // its end. The caller resets it to measure a single frame.
        most = std::max(most, cache.bytes());
      }
      cache.endFrame(0, 0);  // keeps what the frame used and half as much again
    };
    size_t most = 0;
    frame("a", 10, most);
    ASSERT_EQ(cache.bytes(), 10 * kPicture);
    most = 0;
    frame("b", 10, most);
    // Ten pictures and half as much again make 15; keeping both screens whole would reach 20.
    EXPECT_LE(most, 15 * kPicture) << "the old screen was held beside the new one";
    most = 0;
    frame("c", 30, most);
    EXPECT_LE(most, 30 * kPicture) << "a larger screen holds its own pictures only";
    const size_t made = cache.misses();
    frame("c", 30, most);
    EXPECT_EQ(cache.misses(), made);
    frame("c", 31, most);
    EXPECT_EQ(cache.misses(), made + 1) << "a new picture on a steady screen pushed out others of it";
    frame("c", 31, most);
    // Drawing the same 31 again makes nothing, so the added picture displaced none of the 30
    // before it.
    EXPECT_EQ(cache.misses(), made + 1);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace cargas::frontend
