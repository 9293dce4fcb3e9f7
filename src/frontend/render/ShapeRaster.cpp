#include "frontend/render/ShapeRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace cargas::frontend {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();

// Coverage of a pixel whose centre lies `d` pixels outside an edge.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Coverage of a band `width` wide around an edge at distance |d|.
float bandCoverage(float d, float width) {
  if (width < 1) return width * std::clamp(1 - std::fabs(d), 0.0f, 1.0f);
  return std::clamp(width / 2 + 0.5f - std::fabs(d), 0.0f, 1.0f);
}

float roundBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
  const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  if (hx <= 0 || hy <= 0) return kFar;
  r = std::clamp(r, 0.0f, std::min(hx, hy));
  const float qx = std::fabs(px - (x0 + hx)) - (hx - r);
  const float qy = std::fabs(py - (y0 + hy)) - (hy - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Paints every pixel from the fill and outline coverage at its centre, the outline over
// the fill.
template <typename Cover>
SDL_Surface* paint(int w, int h, const Paint& p, Cover cover) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  const bool stroked = p.strokeWidth > 0;
  const float fr = static_cast<float>((p.fill >> 16) & 0xFF), fg = static_cast<float>((p.fill >> 8) & 0xFF),
              fb = static_cast<float>(p.fill & 0xFF);
  const float sr = static_cast<float>((p.stroke >> 16) & 0xFF), sg = static_cast<float>((p.stroke >> 8) & 0xFF),
              sb = static_cast<float>(p.stroke & 0xFF);
  const Uint32 clear = (stroked ? p.stroke : p.fill) & 0xFFFFFFu;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      float fa = 0, sa = 0;
      cover(x + 0.5f, y + 0.5f, fa, sa);
      if (!p.hasFill) fa = 0;
      if (!stroked) sa = 0;
      const float a = sa + fa * (1 - sa);
      if (a <= 0) {
        row[x] = clear;
        continue;
      }
      const float kf = fa * (1 - sa) / a, ks = sa / a;
      const auto ch = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
      row[x] = (ch(a * 255) << 24) | (ch(fr * kf + sr * ks) << 16) | (ch(fg * kf + sg * ks) << 8) | ch(fb * kf + sb * ks);
    }
  }
  return s;
}

}  // namespace

SDL_Surface* rasterRoundedRect(int w, int h, float radius, float fillInset, const Paint& p) {
  const float W = static_cast<float>(w), H = static_cast<float>(h), sw = p.strokeWidth;
  return paint(w, h, p, [&](float x, float y, float& fa, float& sa) {
    fa = coverage(roundBoxDistance(x, y, fillInset, fillInset, W - fillInset, H - fillInset, radius - fillInset));
    if (sw <= 0) return;
    const float outer = coverage(roundBoxDistance(x, y, 0, 0, W, H, radius));
    const float inner = coverage(roundBoxDistance(x, y, sw, sw, W - sw, H - sw, radius - sw));
    sa = std::max(0.0f, outer - inner);
  });
}

SDL_Surface* rasterEllipse(int w, int h, Point c, float rx, float ry, const Paint& p) {
  if (rx <= 0 || ry <= 0) return nullptr;
  return paint(w, h, p, [&](float x, float y, float& fa, float& sa) {
    // A close estimate of the distance to an ellipse: the implicit function over its
    // gradient; exact for circles.
    const float u = (x - c.x) / rx, v = (y - c.y) / ry;
    const float k0 = std::hypot(u, v), k1 = std::hypot(u / rx, v / ry);
    const float d = k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
    fa = coverage(d);
    sa = bandCoverage(d, p.strokeWidth);
  });
}

SDL_Surface* rasterPolygon(int w, int h, const std::vector<Point>& pts, const Paint& p) {
  if (pts.size() < 2) return nullptr;
  const size_t n = pts.size();
  return paint(w, h, p, [&](float x, float y, float& fa, float& sa) {
    const Point q{x, y};
    float dist = kFar;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point& a = pts[i];
      const Point& b = pts[j];
      dist = std::min(dist, segmentDistance(q, a, b));
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    fa = n >= 3 ? coverage(inside ? -dist : dist) : 0;
    sa = bandCoverage(dist, p.strokeWidth);
  });
}

SDL_Surface* rasterLine(int w, int h, Point a, Point b, float width, rt::Color color) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  if (len <= 0 || width <= 0) return nullptr;
  const float ux = dx / len, uy = dy / len;
  const float strength = std::min(width, 1.0f);
  const float half = std::max(width, 1.0f) / 2;
  Paint p;
  p.hasFill = true;
  p.fill = color;
  return paint(w, h, p, [&](float x, float y, float& fa, float&) {
    const float along = (x - a.x) * ux + (y - a.y) * uy;
    const float across = std::fabs(-(x - a.x) * uy + (y - a.y) * ux);
    fa = strength * coverage(std::max(std::max(-along, along - len), across - half));
  });
}

std::vector<Point> parsePoints(const std::string& text) {
  std::vector<float> numbers;
  const char* s = text.c_str();
  while (*s != '\0') {
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    if (end == s) {
      ++s;
      continue;
    }
    numbers.push_back(v);
    s = end;
  }
  std::vector<Point> out;
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) out.push_back({numbers[i], numbers[i + 1]});
  return out;
}

}  // namespace cargas::frontend
