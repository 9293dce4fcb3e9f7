// Electric potential of one and of several point charges: the shown texts and superposition.
#include <array>
#include <gtest/gtest.h>

#include "calc/CalcTestSupport.h"
#include "calc/Potential.h"

namespace cargas::calc {
namespace {

using testing::centi;
using testing::k;
using testing::kNaN;
using testing::nano;
using testing::shown;

// One charge q at r and the point P, in SI units, with the texts expected for the displacement,
// distance and potential.
struct PointChargeRow {
  const char* label;
  double q;
  Vec3 r, P;
  const char *r_qp, *d, *V;
};

const PointChargeRow kPointChargeRows[] = {
    {"every field empty", 0, {0, 0, 0}, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "NaN V"},
    {"positive charge", 1E-9, {0, 0, 0}, {3, 4, 0}, "( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "1.8E+0 V"},
    {"negative charge keeps its sign",
     -1E-9,
     {0, 0, 0},
     {3, 4, 0},  //
     "( 3E+0 , 4E+0 , 0 ) m",
     "5E+0 m",
     "-1.8E+0 V"},
    {"nanocoulombs and centimetres",
     1 * nano,
     {0, 0, 0},
     {30 * centi, 40 * centi, 0 * centi},
     "( 0.3 , 0.4 , 0 ) m",
     "0.5 m",
     "18 V"},
    {"P at a positive charge", 1E-9, {0, 0, 0}, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "Infinity V"},
    {"P at a negative charge", -1E-9, {0, 0, 0}, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "-Infinity V"},
    {"zero charge", 0, {0, 0, 0}, {3, 4, 0}, "( 3E+0 , 4E+0 , 0 ) m", "5E+0 m", "0 V"},
};

TEST(PotentialOfPointCharge, ShowsTheExpectedTexts) {
  for (const PointChargeRow& row : kPointChargeRows) {
    SCOPED_TRACE(row.label);
    const PointChargePotential p = potentialOfPointCharge(k, row.q, row.r, row.P);
    EXPECT_EQ(shown(p.r_qp, "m"), row.r_qp);
    EXPECT_EQ(shown(p.d, "m"), row.d);
    EXPECT_EQ(shown(p.V, "V"), row.V);
  }
}

// As many as four charges and one point P; charges a row omits are zero and count as absent.
struct SeveralChargeRow {
  const char* label;
  std::array<PointCharge, 4> charges;
  Vec3 P;
  const char* V;
};

// Absent charges add 0 whatever their point or P holds, so a NaN in P alone still gives 0 V,
// unlike the field, where it reaches the x component. The four equal charges all lie 5 m from P: 4
// × 1.8 = 7.2 V. In the row on summing order, 9E9 and -9E9 must cancel before 9E-8 is added, or
// rounding would swallow it and leave 0.
const SeveralChargeRow kSeveralChargeRows[] = {
    {"every field empty", {}, {0, 0, 0}, "0 V"},
    {"one positive charge", {{{1E-9, {0, 0, 0}}}}, {3, 4, 0}, "1.8E+0 V"},
    {"one negative charge", {{{-1E-9, {0, 0, 0}}}}, {3, 4, 0}, "-1.8E+0 V"},
    {"two equal charges add", {{{1E-9, {0, 0, 0}}, {1E-9, {6, 8, 0}}}}, {3, 4, 0}, "3.6E+0 V"},
    {"opposite charges at equal distances cancel", {{{1E-9, {0, 0, 0}}, {-1E-9, {6, 8, 0}}}}, {3, 4, 0}, "0 V"},
    {"four equal charges",
     {{{1E-9, {0, 0, 0}}, {1E-9, {6, 8, 0}}, {1E-9, {6, 0, 0}}, {1E-9, {0, 8, 0}}}},
     {3, 4, 0},
     "7.2E+0 V"},
    {"a charge at P", {{{1E-9, {3, 4, 0}}}}, {3, 4, 0}, "Infinity V"},
    {"opposite charges both at P", {{{1E-9, {3, 4, 0}}, {-1E-9, {3, 4, 0}}}}, {3, 4, 0}, "NaN V"},
    {"an absent charge at P does nothing", {{{1E-9, {0, 0, 0}}, {0, {3, 4, 0}}}}, {3, 4, 0}, "1.8E+0 V"},
    {"terms summed from charge 1 onwards",
     {{{1, {1, 0, 0}}, {-1, {-1, 0, 0}}, {1E-17, {0, 1, 0}}}},
     {0, 0, 0},
     "9E-8 V"},
    {"unreadable x of P with no charge present", {}, {kNaN, 0, 0}, "0 V"},
    {"unreadable point of an absent charge", {{{1E-9, {0, 0, 0}}, {0, {kNaN, 0, 0}}}}, {3, 4, 0}, "1.8E+0 V"},
    {"an unreadable charge is present", {{{1E-9, {0, 0, 0}}, {kNaN, {6, 8, 0}}}}, {3, 4, 0}, "NaN V"},
};

TEST(PotentialOfCharges, ShowsTheExpectedTexts) {
  for (const SeveralChargeRow& row : kSeveralChargeRows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(shown(potentialOfCharges(k, row.charges, row.P).V, "V"), row.V);
  }
}

// No charge here is 0 and none lies at P, because the single-charge formula does not skip absent
// charges and would give NaN for an empty one at P.
TEST(PotentialOfCharges, IsTheSumOfTheSingleChargePotentials) {
  const std::array<PointCharge, 4> charges = {
      {{3E-9, {0, 0, 0}}, {-5E-9, {1, 0.5, 0}}, {2E-9, {-0.4, 1.2, 0.8}}, {-1E-9, {0.6, -0.9, -0.5}}}};
  const Vec3 P{0.25, -2, 1.5};
  double sum = 0;
  // Adds from the first charge onwards, starting from 0; another order could round differently and
  // break the exact comparison.
  for (const PointCharge& c : charges) sum = sum + potentialOfPointCharge(k, c.q, c.r, P).V;
  EXPECT_EQ(potentialOfCharges(k, charges, P).V, sum) << "same terms, same order";
}

}  // namespace
}  // namespace cargas::calc
