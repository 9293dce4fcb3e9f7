// Five-digit rounding: a fast estimate of the scaled value in double arithmetic with a proven
// error bound, and an exact big-integer comparison for the rare values that sit near a half.
#include "numeric/FiveDigitRounding.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/BigUnsigned.h"

namespace cargas::numeric {
namespace {

// |v| = mantissa × 2^binaryExponent exactly.
struct Binary {
  std::uint64_t mantissa;
  int binaryExponent;
};

Binary decompose(double v) {
  // memcpy rather than std::bit_cast, which the web build's C++ library lacks.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};  // subnormal
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

constexpr double kExactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int kLargestExactPower = 22;

// a × 10^p using only exactly held powers of ten, so each step rounds once. For the p this file
// needs (|p| <= 330) that is at most 15 roundings, a relative error below 15 × 2^-53. Steps go
// from a towards a result near 1e4..1e5, so every intermediate is a normal number and no
// subnormal a loses precision on the way.
double scaleByPowerOfTen(double a, int p) {
  constexpr double kStep = kExactPowersOfTen[kLargestExactPower];
  if (p >= 0) {
    for (; p > kLargestExactPower; p -= kLargestExactPower) a *= kStep;
    return a * kExactPowersOfTen[p];
  }
  for (p = -p; p > kLargestExactPower; p -= kLargestExactPower) a /= kStep;
  return a / kExactPowersOfTen[p];
}

// The scaled value is below 100000.5, so 15 roundings move it by less than 2e-10; this margin
// is five times that.
constexpr double kScaledError = 1e-9;

// Scaled values accepted as being in the right decade. Just below 10000, or just above 99999.5,
// the neighbouring decade rounds to the same n × 10^(e - 4) (10000 of the next decade), so the
// window may reach a little beyond [10000, 100000) and never needs an exact decade test.
constexpr double kLowestScaled = 9999.96;
constexpr double kHighestScaled = 100000.4;

// Whether |v| × 10^p >= n + 1/2 exactly: mantissa × 5^p × 2^t >= (2n + 1) with
// t = binaryExponent + p + 1, moving negative powers to the other side.
bool reachesHalf(Binary b, int p, int n) {
  const int t = b.binaryExponent + p + 1;
  BigUnsigned value(b.mantissa);
  BigUnsigned half(2 * static_cast<std::uint64_t>(n) + 1);
  if (p >= 0) value.multiplyByPowerOfFive(p);
  else half.multiplyByPowerOfFive(-p);
  if (t >= 0) value.shiftLeft(t);
  else half.shiftLeft(-t);
  return value >= half;
}

// floor(log10 |v|) or one less; the caller's decade window settles which.
int decimalExponentEstimate(Binary b) {
  const int log2 = b.binaryExponent + 63 - std::countl_zero(b.mantissa);
  return static_cast<int>(std::floor(log2 * 0.30102999566398120));
}

}  // namespace

FiveDigits roundFiveDigits(double v) {
  assert(std::isfinite(v) && v != 0 && "roundFiveDigits needs a finite nonzero value");
  const Binary b = decompose(v);
  const double a = std::fabs(v);
  int e = decimalExponentEstimate(b);
  double scaled = scaleByPowerOfTen(a, 4 - e);
  while (scaled >= kHighestScaled) scaled = scaleByPowerOfTen(a, 4 - ++e);
  while (scaled < kLowestScaled) scaled = scaleByPowerOfTen(a, 4 - --e);

  const double whole = std::floor(scaled);
  int n = static_cast<int>(whole);
  const double above = scaled - whole;  // exact
  // Near a half the estimate cannot decide, but its floor is still the true floor.
  if (std::fabs(above - 0.5) <= kScaledError) {
    if (reachesHalf(b, 4 - e, n)) ++n;
  } else if (above > 0.5) {
    ++n;
  }
  if (n == 100000) {
    n = 10000;
    ++e;
  }
  return {std::signbit(v), n, e};
}

}  // namespace cargas::numeric
