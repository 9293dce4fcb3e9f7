// A point or a vector in space, as the calculators pass them around.
// Carries only the operations whose rounding the calculators rely on; it is not a general vector algebra.
#pragma once

namespace cargas::calc {

struct Vec3 {
  double x;  // in the unit of what the vector holds: m for points and positions, N for forces, N/C for fields
  double y;  // same unit as x
  double z;  // same unit as x
};

// a - b, component by component: (a.x - b.x, a.y - b.y, a.z - b.z).
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The negation, component by component; exact, so -(a - b) and (b - a) are the same bits.
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }

// Euclidean length, sqrt((x × x + y × y) + z × z): squares added in the order x, y, z.
// Defined out of line so that every caller gets the same rounding (no fused multiply-add).
double length(Vec3 v);

}  // namespace cargas::calc
