/*
 * Turns a code into the numbers of a problem. generate decodes the code, seeds a Prng from it and
 * lets fill draw values until distinguishable accepts the candidate answers; nextCode and
 * firstCode choose which code comes up. The order and number of draws are part of what a code
 * means: adding, removing or reordering one changes the problems that existing codes give.
 */
#include "practice/Generator.h"

#include <algorithm>
#include <cstdlib>

#include "practice/Prng.h"
#include "practice/Slips.h"

namespace cargas::practice {
namespace {

// Enough to find a distinguishable draw for every code (the tests check all of them).
constexpr int kMaxDraws = 200;

// Holds the generator by reference, so its draws and those fill makes directly through rng advance
// one sequence.
struct Draw {
  Prng& rng;

  // Size and sign are drawn apart, so a charge is never 0.
  int charge() {
    const int size = rng.between(1, 9);
    return rng.coin() ? size : -size;
  }
  // Coordinates on a 10 cm grid (or 1 m), never far from the origin.
  GivenPoint point(int scale, int reach) {
    // Braces evaluate left to right, so x is drawn before y on every compiler; as arguments of a
    // function call the order would be open.
    return {rng.between(-reach, reach) * scale, rng.between(-reach, reach) * scale};
  }
  // A point not already taken by any of `taken`.
  GivenPoint freePoint(std::span<const GivenPoint> taken, int scale, int reach) {
    // Ends only while the grid has a free point: a reach of 4 gives 9 × 9 = 81 points, against at
    // most three taken.
    for (;;) {
      const GivenPoint p = point(scale, reach);
      if (std::none_of(taken.begin(), taken.end(), [&](GivenPoint t) { return t.x == p.x && t.y == p.y; })) return p;
    }
  }
  void charges(Problem& p, int count, bool placed) {
    std::array<GivenPoint, 4> taken{};
    p.chargeCount = count;
    for (int i = 0; i < count; ++i) {
      GivenCharge& c = p.charges[static_cast<std::size_t>(i)];
      c.q = charge();
      // Only the first i entries are compared, the charges placed in this draw; p may still hold
      // positions from a rejected one.
      if (placed) c.at = freePoint({taken.data(), std::size_t(i)}, 10, 4);
      taken[static_cast<std::size_t>(i)] = c.at;
    }
  }
  GivenPoint pointAwayFromCharges(const Problem& p, int scale, int reach) {
    std::array<GivenPoint, 3> taken{};
    for (int i = 0; i < p.chargeCount; ++i) taken[std::size_t(i)] = p.charges[std::size_t(i)].at;
    return freePoint({taken.data(), std::size_t(p.chargeCount)}, scale, reach);
  }
  int distanceCm() { return rng.between(1, 10) * 5; }
};

void fill(Problem& p, Draw& d) {
  p.chargeUnit = d.rng.between(0, 3) == 0 ? ChargeUnit::Nano : ChargeUnit::Micro;
  p.lengthUnit = LengthUnit::Centimetre;
  switch (p.kind) {
    case Kind::ForcePairDistance:
    case Kind::EnergyPair:
      d.charges(p, 2, false);
      p.distance = d.distanceCm();
      return;
    case Kind::FieldOneCharge:
    case Kind::PotentialOneCharge:
      d.charges(p, 1, false);
      p.distance = d.distanceCm();
      return;
    case Kind::ForcePairCoordinates: d.charges(p, 2, true); return;
    case Kind::NetForceComponent:
    case Kind::NetForceMagnitude:
    case Kind::EnergySystem:
      d.charges(p, 3, true);
      p.axis = d.rng.between(0, 1);
      return;
    case Kind::FieldTwoCharges:
      d.charges(p, 2, true);
      p.pointA = d.pointAwayFromCharges(p, 10, 4);
      return;
    case Kind::PotentialSeveralCharges:
      d.charges(p, d.rng.between(2, 3), true);
      p.pointA = d.pointAwayFromCharges(p, 10, 4);
      return;
    case Kind::WorkAtoB:
    case Kind::WorkFromInfinity: {
      d.charges(p, 2, true);
      p.moved = d.charge();
      p.pointA = d.pointAwayFromCharges(p, 10, 4);
      // B is redrawn until it differs from A, since equal points would make the work from A to B
      // 0.
      do p.pointB = d.pointAwayFromCharges(p, 10, 4);
      while (p.pointB.x == p.pointA.x && p.pointB.y == p.pointA.y);
      return;
    }
    case Kind::VectorModulus:
    case Kind::UnitVectorComponent:
      p.chargeCount = 0;
      p.lengthUnit = p.kind == Kind::VectorModulus ? LengthUnit::Centimetre : LengthUnit::Metre;
      p.pointA = d.point(p.kind == Kind::VectorModulus ? 10 : 1, 5);
      // Equal points would give a modulus of 0 and leave no unit vector.
      do p.pointB = d.point(p.kind == Kind::VectorModulus ? 10 : 1, 5);
      while (p.pointB.x == p.pointA.x && p.pointB.y == p.pointA.y);
      p.axis = d.rng.between(0, 1);
      return;
    case Kind::ForceConversion:
    case Kind::EnergyConversion: {
      // Per unit, exponents that give a classroom-sized amount: dynes and ergs come by thousands.
      static constexpr int kForceLow[] = {0, 3, 0};
      static constexpr int kEnergyLow[] = {0, 5, 0, 0};
      const int units = p.kind == Kind::ForceConversion ? 3 : 4;
      p.amount.from = d.rng.between(0, units - 1);
      // A step of 1 to units - 1, wrapped round, reaches every other unit but never `from` itself:
      // with 3 units, from 2 and step 2 give 4 % 3 = 1.
      p.amount.to = (p.amount.from + d.rng.between(1, units - 1)) % units;
      p.amount.mantissa = d.rng.between(10, 99);
      const int low = p.kind == Kind::ForceConversion ? kForceLow[p.amount.from] : kEnergyLow[p.amount.from];
      p.amount.exponent = low + d.rng.between(0, 2);
      return;
    }
  }
}

}  // namespace

Problem generate(int code) {
  const std::optional<DecodedCode> decoded = decodeCode(code);
  Problem p;
  if (!decoded) return p;
  p.kind = decoded->kind;
  p.code = code;
  // Multiplying by an odd constant modulo 2^64 keeps the seeds of different codes different.
  Prng rng(static_cast<std::uint64_t>(code) * 0x2545F4914F6CDD1Dull);
  Draw draw{rng};
  // Each pass goes on in the same sequence instead of reseeding, so it draws new numbers. If no
  // draw is accepted, the last one stands.
  for (int i = 0; i < kMaxDraws; ++i) {
    fill(p, draw);
    if (distinguishable(candidatesOf(p))) break;
  }
  return p;
}

std::optional<Problem> generate(std::string_view codeText) {
  const std::optional<DecodedCode> decoded = decodeCode(codeText);
  if (!decoded) return std::nullopt;
  return generate(codeOf(decoded->kind, decoded->seed));
}

int nextCode(int code) {
  const std::optional<DecodedCode> decoded = decodeCode(code);
  if (!decoded) return firstCode(Topic::Force, 0);
  const KindInfo& k = info(decoded->kind);
  const std::span<const KindInfo> kinds = kindsOf(k.topic);
  // number counts from 1, so it is already the index of the following kind; the modulo wraps the
  // last to the first, as 4 % 4 = 0 in Force.
  const Kind next = kinds[static_cast<std::size_t>(k.number) % kinds.size()].kind;
  Prng rng(static_cast<std::uint64_t>(code));
  return codeOf(next, rng.between(0, kSeedsPerKind - 1));
}

int firstCode(Topic topic, int tried) {
  const std::span<const KindInfo> kinds = kindsOf(topic);
  // With four kinds in Force, tried = 5 gives index 1, the second kind. A negative count is taken
  // as 0 to keep the index valid.
  const Kind kind = kinds[static_cast<std::size_t>(std::max(tried, 0)) % kinds.size()].kind;
  Prng rng(static_cast<std::uint64_t>(tried) * 7919u + static_cast<std::uint64_t>(topic));
  return codeOf(kind, rng.between(0, kSeedsPerKind - 1));
}

}  // namespace cargas::practice
