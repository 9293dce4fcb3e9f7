// Test helpers: the texts a result field shows for a number or a vector, built with the app's own
// formatter so that the tables can be written as the user sees them.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "calc/Vec3.h"
#include "numeric/RedondearNumero.h"

namespace cargas::testing {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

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
