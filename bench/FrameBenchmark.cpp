// Times the app's own work on the real authoring data, with no window: reading the layouts,
// building the app, and drawing the busiest screen (the net-force calculator with the keypad
// shown) with StageRenderer into an SDL software renderer's kept surface, as the window
// does, at 800×480, 1600×960 and 3840×2160. Each frame figure has a floor measured in the
// same run at the same size, alternating with it: presenting one full-window texture that
// holds the frame, the least any redraw of the whole window costs. At 800×480 it also times
// the diagram panel on that screen: a key to its redrawn picture, and one frame of turning
// it. Prints "figure NAME MS" lines for bench/measure.sh.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PanelDiagrama.h"
#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "frontend/render/StageRenderer.h"
#include "frontend/render/Viewport.h"
#include "runtime/SceneLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fe = cargas::frontend;

constexpr const char* kBusiestScene = "0113_menu_fuerza";
constexpr const char* kCalculate = "calcularFuerza2_btn";

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void command(fe::App& app, const std::string& line) {
  std::ostringstream ignored;
  std::string error;
  if (!fe::runCommand(app, line, ignored, error)) {
    std::fprintf(stderr, "bench_frame: '%s': %s\n", line.c_str(), error.c_str());
    std::exit(1);
  }
}

// A surface with SDL's software renderer, in the window surface's pixel format: it keeps
// its pixels between frames, as the window's surface does.
struct SoftwareTarget {
  SoftwareTarget(int w, int h) : width(w), height(h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
      std::fprintf(stderr, "bench_frame: no software renderer: %s\n", SDL_GetError());
      std::exit(1);
    }
    // The floor's picture: a whole window of pixels.
    full = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
  }
  // The floor's picture becomes what the target shows. Copying a picture of zeros, as a new
  // texture holds, takes a fifth less time at 3840×2160 than copying a frame's pixels, which
  // would put the floor below what presenting any real frame costs.
  void keepShownForFloor() {
    std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (full != nullptr &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) == 0)
      SDL_UpdateTexture(full, nullptr, pixels.data(), width * 4);
  }
  ~SoftwareTarget() {
    if (full != nullptr) SDL_DestroyTexture(full);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  // The least a frame that shows the whole window anew costs.
  void presentWhole() {
    SDL_RenderCopy(renderer, full, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  int width, height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* full = nullptr;
};

// A frame as the window draws one: what changed, then the present.
void drawStage(SoftwareTarget& target, fe::StageRenderer& drawer, const cargas::rt::Stage& stage) {
  drawer.draw(stage, fe::fitViewport(target.width, target.height));
  SDL_RenderPresent(target.renderer);
}

double medianOf(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(msSince(start));
  }
  return median(times);
}

void figure(const std::string& name, double ms) { std::printf("figure %s %.4f\n", name.c_str(), ms); }

// Times `work` and the floor in turn, `runs` times each; `prepare` runs untimed before
// each timed work. Prints NAME and NAME_floor.
void paired(const std::string& name, int runs, SoftwareTarget& target, const std::function<void()>& prepare,
            const std::function<void()>& work, bool worst = false) {
  std::vector<double> times, floors;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    target.presentWhole();
    floors.push_back(msSince(start));
    prepare();
    start = Clock::now();
    work();
    times.push_back(msSince(start));
  }
  figure(name, median(times));
  figure(name + "_floor", median(floors));
  if (worst) figure(name + "_worst", *std::max_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 200;
  char dataTemplate[] = "/tmp/cargas-bench-XXXXXX";
  if (mkdtemp(dataTemplate) == nullptr) {
    std::perror("bench_frame: mkdtemp");
    return 1;
  }
  fe::AppOptions options;
  options.assetsDir = fe::findAssetsDir(argv[0]);
  options.dataDir = dataTemplate;

  // Start-up work: the layouts read and parsed, then the whole app built on them.
  figure("load_layouts", medianOf(std::max(5, runs / 10), [&] {
           cargas::rt::SceneLibrary library;
           fe::loadAssets(options.assetsDir, library);
         }));
  figure("build_app", medianOf(std::max(5, runs / 10), [&] { fe::App app(options); }));

  // The intro as the window plays it at 1000×600 (the size the intro's CPU is measured at),
  // from a fresh app to the main menu settled: every frame the clock asks for is drawn. The
  // intro's frames and the menu's entry are timed apart; "intro" as the only argument
  // prints each frame's time and repainted pixels too.
  {
    const bool each = argc > 1 && std::string(argv[1]) == "intro";
    const bool only = argc > 1 && std::string(argv[1]) == "intro-only";
    std::vector<double> intro, menu;
    for (int i = 0; i < (each ? 1 : 15); ++i) {
      fe::App fresh(options);
      cargas::rt::Stage& s = fresh.stage();
      SoftwareTarget target(1000, 600);
      fe::StageRenderer drawer(target.renderer);
      double inIntro = 0, inMenu = 0;
      for (int frame = 0; frame < 200 && (frame == 0 || s.animating()); ++frame) {
        const bool menuShown = s.scene() != nullptr && s.scene()->name() != "intro";
        if (frame > 0) s.tick();
        const auto start = Clock::now();
        if (s.takeDirty() || frame == 0) drawStage(target, drawer, s);
        const double ms = msSince(start);
        (menuShown ? inMenu : inIntro) += ms;
        if (each) {
          long pixels = 0;
          for (const SDL_Rect& r : drawer.repainted()) pixels += static_cast<long>(r.w) * r.h;
          std::printf("frame %d %s %.3f ms %ld px\n", frame, s.scene() != nullptr ? s.scene()->name().c_str() : "-", ms,
                      pixels);
        }
      }
      intro.push_back(inIntro);
      menu.push_back(inMenu);
    }
    figure("intro_frames@1000x600", median(intro));
    figure("menu_entry_frames@1000x600", median(menu));
    if (each || only) return 0;
  }

  fe::App app(options);
  cargas::rt::Stage& stage = app.stage();
  command(app, "settle");
  command(app, std::string("goto ") + kBusiestScene);
  command(app, "settle");
  command(app, "tap cajaq1");
  command(app, "settle");
  // Each Calculate gets new input, so its result is a text never drawn before, as for a user.
  command(app, "set cajaq2 -2E-6");
  command(app, "set cajax2 3");
  command(app, "set cajay2 4");
  command(app, "set cajaq3 5E-7");
  command(app, "set cajaz3 -1.5");

  const int sizes[][2] = {{800, 480}, {1600, 960}, {3840, 2160}};
  for (const auto& size : sizes) {
    const std::string at = "@" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
    // The biggest screen is slow enough that fewer runs give as steady a median.
    const int n = size[0] > 2000 ? std::max(5, runs / 4) : runs;
    SoftwareTarget target(size[0], size[1]);
    fe::StageRenderer drawer(target.renderer);
    {
      const auto start = Clock::now();
      drawStage(target, drawer, stage);
      figure("busiest_first_frame" + at, msSince(start));
    }
    target.keepShownForFloor();
    // Every pixel of the stage again, as after a resize: the most a frame can cost.
    paired(
        "busiest_whole" + at, n, target, [&] { drawer.invalidate(); }, [&] { drawStage(target, drawer, stage); });
    // The keypad's digit typed into the field: the field's text changes.
    int typed = 0;
    paired(
        "key_to_frame" + at, n, target,
        [&] {
          if (++typed % 8 == 0) command(app, "set cajaq1 ");
          drawStage(target, drawer, stage);
        },
        [&] {
          command(app, "tap tecla7_btn");
          drawStage(target, drawer, stage);
        });
    // Calculate: the results change, the keypad closes.
    int round = 0;
    paired(
        "tap_to_frame" + at, n, target,
        [&] {
          command(app, "tap cajaq1");  // the keypad back, for this round
          command(app, "settle");
          command(app, "set cajaq1 " + std::to_string(++round) + "E-6");
          drawStage(target, drawer, stage);
        },
        [&] {
          command(app, std::string("tap ") + kCalculate);
          drawStage(target, drawer, stage);
        },
        true);
    command(app, "tap cajaq1");
    command(app, "settle");
    drawStage(target, drawer, stage);
  }

  // The diagram over the busiest screen: five charges, the keypad shown on the fifth
  // charge's row, the panel open above it. A key rebuilds the picture from the fields and
  // draws it; a turning frame is one move of a drag across the panel, each to a new view.
  {
    command(app, std::string("goto ") + kBusiestScene);
    command(app, "settle");
    for (const char* line : {"set cajaq1 1E-6", "set cajaq2 2E-6", "set cajax2 3", "set cajaq3 -1E-6", "set cajay3 4",
                             "set cajaq4 -3E-6", "set cajax4 -2", "set cajay4 -2", "set cajaz4 1", "set cajaq5 1E-9",
                             "set cajax5 1", "set cajay5 1", "tap cajaz5", "settle", "tap diagrama_btn", "type 2"}) {
      command(app, line);
    }
    SoftwareTarget target(800, 480);
    fe::StageRenderer drawer(target.renderer);
    drawStage(target, drawer, stage);
    target.keepShownForFloor();
    int typed = 0;
    paired(
        "diagram_key_to_frame@800x480", runs, target,
        [&] {
          if (++typed % 6 == 0) command(app, "set cajaz5 2");
          drawStage(target, drawer, stage);
        },
        [&] {
          command(app, "tap tecla7_btn");
          drawStage(target, drawer, stage);
        });
    const cargas::rt::Rect panel = app.controller().panelDiagrama().pieza()->findChild("diagrama_vista")->stageBounds();
    const float y = panel.y + panel.h / 2;
    float x = panel.x + 20;
    stage.pointerDown(x, y);
    paired(
        "diagram_turn_frame@800x480", runs, target, [&] {},
        [&] {
          x += 3;
          if (x > panel.x + panel.w - 20) x = panel.x + 20;  // a jump back is one more move
          stage.pointerMove(x, y);
          drawStage(target, drawer, stage);
        });
    stage.tap(x, y);
  }

  std::error_code ec;
  std::filesystem::remove_all(dataTemplate, ec);
  return 0;
}
