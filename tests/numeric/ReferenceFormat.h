// A slow reference of the result formatter that is correct by inspection: the double's
// exact decimal expansion from a big integer, rounding half away from zero to five
// significant digits by looking at the sixth digit, then the display rules applied to
// the text step by step. It shares no code with the formatter.
#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace cargas::numeric::reference {

// An unsigned integer of any size in 32-bit limbs, least significant first.
class Natural {
 public:
  explicit Natural(std::uint64_t v) {
    for (; v != 0; v >>= 32) limbs_.push_back(static_cast<std::uint32_t>(v));
  }
  void times(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t p = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Its decimal digits, most significant first ("0" for zero).
  std::string decimal() const {
    std::vector<std::uint32_t> rest = limbs_;
    std::string reversed;
    while (!rest.empty()) {
      std::uint64_t remainder = 0;  // rest /= 10^9, most significant limb first
      for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
        const std::uint64_t cur = (remainder << 32) | *it;
        *it = static_cast<std::uint32_t>(cur / 1000000000u);
        remainder = cur % 1000000000u;
      }
      while (!rest.empty() && rest.back() == 0) rest.pop_back();
      for (int i = 0; i < 9; ++i, remainder /= 10) reversed += static_cast<char>('0' + remainder % 10);
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    return reversed.empty() ? "0" : std::string(reversed.rbegin(), reversed.rend());
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// |v| = digits × 10^exponent exactly, for a finite nonzero v.
struct Exact {
  std::string digits;
  int exponent;
};

inline Exact exactDecimal(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int binary = -1074;  // |v| = mantissa × 2^binary
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    binary = biased - 1075;
  }
  Natural n(mantissa);
  int exponent = 0;
  // m / 2^k = m × 5^k / 10^k. Factors go in as the largest powers a limb product allows.
  for (; binary >= 31; binary -= 31) n.times(std::uint32_t{1} << 31);
  for (; binary > 0; --binary) n.times(2);
  for (; binary <= -13; binary += 13, exponent -= 13) n.times(1220703125);  // 5^13
  for (; binary < 0; ++binary, --exponent) n.times(5);
  return {n.decimal(), exponent};
}

// The five rounded digits and the decimal exponent e of the first one.
struct Rounded {
  std::string digits;
  int e;
};

inline Rounded roundToFive(double v) {
  const Exact x = exactDecimal(v);
  std::string d = x.digits;
  int e = static_cast<int>(d.size()) - 1 + x.exponent;
  const bool up = d.size() > 5 && d[5] >= '5';  // half a unit or more: away from zero
  d.resize(5, '0');
  int n = std::stoi(d) + (up ? 1 : 0);
  if (n == 100000) {
    n = 10000;
    ++e;
  }
  return {std::to_string(n), e};
}

// Whether the rounded magnitude exceeds the largest double, compared digit by digit.
inline bool exceedsLargest(const Rounded& r) {
  static const Exact largest = exactDecimal(DBL_MAX);
  const int largestE = static_cast<int>(largest.digits.size()) - 1 + largest.exponent;
  if (r.e != largestE) return r.e > largestE;
  std::string mine = r.digits;
  mine.resize(largest.digits.size(), '0');
  return mine > largest.digits;
}

// The shown text, following the display rules in their order.
inline std::string formatResult(double v) {
  if (v == 0) return "0";
  if (std::isnan(v)) return "NaN";
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "Infinity";
  const Rounded r = roundToFive(v);
  if (exceedsLargest(r)) return sign + "Infinity";
  const std::string& n = r.digits;
  std::string text;
  if (r.e == 1 || r.e == 2) {
    text = n.substr(0, r.e + 1) + "." + n.substr(r.e + 1);
  } else if (r.e == -1 || r.e == -2) {
    text = "0." + std::string(-r.e - 1, '0') + n;
  } else {
    std::string mantissa = n.substr(0, 1) + "." + n.substr(1);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return sign + mantissa + "E" + (r.e >= 0 ? "+" : "-") + std::to_string(std::abs(r.e));
  }
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return sign + text;
}

}  // namespace cargas::numeric::reference
