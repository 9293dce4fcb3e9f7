#include "frontend/render/PngShot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "frontend/render/StageRenderer.h"

namespace cargas::frontend {
namespace {

void setError(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + SDL_GetError();
}

}  // namespace

SDL_Surface* renderStage(const rt::Stage& stage, float scale, std::string* error) {
  if (!(scale > 0)) scale = 1;
  const int w = static_cast<int>(std::lround(rt::kStageWidth * scale));
  const int h = static_cast<int>(std::lround(rt::kStageHeight * scale));
  // The pixel format of an X11 window surface, so blending rounds the same way.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) {
    setError(error, "cannot create a surface");
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    setError(error, "cannot create a software renderer");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    StageRenderer stageRenderer(renderer);
    stageRenderer.draw(stage, fitViewport(w, h));
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool writePng(const rt::Stage& stage, const std::string& path, std::string* error, float scale) {
  SDL_Surface* surface = renderStage(stage, scale, error);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) setError(error, "cannot write " + path);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace cargas::frontend
