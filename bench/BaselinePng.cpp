// The headless counterpart of baseline_window: the same rectangle and line of text drawn by
// SDL's software renderer into an 800×480 surface and written as PNG to the path given.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: baseline_png FILE.png\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "baseline_png: %s\n", TTF_GetError());
    return 1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  if (renderer == nullptr || font == nullptr) {
    std::fprintf(stderr, "baseline_png: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0xF4, 0xF6, 0xFA, 0xFF);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 0xC0, 0x39, 0x2B, 0xFF);
  const SDL_Rect bar{0, 0, 800, 48};
  SDL_RenderFillRect(renderer, &bar);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Fuerza neta sobre una carga", SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  const SDL_Rect at{20, (48 - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
  SDL_RenderPresent(renderer);
  const int status = IMG_SavePNG(surface, argv[1]) == 0 ? 0 : 1;
  if (status != 0) std::fprintf(stderr, "baseline_png: %s\n", IMG_GetError());
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
  return status;
}
