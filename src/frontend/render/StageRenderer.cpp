#include "frontend/render/StageRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/render/ShapeRaster.h"
#include "frontend/render/TextLayout.h"
#include "frontend/render/TextRaster.h"
#include "frontend/render/TextureCache.h"
#include "runtime/TextField.h"

namespace cargas::frontend {

// Where an object draws: its stage position, the scale of its items, its alpha.
namespace {

// Where the last `count` characters of a UTF-8 text begin (0 when it has fewer).
size_t startOfLast(const std::string& text, size_t count) {
  size_t i = text.size();
  while (i > 0 && count > 0) {
    --i;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) --count;
  }
  return i;
}

SDL_Color colorOf(rt::Color c, float alpha) {
  const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), a};
}

// Pixel positions and sizes from any layout: kept within ±kMaxPixel, where sums and
// differences of a few still fit an int, and beyond which nothing is on any output;
// not-a-number counts as 0.
constexpr float kMaxPixel = 1 << 24;
int toPixel(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kMaxPixel, kMaxPixel)); }
float tame(float v, float limit) { return std::isnan(v) ? 0 : std::clamp(v, -limit, limit); }
int snap(float v) { return toPixel(std::round(v)); }

// Corners larger than this are drawn as part of the whole shape, never as a square
// picture of their own.
constexpr int kMostCornerPixels = 512;

int strokePixels(float width, float scale) { return std::max(1, snap(width * scale)); }

// Builds cache keys: the shape's kind and every value its pixels depend on.
class Key {
 public:
  explicit Key(char kind) { s_ += kind; }
  Key& operator<<(int v) {
    s_ += '|';
    s_ += std::to_string(v);
    return *this;
  }
  // Sixteenths of a pixel: finer than the eye, coarse enough to share entries.
  Key& operator<<(float v) { return *this << snap(v * 16); }
  Key& operator<<(const std::string& v) {
    s_ += '|';
    s_ += v;
    return *this;
  }
  Key& operator<<(const Paint& p) {
    return *this << static_cast<int>(p.hasFill ? p.fill : 0x1000000) << p.strokeWidth << static_cast<int>(p.stroke);
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_IntersectRect(&a, &b, &r) != SDL_TRUE) return SDL_Rect{0, 0, 0, 0};
  return r;
}

// The pixels an operation can touch.
SDL_Rect reach(const DrawOperation& op) { return intersection(op.dst, op.clip); }

void fillBox(FrameList& list, int x0, int y0, int x1, int y1, SDL_Color c) {
  if (x1 <= x0 || y1 <= y0 || c.a == 0) return;
  DrawOperation op;
  op.dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  op.clip = list.clip;
  op.r = c.r;
  op.g = c.g;
  op.b = c.b;
  op.a = c.a;
  if (SDL_RectEmpty(&op.dst) || reach(op).w == 0) return;
  list.operations.push_back(op);
}

// An outline `width` pixels wide around a pixel box, centred on its edge and kept on
// whole pixels: a one-pixel line lies just inside the box.
void frameBox(FrameList& list, int x0, int y0, int x1, int y1, int width, SDL_Color c) {
  const int e = width / 2;
  x0 -= e;
  y0 -= e;
  x1 += e;
  y1 += e;
  if (x1 - x0 <= 2 * width || y1 - y0 <= 2 * width) {
    fillBox(list, x0, y0, x1, y1, c);
    return;
  }
  fillBox(list, x0, y0, x1, y0 + width, c);
  fillBox(list, x0, y1 - width, x1, y1, c);
  fillBox(list, x0, y0 + width, x0 + width, y1 - width, c);
  fillBox(list, x1 - width, y0 + width, x1, y1 - width, c);
}

// The part of a w × h picture at (x, y) that the clip shows: only that part is made, so a
// shape far larger than the output costs no more than the output.
SDL_Rect shownPart(const SDL_Rect& clip, int x, int y, int w, int h) {
  return intersection(SDL_Rect{x, y, w, h}, clip);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A hash of what operator== compares, so equal operations hash alike.
std::uint64_t hashOf(const DrawOperation& o) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  for (const SDL_Rect* r : {&o.dst, &o.clip, &o.src}) {
    mix(static_cast<std::uint32_t>(r->x) | std::uint64_t{static_cast<std::uint32_t>(r->y)} << 32);
    mix(static_cast<std::uint32_t>(r->w) | std::uint64_t{static_cast<std::uint32_t>(r->h)} << 32);
  }
  mix(o.picture);
  mix(std::uint64_t{o.r} | std::uint64_t{o.g} << 8 | std::uint64_t{o.b} << 16 | std::uint64_t{o.a} << 24);
  return h;
}

