#include "calc/Field.h"

#include <cmath>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

PointChargeField fieldOfPointCharge(double k, double q, Vec3 r, Vec3 P) {
  PointChargeField out{};
  out.r_qp = P - r;
  out.d = length(out.r_qp);
  out.E = inverseSquare(k, q, out.d);
  out.magnitude = std::fabs(out.E);
  out.Evector = alongDirection(out.E, out.r_qp, out.d);
  return out;
}

SeveralChargeField fieldOfCharges(double k, std::span<const PointCharge> charges, Vec3 P) {
  return {sumInverseSquareTerms(k, P, charges)};
}

}  // namespace cargas::calc
