// Coulomb forces: between two charges, and the net force on one charge from several others.
// Pure arithmetic on SI values; reading fields, unit factors and formatting belong to the caller.
#pragma once

#include <span>

#include "calc/PointCharge.h"
#include "calc/SourceTerms.h"
#include "calc/Vec3.h"

namespace cargas::calc {

struct TwoChargeForce {
  Vec3 r12;          // m: position of charge 2 relative to charge 1 (point 2 - point 1)
  Vec3 r21;          // m: position of charge 1 relative to charge 2 (-r12)
  double d;          // m: distance between the charges
  double F;          // N, signed: > 0 repulsion (like signs with k > 0), < 0 attraction
  double magnitude;  // N: |F|, the unsigned value that the magnitude result shows
  Vec3 F12;          // N: force that charge 1 exerts on charge 2
  Vec3 F21;          // N: force that charge 2 exerts on charge 1 (-F12, Newton's third law)
  // The inputs, in SI, as the computation took them.
  double k;       // N·m²/C²
  double q1, q2;  // C
  Vec3 r1, r2;    // m
};

// k in N·m²/C², q1 and q2 in C, r1 and r2 in m.
// F = ((k × q1) × q2) / d², F12 = (F × r12) / d component by component.
// At d = 0 nothing is guarded: F is ±Infinity (NaN if a charge is 0) and F12, F21 are NaN.
TwoChargeForce forceBetweenTwoCharges(double k, double q1, Vec3 r1, double q2, Vec3 r2);

struct NetForce {
  Vec3 F1;  // N: the sum of the forces of the other charges on charge 1
  // The computation behind it: the inputs in SI and one term per other charge (r = r_N1, size = F_N).
  double k;             // N·m²/C²
  PointCharge charge1;  // C, m
  SourceTerms terms;    // F1 is sumOfVectors(terms)
};

// k in N·m²/C²; charge1 and the others in C and m. For each other charge N (in the order given):
// r_N1 = point 1 - point N, F_N = ((k × q1) × q_N) / d_N², term (F_N × r_N1) / d_N; an absent
// charge (q_N == 0) has F_N = 0 and d_N = 1, so it adds 0 even at point 1, though a NaN coordinate
// still passes through. Charge 1 itself has no presence test. Terms are summed from the left.
// No other charge, or none present, gives (0, 0, 0). At most kMaxSources others.
NetForce netForceOnCharge1(double k, PointCharge charge1, std::span<const PointCharge> others);

}  // namespace cargas::calc
