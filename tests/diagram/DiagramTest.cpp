// The diagram's geometry: where the view puts things, that a fit keeps them all inside
// the panel at one scale, how arrows are scaled together, and the drawn elements.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "diagram/Diagram.h"

namespace cargas::diagram {
namespace {

// Checks the diagram from its parts up to the whole: projecting space onto the screen, fitting the
// projection to a panel, sizing arrows, ticks and discs, placing labels, and finally draw, which
// turns a Problem into a Picture. A Picture is examined on two levels, the labelled elements with
// their stage positions and the primitive items that paint them. Screen y grows downwards
// throughout, so "up" means a smaller y. The same set of views is run through the projection, fit
// and draw tests.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The set includes elevation 0 and the overhead 90, where an axis can be seen end-on and all its
// points fall on one spot.
const View kViews[] = {kDefaultView, {0, 0}, {-90, 90}, {30, -45}, {170, 10}, {-135, 60}};

TEST(Projection, DefaultViewPutsXRightAndZUp) {
  Projection p(kDefaultView);
  p.scale = 50;
  p.cx = 100;
  p.cy = 100;
  const Pt origin = p.at({0, 0, 0}), x = p.at({1, 0, 0}), y = p.at({0, 1, 0}), z = p.at({0, 0, 1});
  // At scale 50 an axis of length 1 spans at most 50 on screen, so a margin of 20 demands that x
  // keeps at least two fifths of its length sideways.
  EXPECT_GT(x.x, origin.x + 20);
  EXPECT_NEAR(z.x, origin.x, 1e-3);
  EXPECT_LT(z.y, origin.y - 20);
  // y goes back and to the right, so a point at (3, 4, 0) lies up and right of the origin.
  EXPECT_GT(y.x, origin.x);
  EXPECT_LT(y.y, origin.y);
  const Pt q = p.at({3, 4, 0});
  EXPECT_GT(q.x, origin.x);
  EXPECT_LT(q.y, origin.y);
}

TEST(Projection, KeepsOneScaleOnEveryAxis) {
  // An orthographic view: the screen's two rows are orthonormal, so the axes' images
  // have squared lengths adding to 2 and no axis is stretched past its true length.
  for (const View& v : kViews) {
    SCOPED_TRACE(v.azimuth);
    const Projection p(v);
    const Pt ax = p.direction({1, 0, 0}), ay = p.direction({0, 1, 0}), az = p.direction({0, 0, 1});
    EXPECT_NEAR(ax.x * ax.x + ay.x * ay.x + az.x * az.x, 1, 1e-6);
    EXPECT_NEAR(ax.y * ax.y + ay.y * ay.y + az.y * az.y, 1, 1e-6);
    // The two screen rows must also be perpendicular; a sheared view could pass both length checks
    // above.
    EXPECT_NEAR(ax.x * ax.y + ay.x * ay.y + az.x * az.y, 0, 1e-6);
    for (const Pt& a : {ax, ay, az}) EXPECT_LE(std::hypot(a.x, a.y), 1 + 1e-6);
  }
}

TEST(Projection, DragTurnsWithinLimits) {
  const View right = turned(kDefaultView, 20, 0);
  EXPECT_LT(right.azimuth, kDefaultView.azimuth);
  EXPECT_EQ(right.elevation, kDefaultView.elevation);
  // Elevation stops at straight up or down instead of going over the top, which would turn the
  // picture upside down.
  EXPECT_EQ(turned(kDefaultView, 0, 1000).elevation, 90);
  EXPECT_EQ(turned(kDefaultView, 0, -1000).elevation, -90);
  const View far = turned(kDefaultView, 5000, 0);
  // Azimuth wraps into a half-open range: 180 is allowed and −180 is not, so each heading has a
  // single value.
  EXPECT_GT(far.azimuth, -180);
  EXPECT_LE(far.azimuth, 180);
  // A point near the eye moves with the finger.
  const Vec3 front{std::cos(-60 * 3.14159265 / 180), std::sin(-60 * 3.14159265 / 180), 0};
  // Both projections keep their initial scale and centre, so only the turn can make the two
  // results differ.
  EXPECT_GT(Projection(right).direction(front).x, Projection(kDefaultView).direction(front).x);
}

// Each term is a point in space plus an offset in screen units. The point moves with the scale but
// the offset does not, which is how discs and fixed-length arrows claim room.
struct FitRow {
  const char* label;
  std::vector<FitTerm> terms;
};

// The fit has to reserve the offsets before choosing a scale. In the fixed-length arrow row, if x
// is drawn straight right, the 300 usable units (320 − 2 × 10) lose 70 to the arrow, leaving 230
// for the distance between the points.
TEST(Fit, KeepsEveryTermInsideAtTheLargestScale) {
  const rt::Rect area{100, 50, 320, 220};
  const float margin = 10;
  const FitRow rows[] = {
      {"two points in centimetres", {{{0, 0, 0}, {}}, {{0.03, 0.04, 0}, {}}}},
      {"far apart, with a disc", {{{-1000, 0, 0}, {-13, -13}}, {{1000, 500, 2}, {13, 13}}}},
      {"nanometres", {{{0, 0, 0}, {}}, {{1e-9, 0, 3e-9}, {}}}},
      {"an arrow of fixed length", {{{0, 0, 0}, {}}, {{1, 0, 0}, {}}, {{1, 0, 0}, {70, 0}}}},
      {"a tall column", {{{0, 0, -5}, {}}, {{0, 0, 5}, {}}}},
      {"beyond a float's range", {{{0, 0, 0}, {-16, -16}}, {{0, 0, 4e169}, {16, 16}}, {{1e300, -1e300, 0}, {}}}},
      {"a NaN point is left out", {{{0, 0, 0}, {}}, {{1, 1, 1}, {}}, {{kNaN, 0, 0}, {}}, {{kInf, 0, 0}, {}}}},
  };
  for (const FitRow& row : rows) {
    for (const View& v : kViews) {
      SCOPED_TRACE(row.label);
      Projection p(v);
      fit(p, row.terms, area, margin);
      // Points that coincide on screen have no spread to divide by, so the scale must still come
      // out finite.
      ASSERT_TRUE(std::isfinite(p.scale));
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      bool flat = true;  // the points line up with the eye: no scale makes them spread
      for (const FitTerm& t : row.terms) {
        // Testing x alone is enough, because the rows put their NaN and infinity only there.
        if (!std::isfinite(t.point.x)) continue;
        const Pt d = p.direction(
            {t.point.x - row.terms[0].point.x, t.point.y - row.terms[0].point.y, t.point.z - row.terms[0].point.z});
        if (std::hypot(d.x, d.y) > 1e-9) flat = false;
        const Pt s = p.at(t.point);
        const float x = s.x + t.offset.x, y = s.y + t.offset.y;
        // The hundredth of a unit absorbs float rounding at the edges; it is not extra room.
        EXPECT_GE(x, area.x + margin - 0.01f);
        EXPECT_LE(x, area.x + area.w - margin + 0.01f);
        EXPECT_GE(y, area.y + margin - 0.01f);
        EXPECT_LE(y, area.y + area.h - margin + 0.01f);
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      // As large as it goes: one side is filled, unless the points line up with the eye.
      const bool fills = x1 - x0 > area.w - 2 * margin - 0.5f || y1 - y0 > area.h - 2 * margin - 0.5f;
      // For this panel, filling a side means a spread above 299.5 across or 199.5 down.
      EXPECT_TRUE(fills || flat) << x1 - x0 << " x " << y1 - y0;
    }
  }
}

struct ArrowRow {
  const char* label;
  std::vector<double> sizes;
  std::vector<float> lengths;
};

// Lengths are size / largest × 70, then raised to at least 12: 0.5 of 2 gives 17.5, while 1e-9 of
// 1 would give 7e-8 and becomes 12. Sizes that are not finite and positive get 0 and do not count
// as the largest, so the 3 beside an infinity still gets the full 70.
TEST(ArrowLengths, LargestFixedRatiosKeptMinimumAppliedNaNLeftOut) {
  const ArrowRow rows[] = {
      {"ratios kept", {2, 1, 0.5}, {70, 35, 17.5}},
      {"a tiny one still shows", {1, 1e-9}, {70, 12}},
      {"NaN, infinity and zero are not drawn", {kNaN, 3, kInf, 0, -1}, {0, 70, 0, 0, 0}},
      {"one alone takes the full length", {1e-20}, {70}},
      {"nothing to draw", {kNaN, 0}, {0, 0}},
      {"none", {}, {}},
  };
  for (const ArrowRow& row : rows) {
    SCOPED_TRACE(row.label);
    const std::vector<float> got = arrowLengths(row.sizes, 70, 12);
    ASSERT_EQ(got.size(), row.lengths.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], row.lengths[i]) << i;
  }
}

TEST(Ticks, StepsAndTexts) {
  const struct {
    double span;
    double step;
  } steps[] = {{10, 5}, {4, 1}, {7, 2}, {0.3, 0.1}, {1e-6, 5e-7}, {0, 1}, {kNaN, 1}, {-3, 1}};
  // The expected steps are the span divided by 4, rounded up to 1, 2 or 5 times a power of ten: 10
  // / 4 = 2.5 becomes 5, and 7 / 4 = 1.75 becomes 2. A zero, negative or NaN span falls back to 1.
  for (const auto& row : steps) EXPECT_DOUBLE_EQ(tickStep(row.span, 4), row.step) << row.span;
  // The text is built from a tick number and the step, and must hide binary noise: 3 × 0.1 is
  // 0.30000000000000004 as a double.
  EXPECT_EQ(tickText(3, 0.1), "0.3");
  EXPECT_EQ(tickText(-4, 5), "-20");
  EXPECT_EQ(tickText(7, 0.02), "0.14");
  EXPECT_EQ(tickText(1, 2e-7), "2e-7");
}

TEST(Discs, AreaGrowsWithLogChargeWithinFixedRange) {
  // The negative charge shows that only the magnitude sets the radius. The three values lie six
  // decades apart, which the equal-area check below depends on.
  const float pico = discRadius(1e-12), micro = discRadius(-1e-6), one = discRadius(1);
  EXPECT_GT(pico, 3);
  EXPECT_LT(pico, micro);
  EXPECT_LT(micro, one);
  // Equal steps in log |q| add equal areas.
  EXPECT_NEAR(micro * micro - pico * pico, one * one - micro * micro, 1e-3);
  // Outside 1e-12 to 1 the radius is held at the nearer end, and NaN is treated like the smallest
  // charge, so a disc keeps a drawable size.
  EXPECT_EQ(discRadius(1e-30), pico);
  EXPECT_EQ(discRadius(1e30), one);
  EXPECT_EQ(discRadius(kInf), one);
  EXPECT_EQ(discRadius(kNaN), pico);
}

// The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
bool overlaps(const rt::Rect& a, const rt::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Labels, PlacedWithoutOverlapInsideTheArea) {
  const rt::Rect area{0, 0, 200, 100};
  LabelPlacer placer(area);
  placer.block({90, 40, 20, 20});  // a disc
  std::vector<rt::Rect> boxes;
  // All five labels ask for the same anchor, in the middle of the blocked disc. Only the placer's
  // memory of the boxes it has handed out can keep them apart, so the calls depend on each other.
  for (int i = 0; i < 5; ++i) boxes.push_back(placer.place({100, 50}, {30, 14}, 12));
  // At the right edge the label goes to the left.
  const rt::Rect edge = placer.place({198, 10}, {30, 14}, 4);
  EXPECT_LE(edge.x + edge.w, area.w);
  boxes.push_back(edge);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_FALSE(overlaps(boxes[i], {90, 40, 20, 20})) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(boxes[i], boxes[j])) << i << " " << j;
  }
}

