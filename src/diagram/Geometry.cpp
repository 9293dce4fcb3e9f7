/*
 * Carries a 3D scene onto a flat panel and spaces out what is drawn there. A view becomes the
 * three axes of a Projection, fit searches for a scale and sets the shift, and from then on at()
 * gives stage positions, while direction() and depth() depend on the view alone. The arrow, tick
 * and disc functions keep no state. LabelPlacer does: each placement sees just what was blocked or
 * placed earlier, so obstacles have to be blocked before the labels that should avoid them.
 */
#include "diagram/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/ShortestText.h"
#include "runtime/TextMarkup.h"

namespace cargas::diagram {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Rectangles that merely touch give 0, so labels may sit edge to edge.
float overlapArea(const rt::Rect& a, const rt::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

View turned(View v, float dx, float dy) {
  constexpr double kPerUnit = 0.5;  // degrees per stage unit of drag
  v.azimuth -= dx * kPerUnit;
  // A drag of 300 from azimuth -60 gives -210, which wraps to 150. The remainder can also be
  // exactly -180, which the next line turns into 180 so that one direction has one value.
  v.azimuth = std::remainder(v.azimuth, 360.0);
  if (v.azimuth <= -180) v.azimuth += 360;
  v.elevation = std::clamp(v.elevation + dy * kPerUnit, -90.0, 90.0);
  return v;
}

// The three axes are perpendicular unit vectors. right_ depends on the azimuth alone and stays
// horizontal, so it is still defined when looking straight down or up. The default view gives
// right_ = (0.87, 0.5, 0).
Projection::Projection(View view) {
  const double a = view.azimuth * kDegree, e = view.elevation * kDegree;
  right_ = {-std::sin(a), std::cos(a), 0};
  up_ = {-std::sin(e) * std::cos(a), -std::sin(e) * std::sin(a), std::cos(e)};
  toward_ = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
}

void Projection::exact(Vec3 v, double& x, double& y) const {
  x = dot(v, right_);
  // Negated because up_ points up while stage y grows downwards.
  y = -dot(v, up_);
}

Pt Projection::direction(Vec3 v) const {
  double x = 0, y = 0;
  exact(v, x, y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

double Projection::depth(Vec3 p) const { return dot(p, toward_); }

Pt Projection::at(Vec3 p) const {
  double x = 0, y = 0;
  exact(p, x, y);
  return {static_cast<float>(cx + scale * x), static_cast<float>(cy + scale * y)};
}

// On each axis a term sits at s * a + o, where s is the scale: a point 2 m to the right with
// offset 10 lands at 110 when s is 50. If no term is usable, the projection is left untouched.
void fit(Projection& projection, std::span<const FitTerm> terms, rt::Rect area, float margin) {
  struct Term {
    double ax, ay, ox, oy;
  };
  std::vector<Term> used;
  for (const FitTerm& t : terms) {
    if (!finite(t.point)) continue;
    double x = 0, y = 0;
    projection.exact(t.point, x, y);
    // Finite coordinates near the limit of a double can still overflow when the products are
    // summed.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    used.push_back({x, y, t.offset.x, t.offset.y});
  }
  if (used.empty()) return;
  // At least 1, so a margin larger than the panel cannot make the room negative.
  const double width = std::max(1.0, static_cast<double>(area.w) - 2 * margin);
  const double height = std::max(1.0, static_cast<double>(area.h) - 2 * margin);
  // The extent of the terms at scale s is convex in s, so the scales that fit form one
  // interval from 0 up: halving finds its end.
  struct Box {
    double x0, y0, x1, y1;
  };
  auto box = [&](double s) {
    Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
          -std::numeric_limits<double>::max()};
    for (const Term& t : used) {
      const double x = s * t.ax + t.ox, y = s * t.ay + t.oy;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
    return b;
  };
  auto fits = [&](double s) {
    const Box b = box(s);
    return b.x1 - b.x0 <= width && b.y1 - b.y0 <= height;
  };
  double ax0 = 0, ax1 = 0, ay0 = 0, ay1 = 0, ox = 0, oy = 0;
  for (const Term& t : used) {
    ax0 = std::min(ax0, t.ax);
    ax1 = std::max(ax1, t.ax);
    ay0 = std::min(ay0, t.ay);
    ay1 = std::max(ay1, t.ay);
    ox = std::max(ox, std::fabs(t.ox));
    oy = std::max(oy, std::fabs(t.oy));
  }
  const double spread = std::max(ax1 - ax0, ay1 - ay0);
  double s = projection.scale;
  if (spread > 0 && std::isfinite(spread)) {
    // No scale beyond this one fits: the points alone would overflow even with every
    // offset pulling inwards.
    double lo = 0, hi = (std::max(width, height) + 2 * std::max(ox, oy)) / spread;
    if (fits(hi)) {
      lo = hi;
    } else {
      for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
      }
    }
    // lo is still 0 when no tried scale fitted, for instance because the offsets alone are wider
    // than the panel; the earlier scale is then kept.
    if (lo > 0) s = lo;
  }
  projection.scale = s;
  const Box b = box(s);
  // Puts the middle of the box on the middle of the area: a box from -20 to 60 in an area from 0
  // to 200 gives cx = 80, so it spans 60 to 140.
  projection.cx = static_cast<float>(area.x + area.w / 2.0 - (b.x0 + b.x1) / 2);
  projection.cy = static_cast<float>(area.y + area.h / 2.0 - (b.y0 + b.y1) / 2);
}

std::vector<float> arrowLengths(std::span<const double> sizes, float longest, float shortest) {
  double largest = 0;
  for (double s : sizes) {
    if (std::isfinite(s) && s > largest) largest = s;
  }
  std::vector<float> out;
  out.reserve(sizes.size());
  for (double s : sizes) {
    if (!(std::isfinite(s) && s > 0)) {
      // A zero is stored instead of skipping the entry, so results keep the indices of sizes.
      out.push_back(0);
      continue;
    }
    // largest is above 0 here, since this size counted towards it. With limits 60 and 12, sizes
    // 10, 5 and 1 give 60, 30 and 12, the last raised from 6.
    out.push_back(std::max(shortest, static_cast<float>(longest * (s / largest))));
  }
  return out;
}

double tickStep(double span, int count) {
  if (!(std::isfinite(span) && span > 0) || count < 1) return 1;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

// step must be positive, as its logarithm is taken. Step 0.5 splits into m = 5 and e = -1, so
// index 3 gives 15 / 10, "1.5". The 1e-9 stops a power of ten from dropping a decade when its
// logarithm lands just below a whole number.
std::string tickText(long index, double step) {
  // step is m × 10^e; dividing the whole number index × m by 10^-e rounds once, so 3 × 0.1
  // reads "0.3" and not 0.30000000000000004.
  const int e = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  const double m = std::round(step / std::pow(10.0, e));
  const double whole = static_cast<double>(index) * m;
  const double value = e < 0 ? whole / std::pow(10.0, -e) : whole * std::pow(10.0, e);
  return numeric::shortestText(value);
}

float discRadius(double q) {
  constexpr float kSmall = 5, kLarge = 13;  // radii at 1 pC and 1 C
  const double magnitude = std::fabs(q);
  double t = magnitude > 0 ? (std::log10(magnitude) + 12) / 12 : 0;
  if (std::isnan(t)) t = 0;
  t = std::clamp(t, 0.0, 1.0);
  // Interpolates squared radii; pi would cancel out. 1e-6 C gives t = 0.5, so 97 and a radius of
  // about 9.8. Zero charge gets the smallest disc.
  const double area = kSmall * kSmall + t * (kLarge * kLarge - kSmall * kSmall);
  return static_cast<float>(std::sqrt(area));
}

Pt labelSize(const std::string& text, float fontSize, bool bold) {
  return {rt::estimatedWidth(text, fontSize, bold) + 1, fontSize * 1.3f};
}

std::pair<rt::Rect, float> LabelPlacer::best(Pt a, Pt size, float gap, Pt toward) const {
  const float w = size.x, h = size.y;
  rt::Rect spots[] = {
      {a.x + gap, a.y - h / 2, w, h},        // right
      {a.x + gap, a.y - gap - h, w, h},      // up right
      {a.x - w / 2, a.y - gap - h, w, h},    // above
      {a.x - gap - w, a.y - gap - h, w, h},  // up left
      {a.x - gap - w, a.y - h / 2, w, h},    // left
      {a.x - gap - w, a.y + gap, w, h},      // down left
      {a.x - w / 2, a.y + gap, w, h},        // below
      {a.x + gap, a.y + gap, w, h},          // down right
  };
  if (toward.x != 0 || toward.y != 0) {
    // Measures how far a spot's centre lies along toward, whose length does not affect the order.
    // The stable sort keeps the listed order for ties: (0, -1) tries up right, above, then up
    // left.
    auto along = [&](const rt::Rect& r) { return (r.x + r.w / 2 - a.x) * toward.x + (r.y + r.h / 2 - a.y) * toward.y; };
    std::stable_sort(std::begin(spots), std::end(spots),
                     [&](const rt::Rect& p, const rt::Rect& q) { return along(p) > along(q); });
  }
  std::pair<rt::Rect, float> out{spots[0], std::numeric_limits<float>::max()};
  for (const rt::Rect& r : spots) {
    const float outside = w * h - overlapArea(r, area_);
    // Leaving the area costs more than covering a label: 50 square units outside cost 200, the
    // same overlap with a label of weight 1 costs 50.
    const float cost = overlap(r) + 4 * outside;
    // Strictly less, so the earlier spot wins a tie.
    if (cost < out.second) out = {r, cost};
    if (cost <= 0) break;
  }
  return out;
}

rt::Rect LabelPlacer::place(Pt a, Pt size, float gap, Pt toward) {
  // Whatever the spot, the label stays inside the area where it can.
  rt::Rect chosen = best(a, size, gap, toward).first;
  // The outer max wins when a label is wider than the area, so its left edge stays visible. This
  // shift does not look at overlaps again.
  chosen.x = std::max(area_.x, std::min(chosen.x, area_.x + area_.w - chosen.w));
  chosen.y = std::max(area_.y, std::min(chosen.y, area_.y + area_.h - chosen.h));
  taken_.push_back({chosen, 1});
  return chosen;
}

bool LabelPlacer::placeIfFree(Pt a, Pt size, float gap, rt::Rect& box) {
  const auto [spot, cost] = best(a, size, gap, {});
  // box is left unchanged on failure, so the caller must check the result before using it.
  if (cost > 0) return false;
  box = spot;
  taken_.push_back({spot, 1});
  return true;
}

float LabelPlacer::overlap(const rt::Rect& r) const {
  float sum = 0;
  // Overlaps add up, so a spot where two obstacles cross is charged for both.
  for (const auto& [t, weight] : taken_) sum += weight * overlapArea(r, t);
  return sum;
}

}  // namespace cargas::diagram
