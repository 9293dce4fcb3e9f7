// Big and hostile input: a megabyte typed into one field, every character a keyboard
// can send, a long field drawn, a script of a million lines. Costs are compared as
// ratios between two sizes run side by side, never against a clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "support/AppFixture.h"
#ifdef CARGAS_HAVE_RENDER
#include <SDL.h>

#include "frontend/render/PngShot.h"
#endif

namespace cargas::robustness {
namespace {

using cargas::testing::AppFixture;

// The fastest of three runs, so that one stray pause does not count.
template <typename F>
double fastest(F&& f) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// The code points of a UTF-8 text, read back independently of how the app wrote them.
std::vector<std::uint32_t> codePoints(const std::string& text) {
  std::vector<std::uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t cp = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

class BigInput : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    go("0112_menu_fuerza_EN");
  }
  // Taps the field (which empties it and makes it the current one), then sends keys.
  void typeInto(const std::string& field, size_t count, std::uint32_t cp) {
    tap(field);
    for (size_t i = 0; i < count; ++i) key(cp, cp);
  }
};

TEST_F(BigInput, TypingStaysLinearUpToAMegabyte) {
  const double small = fastest([&] { typeInto("cajaq1", 50000, '7'); });
  const double large = fastest([&] { typeInto("cajaq1", 200000, '7'); });
  EXPECT_LT(large / small, 8) << "four times the keys cost " << large / small << " times as much";
  typeInto("cajaq1", 512 * 1024, 0xE9);  // é, two bytes each
  const std::string& text = field("cajaq1")->text;
  ASSERT_EQ(text.size(), 1024u * 1024u);
  EXPECT_EQ(text.substr(text.size() - 4), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\xC3'), 512 * 1024);
}

// Every code point a keyboard or an input method could send, one key each: characters
// are appended as UTF-8, code 8 erases, code 0 types nothing, and nothing breaks.
TEST_F(BigInput, EveryCodePointTypes) {
  tap("cajaq1");
  std::vector<std::uint32_t> expected;
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // surrogates are halves, not characters
    key(cp, cp);
    if (cp == 8) expected.clear();
    else if (cp != 0) expected.push_back(cp);
  }
  EXPECT_TRUE(codePoints(field("cajaq1")->text) == expected);
  EXPECT_EQ(scene(), "0112_menu_fuerza_EN") << "no typed character is BACK or MENU";
}


#ifdef CARGAS_HAVE_RENDER
// A field being typed into shows the end of its text; drawing it must not cost more for
// a longer text, or typing into a long field would slow down with every key. Once the
// keypad is put away the field shows the start of its text instead, at the same cost.
TEST_F(BigInput, ALongFieldDrawsItsEndAtTheCostOfAShortOne) {
  tap("cajaq1");
  ASSERT_EQ(stage->typing(), field("cajaq1"));
  auto picture = [&](const std::string& text) {
    field("cajaq1")->setText(text);
    std::string why;
    SDL_Surface* s = frontend::renderStage(*stage, 1, &why);
    EXPECT_NE(s, nullptr) << why;
    return s;
  };
  auto draw = [&](size_t length) {
    return fastest([&] { SDL_FreeSurface(picture(std::string(length, '7') + "1234")); });
  };
  const double small = draw(1000);
  const double large = draw(200000);
  EXPECT_LT(large / small, 4) << "a field 200 times as long takes " << large / small << " times as long to draw";

  // What the field shows depends on the end of its text and not on its start.
  const std::string middle(200000, '7');
  auto same = [&](const std::string& a, const std::string& b) {
    SDL_Surface* x = picture(a);
    SDL_Surface* y = picture(b);
    const bool equal = x && y && std::memcmp(x->pixels, y->pixels, static_cast<size_t>(x->h * x->pitch)) == 0;
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return equal;
  };
  EXPECT_TRUE(same("8" + middle + "1234", "9" + middle + "1234")) << "the start of the text shows";
  EXPECT_FALSE(same("8" + middle + "1234", "8" + middle + "5678")) << "the end of the text does not show";

  key(rt::kKeyBack);
  ASSERT_EQ(stage->typing(), nullptr);
  const double shortStart = draw(1000);
  const double longStart = draw(200000);
  EXPECT_LT(longStart / shortStart, 4) << "a field 200 times as long takes " << longStart / shortStart << " times as long";
  EXPECT_TRUE(same("8" + middle + "1234", "8" + middle + "5678")) << "the end of a text shows after typing";
  EXPECT_FALSE(same("8" + middle + "1234", "9" + middle + "1234")) << "the start of a text does not show after typing";
}
#endif

TEST(BigScript, AMillionLinesRunInLinearTime) {
  frontend::AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  options.dataDir = "/tmp/cargas-bigscript-" + std::to_string(getpid());
  // A loop of commands that each cost the same whatever came before.
  const char* loop[] = {"tick 1",     "key char 5", "set cajaq2 12", "",           "# a comment",
                        "key char 7", "key char \\b", "  ",           "key char E", "tap cajaq1"};
  auto script = [&](size_t lines) {
    std::string s = "goto 0112_menu_fuerza\n";
    for (size_t i = 0; i < lines; ++i) s += std::string(loop[i % std::size(loop)]) + "\n";
    return s;
  };
  auto run = [&](const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    frontend::App app(options);
    std::istringstream in(text);
    std::ostringstream out, err;
    frontend::runScript(app, in, out, err);
    EXPECT_EQ(err.str(), "");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const std::string tenth = script(100000), whole = script(1000000);
  const double small = std::min(run(tenth), run(tenth));
  const double large = run(whole);
  EXPECT_LT(large / small, 20) << "ten times the lines cost " << large / small << " times as much";
  std::filesystem::remove_all(options.dataDir);
}

}  // namespace
}  // namespace cargas::robustness
