// Shapes a damaged or hostile layout can ask for: far larger than any output, at numbers
// no screen uses, scaled by nested clips without bound, polygons of many points. Each
// draws what meets the output at the cost of the output; the sanitizer build checks the
// conversions on the way.
#include <SDL.h>

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "frontend/render/ShapeRaster.h"
#include "frontend/render/StageRenderer.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/Viewport.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

namespace cargas::frontend {
namespace {

// The scene "s" of a layout drawn into a w × h picture.
class Drawing {
 public:
  Drawing(const std::string& layout, int w = 800, int h = 480) {
    library_.load(layout, "hostile.layout");
    stage_ = std::make_unique<rt::Stage>(library_);
    stage_->setFrameScene(1, "s");
    stage_->enterScene("s");
    stage_->tick();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<StageRenderer>(renderer_);
    painter_->draw(*stage_, fitViewport(w, h));
    SDL_RenderPresent(renderer_);
  }
  ~Drawing() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  Uint32 pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
  }
  size_t textureBytes() const { return painter_->textures().bytes(); }
  size_t outputBytes() const { return static_cast<size_t>(surface_->w) * surface_->h * 4; }

 private:
  rt::SceneLibrary library_;
  std::unique_ptr<rt::Stage> stage_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> painter_;
};

TEST(HostileShapes, AShapeFarLargerThanTheOutputCostsOnlyTheOutput) {
  // Each row: one shape, and whether it covers the middle of the stage.
  const std::pair<const char*, bool> rows[] = {
      {"ellipse 0 0 24000 24000 fill=#ff0000", false},
      {"ellipse -20000 -20000 40800 40480 fill=#ff0000 stroke=#ff0000 sw=3", true},
      {"ellipse -1000000 -1000000 1000000 1000000 fill=#ff0000", false},
      {"rect -999000 -999000 1000000 1000000 r=1000 fill=#ff0000 stroke=#00ff00 sw=100", true},
      {"rect -1000000 -1000000 1000000 1000000 r=400000 fill=#ff0000 stroke=#00ff00 sw=1000", false},
      {"rect -500 -500 1800 1480 r=300 fill=#ff0000", true},
      {"poly 0 0 1 1 points=\"-1000000,-1000000 1000000,-1000000 0,1000000\" fill=#ff0000", true},
      {"line -1000000 -1000000 1000000 1000000 stroke=#ff0000 sw=1000000", true},
  };
  for (const auto& [shape, covers] : rows) {
    Drawing d(std::string("scene s\n  ") + shape + "\nend\n");
    EXPECT_EQ(d.pixel(400, 240), covers ? 0xFF0000u : 0xFFFFFFu) << shape;
    EXPECT_LE(d.textureBytes(), 2 * d.outputBytes()) << shape;
  }
}

TEST(HostileShapes, NumbersBeyondEveryScreenDrawWithoutFault) {
  // Clips nested eight deep, each scaling by a million: 10^48 overflows a float.
  std::string layout =
      "timeline big frames=2\n  key 1 scale=1000000 dx=1000000\n  key 2 scale=1e30 alpha=nan\nend\nscene s\n";
  for (int i = 0; i < 8; ++i) layout += "clip c" + std::to_string(i) + " 1 1 1000000 1000000 timeline=big\n";
  layout +=
      "rect 0 0 1e30 -1e30 r=1e6 sw=1e6 stroke=#000000 opacity=1e6\n"
      "ellipse nan inf 1e6 1e6 sw=1e6 stroke=#000000\n"
      "line -inf 0 inf 1 sw=1e38\n"
      "poly 0 0 1 1 points=\"0,0 1e30,1 nan,inf -1e30,5\" sw=1e6 stroke=#000000\n"
      "text 0 0 1000000 1000000 \"Big words\" size=1e6 wrap\n"
      "field f 0 0 1e6 1e6 size=1e6 border\n";
  for (int i = 0; i < 8; ++i) layout += "end\n";
  layout +=
      "rect 10 10 1e6 1e6 r=1e6 sw=1e6 stroke=#000000\n"
      "text -1e6 -1e6 1e6 1e6 \"x\" size=1e6\n"
      "end\n";
  for (const auto& [w, h] : {std::pair{800, 480}, std::pair{2400, 1440}, std::pair{7, 3}}) {
    Drawing d(layout, w, h);
    EXPECT_LE(d.textureBytes(), 64u << 20) << w << "x" << h;
  }
}

// The pixels of an even-odd polygon from its definition, every pixel against every edge:
// 0 clear, 1 wholly filled, 2 wholly outline, 3 a blend (not compared).
std::vector<Uint32> polygonByDefinition(int w, int h, const std::vector<Point>& pts, const Paint& p) {
  std::vector<Uint32> out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float dist = 1e30f;
      bool inside = false;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point a = pts[i], b = pts[j];
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const float t = std::clamp(len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0f, 0.0f, 1.0f);
        dist = std::min(dist, std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)));
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      const float fa = std::clamp(0.5f + (inside ? dist : -dist), 0.0f, 1.0f);
      const float sa = p.strokeWidth < 1 ? p.strokeWidth * std::clamp(1 - dist, 0.0f, 1.0f)
                                         : std::clamp(p.strokeWidth / 2 + 0.5f - dist, 0.0f, 1.0f);
      out.push_back(sa >= 1 ? 2u : fa >= 1 && sa <= 0 ? 1u : fa <= 0 && sa <= 0 ? 0u : 3u);
    }
  }
  return out;
}

