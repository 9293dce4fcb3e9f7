#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "numeric/NumberMatch.h"
#include "numeric/PlainNumber.h"

namespace cargas::numeric {
namespace {

using namespace support;

constexpr TextRow kForms[] = {
    // Empty reads as 0, whatever white space surrounds nothing.
    {"", 0.0},
    {"   ", 0.0},
    {"\t\n\v\f\r ", 0.0},
    // Signs, leading zeros, a bare point on either side of the digits.
    {"12", 12.0},
    {"-3.5", -3.5},
    {"+4", 4.0},
    {"007", 7.0},
    {"1.", 1.0},
    {".5", 0.5},
    {"-.5", -0.5},
    {"0", 0.0},
    {"+0", 0.0},
    {"-0", -0.0},
    {"-0.0e5", -0.0},
    // Exponents, either case, signed or not, also after a bare point.
    {"1e3", 1000.0},
    {"1E3", 1000.0},
    {"1e+3", 1000.0},
    {"15e-1", 1.5},
    {"1.e2", 100.0},
    {".5E1", 5.0},
    {"2e007", 2e7},
    // Infinity spelled out, signed or not.
    {"Infinity", kInf},
    {"+Infinity", kInf},
    {"-Infinity", -kInf},
    // Hex integers: either "x", any digit case, no sign, no point.
    {"0x10", 16.0},
    {"0XfF", 255.0},
    {"0x0", 0.0},
    {"0x000000000000000000001", 1.0},
    // Everything else is NaN.
    {"-", kNaN},
    {"+", kNaN},
    {".", kNaN},
    {"-.", kNaN},
    {"1.2.3", kNaN},
    {"--5", kNaN},
    {"+-5", kNaN},
    {"5-", kNaN},
    {"Inf", kNaN},
    {"infinity", kNaN},
    {"-Infinityx", kNaN},
    {"NaN", kNaN},
    {"e5", kNaN},
    {".e5", kNaN},
    {"5e", kNaN},
    {"5e+", kNaN},
    {"1e5.5", kNaN},
    {"1 000", kNaN},
    {"- 5", kNaN},
    {"1,5", kNaN},
    {"12abc", kNaN},
    {"0x", kNaN},
    {"0x1g", kNaN},
    {"0x1.8", kNaN},
    {"-0x10", kNaN},
    {"+0x10", kNaN},
    {"00x10", kNaN},
    {"0b101", kNaN},
    {std::string_view("1\0", 2), kNaN},
    {"\xD9\xA1", kNaN},  // ARABIC-INDIC DIGIT ONE is no digit here
};

TEST(PlainNumber, ReadsEachForm) {
  for (const TextRow& row : kForms)
    EXPECT_PRED2(sameNumber, readPlainNumber(row.text), row.expected) << quoted(row.text);
}

// The value must be the correctly rounded one, ties to even, at every end of the range.
const TextRow kRounding[] = {
    {"0.1", 0.1},
    {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour below
    {"9007199254740995", 9007199254740996.0},  // halfway: to the even neighbour above
    {"9007199254740993.0000000000000001", 9007199254740994.0},
    {"0x20000000000001", 9007199254740992.0},
    {"0x20000000000003", 9007199254740996.0},
    {"1.7976931348623157e308", DBL_MAX},
    {"1.7976931348623158e308", DBL_MAX},  // still below the overflow threshold
    {"1.797693134862315808e308", kInf},   // just above it
    {"-1e400", -kInf},
    {"1e99999999999999999999", kInf},
    {"0e99999999999999999999", 0.0},
    {"1e-99999999999999999999", 0.0},
    {"2.2250738585072014e-308", DBL_MIN},
    {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},  // just above half
    {"2.4703282292062327e-324", 0.0},                                        // just below half
    {"-1e-400", -0.0},
    {"0.000000000000000000000000000001e30", 1.0},
};

TEST(PlainNumber, RoundsToNearestTiesToEven) {
  for (const TextRow& row : kRounding)
    EXPECT_PRED2(sameNumber, readPlainNumber(row.text), row.expected) << quoted(row.text);
}

// Short numerals are read with one exact multiplication or division; just past the digits and
// powers of ten for which that is exact, the value must still be the correctly rounded one.
const TextRow kShortcutEdges[] = {
    {"9007199254740992e22", 9007199254740992e22},  // largest exact digits and power
    {"9007199254740992e-22", 9007199254740992e-22},
    {"9007199254740993e-2", 9007199254740993e-2},  // digits one past 2^53
    {"3e23", 3e23},                                // 10^23 is no double
    {"1e-23", 1e-23},
    {"0.00000000000000000000001", 1e-23},              // the same scale from fraction digits
    {"18446744073709551617", 18446744073709551617.0},  // 2^64 + 1: beyond 64-bit digits
    {"1234567890123456789", 1234567890123456789.0},    // 19 digits, above 2^53
    {"-0.000", -0.0},
};

TEST(PlainNumber, RoundsOnceAtTheEdgesOfTheShortcut) {
  for (const TextRow& row : kShortcutEdges)
    EXPECT_PRED2(sameNumber, readPlainNumber(row.text), row.expected) << quoted(row.text);
}

TEST(PlainNumber, ReadsLongNumeralsExactly) {
  const std::string oneThenZeros = "1" + std::string(400, '0');
  EXPECT_EQ(readPlainNumber(oneThenZeros + "e-400"), 1.0);
  EXPECT_EQ(readPlainNumber("0." + std::string(400, '0') + "15e401"), 1.5);
  EXPECT_EQ(readPlainNumber(oneThenZeros), kInf);
  const std::string hugeHex = "0x" + std::string(300, 'f');
  EXPECT_EQ(readPlainNumber(hugeHex), kInf);
}

// Every character counted as white space, in UTF-8.
constexpr std::string_view kSpaces[] = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
    "\xEF\xBB\xBF",
};

TEST(PlainNumber, IgnoresEveryUnicodeSpaceAtBothEnds) {
  for (std::string_view space : kSpaces) {
    const std::string s(space);
    EXPECT_EQ(readPlainNumber(s + s + "-7.5" + s), -7.5) << quoted(s);
    EXPECT_EQ(readPlainNumber(s + "0x1A" + s + s), 26.0) << quoted(s);
    EXPECT_EQ(readPlainNumber(s + "Infinity" + s), kInf) << quoted(s);
    EXPECT_EQ(readPlainNumber(s + s), 0.0) << quoted(s);
    EXPECT_TRUE(std::isnan(readPlainNumber("7" + s + "5"))) << quoted(s);
  }
}

TEST(PlainNumber, OtherCharactersAreNotSpace) {
  // ZERO WIDTH SPACE, NEXT LINE, MONGOLIAN VOWEL SEPARATOR; and a lone NBSP continuation byte.
  for (std::string_view other : {"\xE2\x80\x8B", "\xC2\x85", "\xE1\xA0\x8E", "\xA0"}) {
    const std::string s(other);
    EXPECT_TRUE(std::isnan(readPlainNumber(s + "1"))) << quoted(s);
    EXPECT_TRUE(std::isnan(readPlainNumber("1" + s))) << quoted(s);
  }
}

}  // namespace
}  // namespace cargas::numeric