// Two unlike charges with the forces between them, as the two-charge screen draws them.
Problem pair() {
  Problem p;
  p.unit = "cm";
  p.unitSize = 0.01;
  p.charges = {{"q_{1}", 1e-6, {0, 0, 0}}, {"q_{2}", -2e-6, {0.03, 0.04, 0}}};
  // The forces follow from the charges: 9e9 × 2e-12 / 0.05² = 7.2 N, split 3:4 into 4.32 and 5.76.
  // Positions stay in metres; the unit above only affects how they are shown.
  p.arrows = {{"F_{12}", {0.03, 0.04, 0}, {-4.32, -5.76, 0}, 0},
              {"F_{21}", {0, 0, 0}, {4.32, 5.76, 0}, 0},
              {"r_{12}", {0, 0, 0}, {0.03, 0.04, 0}, 1, true}};
  p.legend = "legend";
  return p;
}

TEST(Draw, EveryElementInsideThePanel) {
  const rt::Rect area{400, 100, 360, 240};
  Problem tall = pair();
  tall.marks = {{"P", {0.02, -0.01, 0.05}}};
  tall.tags = {{"V", {0.02, -0.01, 0.05}}};
  tall.charges.push_back({"q_{3}", 5e-9, {-0.5, 0.2, -0.1}, true});
  Problem huge = pair();
  // 4e169 is far beyond a float, and its square overflows even a double, so both narrowing and
  // computing a length could yield infinity.
  huge.charges[0].at = {0, 0, 4e169};
  huge.arrows[2].from = {0, 0, 4e169};
  huge.arrows[2].value = {0, 0, -4e169};
  for (const Problem& problem : {pair(), tall, huge}) {
    for (const View& v : kViews) {
      // The last argument is the origin of the item coordinates. It differs from the panel's
      // corner here, so mixing up the two coordinate systems would show.
      const Picture pic = draw(problem, v, area, {area.x - 10, area.y - 30});
      ASSERT_FALSE(pic.elements.empty());
      for (const Element& e : pic.elements) {
        if (!e.placed) continue;
        SCOPED_TRACE(e.label);
        for (const Pt& s : {e.stage, e.kind == Kind::Vector ? e.tipStage : e.stage}) {
          EXPECT_TRUE(area.contains(s.x, s.y)) << s.x << "," << s.y;
        }
      }
      for (const rt::Item& it : pic.items) {
        if (it.kind != rt::ItemKind::Line) continue;
        // A line item keeps its end point in the box's w and h rather than a size, so both pairs
        // are shifted back to stage coordinates.
        for (const Pt& s :
             {Pt{it.box.x + area.x - 10, it.box.y + area.y - 30}, Pt{it.box.w + area.x - 10, it.box.h + area.y - 30}}) {
          EXPECT_TRUE(area.contains(s.x, s.y + 0.01f)) << s.x << "," << s.y;
        }
      }
    }
  }
}