// At least as many as two runs of operations have in common in any order: how many of
// their hashes pair up.
int alike(const DrawOperation* a, int n, const DrawOperation* b, int m) {
  std::vector<std::uint64_t> ha(static_cast<size_t>(n)), hb(static_cast<size_t>(m));
  std::transform(a, a + n, ha.begin(), hashOf);
  std::transform(b, b + m, hb.begin(), hashOf);
  std::sort(ha.begin(), ha.end());
  std::sort(hb.begin(), hb.end());
  int common = 0;
  for (size_t i = 0, j = 0; i < ha.size() && j < hb.size();) {
    if (ha[i] < hb[j]) {
      ++i;
    } else if (hb[j] < ha[i]) {
      ++j;
    } else {
      ++common, ++i, ++j;
    }
  }
  return common;
}

// Marks the operations two frames share, in order (a longest common subsequence, Myers'
// way): a pixel that only shared operations touch comes out the same in both frames, so
// only the others need painting. False when the frames differ in more than `most` places;
// everything then counts as changed.
bool markShared(const std::vector<DrawOperation>& a, const std::vector<DrawOperation>& b, int most,
                std::vector<char>& sharedA, std::vector<char>& sharedB) {
  sharedA.assign(a.size(), 0);
  sharedB.assign(b.size(), 0);
  // The common start and end, which is most of a frame, cost nothing to match.
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) {
    sharedA[head] = sharedB[head] = 1;
    ++head;
  }
  size_t tailA = a.size(), tailB = b.size();
  while (tailA > head && tailB > head && a[tailA - 1] == b[tailB - 1]) {
    sharedA[--tailA] = 1;
    sharedB[--tailB] = 1;
  }
  const int n = static_cast<int>(tailA - head), m = static_cast<int>(tailB - head);
  if (n == 0 || m == 0) return true;
  const DrawOperation* x0 = a.data() + head;
  const DrawOperation* y0 = b.data() + head;
  most = std::min(most, n + m);
  const int offset = most + 1;
  std::vector<int> v(static_cast<size_t>(2 * most + 3), 0);
  // What each step reached on its own diagonals only (step d reaches d + 1 of them): a whole
  // copy of v per step held a megabyte at a change of screen, on top of both screens' texts.
  std::vector<int> trace;
  auto reached = [&](int step, int k) { return trace[static_cast<size_t>(step * (step + 1) / 2 + (k + step) / 2)]; };
  for (int d = 0; d <= most; ++d) {
    // An operation of one frame that the other lacks is a difference, in any order. When
    // the search runs long, a count of those tells how far it must go at least: past
    // `most`, as at most changes of screen, it stops at once; otherwise the trace gets
    // its room in one piece rather than growing by copies of itself.
    constexpr int kLongSearch = 64;
    if (d == kLongSearch) {
      const int least = n + m - 2 * alike(x0, n, y0, m);
      if (least > most) return false;
      trace.reserve(static_cast<size_t>(least) * static_cast<size_t>(least + 1) / 2);
    }
    for (int k = -d; k <= d; k += 2) {
      int x =
          (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1] : v[offset + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && x0[x] == y0[y]) {
        ++x;
        ++y;
      }
      v[offset + k] = x;
      if (x < n || y < m) continue;
      // Walk back through the steps taken, marking the diagonals.
      for (int back = d; back >= 0; --back) {
        const int kk = x - y;
        const int prevK =
            (kk == -back || (kk != back && reached(back - 1, kk - 1) < reached(back - 1, kk + 1))) ? kk + 1 : kk - 1;
        const int prevX = back == 0 ? 0 : reached(back - 1, prevK);
        const int prevY = back == 0 ? 0 : prevX - prevK;
        while (x > prevX && y > prevY) {
          --x;
          --y;
          sharedA[head + static_cast<size_t>(x)] = 1;
          sharedB[head + static_cast<size_t>(y)] = 1;
        }
        x = prevX;
        y = prevY;
      }
      return true;
    }
    for (int k = -d; k <= d; k += 2) trace.push_back(v[offset + k]);
  }
  return false;
}

