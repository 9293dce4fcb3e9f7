#include <gtest/gtest.h>

#include "numeric/NotacionCientifica.h"
#include "numeric/NumberMatch.h"

namespace cargas::numeric {
namespace {

using namespace support;

constexpr TextRow kTyped[] = {
    // Without "E": the plain reading.
    {"", 0.0},
    {"12", 12.0},
    {"-3.5", -3.5},
    {"+4", 4.0},
    {"1.", 1.0},
    {".5", 0.5},
    {"-0", -0.0},
    {"1500", 1500.0},
    {"-", kNaN},
    {".", kNaN},
    {"--5", kNaN},
    {"5-", kNaN},
    {"Inf", kNaN},
    {"NaN", kNaN},
    // A lower-case "e" is the plain reading's, which needs digits on both sides.
    {"1e3", 1000.0},
    {"1e", kNaN},
    {"0xe", 14.0},
    // Base and exponent around an upper-case "E".
    {"2E3", 2000.0},
    {"2E-3", 0.002},
    {"1.5E+2", 150.0},
    {"1.5E3", 1500.0},
    {"15E2", 1500.0},
    {"-2.5E-6", -2.5 * 1e-6},  // the product with 10^-6, a rounding away from the double -2.5e-6
    {" 2 E 3 ", 2000.0},       // each side is trimmed on its own
    // An empty side reads as 0: no base gives 0 whatever the exponent, no exponent gives 10^0.
    {"E5", 0.0},
    {"E-3", 0.0},
    {"5E", 5.0},
    {"E", 0.0},
    {"-0E5", -0.0},
    // From a second "E" on, nothing counts.
    {"2E3E4", 2000.0},
    {"2E3E", 2000.0},
    {"2E3Exyz", 2000.0},
    {"2EE4", 2.0},
    // A side that is a lone sign, or unreadable, poisons the result.
    {"2E-", kNaN},
    {"-E3", kNaN},
    {"2E3x", kNaN},
    {"0xE", kNaN},  // the "E" splits before the hex is seen: "0x" is no number
    // The power of ten is a real power: fractional, overflowing, underflowing.
    {"2E0.5", 2 * 3.1622776601683795},
    {"1E400", kInf},
    {"-1E400", -kInf},
    {"1E-400", 0.0},
    {"0E400", kNaN},  // 0 times infinity
    {"1EInfinity", kInf},
    {"1E-Infinity", 0.0},
    {"InfinityE1", kInf},
    {"1E0x10", 1e16},
};

TEST(NotacionCientifica, ReadsTypedText) {
  for (const TextRow& row : kTyped)
    EXPECT_PRED2(sameNumber, notacion_cientifica(row.text), row.expected) << quoted(row.text);
}

}  // namespace
}  // namespace cargas::numeric
