// Potentials at two points A and B and the work to carry a charge Q from A to B, in the field of
// fixed point charges; either point may lie at infinity. Pure arithmetic on SI values: deciding
// that a point is at infinity (from its unit) and formatting belong to the caller.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "calc/PointCharge.h"
#include "calc/SourceTerms.h"
#include "calc/Vec3.h"

namespace cargas::calc {

struct WorkBetweenPoints {
  double VA;  // V: potential at A (0 at infinity)
  double VB;  // V: potential at B (0 at infinity)
  double W;   // J: Q × (VB - VA), the work done carrying Q from A to B
  // The inputs, in SI, as the computation took them, and the terms q_N / d_N at each finite
  // point (V = k × their sum); no terms at a point at infinity, nor with no source present.
  double k;   // N·m²/C²
  double Q;   // C
  Vec3 A, B;  // m
  bool aAtInfinity, bAtInfinity;
  std::array<PointCharge, kMaxSources> sources;  // C, m; unused rows have q = 0
  std::size_t sourceCount;
  SourceTerms atA, atB;
};

// k in N·m²/C², Q in C, A and B in m, sources in C and m. With one or more source charges
// present, V at a point = k × Σ q_N / d_N over the present ones (ascending, summed from the
// left); with none present both potentials are 0 directly. No distance to an absent source is
// formed. A point at infinity has V = 0 whatever its coordinates hold (NaN included), so it never
// yields an infinite or NaN potential. Q takes no part in the presence test. At most
// kMaxSources sources.
WorkBetweenPoints workBetweenPoints(double k, double Q, Vec3 A, bool aAtInfinity, Vec3 B, bool bAtInfinity,
                                    std::span<const PointCharge> sources);

}  // namespace cargas::calc
