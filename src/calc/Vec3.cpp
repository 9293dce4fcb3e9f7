/*
 * Computes a vector's length; a NaN in any component gives NaN.
 */
#include "calc/Vec3.h"

#include <cmath>

namespace cargas::calc {

double length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace cargas::calc
