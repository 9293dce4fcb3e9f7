// The window loop on SDL's dummy video driver: the clock, taps, keys and the way out.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/sdl/Window.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::frontend {
namespace {

constexpr const char* kLayout = R"(
timeline run frames=6 autoplay
end
scene S
  button b 10 10 100 100
    rect 0 0 100 100 fill=#FF0000
  end
  clip c 300 300 10 10 timeline=run class=K
  end
  field f 500 50 100 40
  button go 500 0 100 40
    rect 0 0 100 40 fill=#00FF00
  end
end
)";

// Restores an environment variable when it goes.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(Window, WithoutADisplayItSaysSoOnceAndFails) {
  struct Row {
    const char* label;
    const char* driver;
  };
  // SDL would fall back to an invisible driver when none is named and no display is set.
  const Row rows[] = {{"no display set", nullptr}, {"a driver that does not exist", "no-such-driver"}};
  for (const Row& r : rows) {
    EnvVar driver("SDL_VIDEODRIVER", r.driver);
    EnvVar x11("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    rt::SceneLibrary library;
    rt::Stage stage(library);
    testing::internal::CaptureStderr();
    const int status = runWindow(stage, WindowOptions{});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0) << r.label;
    EXPECT_EQ(err.rfind("cargas: no display available", 0), 0u) << r.label << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << r.label << ": " << err;
  }
}

// A display that is named but cannot be opened is a different fault from no display at
// all: the message names it rather than asking for DISPLAY to be set.
TEST(Window, ADisplayThatCannotBeOpenedIsNamed) {
  EnvVar driver("SDL_VIDEODRIVER", nullptr);
  EnvVar x11("DISPLAY", ":1197");
  EnvVar wayland("WAYLAND_DISPLAY", nullptr);
  rt::SceneLibrary library;
  rt::Stage stage(library);
  testing::internal::CaptureStderr();
  const int status = runWindow(stage, WindowOptions{});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_EQ(err.rfind("cargas: cannot open the display :1197", 0), 0u) << err;
  EXPECT_EQ(err.find("set DISPLAY"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event mouseUp(float x, float y, Uint32 which) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  return e;
}

TEST(Window, TicksAtItsFrameRateAndDeliversInput) {
  EnvVar driver("SDL_VIDEODRIVER", "dummy");
  rt::SceneLibrary library;
  library.load(kLayout, "window.layout");
  ASSERT_TRUE(library.errors().empty()) << library.errors().front();
  rt::Stage stage(library);
  std::vector<int> frames;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
  int taps = 0;
  for (int f = 2; f <= 6; ++f) {
    stage.setClassFrameAction("K", f, [&, f](rt::Clip&) {
      frames.push_back(f);
      if (f == 2) {
        push(mouseUp(60, 60, 0));
        push(mouseUp(60, 60, SDL_TOUCH_MOUSEID));  // a touch's mouse echo
        SDL_Event finger{};
        finger.type = SDL_FINGERUP;
        finger.tfinger.touchId = 1;
        finger.tfinger.x = 60.0f / 800;
        finger.tfinger.y = 60.0f / 480;
        push(finger);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, "e−", sizeof text.text.text);
        push(text);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        push(key);
        key.key.keysym.sym = SDLK_LEFT;
        push(key);
      }
      if (f == 3) {
        // A finger dragged across the button: its moves reach it, and the release is no tap.
        SDL_Event finger{};
        finger.tfinger.touchId = 1;
        for (auto [type, x, y] : {std::tuple{SDL_FINGERDOWN, 60, 60},
                                  {SDL_FINGERMOTION, 75, 64},
                                  {SDL_FINGERMOTION, 90, 70},
                                  {SDL_FINGERUP, 90, 70}}) {
          finger.type = type;
          finger.tfinger.x = static_cast<float>(x) / 800;
          finger.tfinger.y = static_cast<float>(y) / 480;
          push(finger);
        }
      }
      if (f == 6) stage.quit();
    });
  }
  stage.setFrameScene(1, "S");
  stage.showSceneStopped("S");
  stage.scene()->button("b")->click.add("count", [&](rt::DisplayObject&) { ++taps; });
  float draggedX = 0, draggedY = 0;
  int moves = 0;
  stage.scene()->button("b")->drag.add("follow", [&](rt::DisplayObject&, float dx, float dy) {
    draggedX += dx;
    draggedY += dy;
    ++moves;
  });
  stage.keyDown = [&](rt::KeyEvent& e) { keys.emplace_back(e.charCode, e.keyCode); };

  // A clock of milliseconds that moves only when the loop sleeps, and a step each time it
  // is read, so a loop that spun instead of sleeping would still end, but with many reads.
  std::uint64_t now = 0;
  int reads = 0, sleeps = 0;
  WindowOptions options;
  options.initialScale = 1;
  options.clockRate = 1000;
  options.clock = [&] {
    ++reads;
    return now++;
  };
  options.sleep = [&](int ms) {
    ++sleeps;
    now += ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
  };
  const int status = runWindow(stage, options);

  ASSERT_EQ(status, 0);
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6}));
  // Five ticks at 24 a second: the loop sleeps until each is due instead of spinning.
  EXPECT_GE(now, 4u * 1000 / rt::kFramesPerSecond);
  EXPECT_GE(sleeps, 4);
  EXPECT_LE(reads, 5 * 6) << "the clock is read a few times a frame, not in a loop";
  EXPECT_EQ(taps, 2) << "the mouse and the finger tap, the touch's echo does not, nor a drag";
  EXPECT_NEAR(draggedX, 30, 0.5);
  EXPECT_NEAR(draggedY, 10, 0.5);
  EXPECT_EQ(moves, 2) << "each move of the finger, as it happens";
  // With no focus ring shown, an arrow reaches the app's key handler as a key that types nothing.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> want{
      {'e', 'E'}, {0x2212, 0}, {0, rt::kKeyBack}, {0, rt::kKeyLeft}};
  EXPECT_EQ(keys, want);
}

