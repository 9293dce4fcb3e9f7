/*
 * Computes the energy of one charge pair, and that of a four-charge system from the potential each
 * charge feels from the others, keeping every intermediate in the returned record.
 */
#include "calc/Energy.h"

#include <algorithm>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

PairEnergy pairEnergy(double k, double q1, Vec3 r1, double q2, Vec3 r2) {
  const Separation s = separation(r1, r2);
  return {s.r, s.d, inverseDistance(k * q1, q2, s.d), k, q1, q2, r1, r2};
}

SystemEnergy systemEnergy(double k, const std::array<PointCharge, kSystemCharges>& charges) {
  const auto present =
      std::count_if(charges.begin(), charges.end(), [](const PointCharge& c) { return isPresent(c.q); });
  SystemEnergy out;
  out.k = k;
  out.charges = charges;
  out.present = static_cast<int>(present);
  for (std::size_t i = 0; i < kSystemCharges; ++i) {
    out.V[i] = 0.0;
    if (present >= 2 && isPresent(charges[i].q)) {
      // With two present, charge i has at least one other present charge, so the sum exists.
      out.V[i] = k * chargeOverDistanceTerms(charges[i].r, charges, i, out.others[i]).value_or(0.0);
    }
    // Halved because each pair is met from both ends: two 1e-6 C charges 1 m apart with k = 9e9
    // give V = 9000 and T = 0.0045 each, so E = 0.009.
    out.T[i] = (0.5 * charges[i].q) * out.V[i];
  }
  out.E = ((out.T[0] + out.T[1]) + out.T[2]) + out.T[3];
  return out;
}

}  // namespace cargas::calc
