#include "frontend/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "frontend/render/Fonts.h"
#include "runtime/TextMarkup.h"
#include "runtime/Typing.h"

namespace cargas::frontend {
namespace {

// A stretch of one run's text on one line.
struct Piece {
  size_t run;
  std::string text;
};

struct RunFont {
  int pixelSize;
  bool bold;
  int rise;  // pixels, upwards
};

int runBaseline(const PlacedRun& r) {
  TTF_Font* font = Fonts::shared().font(r.pixelSize, r.bold);
  return r.top + (font == nullptr ? 0 : TTF_FontAscent(font));
}

// The highest and lowest rows the glyphs of a placed run ink, from the block's top.
std::pair<int, int> inkRows(const PlacedRun& r) {
  TTF_Font* font = Fonts::shared().font(r.pixelSize, r.bold);
  const int baseline = runBaseline(r);
  int top = baseline, bottom = baseline;
  for (size_t at = 0; font != nullptr && at < r.text.size();) {
    const Uint32 cp = rt::nextCodePoint(r.text, at);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    top = std::min(top, baseline - maxy);
    bottom = std::max(bottom, baseline - miny);
  }
  return {top, bottom};
}

class Layouter {
 public:
  Layouter(std::vector<rt::TextRun> runs, int pixelSize, bool bold) : runs_(std::move(runs)), pixelSize_(pixelSize) {
    for (const rt::TextRun& r : runs_) {
      const int px = std::max(1, static_cast<int>(std::lround(pixelSize * r.size)));
      fonts_.push_back({px, bold || r.bold, static_cast<int>(std::lround(r.rise * pixelSize))});
    }
  }

  TextLayout run(rt::Align align, int wrapWidth) {
    TextLayout out;
    TTF_Font* base = Fonts::shared().font(pixelSize_, false);
    if (base == nullptr) return out;
    const int ascent = TTF_FontAscent(base);
    const int lineSkip = TTF_FontLineSkip(base);
    std::vector<std::vector<Piece>> lines = visualLines(wrapWidth);
    std::vector<int> widths;
    for (const auto& line : lines) widths.push_back(widthOf(line));
    out.width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    out.inkRight = out.width;
    int depthAbove = 0;  // how far below its baseline the line above inks
    for (size_t i = 0; i < lines.size(); ++i) {
      const int slack = out.width - widths[i];
      int x = align == rt::Align::Left ? 0 : align == rt::Align::Center ? slack / 2 : slack;
      const int baseline = out.baselines.empty() ? ascent : out.baselines.back() + lineSkip;
      const size_t first = out.runs.size(), firstArrow = out.arrows.size();
      std::vector<size_t> runOf;
      for (const Piece& seg : merged(lines[i])) {
        const RunFont& f = fonts_[seg.run];
        TTF_Font* font = Fonts::shared().font(f.pixelSize, f.bold);
        if (font == nullptr) continue;
        PlacedRun placed{seg.text, f.pixelSize, f.bold, x, baseline - f.rise - TTF_FontAscent(font), measure(seg)};
        x += placed.width;
        out.runs.push_back(std::move(placed));
        runOf.push_back(seg.run);
      }
      addArrows(out, first, runOf);
      // An arrow or a superscript rises above the letters, into the descenders of the line
      // above at the font's own line skip: such a line moves down until it clears the ink
      // of the line above.
      const int reach = reachAbove(out, first, firstArrow, baseline);
      const int drop = i == 0 ? 0 : std::max(0, depthAbove + lineGap(pixelSize_) + reach - lineSkip);
      for (size_t r = first; r < out.runs.size(); ++r) out.runs[r].top += drop;
      for (size_t a = firstArrow; a < out.arrows.size(); ++a) out.arrows[a].y += static_cast<float>(drop);
      out.baselines.push_back(baseline + drop);
      depthAbove = depthBelow(out, first, baseline + drop);
      for (size_t r = first; r < out.runs.size(); ++r) {
        TTF_Font* font = Fonts::shared().font(out.runs[r].pixelSize, out.runs[r].bold);
        out.inkTop = std::min(out.inkTop, out.runs[r].top);
        out.inkBottom = std::max(out.inkBottom, out.runs[r].top + TTF_FontHeight(font));
      }
      for (size_t a = firstArrow; a < out.arrows.size(); ++a) {
        out.inkTop =
            std::min(out.inkTop, static_cast<int>(std::floor(out.arrows[a].y - out.arrows[a].headHalfWidth - 1)));
        out.inkRight = std::max(out.inkRight, static_cast<int>(std::ceil(out.arrows[a].x1 + 1)));
      }
    }
    out.height = out.baselines.back() - ascent + TTF_FontHeight(base);
    out.inkBottom = std::max(out.inkBottom, out.height);
    return out;
  }

 private:
  // A line is measured to wrap it, to align it and to place each of its stretches, the same
  // texts each time: each is shaped once.
  int measure(const Piece& piece) const {
    auto key = std::make_pair(piece.run, piece.text);
    if (const auto known = measured_.find(key); known != measured_.end()) return known->second;
    const RunFont& f = fonts_[piece.run];
    TTF_Font* font = Fonts::shared().font(f.pixelSize, f.bold);
    int w = 0, h = 0;
    if (font == nullptr || TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0) w = 0;
    measured_.emplace(std::move(key), w);
    return w;
  }

