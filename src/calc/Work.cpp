#include "calc/Work.h"

#include "calc/CoulombTerms.h"

namespace cargas::calc {

namespace {

// 0 when no source is present, set directly rather than as k times an empty sum.
double potentialAt(double k, Vec3 at, std::span<const PointCharge> sources) {
  const auto sum = sumChargeOverDistance(at, sources);
  return sum ? k * *sum : 0.0;
}

}  // namespace

WorkBetweenPoints workBetweenPoints(double k, double Q, Vec3 A, bool aAtInfinity, Vec3 B,
                                    bool bAtInfinity, std::span<const PointCharge> sources) {
  WorkBetweenPoints out{};
  out.VA = aAtInfinity ? 0.0 : potentialAt(k, A, sources);
  out.VB = bAtInfinity ? 0.0 : potentialAt(k, B, sources);
  out.W = Q * (out.VB - out.VA);
  return out;
}

}  // namespace cargas::calc
