// The texts that the calculators may leave in a result field, as a pattern: numbers as
// the result formatter writes them, in vectors, scalars with units, and the work
// screen's pair of potentials. Anything else in a result field is a fault.
#pragma once
#include <string>

namespace cargas::exerciser {

// True when `text` is one number exactly as the result formatter writes it.
bool isFormattedNumber(const std::string& text);

// True when `text` is empty or has one of the result forms.
bool isResultText(const std::string& text);

}  // namespace cargas::exerciser