TEST(Draw, ArrowsPointTheTrueWayAtTheirScaledLength) {
  const Picture pic = draw(pair(), kDefaultView, {0, 0, 400, 300}, {0, 0});
  const Element *f12 = nullptr, *f21 = nullptr, *r12 = nullptr, *q1 = nullptr, *q2 = nullptr;
  for (const Element& e : pic.elements) {
    if (e.label == "F_{12}") f12 = &e;
    if (e.label == "F_{21}") f21 = &e;
    if (e.label == "r_{12}") r12 = &e;
    if (e.label == "q_{1}") q1 = &e;
    if (e.label == "q_{2}") q2 = &e;
  }
  // This must be fatal, since the pointers are dereferenced from here on.
  ASSERT_TRUE(f12 && f21 && r12 && q1 && q2);
  EXPECT_EQ(q1->sign, 1);
  EXPECT_EQ(q2->sign, -1);
  // q2 is drawn up and to the right of q1; F12 on q2 points back towards q1.
  EXPECT_GT(q2->stage.x, q1->stage.x);
  EXPECT_LT(q2->stage.y, q1->stage.y);
  EXPECT_LT(f12->tipStage.x, f12->stage.x);
  EXPECT_GT(f12->tipStage.y, f12->stage.y);
  // The displacement is drawn at its true size: its tip is q2.
  EXPECT_NEAR(r12->tipStage.x, q2->stage.x, 1e-3);
  EXPECT_NEAR(r12->tipStage.y, q2->stage.y, 1e-3);
  // The two equal forces have equal lengths.
  EXPECT_NEAR(std::hypot(f12->tipStage.x - f12->stage.x, f12->tipStage.y - f12->stage.y),
              std::hypot(f21->tipStage.x - f21->stage.x, f21->tipStage.y - f21->stage.y), 1e-3);
}

