// The smallest program of the app's kind: an 800×480 SDL2 window with a rectangle and one
// line of DejaVu Sans text, one presented frame, then exit. bench/measure.sh times the app's
// launch to first frame and its peak memory against this.
//
// "software" draws as the app does where there is no GPU (SDL's software renderer, no
// OpenGL behind the window); otherwise SDL picks its default renderer, which SDL_RENDER_DRIVER
// can name. "--stay" keeps the window open, asleep in SDL_WaitEvent until it is closed: the
// idle cost of a static screen. "--animate N" first draws N frames at 24 a second, each
// the whole window with its rectangle moved: the cost of animating the whole area.
// "--size WxH" opens the window at that size, the picture scaled to it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BaselinePicture.h"

int main(int argc, char** argv) {
  bool software = false, stay = false;
  int frames = 0, width = baseline::kWidth, height = baseline::kHeight;
  for (int i = 1; i < argc; ++i) {
    software = software || std::strcmp(argv[i], "software") == 0;
    stay = stay || std::strcmp(argv[i], "--stay") == 0;
    if (std::strcmp(argv[i], "--animate") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
      width = baseline::kWidth;
      height = baseline::kHeight;
    }
  }
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
  const baseline::Title title = renderer != nullptr ? baseline::makeTitle(renderer) : baseline::Title{};
  if (title.texture == nullptr) {
    std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
    return 1;
  }
  if (width != baseline::kWidth || height != baseline::kHeight) {
    SDL_RenderSetScale(renderer, static_cast<float>(width) / baseline::kWidth,
                       static_cast<float>(height) / baseline::kHeight);
  }
  baseline::drawFrame(renderer, title);
  for (int i = 1; i <= frames; ++i) {
    SDL_Delay(1000 / 24);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {}
    baseline::drawFrame(renderer, title, i * 4 % (baseline::kWidth - 200));
  }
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
