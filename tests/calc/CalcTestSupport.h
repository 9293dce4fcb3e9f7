// Test helpers: the texts a result field shows for a number or a vector, built with the app's own
// formatter so that the tables can be written as the user sees them, and the values the screens
// pass in (the default k, the unit factors of the selectors, unreadable input).
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "calc/Constants.h"
#include "calc/Vec3.h"
#include "numeric/RedondearNumero.h"

namespace cargas::testing {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline constexpr double k = calc::kCoulombDefault;

// Unit factors of the selectors: charges µC and nC, lengths dm and cm.
inline constexpr double micro = 0.000001;
inline constexpr double nano = 1e-9;
inline constexpr double deci = 0.1;
inline constexpr double centi = 0.01;

// "text unit", as the scalar results without a leading space show.
inline std::string shown(double value, std::string_view unit) {
  return numeric::redondear_numero(value) + " " + std::string(unit);
}

// "( x , y , z ) unit".
inline std::string shown(calc::Vec3 v, std::string_view unit) {
  return "( " + numeric::redondear_numero(v.x) + " , " + numeric::redondear_numero(v.y) + " , " +
         numeric::redondear_numero(v.z) + " ) " + std::string(unit);
}

}  // namespace cargas::testing
