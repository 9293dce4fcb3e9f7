/*
 * Computes single Coulomb terms and adds them in a fixed order, which keeps the last bits of a
 * result repeatable. The superposition functions refill the caller's record in source order and
 * then sum that same record, so the terms kept and the value returned agree.
 */
#include "calc/CoulombTerms.h"

namespace cargas::calc {

Separation separation(Vec3 from, Vec3 to) {
  const Vec3 r = to - from;
  return {r, length(r)};
}

double inverseSquare(double scale, double q, double d) { return (scale * q) / (d * d); }

double inverseDistance(double scale, double q, double d) { return (scale * q) / d; }

Vec3 alongDirection(double size, Vec3 r, double d) { return {(size * r.x) / d, (size * r.y) / d, (size * r.z) / d}; }

Vec3 sumOfVectors(const SourceTerms& terms) {
  std::optional<Vec3> sum;
  for (const SourceTerm& t : terms.list()) {
    // Starting from the first term instead of zero preserves a component of -0.0, which adding to
    // 0.0 would lose.
    sum = sum ? Vec3{sum->x + t.vector.x, sum->y + t.vector.y, sum->z + t.vector.z} : t.vector;
  }
  return sum.value_or(Vec3{0.0, 0.0, 0.0});
}

std::optional<double> sumOfPresentSizes(const SourceTerms& terms) {
  std::optional<double> sum;
  for (const SourceTerm& t : terms.list()) {
    // Terms of 2 and -2 give 0.0, while no present source gives nullopt, so cancelling and absence
    // stay distinct.
    if (t.present) sum = sum ? *sum + t.size : t.size;
  }
  return sum;
}

Vec3 inverseSquareTerms(double scale, Vec3 target, std::span<const PointCharge> sources, SourceTerms& out) {
  out.clear();
  for (std::size_t n = 0; n < sources.size(); ++n) {
    // Worked in locals and stored once: reading the record back mid-way stalls the arithmetic.
    const PointCharge& source = sources[n];
    const Vec3 r = target - source.r;
    const double d = length(r);
    const bool present = isPresent(source.q);
    const double size = present ? inverseSquare(scale, source.q, d) : 0.0;
    // With scale 9e9, charge 1e-9 and r = (3, 0, 4), d is 5, size 0.36 and the vector (0.216, 0,
    // 0.288).
    out.add() = {n, source, present, true, r, d, size, alongDirection(size, r, present ? d : 1.0)};
  }
  return sumOfVectors(out);
}

std::optional<double> chargeOverDistanceTerms(Vec3 at, std::span<const PointCharge> sources, std::size_t skip,
                                              SourceTerms& out) {
  out.clear();
  for (std::size_t j = 0; j < sources.size(); ++j) {
    if (j == skip) continue;
    // Terms keep the source's own index: skipping 1 of four lists 0, 2 and 3.
    out.add() = scalarTerm(j, sources[j], at, [](double q, double d) { return q / d; });
  }
  return sumOfPresentSizes(out);
}

}  // namespace cargas::calc
