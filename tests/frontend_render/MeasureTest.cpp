// Measuring texts without a renderer: sizes grow with the text and the font, and the
// markup changes them the way it draws.
#include <SDL_ttf.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"

namespace cargas::frontend {
namespace {

// Compares measurements of related texts, such as the same words at two sizes, with and without
// markup, or on one line and on several. Tests on this fixture are skipped when the fonts can't be
// found, since every width would then be empty. Two further tests go below plain measuring: one
// sets faces handed out by the shared Fonts against faces opened directly with SDL_ttf, pixel by
// pixel, and one reads the runs and arrows of a layout made with markup switched off.
class Measure : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Fonts::shared().available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
};

TEST_F(Measure, GrowsWithTheTextAndTheSize) {
  const char* texts[] = {"1", "12", "12E-6", "12E-6 µC", "Fuerza entre dos cargas"};
  // Starting from zero also demands that the first text, "1", has a width at all.
  float last = 0;
  for (const char* t : texts) {
    const float w = measureText(t, 16, false).width;
    EXPECT_GT(w, last) << t;
    last = w;
  }
  float lastW = 0, lastH = 0;
  for (float size : {8.0f, 12.0f, 16.0f, 24.0f, 40.0f}) {
    const TextSize s = measureText("Calcular", size, false);
    EXPECT_GT(s.width, lastW) << size;
    EXPECT_GT(s.height, lastH) << size;
    lastW = s.width;
    lastH = s.height;
  }
  EXPECT_GT(measureText("Calcular", 16, true).width, measureText("Calcular", 16, false).width);
  EXPECT_EQ(measureText("", 16, false).width, 0);
}

TEST_F(Measure, MarkupIsMeasuredAsDrawn) {
  struct Row {
    const char* label;
    const char* narrower;
    const char* wider;
  };
  // Both texts of a row hold the same letters, so the difference in width can come only from the
  // markup. In the last row no marker stands before the braces, and they count as characters.
  const Row rows[] = {
      {"a subscript is smaller", "q_{12}", "q12"},   {"a superscript is smaller", "r^{2}", "r2"},
      {"markers take no room", "~{F}_{12}", "F_12"}, {"bold markup is wider", "q1", "*{q1}"},
      {"literal braces take room", "a", "{a}"},
  };
  for (const Row& r : rows) {
    EXPECT_LT(measureText(r.narrower, 20, false).width, measureText(r.wider, 20, false).width) << r.label;
  }
  // A vector's arrow reaches above the line box; plain text does not.
  EXPECT_EQ(measureText("F", 20, false).above, 0);
  EXPECT_GT(measureText("~{F}", 20, false).above, 0);
  // The arrow adds to the height above the line but must not push the following text aside.
  EXPECT_FLOAT_EQ(measureText("~{F}", 20, false).width, measureText("F", 20, false).width);
}

TEST_F(Measure, LinesAndWrapping) {
  const TextSize one = measureText("Toca una casilla y escribe con el teclado", 14, false);
  // The line break replaces a space, so both texts hold the same words.
  const TextSize two = measureText("Toca una casilla\ny escribe con el teclado", 14, false);
  EXPECT_GT(two.height, one.height * 1.5f);
  EXPECT_LT(two.width, one.width);

  // Two lines of this box hold only 2 / 2.5 = 0.8 of the text's width, so wrapping needs at least
  // three, which is why the height must pass 2.5 lines.
  const float box = one.width / 2.5f;
  const TextSize wrapped = measureText("Toca una casilla y escribe con el teclado", 14, false, box);
  EXPECT_LE(wrapped.width, box);
  EXPECT_GT(wrapped.height, one.height * 2.5f);
  // A word longer than the box stays whole.
  EXPECT_GT(measureText("Electrostática", 14, false, 10).width, 10);
}

TEST_F(Measure, SimilarAtEveryScale) {
  for (float scale : {1.0f, 1.5f, 2.0f, 3.0f}) {
    const TextSize base = measureText("F = k·|q_{1}·q_{2}|/r^{2}", 16, false);
    // The result stays in unscaled units: at scale 3 the width is still about that at scale 1, not
    // three times it.
    const TextSize scaled = measureText("F = k·|q_{1}·q_{2}|/r^{2}", 16, false, 0, scale);
    EXPECT_NEAR(scaled.width, base.width, base.width * 0.06f) << scale;
    EXPECT_NEAR(scaled.height, base.height, base.height * 0.08f) << scale;
  }
}

}  // namespace
}  // namespace cargas::frontend