// Gathers areas into a few disjoint rectangles: overlapping or nearly touching ones merge,
// and past a handful the whole lot becomes one.
void addArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  constexpr int kNear = 8;
  constexpr size_t kMostAreas = 12;
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < areas.size(); ++i) {
      const SDL_Rect grown{areas[i].x - kNear, areas[i].y - kNear, areas[i].w + 2 * kNear, areas[i].h + 2 * kNear};
      if (SDL_HasIntersection(&grown, &r) == SDL_TRUE) {
        SDL_UnionRect(&areas[i], &r, &r);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  areas.push_back(r);
  if (areas.size() > kMostAreas) {
    SDL_Rect all = areas.front();
    for (const SDL_Rect& a : areas) SDL_UnionRect(&all, &a, &all);
    areas.assign(1, all);
  }
}

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(std::make_unique<TextureCache>(renderer)) {
  SDL_RendererInfo info;
  software_ =
      renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

StageRenderer::~StageRenderer() {
  dropLayer();
  if (probeRenderer_ != nullptr) SDL_DestroyRenderer(probeRenderer_);
  if (probe_ != nullptr) SDL_FreeSurface(probe_);
}

void StageRenderer::dropLayer() {
  if (layer_ != nullptr) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerOperations_.clear();
}

bool DrawOperation::operator==(const DrawOperation& o) const {
  return picture == o.picture && r == o.r && g == o.g && b == o.b && a == o.a && sameRect(dst, o.dst) &&
         sameRect(clip, o.clip) && sameRect(src, o.src);
}

void StageRenderer::dropTextures() {
  dropLayer();
  textures_->clear();
  previous_.clear();
  whole_ = true;
}

void StageRenderer::draw(const rt::Stage& stage, const Viewport& viewport) {
  view_ = viewport;
  stage_ = &stage;
  list_.operations.clear();
  textures_->beginFrame();
  restoreClip();
  const rt::Scene* scene = stage.scene();
  const SDL_Rect area{snap(view_.offsetX), snap(view_.offsetY), snap(view_.stage.w * view_.scale),
                      snap(view_.stage.h * view_.scale)};
  fillBox(list_, area.x, area.y, area.x + area.w, area.y + area.h,
          colorOf(scene != nullptr ? scene->background : 0xFFFFFF, 1));
  struct Painter : rt::DrawVisitor {
    StageRenderer& r;
    explicit Painter(StageRenderer& renderer) : r(renderer) {}
    void item(const rt::Item& item, const rt::DrawPlace& at) override { r.drawItem(item, at); }
    void field(const rt::TextField& field, const rt::DrawPlace& at) override { r.drawField(field, at); }
  } painter(*this);
  rt::walkStage(stage, painter);
  stage_ = nullptr;

  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Every text changes size at once: no part of the last frame is worth keeping.
  const bool sameView = stage.textScale() == lastTextScale_ && view_.scale == lastView_.scale &&
                        view_.offsetX == lastView_.offsetX && view_.offsetY == lastView_.offsetY &&
                        width == lastWidth_ && height == lastHeight_;
  repainted_.clear();
  std::vector<char> sharedOld, sharedNew;
  // Past this many differences a frame is mostly new, and the comparison would cost more
  // than it saves.
  constexpr int kMostDifferences = 400;
  const bool whole =
      whole_ || !sameView || !markShared(previous_, list_.operations, kMostDifferences, sharedOld, sharedNew);
  if (whole) {
    repainted_.push_back(area);
  } else {
    for (size_t i = 0; i < previous_.size(); ++i) {
      if (!sharedOld[i]) addArea(repainted_, intersection(reach(previous_[i]), area));
    }
    for (size_t i = 0; i < list_.operations.size(); ++i) {
      if (!sharedNew[i]) addArea(repainted_, intersection(reach(list_.operations[i]), area));
    }
  }
  layerUsed_ = !repainted_.empty() && useLayer(whole, area, width, height);
  paint(repainted_, layerUsed_ ? layerOperations_.size() : 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  textures_->endFrame();
  whole_ = false;
  lastView_ = view_;
  lastTextScale_ = stage.textScale();
  lastWidth_ = width;
  lastHeight_ = height;
  std::swap(previous_, list_.operations);
}

bool StageRenderer::useLayer(bool whole, const SDL_Rect& area, int width, int height) {
  const std::vector<DrawOperation>& ops = list_.operations;
  if (layer_ != nullptr && layerWidth_ == width && layerHeight_ == height && sameRect(layerArea_, area) &&
      layerView_.scale == view_.scale && layerView_.offsetX == view_.offsetX && layerView_.offsetY == view_.offsetY &&
      layerOperations_.size() <= ops.size() &&
      std::equal(layerOperations_.begin(), layerOperations_.end(), ops.begin()))
    return true;
  dropLayer();
  // Made only while the whole stage is painted anyway, from what it shares with the frame
  // before: a frame of a few changes never pays for one.
  if (!whole || static_cast<long>(width) * height < layerFrom_) return false;
  size_t steady = 0;
  while (steady < ops.size() && steady < previous_.size() && ops[steady] == previous_[steady]) ++steady;
  if (steady < 2 || area.w <= 0 || area.h <= 0 || SDL_RenderTargetSupported(renderer_) != SDL_TRUE) return false;
  // Just the stage's area, not the output's: a whole repaint then reads the layer as one
  // unbroken run of memory, which the software renderer copies far faster than rows with
  // gaps between them.
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
  if (layer_ == nullptr) return false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
    dropLayer();
    return false;
  }
  const SDL_Point origin{area.x, area.y};
  for (size_t i = 0; i < steady; ++i) run(ops[i], area, origin);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  layerWidth_ = width;
  layerHeight_ = height;
  layerArea_ = area;
  layerView_ = view_;
  layerOperations_.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(steady));
  return true;
}

// Each area from the background up; with the layer, its copy stands for the first `from`
// operations.
void StageRenderer::paint(const std::vector<SDL_Rect>& areas, size_t from) {
  const std::uint32_t format = workOutFills_ ? targetFormat() : 0;
  for (const SDL_Rect& area : areas) {
    if (from > 0) {
      const SDL_Rect inLayer{area.x - layerArea_.x, area.y - layerArea_.y, area.w, area.h};
      SDL_RenderSetClipRect(renderer_, &area);
      SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, layer_, &inLayer, &area);
    }
    opaque_.assign(list_.operations.size(), 0);
    flatColour_.resize(list_.operations.size());
    for (size_t i = from; i < list_.operations.size(); ++i) {
      const DrawOperation& op = list_.operations[i];
      if (SDL_HasIntersection(&op.dst, &area) != SDL_TRUE) continue;
      if (op.picture == 0 && op.a == 255) opaque_[i] = 1;
      // A fill blended over one known colour is that colour blended once: filled opaque,
      // which the software renderer does about fifteen times as fast as blending each pixel.
      const DrawOperation* under =
          format != 0 && op.picture == 0 && op.a != 255 ? colourBeneath(i, from, area) : nullptr;
      std::uint32_t c = 0;
      if (under != nullptr && blendedColour(format, *under, op, c)) {
        DrawOperation flat = op;
        flat.r = static_cast<std::uint8_t>(c >> 16);
        flat.g = static_cast<std::uint8_t>(c >> 8);
        flat.b = static_cast<std::uint8_t>(c);
        flat.a = 255;
        run(flat, area, SDL_Point{0, 0});
        flatColour_[i] = c;
        opaque_[i] = 2;
        ++fillsWorkedOut_;
        continue;
      }
      run(op, area, SDL_Point{0, 0});
    }
  }
}

