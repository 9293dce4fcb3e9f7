// Reads a text as a number the plain way: a signed decimal numeral, "Infinity" or a "0x" hex
// integer, surrounded by any Unicode white space. It knows nothing of the keypad's "E" notation.
#pragma once

#include <string_view>

namespace cargas::numeric {

// `utf8` is read after trimming white space at both ends. Empty (or all white space) reads as 0;
// anything outside the accepted forms reads as NaN. Decimal and hex values are rounded to the
// nearest double, ties to even, whatever the process's C locale says a decimal point is.
double readPlainNumber(std::string_view utf8);

}  // namespace cargas::numeric
