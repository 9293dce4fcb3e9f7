#include "calc/Potential.h"

#include <optional>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

PointChargePotential potentialOfPointCharge(double k, double q, Vec3 r, Vec3 P) {
  const Separation s = separation(r, P);
  return {s.r, s.d, inverseDistance(k, q, s.d)};
}

SeveralChargePotential potentialOfCharges(double k, std::span<const PointCharge> charges, Vec3 P) {
  std::optional<double> V;
  for (const PointCharge& charge : charges) {
    const double V_N = isPresent(charge.q) ? inverseDistance(k, charge.q, length(P - charge.r)) : 0.0;
    V = V ? *V + V_N : V_N;
  }
  return {V.value_or(0.0)};
}

}  // namespace cargas::calc
