#include "diagram/Diagram.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "numeric/RedondearNumero.h"
#include "numeric/ShortestText.h"
#include "runtime/SceneLibrary.h"

namespace cargas::diagram {
namespace {

constexpr rt::Color kGrid = 0xE3E8EE;
constexpr rt::Color kAxis = 0x78909C;
constexpr rt::Color kTick = 0x607D8B;
constexpr rt::Color kPositive = 0xD32F2F, kPositiveEdge = 0x8E1B1B;
constexpr rt::Color kNegative = 0x1E63C8, kNegativeEdge = 0x0D3A7A;
constexpr rt::Color kNeutral = 0xB0BEC5, kNeutralEdge = 0x546E7A;
constexpr rt::Color kWarning = 0xF57C00;
constexpr rt::Color kMark = 0x263238;
constexpr rt::Color kNote = 0xB71C1C;
constexpr rt::Color kLegend = 0x546E7A;
constexpr float kMargin = 14;
// A label across a line costs as much as one over this many times the line's area.
constexpr float kLineWeight = 12;

// A charge's colours by its sign; a zero charge is grey.
rt::Color fillOf(int sign) { return sign > 0 ? kPositive : sign < 0 ? kNegative : kNeutral; }
rt::Color edgeOf(int sign) { return sign > 0 ? kPositiveEdge : sign < 0 ? kNegativeEdge : kNeutralEdge; }

bool finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
Vec3 plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 times(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }

// Numbers for a polygon's point list, in hundredths, with no locale in the way.
void appendNumber(std::string& out, float v) {
  long h = std::lround(v * 100);
  if (h < 0) {
    out += '-';
    h = -h;
  }
  out += std::to_string(h / 100);
  out += '.';
  const long f = h % 100;
  out += static_cast<char>('0' + f / 10);
  out += static_cast<char>('0' + f % 10);
}

// Items in panel coordinates, from stage positions.
class Painter {
 public:
  explicit Painter(Pt origin) : o_(origin) {}

  void line(std::vector<rt::Item>& into, Pt a, Pt b, float width, rt::Color color) const {
    into.push_back(rt::shapeItem(rt::ItemKind::Line, {a.x - o_.x, a.y - o_.y, b.x - o_.x, b.y - o_.y}, false, 0xFFFFFF,
                                 width, color));
  }

  // Dashes of `on` stage units with gaps of `off`, along a to b.
  void dashed(std::vector<rt::Item>& into, Pt a, Pt b, float width, rt::Color color, float on = 4,
              float off = 3) const {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (!(len > 0)) return;
    const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    for (float t = 0; t < len; t += on + off) {
      const float e = std::min(len, t + on);
      line(into, {a.x + ux * t, a.y + uy * t}, {a.x + ux * e, a.y + uy * e}, width, color);
    }
  }

  void polygon(std::vector<rt::Item>& into, std::initializer_list<Pt> points, rt::Color fill) const {
    rt::Item it;
    it.kind = rt::ItemKind::Polygon;
    it.fill = fill;
    for (const Pt& p : points) {
      if (!it.points.empty()) it.points += ' ';
      appendNumber(it.points, p.x - o_.x);
      it.points += ',';
      appendNumber(it.points, p.y - o_.y);
    }
    into.push_back(it);
  }

  // A shaft from a to b with a head whose point is b.
  void arrow(std::vector<rt::Item>& into, Pt a, Pt b, float width, rt::Color color) const {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (!(len > 0.5f)) return;
    const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const float head = std::min(len * 0.6f, 6 + 2 * width), half = head * 0.45f;
    const Pt base{b.x - ux * head, b.y - uy * head};
    line(into, a, {base.x + ux * 0.5f, base.y + uy * 0.5f}, width, color);
    polygon(into, {b, {base.x - uy * half, base.y + ux * half}, {base.x + uy * half, base.y - ux * half}}, color);
  }

