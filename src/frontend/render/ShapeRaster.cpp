#include "frontend/render/ShapeRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/LayoutParser.h"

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

// The most pixels one picture may hold (128 MiB): callers only ask for the part of a
// shape that meets the output, which is far smaller.
constexpr long long kMaxPicturePixels = 1LL << 25;

// Paints every pixel from the fill and outline coverage at its centre, the outline over
// the fill. The picture's pixel (0, 0) lies at `origin` in the shape's coordinates.
template <typename Cover>
SDL_Surface* paint(int w, int h, Point origin, const Paint& p, Cover cover) {
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPicturePixels) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  const bool stroked = p.strokeWidth > 0;
  const float fr = static_cast<float>((p.fill >> 16) & 0xFF), fg = static_cast<float>((p.fill >> 8) & 0xFF),
              fb = static_cast<float>(p.fill & 0xFF);
  const float sr = static_cast<float>((p.stroke >> 16) & 0xFF), sg = static_cast<float>((p.stroke >> 8) & 0xFF),
              sb = static_cast<float>(p.stroke & 0xFF);
  const Uint32 clear = (stroked ? p.stroke : p.fill) & 0xFFFFFFu;
  const auto shade = [&](float fa, float sa) {
    const float a = sa + fa * (1 - sa);
    if (!(a > 0)) return clear;
    const float kf = fa * (1 - sa) / a, ks = sa / a;
    const auto ch = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    return (ch(a * 255) << 24) | (ch(fr * kf + sr * ks) << 16) | (ch(fg * kf + sg * ks) << 8) | ch(fb * kf + sb * ks);
  };
  // Most of a shape is wholly inside it, off its outline: one colour, worked out once.
  const Uint32 solid = shade(p.hasFill ? 1.0f : 0.0f, 0);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                          static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    for (int x = 0; x < w; ++x) {
      float fa = 0, sa = 0;
      cover(static_cast<float>(x) + origin.x + 0.5f, static_cast<float>(y) + origin.y + 0.5f, fa, sa);
      if (!p.hasFill) fa = 0;
      if (!stroked) sa = 0;
      row[x] = fa == 1 && sa == 0 ? solid : shade(fa, sa);
    }
  }
  return s;
}

}  // namespace

SDL_Surface* rasterRoundedRect(int w, int h, float radius, float fillInset, const Paint& p, const PixelPart& part) {
  const float W = static_cast<float>(w), H = static_cast<float>(h), sw = p.strokeWidth;
  const Point origin{static_cast<float>(part.x), static_cast<float>(part.y)};
  return paint(part.w, part.h, origin, p, [&](float x, float y, float& fa, float& sa) {
    fa = coverage(roundBoxDistance(x, y, fillInset, fillInset, W - fillInset, H - fillInset, radius - fillInset));
    if (sw <= 0) return;
    const float outer = coverage(roundBoxDistance(x, y, 0, 0, W, H, radius));
    const float inner = coverage(roundBoxDistance(x, y, sw, sw, W - sw, H - sw, radius - sw));
    sa = std::max(0.0f, outer - inner);
  });
}

SDL_Surface* rasterEllipse(int w, int h, Point c, float rx, float ry, const Paint& p, bool everyPixel, size_t* work) {
  if (!(rx > 0) || !(ry > 0)) return nullptr;
  // Past `edge` from the edge a pixel is wholly in or out, off the outline. The estimate
  // below is at least min(rx, ry) times how far the normalised radius is from 1, so a
  // pixel whose normalised radius is clear of 1 by more than `edge` / min(rx, ry), with a
  // margin for rounding, needs no distance: only a band around the edge does.
  const float sw = p.strokeWidth;
  const float edge = std::max(0.5f, sw >= 1 ? sw / 2 + 0.5f : sw > 0 ? 1.0f : 0.0f);
  const float clearance = edge / std::min(rx, ry) * 1.001f + 1e-4f;
  const float out2 = (1 + clearance) * (1 + clearance);
  const float in2 = clearance < 1 ? (1 - clearance) * (1 - clearance) : -1;
  return paint(w, h, {}, p, [&](float x, float y, float& fa, float& sa) {
    const float u = (x - c.x) / rx, v = (y - c.y) / ry;
    if (!everyPixel) {
      const float r2 = u * u + v * v;
      if (r2 > out2) return;  // outside: no fill, no outline
      if (r2 < in2) {
        fa = 1;
        return;
      }
    }
    if (work != nullptr) ++*work;
    // A close estimate of the distance to an ellipse: the implicit function over its
    // gradient; exact for circles.
    const float k0 = std::hypot(u, v), k1 = std::hypot(u / rx, v / ry);
    const float d = k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
    fa = coverage(d);
    sa = bandCoverage(d, p.strokeWidth);
  });
}

