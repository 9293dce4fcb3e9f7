// The window on an X server, drawn by SDL's software renderer: after every frame the
// window on the display holds, pixel for pixel, the frame the window's surface keeps,
// through typing, Calculate, the keypad closing and a screen left, each of which sends
// the display only what it repainted.
#include <SDL.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frontend/sdl/Window.h"
#include "support/AppFixture.h"

namespace cargas::frontend {

// Pixels of the window's surface that the display shows otherwise; -1 when the window
// cannot be read yet (not mapped), or at all (then `why` says why).
long differingPixels(SDL_Window* window, std::string& why);

namespace {

class WindowOnX : public testing::AppFixture {};

TEST_F(WindowOnX, TheDisplayShowsEveryFrameTheWindowKeeps) {
  go("0113_menu_fuerza");
  const std::vector<std::function<void()>> steps = {
      [&] { tap("cajaq1"); },         [&] { tap("tecla1_btn"); },          [&] { tap("tecla2_btn"); },
      [&] { tap("tecla_coma_btn"); }, [&] { tap("tecla5_btn"); },          [&] { tap("cajax2"); },
      [&] { tap("tecla3_btn"); },     [&] { tap("calcularFuerza2_btn"); }, [&] { back(); }};
  size_t next = 0;
  int compared = 0, calls = 0;
  std::vector<std::string> failures;
  std::string why;
  WindowOptions options;
  options.useGpuWhenPresent = false;
  options.initialScale = 1.25f;
  // A clock that moves a frame's time each time it is read, so animations play at once.
  std::uint64_t now = 0;
  options.clockRate = 1000;
  options.clock = [&] { return now += 1000 / rt::kFramesPerSecond + 1; };
  options.afterFrame = [&] {
    SDL_Window* window = SDL_GetWindowFromID(1);
    if (window == nullptr || ++calls > 5000) {
      failures.push_back(window == nullptr ? "no window" : "the window never settled");
      return false;
    }
    const long differ = differingPixels(window, why);
    if (differ >= 0) ++compared;
    if (differ > 0 && failures.size() < 8)
      failures.push_back("after step " + std::to_string(next) + ": " + std::to_string(differ) + " pixels");
    if (!why.empty()) return false;
    // Each step once what the last one started has played out, and the window read.
    if (stage->animating() || differ < 0) return true;
    if (next == steps.size()) return false;
    steps[next++]();
    return true;
  };
  ASSERT_EQ(runWindow(*stage, options), 0);
  EXPECT_TRUE(why.empty()) << why;
  EXPECT_EQ(next, steps.size()) << "the steps did not all run";
  EXPECT_GT(compared, static_cast<int>(steps.size())) << "the display was hardly read";
  std::string all;
  for (const std::string& f : failures) all += "\n  " + f;
  EXPECT_TRUE(failures.empty()) << "the display differs from the kept frame:" << all;
}

}  // namespace
}  // namespace cargas::frontend