  void disc(std::vector<rt::Item>& into, Pt c, float r, bool filled, rt::Color fill, float stroke,
            rt::Color edge) const {
    into.push_back(rt::shapeItem(rt::ItemKind::Ellipse, {c.x - r - o_.x, c.y - r - o_.y, 2 * r, 2 * r}, filled, fill,
                                 stroke, edge));
  }

  void text(std::vector<rt::Item>& into, rt::Rect box, const std::string& text, float size, rt::Color color,
            rt::Align align = rt::Align::Left, bool bold = false, bool wrap = false) const {
    rt::Item it = rt::textItem({box.x - o_.x, box.y - o_.y, box.w, box.h}, text, size, color, align, bold);
    it.wrap = wrap;
    into.push_back(it);
  }

 private:
  Pt o_;
};

Element element(Kind kind, const std::string& label, int sign = 0) {
  Element e;
  e.kind = kind;
  e.label = label;
  e.sign = sign;
  return e;
}

rt::Rect around(Pt c, float r) { return {c.x - r, c.y - r, 2 * r, 2 * r}; }

}  // namespace

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Charge: return "charge";
    case Kind::Point: return "point";
    case Kind::Vector: return "vector";
    case Kind::Label: return "label";
    case Kind::Note: return "note";
  }
  return "note";
}

