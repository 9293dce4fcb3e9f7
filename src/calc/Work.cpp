/*
 * Derives the work from the potentials at both ends; an end at infinity skips the sum and keeps
 * its term list empty.
 */
#include "calc/Work.h"

#include <algorithm>

#include "calc/CoulombTerms.h"

namespace cargas::calc {

namespace {

// 0 when no source is present, set directly rather than as k times an empty sum.
double potentialAt(double k, Vec3 at, std::span<const PointCharge> sources, SourceTerms& terms) {
  const auto sum = chargeOverDistanceTerms(at, sources, kNoSkip, terms);
  // Leaves no terms behind when the potential is set without a sum.
  if (!sum) terms.clear();
  return sum ? k * *sum : 0.0;
}

}  // namespace

WorkBetweenPoints workBetweenPoints(double k, double Q, Vec3 A, bool aAtInfinity, Vec3 B, bool bAtInfinity,
                                    std::span<const PointCharge> sources) {
  WorkBetweenPoints out;
  out.k = k;
  out.Q = Q;
  out.A = A;
  out.B = B;
  out.aAtInfinity = aAtInfinity;
  out.bAtInfinity = bAtInfinity;
  out.sourceCount = std::min(sources.size(), kMaxSources);
  // Rows past sourceCount then read as absent charges.
  out.sources.fill(PointCharge{0.0, {0.0, 0.0, 0.0}});
  std::copy_n(sources.begin(), out.sourceCount, out.sources.begin());
  out.VA = aAtInfinity ? 0.0 : potentialAt(k, A, sources, out.atA);
  out.VB = bAtInfinity ? 0.0 : potentialAt(k, B, sources, out.atB);
  // With Q = 2, VA = 3 and VB = 5 this is 4 J; swapping A and B flips the sign.
  out.W = Q * (out.VB - out.VA);
  return out;
}

}  // namespace cargas::calc
