// Lines of a text clear each other: an arrow or a superscript on a later line never
// touches the ink of the line above, and plain lines keep the font's own line skip.
// Checked on the rasterised pictures of each line, apart from the layout's arithmetic.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "frontend/render/TextRaster.h"

namespace cargas::frontend {
namespace {

class LineSpacing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Fonts::shared().available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
};

int baselineOf(const PlacedRun& r) { return r.top + TTF_FontAscent(Fonts::shared().font(r.pixelSize, r.bold)); }

// The line a run belongs to: scripts shift less than half a line.
size_t lineOfRun(const TextLayout& l, const PlacedRun& r) {
  size_t best = 0;
  for (size_t i = 1; i < l.baselines.size(); ++i) {
    if (std::abs(baselineOf(r) - l.baselines[i]) < std::abs(baselineOf(r) - l.baselines[best])) best = i;
  }
  return best;
}

// An arrow rides above its letters: its line is the first whose baseline lies below it.
size_t lineOfArrow(const TextLayout& l, const PlacedArrow& a) {
  for (size_t i = 0; i < l.baselines.size(); ++i) {
    if (l.baselines[i] > a.y) return i;
  }
  return l.baselines.size() - 1;
}

// Coverage (0–255) of some parts of a layout, drawn alone on the whole layout's ink box.
std::vector<int> coverage(const TextLayout& whole, std::vector<PlacedRun> runs, std::vector<PlacedArrow> arrows) {
  TextLayout part = whole;
  part.runs = std::move(runs);
  part.arrows = std::move(arrows);
  if (part.runs.empty()) part.runs.push_back(PlacedRun{});  // nothing to blit, still a picture
  SDL_Surface* s = rasterizeText(part, 0x000000);
  const int w = whole.inkRight - whole.inkLeft, h = whole.inkBottom - whole.inkTop;
  std::vector<int> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  if (s == nullptr) return out;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(y * w + x)] = static_cast<int>(row[x] >> 24);
  }
  SDL_FreeSurface(s);
  return out;
}

// Whether any visibly inked pixel of `a` lies within one pixel of one of `b`.
bool touch(const std::vector<int>& a, const std::vector<int>& b, int w, int h) {
  constexpr int kInk = 8;  // faint edge pixels count: they show as a join
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (a[static_cast<size_t>(y * w + x)] < kInk) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && b[static_cast<size_t>(ny * w + nx)] >= kInk) return true;
        }
      }
    }
  }
  return false;
}

TEST_F(LineSpacing, WhatRisesFromALineClearsTheLineAbove) {
  struct Case {
    const char* label;
    const char* text;
    float wrap;  // stage units at size 14, 0 for the text's own lines
  };
  const Case cases[] = {
      {"a paragraph with vectors (Spanish)",
       "~{E} se aleja de las cargas positivas y apunta hacia las negativas. Una carga q_{0} en P siente ~{F} = "
       "q_{0}·~{E}: en el sentido de ~{E} si q_{0} > 0.",
       368},
      {"a paragraph with vectors (English)",
       "~{E} points away from positive charges and towards negative ones. A charge q_{0} at P feels ~{F} = "
       "q_{0}·~{E}: along ~{E} if q_{0} > 0.",
       368},
      {"a vector under subscripts", "q_{1}·q_{2} > 0 (repulsión): ~{F}_{12} = F·û_{12};\n~{F}_{12} = −F·û_{12}", 0},
      {"vectors under descenders", "jpg gyp qy\n~{F} ~{E} ~{r}", 0},
      {"superscripts under descenders", "gypsy gypsy gypsy\nm^{2} s^{2} r^{3} 10^{−9}", 0},
      {"a wrapped exponent", "Sistema CGS: 1 dyn = 10^{−5} N y 1 erg = 10^{−7} J, y también 10^{−9} g", 200},
  };
  for (const Case& c : cases) {
    for (int px : {14, 18, 28}) {  // the normal size, a quarter larger, a dense screen
      const int wrap = static_cast<int>(std::floor(c.wrap * px / 14));
      const TextLayout l = layoutText(c.text, px, false, rt::Align::Left, wrap);
      const std::string where = std::string(c.label) + " at " + std::to_string(px) + " px";
      ASSERT_GE(l.baselines.size(), 2u) << where;
      const int w = l.inkRight - l.inkLeft, h = l.inkBottom - l.inkTop;
      int risers = 0;
      for (size_t line = 1; line < l.baselines.size(); ++line) {
        std::vector<PlacedRun> above, raised;
        std::vector<PlacedArrow> arrows;
        for (const PlacedRun& r : l.runs) {
          const size_t at = lineOfRun(l, r);
          if (at + 1 == line) above.push_back(r);
          if (at == line && baselineOf(r) < l.baselines[line]) raised.push_back(r);
        }
        for (const PlacedArrow& a : l.arrows) {
          if (lineOfArrow(l, a) == line) arrows.push_back(a);
        }
        risers += static_cast<int>(raised.size() + arrows.size());
        EXPECT_FALSE(touch(coverage(l, raised, arrows), coverage(l, above, {}), w, h))
            << where << ": line " << line << " touches the line above";
      }
      EXPECT_GT(risers, 0) << where << ": nothing rises from a later line";
    }
  }
}

TEST_F(LineSpacing, PlainLinesKeepTheFontsLineSkip) {
  const char* texts[] = {"Toca una casilla\ny escribe con el teclado\ngypsy jpg",
                         "q_{1} y q_{2}: las cargas\nF: módulo de la fuerza"};
  for (const char* t : texts) {
    for (int px : {14, 18}) {
      const TextLayout l = layoutText(t, px, false, rt::Align::Left, 0);
      const int skip = TTF_FontLineSkip(Fonts::shared().font(px, false));
      for (size_t i = 1; i < l.baselines.size(); ++i) EXPECT_EQ(l.baselines[i] - l.baselines[i - 1], skip) << t;
      EXPECT_EQ(l.height,
                static_cast<int>(l.baselines.size() - 1) * skip + TTF_FontHeight(Fonts::shared().font(px, false)))
          << t;
    }
  }
}

}  // namespace
}  // namespace cargas::frontend