Picture draw(const Problem& problem, View view, rt::Rect area, Pt origin, Style style) {
  const float labelPt = style.label, tickPt = style.tick, notePt = style.note;
  // Places are chosen for the texts as large as the stage draws them.
  const float grow = style.textScale > 0 ? style.textScale : 1;
  Picture out;
  out.view = view;
  const Painter paint(origin);
  std::vector<rt::Item> grid, back, middle, front, labels;

  // The texts at the bottom: notes, then the legend, one line each.
  std::vector<std::pair<std::string, rt::Color>> footer;
  const float lineHeight = notePt * grow * 1.35f;
  // At most four lines of notes, fewer in a short panel so the picture keeps some room:
  // the rest share the last, which shrinks to fit.
  const float pictureRoom = area.h - 2 * kMargin - 3 * labelPt * grow;
  const size_t lines = static_cast<size_t>(std::clamp(pictureRoom / lineHeight, 1.0f, 5.0f));
  const size_t noteLines = std::max<size_t>(1, std::min<size_t>(4, lines - (problem.legend.empty() ? 0 : 1)));
  for (size_t i = 0; i < problem.notes.size(); ++i) {
    if (i < noteLines) footer.emplace_back(problem.notes[i], kNote);
    else footer.back().first += "; " + problem.notes[i];
  }

  // Everything with a place in space.
  std::vector<Vec3> places;
  for (const Charge& c : problem.charges) places.push_back(c.at);
  bool infinity = false;
  for (const Mark& m : problem.marks) {
    if (m.atInfinity) infinity = true;
    else places.push_back(m.at);
  }
  for (const Arrow& a : problem.arrows) {
    places.push_back(a.from);
    if (a.trueSize) places.push_back(plus(a.from, a.value));
  }
  for (const Tag& t : problem.tags) places.push_back(t.at);
  std::erase_if(places, [](const Vec3& p) { return !finite(p); });

  if (places.empty()) {
    const std::string& msg = problem.empty;
    paint.text(labels, {area.x + kMargin, area.y, area.w - 2 * kMargin, area.h - footer.size() * lineHeight}, msg,
               labelPt, kLegend, rt::Align::Center, false, true);
    out.elements.push_back(element(Kind::Note, msg));
  } else if (!problem.legend.empty()) {
    footer.emplace_back(problem.legend, kLegend);
  }
  for (const std::string& n : problem.notes) out.elements.push_back(element(Kind::Note, n));
  for (size_t i = 0; i < footer.size(); ++i) {
    const float y = area.y + area.h - (footer.size() - i) * lineHeight - 2;
    paint.text(labels, {area.x + 6, y, area.w - 12, lineHeight}, footer[i].first, notePt, footer[i].second);
    labels.back().fit = true;  // a long note or legend shrinks rather than leave the panel
    if (footer[i].second != kNote) out.elements.push_back(element(Kind::Label, footer[i].first));
  }
  if (places.empty()) {
    for (auto* list : {&grid, &back, &middle, &front, &labels})
      out.items.insert(out.items.end(), list->begin(), list->end());
    return out;
  }

  // The box of the axes: the origin and every place, a little beyond.
  Vec3 lo{0, 0, 0}, hi{0, 0, 0};
  for (const Vec3& p : places) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  double size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  if (!(size > 0) || !std::isfinite(size)) size = problem.unitSize > 0 ? problem.unitSize : 1;
  const double unit = problem.unitSize > 0 ? problem.unitSize : 1;
  const double step = tickStep(size / unit, 4) * unit;
  // The grid on z = 0 ends on ticks just round the points; the axes run a little past it.
  auto tickAt = [&](double v, bool up) { return (up ? std::ceil(v / step) : std::floor(v / step)) * step; };
  const Vec3 gridLo{tickAt(lo.x, false), tickAt(lo.y, false), 0};
  const Vec3 gridHi{std::max(tickAt(hi.x, true), step), std::max(tickAt(hi.y, true), step), 0};
  const double over = 0.4 * step;
  const Vec3 axisLo{std::min(gridLo.x, -over), std::min(gridLo.y, -over), std::min(tickAt(lo.z, false), 0.0)};
  const Vec3 axisHi{gridHi.x + over, gridHi.y + over, std::max(tickAt(hi.z, true), step) + over};

  // Arrow lengths, group by group; in a short panel shorter, so that an arrow and the
  // room round a place still fit whatever the scale.
  const float shortSide = std::min(area.w, area.h - static_cast<float>(footer.size()) * lineHeight) - 2 * kMargin;
  const float longest = std::clamp(shortSide * 0.45f - 18, kShortestArrow, kLongestArrow);
  std::map<int, std::vector<size_t>> groups;
  for (size_t i = 0; i < problem.arrows.size(); ++i) {
    if (!problem.arrows[i].trueSize) groups[problem.arrows[i].group].push_back(i);
  }
  std::vector<float> lengths(problem.arrows.size(), 0);
  for (const auto& [group, members] : groups) {
    std::vector<double> sizes;
    for (size_t i : members) sizes.push_back(calc::length(problem.arrows[i].value));
    const std::vector<float> l = arrowLengths(sizes, longest, kShortestArrow);
    for (size_t j = 0; j < members.size(); ++j) lengths[members[j]] = l[j];
  }
  auto unitOf = [](Vec3 v) {
    const double m = calc::length(v);
    return m > 0 && std::isfinite(m) ? times(v, 1 / m) : Vec3{0, 0, 0};
  };

  Projection proj(view);
  std::vector<FitTerm> terms;
  for (const Vec3& p : {Vec3{axisLo.x, 0, 0}, Vec3{axisHi.x, 0, 0}, Vec3{0, axisLo.y, 0}, Vec3{0, axisHi.y, 0},
                        Vec3{0, 0, axisLo.z}, Vec3{0, 0, axisHi.z}, Vec3{gridLo.x, gridLo.y, 0},
                        Vec3{gridLo.x, gridHi.y, 0}, Vec3{gridHi.x, gridLo.y, 0}, Vec3{gridHi.x, gridHi.y, 0}}) {
    terms.push_back({p, {}});
  }
  for (const Vec3& p : places) {
    for (Pt o : {Pt{-16, -16}, Pt{16, 16}}) terms.push_back({p, o});
  }
  for (size_t i = 0; i < problem.arrows.size(); ++i) {
    const Arrow& a = problem.arrows[i];
    if (a.trueSize || lengths[i] <= 0) continue;
    const Pt d = proj.direction(unitOf(a.value));
    terms.push_back({a.from, {d.x * (lengths[i] + 18), d.y * (lengths[i] + 18)}});
  }
  rt::Rect room = area;
  room.h -= footer.size() * lineHeight;
  // The infinity markers stand one under the other at the right edge.
  int infinities = 0;
  for (const Mark& m : problem.marks) infinities += m.atInfinity ? 1 : 0;
  const rt::Rect infinityBox{area.x + area.w - 44, area.y + room.h / 2 - 14 - 17 * (infinities - 1), 40,
                             28 + 34 * static_cast<float>(std::max(0, infinities - 1))};
  if (infinity) room.w -= 44;
  fit(proj, terms, room, kMargin);

  LabelPlacer placer(area);
  for (size_t i = 0; i < footer.size(); ++i) {
    placer.block({area.x, area.y + area.h - (footer.size() - i) * lineHeight - 2, area.w, lineHeight});
  }
  if (infinity) placer.block(infinityBox);
  for (const Charge& c : problem.charges) {
    if (finite(c.at)) placer.block(around(proj.at(c.at), discRadius(c.q) + 1));
  }

  for (const Mark& m : problem.marks) {
    if (!m.atInfinity && finite(m.at)) placer.block(around(proj.at(m.at), 5));
  }
  // Where each vector ends, or nothing when it is not drawn.
  auto tipOf = [&](size_t i) -> std::optional<Vec3> {
    const Arrow& a = problem.arrows[i];
    if (!finite(a.from) || !finite(a.value)) return std::nullopt;
    if (a.trueSize) return plus(a.from, a.value);
    if (lengths[i] <= 0) return std::nullopt;
    return plus(a.from, times(unitOf(a.value), lengths[i] / proj.scale));
  };
  auto infinityPoint = [&](int k) { return Pt{infinityBox.x + 8, infinityBox.y + 14 + 34 * static_cast<float>(k)}; };
  // A line's start at infinity is the first marker, its end the last.
  auto endOf = [&](Vec3 p, bool atInfinity, bool start) {
    return atInfinity ? infinityPoint(start ? 0 : std::max(0, infinities - 1)) : proj.at(p);
  };
  // Labels keep off the lines: the axes, the vectors and the lines between places.
  auto blockLine = [&](Pt a, Pt b) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(len)) return;
    for (float t = 0; t <= len; t += 8) {
      const float k = len > 0 ? t / len : 0;
      placer.block(around({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}, 1.5f), kLineWeight);
    }
  };
  for (size_t i = 0; i < problem.arrows.size(); ++i) {
    if (const auto tip = tipOf(i)) blockLine(proj.at(problem.arrows[i].from), proj.at(*tip));
  }
  for (const Segment& s : problem.segments)
    blockLine(endOf(s.a, s.aAtInfinity, true), endOf(s.b, s.bAtInfinity, false));
  for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
    const double lo = d.x * axisLo.x + d.y * axisLo.y + d.z * axisLo.z,
                 hi = d.x * axisHi.x + d.y * axisHi.y + d.z * axisHi.z;
    blockLine(proj.at(times(d, lo)), proj.at(times(d, hi)));
  }
  // Labels are placed in order of importance: the charges' first, the ticks' last.
  for (const Charge& c : problem.charges) {
    if (!finite(c.at) || c.label.empty()) continue;
    const rt::Rect box =
        placer.place(proj.at(c.at), labelSize(c.label, labelPt * grow, true), discRadius(c.q) + (c.warning ? 6 : 3));
    paint.text(labels, box, c.label, labelPt, edgeOf(c.q > 0 ? 1 : c.q < 0 ? -1 : 0), rt::Align::Left, true);
  }

  // Heights: a dashed drop line from each point above or below the plane.
  auto drop = [&](Vec3 p) {
    if (!finite(p) || p.z == 0) return;
    const Pt top = proj.at(p), foot = proj.at({p.x, p.y, 0});
    paint.dashed(back, top, foot, 1, kAxis);
    paint.disc(back, foot, 1.8f, true, kAxis, 0, kAxis);
  };
  for (const Charge& c : problem.charges) drop(c.at);
  for (const Mark& m : problem.marks) {
    if (!m.atInfinity) drop(m.at);
  }

  // Lines between places, each labelled at its middle.
  for (const Segment& s : problem.segments) {
    const Pt a = endOf(s.a, s.aAtInfinity, true), b = endOf(s.b, s.bAtInfinity, false);
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) continue;
    if (s.arrow) paint.arrow(middle, a, b, 1.6f, s.color);
    else paint.line(middle, a, b, 1.4f, s.color);
    if (s.label.empty()) continue;
    const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // To the side of the line, above it where it can.
    Pt side{-(b.y - a.y), b.x - a.x};
    if (side.y > 0) side = {-side.x, -side.y};
    const rt::Rect box = placer.place(mid, labelSize(s.label, (tickPt + 1) * grow), 3, side);
    paint.text(labels, box, s.label, tickPt + 1, s.color);
    Element e = element(Kind::Label, s.label);
    e.placed = !(s.aAtInfinity || s.bAtInfinity);
    e.at = times(plus(s.a, s.b), 0.5);
    e.stage = mid;
    out.elements.push_back(e);
  }

  // Vectors.
  for (size_t i = 0; i < problem.arrows.size(); ++i) {
    const Arrow& a = problem.arrows[i];
    const auto end = tipOf(i);
    if (!end) continue;
    const Vec3 tip = *end;
    const Pt from = proj.at(a.from), to = proj.at(tip);
    paint.arrow(middle, from, to, a.bold ? 3 : 1.6f, a.color);
    Element e = element(Kind::Vector, a.label);
    e.placed = true;
    e.at = a.from;
    e.stage = from;
    e.value = a.value;
    e.tip = tip;
    e.tipStage = to;
    if (!a.label.empty() && a.trueSize) {
      // A displacement runs between two named places: its name goes by its middle, to
      // the side, and leaves the end to the place's own name.
      const Pt mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
      Pt side{-(to.y - from.y), to.x - from.x};
      if (side.y > 0) side = {-side.x, -side.y};
      const rt::Rect box = placer.place(mid, labelSize(a.label, labelPt * grow, a.bold), 3, side);
      paint.text(labels, box, a.label, labelPt, a.color, rt::Align::Left, a.bold);
    } else if (!a.label.empty()) {
      const rt::Rect box =
          placer.place(to, labelSize(a.label, labelPt * grow, a.bold), 4, {to.x - from.x, to.y - from.y});
      paint.text(labels, box, a.label, labelPt, a.color, rt::Align::Left, a.bold);
    }
    out.elements.push_back(e);
  }

  // Charges, far ones first so near ones cover them.
  std::vector<size_t> order;
  for (size_t i = 0; i < problem.charges.size(); ++i) {
    if (finite(problem.charges[i].at)) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return proj.depth(problem.charges[a].at) < proj.depth(problem.charges[b].at);
  });
  for (size_t i : order) {
    const Charge& c = problem.charges[i];
    const Pt at = proj.at(c.at);
    const float r = discRadius(c.q);
    const int sign = c.q > 0 ? 1 : c.q < 0 ? -1 : 0;
    if (c.warning) paint.disc(front, at, r + 4, false, 0, 2, kWarning);
    paint.disc(front, at, r, true, fillOf(sign), 1, edgeOf(sign));
    if (sign != 0) {
      paint.text(front, {at.x - r, at.y - r, 2 * r, 2 * r}, sign > 0 ? "+" : "\xE2\x88\x92", r * 1.4f, 0xFFFFFF,
                 rt::Align::Center, true);
    }
    Element e = element(Kind::Charge, c.label, sign);
    e.placed = true;
    e.at = c.at;
    e.stage = at;
    out.elements.push_back(e);
  }
  // Points that hold no charge, as crosses; one at infinity as a marker at the edge.
  int infinityShown = 0;
  for (const Mark& m : problem.marks) {
    Element e = element(Kind::Point, m.label);
    if (m.atInfinity) {
      const Pt c = infinityPoint(infinityShown++);
      paint.text(front, {c.x - 8, c.y - 12, 30, 24}, "\xE2\x88\x9E", 20, kMark, rt::Align::Left, true);
      paint.text(labels, {c.x - 8, c.y + 10, 40 * grow, 16 * grow}, m.label, labelPt, kMark, rt::Align::Left, true);
      e.stage = c;
      out.elements.push_back(e);
      continue;
    }
    if (!finite(m.at)) continue;
    const Pt c = proj.at(m.at);
    paint.line(front, {c.x - 4, c.y - 4}, {c.x + 4, c.y + 4}, 2, kMark);
    paint.line(front, {c.x - 4, c.y + 4}, {c.x + 4, c.y - 4}, 2, kMark);
    const rt::Rect box = placer.place(c, labelSize(m.label, labelPt * grow, true), 6);
    paint.text(labels, box, m.label, labelPt, kMark, rt::Align::Left, true);
    e.placed = true;
    e.at = m.at;
    e.stage = c;
    out.elements.push_back(e);
  }

  for (const Tag& t : problem.tags) {
    if (!finite(t.at)) continue;
    const Pt c = proj.at(t.at);
    const rt::Rect box = placer.place(c, labelSize(t.text, (tickPt + 1) * grow, true), 8);
    paint.text(labels, box, t.text, tickPt + 1, t.color, rt::Align::Left, true);
    Element e = element(Kind::Label, t.text);
    e.placed = true;
    e.at = t.at;
    e.stage = c;
    out.elements.push_back(e);
  }

  // Grid on z = 0 and the axes.
  const long x0 = std::lround(gridLo.x / step), x1 = std::lround(gridHi.x / step);
  const long y0 = std::lround(gridLo.y / step), y1 = std::lround(gridHi.y / step);
  for (long k = x0; k <= x1; ++k) {
    paint.line(grid, proj.at({k * step, gridLo.y, 0}), proj.at({k * step, gridHi.y, 0}), 1, kGrid);
  }
  for (long k = y0; k <= y1; ++k) {
    paint.line(grid, proj.at({gridLo.x, k * step, 0}), proj.at({gridHi.x, k * step, 0}), 1, kGrid);
  }
  const char* names[] = {"x", "y", "z"};
  for (int axis = 0; axis < 3; ++axis) {
    auto on = [&](double v) {
      Vec3 p{0, 0, 0};
      (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
      return p;
    };
    const double a = axis == 0 ? axisLo.x : axis == 1 ? axisLo.y : axisLo.z;
    const double b = axis == 0 ? axisHi.x : axis == 1 ? axisHi.y : axisHi.z;
    const Pt end = proj.at(on(b));
    paint.arrow(grid, proj.at(on(a)), end, 1.2f, kAxis);
    const Pt dir = proj.direction(on(1));
    if (std::hypot(dir.x, dir.y) < 0.2f) continue;  // seen end on: no room for ticks
    const rt::Rect box = placer.place(end, labelSize(names[axis], labelPt * grow, true), 4);
    paint.text(labels, box, names[axis], labelPt, kAxis, rt::Align::Left, true);
    // Ticks, every one labelled when they are far enough apart, else every other.
    const float spacing = static_cast<float>(proj.scale * step) * std::hypot(dir.x, dir.y);
    const long every = spacing >= 26 ? 1 : spacing >= 13 ? 2 : 0;
    if (every == 0) continue;
    const long k0 = static_cast<long>(std::ceil(a / step)), k1 = static_cast<long>(std::floor(b / step));
    for (long k = k0; k <= k1; ++k) {
      if (k == 0 || k % every != 0) continue;
      const Pt t = proj.at(on(k * step));
      paint.disc(grid, t, 1.6f, true, kTick, 0, kTick);
      std::string text = tickText(k, step / unit);
      const bool withUnit = axis == 0 && k == k1 - (k1 % every);
      if (withUnit) text += " " + problem.unit;
      // A tick's number gives way to everything else rather than crowd it, but for the
      // one that says the unit.
      rt::Rect tb;
      if (withUnit) tb = placer.place(t, labelSize(text, tickPt * grow), 3);
      if (withUnit || placer.placeIfFree(t, labelSize(text, tickPt * grow), 3, tb))
        paint.text(labels, tb, text, tickPt, kTick);
    }
  }

  for (auto* list : {&grid, &back, &middle, &front, &labels})
    out.items.insert(out.items.end(), list->begin(), list->end());
  return out;
}

