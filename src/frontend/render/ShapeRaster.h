// Anti-aliased shapes drawn on the CPU from exact coverage (signed distances to their
// edges), as pictures the renderer keeps as textures. Straight edges on whole pixels
// come out sharp; curves and slopes get smooth edges. ARGB8888, colour not premultiplied.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

struct SDL_Surface;

namespace cargas::frontend {

struct Point {
  float x = 0, y = 0;
};

// The pixels of a picture that are made: a w × h part whose top-left corner lies at
// (x, y) in the whole picture.
struct PixelPart {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Paint {
  bool hasFill = false;
  rt::Color fill = 0;
  float strokeWidth = 0;  // pixels; 0 for no outline
  rt::Color stroke = 0;
};

// A rounded rectangle filling a w × h picture, `radius` at its outer edge. The outline
// runs inside the outer edge; the fill starts `fillInset` pixels in, under the outline.
// Only `part` of the picture is made.
SDL_Surface* rasterRoundedRect(int w, int h, float radius, float fillInset, const Paint& paint, const PixelPart& part);
// An ellipse with radii rx, ry around (cx, cy); its outline is centred on that edge. Only
// pixels near the edge take a distance; `everyPixel` takes one for each, the picture the
// shortcut must match. `work`, when given, counts the distances taken.
SDL_Surface* rasterEllipse(int w, int h, Point centre, float rx, float ry, const Paint& paint, bool everyPixel = false,
                           size_t* work = nullptr);
// A closed polygon, filled even-odd, its outline centred on its edges. Its cost grows
// with its pixels and its edges, not their product.
// `work`, when given, counts the edge visits and pixels it took.
SDL_Surface* rasterPolygon(int w, int h, const std::vector<Point>& points, const Paint& paint, size_t* work = nullptr);
// A straight line with square-cut ends.
SDL_Surface* rasterLine(int w, int h, Point a, Point b, float width, rt::Color color);

// "x,y x,y …": numbers taken in pairs, within the layouts' range; stray characters are
// skipped.
std::vector<Point> parsePoints(const std::string& text);

}  // namespace cargas::frontend
