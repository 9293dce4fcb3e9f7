/*
 * Builds the force records from a signed size laid along a relative position.
 */
#include "calc/Force.h"

#include <cmath>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

TwoChargeForce forceBetweenTwoCharges(double k, double q1, Vec3 r1, double q2, Vec3 r2) {
  TwoChargeForce out{};
  const Separation s = separation(r1, r2);
  out.r12 = s.r;
  out.r21 = -s.r;
  out.d = s.d;
  out.F = inverseSquare(k * q1, q2, out.d);
  out.magnitude = std::fabs(out.F);
  // r12 points from charge 1 to charge 2, so a positive F pushes charge 2 away.
  out.F12 = alongDirection(out.F, out.r12, out.d);
  out.F21 = -out.F12;
  out.k = k;
  out.q1 = q1;
  out.q2 = q2;
  out.r1 = r1;
  out.r2 = r2;
  return out;
}

NetForce netForceOnCharge1(double k, PointCharge charge1, std::span<const PointCharge> others) {
  NetForce out;
  out.k = k;
  out.charge1 = charge1;
  // k × q1 stands in for k, which turns the field sum at point 1 into newtons.
  out.F1 = inverseSquareTerms(k * charge1.q, charge1.r, others, out.terms);
  return out;
}

}  // namespace cargas::calc
