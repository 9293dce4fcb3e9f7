// Plain number reading: white-space trimming, the accepted grammar, and a locale-proof hand-off
// of the validated numeral to strtod for correct rounding.
#include "numeric/PlainNumber.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace cargas::numeric {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The UTF-8 forms of the white-space characters beyond ASCII: U+00A0, U+1680, U+2000-U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000 and the byte-order mark U+FEFF.
constexpr std::string_view kWideSpaces[] = {
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF",
};

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// In valid UTF-8 a multi-byte match at either end is always a whole character, because lead
// bytes and continuation bytes never coincide.
std::size_t leadingSpaceLength(std::string_view s) {
  if (isAsciiSpace(s.front())) return 1;
  if (static_cast<unsigned char>(s.front()) < 0x80) return 0;  // every wide space starts above ASCII
  for (std::string_view space : kWideSpaces)
    if (s.starts_with(space)) return space.size();
  return 0;
}

std::size_t trailingSpaceLength(std::string_view s) {
  if (isAsciiSpace(s.back())) return 1;
  if (static_cast<unsigned char>(s.back()) < 0x80) return 0;  // and ends on a continuation byte
  for (std::string_view space : kWideSpaces)
    if (s.ends_with(space)) return space.size();
  return 0;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty()) {
    std::size_t n = leadingSpaceLength(s);
    if (n == 0) break;
    s.remove_prefix(n);
  }
  while (!s.empty()) {
    std::size_t n = trailingSpaceLength(s);
    if (n == 0) break;
    s.remove_suffix(n);
  }
  return s;
}

std::size_t countDigits(std::string_view s, std::size_t from) {
  std::size_t i = from;
  while (i < s.size() && isDigit(s[i])) ++i;
  return i - from;
}

bool isHexInteger(std::string_view s) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  for (char c : s.substr(2))
    if (!isHexDigit(c)) return false;
  return true;
}

// An unsigned decimal numeral split into its parts; `exponent` saturates far beyond any value
// that could still change the result, so "1e99999999999999999999" needs no big integers.
struct Numeral {
  std::string_view whole;
  std::string_view fraction;
  std::int64_t exponent = 0;
};

constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

bool parseNumeral(std::string_view s, Numeral& out) {
  std::size_t i = 0;
  const std::size_t wholeDigits = countDigits(s, i);
  out.whole = s.substr(i, wholeDigits);
  i += wholeDigits;
  std::size_t fractionDigits = 0;
  if (i < s.size() && s[i] == '.') {
    fractionDigits = countDigits(s, i + 1);
    out.fraction = s.substr(i + 1, fractionDigits);
    i += 1 + fractionDigits;
  }
  if (wholeDigits == 0 && fractionDigits == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != 'e' && s[i] != 'E') return false;
  ++i;
  bool negativeExponent = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
  const std::size_t exponentDigits = countDigits(s, i);
  if (exponentDigits == 0 || i + exponentDigits != s.size()) return false;
  std::int64_t exponent = 0;
  for (char c : s.substr(i)) exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
  out.exponent = negativeExponent ? -exponent : exponent;
  return true;
}

// The numeral as an exact double when that takes one correctly rounded operation: its digits
// form an integer of at most 2^53 (exact as a double) and its scale is a power of ten of at most
// 10^22 (exact too), so one multiplication or division rounds the true value once, as strtod
// does. Typed numbers are nearly always of this kind; false leaves the rest to strtod.
bool exactSmallNumeral(const Numeral& numeral, double& value) {
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  constexpr std::int64_t kMaxScale = 22;
  if (numeral.whole.size() + numeral.fraction.size() > 19) return false;  // may not fit 64 bits
  const std::int64_t scale = numeral.exponent - static_cast<std::int64_t>(numeral.fraction.size());
  if (scale < -kMaxScale || scale > kMaxScale) return false;
  std::uint64_t digits = 0;
  for (char c : numeral.whole) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  for (char c : numeral.fraction) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  if (digits > kExactLimit) return false;
  const double m = static_cast<double>(digits);
  value = scale >= 0 ? m * kPowersOfTen[scale] : m / kPowersOfTen[-scale];
  return true;
}

// strtod honours the C locale's decimal point, which may be a comma. Moving the fraction digits
// into the exponent leaves a text with no decimal point at all, which every locale reads alike.
double valueOfNumeral(const Numeral& numeral) {
  if (double exact = 0; exactSmallNumeral(numeral, exact)) return exact;
  std::string text;
  text.reserve(numeral.whole.size() + numeral.fraction.size() + 24);
  text.append(numeral.whole).append(numeral.fraction);
  text += 'e';
  text += std::to_string(numeral.exponent - static_cast<std::int64_t>(numeral.fraction.size()));
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

double readPlainNumber(std::string_view utf8) {
  const std::string_view s = trimSpaces(utf8);
  if (s.empty()) return 0.0;
  // Hex has no decimal point, so strtod reads it the same in every locale.
  if (isHexInteger(s)) return std::strtod(std::string(s).c_str(), nullptr);
  const bool negative = s.front() == '-';
  const std::string_view body = (negative || s.front() == '+') ? s.substr(1) : s;
  if (body == "Infinity") return negative ? -kInfinity : kInfinity;
  Numeral numeral;
  if (!parseNumeral(body, numeral)) return kNaN;
  const double magnitude = valueOfNumeral(numeral);
  return negative ? -magnitude : magnitude;
}

}  // namespace cargas::numeric
