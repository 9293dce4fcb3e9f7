/*
 * Checks roundFiveDigits, which reduces a double to a sign, five decimal digits n and a decimal
 * exponent e, against fixed rows and against a slow exact computation. DecimalExpansion writes out
 * every decimal digit of a double, referenceRounding rounds that digit string, and
 * matchesReference compares the two results. The later tests feed matchesReference with random bit
 * patterns, neighbours of halves and halves held exactly. The reference cannot take zero, infinity
 * or NaN, so such values must be filtered out first.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numeric/FiveDigitRounding.h"
#include "numeric/PlainNumber.h"

namespace cargas::numeric {
namespace {

// The rounded value is n / 10^4 × 10^e with n from 10000 to 99999, so 123.125 has n = 12313 and e
// = 2, that is 1.2313 × 10^2.
struct Row {
  const char* label;
  double value;
  int n;
  int e;
};

const Row kRows[] = {
    {"1", 1.0, 10000, 0},
    {"0.5", 0.5, 50000, -1},
    {"0.1 (held a little above)", 0.1, 10000, -1},
    {"9.99996 carries into the next decade", 9.99996, 10000, 1},
    {"1e23 (held just below) carries up", 1e23, 10000, 23},
    {"99999.5 is a tie that carries", 99999.5, 10000, 5},
    {"just below 99999.5", std::nextafter(99999.5, 0.0), 99999, 4},
    {"123.125 is a tie: away from zero", 123.125, 12313, 2},
    {"just below 123.125", std::nextafter(123.125, 0.0), 12312, 2},
    {"12344.5 is a tie: up, not to even", 12344.5, 12345, 4},
    {"12345.5 is a tie", 12345.5, 12346, 4},
    {"2^-8 = 0.00390625 is a tie", 0.00390625, 39063, -3},
    {"1.03125 is a tie", 1.03125, 10313, 0},
    {"2^60", 1152921504606846976.0, 11529, 18},
    {"1e-5 (held a little above)", 1e-5, 10000, -5},
    {"largest double", DBL_MAX, 17977, 308},
    {"1e308", 1e308, 10000, 308},
    {"smallest normal", DBL_MIN, 22251, -308},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), 49407, -324},
    {"three times the smallest subnormal", 3 * std::numeric_limits<double>::denorm_min(), 14822, -323},
};

TEST(FiveDigitRounding, Rows) {
  for (const Row& row : kRows) {
    for (double sign : {1.0, -1.0}) {
      const FiveDigits r = roundFiveDigits(sign * row.value);
      EXPECT_EQ(r.negative, sign < 0) << row.label;
      EXPECT_EQ(r.n, row.n) << row.label << (sign < 0 ? ", negative" : "");
      EXPECT_EQ(r.e, row.e) << row.label << (sign < 0 ? ", negative" : "");
    }
  }
}

// The reference: every decimal digit of the double, in base 10^9 limbs, then rounding the digit
// string by hand. Slow and plain on purpose; it shares nothing with the code under test.
class DecimalExpansion {
 public:
  // |v| = digits × 10^exponent exactly.
  explicit DecimalExpansion(double v) {
    // frexp gives a fraction in [0.5, 1), so scaling by 2^53 yields a whole mantissa without loss,
    // and |v| = mantissa × 2^binaryExponent once 53 is taken off. For 0.5 that is 2^52 × 2^-53.
    // Zero would leave no limb for digits() to read.
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(v), &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binaryExponent -= 53;
    while (mantissa != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(mantissa % kBase));
      mantissa /= kBase;
    }
    // m × 2^-k = m × 5^k × 10^-k. Factors go in as large chunks as a limb product allows.
    for (; binaryExponent >= 29; binaryExponent -= 29) multiplyBy(std::uint64_t{1} << 29);
    for (; binaryExponent > 0; --binaryExponent) multiplyBy(2);
    // 5^13 = 1220703125 is the largest power of five below 2^32. exponent_ drops along with the
    // factors so that the value stays the same: 0.5 ends as 2^52 × 5^53 = 5 × 10^52 with exponent_
    // = -53.
    for (; binaryExponent <= -13; binaryExponent += 13, exponent_ -= 13) multiplyBy(1220703125);
    for (; binaryExponent < 0; ++binaryExponent, --exponent_) multiplyBy(5);
  }

  std::string digits() const {
    std::string s = std::to_string(limbs_.back());
    // Limbs are stored lowest first, and the lower ones need their leading zeros back: limbs 7 and
    // 1 stand for 1000000007, not 17.
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      s += std::string(9 - part.size(), '0') + part;
    }
    return s;
  }
  int exponent() const { return exponent_; }

 private:
  static constexpr std::uint64_t kBase = 1'000'000'000;

  void multiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    // The carry stays below the factor, but 5^13 is above 10^9, so it can fill two limbs.
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  std::vector<std::uint32_t> limbs_;
  int exponent_ = 0;
};

FiveDigits referenceRounding(double v) {
  const DecimalExpansion exact(v);
  std::string digits = exact.digits();
  int e = static_cast<int>(digits.size()) - 1 + exact.exponent();
  // The digits are exact, so the sixth alone decides: a 5 followed by nothing but zeros is a tie
  // and goes up, like anything above it.
  const bool roundUp = digits.size() > 5 && digits[5] >= '5';
  digits.resize(5, '0');
  int n = std::stoi(digits) + (roundUp ? 1 : 0);
  // 9.99996 gives 99999 + 1 = 100000, one digit too many, so it becomes 10000 with e raised from 0
  // to 1.
  if (n == 100000) {
    n = 10000;
    ++e;
  }
  return {std::signbit(v), n, e};
}

// Reports the first mismatch only: a broken path would otherwise flood the log.
bool matchesReference(double v) {
  const FiveDigits expected = referenceRounding(v);
  const FiveDigits actual = roundFiveDigits(v);
  if (actual.n == expected.n && actual.e == expected.e && actual.negative == expected.negative) return true;
  ADD_FAILURE() << "v = " << std::hexfloat << v << std::defaultfloat << " (" << v << "): got " << actual.n << "e"
                << actual.e << ", expected " << expected.n << "e" << expected.e;
  return false;
}

double fromBits(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Random bit patterns: every binary exponent, subnormals included, equally likely.
TEST(FiveDigitRounding, MatchesExactReferenceOnRandomDoubles) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    const double v = fromBits(random());
    if (!std::isfinite(v) || v == 0) continue;
    if (!matchesReference(v)) return;
  }
}

// Random bit patterns almost never land near a half; these do, and so take the exact path.
TEST(FiveDigitRounding, MatchesExactReferenceNearHalves) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digits(10000, 99999);
  std::uniform_int_distribution<int> exponents(-324, 308);
  for (int i = 0; i < 20000; ++i) {
    // The text has six digits, the last a 5, so the exponent is lowered by 5 to give d.dddd5 ×
    // 10^x: 12345 with x = 2 becomes 123455e-3 = 123.455.
    const std::string half = std::to_string(digits(random)) + "5e" + std::to_string(exponents(random) - 5);
    const double nearest = readPlainNumber(half);
    if (!std::isfinite(nearest) || nearest == 0) continue;
    double v = nearest;
    for (int step = 0; step < 3 && v != 0; ++step, v = std::nextafter(v, 0.0))
      if (!matchesReference(v)) return;
    v = nearest;
    for (int step = 0; step < 3 && std::isfinite(v); ++step, v = std::nextafter(v, INFINITY))
      if (!matchesReference(v)) return;
  }
}

// Halves that a double holds exactly: (2n + 1) × 10^k / 2. For k >= 0 that is an integer; for
// k < 0 it is (2n + 1) / 5^-k over 2^(1 - k), so 2n + 1 must be a multiple of 5^-k.
TEST(FiveDigitRounding, ExactHalvesGoAwayFromZero) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> digits(10000, 99999);
  for (int k = 0; k <= 15; ++k) {
    for (int i = 0; i < 200; ++i) {
      const double odd = (2.0 * digits(random) + 1) * std::pow(5.0, k);
      // The largest possible product, 199999 × 5^15, is about 6.1e15 and fits below 2^53, about
      // 9.0e15; k = 16 could exceed it.
      ASSERT_LT(odd, 0x1p53) << "not held exactly";
      const double v = std::ldexp(odd, k - 1);
      if (!matchesReference(v) || !matchesReference(-v)) return;
    }
  }
  // 5^7 = 78125 still has an odd multiple in the range below; 5^8 = 390625 has none.
  for (int k = 1; k <= 7; ++k) {
    const long long fives = static_cast<long long>(std::pow(5.0, k));
    for (long long odd = 20001; odd <= 199999; odd += 2) {
      if (odd % fives != 0) continue;
      // For k = 2, odd = 24625 gives 985 × 2^-3 = 123.125, whose expected n is 24626 / 2 = 12313.
      const double v = std::ldexp(static_cast<double>(odd / fives), -(k + 1));
      const FiveDigits r = roundFiveDigits(v);
      EXPECT_EQ(r.n, (odd + 1) / 2) << odd << "e-" << k << "/2";
      if (!matchesReference(v)) return;
    }
  }
}

}  // namespace
}  // namespace cargas::numeric
