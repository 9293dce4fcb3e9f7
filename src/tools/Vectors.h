// The vector calculators: the vector between two points, and the modulus and unit vector of a
// vector. Pure arithmetic on values in metres; reading fields, units, formatting and debug
// output belong to the caller.
#pragma once

#include "calc/Vec3.h"

namespace cargas::tools {

struct ModulusAndUnitVector {
  double m;      // m: modulus, sqrt((x × x + y × y) + z × z)
  calc::Vec3 u;  // dimensionless: (x / m, y / m, z / m); NaN components when m = 0
  calc::Vec3 v;  // m: the vector as given
};

// v in m. Nothing guards m = 0: a zero vector gives u = (NaN, NaN, NaN). Squares that overflow
// give m = Infinity and u = (0, 0, 0) for finite components.
ModulusAndUnitVector modulusAndUnitVector(calc::Vec3 v);

struct VectorBetweenPoints {
  calc::Vec3 r12;     // m: point 2 - point 1
  double m;           // m: modulus of r12, the distance between the points
  calc::Vec3 u;       // dimensionless: unit vector of r12; NaN components when the points coincide
  calc::Vec3 r1, r2;  // m: the points as given
};

// r1 and r2 in m.
VectorBetweenPoints vectorBetweenPoints(calc::Vec3 r1, calc::Vec3 r2);

}  // namespace cargas::tools