std::string describe(const Problem& problem, const std::function<std::string(const std::string&)>& text) {
  const double unit = problem.unitSize > 0 ? problem.unitSize : 1;
  auto number = [](double v) { return numeric::redondear_numero(v); };
  // Coordinates in the unit of the points, as typed: the division by the unit's size
  // leaves no digits of its own (0.03 / 0.01 reads 3).
  auto coordinate = [](double v) { return numeric::shortestText(std::round(v * 1e9) / 1e9 + 0.0); };
  auto triple = [&](Vec3 v, double k) {
    return "(" + coordinate(v.x / k) + ", " + coordinate(v.y / k) + ", " + coordinate(v.z / k) + ")";
  };
  auto at = [&](Vec3 p) { return triple(p, unit) + " " + problem.unit; };
  std::vector<std::string> lines{text("diagram.say.title")};
  auto say = [&](const char* key, const std::map<std::string, std::string>& values) {
    lines.push_back(rt::fillTemplate(text(key), values));
  };
  for (const Charge& c : problem.charges)
    say("diagram.say.charge", {{"name", c.label}, {"value", number(c.q)}, {"at", at(c.at)}});
  for (const Mark& m : problem.marks) {
    if (m.atInfinity) say("diagram.say.point_infinity", {{"name", m.label}});
    else say("diagram.say.point", {{"name", m.label}, {"at", at(m.at)}});
  }
  for (const Arrow& a : problem.arrows) {
    const double size = calc::length(a.value);
    if (!finite(a.from) || !std::isfinite(size)) continue;
    // The direction as a unit vector to two decimals, enough to say where it points.
    auto part = [&](double v) { return numeric::shortestText(std::round(v / size * 100) / 100 + 0.0); };
    const std::string direction =
        size > 0 ? "(" + part(a.value.x) + ", " + part(a.value.y) + ", " + part(a.value.z) + ")" : "(0, 0, 0)";
    say("diagram.say.arrow",
        {{"name", a.label}, {"from", at(a.from)}, {"size", number(size)}, {"unit", a.unit}, {"direction", direction}});
  }
  for (const Segment& g : problem.segments) {
    if (g.label.empty()) continue;
    say("diagram.say.line", {{"a", g.aAtInfinity ? text("diagram.say.infinity") : at(g.a)},
                             {"b", g.bAtInfinity ? text("diagram.say.infinity") : at(g.b)},
                             {"label", g.label}});
  }
  for (const Tag& t : problem.tags) say("diagram.say.tag", {{"text", t.text}, {"at", at(t.at)}});
  if (problem.charges.empty() && problem.marks.empty() && problem.arrows.empty()) lines.push_back(problem.empty);
  for (const std::string& n : problem.notes) lines.push_back(n);
  if (!problem.legend.empty()) lines.push_back(problem.legend);
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

}  // namespace cargas::diagram
