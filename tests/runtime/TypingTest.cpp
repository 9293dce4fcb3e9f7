// Typed text: UTF-8 read strictly, written back whole, and the key code each character
// reports, the same for the window, the web page, headless mode and the keypad.
#include <gtest/gtest.h>
#include <vector>

#include "input/Teclas.h"
#include "runtime/Typing.h"

namespace cargas::rt {
namespace {

// Checks the reading and writing of UTF-8 and the key codes of typed characters. Strings are read
// by calling nextCodePoint until the end; it moves the index itself, so it must advance on bad
// bytes too or the loop would not end. Other tests write code points and read them back, and
// compare keyCodeFor with the keypad's table.
std::vector<std::uint32_t> decode(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
  return out;
}

// Bad input costs one byte per replacement, so the z after a cut sequence is still read.
TEST(Typing, ReadsWellFormedUtf8AndReplacesEachBadByte) {
  constexpr std::uint32_t R = kReplacementCharacter;
  const struct {
    const char* what;
    std::string text;
    std::vector<std::uint32_t> read;
  } cases[] = {
      {"ASCII", "a-1", {'a', '-', '1'}},
      {"two to four bytes", "\xC3\xA9\xE2\x88\x92\xF0\x9F\x98\x80", {0xE9, 0x2212, 0x1F600}},
      {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"a stray continuation byte", "\x80x", {R, 'x'}},
      {"an overlong slash", "\xC0\xAF", {R, R}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"a sequence cut short", "\xE2\x88", {R, R}},
      {"a cut sequence before ASCII", "\xE2z", {R, 'z'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.text), c.read) << c.what;
    // Asked at every byte, even in the middle of a sequence, the length must not reach past the
    // end of the string.
    for (size_t i = 0; i < c.text.size(); ++i) EXPECT_LE(utf8Length(c.text, i), c.text.size() - i) << c.what;
  }
}

TEST(Typing, WritesEveryCodePointBackAsItWasRead) {
  // These are the lowest and highest code points of each encoded length, from one byte to four.
  for (std::uint32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string s;
    appendUtf8(s, cp);
    size_t i = 0;
    EXPECT_EQ(nextCodePoint(s, i), cp);
    EXPECT_EQ(i, s.size());
  }
  std::string beyond;
  // One past the last code point: nothing is appended.
  appendUtf8(beyond, 0x110000);
  EXPECT_EQ(beyond, "");
}

TEST(Typing, EachCharacterReportsOneKeyCodeAndTheKeypadSendsTheSame) {
  const struct {
    std::uint32_t typed, code;
  } cases[] = {{'a', 'A'}, {'z', 'Z'}, {'E', 'E'}, {'7', '7'}, {'-', 189},
               {'+', 187}, {'.', 190}, {' ', 0},   {0xE9, 0},  {0x2212, 0}};
  for (const auto& c : cases) EXPECT_EQ(keyCodeFor(c.typed), c.code) << c.typed;
  for (const auto& key : app::kTeclas) {
    if (key.caracter < 0x20) continue;  // erase and Next are no characters
    EXPECT_EQ(key.codigo, keyCodeFor(key.caracter)) << key.nombre;
    // Comparing addresses also shows that no two of these keys write the same character.
    EXPECT_EQ(app::teclaQueEscribe(key.caracter), &key);
  }
}

}  // namespace
}  // namespace cargas::rt
