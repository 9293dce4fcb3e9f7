/*
 * Works out which wrong answers a problem can lead to. A table ties each slip to a function that
 * evaluates the problem with that mistake in it, and slipsOf picks the slips that suit a kind.
 * candidatesOf runs them beside the right answer, and distinguishable tells whether the resulting
 * numbers lie far enough apart to name a slip from the answer alone.
 */
#include "practice/Slips.h"

#include <array>
#include <cassert>
#include <cmath>

#include "practice/Evaluate.h"

namespace cargas::practice {
namespace {

// Each row changes one option of evaluate and leaves the others at their defaults. slip() indexes
// the table by the enum's value, so a new SlipId needs its row at the same position and a larger
// array size.
constexpr std::array<Slip, 13> kCatalogue{{
    {SlipId::DistanceNotSquared, "distance_not_squared",
     [](const Problem& p) { return evaluate(p, {.distanceNotSquared = true}); }},
    {SlipId::DistanceSquared, "distance_squared",
     [](const Problem& p) { return evaluate(p, {.distanceSquared = true}); }},
    {SlipId::ChargePrefix, "charge_prefix", [](const Problem& p) { return evaluate(p, {.chargesUnconverted = true}); }},
    {SlipId::LengthPrefix, "length_prefix", [](const Problem& p) { return evaluate(p, {.lengthsUnconverted = true}); }},
    {SlipId::KLeftOut, "k_left_out", [](const Problem& p) { return evaluate(p, {.k = 1}); }},
    {SlipId::SignDropped, "sign_dropped", [](const Problem& p) { return evaluate(p, {.chargeSignsDropped = true}); }},
    {SlipId::DirectionReversed, "direction_reversed",
     [](const Problem& p) { return evaluate(p, {.directionReversed = true}); }},
    {SlipId::MagnitudesAdded, "magnitudes_added",
     [](const Problem& p) { return evaluate(p, {.magnitudesAdded = true}); }},
    {SlipId::PairsTwice, "pairs_twice", [](const Problem& p) { return evaluate(p, {.pairsTwice = true}); }},
    {SlipId::PotentialsReversed, "potentials_reversed",
     [](const Problem& p) { return evaluate(p, {.potentialsReversed = true}); }},
    {SlipId::NotNormalised, "not_normalised", [](const Problem& p) { return evaluate(p, {.notNormalised = true}); }},
    {SlipId::RootLeftOut, "root_left_out", [](const Problem& p) { return evaluate(p, {.rootLeftOut = true}); }},
    {SlipId::FactorInverted, "factor_inverted", [](const Problem& p) { return evaluate(p, {.factorInverted = true}); }},
}};

using S = SlipId;
// slipsOf returns spans over these lists, which stay valid because the arrays live as long as the
// program. Their order is the order of the slips in Candidates.
constexpr std::array kCoulombPair{S::DistanceNotSquared, S::ChargePrefix, S::LengthPrefix, S::KLeftOut};
// Reversing a vector flips the sign of its component but leaves its magnitude alone, so
// DirectionReversed stands here and not in kNetMagnitude.
constexpr std::array kNetComponent{S::DistanceNotSquared, S::ChargePrefix, S::LengthPrefix, S::KLeftOut,
                                   S::DirectionReversed};
constexpr std::array kNetMagnitude{S::DistanceNotSquared, S::ChargePrefix, S::LengthPrefix, S::KLeftOut,
                                   S::MagnitudesAdded};
constexpr std::array kPotential{S::DistanceSquared, S::ChargePrefix, S::LengthPrefix, S::KLeftOut, S::SignDropped};
constexpr std::array kSystem{S::ChargePrefix, S::LengthPrefix, S::KLeftOut, S::SignDropped, S::PairsTwice};
constexpr std::array kWork{S::ChargePrefix, S::LengthPrefix, S::KLeftOut, S::SignDropped, S::PotentialsReversed};
constexpr std::array kModulus{S::LengthPrefix, S::RootLeftOut};
constexpr std::array kUnitVector{S::NotNormalised, S::DirectionReversed};
constexpr std::array kConversion{S::FactorInverted};

}  // namespace

std::span<const Slip> slipCatalogue() { return kCatalogue; }

const Slip& slip(SlipId id) {
  const Slip& s = kCatalogue[static_cast<std::size_t>(id)];
  assert(s.id == id && "the catalogue is in the order of the enum");
  return s;
}

std::span<const SlipId> slipsOf(Kind kind) {
  switch (kind) {
    case Kind::ForcePairDistance:
    case Kind::ForcePairCoordinates:
    case Kind::FieldOneCharge: return kCoulombPair;
    case Kind::NetForceComponent: return kNetComponent;
    case Kind::NetForceMagnitude:
    case Kind::FieldTwoCharges: return kNetMagnitude;
    case Kind::PotentialOneCharge:
    case Kind::PotentialSeveralCharges:
    case Kind::EnergyPair: return kPotential;
    case Kind::EnergySystem: return kSystem;
    case Kind::WorkAtoB:
    case Kind::WorkFromInfinity: return kWork;
    case Kind::VectorModulus: return kModulus;
    case Kind::UnitVectorComponent: return kUnitVector;
    case Kind::ForceConversion:
    case Kind::EnergyConversion: return kConversion;
  }
  return {};
}

// The margin is relative: 100 and 96 are the same (4 against 5), 100 and 94 are not (6 against 5).
// Zero matches only zero, and NaN matches nothing because its comparison is false.
bool sameAnswer(double a, double b) { return std::fabs(a - b) <= kSameAnswer * std::max(std::fabs(a), std::fabs(b)); }

Candidates candidatesOf(const Problem& p) {
  Candidates c{evaluate(p), {}};
  for (SlipId id : slipsOf(p.kind)) {
    const double v = slip(id).recompute(p);
    // With a right answer of 10, a slip giving 10.4 is dropped (0.4 against 0.52) and one giving
    // 1000 is kept.
    if (!sameAnswer(v, c.expected)) c.slips.emplace_back(id, v);
  }
  return c;
}

bool distinguishable(const Candidates& c) {
  // Around zero the relative margin has no width, so such a problem is refused.
  if (!std::isfinite(c.expected) || c.expected == 0) return false;
  for (std::size_t i = 0; i < c.slips.size(); ++i) {
    // A NaN would pass the comparisons below as different from every other slip, so it has to be
    // caught here.
    if (!std::isfinite(c.slips[i].second)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (sameAnswer(c.slips[i].second, c.slips[j].second)) return false;
  }
  return true;
}

}  // namespace cargas::practice
