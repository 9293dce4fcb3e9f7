/*
 * Turns a practice problem into the input of the step formatter. For each kind, workedSteps builds
 * two things from the same given numbers: an Entry with the figures as typed, and a calc or tools
 * result computed in SI units. Both go to the explain function for that kind, together with a
 * lookup of texts in the chosen language. The two must describe the same charges and points, or
 * the steps would not lead to the result shown.
 */
#include "practice/Steps.h"

#include <vector>

#include "calc/Energy.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"
#include "calc/Work.h"
#include "numeric/ShortestText.h"
#include "practice/Evaluate.h"
#include "tools/UnitExercises.h"
#include "tools/Vectors.h"

namespace cargas::practice {
namespace {

explain::Typed typed(double v) { return {numeric::shortestText(v), v}; }

// The problem as typed: whole numbers in the problem's units, with the unit's factor.
struct AsTyped {
  // Held by reference, so an AsTyped must not outlive its problem.
  const Problem& p;

  explain::TypedCharge charge(int q) const { return {typed(q), chargeFactor(p.chargeUnit)}; }
  explain::TypedPoint point(int x, int y) const {
    return {{typed(x), typed(y), typed(0)}, lengthFactor(p.lengthUnit), false};
  }
  explain::TypedPoint point(GivenPoint g) const { return point(g.x, g.y); }
  // From here on the helpers give SI values for the calculations, while charge and point above
  // keep the typed number and its factor apart. A distance of 30 cm is typed as 30 with the factor
  // beside it, and alongX makes it 0.3 m.
  double q(int given) const { return given * chargeFactor(p.chargeUnit); }
  calc::Vec3 r(GivenPoint g) const { return inMetres(g, p.lengthUnit); }
  calc::Vec3 alongX(int given) const { return {given * lengthFactor(p.lengthUnit), 0, 0}; }

