// A calculator's problem as a picture: charges, points, vectors, lines and notes in 3D,
// drawn through the runtime's items into a panel so every renderer shows the same, and
// described element by element for the headless dump. The caller says what to draw, in
// SI units, with its texts already in the user's language; this file decides where and
// how large.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "diagram/Geometry.h"
#include "runtime/Item.h"

namespace cargas::diagram {

struct Charge {
  std::string label;     // markup, such as "q_{1}"
  double q = 0;          // C
  Vec3 at;               // m
  bool warning = false;  // ringed: it shares its point with another charge
};

// A point that holds no charge (a field point, an end of a path). One at infinity has no
// place of its own and is drawn at the panel's edge.
struct Mark {
  std::string label;
  Vec3 at;
  bool atInfinity = false;
};

struct Arrow {
  std::string label;
  Vec3 from;   // m
  Vec3 value;  // in the arrow's own unit (N, N/C, m, none)
  // Arrows of one group share a length scale; a displacement in metres is instead drawn
  // at its true size, from `from` to `from + value`.
  int group = 0;
  bool trueSize = false;
  bool bold = false;
  rt::Color color = 0x2E7D32;
  std::string unit{};  // of its value, as the results write it ("N", "N/C", "m"; none for û)
};

// A straight line between two places, such as a pair of charges or a path; an end at
// infinity sits at the infinity marker.
struct Segment {
  Vec3 a, b;
  bool aAtInfinity = false, bAtInfinity = false;
  std::string label;   // written at its middle
  bool arrow = false;  // a head at b
  rt::Color color = 0x6D4C41;
};

// A text that belongs to a place, such as the potential beside P.
struct Tag {
  std::string text;
  Vec3 at;
  rt::Color color = 0x37474F;
};

struct Problem {
  std::vector<Charge> charges;
  std::vector<Mark> marks;
  std::vector<Arrow> arrows;
  std::vector<Segment> segments;
  std::vector<Tag> tags;
  std::vector<std::string> notes;  // shown in the panel's corner, in a warning colour
  std::string legend;              // what the arrow lengths mean
  std::string empty;               // shown when there is nothing to draw
  // Ticks are written in the unit of the points: its name and its size in metres.
  std::string unit = "m";
  double unitSize = 1;
};

enum class Kind { Charge, Point, Vector, Label, Note };
const char* kindName(Kind kind);

// One drawn thing, as the dump reports it. Positions on the stage are absolute.
struct Element {
  Kind kind = Kind::Note;
  std::string label;
  int sign = 0;         // charges: +1 or -1; 0 where it has none
  bool placed = false;  // has a 3D position
  Vec3 at;              // m
  Pt stage;
  // Vectors: their value and where their tip is drawn.
  Vec3 value;
  Vec3 tip;  // m
  Pt tipStage;
};

struct Picture {
  View view;
  std::vector<rt::Item> items;  // relative to the panel's origin
  std::vector<Element> elements;
};

// Type sizes of the picture's texts: the charges' and vectors' names, the ticks (the
// lines' and places' texts one larger), the notes and the legend.
struct Style {
  float label = 13, tick = 10, note = 11;
  float textScale = 1;  // the stage draws every text this many times its size
};
// For a phone held upright: every text at least 14, 15 where it carries an index.
inline constexpr Style kLargeStyle{15, 14, 15};

// Draws the problem inside `area` (stage coordinates) of a panel whose top-left corner is
// at `origin`.
Picture draw(const Problem& problem, View view, rt::Rect area, Pt origin, Style style = {});

// The problem told in words, one line a thing, for a screen reader: each charge and point
// with its place, each arrow with its size and direction, each line's and place's text,
// the notes and the legend. `text` gives the templates (diagram.say.*) in the user's
// language; numbers are written as the results write them.
std::string describe(const Problem& problem, const std::function<std::string(const std::string&)>& text);

// Lengths of the drawn arrows, in stage units, before the view shortens them.
inline constexpr float kLongestArrow = 60;
inline constexpr float kShortestArrow = 12;

}  // namespace cargas::diagram
