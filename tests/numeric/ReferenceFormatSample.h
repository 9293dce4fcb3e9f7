// The doubles on which the formatter is compared with its reference: random bit patterns
// (every exponent, subnormals, NaN and the infinities), single-precision values widened,
// and values within a few units in the last place of the points where the shown text
// changes (a rounding half, a change of decade, of form, or of overflow).
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "numeric/PlainNumber.h"

namespace cargas::numeric::reference {

class Sample {
 public:
  explicit Sample(std::uint64_t seed) : rng_(seed) {}

  double next() {
    switch (rng_() % 4) {
      case 0: return std::bit_cast<double>(rng_());
      case 1: return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(rng_())));
      case 2: return nearHalf();
      default: return nearEdge();
    }
  }

 private:
  // ddddd5 × 10^k, the tie between two five-digit neighbours, nudged by a few ulps.
  double nearHalf() {
    const std::string tie = std::to_string(10000 + rng_() % 90000) + "5e" + std::to_string(int(rng_() % 640) - 330);
    return nudge(readPlainNumber(tie));
  }
  // Where the form or the decade changes: 9.99995 × 10^k for the plain and exponent
  // ranges around 0.01, 1, 10 and 1000, and the largest double.
  double nearEdge() {
    static const char* edges[] = {"9.99995e-3",
                                  "9.99995e-2",
                                  "9.99995e-1",
                                  "9.99995e0",
                                  "9.99995e1",
                                  "9.99995e2",
                                  "1e-2",
                                  "1",
                                  "10",
                                  "1e3",
                                  "1.79765e308",
                                  "4.94065645841246544e-324",
                                  "2.2250738585072014e-308"};
    const double v = readPlainNumber(edges[rng_() % (sizeof edges / sizeof edges[0])]);
    return nudge(rng_() % 2 ? v : -v);
  }
  double nudge(double v) {
    const int steps = static_cast<int>(rng_() % 7) - 3;
    for (int i = 0; i < std::abs(steps) && std::isfinite(v); ++i)
      v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
    return v;
  }

  std::mt19937_64 rng_;
};

}  // namespace cargas::numeric::reference
