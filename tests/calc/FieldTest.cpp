// Electric field of one and of several point charges: the shown texts, symmetry, and E = -∇V.
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "calc/CalcTestSupport.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"

namespace cargas::calc {
namespace {

using testing::centi;
using testing::k;
using testing::kNaN;
using testing::micro;
using testing::shown;

// One charge q at r and the point P where its field is taken, in SI units, with the texts expected
// for the displacement, distance, magnitude and vector.
struct PointChargeRow {
  const char* label;
  double q;
  Vec3 r, P;
  const char *r_qp, *d, *magnitude, *Evector;
};

// The displacement runs from the charge to P. For 1 µC at 5 m the magnitude is 9E9 × 1E-6 / 25 =
// 360 N/C, split by 3/5 and 4/5 into 216 and 288. With P on the charge the magnitude is Infinity,
// but a zero displacement has no direction, so the components are NaN.
const PointChargeRow kPointChargeRows[] = {
    {"every field empty",
     0,
     {0, 0, 0},
     {0, 0, 0},  //
     "( 0 , 0 , 0 ) m",
     "0 m",
     "NaN N/C",
     "( NaN , NaN , NaN ) N/C"},
    {"positive charge",
     1E-6,
     {0, 0, 0},
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "5E+0 m",
     "360 N/C",
     "( 216 , 288 , 0 ) N/C"},
    {"negative charge: unsigned magnitude, field inwards",
     -1E-6,
     {0, 0, 0},
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "5E+0 m",
     "360 N/C",
     "( -216 , -288 , 0 ) N/C"},
    {"charge in microcoulombs",
     1 * micro,
     {0, 0, 0},
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "5E+0 m",
     "360 N/C",
     "( 216 , 288 , 0 ) N/C"},
    {"P in centimetres",
     2E-9,
     {0, 0, 0},
     {0 * centi, 0 * centi, 20 * centi},  //
     "( 0 , 0 , 0.2 ) m",
     "0.2 m",
     "450 N/C",
     "( 0 , 0 , 450 ) N/C"},
    {"P at the charge",
     1E-6,
     {1, 2, 3},
     {1, 2, 3},  //
     "( 0 , 0 , 0 ) m",
     "0 m",
     "Infinity N/C",
     "( NaN , NaN , NaN ) N/C"},
    {"zero charge",
     0,
     {0, 0, 0},
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "5E+0 m",
     "0 N/C",
     "( 0 , 0 , 0 ) N/C"},
};

TEST(FieldOfPointCharge, ShowsTheExpectedTexts) {
  for (const PointChargeRow& row : kPointChargeRows) {
    SCOPED_TRACE(row.label);
    const PointChargeField f = fieldOfPointCharge(k, row.q, row.r, row.P);
    EXPECT_EQ(shown(f.r_qp, "m"), row.r_qp);
    EXPECT_EQ(shown(f.d, "m"), row.d);
    EXPECT_EQ(shown(f.magnitude, "N/C"), row.magnitude);
    EXPECT_EQ(shown(f.Evector, "N/C"), row.Evector);
  }
}

// The table checks only the unsigned magnitude and the vector, so the sign of the scalar E is
// checked here.
TEST(FieldOfPointCharge, EIsSignedWithTheCharge) {
  EXPECT_LT(fieldOfPointCharge(k, -1E-6, {0, 0, 0}, {3, 4, 0}).E, 0);
  EXPECT_GT(fieldOfPointCharge(k, 1E-6, {0, 0, 0}, {3, 4, 0}).E, 0);
}

// Up to four charges and a point P; rows that list fewer leave the rest zeroed, which makes them
// absent.
struct SeveralChargeRow {
  const char* label;
  std::array<PointCharge, 4> charges;
  Vec3 P;
  const char* Evector;
};

// An absent charge adds 0 even when it lies at P, so its term cannot divide by the distance. It
// still involves the displacement component by component: NaN in the x of P makes only x NaN. In
// the row on summing order, -9E9 and 9E9 cancel first and the third term, -9E-8, survives; added
// to 9E9 first, it would be lost to rounding and the sum would be 0.
const SeveralChargeRow kSeveralChargeRows[] = {
    {"every field empty", {}, {0, 0, 0}, "( 0 , 0 , 0 ) N/C"},
    {"one charge", {{{1E-6, {0, 0, 0}}}}, {3, 4, 0}, "( 216 , 288 , 0 ) N/C"},
    {"equal charges either side of P cancel", {{{1E-6, {0, 0, 0}}, {1E-6, {6, 8, 0}}}}, {3, 4, 0}, "( 0 , 0 , 0 ) N/C"},
    {"opposite charges either side of P add",
     {{{1E-6, {0, 0, 0}}, {-1E-6, {6, 8, 0}}}},
     {3, 4, 0},
     "( 432 , 576 , 0 ) N/C"},
    {"a present charge at P", {{{1E-6, {0, 0, 0}}}}, {0, 0, 0}, "( NaN , NaN , NaN ) N/C"},
    {"an absent charge at P does nothing", {{{1E-6, {0, 0, 0}}, {0, {3, 4, 0}}}}, {3, 4, 0}, "( 216 , 288 , 0 ) N/C"},
    {"an unreadable charge is present", {{{1E-6, {0, 0, 0}}, {kNaN, {6, 8, 0}}}}, {3, 4, 0}, "( NaN , NaN , NaN ) N/C"},
    {"terms summed from charge 1 onwards",
     {{{1, {1, 0, 0}}, {1, {-1, 0, 0}}, {1E-17, {1, 0, 0}}}},
     {0, 0, 0},
     "( -9E-8 , 0 , 0 ) N/C"},
    {"unreadable x of P reaches the absent terms", {}, {kNaN, 0, 0}, "( NaN , 0 , 0 ) N/C"},
};

TEST(FieldOfCharges, ShowsTheExpectedTexts) {
  for (const SeveralChargeRow& row : kSeveralChargeRows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(shown(fieldOfCharges(k, row.charges, row.P).Evector, "N/C"), row.Evector);
  }
}

// The charge and points are deliberately not round, so a different order of operations is likely
// to show in the last digit. The comparison is exact, without tolerance.
TEST(FieldOfCharges, OneChargeGivesTheSingleChargeFieldToTheBit) {
  const PointCharge only[] = {{-7.3E-8, {0.2, -1.1, 4}}};
  const Vec3 P{-3.3, 0.7, 2.5};
  const Vec3 a = fieldOfCharges(k, only, P).Evector;
  const Vec3 b = fieldOfPointCharge(k, only[0].q, only[0].r, P).Evector;
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

TEST(FieldOfCharges, MirrorSymmetricChargesLeaveNoComponentAcrossTheMirror) {
  // Two equal charges mirrored in the plane y = 0, P in that plane: the y parts cancel exactly.
  const std::array<PointCharge, 4> charges = {
      {{2.5E-6, {0.3, 0.8, -0.4}}, {2.5E-6, {0.3, -0.8, -0.4}}, {0, {}}, {0, {}}}};
  // The first P is the origin, where the two absent charges also lie, so this also needs absent
  // charges to add nothing at distance 0.
  for (const Vec3 P : {Vec3{0, 0, 0}, Vec3{1.7, 0, 2.2}, Vec3{-4, 0, 0.1}}) {
    const Vec3 E = fieldOfCharges(k, charges, P).Evector;
    // Exact equality is fair here: 0.8 and -0.8 have the same square, so both distances round
    // alike and the y terms are exact opposites.
    EXPECT_EQ(E.y, 0) << "at (" << P.x << ", " << P.y << ", " << P.z << ")";
    // Guards against a field that is zero everywhere, which would pass the check on y.
    EXPECT_NE(E.x, 0);
  }
}

TEST(FieldOfCharges, IsMinusTheGradientOfThePotential) {
  const std::array<PointCharge, 4> charges = {
      {{3E-9, {0, 0, 0}}, {-5E-9, {1, 0.5, 0}}, {2E-9, {-0.4, 1.2, 0.8}}, {-1E-9, {0.6, -0.9, -0.5}}}};
  const auto V = [&](Vec3 p) { return potentialOfCharges(k, charges, p).V; };
  // A smaller step would lose digits when nearly equal potentials are subtracted; a larger one
  // would make the difference a poorer slope.
  const double h = 1E-5;
  for (const Vec3 P : {Vec3{2, 1, 1}, Vec3{-1, -1, 0.5}, Vec3{0.3, 0.3, 3}}) {
    const Vec3 E = fieldOfCharges(k, charges, P).Evector;
    // Central differences taken backwards, V(x - h) - V(x + h), so the minus sign of E = -∇V is
    // already included.
    const Vec3 minusGrad{(V({P.x - h, P.y, P.z}) - V({P.x + h, P.y, P.z})) / (2 * h),
                         (V({P.x, P.y - h, P.z}) - V({P.x, P.y + h, P.z})) / (2 * h),
                         (V({P.x, P.y, P.z - h}) - V({P.x, P.y, P.z + h})) / (2 * h)};
    // The bound is relative to E, so P must stay away from points where the field vanishes, and
    // from the charges themselves.
    EXPECT_LT(length(E - minusGrad), 1E-6 * length(E)) << "at (" << P.x << ", " << P.y << ", " << P.z << ")";
  }
}

TEST(FieldOfPointCharge, ForceOnATestChargeIsChargeTimesField) {
  const double q1 = 4E-6, q2 = -1.5E-6;
  const Vec3 r1{0.5, -0.2, 1}, r2{-0.7, 0.9, 0.3};
  // F12 is the force on charge 2, so it is compared with the field that charge 1 makes at r2. The
  // negative q2 turns the force against that field.
  const Vec3 F12 = forceBetweenTwoCharges(k, q1, r1, q2, r2).F12;
  const Vec3 E = fieldOfPointCharge(k, q1, r1, r2).Evector;
  const Vec3 qE{q2 * E.x, q2 * E.y, q2 * E.z};
  // The two routes multiply in different orders, so they are allowed to differ by rounding.
  EXPECT_LT(length(F12 - qE), 1E-14 * length(F12));
}

}  // namespace
}  // namespace cargas::calc