TEST(Draw, NothingTypedShowsTheInvitation) {
  Problem p;
  p.empty = "Type charges and points";
  p.notes = {"a note"};
  const Picture pic = draw(p, kDefaultView, {0, 0, 320, 220}, {0, 0});
  ASSERT_EQ(pic.elements.size(), 2u);
  EXPECT_EQ(pic.elements[0].kind, Kind::Note);
  EXPECT_EQ(pic.elements[0].label, "Type charges and points");
  EXPECT_EQ(pic.elements[1].label, "a note");
}

TEST(Draw, ManyNotesKeepToFourLinesAndAllAreReported) {
  Problem p = pair();
  // Without the legend, its text cannot enter the line count below.
  p.legend.clear();
  p.notes = {"one", "two", "three", "four", "five", "six"};
  const Picture pic = draw(p, kDefaultView, {0, 0, 498, 190}, {0, 0});
  int notes = 0, lines = 0;
  for (const Element& e : pic.elements) notes += e.kind == Kind::Note ? 1 : 0;
  for (const rt::Item& it : pic.items) {
    if (it.kind == rt::ItemKind::Text && it.fit) {
      ++lines;
      EXPECT_LE(it.box.y + it.box.h, 190);
    }
  }
  EXPECT_EQ(notes, 6);
  EXPECT_EQ(lines, 4);
}

}  // namespace
}  // namespace cargas::diagram