  // Room kept between a line's descenders and what rises from the line below.
  static int lineGap(int pixelSize) { return std::max(1, (pixelSize * 7 + 50) / 100); }

  // How far above the line's baseline its arrows and raised scripts reach.
  static int reachAbove(const TextLayout& out, size_t firstRun, size_t firstArrow, int baseline) {
    int reach = 0;
    for (size_t a = firstArrow; a < out.arrows.size(); ++a) {
      const PlacedArrow& arrow = out.arrows[a];
      reach = std::max(reach, static_cast<int>(std::ceil(baseline - (arrow.y - arrow.headHalfWidth))));
    }
    for (size_t r = firstRun; r < out.runs.size(); ++r) {
      if (runBaseline(out.runs[r]) < baseline) reach = std::max(reach, baseline - inkRows(out.runs[r]).first);
    }
    return reach;
  }

  // How far below the line's baseline its descenders and lowered scripts reach.
  static int depthBelow(const TextLayout& out, size_t firstRun, int baseline) {
    int depth = 0;
    for (size_t r = firstRun; r < out.runs.size(); ++r) depth = std::max(depth, inkRows(out.runs[r]).second - baseline);
    return depth;
  }

  // Neighbouring pieces of one run drawn as one stretch, so kerning applies across them.
  static std::vector<Piece> merged(const std::vector<Piece>& pieces) {
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
      if (!out.empty() && out.back().run == p.run) out.back().text += p.text;
      else out.push_back(p);
    }
    return out;
  }

  int widthOf(const std::vector<Piece>& pieces) const {
    int w = 0;
    for (const Piece& p : merged(pieces)) w += measure(p);
    return w;
  }

  // The text's lines ("\n"), each broken further at spaces to fit wrapWidth.
  std::vector<std::vector<Piece>> visualLines(int wrapWidth) const {
    std::vector<std::vector<Piece>> hard(1);
    for (size_t i = 0; i < runs_.size(); ++i) {
      for (int b = 0; b < runs_[i].lineBreaks; ++b) hard.emplace_back();
      hard.back().push_back({i, runs_[i].text});
    }
    if (wrapWidth <= 0) return hard;
    std::vector<std::vector<Piece>> out;
    for (const auto& line : hard) wrapLine(line, wrapWidth, out);
    return out;
  }

  void wrapLine(const std::vector<Piece>& line, int wrapWidth, std::vector<std::vector<Piece>>& out) const {
    std::vector<Piece> current, spaces, word;
    auto flushWord = [&]() {
      if (word.empty()) return;
      std::vector<Piece> candidate = current;
      candidate.insert(candidate.end(), spaces.begin(), spaces.end());
      candidate.insert(candidate.end(), word.begin(), word.end());
      if (!current.empty() && widthOf(candidate) > wrapWidth) {
        out.push_back(std::move(current));
        current = word;  // the spaces at the break vanish
      } else {
        current = std::move(candidate);
      }
      spaces.clear();
      word.clear();
    };
    for (const Piece& p : line) {
      size_t i = 0;
      while (i < p.text.size()) {
        const bool space = p.text[i] == ' ';
        size_t j = i;
        while (j < p.text.size() && (p.text[j] == ' ') == space) ++j;
        Piece chunk{p.run, p.text.substr(i, j - i)};
        if (space) {
          flushWord();
          spaces.push_back(std::move(chunk));
        } else {
          word.push_back(std::move(chunk));
        }
        i = j;
      }
    }
    flushWord();
    out.push_back(std::move(current));
  }

  // One arrow over each vector group of the line just placed, above its tallest glyph.
  void addArrows(TextLayout& out, size_t first, const std::vector<size_t>& runOf) const {
    for (size_t i = 0; i < runOf.size(); ++i) {
      const int group = runs_[runOf[i]].vector;
      if (group == 0 || (i > 0 && runs_[runOf[i - 1]].vector == group)) continue;
      size_t last = i;
      while (last + 1 < runOf.size() && runs_[runOf[last + 1]].vector == group) ++last;
      float inkLeft = 0, inkRight = 0, inkTop = 1e9f;
      int em = 0;
      for (size_t k = i; k <= last; ++k) {
        const PlacedRun& r = out.runs[first + k];
        TTF_Font* font = Fonts::shared().font(r.pixelSize, r.bold);
        if (font == nullptr) continue;
        em = std::max(em, r.pixelSize);
        const int baseline = r.top + TTF_FontAscent(font);
        int pen = r.x;
        bool firstGlyph = k == i;
        for (size_t at = 0; at < r.text.size();) {
          const Uint32 cp = rt::nextCodePoint(r.text, at);
          int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
          if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
          if (firstGlyph) inkLeft = static_cast<float>(pen + minx);
          firstGlyph = false;
          inkRight = static_cast<float>(pen + maxx);
          inkTop = std::min(inkTop, static_cast<float>(baseline - maxy));
          pen += advance;
        }
      }
      if (em == 0 || inkTop > 1e8f) continue;
      // A whole-pixel shaft on whole pixel rows keeps a small arrow sharp; the head stays
      // clear of the glyph's top by a gap that grows with the size.
      PlacedArrow a;
      a.thickness = std::max(1.0f, std::round(em * 0.065f));
      a.headHalfWidth = std::max(2.0f, em * 0.12f);
      a.headLength = std::min(std::max(4.0f, em * 0.28f), std::max(4.0f, (inkRight - inkLeft) * 0.7f));
      a.x0 = inkLeft;
      a.x1 = std::max(inkRight + em * 0.06f, inkLeft + a.headLength + 1);
      const float half = a.thickness / 2;
      a.y = std::floor(inkTop - std::max(2.0f, em * 0.12f) - a.headHalfWidth - half) + half;
      out.arrows.push_back(a);
    }
  }

