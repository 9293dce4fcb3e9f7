// Formats a calculator result for a result field: at most five significant digits, plain
// notation for magnitudes in [0.01, 1) and [10, 1000), "1.2345E+3" style otherwise.
#pragma once

#include <string>

namespace cargas::numeric {

// 0 and -0 give "0"; NaN, +infinity and -infinity give "NaN", "Infinity", "-Infinity". Trailing
// zeros and a bare "." never appear; the exponent always carries its sign ("2E+0", "1E-12").
std::string redondear_numero(double v);

}  // namespace cargas::numeric
