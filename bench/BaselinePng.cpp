// The headless counterpart of baseline_window: the same rectangle and line of text drawn by
// SDL's software renderer into an 800×480 surface and written as PNG to the path given.
#include <SDL_image.h>

#include <cstdio>

#include "BaselinePicture.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: baseline_png FILE.png\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "baseline_png: %s\n", TTF_GetError());
    return 1;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, baseline::kWidth, baseline::kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  const baseline::Title title = renderer != nullptr ? baseline::makeTitle(renderer) : baseline::Title{};
  if (title.texture == nullptr) {
    std::fprintf(stderr, "baseline_png: %s\n", SDL_GetError());
    return 1;
  }
  baseline::drawFrame(renderer, title);
  const int status = IMG_SavePNG(surface, argv[1]) == 0 ? 0 : 1;
  if (status != 0) std::fprintf(stderr, "baseline_png: %s\n", IMG_GetError());
  SDL_DestroyTexture(title.texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
  return status;
}