  // Every charge with its point; the distance kinds put the first at the origin and the
  // second (or the field point) on the x axis.
  explain::Entry entry() const {
    explain::Entry e;
    for (const GivenCharge& c : p.givenCharges()) {
      e.q.push_back(charge(c.q));
      e.r.push_back(point(c.at));
    }
    return e;
  }
  // Starts at charge index `from`: with three charges, sources(1) gives the second and the third.
  std::vector<calc::PointCharge> sources(int from = 0) const {
    std::vector<calc::PointCharge> out;
    for (int i = from; i < p.chargeCount; ++i)
      out.push_back({q(p.charges[std::size_t(i)].q), r(p.charges[std::size_t(i)].at)});
    return out;
  }
};

template <std::size_t N>
explain::Explanation conversionSteps(const char* exercise, const Problem& p, const std::array<double, N>& factors,
                                     const explain::Texts& texts) {
  std::array<double, N> values{};
  std::array<explain::Typed, N> fields{};
  // Only the slot of the given unit is filled, in both arrays at the same index; the other slots
  // keep their initial values. With from equal to 1, values starts as 0, amount.
  values[std::size_t(p.amount.from)] = amountValue(p.amount);
  fields[std::size_t(p.amount.from)] = typed(values[std::size_t(p.amount.from)]);
  return explain::explainConversion(exercise, fields, tools::convertUnits(values, factors), texts);
}

}  // namespace

explain::Explanation workedSteps(const Problem& p, const rt::SceneLibrary& lib, rt::Language lang) {
  const explain::Texts texts = [&lib, lang](const std::string& key) { return lib.text(key, lang); };
  const AsTyped t{p};
  // Starts from the charges at their own points; the cases below replace or add what their kind
  // needs.
  explain::Entry e = t.entry();
  const double k = kPracticeK;
  switch (p.kind) {
    case Kind::ForcePairDistance:
    case Kind::EnergyPair: {
      // Replaces the points entry() took from the charges, since these kinds are given by
      // p.distance. The calculation uses the same two places: the origin and alongX.
      e.r = {t.point(0, 0), t.point(p.distance, 0)};
      const double q1 = t.q(p.charges[0].q), q2 = t.q(p.charges[1].q);
      if (p.kind == Kind::EnergyPair)
        return explain::explainPairEnergy(calc::pairEnergy(k, q1, {0, 0, 0}, q2, t.alongX(p.distance)), e, texts);
      return explain::explainForce(calc::forceBetweenTwoCharges(k, q1, {0, 0, 0}, q2, t.alongX(p.distance)), e, texts);
    }
    case Kind::ForcePairCoordinates: {
      const std::vector<calc::PointCharge> s = t.sources();
      return explain::explainForce(calc::forceBetweenTwoCharges(k, s[0].q, s[0].r, s[1].q, s[1].r), e, texts);
    }
    case Kind::NetForceComponent:
    case Kind::NetForceMagnitude: {
      const std::vector<calc::PointCharge> s = t.sources();
      // The first charge is the one acted on, so it is left out of the sources: it exerts no force
      // on itself.
      return explain::explainNetForce(calc::netForceOnCharge1(k, s[0], t.sources(1)), e, texts);
    }
    case Kind::FieldOneCharge:
      e.r = {t.point(0, 0), t.point(p.distance, 0)};
      return explain::explainPointField(
          calc::fieldOfPointCharge(k, t.q(p.charges[0].q), {0, 0, 0}, t.alongX(p.distance)), e, texts);
    case Kind::PotentialOneCharge:
      e.r = {t.point(0, 0), t.point(p.distance, 0)};
      return explain::explainPointPotential(
          calc::potentialOfPointCharge(k, t.q(p.charges[0].q), {0, 0, 0}, t.alongX(p.distance)), e, texts);
    case Kind::FieldTwoCharges:
    case Kind::PotentialSeveralCharges: {
      // The field point goes behind all the source slots, at index kMaxSources, however few
      // charges there are. The charges keep their places from 0 on, and resize fills the slots
      // between with default entries.
      const std::size_t pIndex = calc::kMaxSources;
      e.q.resize(pIndex);
      e.r.resize(pIndex + 1);
      e.r[pIndex] = t.point(p.pointA);
      const std::vector<calc::PointCharge> s = t.sources();
      if (p.kind == Kind::FieldTwoCharges)
        return explain::explainField(calc::fieldOfCharges(k, s, t.r(p.pointA)), e, texts);
      return explain::explainPotential(calc::potentialOfCharges(k, s, t.r(p.pointA)), e, texts);
    }
    case Kind::EnergySystem: {
      // systemEnergy takes a fixed number of rows. Rows beyond the problem's charges stay
      // value-initialised, and the problem may not have more than kSystemCharges charges.
      std::array<calc::PointCharge, calc::kSystemCharges> rows{};
      const std::vector<calc::PointCharge> s = t.sources();
      for (std::size_t i = 0; i < s.size(); ++i) rows[i] = s[i];
      return explain::explainSystemEnergy(calc::systemEnergy(k, rows), e, texts);
    }
    case Kind::WorkAtoB:
    case Kind::WorkFromInfinity: {
      const bool fromInfinity = p.kind == Kind::WorkFromInfinity;
      e.Q = t.charge(p.moved);
      e.A = t.point(p.pointA);
      // point() sets the flag to false, so it is set afterwards, and to the same value the
      // calculation gets; pointA is filled in for both kinds.
      e.A.atInfinity = fromInfinity;
      e.B = t.point(p.pointB);
      return explain::explainWork(
          calc::workBetweenPoints(k, t.q(p.moved), t.r(p.pointA), fromInfinity, t.r(p.pointB), false, t.sources()), e,
          texts);
    }
    case Kind::VectorModulus:
    case Kind::UnitVectorComponent:
      e.r = {t.point(p.pointA), t.point(p.pointB)};
      return explain::explainVectorBetween(tools::vectorBetweenPoints(t.r(p.pointA), t.r(p.pointB)), e, texts);
    case Kind::ForceConversion: return conversionSteps("force", p, tools::kForceFactors, texts);
    case Kind::EnergyConversion: return conversionSteps("energy", p, tools::kEnergyFactors, texts);
  }
  return {};
}

}  // namespace cargas::practice
