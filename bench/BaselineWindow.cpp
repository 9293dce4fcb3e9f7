// The smallest program of the app's kind: an 800×480 SDL2 window with a rectangle and one
// line of DejaVu Sans text, one presented frame, then exit. bench/measure.sh times the app's
// launch to first frame and its peak memory against this.
//
// "software" draws as the app does where there is no GPU (SDL's software renderer, no
// OpenGL behind the window); otherwise SDL picks its default renderer, which SDL_RENDER_DRIVER
// can name. "--stay" keeps the window open, asleep in SDL_WaitEvent until it is closed: the
// idle cost of a static screen.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  bool software = false, stay = false;
  for (int i = 1; i < argc; ++i) {
    software = software || std::strcmp(argv[i], "software") == 0;
    stay = stay || std::strcmp(argv[i], "--stay") == 0;
  }
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  if (renderer == nullptr || font == nullptr) {
    std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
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
  for (SDL_Event event; stay && SDL_WaitEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