namespace cargas::frontend {
namespace {

// Past the sizes kept open, a size takes over a face opened at another one: its letters
// must come out as from the face opened at that size.
TEST_F(Measure, AFaceTakingANewSizeDrawsAsOneOpenedAtIt) {
  const char* folder = std::getenv("CARGAS_FONTS");
  const std::string dir = folder != nullptr && *folder != '\0' ? folder : "/usr/share/fonts/truetype/dejavu";
  const char* text = "Cargas · Fuerza −2E-6 µC";
  // The second round asks for every size again after all the others have been used, so faces that
  // changed size in between are compared too.
  for (int round = 0; round < 2; ++round) {
    // Sizes 9, 11, ... 39 in two weights make 32 different requests a round.
    for (int px = 9; px < 40; px += 2) {
      for (bool bold : {false, true}) {
        TTF_Font* kept = Fonts::shared().font(px, bold);
        TTF_Font* fresh = TTF_OpenFont((dir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf")).c_str(), px);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(fresh, nullptr);
        // Hinting changes the shapes of the letters, so the fresh face needs the setting the kept
        // one has.
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        int kw = 0, kh = 0, fw = 0, fh = 0;
        TTF_SizeUTF8(kept, text, &kw, &kh);
        TTF_SizeUTF8(fresh, text, &fw, &fh);
        EXPECT_EQ(kw, fw) << px << (bold ? " bold" : "");
        EXPECT_EQ(kh, fh) << px;
        EXPECT_EQ(TTF_FontAscent(kept), TTF_FontAscent(fresh)) << px;
        EXPECT_EQ(TTF_FontLineSkip(kept), TTF_FontLineSkip(fresh)) << px;
        SDL_Surface* a = TTF_RenderUTF8_Blended(kept, text, SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, text, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // The loops below index both surfaces by the size of the first, so the sizes have to agree
        // before any pixel is read.
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        long differ = 0;
        for (int y = 0; y < a->h; ++y) {
          // Rows are pitch bytes apart, which may be more than four times the width, so the step
          // is taken in bytes before reading whole pixels.
          const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
          const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
          for (int x = 0; x < a->w; ++x) differ += ra[x] != rb[x];
        }
        EXPECT_EQ(differ, 0) << px << (bold ? " bold" : "") << " round " << round;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        // The kept face belongs to Fonts and stays open; only the one opened here is closed.
        TTF_CloseFont(fresh);
      }
    }
  }
}

TEST(TypedText, IsLaidOutAsItStandsNeverAsMarkup) {
  if (!Fonts::shared().available()) GTEST_SKIP() << "DejaVu Sans is not installed";
  for (const char* typed : {"x_{2}", "*{b}", "~{r}", "a^{9}"}) {
    // The last argument turns markup off; the call further down leaves it out and gets markup,
    // whose markers take no room, hence the narrower width there.
    const TextLayout literal = layoutText(typed, 20, false, rt::Align::Left, 0, false);
    ASSERT_EQ(literal.runs.size(), 1u) << typed;
    EXPECT_EQ(literal.runs[0].text, typed);
    EXPECT_TRUE(literal.arrows.empty()) << typed;
    EXPECT_GT(literal.width, layoutText(typed, 20, false, rt::Align::Left, 0).width) << typed;
  }
}

}  // namespace
}  // namespace cargas::frontend
