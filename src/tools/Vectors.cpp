/*
 * Computes a vector's modulus and unit vector; the two-point version passes the difference of its
 * points through the same calculation.
 */
#include "tools/Vectors.h"

namespace cargas::tools {

ModulusAndUnitVector modulusAndUnitVector(calc::Vec3 v) {
  const double m = calc::length(v);
  return {m, {v.x / m, v.y / m, v.z / m}, v};
}

VectorBetweenPoints vectorBetweenPoints(calc::Vec3 r1, calc::Vec3 r2) {
  const calc::Vec3 r12 = r2 - r1;
  const ModulusAndUnitVector mu = modulusAndUnitVector(r12);
  return {r12, mu.m, mu.u, r1, r2};
}

}  // namespace cargas::tools
