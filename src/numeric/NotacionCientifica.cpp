// Typed text to number: splitting at the keypad's "E" and combining base and exponent.
#include "numeric/NotacionCientifica.h"

#include <cmath>

#include "numeric/PlainNumber.h"

namespace cargas::numeric {

double notacion_cientifica(std::string_view text) {
  const std::size_t firstE = text.find('E');
  if (firstE == std::string_view::npos) return readPlainNumber(text);
  const std::string_view afterE = text.substr(firstE + 1);
  const double base = readPlainNumber(text.substr(0, firstE));
  const double exponent = readPlainNumber(afterE.substr(0, afterE.find('E')));
  // A real power, not a decimal shift: "2E0.5" is 2√10, and 10^400 is +infinity, so "0E400"
  // gives 0 × infinity = NaN.
  return base * std::pow(10.0, exponent);
}

}  // namespace cargas::numeric
