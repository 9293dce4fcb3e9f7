// Big and hostile input: a megabyte typed into one field, every character a keyboard
// can send, a long field drawn, a script of a million lines. Costs are compared by the
// work two sizes of input do (what they allocate, what they lay out), never by a clock.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "support/AppFixture.h"
#include "support/CountingAllocator.h"
#ifdef CARGAS_HAVE_RENDER
#include <SDL.h>

#include "frontend/render/PngShot.h"
#include "frontend/render/TextLayout.h"
#endif

namespace cargas::robustness {
namespace {

using cargas::testing::AppFixture;

using cargas::testing::allocationsOf;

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
  // A copy of the whole text per key would allocate in proportion to the square of the
  // length; appending in place grows the text's buffer a few times and nothing else.
  const auto small = allocationsOf([&] { typeInto("cajaq1", 50000, '7'); });
  const auto large = allocationsOf([&] { typeInto("cajaq1", 200000, '7'); });
  EXPECT_LT(large.bytes, 5 * small.bytes)
      << "four times the keys allocate " << large.bytes << " bytes against " << small.bytes;
  EXPECT_LT(large.count, 5 * small.count + 100);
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
    else if (cp != 0) expected.push_back(cp == ',' ? '.' : cp);  // a comma types the decimal point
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
  // Each text ends differently, so no drawing is served from what an earlier one laid out.
  auto draw = [&](size_t length, char fill) {
    const std::size_t before = frontend::bytesLaidOut();
    SDL_FreeSurface(picture(std::string(length, fill) + "1234"));
    return frontend::bytesLaidOut() - before;
  };
  draw(10, '5');  // the screen's other texts
  const std::size_t small = draw(1000, '7');
  const std::size_t large = draw(200000, '8');
  EXPECT_GT(small, 0u);
  EXPECT_LE(large, 2 * small) << "a field 200 times as long lays out " << large << " bytes against " << small;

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
  const std::size_t shortStart = draw(1000, '6');
  const std::size_t longStart = draw(200000, '4');
  EXPECT_GT(shortStart, 0u);
  EXPECT_LE(longStart, 2 * shortStart) << "a field 200 times as long lays out " << longStart << " bytes against "
                                       << shortStart;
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
  const char* loop[] = {"tick 1",       "key char 5", "set cajaq2 12", "",          "# a comment", "key char 7",
                        "key char \\b", "  ",         "key char E",    "tap cajaq1"};
  auto script = [&](size_t lines) {
    std::string s = "goto 0112_menu_fuerza\n";
    for (size_t i = 0; i < lines; ++i) s += std::string(loop[i % std::size(loop)]) + "\n";
    return s;
  };
  // Each line does the same work whatever came before: no output, list or listener that
  // grows with the lines already run and is walked again by every new one.
  auto run = [&](const std::string& text) {
    return allocationsOf([&] {
      frontend::App app(options);
      std::istringstream in(text);
      std::ostringstream out, err;
      frontend::runScript(app, in, out, err);
      EXPECT_EQ(err.str(), "");
    });
  };
  const std::string tenth = script(100000), whole = script(1000000);
  const auto small = run(tenth);
  const auto large = run(whole);
  EXPECT_LT(large.count, 11 * small.count)
      << "ten times the lines allocate " << large.count << " times against " << small.count;
  EXPECT_LT(large.bytes, 11 * small.bytes);
  std::filesystem::remove_all(options.dataDir);
}

}  // namespace
}  // namespace cargas::robustness
