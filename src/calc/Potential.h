// Electric potential of one point charge, and of several by superposition, at a point P.
// Pure arithmetic on SI values; reading fields, unit factors and formatting belong to the caller.
#pragma once

#include <span>

#include "calc/PointCharge.h"
#include "calc/SourceTerms.h"
#include "calc/Vec3.h"

namespace cargas::calc {

struct PointChargePotential {
  Vec3 r_qp;  // m: position of P relative to the charge (P - point of the charge)
  double d;   // m: distance from the charge to P
  double V;   // V, signed: the sign of k × q
  // The inputs, in SI, as the computation took them.
  double k;   // N·m²/C²
  double q;   // C
  Vec3 r, P;  // m
};

// k in N·m²/C², q in C, r (where the charge sits) and P in m. V = (k × q) / d.
// At P = the charge's point: V is ±Infinity with the sign of k × q, NaN for q = 0.
PointChargePotential potentialOfPointCharge(double k, double q, Vec3 r, Vec3 P);

struct SeveralChargePotential {
  double V;  // V: the potential of all present charges at P
  // The computation behind it: the inputs in SI and one term per charge (size = V_N, 0 and
  // unformed for an absent one); V is the sizes of every term added from the left.
  double k;  // N·m²/C²
  Vec3 P;    // m
  SourceTerms terms;
};

// k in N·m²/C², charges in C and m, P in m. V_N = (k × q_N) / d_N for each charge, in the order
// given; an absent charge (q_N == 0) has V_N = 0 whatever its distance, so unlike the field and
// force sums a NaN coordinate of its point (or of P, with no charge present) has no effect.
// V = ((V_1 + V_2) + V_3) + ...; no charge gives 0. A present charge at P gives ±Infinity,
// two of opposite signs there NaN. At most kMaxSources charges.
SeveralChargePotential potentialOfCharges(double k, std::span<const PointCharge> charges, Vec3 P);

}  // namespace cargas::calc
