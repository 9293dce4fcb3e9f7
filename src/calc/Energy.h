// Electric potential energy of a pair of point charges and of a system of several.
// Pure arithmetic on SI values; reading fields, unit factors and formatting belong to the caller.
#pragma once

#include <array>
#include <cstddef>

#include "calc/PointCharge.h"
#include "calc/SourceTerms.h"
#include "calc/Vec3.h"

namespace cargas::calc {

struct PairEnergy {
  Vec3 r12;  // m: position of charge 2 relative to charge 1 (point 2 - point 1)
  double d;  // m: distance between the charges
  double U;  // J, signed: > 0 for like signs with k > 0; no factor one half, no absolute value
  // The inputs, in SI, as the computation took them.
  double k;       // N·m²/C²
  double q1, q2;  // C
  Vec3 r1, r2;    // m
};

// k in N·m²/C², q1 and q2 in C, r1 and r2 in m. U = ((k × q1) × q2) / d.
// At d = 0: U is ±Infinity with the sign of k × q1 × q2, NaN when a charge is 0.
PairEnergy pairEnergy(double k, double q1, Vec3 r1, double q2, Vec3 r2);

inline constexpr std::size_t kSystemCharges = 4;

struct SystemEnergy {
  std::array<double, kSystemCharges> V;  // V: potencial1..4, at each charge from the others present
  std::array<double, kSystemCharges> T;  // J: termino1..4, T_N = (0.5 × q_N) × V_N
  double E;                              // J: ((T_1 + T_2) + T_3) + T_4, the energy of the system
  // The computation behind it: the inputs in SI, how many charges are present and, for each
  // charge i whose V was computed, the terms q_j / d_ij of the others (V_i = k × their sum).
  double k;                                         // N·m²/C²
  std::array<PointCharge, kSystemCharges> charges;  // C, m
  int present;
  std::array<SourceTerms, kSystemCharges> others;  // empty where V_i was set to 0 directly
};

// k in N·m²/C²; the four charges in C and m (an unused row has q = 0). With two or more
// present, each present charge i gets V_i = k × Σ_j q_j / d_ij over the other present charges j
// (ascending, summed from the left). An absent charge, or every charge when fewer than two are
// present, gets V = 0 set directly; no distance to an absent charge is formed, so its point is
// never looked at. Two present charges at one point give ±Infinity; a NaN charge gives NaN,
// even alone (its term is NaN × 0).
SystemEnergy systemEnergy(double k, const std::array<PointCharge, kSystemCharges>& charges);

}  // namespace cargas::calc
