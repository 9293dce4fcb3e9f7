// The pieces of a 3D diagram that are plain geometry: the turnable view and its
// projection onto the stage, fitting a set of points into a panel at one scale for all
// three axes, arrow lengths, tick steps, disc sizes and label placement. Pure
// arithmetic; what is drawn and in which colours is Diagram.h's.
#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calc/Vec3.h"
#include "runtime/Geometry.h"

namespace cargas::diagram {

using calc::Vec3;

struct Pt {
  float x = 0, y = 0;
};

// Where the eye looks from, in degrees: azimuth around the z axis measured from +x, and
// elevation above the plane z = 0. The default shows +x to the right, +y going back to
// the right and +z straight up, so a flat problem in the xy plane still reads as a map.
struct View {
  double azimuth = -60;
  double elevation = 30;
  bool operator==(const View&) const = default;
};
inline constexpr View kDefaultView{};

// A drag of (dx, dy) stage units turns the scene with the finger: right turns it to the
// right, down tips its top towards the eye. The elevation stops at straight above and
// below, the azimuth wraps into (-180, 180].
View turned(View v, float dx, float dy);

// An orthographic projection along the view direction, then a uniform scale (stage units
// per metre) and a shift: lengths along any axis are shortened only by the viewing angle.
class Projection {
 public:
  explicit Projection(View view);
  // Screen offset of a 3D vector at unit scale, y growing downwards as on the stage; the
  // exact one keeps doubles, for lengths far beyond a float's range.
  Pt direction(Vec3 v) const;
  void exact(Vec3 v, double& x, double& y) const;
  // Distance towards the eye, for drawing far things first.
  double depth(Vec3 p) const;
  // Stage position of a point once fitted.
  Pt at(Vec3 p) const;

  double scale = 1;      // stage units per metre
  float cx = 0, cy = 0;  // where the origin lands

 private:
  Vec3 right_, up_, toward_;
};

// Something to keep inside the panel: a point, plus a fixed offset in stage units that
// does not grow with the scale (an arrow drawn at a fixed length, a disc's radius).
struct FitTerm {
  Vec3 point;
  Pt offset;
};

// Sets the projection's scale and shift so that every term lies inside `area` shrunk by
// `margin`, as large as it can be, centred. Non-finite points are left out. With no
// extent at all (a single point), the scale stays as it was.
void fit(Projection& projection, std::span<const FitTerm> terms, rt::Rect area, float margin);

// Lengths for arrows of the given sizes drawn together: the largest gets `longest`, the
// others keep their ratio to it but none is shorter than `shortest`. A size that is not a
// finite positive number gets 0 (not drawn), and so does every size when none is.
std::vector<float> arrowLengths(std::span<const double> sizes, float longest, float shortest);

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most about `count`
// parts; 1 for a span that is not a finite positive number.
double tickStep(double span, int count);
// The text of the tick `index` × `step`, written shortest ("0.5", "-20", "1e-7").
std::string tickText(long index, double step);

// Radius of a charge's disc: its area grows with log |q| between 1 pC and 1 C, and stays
// at the end of that range beyond it.
float discRadius(double q);

// Width and height of a label of the given font size, as an estimate for placement that
// errs on the wide side (the renderer measures exactly).
Pt labelSize(const std::string& text, float fontSize, bool bold = false);

// Places labels one by one beside their anchors: of a fixed set of spots around the
// anchor, the first that overlaps neither the obstacles nor a label already placed and
// stays inside `area`; failing that, the spot with the least overlap, moved inside `area`.
class LabelPlacer {
 public:
  explicit LabelPlacer(rt::Rect area) : area_(area) {}
  // `weight` says how much worse covering it is than covering a label: a thin line is
  // small but a label across it is hard to read.
  void block(rt::Rect r, float weight = 1) { taken_.push_back({r, weight}); }
  // Returns the label's box; `gap` is the distance from the anchor, which may be a
  // disc's radius plus a little. With a direction `toward`, the spots that lie most that
  // way are tried first (beyond an arrow's tip, to the side of a line).
  rt::Rect place(Pt anchor, Pt size, float gap, Pt toward = {});
  // The same for a label that may be left out (a tick's number): false, and nothing is
  // taken, when no spot is free.
  bool placeIfFree(Pt anchor, Pt size, float gap, rt::Rect& box);

 private:
  float overlap(const rt::Rect& r) const;
  // The spot of least cost and that cost: the overlap with what is taken, and four times
  // what lies outside the area.
  std::pair<rt::Rect, float> best(Pt a, Pt size, float gap, Pt toward) const;
  rt::Rect area_;
  std::vector<std::pair<rt::Rect, float>> taken_;
};

}  // namespace cargas::diagram
