// Shortest round-trip digits by trying each precision with snprintf, then the ECMAScript layout
// of those digits around the decimal point.
#include "numeric/ShortestText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numeric/PlainNumber.h"

namespace cargas::numeric {
namespace {

// v = 0.d1d2...dk × 10^pointPosition.
struct Decimal {
  std::string digits;
  int pointPosition;
};

// The decimal nearest to v with `count` significant digits. snprintf's "%e" is exact, but its
// decimal point follows the C locale, so only the digits and the exponent are taken from it.
Decimal nearestDecimal(double v, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", count - 1, v);
  Decimal d;
  const char* c = text;
  for (; *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') d.digits += *c;
  d.pointPosition = std::atoi(c + 1) + 1;
  return d;
}

// The neighbouring decimal of the same length one unit in the last digit up or down. Going down
// from 1000 gives 9999 one decade lower, whose last unit is finer.
Decimal stepLastDigit(Decimal d, bool up) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (up) {
    for (; i >= 0 && s[i] == '9'; --i) s[i] = '0';
    if (i >= 0) {
      ++s[i];
      return d;
    }
    s[0] = '1';
    ++d.pointPosition;
    return d;
  }
  for (; i >= 0 && s[i] == '0'; --i) s[i] = '9';
  --s[i];  // digits never all 0: the first is nonzero
  if (s[0] == '0') {
    s[0] = '9';
    --d.pointPosition;
  }
  return d;
}

double readBack(const Decimal& d) {
  std::string text = d.digits;
  text += 'e';
  text += std::to_string(d.pointPosition - static_cast<int>(d.digits.size()));
  return readPlainNumber(text);
}

// At each length the candidates are the two decimals around v. The nearer one usually wins,
// but just above a power of two the gap below v is half the gap above, so the farther one may
// read back as v where the nearer one does not.
Decimal shortestDecimal(double v) {
  for (int count = 1;; ++count) {
    Decimal nearest = nearestDecimal(v, count);
    const double nearestValue = readBack(nearest);
    if (nearestValue == v) return nearest;
    Decimal other = stepLastDigit(nearest, nearestValue < v);
    if (readBack(other) == v) return other;
  }
}

std::string layout(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  const int n = d.pointPosition;
  if (k <= n && n <= 21) return d.digits + std::string(n - k, '0');
  if (0 < n && n <= 21) return d.digits.substr(0, n) + '.' + d.digits.substr(n);
  if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + d.digits;
  std::string text(1, d.digits[0]);
  if (k > 1) text += '.' + d.digits.substr(1);
  text += n - 1 >= 0 ? "e+" : "e-";
  text += std::to_string(std::abs(n - 1));
  return text;
}

}  // namespace

std::string shortestText(double v) {
  if (std::isnan(v)) return "NaN";
  if (v == 0) return "0";
  if (v < 0) return "-" + shortestText(-v);
  if (std::isinf(v)) return "Infinity";
  return layout(shortestDecimal(v));
}

}  // namespace cargas::numeric
