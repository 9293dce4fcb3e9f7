// Electric field of one point charge, and of several by superposition, at a field point P.
// Pure arithmetic on SI values; reading fields, unit factors, formatting and debug output belong to the caller.
#pragma once

#include <span>

#include "calc/PointCharge.h"
#include "calc/SourceTerms.h"
#include "calc/Vec3.h"

namespace cargas::calc {

struct PointChargeField {
  Vec3 r_qp;         // m: position of P relative to the charge (P - point of the charge)
  double d;          // m: distance from the charge to P
  double E;          // N/C, signed: > 0 for a positive charge with k > 0 (field pointing away)
  double magnitude;  // N/C: |E|, the unsigned value that the magnitude result shows
  Vec3 Evector;      // N/C: the field at P, (E × r_qp) / d component by component
  // The inputs, in SI, as the computation took them.
  double k;   // N·m²/C²
  double q;   // C
  Vec3 r, P;  // m
};

// k in N·m²/C², q in C, r (where the charge sits) and P in m. E = (k × q) / d².
// At P = the charge's point nothing is guarded: E is ±Infinity (NaN for q = 0), Evector is NaN.
PointChargeField fieldOfPointCharge(double k, double q, Vec3 r, Vec3 P);

struct SeveralChargeField {
  Vec3 Evector;  // N/C: the field of all present charges at P
  // The computation behind it: the inputs in SI and one term per charge (r = r_Np, size = E_N).
  double k;           // N·m²/C²
  Vec3 P;             // m
  SourceTerms terms;  // Evector is sumOfVectors(terms)
};

// k in N·m²/C², charges in C and m, P in m. Each charge N: r_Np = P - point N,
// E_N = (k × q_N) / d_N², term (E_N × r_Np) / d_N, summed from the left in the order given.
// An absent charge (q_N == 0) has E_N = 0 and d_N = 1: it adds 0 even when it sits at P, though
// a NaN coordinate of its point or of P still passes through. No charge present gives (0, 0, 0);
// a present charge at P gives NaN components. At most kMaxSources charges.
SeveralChargeField fieldOfCharges(double k, std::span<const PointCharge> charges, Vec3 P);

}  // namespace cargas::calc