// Row by row: the edges that cross a row's centre line give the inside by even-odd, and
// each edge sets the distance only of the pixels near it. Edges sorted by their top come
// into play at their first row and leave after their last, so a row costs only the edges
// that reach it plus its pixels: many points cost no more than the outline they draw.
SDL_Surface* rasterPolygon(int w, int h, const std::vector<Point>& pts, const Paint& p, size_t* work) {
  if (pts.size() < 2 || w <= 0 || h <= 0) return nullptr;
  const size_t n = pts.size();
  const bool closedArea = n >= 3;
  // Beyond this distance from every edge a pixel is wholly inside or outside and off the
  // outline, whatever its exact distance.
  const float reach = std::max(p.strokeWidth, 1.0f) / 2 + 1;
  struct Edge {
    Point a, b;
    float top, bottom;  // the rows it reaches, `reach` included
  };
  std::vector<Edge> edges;
  edges.reserve(n);
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    edges.push_back({pts[i], pts[j], std::min(pts[i].y, pts[j].y) - reach, std::max(pts[i].y, pts[j].y) + reach});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.top < y.top; });
  size_t next = 0;
  std::vector<const Edge*> active;
  std::vector<float> dist(static_cast<size_t>(w));
  std::vector<float> crossings;
  std::vector<char> inside(static_cast<size_t>(w));
  size_t done = 0;
  int preparedRow = -1;
  const float right = static_cast<float>(w);
  auto column = [&](float x) { return static_cast<int>(std::clamp(x, -1.0f, right)); };
  auto prepare = [&](float yc) {
    std::fill(dist.begin(), dist.end(), kFar);
    crossings.clear();
    while (next < edges.size() && edges[next].top <= yc) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->bottom < yc; }),
                 active.end());
    done += active.size() + static_cast<size_t>(w);
    for (const Edge* e : active) {
      const Point& a = e->a;
      const Point& b = e->b;
      if ((a.y > yc) != (b.y > yc)) crossings.push_back((b.x - a.x) * (yc - a.y) / (b.y - a.y) + a.x);
      // The part of the edge within `reach` of the row, as a span of x.
      float t0 = 0, t1 = 1;
      const float dy = b.y - a.y;
      if (dy != 0) {
        t0 = (yc - reach - a.y) / dy;
        t1 = (yc + reach - a.y) / dy;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, 1.0f);
        if (!(t0 <= t1)) continue;
      }
      const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
      const int from = std::max(0, column(std::floor(std::min(xa, xb) - reach - 0.5f)));
      const int to = std::min(w - 1, column(std::ceil(std::max(xa, xb) + reach - 0.5f)));
      for (int x = from; x <= to; ++x) {
        float& d = dist[static_cast<size_t>(x)];
        d = std::min(d, segmentDistance({static_cast<float>(x) + 0.5f, yc}, a, b));
      }
      done += static_cast<size_t>(std::max(0, to - from + 1));
    }
    std::sort(crossings.begin(), crossings.end());
    // A pixel is inside when an odd number of crossings lie to its right.
    size_t passed = 0;
    for (int x = 0; x < w; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      while (passed < crossings.size() && !(crossings[passed] > cx)) ++passed;
      inside[static_cast<size_t>(x)] = ((crossings.size() - passed) & 1) != 0;
    }
  };
  SDL_Surface* picture = paint(w, h, {}, p, [&](float x, float y, float& fa, float& sa) {
    const int row = static_cast<int>(y);
    if (row != preparedRow) {
      prepare(y);
      preparedRow = row;
    }
    const auto col = static_cast<size_t>(x);
    const float d = dist[col];
    fa = closedArea ? coverage(inside[col] ? -d : d) : 0;
    sa = bandCoverage(d, p.strokeWidth);
  });
  if (work != nullptr) *work = done;
  return picture;
}

SDL_Surface* rasterLine(int w, int h, Point a, Point b, float width, rt::Color color) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  if (!(len > 0) || !(width > 0)) return nullptr;
  const float ux = dx / len, uy = dy / len;
  const float strength = std::min(width, 1.0f);
  const float half = std::max(width, 1.0f) / 2;
  Paint p;
  p.hasFill = true;
  p.fill = color;
  return paint(w, h, {}, p, [&](float x, float y, float& fa, float&) {
    const float along = (x - a.x) * ux + (y - a.y) * uy;
    const float across = std::fabs(-(x - a.x) * uy + (y - a.y) * ux);
    fa = strength * coverage(std::max(std::max(-along, along - len), across - half));
  });
}

std::vector<Point> parsePoints(const std::string& text) {
  std::vector<float> numbers;
  rt::forEachNumber(text, [&](float v) {
    numbers.push_back(std::isnan(v) ? 0.0f : std::clamp(v, -rt::kMaxLayoutNumber, rt::kMaxLayoutNumber));
  });
  std::vector<Point> out;
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) out.push_back({numbers[i], numbers[i + 1]});
  return out;
}

}  // namespace cargas::frontend
