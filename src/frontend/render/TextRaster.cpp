/*
 * Paints a laid-out text into a new ARGB surface by coverage alone. The surface starts as the text
 * colour at zero alpha, then the runs and after them the arrows raise the alpha where they ink.
 * Runs take their coverage from the alpha of SDL_ttf's glyphs, arrows from sampling their shape.
 * Both are shifted by the same offset, which brings the ink box's top-left to pixel (0, 0), and
 * are clipped to the surface.
 */
#include "frontend/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "frontend/render/Fonts.h"

namespace cargas::frontend {
namespace {

// Blends a coverage value into the picture's alpha (the colour is the same everywhere).
inline void cover(Uint32* px, Uint32 rgb, float coverage) {
  if (coverage <= 0) return;
  const float dst = static_cast<float>(*px >> 24) / 255.0f;
  // Overlapping ink adds up without passing full: 0.5 over 0.5 gives 0.75. The alpha is or-ed onto
  // `rgb`, whose top byte must therefore be zero.
  const float a = std::min(1.0f, coverage + dst * (1 - coverage));
  *px = rgb | (static_cast<Uint32>(std::lround(a * 255)) << 24);
}

void blitRun(SDL_Surface* dst, const PlacedRun& run, int ox, int oy, Uint32 rgb) {
  TTF_Font* font = Fonts::shared().font(run.pixelSize, run.bold);
  if (font == nullptr || run.text.empty()) return;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (glyphs == nullptr) return;
  // Reading alpha as the top byte of each 32-bit pixel relies on this format.
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != nullptr) {
    for (int y = 0; y < argb->h; ++y) {
      const int dy = y + run.top + oy;
      if (dy < 0 || dy >= dst->h) continue;
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const int dx = x + run.x + ox;
        if (dx < 0 || dx >= dst->w) continue;
        const Uint32 a = src[x] >> 24;
        if (a != 0) cover(row + dx, rgb, static_cast<float>(a) / 255.0f);
      }
    }
  }
  // Without a conversion both pointers name one surface, which must be freed only once.
  if (argb != glyphs) SDL_FreeSurface(argb);
  SDL_FreeSurface(glyphs);
}

// Coverage of a pixel by the arrow, sampled on a 4×4 grid.
float arrowCoverage(const PlacedArrow& a, float px, float py) {
  const float headStart = a.x1 - a.headLength;
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const float x = px + (sx + 0.5f) / 4, y = py + (sy + 0.5f) / 4;
      const float dy = std::fabs(y - a.y);
      const bool shaft = x >= a.x0 && x <= headStart + 0.5f && dy <= a.thickness / 2;
      // The head narrows evenly to nothing at the tip: with length 4 and half-width 2, one pixel
      // before the tip it reaches 0.5 from the centre line. The shaft runs half a pixel into it,
      // so no seam shows.
      const bool head = x >= headStart && x <= a.x1 && dy <= a.headHalfWidth * (a.x1 - x) / a.headLength;
      if (shaft || head) ++hits;
    }
  }
  return hits / 16.0f;
}

void drawArrow(SDL_Surface* dst, const PlacedArrow& a, int ox, int oy, Uint32 rgb) {
  const int x0 = std::max(0, static_cast<int>(std::floor(a.x0)) + ox);
  const int x1 = std::min(dst->w, static_cast<int>(std::ceil(a.x1)) + ox + 1);
  // A pixel of margin beyond the wider of head and shaft takes in partly covered edge rows.
  const float reach = std::max(a.headHalfWidth, a.thickness / 2) + 1;
  const int y0 = std::max(0, static_cast<int>(std::floor(a.y - reach)) + oy);
  const int y1 = std::min(dst->h, static_cast<int>(std::ceil(a.y + reach)) + oy + 1);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
    for (int x = x0; x < x1; ++x) {
      // Sampling happens in layout coordinates, so the offset is taken off again.
      cover(row + x, rgb, arrowCoverage(a, static_cast<float>(x - ox), static_cast<float>(y - oy)));
    }
  }
}

}  // namespace

SDL_Surface* rasterizeText(const TextLayout& layout, rt::Color color, long long mostPixels) {
  const int w = layout.inkRight - layout.inkLeft;
  const int h = layout.inkBottom - layout.inkTop;
  // Widening before the multiplication keeps a huge box from overflowing int and slipping under
  // the limit.
  if (layout.runs.empty() || w <= 0 || h <= 0 || static_cast<long long>(w) * h > mostPixels) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  // Transparent pixels carry the text colour too, so filtering and blending never pull
  // in black at the glyph edges.
  const Uint32 rgb = color & 0xFFFFFFu;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                          static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    std::fill(row, row + w, rgb);
  }
  const int ox = -layout.inkLeft, oy = -layout.inkTop;
  for (const PlacedRun& run : layout.runs) blitRun(s, run, ox, oy, rgb);
  for (const PlacedArrow& a : layout.arrows) drawArrow(s, a, ox, oy, rgb);
  return s;
}

}  // namespace cargas::frontend
