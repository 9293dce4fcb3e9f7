// A hand-written recogniser: the forms are few and fixed, and it costs nothing per event.
#include "frontend/exerciser/ResultText.h"

#include <string_view>

namespace cargas::exerciser {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t digitsAt(std::string_view s, size_t i) {
  size_t n = 0;
  while (i + n < s.size() && isDigit(s[i + n])) ++n;
  return n;
}

// "d.dddd" with a nonzero first digit, up to four more digits, none trailing zero.
bool isMantissa(std::string_view m) {
  if (m.empty() || m[0] < '1' || m[0] > '9') return false;
  if (m.size() == 1) return true;
  return m[1] == '.' && m.size() >= 3 && m.size() <= 6 && digitsAt(m, 2) == m.size() - 2 && m.back() != '0';
}

// Magnitudes 10 to 999.99 and 0.01 to 0.099999 written plainly: five significant digits
// at most, none trailing zero after the point.
bool isPlain(std::string_view p) {
  const size_t whole = digitsAt(p, 0);
  if (whole == 0) return false;
  std::string_view fraction;
  if (whole < p.size()) {
    if (p[whole] != '.' || p.size() == whole + 1) return false;
    fraction = p.substr(whole + 1);
    if (digitsAt(fraction, 0) != fraction.size() || fraction.back() == '0') return false;
  }
  if (whole == 1) {
    if (p[0] != '0' || fraction.empty()) return false;  // 1 to 9.9999 take the E form
    const size_t zeros = fraction[0] == '0' ? 1 : 0;    // 0.0ddddd at most; 0.00d takes E
    return zeros < fraction.size() && fraction[zeros] != '0' && fraction.size() - zeros <= 5;
  }
  return p[0] != '0' && whole <= 3 && whole + fraction.size() <= 5;
}

bool isExponent(std::string_view e) {
  if (e.size() < 2 || (e[0] != '+' && e[0] != '-')) return false;
  const std::string_view d = e.substr(1);
  if (digitsAt(d, 0) != d.size() || d.size() > 3) return false;
  return d == "0" || d[0] != '0';
}

// Takes `literal` off the front of `s`.
bool take(std::string_view& s, std::string_view literal) {
  if (s.substr(0, literal.size()) != literal) return false;
  s.remove_prefix(literal.size());
  return true;
}

// Takes one formatted number (numbers hold no space) off the front of `s`.
bool takeNumber(std::string_view& s) {
  const size_t end = s.find(' ');
  const std::string_view n = s.substr(0, end);
  s.remove_prefix(n.size());
  return isFormattedNumber(std::string(n));
}

bool takeUnit(std::string_view& s) {
  for (std::string_view unit : {"N/C", "m", "N", "V", "J"}) {
    if (s == unit) {
      s = {};
      return true;
    }
  }
  return false;
}

}  // namespace

bool isFormattedNumber(const std::string& text) {
  std::string_view s = text;
  if (s == "0" || s == "NaN" || s == "Infinity" || s == "-Infinity") return true;
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  const size_t e = s.find('E');
  if (e == std::string_view::npos) return isPlain(s);
  return isMantissa(s.substr(0, e)) && isExponent(s.substr(e + 1));
}

bool isResultText(const std::string& text) {
  if (text.empty()) return true;
  std::string_view s = text;
  if (take(s, "( ")) {
    // A unit vector is the one vector shown bare.
    return takeNumber(s) && take(s, " , ") && takeNumber(s) && take(s, " , ") && takeNumber(s) && take(s, " )") &&
           (s.empty() || (take(s, " ") && takeUnit(s)));
  }
  if (take(s, "VA= ")) return takeNumber(s) && take(s, " V        VB= ") && takeNumber(s) && s == " V";
  take(s, " ");  // some screens indent their scalars by one space
  return takeNumber(s) && take(s, " ") && takeUnit(s);
}

}  // namespace cargas::exerciser
