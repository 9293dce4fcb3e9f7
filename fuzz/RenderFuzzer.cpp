// Layouts drawn: any text loads, and each of its scenes, in both languages, is drawn by
// the software renderer at three output sizes, then drawn again after a few frames so
// that only what changed is painted. The sanitizers watch every conversion on the way;
// the properties:
// - every frame is drawn into a picture;
// - the renderer's pictures stay within what the outputs could show.
#include <SDL.h>

#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "frontend/render/StageRenderer.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/Viewport.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

using namespace cargas;
using fuzz::require;

namespace {

// Scenes drawn per input: each costs a few full pictures.
constexpr int kMostScenes = 3;

struct Output {
  int w, h;
};
constexpr Output kOutputs[] = {{800, 480}, {333, 701}, {5, 3}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rt::SceneLibrary library;
  library.load(text, "fuzz.layout");
  rt::Stage stage(library);
  int frame = 1;
  for (const auto& name : library.layoutNames()) {
    if (frame > 2 * kMostScenes) break;
    for (const std::string& scene : {name, name + "_EN"}) stage.setFrameScene(frame++, scene);
  }
  for (const Output& out : kOutputs) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out.w, out.h, 32, SDL_PIXELFORMAT_RGB888);
    require(surface != nullptr, "no surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    require(renderer != nullptr, "no software renderer");
    {
      frontend::StageRenderer painter(renderer);
      const frontend::Viewport view = frontend::fitViewport(out.w, out.h);
      for (int f = 1; f < frame; ++f) {
        stage.playTimeline(f);
        stage.stopTimeline();
        stage.tick();
        painter.draw(stage, view);
        for (int t = 0; t < 3; ++t) stage.tick();
        stage.pointerMove(rt::kStageWidth / 2, rt::kStageHeight / 2);
        painter.draw(stage, view);
        // Each picture the cache keeps is at most an output's size; it keeps at most a
        // frame's worth twice over, and a frame has a few hundred pictures at most.
        require(painter.textures().bytes() <= 2000u * static_cast<size_t>(out.w) * out.h * 4 + (64u << 20),
                "the renderer keeps " + std::to_string(painter.textures().bytes()) + " bytes of pictures");
      }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  return 0;
}