const DrawOperation* StageRenderer::colourBeneath(size_t i, size_t from, const SDL_Rect& area) {
  const std::vector<DrawOperation>& ops = list_.operations;
  const SDL_Rect r = intersection(reach(ops[i]), area);
  if (r.w <= 0 || r.h <= 0) return nullptr;
  // Only the operations just beneath are looked at: past these, the fill is blended as drawn.
  constexpr size_t kLookBack = 256;
  for (size_t j = i; j > from && i - j < kLookBack;) {
    --j;
    const SDL_Rect below = intersection(reach(ops[j]), area);
    if (SDL_HasIntersection(&below, &r) != SDL_TRUE) continue;
    if (opaque_[j] == 0) return nullptr;
    SDL_Rect both{0, 0, 0, 0};
    SDL_IntersectRect(&below, &r, &both);
    if (!sameRect(both, r)) return nullptr;
    if (opaque_[j] == 1) return &ops[j];
    flatUnder_ = ops[j];
    flatUnder_.r = static_cast<std::uint8_t>(flatColour_[j] >> 16);
    flatUnder_.g = static_cast<std::uint8_t>(flatColour_[j] >> 8);
    flatUnder_.b = static_cast<std::uint8_t>(flatColour_[j]);
    return &flatUnder_;
  }
  return nullptr;
}

std::uint32_t StageRenderer::targetFormat() const {
  if (!software_) return 0;
  Uint32 format = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    return SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) == 0 ? format : 0;
  }
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  return surface != nullptr ? surface->format->format : 0;
}

