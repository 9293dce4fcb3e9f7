// Coulomb forces: the shown texts of the two-charge and net-force calculators, and Newton's third law.
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "calc/CalcTestSupport.h"
#include "calc/Force.h"

namespace cargas::calc {
namespace {

using testing::centi;
using testing::k;
using testing::kInf;
using testing::kNaN;
using testing::micro;
using testing::shown;

// Inputs and expected texts for two charges. k is a column of its own because one row changes it;
// inside the struct the name hides the default k, which the table's rows still use.
struct TwoChargeRow {
  const char* label;
  double k, q1;
  Vec3 r1;
  double q2;
  Vec3 r2;
  // r12 runs from charge 1 to charge 2, and F12 is the force on charge 2; r21 and F21 are their
  // opposites.
  const char *r12, *r21, *d, *magnitude, *F12, *F21;
};

// Charges and points as the screen passes them: empty fields as 0, a lone "-" as NaN, scaled.
const TwoChargeRow kTwoChargeRows[] = {
    {"every field empty",
     k,
     0,
     {0, 0, 0},
     0,
     {0, 0, 0},  //
     "( 0 , 0 , 0 ) m",
     "( 0 , 0 , 0 ) m",
     "0 m",
     "NaN N",  //
     "( NaN , NaN , NaN ) N",
     "( NaN , NaN , NaN ) N"},
    {"unlike charges 5 m apart",
     k,
     1E-6,
     {0, 0, 0},
     -2E-6,
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "( -3E+0 , -4E+0 , 0 ) m",
     "5E+0 m",
     "7.2E-4 N",  //
     "( -4.32E-4 , -5.76E-4 , 0 ) N",
     "( 4.32E-4 , 5.76E-4 , 0 ) N"},
    {"the same in microcoulombs",
     k,
     1 * micro,
     {0, 0, 0},
     -2 * micro,
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "( -3E+0 , -4E+0 , 0 ) m",
     "5E+0 m",
     "7.2E-4 N",  //
     "( -4.32E-4 , -5.76E-4 , 0 ) N",
     "( 4.32E-4 , 5.76E-4 , 0 ) N"},
    {"point 2 in centimetres",
     k,
     1,
     {0, 0, 0},
     1,
     {30 * centi, 40 * centi, 0 * centi},  //
     "( 0.3 , 0.4 , 0 ) m",
     "( -0.3 , -0.4 , 0 ) m",
     "0.5 m",
     "3.6E+10 N",  //
     "( 2.16E+10 , 2.88E+10 , 0 ) N",
     "( -2.16E+10 , -2.88E+10 , 0 ) N"},
    {"both charges at one point",
     k,
     1,
     {2, -1, 5},
     1,
     {2, -1, 5},  //
     "( 0 , 0 , 0 ) m",
     "( 0 , 0 , 0 ) m",
     "0 m",
     "Infinity N",  //
     "( NaN , NaN , NaN ) N",
     "( NaN , NaN , NaN ) N"},
    {"one charge 0, points apart",
     k,
     0,
     {0, 0, 0},
     5,
     {1, 2, 3},  //
     "( 1E+0 , 2E+0 , 3E+0 ) m",
     "( -1E+0 , -2E+0 , -3E+0 ) m",
     "3.7417E+0 m",
     "0 N",  //
     "( 0 , 0 , 0 ) N",
     "( 0 , 0 , 0 ) N"},
    {"negative charge times 0 gives -0, shown as 0",
     k,
     -3,
     {0, 0, 0},
     0,
     {1, 0, 0},  //
     "( 1E+0 , 0 , 0 ) m",
     "( -1E+0 , 0 , 0 ) m",
     "1E+0 m",
     "0 N",  //
     "( 0 , 0 , 0 ) N",
     "( 0 , 0 , 0 ) N"},
    {"one charge 0 at the other's point",
     k,
     1,
     {1, 1, 1},
     0,
     {1, 1, 1},  //
     "( 0 , 0 , 0 ) m",
     "( 0 , 0 , 0 ) m",
     "0 m",
     "NaN N",  //
     "( NaN , NaN , NaN ) N",
     "( NaN , NaN , NaN ) N"},
    {"unreadable x1 spoils only what depends on it",
     k,
     1E-6,
     {kNaN, 0, 0},
     1E-6,
     {1, 2, 0},  //
     "( NaN , 2E+0 , 0 ) m",
     "( NaN , -2E+0 , 0 ) m",
     "NaN m",
     "NaN N",  //
     "( NaN , NaN , NaN ) N",
     "( NaN , NaN , NaN ) N"},
    {"k q1 q2 overflows, attraction",
     k,
     1E300,
     {0, 0, 0},
     -1E300,
     {1, 0, 0},  //
     "( 1E+0 , 0 , 0 ) m",
     "( -1E+0 , 0 , 0 ) m",
     "1E+0 m",
     "Infinity N",  //
     "( -Infinity , NaN , NaN ) N",
     "( Infinity , NaN , NaN ) N"},
    {"a changed k",
     1,
     1,
     {0, 0, 0},
     1,
     {0, 2, 0},  //
     "( 0 , 2E+0 , 0 ) m",
     "( 0 , -2E+0 , 0 ) m",
     "2E+0 m",
     "0.25 N",  //
     "( 0 , 0.25 , 0 ) N",
     "( 0 , -0.25 , 0 ) N"},
};

// For 1 µC and -2 µC at 5 m the magnitude is 9E9 × 2E-12 / 25 = 7.2E-4 N, and F12 points back to
// charge 1: -7.2E-4 × 3/5 = -4.32E-4 in x. When the product overflows, Infinity times a zero
// component gives NaN, so only x stays infinite.
TEST(ForceBetweenTwoCharges, ShowsTheExpectedTexts) {
  for (const TwoChargeRow& row : kTwoChargeRows) {
    SCOPED_TRACE(row.label);
    const TwoChargeForce f = forceBetweenTwoCharges(row.k, row.q1, row.r1, row.q2, row.r2);
    EXPECT_EQ(shown(f.r12, "m"), row.r12);
    EXPECT_EQ(shown(f.r21, "m"), row.r21);
    EXPECT_EQ(shown(f.d, "m"), row.d);
    EXPECT_EQ(shown(f.magnitude, "N"), row.magnitude);
    EXPECT_EQ(shown(f.F12, "N"), row.F12);
    EXPECT_EQ(shown(f.F21, "N"), row.F21);
  }
}

// F carries the sign of q1 q2, while magnitude drops it. The two cases differ only in the sign of
// q2, so the magnitudes must match exactly.
TEST(ForceBetweenTwoCharges, SignOfFTellsRepulsionFromAttraction) {
  const TwoChargeForce like = forceBetweenTwoCharges(k, 2E-6, {0, 0, 0}, 3E-6, {0, 0, 1});
  const TwoChargeForce unlike = forceBetweenTwoCharges(k, 2E-6, {0, 0, 0}, -3E-6, {0, 0, 1});
  EXPECT_GT(like.F, 0);
  EXPECT_GT(like.F12.z, 0) << "repulsion pushes charge 2 away from charge 1";
  EXPECT_LT(unlike.F, 0);
  EXPECT_LT(unlike.F12.z, 0) << "attraction pulls charge 2 towards charge 1";
  EXPECT_EQ(unlike.magnitude, like.magnitude);
}

// Charge 1 is kept apart because it is the one acted on. Others left out of a row are zeroed and
// so absent.
struct NetForceRow {
  const char* label;
  PointCharge charge1;
  std::array<PointCharge, 4> others;  // charges 2 to 5
  const char* F1;
};

// Each other charge pushes or pulls charge 1: 1 µC at (1, 0, 0) gives -9E-3 in x, and -2 µC at (0,
// 2, 0) pulls with 9E9 × 2E-12 / 4 = 4.5E-3 in y. Absence is judged on the other charges alone, so
// an empty charge 1 with a present charge on its point still gives NaN. An absent term ignores
// charge 1's value, even NaN, but a NaN coordinate passes through it into that one component.
const NetForceRow kNetForceRows[] = {
    {"every field empty", {0, {0, 0, 0}}, {}, "( 0 , 0 , 0 ) N"},
    {"one other charge", {1E-6, {0, 0, 0}}, {{{1E-6, {1, 0, 0}}}}, "( -9E-3 , 0 , 0 ) N"},
    {"two other charges", {1E-6, {0, 0, 0}}, {{{1E-6, {1, 0, 0}}, {-2E-6, {0, 2, 0}}}}, "( -9E-3 , 4.5E-3 , 0 ) N"},
    {"a present charge at point 1", {1E-6, {0, 0, 0}}, {{{1E-6, {0, 0, 0}}}}, "( NaN , NaN , NaN ) N"},
    {"charge 1 empty", {0, {0, 0, 0}}, {{{1E-6, {1, 0, 0}}}}, "( 0 , 0 , 0 ) N"},
    {"charge 1 empty with a charge at its point", {0, {0, 0, 0}}, {{{1E-6, {0, 0, 0}}}}, "( NaN , NaN , NaN ) N"},
    {"absent charges all at point 1", {1E-6, {0, 0, 0}}, {}, "( 0 , 0 , 0 ) N"},
    {"four equal charges around charge 1",
     {1, {0, 0, 0}},
     {{{1, {1, 0, 0}}, {1, {-1, 0, 0}}, {1, {0, 1, 0}}, {1, {0, -1, 0}}}},
     "( 0 , 0 , 0 ) N"},
    {"an unreadable charge is present",
     {1E-6, {0, 0, 0}},
     {{{1E-6, {1, 0, 0}}, {kNaN, {0, 2, 0}}}},
     "( NaN , NaN , NaN ) N"},
    {"unreadable charge 1 with no other present", {kNaN, {0, 0, 0}}, {}, "( 0 , 0 , 0 ) N"},
    {"unreadable x1 reaches the absent terms", {0, {kNaN, 0, 0}}, {}, "( NaN , 0 , 0 ) N"},
    // Two large terms cancel and a tiny one survives only if the sum runs from charge 2 onwards.
    {"terms summed from charge 2 onwards",
     {1, {0, 0, 0}},
     {{{1, {1, 0, 0}}, {1, {-1, 0, 0}}, {1E-16, {10, 0, 0}}}},
     "( -9E-9 , 0 , 0 ) N"},
    {"unreadable coordinate of an absent charge",
     {1E-6, {0, 0, 0}},
     {{{1E-6, {1, 0, 0}}, {0, {0, kNaN, 0}}}},
     "( -9E-3 , NaN , 0 ) N"},
};

TEST(NetForceOnCharge1, ShowsTheExpectedTexts) {
  for (const NetForceRow& row : kNetForceRows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(shown(netForceOnCharge1(k, row.charge1, row.others).F1, "N"), row.F1);
  }
}

// Checks the numbers themselves, where the table checks only their texts.
TEST(NetForceOnCharge1, NoOtherChargeGivesZero) {
  const Vec3 F1 = netForceOnCharge1(k, {1, {0, 0, 0}}, {}).F1;
  EXPECT_EQ(F1.x, 0);
  EXPECT_EQ(F1.y, 0);
  EXPECT_EQ(F1.z, 0);
}

// Compares with ==, so it means identical bits only for finite, non-zero components: 0 and -0
// compare equal, and NaN never matches.
void expectSameBits(Vec3 a, Vec3 b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// Both checks are exact, so the two forces must be built from the same products in the same order,
// not merely be close.
TEST(NewtonsThirdLaw, TwoChargesPullEachOtherEqually) {
  const TwoChargeForce f = forceBetweenTwoCharges(k, 3.3E-6, {0.1, -2, 7}, -4.1E-7, {5, 0.3, -1});
  expectSameBits(f.F21, -f.F12);
  // The net-force screen with one other charge shows the same force on charge 1, to the bit.
  const PointCharge other[] = {{-4.1E-7, {5, 0.3, -1}}};
  // With one other charge, the force on charge 1 is F21, not F12.
  expectSameBits(netForceOnCharge1(k, {3.3E-6, {0.1, -2, 7}}, other).F1, f.F21);
}

// Lets each charge in turn play charge 1 against the remaining three. By the third law the four
// net forces cancel, apart from rounding.
TEST(NewtonsThirdLaw, InternalForcesOfASystemAddUpToZero) {
  const std::array<PointCharge, 4> system = {
      {{2E-6, {0, 0, 0}}, {-3E-6, {0.4, 0.1, 0}}, {1.5E-6, {-0.2, 0.5, 0.3}}, {5E-7, {0.3, -0.6, -0.2}}}};
  Vec3 total{0, 0, 0};
  double largest = 0;
  for (std::size_t i = 0; i < system.size(); ++i) {
    std::array<PointCharge, 3> rest{};
    std::size_t n = 0;
    // Only j == i is skipped, so n ends at 3 and fills rest exactly.
    for (std::size_t j = 0; j < system.size(); ++j)
      if (j != i) rest[n++] = system[j];
    const Vec3 F = netForceOnCharge1(k, system[i], rest).F1;
    total = {total.x + F.x, total.y + F.y, total.z + F.z};
    // fmax passes over a NaN, but total would then be NaN too and the comparison below would fail.
    largest = std::fmax(largest, length(F));
  }
  // The bound is scaled to the largest force because the sums round separately and need not cancel
  // to exactly 0.
  EXPECT_LT(length(total), 1E-12 * largest);
}

}  // namespace
}  // namespace cargas::calc
