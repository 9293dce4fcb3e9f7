#include "calc/CoulombTerms.h"

namespace cargas::calc {

Separation separation(Vec3 from, Vec3 to) {
  const Vec3 r = to - from;
  return {r, length(r)};
}

double inverseSquare(double scale, double q, double d) { return (scale * q) / (d * d); }

double inverseDistance(double scale, double q, double d) { return (scale * q) / d; }

Vec3 alongDirection(double size, Vec3 r, double d) {
  return {(size * r.x) / d, (size * r.y) / d, (size * r.z) / d};
}

Vec3 sumInverseSquareTerms(double scale, Vec3 target, std::span<const PointCharge> sources) {
  std::optional<Vec3> sum;
  for (const PointCharge& source : sources) {
    const Vec3 r = target - source.r;
    double d = length(r);
    double size = inverseSquare(scale, source.q, d);
    if (!isPresent(source.q)) {
      size = 0.0;
      d = 1.0;
    }
    const Vec3 term = alongDirection(size, r, d);
    sum = sum ? Vec3{sum->x + term.x, sum->y + term.y, sum->z + term.z} : term;
  }
  return sum.value_or(Vec3{0.0, 0.0, 0.0});
}

std::optional<double> sumChargeOverDistance(Vec3 at, std::span<const PointCharge> sources,
                                            std::size_t skip) {
  std::optional<double> sum;
  for (std::size_t j = 0; j < sources.size(); ++j) {
    if (j == skip || !isPresent(sources[j].q)) continue;
    const double term = sources[j].q / length(at - sources[j].r);
    sum = sum ? *sum + term : term;
  }
  return sum;
}

}  // namespace cargas::calc
