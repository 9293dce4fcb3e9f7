// Times the app's own work on the real authoring data, with no window: reading the layouts,
// building the app, and drawing the busiest screen (the net-force calculator with the keypad
// shown) with StageRenderer into an 800×480 SDL software renderer, as the window does. A tap
// on Calculate is timed through to the redrawn frame. Each figure comes with a baseline taken
// in the same run on the same renderer: a frame of the baseline programs' rectangle and line
// of text. Prints "figure NAME MS" lines for bench/measure.sh.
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

#include "BaselinePicture.h"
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
constexpr int kWidth = 800, kHeight = 480;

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

// An 800×480 surface with SDL's software renderer, in the window surface's pixel format.
struct SoftwareTarget {
  SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
      std::fprintf(stderr, "bench_frame: no software renderer: %s\n", SDL_GetError());
      std::exit(1);
    }
  }
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// A frame as the window draws one: the bars cleared, the stage, the present.
void drawStage(SoftwareTarget& target, fe::StageRenderer& drawer, const cargas::rt::Stage& stage) {
  SDL_SetRenderDrawColor(target.renderer, 0x18, 0x1B, 0x20, 0xFF);
  SDL_RenderClear(target.renderer);
  drawer.draw(stage, fe::fitViewport(kWidth, kHeight));
  SDL_RenderPresent(target.renderer);
}

// The baseline programs' frame, its text already a texture as the app's texts are.
struct BaselineFrame {
  explicit BaselineFrame(SDL_Renderer* r) : renderer(r) {
    if (TTF_WasInit() == 0) TTF_Init();
    title = baseline::makeTitle(renderer);
  }
  ~BaselineFrame() {
    if (title.texture != nullptr) SDL_DestroyTexture(title.texture);
  }
  BaselineFrame(const BaselineFrame&) = delete;
  BaselineFrame& operator=(const BaselineFrame&) = delete;
  void draw() const { baseline::drawFrame(renderer, title); }
  SDL_Renderer* renderer;
  baseline::Title title;
};

double medianOf(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(msSince(start));
  }
  return median(times);
}

void figure(const char* name, double ms) { std::printf("figure %s %.4f\n", name, ms); }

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

  fe::App app(options);
  cargas::rt::Stage& stage = app.stage();
  command(app, "settle");
  command(app, std::string("goto ") + kBusiestScene);
  command(app, "settle");
  command(app, "tap cajaq1");
  command(app, "settle");

  SoftwareTarget target;
  BaselineFrame baseline(target.renderer);
  std::vector<double> base, busy;
  fe::StageRenderer drawer(target.renderer);
  {
    const auto start = Clock::now();
    drawStage(target, drawer, stage);
    figure("busiest_first_frame", msSince(start));
  }
  // Interleaved, so both feel the same noise.
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    baseline.draw();
    base.push_back(msSince(start));
    start = Clock::now();
    drawStage(target, drawer, stage);
    busy.push_back(msSince(start));
  }
  figure("baseline_frame", median(base));
  figure("busiest_frame", median(busy));

  // Each Calculate gets new input, so its result is a text never drawn before, as for a user.
  command(app, "set cajaq2 -2E-6");
  command(app, "set cajax2 3");
  command(app, "set cajay2 4");
  command(app, "set cajaq3 5E-7");
  command(app, "set cajaz3 -1.5");
  std::vector<double> taps, tapBase;
  for (int i = 0; i < runs; ++i) {
    command(app, "set cajaq1 " + std::to_string(i + 1) + "E-6");
    stage.takeDirty();
    auto start = Clock::now();
    baseline.draw();
    tapBase.push_back(msSince(start));
    start = Clock::now();
    command(app, std::string("tap ") + kCalculate);
    if (stage.takeDirty()) drawStage(target, drawer, stage);
    taps.push_back(msSince(start));
    command(app, "tap cajaq1");  // the keypad back, for the next round
    command(app, "settle");
    drawStage(target, drawer, stage);
  }
  figure("tap_baseline_frame", median(tapBase));
  figure("tap_to_frame", median(taps));
  figure("tap_to_frame_worst", *std::max_element(taps.begin(), taps.end()));

  std::error_code ec;
  std::filesystem::remove_all(dataTemplate, ec);
  return 0;
}