TEST(HostileShapes, APolygonFillsByDefinitionAtTheCostOfItsOutline) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(-5, 45);
  const rt::Color fill = 0xFF0000, stroke = 0x0000FF;
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Point> pts(3 + trial % 10);
    for (Point& q : pts) q = {along(random), along(random)};
    const Paint paint{true, fill, trial % 3 == 0 ? 0.0f : trial % 3 == 1 ? 0.5f : 3.0f, stroke};
    SDL_Surface* s = rasterPolygon(40, 30, pts, paint);
    ASSERT_NE(s, nullptr);
    const std::vector<Uint32> expected = polygonByDefinition(40, 30, pts, paint);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        const Uint32 want = expected[static_cast<size_t>(y * 40 + x)];
        if (want == 3) continue;
        const Uint32 got = want == 0 ? v >> 24 : v;
        EXPECT_EQ(got, want == 0 ? 0u : 0xFF000000u | (want == 1 ? fill : stroke)) << trial << " at " << x << "," << y;
      }
    }
    SDL_FreeSurface(s);
  }
  // A circle of 20000 points on a whole screen: the work is a few times its pixels,
  // never its pixels times its points.
  const int w = 800, h = 480;
  std::vector<Point> circle(20000);
  for (size_t i = 0; i < circle.size(); ++i) {
    const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(circle.size());
    circle[i] = {static_cast<float>(400 + 230 * std::cos(a)), static_cast<float>(240 + 230 * std::sin(a))};
  }
  size_t work = 0;
  SDL_Surface* s = rasterPolygon(w, h, circle, Paint{true, fill, 2, stroke}, &work);
  ASSERT_NE(s, nullptr);
  const auto at = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  EXPECT_EQ(at(400, 240), 0xFF000000u | fill);
  EXPECT_EQ(at(400, 240 - 230), 0xFF000000u | stroke);
  EXPECT_EQ(at(5, 5) >> 24, 0u);
  EXPECT_LT(work, static_cast<size_t>(4 * w * h)) << "points " << circle.size();
  SDL_FreeSurface(s);
}

// An ellipse takes a distance only near its edge; every other pixel must come out as if it
// had taken one, from the largest ellipses down to ones thinner than a pixel.
TEST(HostileShapes, AnEllipseSkipsOnlyPixelsItsEdgeCannotReach) {
  struct Case {
    float cx, cy, rx, ry, stroke;
    bool fill;
  };
  const Case cases[] = {
      {31.5f, 31.5f, 28, 28, 0, true},     {40.3f, 22.7f, 35.2f, 12.1f, 0, true}, {20.1f, 20.9f, 14, 14, 3, true},
      {30, 30, 25.5f, 25.5f, 0.5f, true},  {30, 30, 25.5f, 25.5f, 0.5f, false},   {30.25f, 18, 29, 3.4f, 12, true},
      {10.5f, 10.5f, 0.3f, 0.4f, 0, true}, {32, 32, 1.2f, 30, 1, true},           {40, 40, 400, 380, 2, true},
      {-200, 40, 260, 250, 4, false},      {35.6f, 20.2f, 33, 0.8f, 0.2f, true},  {32, 32, 3, 3, 9, true},
  };
  const int w = 80, h = 64;
  for (const Case& c : cases) {
    const Paint paint{c.fill, 0xC0392B, c.stroke, 0x1F6FB2};
    size_t work = 0;
    SDL_Surface* fast = rasterEllipse(w, h, Point{c.cx, c.cy}, c.rx, c.ry, paint, false, &work);
    SDL_Surface* full = rasterEllipse(w, h, Point{c.cx, c.cy}, c.rx, c.ry, paint, true);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(full, nullptr);
    int differ = 0;
    for (int y = 0; y < h; ++y) {
      const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(fast->pixels) + y * fast->pitch);
      const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(full->pixels) + y * full->pitch);
      for (int x = 0; x < w; ++x) differ += a[x] != b[x];
    }
    EXPECT_EQ(differ, 0) << c.rx << " x " << c.ry << " at " << c.cx << "," << c.cy << " stroke " << c.stroke;
    EXPECT_LE(work, static_cast<size_t>(w * h));
    SDL_FreeSurface(fast);
    SDL_FreeSurface(full);
  }
  // A disc as large as the picture takes distances along its rim only.
  size_t work = 0;
  SDL_Surface* disc =
      rasterEllipse(400, 400, Point{200, 200}, 190, 190, Paint{true, 0xC0392B, 2, 0x1F6FB2}, false, &work);
  ASSERT_NE(disc, nullptr);
  EXPECT_LT(work, static_cast<size_t>(400 * 400 / 10));
  SDL_FreeSurface(disc);
}

}  // namespace
}  // namespace cargas::frontend
