// The smallest program of the app's kind: an 800×480 SDL2 window with a rectangle and one
// line of DejaVu Sans text, one presented frame, then exit. bench/measure.sh times the app's
// launch to first frame and its peak memory against this.
//
// "software" draws as the app does where there is no GPU (SDL's software renderer, no
// OpenGL behind the window); otherwise SDL picks its default renderer, which SDL_RENDER_DRIVER
// can name. "--stay" keeps the window open, asleep in SDL_WaitEvent until it is closed: the
// idle cost of a static screen.
#include <cstdio>
#include <cstring>

#include "BaselinePicture.h"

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
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, baseline::kWidth,
                                        baseline::kHeight, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
  const baseline::Title title = renderer != nullptr ? baseline::makeTitle(renderer) : baseline::Title{};
  if (title.texture == nullptr) {
    std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
    return 1;
  }
  baseline::drawFrame(renderer, title);
  for (SDL_Event event; stay && SDL_WaitEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyTexture(title.texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
