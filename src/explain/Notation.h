// Numbers and vectors of a worked solution in textbook notation, as the app's text markup draws
// them: "7.2 × 10^{−4}", "−0.05", "(3, 4, 0)". The digits are always those of the result fields
// (five significant, the same rounding), so a step never disagrees with a shown result.
#pragma once

#include <string>

#include "calc/Vec3.h"

namespace cargas::explain {

// 0 for zero; plain where the result fields are plain, else mantissa × 10^{exponent} (the
// exponent 0 dropped); "−" is the minus sign; ∞ and −∞ for the infinities, NaN as shown.
std::string textbook(double v);

// As textbook, in parentheses when it starts with a minus sign: a factor of a substitution.
std::string factor(double v);

// "(x, y, z)", each component in textbook notation.
std::string vectorText(calc::Vec3 v);

// "√(x^{2} + y^{2} + z^{2})" with each component as a factor.
std::string rootOfSquares(calc::Vec3 v);

}  // namespace cargas::explain
