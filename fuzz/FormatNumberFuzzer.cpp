// Writing numbers: redondear_numero and the shortest text form, on doubles made from
// the input's bytes (and the float made from its first four).
// - the shown text is what the slow exact reference shows; it has at most five
//   significant digits, no trailing zero after a point, never "-0", and is one of the
//   forms a result field may hold;
// - the shortest text reads back as the same double, no text with fewer digits does,
//   and it is laid out as ECMAScript's Number-to-String lays it out.
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "frontend/exerciser/ResultText.h"
#include "numeric/PlainNumber.h"
#include "numeric/RedondearNumero.h"
#include "numeric/ReferenceFormat.h"
#include "numeric/ShortestText.h"

using namespace cargas;
using fuzz::require;

namespace {

void checkShown(double v) {
  const std::string t = numeric::redondear_numero(v);
  require(t == numeric::reference::formatResult(v),
          fuzz::hex(v) + " shows '" + t + "', the reference '" + numeric::reference::formatResult(v) + "'");
  require(exerciser::isFormattedNumber(t), fuzz::hex(v) + " shows '" + t + "', not a result form");
  require(t != "-0", fuzz::hex(v) + " shows -0");
  const std::string mantissa = t.substr(0, t.find('E'));
  int digits = 0;
  bool leading = true;
  for (char c : mantissa) {
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++digits;
  }
  require(digits <= 5, fuzz::hex(v) + " shows '" + t + "' with more than five significant digits");
  if (mantissa.find('.') != std::string::npos)
    require(mantissa.back() != '0' && mantissa.back() != '.',
            fuzz::hex(v) + " shows '" + t + "' with a trailing zero or point");
}

// The decimal digits d (most significant first, no leading zero) × 10^(point - size).
struct Decimal {
  std::string digits;
  int point;
};

// A decimal of `count` digits as a whole number m × 10^e, 10^(count-1) <= m < 10^count.
struct Scaled {
  std::uint64_t m;
  int e;
};

Scaled nearest(double v, int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", count - 1, v);  // glibc: exact, nearest
  std::string digits;
  const char* c = buf;
  for (; *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  return {std::stoull(digits), std::atoi(c + 1) - (count - 1)};
}

double value(const Scaled& s) { return numeric::readPlainNumber(std::to_string(s.m) + "e" + std::to_string(s.e)); }

// Its neighbour of the same length one unit in the last place up or down.
Scaled neighbour(Scaled s, int count, bool up) {
  std::uint64_t low = 1;
  for (int i = 1; i < count; ++i) low *= 10;
  if (up) return s.m + 1 == low * 10 ? Scaled{low, s.e + 1} : Scaled{s.m + 1, s.e};
  return s.m == low ? Scaled{low * 10 - 1, s.e - 1} : Scaled{s.m - 1, s.e};
}

// The digits d1..dk and n of a positive value's shortest text (0.d1..dk × 10^n).
Decimal parseShortest(const std::string& s) {
  Decimal d;
  const size_t e = s.find('e');
  if (e != std::string::npos) {
    for (char c : s.substr(0, e))
      if (c != '.') d.digits += c;
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    return d;
  }
  const size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot), fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
  if (whole == "0") {
    const size_t first = fraction.find_first_not_of('0');
    d.digits = fraction.substr(first);
    d.point = -static_cast<int>(first);
    return d;
  }
  d.digits = whole + fraction;
  d.point = static_cast<int>(whole.size());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// ECMAScript's layout of 0.d1..dk × 10^n.
std::string layout(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size()), n = d.point;
  if (k <= n && n <= 21) return d.digits + std::string(n - k, '0');
  if (0 < n && n <= 21) return d.digits.substr(0, n) + "." + d.digits.substr(n);
  if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + d.digits;
  return d.digits.substr(0, 1) + (k > 1 ? "." + d.digits.substr(1) : "") + (n - 1 >= 0 ? "e+" : "e-") +
         std::to_string(std::abs(n - 1));
}

void checkShortest(double v) {
  const std::string s = numeric::shortestText(v);
  if (std::isnan(v)) return require(s == "NaN", "NaN is written '" + s + "'");
  const double back = numeric::readPlainNumber(s);
  require(v == 0 ? back == 0 && s == "0" : fuzz::sameBits(back, v),
          fuzz::hex(v) + " is written '" + s + "', which reads back differently");
  if (v == 0 || std::isinf(v)) return;
  const double a = std::fabs(v);
  const std::string magnitude = v < 0 ? s.substr(1) : s;
  require(v > 0 || s[0] == '-', fuzz::hex(v) + " is written '" + s + "' without its sign");
  const Decimal d = parseShortest(magnitude);
  require(layout(d) == magnitude, fuzz::hex(v) + " is written '" + s + "', laid out as '" + layout(d) + "'");
  for (int count = 1; count < static_cast<int>(d.digits.size()); ++count) {
    const Scaled n = nearest(a, count);
    const double nv = value(n);
    const bool shorter = nv == a || value(neighbour(n, count, nv < a)) == a;
    require(!shorter, fuzz::hex(v) + " is written '" + s + "' but " + std::to_string(count) + " digits suffice");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min<std::size_t>(size, sizeof bits));
  const double v = std::bit_cast<double>(bits);
  checkShown(v);
  checkShortest(v);
  std::uint32_t low = 0;
  std::memcpy(&low, data, std::min<std::size_t>(size, sizeof low));
  const double f = std::bit_cast<float>(low);
  checkShown(f);
  checkShortest(f);
  return 0;
}
