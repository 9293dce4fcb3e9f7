// Pictures of the stage with no window: SDL's software renderer draws into a surface,
// exactly as the window draws, and SDL_image writes it as PNG.
#pragma once
#include <string>

#include "runtime/Stage.h"

struct SDL_Surface;

namespace cargas::frontend {

// The stage at `scale` pixels per unit (800×480 at 1) in a surface the caller frees;
// null with a reason in `error` when it could not be drawn.
SDL_Surface* renderStage(const rt::Stage& stage, float scale, std::string* error);

// Writes the stage at 800×480 to a PNG file; false with a reason in `error`.
bool writePng(const rt::Stage& stage, const std::string& path, std::string* error, float scale = 1);

}  // namespace cargas::frontend
