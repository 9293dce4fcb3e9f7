// One piece of artwork inside a control or a scene: a shape or a line of text.
// Items are pure data; renderers draw them, the runtime never interprets them beyond
// choosing which ones a frame or a button state shows.
#pragma once
#include <climits>
#include <string>
#include <utility>

#include "runtime/Geometry.h"

namespace cargas::rt {

enum class ItemKind { Rect, Ellipse, Line, Text, Polygon };
enum class Align { Left, Center, Right };
enum class ButtonState { Up = 0, Over = 1, Down = 2 };

struct Item {
  ItemKind kind = ItemKind::Rect;
  Rect box;  // relative to the owning object's origin
  Color fill = 0xFFFFFF;
  bool hasFill = true;
  Color stroke = 0x000000;
  float strokeWidth = 0;  // 0: no outline
  float radius = 0;       // corner radius of a Rect
  float opacity = 1;      // 0..1
  // Text: may hold markup _{..} (subscript), ^{..} (superscript), *{..} (bold), ~{..} (vector arrow).
  std::string text;
  float fontSize = 16;
  bool bold = false;
  Align align = Align::Left;
  bool wrap = false;     // wrap text inside box width
  bool fit = false;      // a text wider than its box is drawn smaller until it fits
  bool heading = false;  // the title of its screen or panel
  std::string points;    // Polygon: "x1,y1 x2,y2 ..." relative to box origin
  // Frame range of a clip in which the item is shown (1-based, inclusive).
  int fromFrame = 1;
  int toFrame = INT_MAX;
  bool shownAt(int frame) const { return frame >= fromFrame && frame <= toFrame; }
};

// Artwork that code draws itself (a picture, a list of lines, the focus ring), built as
// the layouts build theirs.
inline Item textItem(Rect box, std::string text, float size, Color color, Align align = Align::Left,
                     bool bold = false) {
  Item it;
  it.kind = ItemKind::Text;
  it.box = box;
  it.text = std::move(text);
  it.fontSize = size;
  it.fill = color;
  it.align = align;
  it.bold = bold;
  return it;
}

// A rect, an ellipse or a line (whose box holds its two ends); `filled` false leaves only
// the outline.
inline Item shapeItem(ItemKind kind, Rect box, bool filled, Color fill, float strokeWidth, Color stroke,
                      float radius = 0) {
  Item it;
  it.kind = kind;
  it.box = box;
  it.hasFill = filled;
  it.fill = fill;
  it.strokeWidth = strokeWidth;
  it.stroke = stroke;
  it.radius = radius;
  return it;
}

}  // namespace cargas::rt
