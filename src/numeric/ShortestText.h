// Writes a number with the fewest significant digits that read back as the same double, in the
// form that ECMAScript's Number-to-String gives ("9000000000", "0.000001", "1e+21", "1.5e-7").
#pragma once

#include <string>

namespace cargas::numeric {

// NaN gives "NaN", both zeros "0", the infinities "Infinity" and "-Infinity". Among the shortest
// digit strings that read back (with readPlainNumber) as v, the one nearest to v is written.
std::string shortestText(double v);

}  // namespace cargas::numeric
