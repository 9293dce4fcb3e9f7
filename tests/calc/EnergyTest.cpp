// Potential energy of a pair and of a system of charges: the shown texts and the sum of pairs.
#include <cmath>
#include <gtest/gtest.h>

#include "calc/CalcTestSupport.h"
#include "calc/Energy.h"

namespace cargas::calc {
namespace {

using testing::k;
using testing::kNaN;
using testing::micro;
using testing::shown;

// One pair of charges, in coulombs and metres, with the exact texts expected for the separation,
// the distance and the energy. Rows in other units apply the factor themselves, as 2 * micro does.
struct PairRow {
  const char* label;
  double q1;
  Vec3 r1;
  double q2;
  Vec3 r2;
  const char *r12, *d, *U;
};

// U keeps the sign of the charges' product: for 2 µC and -3 µC at 5 m, 9E9 × -6E-12 / 5 gives
// -0.0108 J. At distance 0 a non-zero product gives Infinity with that sign, while two empty
// charges give 0 / 0, shown as NaN.
const PairRow kPairRows[] = {
    {"every field empty", 0, {0, 0, 0}, 0, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "NaN J"},
    {"like charges", 1, {0, 0, 0}, 1, {0, 0, 3}, "( 0 , 0 , 3E+0 ) m", "3E+0 m", "3E+9 J"},
    {"unlike charges in microcoulombs",
     2 * micro,
     {0, 0, 0},
     -3 * micro,
     {0, 3, 4},
     "( 0 , 3E+0 , 4E+0 ) m",
     "5E+0 m",
     "-0.0108 J"},
    {"like charges at one point", 1, {0, 0, 0}, 1, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "Infinity J"},
    {"unlike charges at one point", 1, {0, 0, 0}, -1, {0, 0, 0}, "( 0 , 0 , 0 ) m", "0 m", "-Infinity J"},
};

TEST(PairEnergy, ShowsTheExpectedTexts) {
  for (const PairRow& row : kPairRows) {
    SCOPED_TRACE(row.label);
    const PairEnergy e = pairEnergy(k, row.q1, row.r1, row.q2, row.r2);
    EXPECT_EQ(shown(e.r12, "m"), row.r12);
    EXPECT_EQ(shown(e.d, "m"), row.d);
    EXPECT_EQ(shown(e.U, "J"), row.U);
  }
}

struct SystemRow {
  const char* label;
  std::array<PointCharge, 4> charges;
  const char* E;
};

// A charge equal to 0 is absent, -0.0 included, and its point must not matter; NaN differs from 0,
// so it counts as present and spoils the sum. The triangle has sides 3, 4 and 5: 9E9 × (1/3 + 1/4
// + 1/5) = 7.05E9 J. A like and an unlike pair, each on one point, add Infinity and -Infinity,
// hence NaN.
const SystemRow kSystemRows[] = {
    {"every field empty", {}, "0 J"},
    {"one charge alone", {{{1, {0, 0, 0}}}}, "0 J"},
    {"rows 1 and 2", {{{1, {0, 0, 0}}, {2, {2, 0, 0}}}}, "9E+9 J"},
    {"rows 1 and 3", {{{1, {0, 0, 0}}, {0, {}}, {2, {2, 0, 0}}}}, "9E+9 J"},
    {"rows 3 and 4", {{{0, {}}, {0, {}}, {1, {0, 0, 0}}, {2, {2, 0, 0}}}}, "9E+9 J"},
    {"a triangle, q1 on the empty row's point", {{{1, {0, 0, 0}}, {1, {3, 0, 0}}, {1, {0, 4, 0}}}}, "7.05E+9 J"},
    {"two charges at one point", {{{1, {0, 0, 0}}, {1, {0, 0, 0}}}}, "Infinity J"},
    {"unlike charges at one point", {{{1, {0, 0, 0}}, {-1, {0, 0, 0}}, {1, {1, 0, 0}}}}, "-Infinity J"},
    {"a like pair and an unlike pair, each on one point",
     {{{1, {0, 0, 0}}, {1, {0, 0, 0}}, {1, {5, 0, 0}}, {-1, {5, 0, 0}}}},
     "NaN J"},
    {"an absent charge on a present one's point", {{{1, {0, 0, 0}}, {0, {2, 0, 0}}, {2, {2, 0, 0}}}}, "9E+9 J"},
    {"an absent charge with an unreadable point", {{{1, {0, 0, 0}}, {2, {2, 0, 0}}, {0, {kNaN, 0, 0}}}}, "9E+9 J"},
    {"a negative zero is absent", {{{1, {0, 0, 0}}, {-0.0, {0, 0, 0}}, {2, {2, 0, 0}}}}, "9E+9 J"},
    {"an unreadable charge is present", {{{1, {0, 0, 0}}, {kNaN, {1, 0, 0}}}}, "NaN J"},
    {"an unreadable charge alone", {{{kNaN, {0, 0, 0}}}}, "NaN J"},
};

TEST(SystemEnergy, ShowsTheExpectedTexts) {
  for (const SystemRow& row : kSystemRows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(shown(systemEnergy(k, row.charges).E, "J"), row.E);
  }
}

TEST(SystemEnergy, ZeroPotentialsAreSetNotComputedFromK) {
  // With k unreadable or infinite, k × 0 would be NaN; fewer than two present charges give 0.
  for (const double badK : {kNaN, testing::kInf}) {
    EXPECT_EQ(systemEnergy(badK, {{{1, {0, 0, 0}}, {0, {1, 0, 0}}}}).E, 0);
    EXPECT_EQ(systemEnergy(badK, {}).E, 0);
  }
}

TEST(SystemEnergy, EqualsTheSumOfItsPairEnergies) {
  const std::array<PointCharge, 4> configurations[] = {
      {{{2E-6, {0, 0, 0}}, {-3E-6, {0.4, 0.1, 0}}, {1.5E-6, {-0.2, 0.5, 0.3}}, {5E-7, {0.3, -0.6, -0.2}}}},
      {{{0, {}}, {7E-9, {1, 2, 3}}, {-7E-9, {-1, 0, 2}}, {1E-9, {0, 0, 0}}}},
      {{{4E-6, {0.1, 0.1, 0.1}}, {0, {}}, {4E-6, {-0.1, -0.1, -0.1}}, {0, {}}}},
  };
  for (const auto& charges : configurations) {
    double pairs = 0;
    // Starting j at i + 1 counts each pair once. Absent charges must be skipped: in the second
    // configuration the empty first row lies on the last charge's point, and that pair would add 0
    // / 0.
    for (std::size_t i = 0; i < charges.size(); ++i)
      for (std::size_t j = i + 1; j < charges.size(); ++j)
        if (charges[i].q != 0 && charges[j].q != 0)
          pairs += pairEnergy(k, charges[i].q, charges[i].r, charges[j].q, charges[j].r).U;
    const SystemEnergy e = systemEnergy(k, charges);
    // The tolerance is relative, since the two sums may round differently; a configuration whose
    // pairs cancelled to 0 would leave no tolerance at all.
    EXPECT_NEAR(e.E, pairs, 1E-13 * std::fabs(pairs));
  }
}

TEST(SystemEnergy, AbsentChargesHaveNoPotentialAndLoneChargesNone) {
  const SystemEnergy two = systemEnergy(k, {{{1E-9, {0, 0, 0}}, {0, {}}, {2E-9, {3, 0, 0}}, {0, {}}}});
  // The empty rows lie at the origin, on the first charge, so a potential computed there would be
  // infinite instead of 0.
  EXPECT_EQ(two.V[1], 0);
  EXPECT_EQ(two.V[3], 0);
  // The brackets matter because the comparison is exact: dividing before multiplying by k fixes
  // the rounding.
  EXPECT_EQ(two.V[0], k * (2E-9 / 3));
  const SystemEnergy alone = systemEnergy(k, {{{1E-9, {0, 0, 0}}}});
  for (double V : alone.V) EXPECT_EQ(V, 0);
}

}  // namespace
}  // namespace cargas::calc
