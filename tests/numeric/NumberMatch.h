// Helpers shared by the number tests: exact double comparison, printable row labels, and the
// rows of text-to-number and number-to-text tables.
#pragma once

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace cargas::numeric::support {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

struct TextRow {
  std::string_view text;
  double expected;
};

struct NumberRow {
  const char* label;
  double value;
  const char* text;
};

// NaN matches NaN, and +0 and -0 are told apart: both matter to what a field finally shows.
inline bool sameNumber(double actual, double expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  return actual == expected && std::signbit(actual) == std::signbit(expected);
}

// The text in quotes, with control and non-ASCII bytes as \xNN, so a failing row is readable.
inline std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
    out += escaped;
  }
  return out + "\"";
}

}  // namespace cargas::numeric::support
