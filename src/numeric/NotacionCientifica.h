// Reads what the user typed into an input field: the keypad's "base E exponent" notation, where
// each side is a plain number and the exponent may be fractional.
#pragma once

#include <string_view>

namespace cargas::numeric {

// With an upper-case "E": base × 10^exponent from the text before the first "E" and the text
// between the first and a second "E" (the rest is ignored); an empty side reads as 0. Without
// one: the plain reading of the whole text. Unreadable text gives NaN, an empty field 0.
double notacion_cientifica(std::string_view text);

}  // namespace cargas::numeric
