// The exerciser's pattern of result texts: it must accept every text the formatter
// writes and refuse what it never writes, or the exerciser's result check means nothing.
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "frontend/exerciser/ResultText.h"
#include "numeric/RedondearNumero.h"

namespace cargas::exerciser {
namespace {

// Each row pairs a text with the verdict expected of the matcher, and the near misses mark the
// edges. Plain notation runs from 0.01 up to below 1000 with at most five significant digits, and
// a lone digit such as 5 is refused because its accepted form is 5E+0. 1E-323 passes since a
// subnormal double reaches that low, while 1E+1000 is beyond any double.
TEST(ResultText, NumbersTheFormatterWritesAndNoOthers) {
  const std::pair<const char*, bool> rows[] = {
      {"0", true},         {"NaN", true},      {"Infinity", true},    {"-Infinity", true}, {"5E+0", true},
      {"1.2345E+3", true}, {"-7.2E-4", true},  {"1E+1000", false},    {"1E-323", true},    {"1.7976E+308", true},
      {"12.5", true},      {"999.99", true},   {"10", true},          {"-100", true},      {"0.1", true},
      {"0.99999", true},   {"0.012345", true}, {"0.01", true},        {"-0", false},       {"5", false},
      {"1.0", false},      {"10.", false},     {"1.23456E+3", false}, {"1.20E+3", false},  {"0.00123", false},
      {"1000", false},     {"01", false},      {"12.3456", false},    {"0.123456", false}, {"1E+05", false},
      {"1e+5", false},     {"+1E+5", false},   {"", false},           {"--1E+0", false},   {"1E5", false},
      {"0.0", false},
  };
  for (const auto& [text, ok] : rows) EXPECT_EQ(isFormattedNumber(text), ok) << text;
}

// A triple may go without its unit, a single number may not. The numbers inside obey the rules
// above, so "VA= 1 V" fails where 1E+0 would be needed.
TEST(ResultText, TheFormsOfTheResultFields) {
  const std::pair<const char*, bool> rows[] = {
      {"", true},
      {"( 3E+0 , 4E+0 , 0 ) m", true},
      {"( -4.32E-4 , -5.76E-4 , 0 ) N", true},
      {"( 0.6 , 0.8 , 0 )", true},
      {"( 0.6 , 0.8 , 0 ) ", false},
      {"7.2E-4 N", true},
      {" 5E+0 m", true},
      {"NaN N/C", true},
      {"VA= 1.8E+4 V        VB= -Infinity V", true},
      {"( 3E+0 , 4E+0 ) m", false},
      {"7.2E-4", false},
      {"7.2E-4 N ", false},
      {"7.2E-4 kg", false},
      {"VA= 1 V        VB= 2 V", false},
      {"  5E+0 m", false},
  };
  for (const auto& [text, ok] : rows) EXPECT_EQ(isResultText(text), ok) << text;
}

TEST(ResultText, AcceptsWhatTheFormatterWritesForAnyDouble) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    // Raw 64-bit patterns reach NaN, infinities and subnormals as well as ordinary values.
    // Magnitudes from 0.01 to 1000 cover about 17 of 2048 exponents, so roughly 1600 of the 200000
    // draws test plain notation.
    const double v = std::bit_cast<double>(rng());
    const std::string text = numeric::redondear_numero(v);
    ASSERT_TRUE(isFormattedNumber(text)) << text;
  }
}

}  // namespace
}  // namespace cargas::exerciser
