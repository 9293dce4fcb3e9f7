// Work carrying a charge between two points, either possibly at infinity: the shown texts and
// agreement with the potential calculator.
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "calc/CalcTestSupport.h"
#include "calc/Potential.h"
#include "calc/Work.h"

namespace cargas::calc {
namespace {

using testing::k;
using testing::kNaN;
using testing::micro;
using testing::shown;

// Runs workBetweenPoints through a table of cases compared as displayed text, then through numeric
// checks: agreement with potentialOfCharges, zeros that survive an unusable k, and the sign and
// path rules of a conservative field. Whether a point is at infinity travels as a flag next to its
// coordinates, and the flag decides even when the coordinates look ordinary. Table rows bring
// their own charges, while the later tests draw on kSources.
constexpr bool kAtInfinity = true;
constexpr bool kFinite = false;

// A row may list fewer than four sources: aggregate initialisation zeroes the remaining slots, and
// a zero charge counts as absent. The "no source charge" row relies on this with an empty list.
struct WorkRow {
  const char* label;
  std::array<PointCharge, 4> sources;
  double Q;
  Vec3 A;
  bool aAtInfinity;
  Vec3 B;
  bool bAtInfinity;
  const char *VA, *VB, *W;
};

// A point put at infinity holds "Inf" in its fields, which reads as NaN.
constexpr Vec3 kInfText{kNaN, kNaN, kNaN};

// With k = 9E9, 1E-9 C gives 9 V at 1 m and 3 V at 3 m, so carrying 1 C outwards takes 1 × (3 − 9)
// = −6 J. A zero Q gives 0 J over a finite difference but NaN over an infinite one, since 0 × ∞ is
// NaN. The summation row needs the listed order: 1 − 1 + 1E-20 leaves 1E-20, hence 9E-11 V,
// whereas adding 1E-20 to 1 first would lose it.
const WorkRow kWorkRows[] = {
    {"towards lower potential",
     {{{1E-9, {0, 0, 0}}}},
     1,
     {1, 0, 0},
     kFinite,
     {3, 0, 0},
     kFinite,
     "9E+0 V",
     "3E+0 V",
     "-6E+0 J"},
    {"from infinity",
     {{{1E-9, {0, 0, 0}}}},
     1,
     kInfText,
     kAtInfinity,
     {1, 0, 0},
     kFinite,  //
     "0 V",
     "9E+0 V",
     "9E+0 J"},
    {"from infinity with coordinates typed since",
     {{{1E-9, {0, 0, 0}}}},
     1,
     {1, 0, 0},
     kAtInfinity,
     {1, 0, 0},
     kFinite,
     "0 V",
     "9E+0 V",
     "9E+0 J"},
    {"both at infinity",
     {{{1E-9, {0, 0, 0}}}},
     1,
     kInfText,
     kAtInfinity,
     kInfText,
     kAtInfinity,  //
     "0 V",
     "0 V",
     "0 J"},
    {"no source charge", {}, 1, {1, 0, 0}, kFinite, {3, 0, 0}, kFinite, "0 V", "0 V", "0 J"},
    {"Q empty",
     {{{1E-9, {0, 0, 0}}}},
     0,
     {1, 0, 0},
     kFinite,
     {3, 0, 0},
     kFinite,  //
     "9E+0 V",
     "3E+0 V",
     "0 J"},
    {"A on the charge",
     {{{1E-9, {0, 0, 0}}}},
     1,
     {0, 0, 0},
     kFinite,
     {3, 0, 0},
     kFinite,  //
     "Infinity V",
     "3E+0 V",
     "-Infinity J"},
    {"A on the charge, Q empty",
     {{{1E-9, {0, 0, 0}}}},
     0,
     {0, 0, 0},
     kFinite,
     {3, 0, 0},
     kFinite,
     "Infinity V",
     "3E+0 V",
     "NaN J"},
    {"microcoulombs, from infinity",
     {{{1 * micro, {0, 0, 0}}}},
     1 * micro,
     kInfText,
     kAtInfinity,
     {0.1, 0, 0},
     kFinite,
     "0 V",
     "9E+4 V",
     "0.09 J"},
    {"along a line of zero potential",
     {{{1E-9, {0, 0, 0}}, {-1E-9, {2, 0, 0}}}},
     1,
     {1, 0, 0},
     kFinite,
     {1, 1, 0},
     kFinite,
     "0 V",
     "0 V",
     "0 J"},
    {"A and B the same point",
     {{{1E-9, {0, 0, 0}}}},
     5,
     {2, 2, 2},
     kFinite,
     {2, 2, 2},
     kFinite,
     "2.5981E+0 V",
     "2.5981E+0 V",
     "0 J"},
    {"A and B the same charged point",
     {{{1E-9, {2, 2, 2}}}},
     5,
     {2, 2, 2},
     kFinite,
     {2, 2, 2},
     kFinite,
     "Infinity V",
     "Infinity V",
     "NaN J"},
    {"an absent charge on A",
     {{{1E-9, {0, 0, 0}}, {0, {1, 0, 0}}}},
     1,
     {1, 0, 0},
     kFinite,
     {3, 0, 0},
     kFinite,
     "9E+0 V",
     "3E+0 V",
     "-6E+0 J"},
    {"charges over distances summed from charge 1 onwards",
     {{{1, {1, 0, 0}}, {-1, {-1, 0, 0}}, {1E-20, {0, 1, 0}}}},
     1,
     {0, 0, 0},
     kFinite,
     kInfText,
     kAtInfinity,
     "9E-11 V",
     "0 V",
     "-9E-11 J"},
    {"an unreadable charge",
     {{{kNaN, {0, 0, 0}}}},
     1,
     {1, 0, 0},
     kFinite,
     {3, 0, 0},
     kFinite,
     "NaN V",
     "NaN V",
     "NaN J"},
    {"an unreadable charge, both at infinity",
     {{{kNaN, {0, 0, 0}}}},
     1,
     kInfText,
     kAtInfinity,
     kInfText,
     kAtInfinity,
     "0 V",
     "0 V",
     "0 J"},
};

TEST(WorkBetweenPoints, ShowsTheExpectedTexts) {
  for (const WorkRow& row : kWorkRows) {
    SCOPED_TRACE(row.label);
    const WorkBetweenPoints w =
        workBetweenPoints(k, row.Q, row.A, row.aAtInfinity, row.B, row.bAtInfinity, row.sources);
    // Comparing text lets a NaN result be matched like any other; as a double, NaN would not even
    // equal itself.
    EXPECT_EQ(shown(w.VA, "V"), row.VA);
    EXPECT_EQ(shown(w.VB, "V"), row.VB);
    EXPECT_EQ(shown(w.W, "J"), row.W);
  }
}

const std::array<PointCharge, 4> kSources = {
    {{3E-9, {0, 0, 0}}, {-5E-9, {1, 0.5, 0}}, {0, {7, 7, 7}}, {-1E-9, {0.6, -0.9, -0.5}}}};

TEST(WorkBetweenPoints, IsQTimesThePotentialDifference) {
  const double Q = 2.5E-6;
  const Vec3 A{2, 1, 1}, B{-1, -1, 0.5};
  const double VA = potentialOfCharges(k, kSources, A).V;
  const double VB = potentialOfCharges(k, kSources, B).V;
  const WorkBetweenPoints w = workBetweenPoints(k, Q, A, kFinite, B, kFinite, kSources);
  // The tolerance is relative because the two calculators can round differently: the work
  // calculator multiplies a finished sum by k, while the potential calculator adds up separate
  // terms.
  EXPECT_NEAR(w.VA, VA, 1E-14 * std::fabs(VA));
  EXPECT_NEAR(w.VB, VB, 1E-14 * std::fabs(VB));
  EXPECT_NEAR(w.W, Q * (VB - VA), 1E-13 * std::fabs(Q * (VB - VA)));
}

TEST(WorkBetweenPoints, ZeroPotentialsAreSetNotComputedFromK) {
  // With k unreadable or infinite, k × 0 would be NaN; an empty sum or a point at infinity is 0.
  for (const double badK : {kNaN, testing::kInf}) {
    const WorkBetweenPoints none = workBetweenPoints(badK, 1, {1, 0, 0}, kFinite, {2, 0, 0}, kFinite, {});
    EXPECT_EQ(none.VA, 0);
    EXPECT_EQ(none.VB, 0);
    EXPECT_EQ(none.W, 0);
    // The default coordinates are the origin, where the first source sits, so a distance formed in
    // spite of the flags would be zero.
    const WorkBetweenPoints far = workBetweenPoints(badK, 1, {}, kAtInfinity, {}, kAtInfinity, kSources);
    EXPECT_EQ(far.W, 0);
  }
}

TEST(WorkBetweenPoints, ThereAndBackIsNoWorkAndPathsAdd) {
  const double Q = -4E-7;
  const Vec3 A{2, 1, 1}, B{-1, -1, 0.5}, C{0.3, 0.3, 3};
  const auto W = [&](Vec3 from, Vec3 to) { return workBetweenPoints(k, Q, from, kFinite, to, kFinite, kSources).W; };
  // Swapping the ends only flips the sign of a floating-point difference, so equality is exact;
  // the detour through C adds roundings and needs a tolerance.
  EXPECT_EQ(W(A, B), -W(B, A));
  EXPECT_NEAR(W(A, C) + W(C, B), W(A, B), 1E-12 * std::fabs(W(A, B)));
  // Bringing Q in from infinity costs Q times the potential there.
  const WorkBetweenPoints in = workBetweenPoints(k, Q, {}, kAtInfinity, B, kFinite, kSources);
  // VA is exactly 0 here, so VB − VA is VB itself and no tolerance is needed.
  EXPECT_EQ(in.W, Q * in.VB);
}

}  // namespace
}  // namespace cargas::calc