// What SDL's software renderer makes of `fill` blended over `under`, found by having it do
// so on one pixel of the target's format: exactly what blending the whole fill would give.
// False when it cannot be found (the fill is then blended as drawn).
bool StageRenderer::blendedColour(std::uint32_t format, const DrawOperation& under, const DrawOperation& fill,
                                  std::uint32_t& colour) {
  constexpr std::uint32_t kFound = 1u << 24;
  // A fade's alphas over a screen's few colours make a few thousand at most.
  constexpr size_t kMostKept = 4096;
  if (probe_ == nullptr || probe_->format->format != format || blended_.size() > kMostKept) {
    if (probeRenderer_ != nullptr) SDL_DestroyRenderer(probeRenderer_);
    if (probe_ != nullptr) SDL_FreeSurface(probe_);
    probe_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, static_cast<int>(SDL_BITSPERPIXEL(format)), format);
    probeRenderer_ = probe_ != nullptr ? SDL_CreateSoftwareRenderer(probe_) : nullptr;
    blended_.clear();
  }
  if (probeRenderer_ == nullptr) return false;
  const std::uint64_t key = std::uint64_t{under.r} << 48 | std::uint64_t{under.g} << 40 | std::uint64_t{under.b} << 32 |
                            std::uint64_t{fill.r} << 24 | std::uint64_t{fill.g} << 16 | std::uint64_t{fill.b} << 8 |
                            fill.a;
  std::uint32_t& kept = blended_[key];
  if (kept == 0 && (probe_->format->BytesPerPixel == 4 || probe_->format->BytesPerPixel == 2)) {
    SDL_SetRenderDrawBlendMode(probeRenderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(probeRenderer_, under.r, under.g, under.b, 255);
    SDL_RenderFillRect(probeRenderer_, nullptr);
    SDL_SetRenderDrawBlendMode(probeRenderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(probeRenderer_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(probeRenderer_, nullptr);
    SDL_RenderFlush(probeRenderer_);
    const Uint32 pixel = probe_->format->BytesPerPixel == 4 ? *static_cast<const Uint32*>(probe_->pixels)
                                                            : *static_cast<const Uint16*>(probe_->pixels);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, probe_->format, &r, &g, &b);
    kept = kFound | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
  }
  colour = kept & 0xFFFFFF;
  return (kept & kFound) != 0;
}

void StageRenderer::run(const DrawOperation& op, const SDL_Rect& area, const SDL_Point& origin) {
  SDL_Rect clip = intersection(op.clip, area);
  if (clip.w <= 0 || clip.h <= 0) return;
  clip.x -= origin.x;
  clip.y -= origin.y;
  SDL_RenderSetClipRect(renderer_, &clip);
  const SDL_Rect dst{op.dst.x - origin.x, op.dst.y - origin.y, op.dst.w, op.dst.h};
  if (op.picture == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
    SDL_RenderFillRect(renderer_, &dst);
  } else {
    SDL_SetTextureAlphaMod(op.texture, op.a);
    SDL_RenderCopy(renderer_, op.texture, &op.src, &dst);
  }
}

void StageRenderer::drawItem(const rt::Item& item, const Place& place) {
  // Nested scales may multiply without bound; a place off every output draws the same.
  const Place at{tame(place.x, kMaxPixel), tame(place.y, kMaxPixel), std::max(0.0f, tame(place.scale, 1e6f)),
                 tame(place.alpha, 1), std::max(0.0f, tame(place.textScale, 4))};
  switch (item.kind) {
    case rt::ItemKind::Rect: drawRect(item, at); break;
    case rt::ItemKind::Ellipse: drawEllipse(item, at); break;
    case rt::ItemKind::Line: drawLine(item, at); break;
    case rt::ItemKind::Polygon: drawPolygon(item, at); break;
    case rt::ItemKind::Text: drawText(item, at); break;
  }
}

void StageRenderer::blit(const CachedTexture& picture, int x, int y, float alpha, const SDL_Rect* part) {
  if (picture.texture == nullptr) return;
  DrawOperation op;
  op.dst = SDL_Rect{x + picture.offsetX, y + picture.offsetY, picture.textureWidth, picture.textureHeight};
  op.src = SDL_Rect{0, 0, picture.textureWidth, picture.textureHeight};
  if (part != nullptr) {
    op.dst.w = part->w;
    op.dst.h = part->h;
    op.src = *part;
  }
  op.clip = list_.clip;
  op.picture = picture.id;
  op.texture = picture.texture;
  op.a = colorOf(0, alpha).a;
  if (op.a == 0 || reach(op).w == 0) return;
  list_.operations.push_back(op);
}

void StageRenderer::drawRect(const rt::Item& item, const Place& at) {
  const float s = at.scale * view_.scale;
  int x0 = snap(view_.toPixelX(at.x + item.box.x * at.scale));
  int y0 = snap(view_.toPixelY(at.y + item.box.y * at.scale));
  int x1 = snap(view_.toPixelX(at.x + (item.box.x + item.box.w) * at.scale));
  int y1 = snap(view_.toPixelY(at.y + (item.box.y + item.box.h) * at.scale));
  const float alpha = item.opacity * at.alpha;
  const int sw = item.strokeWidth > 0 ? strokePixels(item.strokeWidth, s) : 0;
  const float radius = item.radius * s;
  if (radius < 0.5f) {
    if (item.hasFill) fillBox(list_, x0, y0, x1, y1, colorOf(item.fill, alpha));
    if (sw > 0) frameBox(list_, x0, y0, x1, y1, sw, colorOf(item.stroke, alpha));
    return;
  }
  // The outline is centred on the edge on whole pixels, as for square corners; the
  // picture spans its outer edge.
  const int e = sw / 2;
  x0 -= e;
  y0 -= e;
  x1 += e;
  y1 += e;
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const float outer = std::min(radius + static_cast<float>(e), std::min(w, h) / 2.0f);
  const Paint paint{item.hasFill, item.fill, static_cast<float>(sw), item.stroke};
  const int k = std::max(toPixel(std::ceil(outer)), sw);  // the corners' square
  auto make = [&](int pw, int ph, PixelPart part) {
    return [=](CachedTexture&) { return rasterRoundedRect(pw, ph, outer, static_cast<float>(e), paint, part); };
  };
  if (2 * k >= w || 2 * k >= h || k > kMostCornerPixels) {
    const SDL_Rect part = shownPart(list_.clip, x0, y0, w, h);
    if (part.w <= 0 || part.h <= 0) return;
    const PixelPart inPicture{part.x - x0, part.y - y0, part.w, part.h};
    const CachedTexture& whole = textures_->get(
        (Key('R') << w << h << inPicture.x << inPicture.y << part.w << part.h << outer << e << paint).str(),
        make(w, h, inPicture));
    blit(whole, part.x, part.y, alpha);
    return;
  }
  // Nine pieces: four corners cut from one small rounded rectangle shared by every
  // rectangle of the same style, and plain bands between them.
  const CachedTexture& corners = textures_->get((Key('R') << 2 * k << 2 * k << outer << e << paint).str(),
                                                make(2 * k, 2 * k, PixelPart{0, 0, 2 * k, 2 * k}));
  const SDL_Rect tl{0, 0, k, k}, tr{k, 0, k, k}, bl{0, k, k, k}, br{k, k, k, k};
  blit(corners, x0, y0, alpha, &tl);
  blit(corners, x1 - k, y0, alpha, &tr);
  blit(corners, x0, y1 - k, alpha, &bl);
  blit(corners, x1 - k, y1 - k, alpha, &br);
  const SDL_Color fill = colorOf(item.fill, item.hasFill ? alpha : 0);
  const SDL_Color line = colorOf(item.stroke, alpha);
  fillBox(list_, x0 + k, y0, x1 - k, y0 + sw, line);
  fillBox(list_, x0 + k, y1 - sw, x1 - k, y1, line);
  fillBox(list_, x0, y0 + k, x0 + sw, y1 - k, line);
  fillBox(list_, x1 - sw, y0 + k, x1, y1 - k, line);
  fillBox(list_, x0 + k, y0 + sw, x1 - k, y0 + k, fill);
  fillBox(list_, x0 + k, y1 - k, x1 - k, y1 - sw, fill);
  fillBox(list_, x0 + sw, y0 + k, x1 - sw, y1 - k, fill);
}

void StageRenderer::drawEllipse(const rt::Item& item, const Place& at) {
  const float s = at.scale * view_.scale;
  const float bx = view_.toPixelX(at.x + item.box.x * at.scale), by = view_.toPixelY(at.y + item.box.y * at.scale);
  const float rx = tame(item.box.w * s / 2, kMaxPixel), ry = tame(item.box.h * s / 2, kMaxPixel);
  const Paint paint{item.hasFill, item.fill, item.strokeWidth > 0 ? tame(item.strokeWidth * s, kMaxPixel) : 0,
                    item.stroke};
  const float pad = paint.strokeWidth / 2 + 1;
  const SDL_Rect part = shownPart(list_.clip, toPixel(std::floor(bx - pad)), toPixel(std::floor(by - pad)),
                                  toPixel(std::ceil(bx + 2 * rx + pad)) - toPixel(std::floor(bx - pad)),
                                  toPixel(std::ceil(by + 2 * ry + pad)) - toPixel(std::floor(by - pad)));
  if (part.w <= 0 || part.h <= 0) return;
  const int ox = part.x, oy = part.y, w = part.w, h = part.h;
  const Point centre{tame(bx + rx - static_cast<float>(ox), kMaxPixel),
                     tame(by + ry - static_cast<float>(oy), kMaxPixel)};
  const CachedTexture& picture =
      textures_->get((Key('E') << w << h << centre.x << centre.y << rx << ry << paint).str(),
                     [&](CachedTexture&) { return rasterEllipse(w, h, centre, rx, ry, paint); });
  blit(picture, ox, oy, item.opacity * at.alpha);
}

void StageRenderer::drawLine(const rt::Item& item, const Place& at) {
  const float s = at.scale * view_.scale;
  const float ax = view_.toPixelX(at.x + item.box.x * at.scale), ay = view_.toPixelY(at.y + item.box.y * at.scale);
  const float bx = view_.toPixelX(at.x + item.box.w * at.scale), by = view_.toPixelY(at.y + item.box.h * at.scale);
  const float alpha = item.opacity * at.alpha;
  const bool horizontal = std::fabs(ay - by) < 0.01f, vertical = std::fabs(ax - bx) < 0.01f;
  if (horizontal != vertical) {
    // Straight across or down: whole pixels centred on the line, so it stays crisp.
    const int sw = strokePixels(item.strokeWidth, s);
    const SDL_Color c = colorOf(item.stroke, alpha);
    if (horizontal) {
      const int top = toPixel(std::floor(ay - static_cast<float>(sw) / 2.0f + 0.5f));
      fillBox(list_, snap(std::min(ax, bx)), top, snap(std::max(ax, bx)), top + sw, c);
    } else {
      const int left = toPixel(std::floor(ax - static_cast<float>(sw) / 2.0f + 0.5f));
      fillBox(list_, left, snap(std::min(ay, by)), left + sw, snap(std::max(ay, by)), c);
    }
    return;
  }
  const float width = tame(item.strokeWidth * s, kMaxPixel);
  const float pad = width / 2 + 1;
  const int left = toPixel(std::floor(std::min(ax, bx) - pad)), top = toPixel(std::floor(std::min(ay, by) - pad));
  const SDL_Rect part = shownPart(list_.clip, left, top, toPixel(std::ceil(std::max(ax, bx) + pad)) - left,
                                  toPixel(std::ceil(std::max(ay, by) + pad)) - top);
  if (part.w <= 0 || part.h <= 0) return;
  const int ox = part.x, oy = part.y, w = part.w, h = part.h;
  const Point a{tame(ax - static_cast<float>(ox), kMaxPixel), tame(ay - static_cast<float>(oy), kMaxPixel)};
  const Point b{tame(bx - static_cast<float>(ox), kMaxPixel), tame(by - static_cast<float>(oy), kMaxPixel)};
  const CachedTexture& picture =
      textures_->get((Key('L') << w << h << a.x << a.y << b.x << b.y << width << static_cast<int>(item.stroke)).str(),
                     [&](CachedTexture&) { return rasterLine(w, h, a, b, width, item.stroke); });
  blit(picture, ox, oy, alpha);
}

void StageRenderer::drawPolygon(const rt::Item& item, const Place& at) {
  const float s = at.scale * view_.scale;
  std::vector<Point> points = parsePoints(item.points);
  if (points.size() < 2) return;
  const float bx = view_.toPixelX(at.x + item.box.x * at.scale), by = view_.toPixelY(at.y + item.box.y * at.scale);
  const Paint paint{item.hasFill, item.fill, item.strokeWidth > 0 ? tame(item.strokeWidth * s, kMaxPixel) : 0,
                    item.stroke};
  float minX = kMaxPixel, minY = kMaxPixel, maxX = -kMaxPixel, maxY = -kMaxPixel;
  for (Point& p : points) {
    p = {bx + p.x * s, by + p.y * s};
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const float pad = paint.strokeWidth / 2 + 1;
  const int left = toPixel(std::floor(minX - pad)), top = toPixel(std::floor(minY - pad));
  const SDL_Rect part =
      shownPart(list_.clip, left, top, toPixel(std::ceil(maxX + pad)) - left, toPixel(std::ceil(maxY + pad)) - top);
  if (part.w <= 0 || part.h <= 0) return;
  const int ox = part.x, oy = part.y, w = part.w, h = part.h;
  for (Point& p : points)
    p = {tame(p.x - static_cast<float>(ox), kMaxPixel), tame(p.y - static_cast<float>(oy), kMaxPixel)};
  const CachedTexture& picture = textures_->get(
      (Key('P') << s << bx - static_cast<float>(ox) << by - static_cast<float>(oy) << w << h << paint << item.points)
          .str(),
      [&](CachedTexture&) { return rasterPolygon(w, h, points, paint); });
  blit(picture, ox, oy, item.opacity * at.alpha);
}

const CachedTexture& StageRenderer::text(const std::string& text, int pixelSize, bool bold, rt::Color color,
                                         rt::Align align, int wrapWidth, bool markup) {
  Key key(markup ? 'T' : 'L');
  key << pixelSize << (bold ? 1 : 0) << static_cast<int>(color) << static_cast<int>(align) << wrapWidth << text;
  return textures_->get(key.str(), [&](CachedTexture& t) {
    const TextLayout layout = layoutText(text, pixelSize, bold, align, wrapWidth, markup);
    t.width = layout.width;
    t.height = layout.height;
    t.offsetX = layout.inkLeft;
    t.offsetY = layout.inkTop;
    // A text with a picture many times the output's size (the largest letters, a long
    // line) would cost that many pixels for what no output shows: it is not drawn.
    const float outputPixels = view_.stage.w * view_.stage.h * view_.scale * view_.scale;
    return rasterizeText(layout, color, static_cast<long long>(std::clamp(4 * outputPixels, 1e5f, 1e8f)));
  });
}

void StageRenderer::drawText(const rt::Item& item, const Place& at) {
  if (item.text.empty()) return;
  const float s = at.scale * view_.scale;
  const float bx = view_.toPixelX(at.x + item.box.x * at.scale), by = view_.toPixelY(at.y + item.box.y * at.scale);
  const float bw = item.box.w * s, bh = item.box.h * s;
  const int wrap = item.wrap ? std::max(1, toPixel(std::floor(bw))) : 0;
  int pixelSize = pixelSizeFor(item.fontSize * at.textScale, s);
  if (item.fit && wrap == 0)
    pixelSize = fittingSize(item.text, pixelSize, pixelSize / 2, item.bold, toPixel(std::floor(bw)));
  const CachedTexture& t = text(item.text, pixelSize, item.bold, item.fill, item.align, wrap);
  const float slack = bw - static_cast<float>(t.width);
  const float dx = item.align == rt::Align::Left ? 0 : item.align == rt::Align::Center ? slack / 2 : slack;
  blit(t, snap(bx + dx), snap(by + (bh - static_cast<float>(t.height)) / 2), item.opacity * at.alpha);
}

void StageRenderer::drawField(const rt::TextField& field, const Place& at) {
  const float s = at.scale * view_.scale;
  const rt::Rect b = field.stageBounds();
  const int x0 = snap(view_.toPixelX(b.x)), y0 = snap(view_.toPixelY(b.y));
  const int x1 = snap(view_.toPixelX(b.x + b.w)), y1 = snap(view_.toPixelY(b.y + b.h));
  fillBox(list_, x0, y0, x1, y1, colorOf(field.background, at.alpha));
  for (const rt::Item* item : field.currentItems()) drawItem(*item, at);

  const int border = field.border ? strokePixels(1, s) : 0;
  const float pad = kFieldPadding * s;
  const float avail = static_cast<float>(x1 - x0) - 2 * pad;
  // A text longer than the field shows only its end, so only an end that fills the field
  // is laid out: a frame then costs the same however long the text grows, and typing into
  // a long field does not slow down key by key. A glyph is rarely narrower than a pixel;
  // the end doubles until it fills the field. Where markup or a line break reaches
  // across the cut, the text is laid out whole. Typed text is drawn as it stands, never as
  // markup.
  const int pixelSize = pixelSizeFor(field.fontSize * at.textScale, s);
  const bool typing = stage_ != nullptr && stage_->typing() == &field;
  const CachedTexture* shown = nullptr;
  for (size_t count = std::max<size_t>(64, static_cast<size_t>(std::clamp(avail, 0.0f, kMaxPixel)));; count *= 2) {
    const size_t from = startOfLast(field.text, count);
    const bool whole = from == 0 || field.text.find('\n') < from;
    shown = &text(whole ? field.text : field.text.substr(from), pixelSize, false, field.textColor, rt::Align::Left, 0,
                  false);
    if (whole || static_cast<float>(shown->width) >= avail) break;
  }
  if (!typing && static_cast<float>(shown->width) > avail) {
    const FieldText fitted = fitFieldText(field.text, pixelSize, toPixel(std::floor(avail)), !field.input);
    shown = &text(fitted.text, fitted.pixelSize, false, field.textColor, rt::Align::Left, 0, false);
  }
  const CachedTexture& t = *shown;
  const float width = static_cast<float>(t.width);
  float left = static_cast<float>(x0) + pad;
  // A text longer than the field shows its end, where typing happens.
  if (width > avail || field.align == rt::Align::Right) left = static_cast<float>(x1) - pad - width;
  else if (field.align == rt::Align::Center) left += (avail - width) / 2;
  const int x = snap(left);
  const int y = (y0 + y1 - t.height) / 2;
  setClip(static_cast<float>(x0 + border), static_cast<float>(y0 + border), static_cast<float>(x1 - border),
          static_cast<float>(y1 - border));
  blit(t, x, y, at.alpha);
  if (stage_ != nullptr && stage_->focus() == &field && field.input) {
    // A steady caret after the text: the field takes what is typed.
    const int caretW = strokePixels(1, s);
    const int caretH = snap(field.fontSize * at.textScale * s * 1.15f);
    const int caretX = std::min(x + t.width + caretW, x1 - border - caretW - 1);
    const int caretY = (y0 + y1 - caretH) / 2;
    fillBox(list_, caretX, caretY, caretX + caretW, caretY + caretH, colorOf(field.textColor, at.alpha));
  }
  restoreClip();
  if (border > 0) frameBox(list_, x0, y0, x1, y1, border, colorOf(field.borderColor, at.alpha));
}

void StageRenderer::setClip(float x0, float y0, float x1, float y1) {
  const float sx0 = std::max(x0, view_.offsetX), sy0 = std::max(y0, view_.offsetY);
  const float sx1 = std::min(x1, view_.toPixelX(view_.stage.w)), sy1 = std::min(y1, view_.toPixelY(view_.stage.h));
  list_.clip = SDL_Rect{snap(sx0), snap(sy0), std::max(1, snap(sx1) - snap(sx0)), std::max(1, snap(sy1) - snap(sy0))};
}

void StageRenderer::restoreClip() {
  setClip(view_.offsetX, view_.offsetY, view_.toPixelX(view_.stage.w), view_.toPixelY(view_.stage.h));
}

}  // namespace cargas::frontend
