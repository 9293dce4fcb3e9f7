#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

#include "numeric/NumberMatch.h"
#include "numeric/PlainNumber.h"
#include "numeric/ShortestText.h"

namespace cargas::numeric {
namespace {

using namespace support;

const NumberRow kRows[] = {
    {"NaN", std::nan(""), "NaN"},
    {"0", 0.0, "0"},
    {"-0", -0.0, "0"},
    {"+infinity", kInf, "Infinity"},
    {"-infinity", -kInf, "-Infinity"},
    // Whole numbers up to 21 digits are written out.
    {"1", 1.0, "1"},
    {"100", 100.0, "100"},
    {"default k", 9000000000.0, "9000000000"},
    {"1e20", 1e20, "100000000000000000000"},
    {"17 digits then zeros", 123456789012345680000.0, "123456789012345680000"},
    // A point inside the digits.
    {"12.5", 12.5, "12.5"},
    {"-1.5", -1.5, "-1.5"},
    {"precise k", 8987551792.3, "8987551792.3"},
    {"0.1 + 0.2", 0.1 + 0.2, "0.30000000000000004"},
    // Small magnitudes down to 1e-6 with leading zeros.
    {"0.5", 0.5, "0.5"},
    {"0.000001", 0.000001, "0.000001"},
    {"0.000001234", 0.000001234, "0.000001234"},
    // Exponent form outside [1e-6, 1e21).
    {"1e21", 1e21, "1e+21"},
    {"1.5e300", 1.5e300, "1.5e+300"},
    {"1e-7", 1e-7, "1e-7"},
    {"1.234e-7", 1.234e-7, "1.234e-7"},
    {"-1e-7", -1e-7, "-1e-7"},
    {"largest double", DBL_MAX, "1.7976931348623157e+308"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
    // Powers of two, whose gap below is half the gap above: the shortest digits lie on the far
    // side of the value from the nearest decimal of that length.
    {"2^89", std::ldexp(1.0, 89), "6.189700196426902e+26"},
    {"2^-1017", std::ldexp(1.0, -1017), "7.120236347223045e-307"},
    {"2^863", std::ldexp(1.0, 863), "6.150157786156811e+259"},
};

TEST(ShortestText, WritesEachValue) {
  for (const NumberRow& row : kRows) EXPECT_EQ(shortestText(row.value), row.text) << row.label;
}

TEST(ShortestText, ReadsBackAsTheSameDouble) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::string text = shortestText(v);
    ASSERT_EQ(readPlainNumber(text), v) << text;
  }
}

}  // namespace
}  // namespace cargas::numeric
