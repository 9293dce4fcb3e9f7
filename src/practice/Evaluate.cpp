/*
 * Works out the number a problem asks for, along one path for the right way and the mistaken ways.
 * evaluate binds the problem and the assumptions into an Si, which turns the given integers into
 * SI values, and the kind then picks the calc or tools function they go to. Mistakes about the
 * inputs (units, signs) are made inside Si; mistakes about the formula are made afterwards, by
 * rescaling or recombining what the functions return.
 */
#include "practice/Evaluate.h"

#include <cmath>
#include <vector>

#include "calc/Energy.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"
#include "calc/Work.h"
#include "tools/UnitExercises.h"
#include "tools/Vectors.h"

namespace cargas::practice {
namespace {

// The calculators' own unit factors, so a practice answer and a calculator result agree.
constexpr double kMicro = 0.000001;
constexpr double kNano = 1e-9;
constexpr double kCenti = 0.01;

double component(calc::Vec3 v, int axis) { return axis == 0 ? v.x : v.y; }
calc::Vec3 scaled(calc::Vec3 v, double s) { return {v.x * s, v.y * s, v.z * s}; }
calc::Vec3 plus(calc::Vec3 a, calc::Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The problem's numbers in SI, as the assumptions have the student convert them.
struct Si {
  // Both members are references, so an Si must not outlive the problem and the assumptions it was
  // built from.
  const Problem& p;
  const Assumptions& a;

  // The two flags act independently: -3 in µC becomes -3e-6, stays -3 when unconverted, and
  // becomes 3 when the sign is dropped as well.
  double q(int given) const {
    const double v = a.chargesUnconverted ? given : given * chargeFactor(p.chargeUnit);
    return a.chargeSignsDropped ? std::fabs(v) : v;
  }
  double length(int given) const { return a.lengthsUnconverted ? given : given * lengthFactor(p.lengthUnit); }
  calc::Vec3 point(GivenPoint g) const { return {length(g.x), length(g.y), 0}; }
  calc::PointCharge charge(int i) const {
    const GivenCharge& c = p.charges[static_cast<std::size_t>(i)];
    return {q(c.q), point(c.at)};
  }
  // Starts at index `from`: the net force passes 1 to leave out the charge acted on, the other
  // callers pass 0.
  std::vector<calc::PointCharge> charges(int from) const {
    std::vector<calc::PointCharge> out;
    for (int i = from; i < p.chargeCount; ++i) out.push_back(charge(i));
    return out;
  }
  calc::Vec3 along(int given) const { return {length(given), 0, 0}; }
};

double forcePair(const Si& s, calc::Vec3 r1, calc::Vec3 r2) {
  const calc::TwoChargeForce f = calc::forceBetweenTwoCharges(s.a.k, s.charge(0).q, r1, s.charge(1).q, r2);
  // The magnitude goes as 1/d², so multiplying by d leaves the 1/d of a forgotten square: at d =
  // 0.5 the factor 1/0.25 = 4 becomes 2.
  return s.a.distanceNotSquared ? f.magnitude * f.d : f.magnitude;
}

double netForce(const Si& s, bool magnitude) {
  const calc::PointCharge on = s.charge(0);
  const std::vector<calc::PointCharge> others = s.charges(1);
  calc::Vec3 F{0, 0, 0};
  double sizes = 0;
  // The calculator's own sum serves unless a flag needs the separate contributions, which only the
  // loop below has.
  if (!s.a.distanceNotSquared && !s.a.magnitudesAdded) {
    F = calc::netForceOnCharge1(s.a.k, on, others).F1;
  } else {
    for (const calc::PointCharge& c : others) {
      // The source goes in first and the charge acted on second; the sum relies on F12 being the
      // force on the second. Swapping them would turn F round.
      const calc::TwoChargeForce t = calc::forceBetweenTwoCharges(s.a.k, c.q, c.r, on.q, on.r);
      F = plus(F, s.a.distanceNotSquared ? scaled(t.F12, t.d) : t.F12);
      sizes += t.magnitude;
    }
  }
  // magnitudesAdded changes only the magnitude. A component is still read from F, which the loop
  // sums as vectors in either case.
  if (magnitude) return s.a.magnitudesAdded ? sizes : calc::length(F);
  const double c = component(F, s.p.axis);
  return s.a.directionReversed ? -c : c;
}

double fieldOfTwo(const Si& s) {
  const std::vector<calc::PointCharge> charges = s.charges(0);
  const calc::Vec3 P = s.point(s.p.pointA);
  if (!s.a.distanceNotSquared && !s.a.magnitudesAdded)
    return calc::length(calc::fieldOfCharges(s.a.k, charges, P).Evector);
  calc::Vec3 E{0, 0, 0};
  double sizes = 0;
  for (const calc::PointCharge& c : charges) {
    const calc::PointChargeField f = calc::fieldOfPointCharge(s.a.k, c.q, c.r, P);
    E = plus(E, s.a.distanceNotSquared ? scaled(f.Evector, f.d) : f.Evector);
    sizes += f.magnitude;
  }
  return s.a.magnitudesAdded ? sizes : calc::length(E);
}

double potentialOfSeveral(const Si& s) {
  const std::vector<calc::PointCharge> charges = s.charges(0);
  const calc::Vec3 P = s.point(s.p.pointA);
  if (!s.a.distanceSquared) return calc::potentialOfCharges(s.a.k, charges, P).V;
  double V = 0;
  for (const calc::PointCharge& c : charges) {
    const calc::PointChargePotential v = calc::potentialOfPointCharge(s.a.k, c.q, c.r, P);
    // v.V already contains 1/d, so one more division gives 1/d²: at d = 0.2 the contribution grows
    // five times.
    V += v.V / v.d;
  }
  return V;
}

double systemEnergy(const Si& s) {
  std::array<calc::PointCharge, calc::kSystemCharges> rows{};
  // The calculator takes a fixed number of rows, and those past chargeCount keep their
  // value-initialised state. chargeCount must not exceed kSystemCharges.
  for (int i = 0; i < s.p.chargeCount; ++i) rows[static_cast<std::size_t>(i)] = s.charge(i);
  const double E = calc::systemEnergy(s.a.k, rows).E;
  return s.a.pairsTwice ? 2 * E : E;
}

double work(const Si& s, bool fromInfinity) {
  const calc::WorkBetweenPoints w = calc::workBetweenPoints(s.a.k, s.q(s.p.moved), s.point(s.p.pointA), fromInfinity,
                                                            s.point(s.p.pointB), false, s.charges(0));
  // The slip flips the sign: for a charge of 2e-6 with VA = 100 and VB = 400, V_B − V_A gives 6e-4
  // and this gives -6e-4.
  return s.a.potentialsReversed ? s.q(s.p.moved) * (w.VA - w.VB) : w.W;
}

template <std::size_t N>
double conversion(const GivenAmount& g, const std::array<double, N>& factors, bool inverted) {
  const double amount = amountValue(g);
  const auto from = static_cast<std::size_t>(g.from);
  const auto to = static_cast<std::size_t>(g.to);
  // The slip uses the two factors the wrong way round, multiplying by the source unit's and
  // dividing by the target's.
  if (inverted) return (amount * factors[from]) / factors[to];
  // Only the source unit's slot is filled in; the answer is read from the target's slot of the
  // result.
  std::array<double, N> values{};
  values[from] = amount;
  return tools::convertUnits(values, factors).values[to];
}

}  // namespace

double chargeFactor(ChargeUnit unit) { return unit == ChargeUnit::Micro ? kMicro : kNano; }
double lengthFactor(LengthUnit unit) { return unit == LengthUnit::Centimetre ? kCenti : 1.0; }
// A mantissa of 45 with exponent 3 is 4.5 × 10³ = 4500.
double amountValue(const GivenAmount& g) { return (g.mantissa / 10.0) * std::pow(10.0, g.exponent); }
calc::Vec3 inMetres(GivenPoint p, LengthUnit unit) { return {p.x * lengthFactor(unit), p.y * lengthFactor(unit), 0}; }

double evaluate(const Problem& p, const Assumptions& a) {
  const Si s{p, a};
  switch (p.kind) {
    // Only the separation matters here, so one charge sits at the origin and the other at the
    // given distance along x.
    case Kind::ForcePairDistance: return forcePair(s, {0, 0, 0}, s.along(p.distance));
    case Kind::ForcePairCoordinates: return forcePair(s, s.point(p.charges[0].at), s.point(p.charges[1].at));
    case Kind::NetForceComponent: return netForce(s, false);
    case Kind::NetForceMagnitude: return netForce(s, true);
    case Kind::FieldOneCharge: {
      const calc::PointChargeField f = calc::fieldOfPointCharge(a.k, s.charge(0).q, {0, 0, 0}, s.along(p.distance));
      return a.distanceNotSquared ? f.magnitude * f.d : f.magnitude;
    }
    case Kind::FieldTwoCharges: return fieldOfTwo(s);
    case Kind::PotentialOneCharge: {
      const calc::PointChargePotential v =
          calc::potentialOfPointCharge(a.k, s.charge(0).q, {0, 0, 0}, s.along(p.distance));
      return a.distanceSquared ? v.V / v.d : v.V;
    }
    case Kind::PotentialSeveralCharges: return potentialOfSeveral(s);
    case Kind::EnergyPair: {
      const calc::PairEnergy e = calc::pairEnergy(a.k, s.charge(0).q, {0, 0, 0}, s.charge(1).q, s.along(p.distance));
      return a.distanceSquared ? e.U / e.d : e.U;
    }
    case Kind::EnergySystem: return systemEnergy(s);
    case Kind::WorkAtoB: return work(s, false);
    case Kind::WorkFromInfinity: return work(s, true);
    case Kind::VectorModulus: {
      const double m = tools::vectorBetweenPoints(s.point(p.pointA), s.point(p.pointB)).m;
      // Squaring undoes the root: for the vector (3, 4) the modulus is 5 and the slip gives 25.
      return a.rootLeftOut ? m * m : m;
    }
    case Kind::UnitVectorComponent: {
      const tools::VectorBetweenPoints v = tools::vectorBetweenPoints(s.point(p.pointA), s.point(p.pointB));
      // For the vector (3, 4), the x component is 0.6 from the unit vector and 3 when the division
      // by the modulus is forgotten.
      const double c = a.notNormalised ? component(v.r12, p.axis) : component(v.u, p.axis);
      return a.directionReversed ? -c : c;
    }
    case Kind::ForceConversion: return conversion(p.amount, tools::kForceFactors, a.factorInverted);
    case Kind::EnergyConversion: return conversion(p.amount, tools::kEnergyFactors, a.factorInverted);
  }
  // There is no default label, so compilers can warn when a new Kind lacks a case.
  return 0;
}

}  // namespace cargas::practice
