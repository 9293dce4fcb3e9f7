/*
 * Fills the records of a field calculation, copying the inputs in beside the results; the
 * arithmetic comes from shared helpers.
 */
#include "calc/Field.h"

#include <cmath>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

PointChargeField fieldOfPointCharge(double k, double q, Vec3 r, Vec3 P) {
  PointChargeField out{};
  const Separation s = separation(r, P);
  out.r_qp = s.r;
  out.d = s.d;
  out.E = inverseSquare(k, q, out.d);
  out.magnitude = std::fabs(out.E);
  out.Evector = alongDirection(out.E, out.r_qp, out.d);
  out.k = k;
  out.q = q;
  out.r = r;
  out.P = P;
  return out;
}

SeveralChargeField fieldOfCharges(double k, std::span<const PointCharge> charges, Vec3 P) {
  SeveralChargeField out;
  out.k = k;
  out.P = P;
  // One call both fills out.terms and returns their sum, so the listed terms match the field
  // shown.
  out.Evector = inverseSquareTerms(k, P, charges, out.terms);
  return out;
}

}  // namespace cargas::calc
