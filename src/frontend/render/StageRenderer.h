// Draws a stage into an SDL_Renderer: the scene's background, the scene's objects, then
// the overlay's, each object's items then its children, at the viewport's scale. Texts
// are rendered at the output's pixel size and kept between frames.
#pragma once
#include <memory>
#include <string>

#include "frontend/render/Viewport.h"
#include "runtime/DrawWalk.h"
#include "runtime/Item.h"
#include "runtime/Stage.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace cargas::frontend {

class TextureCache;
struct CachedTexture;

class StageRenderer {
 public:
  explicit StageRenderer(SDL_Renderer* renderer);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Draws the stage's area only (clipped to it); the caller clears the bars and presents.
  void draw(const rt::Stage& stage, const Viewport& viewport);
  // Forgets every texture, for a renderer that lost them.
  void dropTextures();
  // Rendered texts and shapes, for tests and measurements.
  const TextureCache& textures() const { return *textures_; }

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

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  Viewport view_;
  const rt::Stage* stage_ = nullptr;
};

}  // namespace cargas::frontend