  std::vector<rt::TextRun> runs_;
  std::vector<RunFont> fonts_;
  int pixelSize_;
  mutable std::map<std::pair<size_t, std::string>, int> measured_;
};

}  // namespace

// No text is taller than this many pixels, whatever size a layout asks for: a glyph's
// picture grows with the square of its size.
constexpr float kMostTextPixels = 512;

int pixelSizeFor(float size, float scale) {
  const float px = size * scale;
  return std::isnan(px) ? 1 : static_cast<int>(std::lround(std::clamp(px, 1.0f, kMostTextPixels)));
}

namespace {
std::size_t laidOut = 0;
}  // namespace

std::size_t bytesLaidOut() { return laidOut; }

TextLayout layoutText(const std::string& text, int pixelSize, bool bold, rt::Align align, int wrapWidth, bool markup) {
  laidOut += text.size();
  return Layouter(markup ? rt::parseMarkup(text) : rt::literalRuns(text), std::max(1, pixelSize), bold)
      .run(align, wrapWidth);
}

std::vector<rt::Rect> measureInk(const std::string& text, float size, bool bold, rt::Align align, float wrapWidth) {
  const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
  const TextLayout l = layoutText(text, pixelSizeFor(size, 1), bold, align, wrap);
  std::vector<rt::Rect> out;
  for (const PlacedRun& r : l.runs) {
    const auto [top, bottom] = inkRows(r);
    if (bottom > top) {
      out.push_back({static_cast<float>(r.x), static_cast<float>(top), static_cast<float>(r.width),
                     static_cast<float>(bottom - top)});
    }
  }
  for (const PlacedArrow& a : l.arrows) out.push_back({a.x0, a.y - a.headHalfWidth, a.x1 - a.x0, 2 * a.headHalfWidth});
  return out;
}

int fittingSize(const std::string& text, int pixelSize, int smallest, bool bold, int avail, bool markup) {
  smallest = std::max(1, std::min(smallest, pixelSize));
  for (int px = pixelSize; px > smallest; --px) {
    if (layoutText(text, px, bold, rt::Align::Left, 0, markup).width <= avail) return px;
  }
  return smallest;
}

int smallestFieldSize(int pixelSize) { return std::max(1, (3 * pixelSize + 3) / 4); }

FieldText fitFieldText(const std::string& text, int pixelSize, int avail, bool shrink) {
  const auto width = [&](const std::string& t, int px) {
    return layoutText(t, px, false, rt::Align::Left, 0, false).width;
  };
  // Starts of the text at code point boundaries. A glyph is rarely narrower than a pixel,
  // so no start longer than `avail` code points fits, and only that much of a long text
  // is ever laid out: the cost stays that of a short text however long it grows.
  std::vector<size_t> ends;
  for (size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    if (ends.size() > static_cast<size_t>(std::max(avail, 1))) break;
  }
  const bool mayFit =
      !ends.empty() && ends.back() == text.size() && ends.size() <= static_cast<size_t>(std::max(avail, 1));
  if (mayFit && width(text, pixelSize) <= avail) return {text, pixelSize};
  int px = pixelSize;
  if (shrink && mayFit) {
    px = fittingSize(text, pixelSize, smallestFieldSize(pixelSize), false, avail, false);
    if (width(text, px) <= avail) return {text, px};
  }
  static const std::string kEllipsis = "\u2026";
  size_t lo = 0, hi = ends.size();  // the longest fitting start has `lo` code points
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (width(text.substr(0, ends[mid - 1]) + kEllipsis, px) <= avail) lo = mid;
    else hi = mid - 1;
  }
  return {(lo == 0 ? std::string() : text.substr(0, ends[lo - 1])) + kEllipsis, px};
}

TextSize measureText(const std::string& text, float size, bool bold, float wrapWidth, float scale) {
  if (scale <= 0) scale = 1;
  const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth * scale)) : 0;
  const TextLayout l = layoutText(text, pixelSizeFor(size, scale), bold, rt::Align::Left, wrap);
  TextSize s;
  s.width = l.width / scale;
  s.height = l.height / scale;
  s.above = static_cast<float>(-l.inkTop) / scale;
  s.below = static_cast<float>(l.inkBottom - l.height) / scale;
  return s;
}

}  // namespace cargas::frontend
