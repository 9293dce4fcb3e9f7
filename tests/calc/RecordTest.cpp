// The derivation records: each superposition keeps one term per source, in the order given,
// whose sum is bit for bit the result, and an absent source is marked so that a worked
// solution can name it as left out.
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "calc/CalcTestSupport.h"
#include "calc/Energy.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"
#include "calc/Work.h"

namespace cargas::calc {
namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

// Charges of both signs and magnitudes, some absent, on points that sometimes coincide.
std::array<PointCharge, 4> randomCharges(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 5);
  std::uniform_real_distribution<double> value(-3, 3);
  std::array<PointCharge, 4> out{};
  for (PointCharge& c : out) {
    const int kind = pick(random);
    c.q = kind == 0 ? 0.0 : value(random) * 1e-6;
    c.r = kind == 1 ? Vec3{0, 0, 0} : Vec3{value(random), value(random), value(random)};
  }
  return out;
}

TEST(DerivationRecord, TermsAreListedInOrderAndAddUpToTheResultBitForBit) {
  std::mt19937 random(16);
  for (int round = 0; round < 300; ++round) {
    const auto charges = randomCharges(random);
    const Vec3 P = round % 7 == 0 ? Vec3{0, 0, 0} : charges[1].r;
    const auto check = [&](const SourceTerms& terms) {
      ASSERT_EQ(terms.size(), charges.size());
      for (std::size_t n = 0; n < terms.size(); ++n) {
        EXPECT_EQ(terms[n].index, n);
        EXPECT_EQ(terms[n].present, isPresent(charges[n].q));
      }
    };
    const SeveralChargeField E = fieldOfCharges(testing::k, charges, P);
    check(E.terms);
    EXPECT_TRUE(sameBits(sumOfVectors(E.terms), E.Evector)) << round;

    const NetForce F = netForceOnCharge1(testing::k, {2e-6, P}, charges);
    check(F.terms);
    EXPECT_TRUE(sameBits(sumOfVectors(F.terms), F.F1)) << round;

    const SeveralChargePotential V = potentialOfCharges(testing::k, charges, P);
    check(V.terms);
    double sum = V.terms[0].size;
    for (std::size_t n = 1; n < V.terms.size(); ++n) sum += V.terms[n].size;
    EXPECT_TRUE(sameBits(sum, V.V)) << round;

    const SystemEnergy U = systemEnergy(testing::k, charges);
    for (std::size_t i = 0; i < kSystemCharges; ++i) {
      const auto inner = sumOfPresentSizes(U.others[i]);
      EXPECT_TRUE(sameBits(inner ? testing::k * *inner : 0.0, U.V[i])) << round;
    }

    const WorkBetweenPoints W = workBetweenPoints(testing::k, 1e-9, P, false, {1, 2, 3}, round % 3 == 0, charges);
    const auto atA = sumOfPresentSizes(W.atA);
    EXPECT_TRUE(sameBits(atA ? testing::k * *atA : 0.0, W.VA)) << round;
    if (W.bAtInfinity) {
      EXPECT_EQ(W.atB.size(), 0u) << "no terms at a point at infinity";
    }
  }
}

TEST(DerivationRecord, AScalarSumFormsNoDistanceToAnAbsentSource) {
  const std::array<PointCharge, 2> charges{{{0, {testing::kNaN, 0, 0}}, {1e-9, {3, 4, 0}}}};
  const auto V = potentialOfCharges(testing::k, charges, {0, 0, 0});
  EXPECT_FALSE(V.terms[0].formed);
  EXPECT_EQ(V.terms[0].size, 0.0);
  EXPECT_TRUE(V.terms[1].formed);
  EXPECT_EQ(V.terms[1].d, 5.0);
  // The vector sums do look at the absent source's point: its NaN reaches the field.
  const auto E = fieldOfCharges(testing::k, charges, {0, 0, 0});
  EXPECT_TRUE(E.terms[0].formed);
  EXPECT_NE(E.Evector.x, E.Evector.x);
}

}  // namespace
}  // namespace cargas::calc
