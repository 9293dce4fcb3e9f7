// Lays out a marked-up text in pixels: runs placed on lines (wrapped to a width when
// asked), sub- and superscripts on shifted baselines, the arrows of vectors. Also
// measures texts in stage units for checks that need no renderer.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/Item.h"

namespace cargas::frontend {

struct PlacedRun {
  std::string text;
  int pixelSize = 0;
  bool bold = false;
  int x = 0;    // left edge, from the block's left
  int top = 0;  // top of the run's font box (its ascent above the baseline), from the block's top
  int width = 0;
};

// A vector arrow: a shaft from x0 to the tip at x1, its centre line at y.
struct PlacedArrow {
  float x0 = 0, x1 = 0, y = 0;
  float thickness = 1;
  float headLength = 3, headHalfWidth = 2;
};

struct TextLayout {
  std::vector<PlacedRun> runs;
  std::vector<PlacedArrow> arrows;
  int width = 0;   // the widest line
  int height = 0;  // the line boxes: what vertical centring uses
  // Each line's baseline from the block's top: a line skip apart, more where a line's
  // arrows or superscripts need room below the line above.
  std::vector<int> baselines;
  // Where ink may reach, relative to the block's top-left: beyond the line boxes when
  // a superscript or an arrow rises above the first line.
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
};

// pixelSize: the em height of the text's font. wrapWidth: 0 keeps each line whole,
// otherwise lines break between words to fit (a word wider than that stays whole).
// Lines are aligned inside the block (the widest line sets its width).
// markup false: the text is drawn as it stands (what a user typed into a field).
TextLayout layoutText(const std::string& text, int pixelSize, bool bold, rt::Align align, int wrapWidth,
                      bool markup = true);
// The bytes of text laid out so far in this process: the work of drawing texts, which
// tests compare between inputs without a clock.
std::size_t bytesLaidOut();

struct TextSize {
  float width = 0, height = 0;
  // Ink reach above the line boxes' top and below their bottom (≥ 0).
  float above = 0, below = 0;
};

// The size of a text as drawn at the given display scale (stage units, markup aware).
// wrapWidth in stage units, 0 for none. Zero when no font is available.
TextSize measureText(const std::string& text, float size, bool bold, float wrapWidth = 0, float scale = 1);

// Where the glyphs and arrows of a text ink at the stage size: one box a run of one font
// or an arrow, in stage units from the top-left of its lines (the block `measureText`
// measures), for checks that texts laid near each other keep apart.
std::vector<rt::Rect> measureInk(const std::string& text, float size, bool bold, rt::Align align = rt::Align::Left,
                                 float wrapWidth = 0);

// The pixel size of a font of `size` stage units drawn at `scale`.
int pixelSizeFor(float size, float scale);

// Space between a field's edge and its text, in stage units.
inline constexpr float kFieldPadding = 3;

// The largest pixel size from `pixelSize` down to `smallest` at which the text's widest
// line is at most `avail` pixels; `smallest` when none is.
int fittingSize(const std::string& text, int pixelSize, int smallest, bool bold, int avail, bool markup = true);

// What a field shows of a text too long for it, when nobody is typing into it: a result
// first drawn smaller, down to three quarters of its size; then the longest start of
// the text that fits followed by an ellipsis, so the sign and the first digits always
// show and a cut never goes unseen. `avail` in pixels; typed text is never markup.
struct FieldText {
  std::string text;
  int pixelSize = 0;
};
FieldText fitFieldText(const std::string& text, int pixelSize, int avail, bool shrink);
int smallestFieldSize(int pixelSize);

}  // namespace cargas::frontend
