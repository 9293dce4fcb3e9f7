// The vector calculators: the shown texts, and that a unit vector has length one.
#include <cmath>
#include <gtest/gtest.h>

#include "calc/CalcTestSupport.h"
#include "tools/Vectors.h"

namespace cargas::tools {
namespace {

using calc::Vec3;
using testing::centi;
using testing::deci;
using testing::kNaN;
using testing::shown;

struct BetweenPointsRow {
  const char* label;
  Vec3 r1, r2;
  const char *r12, *m, *u;
};

// The vector runs from the first point to the second: (4-1, 6-2, 3-3) = (3, 4, 0), with length 5
// and unit vector (0.6, 0.8, 0). Equal points have length 0, so each component is 0 / 0, NaN. An
// unreadable x1 spoils only x of the difference, but it reaches the length and through it all of
// the unit vector.
const BetweenPointsRow kBetweenPointsRows[] = {
    {"all six fields empty", {0, 0, 0}, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "( NaN , NaN , NaN ) m"},
    {"a 3-4-5 triangle", {1, 2, 3}, {4, 6, 3}, "( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "( 0.6 , 0.8 , 0 ) m"},
    {"point 2 in centimetres",
     {0, 0, 0},
     {300 * centi, 400 * centi, 0 * centi},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "5E+0 m",
     "( 0.6 , 0.8 , 0 ) m"},
    {"equal points", {2, -1, 5}, {2, -1, 5}, "( 0 , 0 , 0 ) m", "0 m", "( NaN , NaN , NaN ) m"},
    {"unreadable x1", {kNaN, 0, 0}, {1, 1, 0}, "( NaN , 1E+0 , 0 ) m", "NaN m", "( NaN , NaN , NaN ) m"},
};

TEST(VectorBetweenPoints, ShowsTheExpectedTexts) {
  for (const BetweenPointsRow& row : kBetweenPointsRows) {
    SCOPED_TRACE(row.label);
    const VectorBetweenPoints v = vectorBetweenPoints(row.r1, row.r2);
    EXPECT_EQ(shown(v.r12, "m"), row.r12);
    EXPECT_EQ(shown(v.m, "m"), row.m);
    EXPECT_EQ(shown(v.u, "m"), row.u);
  }
}

struct ModulusRow {
  const char* label;
  Vec3 v;
  const char *m, *u;
};

// In the last row 1E200 squared is beyond the range of a double, so the length is Infinity and
// dividing by it gives 0 in each component.
const ModulusRow kModulusRows[] = {
    {"all three fields empty", {0, 0, 0}, "0 m", "( NaN , NaN , NaN ) m"},
    {"(3, 4, 0)", {3, 4, 0}, "5E+0 m", "( 0.6 , 0.8 , 0 ) m"},
    {"in decimetres", {30 * deci, 40 * deci, 0 * deci}, "5E+0 m", "( 0.6 , 0.8 , 0 ) m"},
    {"(1, 1, 1)", {1, 1, 1}, "1.7321E+0 m", "( 0.57735 , 0.57735 , 0.57735 ) m"},
    {"negative x only", {-2, 0, 0}, "2E+0 m", "( -1E+0 , 0 , 0 ) m"},
    {"squares overflow", {1E200, 0, 0}, "Infinity m", "( 0 , 0 , 0 ) m"},
};

TEST(ModulusAndUnitVector, ShowsTheExpectedTexts) {
  for (const ModulusRow& row : kModulusRows) {
    SCOPED_TRACE(row.label);
    const ModulusAndUnitVector mu = modulusAndUnitVector(row.v);
    EXPECT_EQ(shown(mu.m, "m"), row.m);
    EXPECT_EQ(shown(mu.u, "m"), row.u);
  }
}

TEST(ModulusAndUnitVector, UnitVectorHasLengthOneAndTheSameDirection) {
  for (const Vec3 v : {Vec3{1E-7, -3E-7, 2E-7}, Vec3{-12, 0.5, 7}, Vec3{4E5, 4E5, -1E3}}) {
    const ModulusAndUnitVector mu = modulusAndUnitVector(v);
    // Length alone would not notice a flipped sign, so the checks below multiply back by the
    // modulus and compare each component with the input.
    EXPECT_NEAR(calc::length(mu.u), 1, 1E-15);
    // The tolerance scales with the modulus, not the component: for (4E5, 4E5, -1E3) it is about
    // 5.7E-10 on all three axes.
    EXPECT_NEAR(mu.u.x * mu.m, v.x, 1E-15 * mu.m);
    EXPECT_NEAR(mu.u.y * mu.m, v.y, 1E-15 * mu.m);
    EXPECT_NEAR(mu.u.z * mu.m, v.z, 1E-15 * mu.m);
  }
}

}  // namespace
}  // namespace cargas::tools
