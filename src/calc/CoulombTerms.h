// The building blocks that the force, field, potential, energy and work calculators share:
// inverse-square and inverse-distance terms and their sums, each with its own fixed order of
// operations. Not for the screens to call directly; the calculators' own headers are.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "calc/PointCharge.h"
#include "calc/SourceTerms.h"
#include "calc/Vec3.h"

namespace cargas::calc {

// Where `to` lies relative to `from`, and how far: r = to - from, d = |r|.
struct Separation {
  Vec3 r;    // m
  double d;  // m
};
Separation separation(Vec3 from, Vec3 to);

// (scale × q) / (d × d): the signed size of a force (scale = k × q1) or field (scale = k).
// d × d is the square of d itself, not the sum of squares under the root: the two differ in the last bit.
double inverseSquare(double scale, double q, double d);

// (scale × q) / d: a potential (scale = k) or a pair energy (scale = k × q1).
double inverseDistance(double scale, double q, double d);

// ((size × r.x) / d, (size × r.y) / d, (size × r.z) / d): size along r, r of length d.
// Nothing guards d = 0: the components become NaN (0/0, ∞·0) as the screens expect.
Vec3 alongDirection(double size, Vec3 r, double d);

// The terms of a superposition of inverse-square vectors at `target`: for each source N in order,
// r_N = target - point N, d_N = |r_N|, F_N = (scale × q_N) / d_N², and the term (F_N × r_N) / d_N.
// An absent source (q_N == 0) keeps its term but with F_N = 0 and d_N = 1, so the term is
// 0 × r_N / 1: harmless at a coincident point, yet a NaN coordinate still reaches the sum.
// The record keeps the true |r_N| in d for every source. sumOfVectors adds them from the left.
// One term of a scalar sum: r = at - point, d = |r| and size = sizeOf(q, d) for a present
// source; an absent one is unformed, with size 0 and no distance formed.
template <class SizeOf>
SourceTerm scalarTerm(std::size_t index, const PointCharge& source, Vec3 at, SizeOf sizeOf) {
  if (!isPresent(source.q)) return {index, source, false, false, {0, 0, 0}, 0.0, 0.0, {0, 0, 0}};
  const Vec3 r = at - source.r;
  const double d = length(r);
  return {index, source, true, true, r, d, sizeOf(source.q, d), {0, 0, 0}};
}

// The terms are written into `out`, built in place: a Calculate keeps its record at no copy.
// Returns sumOfVectors(out).
Vec3 inverseSquareTerms(double scale, Vec3 target, std::span<const PointCharge> sources, SourceTerms& out);

inline constexpr std::size_t kNoSkip = static_cast<std::size_t>(-1);

// The terms q_j / d_j over the present sources j (ascending), with d_j = |at - point j|, skipping
// index `skip`, which is not listed. An absent source is listed, unformed, with size 0: no
// distance to it is formed. Returns sumOfPresentSizes(out), nullopt when no source
// contributes (callers then set their potential to 0 directly).
std::optional<double> chargeOverDistanceTerms(Vec3 at, std::span<const PointCharge> sources, std::size_t skip,
                                              SourceTerms& out);

}  // namespace cargas::calc
