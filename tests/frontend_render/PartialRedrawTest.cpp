// The window repaints only what changed since the frame before; these walks check that
// what it then shows is, pixel for pixel, the frame drawn whole, on every screen, through
// animations, overlays, pressed and hovered buttons, typing, the panels dragged (the
// diagram turning, the steps scrolling), both languages and resizes.
// Also that long use keeps the texture cache at the size the screens need.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frontend/render/StageRenderer.h"
#include "frontend/render/TextureCache.h"
#include "runtime/Button.h"
#include "runtime/TextField.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

// Two frames kept in render textures of one software renderer, as the window keeps its
// frame: one repainted where it changed, one drawn whole each time.
class Frames {
 public:
  Frames() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    partial_ = std::make_unique<StageRenderer>(renderer_);
    whole_ = std::make_unique<StageRenderer>(renderer_);
    // The frame drawn whole blends every fill, so a fill the repaint fills opaque in the
    // colour its blend gives must come out as blending it does.
    whole_->setWorkOutFills(false);
  }
  ~Frames() {
    partial_.reset();
    whole_.reset();
    for (SDL_Texture* t : {kept_, fresh_}) {
      if (t != nullptr) SDL_DestroyTexture(t);
    }
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  Frames(const Frames&) = delete;
  Frames& operator=(const Frames&) = delete;

  bool ok() const { return renderer_ != nullptr; }

  // A window of a new size: a new kept frame whose pixels may be anything, which the
  // window tells the renderer.
  void resize(int w, int h) {
    partial_->invalidate();
    for (SDL_Texture** t : {&kept_, &fresh_}) {
      if (*t != nullptr) SDL_DestroyTexture(*t);
      *t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    w_ = w;
    h_ = h;
    SDL_SetRenderTarget(renderer_, kept_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  // The kept frame's pixels lost at the same size (the window uncovered), so the next frame
  // paints all of a screen it drew before.
  void lose() {
    partial_->invalidate();
    SDL_SetRenderTarget(renderer_, kept_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  // Draws the stage both ways; the number of pixels that differ.
  long compare(const rt::Stage& stage) {
    const Viewport view = fitViewport(w_, h_);
    SDL_SetRenderTarget(renderer_, kept_);
    partial_->draw(stage, view);
    for (const SDL_Rect& r : partial_->repainted()) repainted_ += static_cast<long>(r.w) * r.h;
    layerFrames_ += partial_->layerUsed() ? 1 : 0;
    whole_area_ +=
        static_cast<long>(std::lround(rt::kStageWidth * view.scale)) * std::lround(rt::kStageHeight * view.scale);
    const std::vector<Uint32> got = pixels();
    SDL_SetRenderTarget(renderer_, fresh_);
    whole_->invalidate();
    whole_->draw(stage, view);
    const std::vector<Uint32> want = pixels();
    if (got.size() != want.size()) return -1;
    // Only the stage's area: the bars are the window's to paint.
    const SDL_Rect area{static_cast<int>(view.offsetX), static_cast<int>(view.offsetY),
                        static_cast<int>(rt::kStageWidth * view.scale),
                        static_cast<int>(rt::kStageHeight * view.scale)};
    long differ = 0;
    for (int y = area.y; y < area.y + area.h && y < h_; ++y) {
      for (int x = area.x; x < area.x + area.w && x < w_; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
        differ += (got[i] & 0xFFFFFF) != (want[i] & 0xFFFFFF) ? 1 : 0;
      }
    }
    return differ;
  }

  const StageRenderer& partial() const { return *partial_; }
  // The artwork kept in a layer from this many output pixels.
  void layerFrom(long pixels) { partial_->setLayerFrom(pixels); }
  // Frames whose repaint copied the layer.
  long layerFrames() const { return layerFrames_; }
  // The share of the stage's pixels that frames painted.
  double repaintedShare() const { return whole_area_ > 0 ? static_cast<double>(repainted_) / whole_area_ : 0; }

 private:
  std::vector<Uint32> pixels() {
    std::vector<Uint32> out(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), w_ * 4) != 0) out.clear();
    return out;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> partial_, whole_;
  SDL_Texture* kept_ = nullptr;
  SDL_Texture* fresh_ = nullptr;
  int w_ = 0, h_ = 0;
  long repainted_ = 0, whole_area_ = 0, layerFrames_ = 0;
};

class PartialRedraw : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(frames_.ok()) << SDL_GetError();
    frames_.resize(800, 480);
  }

  // After every step of the app the two frames must agree.
  void check(const std::string& step) {
    const long differ = frames_.compare(*stage);
    if (differ != 0 && failures_.size() < 8) failures_.push_back(step + ": " + std::to_string(differ) + " pixels");
  }
  // Ticks until still, comparing every frame on the way.
  void settleChecked(const std::string& step) {
    for (int i = 0; i < rt::kSettleLimit && stage->busy(); ++i) {
      stage->tick();
      check(step + ", tick " + std::to_string(i + 1));
    }
  }

  std::vector<rt::DisplayObject*> shown(rt::ObjectKind kind) const {
    std::vector<rt::DisplayObject*> all, out;
    if (stage->scene() != nullptr) {
      for (auto& o : stage->scene()->objects) rt::collectObjects(o.get(), all);
    }
    for (auto& o : stage->overlay()) rt::collectObjects(o.get(), all);
    for (auto* o : all) {
      if (o->kind() == kind && o->isShown() && o->mouseEnabled) out.push_back(o);
    }
    return out;
  }

  void tapAt(rt::DisplayObject* o) {
    const rt::Rect r = o->stageBounds();
    stage->pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    check("press " + o->name());
    stage->tap(r.x + r.w / 2, r.y + r.h / 2);
  }

  // What a user does on one screen: hover and press a button, fill a field through the
  // keypad, calculate, open the first selector, go back.
  void exercise(const std::string& scene) {
    const std::vector<rt::DisplayObject*> buttons = shown(rt::ObjectKind::Button);
    if (!buttons.empty()) {
      const rt::Rect r = buttons.front()->stageBounds();
      stage->pointerMove(r.x + 1, r.y + 1);
      check(scene + ": hover");
      stage->pointerMove(-1, -1);
      check(scene + ": hover ends");
    }
    std::vector<rt::DisplayObject*> fields;
    for (auto* f : shown(rt::ObjectKind::TextField)) {
      if (static_cast<rt::TextField*>(f)->input) fields.push_back(f);
    }
    if (fields.empty()) return;
    tapAt(fields.front());
    settleChecked(scene + ": keypad opens");
    for (const char* key : {"tecla1_btn", "tecla2_btn", "tecla_coma_btn", "tecla5_btn"}) {
      if (auto* k = find(key); k != nullptr && k->isShown()) {
        tapAt(k);
        check(scene + ": " + key);
      }
    }
    for (auto* b : shown(rt::ObjectKind::Button)) {
      if (b->name().rfind("calcular", 0) == 0) {
        tapAt(b);
        settleChecked(scene + ": " + b->name());
        break;
      }
    }
    // The panels over the screen: opened, dragged across (the diagram turns, the steps
    // scroll), closed.
    struct Panel {
      const char *button, *view;
      float dx, dy;  // one move of the drag
    };
    for (const Panel& panel :
         {Panel{"diagrama_btn", "diagrama_vista", 9, 3}, Panel{"pasos_btn", "pasos_lineas", 0, -9}}) {
      rt::DisplayObject* open = find(panel.button);
      if (open == nullptr || !open->isShown()) continue;
      tapAt(open);
      settleChecked(scene + ": " + panel.button);
      rt::DisplayObject* view = find(panel.view);
      if (view == nullptr || !view->isShown()) {
        if (failures_.size() < 8) failures_.push_back(scene + ": " + panel.button + " shows no " + panel.view);
        continue;
      }
      const rt::Rect r = view->stageBounds();
      float x = r.x + r.w / 3, y = r.y + r.h * 2 / 3;
      stage->pointerDown(x, y);
      for (int i = 1; i <= 10; ++i) {
        stage->pointerMove(x += panel.dx, y += panel.dy);
        check(scene + ": " + panel.view + " dragged, move " + std::to_string(i));
      }
      stage->tap(x, y);
      check(scene + ": " + panel.view + " released");
      back();
      settleChecked(scene + ": " + panel.button + " closed");
    }
    back();
    settleChecked(scene + ": back");
  }

  void expectNoFailures() {
    std::string all;
    for (const auto& f : failures_) all += "\n  " + f;
    EXPECT_TRUE(failures_.empty()) << "partial frames that differ from whole ones:" << all;
  }

  Frames frames_;
  std::vector<std::string> failures_;
  bool loseKeptFrames_ = false;

  // Every screen in both languages, exercised, with the window resized now and then.
  void walkEveryScreen(const std::vector<std::pair<int, int>>& sizes, bool portraitOnly = false) {
    size_t next = 0;
    for (const std::string& base : testing::realLibrary().layoutNames()) {
      if (!testing::realLibrary().hasScene(base)) continue;
      if (portraitOnly && !testing::realLibrary().hasPortrait(base)) continue;
      for (const std::string& name : {base, base + "_EN"}) {
        stage->enterScene(name);
        check(name);
        settleChecked(name);
        if (loseKeptFrames_) {
          // A whole repaint of an unchanged screen keeps all of it in the layer, which the
          // frames after it copy from.
          frames_.lose();
          check(name + ": kept frame lost");
        }
        exercise(name);
      }
      if (next < sizes.size() && base.find("menu") != std::string::npos) {
        frames_.resize(sizes[next].first, sizes[next].second);
        check(base + ": window resized");
        ++next;
      }
    }
  }
};

TEST_F(PartialRedraw, EveryScreenMatchesTheWholeFrame) {
  check("start");
  settleChecked("intro");
  // Also the sizes a window really opens at, and back.
  walkEveryScreen({{800, 480}, {1000, 600}, {1001, 480}, {600, 700}, {800, 480}});
  expectNoFailures();
  // Most frames are far from whole: the walk would also pass by repainting everything.
  EXPECT_LT(frames_.repaintedShare(), 0.5);
  // The menu's cards fade in as fills blended over the background, filled opaque.
  EXPECT_GT(frames_.partial().fillsWorkedOut(), 100);
}

// The same with the layer kept at any size, in both arrangements, through
// resizes: a frame that copies it matches the frame drawn whole.
TEST_F(PartialRedraw, WithALayerBeneathWhatChangesEveryScreenMatchesTheWholeFrame) {
  frames_.layerFrom(0);
  loseKeptFrames_ = true;
  check("start");
  settleChecked("intro");
  // Bars beside and above the stage put the layer's pixels off the output's origin.
  walkEveryScreen({{1000, 600}, {1200, 600}, {801, 479}, {800, 480}});
  stage->setArrangement(rt::Arrangement::Portrait);
  frames_.resize(450, 900);
  check("held upright");
  walkEveryScreen({{601, 1000}, {600, 900}, {450, 900}}, true);
  expectNoFailures();
  EXPECT_GT(frames_.layerFrames(), 100) << "the walk hardly used the layer";
}

// Large text chosen or left repaints the whole stage at once, and the frames after it
// still match whole ones: typing, a unit list, the settings.
TEST_F(PartialRedraw, ChangingTheTextSizeRepaintsEverything) {
  settle();
  go("0112_menu_fuerza");
  tapAt(find("cajaq1"));
  settle();
  for (const char* key : {"tecla1_btn", "tecla_coma_btn", "tecla5_btn"}) tapAt(find(key));
  tapAt(find("r1_unidad_btn"));
  settle();
  check("typing, a unit list open");
  const rt::Rect stageArea{0, 0, rt::kStageWidth, rt::kStageHeight};
  for (const float scale : {rt::Stage::kLargeText, 1.0f, rt::Stage::kLargeText}) {
    const std::string step = "text scale " + std::to_string(scale);
    stage->setTextScale(scale);
    check(step);
    ASSERT_EQ(frames_.partial().repainted().size(), 1u) << step;
    const SDL_Rect& r = frames_.partial().repainted().front();
    EXPECT_EQ(r.w * r.h, static_cast<int>(stageArea.w * stageArea.h)) << step;
  }
  exercise("0112_menu_fuerza, large text");
  tapAt(find("menu_btn"));
  settleChecked("the settings, large text");
  expectNoFailures();
}

// A long session of ever new results keeps the cache to what a screen needs.
TEST_F(PartialRedraw, LongUseKeepsTheTextureCacheSmall) {
  settle();
  go("0113_menu_fuerza");
  check("on the screen");
  rt::DisplayObject* calculate = find("calcularFuerza2_btn");
  ASSERT_NE(calculate, nullptr);
  size_t midway = 0;
  for (int i = 1; i <= 400; ++i) {
    set("cajaq1", std::to_string(i) + "E-6");
    set("cajaq2", "-" + std::to_string(i % 7 + 1) + "E-6");
    set("cajax2", std::to_string(i % 13 + 1));
    tapAt(calculate);
    settle();
    check("calculation " + std::to_string(i));
    if (i == 200) midway = frames_.partial().textures().entries();
  }
  // Each calculation leaves new result texts behind; past what a screen needs they go.
  const size_t late = frames_.partial().textures().entries();
  EXPECT_LE(late, midway) << "the cache grew with use";
  EXPECT_LT(late, 200u);
  EXPECT_LT(frames_.partial().textures().bytes(), 4u << 20);
  expectNoFailures();
}

}  // namespace
}  // namespace cargas::frontend
