// Draws a stage into an SDL_Renderer: the scene's background, the scene's objects, then
// the overlay's, each object's items then its children, at the viewport's scale. Texts
// are rendered at the output's pixel size and kept between frames.
//
// The target keeps its pixels between frames (a window surface, a render texture), so a
// frame repaints only where it differs from the one before: each frame is first listed
// as the fills and copies it is made of, the list is compared with the last frame's, and
// only the areas of the fills and copies that are not in both are painted again, from the
// background up. Whatever draws through here, a new panel included, is covered.
//
// On a large output, what lies beneath the parts that change (the scene's background and
// artwork, the cards and tiles drawn before the first control that changed) is also kept
// in a picture of the stage's area, the layer, and copied where a repaint needs it instead
// of being filled and blended again. The layer holds the operations it was drawn from and
// serves only frames whose list starts with exactly those, at the same size and place; a
// new screen, language, arrangement, text size or window size no longer starts with them
// and drops it. It is made only on a frame that paints the whole stage anyway, from the
// operations that frame shares with the one before.
#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/render/Viewport.h"
#include "runtime/DrawWalk.h"
#include "runtime/Item.h"
#include "runtime/Stage.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace cargas::frontend {

class TextureCache;
struct CachedTexture;

// One fill or copy of a frame, with the clip it is drawn under.
struct DrawOperation {
  SDL_Rect dst{0, 0, 0, 0};
  SDL_Rect clip{0, 0, 0, 0};
  SDL_Rect src{0, 0, 0, 0};   // a copy's part of its picture
  std::uint64_t picture = 0;  // a copy's picture id; 0 for a fill
  SDL_Texture* texture = nullptr;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;  // a fill's colour; a copy's alpha in a
  bool operator==(const DrawOperation& o) const;
};

// Where a frame's operations are listed, and the clip they are listed under.
struct FrameList {
  std::vector<DrawOperation> operations;
  SDL_Rect clip{0, 0, 0, 0};
};

class StageRenderer {
 public:
  explicit StageRenderer(SDL_Renderer* renderer);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Draws the stage's area only (clipped to it); the caller clears the bars and presents.
  // Repaints what changed since the last frame, or all of it after invalidate(), a new
  // viewport or a new output size.
  void draw(const rt::Stage& stage, const Viewport& viewport);
  // The next frame paints every pixel of the stage's area: the target lost its pixels.
  void invalidate() { whole_ = true; }
  // Forgets every texture, for a renderer that lost them (and repaints all).
  void dropTextures();
  // Rendered texts and shapes, for tests and measurements.
  const TextureCache& textures() const { return *textures_; }
  // The pixel areas the last frame painted (none when nothing changed).
  const std::vector<SDL_Rect>& repainted() const { return repainted_; }
  // Fills and copies the last frame was made of.
  size_t operations() const { return previous_.size(); }
  // The least number of output pixels at which a layer is kept. At twice the stage's size
  // (1600×960) a whole repaint on the software renderer costs about a millisecond without
  // it and a sixth of that with it; on smaller outputs it costs less, and the layer would
  // cost a window's worth of memory.
  void setLayerFrom(long pixels) { layerFrom_ = pixels; }
  static constexpr long kLayerFrom = 1'500'000;
  // Whether the last frame's repaint copied the layer.
  bool layerUsed() const { return layerUsed_; }
  // On SDL's software renderer a fill blended over one opaque fill is filled opaque in the
  // colour the blend gives; off, every fill is blended as listed (the pictures this must
  // match, for tests).
  void setWorkOutFills(bool on) { workOutFills_ = on; }
  // How many fills were filled opaque so since the renderer was made.
  long fillsWorkedOut() const { return fillsWorkedOut_; }

 private:
  using Place = rt::DrawPlace;
  void drawItem(const rt::Item& item, const Place& at);
  void drawField(const rt::TextField& field, const Place& at);
  void drawRect(const rt::Item& item, const Place& at);
  void drawEllipse(const rt::Item& item, const Place& at);
  void drawLine(const rt::Item& item, const Place& at);
  void drawPolygon(const rt::Item& item, const Place& at);
  void drawText(const rt::Item& item, const Place& at);
  const CachedTexture& text(const std::string& text, int pixelSize, bool bold, rt::Color color, rt::Align align,
                            int wrapWidth, bool markup = true);
  void blit(const CachedTexture& picture, int x, int y, float alpha, const SDL_Rect* part = nullptr);
  void setClip(float x0, float y0, float x1, float y1);
  void restoreClip();

  void paint(const std::vector<SDL_Rect>& areas, size_t from);
  // Runs an operation within `area` (output pixels) on a target whose top-left pixel lies
  // at `origin` of the output.
  void run(const DrawOperation& op, const SDL_Rect& area, const SDL_Point& origin);
  // Whether the layer holds the start of this frame's list, making it on a whole repaint.
  bool useLayer(bool whole, const SDL_Rect& area, int width, int height);
  void dropLayer();
  // The opaque fill that alone lies beneath operation i within `area`, or none.
  const DrawOperation* colourBeneath(size_t i, size_t from, const SDL_Rect& area);
  // The pixel format the software renderer draws into now; 0 when unknown or not software.
  std::uint32_t targetFormat() const;
  bool blendedColour(std::uint32_t format, const DrawOperation& under, const DrawOperation& fill,
                     std::uint32_t& colour);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  Viewport view_;
  const rt::Stage* stage_ = nullptr;
  FrameList list_;
  std::vector<DrawOperation> previous_;
  std::vector<SDL_Rect> repainted_;
  bool whole_ = true;
  Viewport lastView_;
  int lastWidth_ = -1, lastHeight_ = -1;
  float lastTextScale_ = 1;
  // The layer and the operations drawn into it.
  SDL_Texture* layer_ = nullptr;
  int layerWidth_ = 0, layerHeight_ = 0;  // the output's size when it was made
  SDL_Rect layerArea_{0, 0, 0, 0};        // the output pixels it holds
  Viewport layerView_;
  std::vector<DrawOperation> layerOperations_;
  long layerFrom_ = kLayerFrom;
  bool layerUsed_ = false;
  // Fills worked out: per operation of the area being painted, 1 for an opaque fill, 2 for
  // a blended one filled opaque in flatColour_; the results of blends already found.
  bool software_ = false;
  bool workOutFills_ = true;
  long fillsWorkedOut_ = 0;
  std::vector<char> opaque_;
  std::vector<std::uint32_t> flatColour_;
  DrawOperation flatUnder_;
  std::unordered_map<std::uint64_t, std::uint32_t> blended_;
  SDL_Surface* probe_ = nullptr;
  SDL_Renderer* probeRenderer_ = nullptr;
};

}  // namespace cargas::frontend
