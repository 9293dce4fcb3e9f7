// Turns a laid-out text into one picture: every run and arrow in a single colour over
// transparency, ready to become one texture.
#pragma once
#include "frontend/render/TextLayout.h"
#include "runtime/Geometry.h"

struct SDL_Surface;

namespace cargas::frontend {

// An ARGB8888 surface covering the layout's ink box (its pixel (0, 0) is the layout's
// (inkLeft, inkTop)); null when there is nothing to draw, or when it would hold more than
// `mostPixels` (a text far larger than any output). The caller frees it.
SDL_Surface* rasterizeText(const TextLayout& layout, rt::Color color, long long mostPixels = 1LL << 25);

}  // namespace cargas::frontend
