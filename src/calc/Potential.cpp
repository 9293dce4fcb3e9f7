/*
 * Computes potentials as signed scalars, so contributions of opposite sign cancel without any
 * direction.
 */
#include "calc/Potential.h"

#include <cstddef>
#include <optional>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

PointChargePotential potentialOfPointCharge(double k, double q, Vec3 r, Vec3 P) {
  const Separation s = separation(r, P);
  // Filled by position: this order must match the members of PointChargePotential.
  return {s.r, s.d, inverseDistance(k, q, s.d), k, q, r, P};
}

SeveralChargePotential potentialOfCharges(double k, std::span<const PointCharge> charges, Vec3 P) {
  SeveralChargePotential out;
  out.k = k;
  out.P = P;
  // Starts empty, not at 0.0, because 0.0 + -0.0 would turn a lone negative zero positive.
  std::optional<double> V;
  for (std::size_t n = 0; n < charges.size(); ++n) {
    const SourceTerm t = scalarTerm(n, charges[n], P, [k](double q, double d) { return inverseDistance(k, q, d); });
    out.terms.add() = t;
    V = V ? *V + t.size : t.size;
  }
  out.V = V.value_or(0.0);
  return out;
}

}  // namespace cargas::calc