// The keyboard reaches a box and a button through the window's own key events: Tab puts
// the ring on the box, a typed character taps it first, Tab and Return press the button.
TEST(Window, TheKeyboardMovesTheRingTypesAndPresses) {
  EnvVar driver("SDL_VIDEODRIVER", "dummy");
  rt::SceneLibrary library;
  library.load(kLayout, "window.layout");
  rt::Stage stage(library);
  std::vector<std::string> seen;
  SDL_Event tab{};
  tab.type = SDL_KEYDOWN;
  tab.key.keysym.sym = SDLK_TAB;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "5", sizeof text.text.text);
  SDL_Event enter = tab;
  enter.key.keysym.sym = SDLK_RETURN;
  stage.setClassFrameAction("K", 2, [&](rt::Clip&) {
    push(tab);
    push(text);
    push(tab);
    push(enter);
  });
  // Should the keys go astray, the run still ends.
  stage.setClassFrameAction("K", 4, [&](rt::Clip&) { stage.quit(); });
  stage.setFrameScene(1, "S");
  stage.showSceneStopped("S");
  stage.scene()->field("f")->focusIn.add("seen", [&](rt::TextField&) { seen.push_back("focus f"); });
  stage.scene()->button("go")->click.add("seen", [&](rt::DisplayObject&) {
    seen.push_back("click go");
    stage.quit();
  });
  stage.softKeyboardRequest = [] { return true; };
  stage.keyDown = [&](rt::KeyEvent& e) {
    if (e.charCode != 0) seen.push_back(std::string("key ") + static_cast<char>(e.charCode));
  };
  WindowOptions options;
  options.initialScale = 1;
  ASSERT_EQ(runWindow(stage, options), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"focus f", "key 5", "click go"}));
}

}  // namespace
}  // namespace cargas::frontend
