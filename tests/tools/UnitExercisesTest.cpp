// The force and energy unit exercises: which field is the source, the shown values, round trips.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "calc/CalcTestSupport.h"
#include "numeric/RedondearNumero.h"
#include "tools/UnitExercises.h"

namespace cargas::tools {
namespace {

using testing::kInf;
using testing::kNaN;

// The texts of the fields Calculate writes, "-" for the source and for fields it leaves alone.
template <std::size_t N>
std::vector<std::string> writtenTexts(const UnitConversion<N>& c) {
  // The result has one entry for each of the N fields, in field order, so a position in it matches
  // the same position in a row's expected list. When no source was found, the test of c.source
  // fails before the dereference and every entry is "-".
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < N; ++i)
    texts.push_back(c.source && i != *c.source ? numeric::redondear_numero(c.values[i]) : "-");
  return texts;
}

struct ForceRow {
  const char* label;
  std::array<double, 3> read;  // newtons, dynes, pounds-force
  std::vector<std::string> written;
};

// Exactly one non-zero field makes a source. NaN and infinity count as non-zero, while -0.0 counts
// as zero: NaN alone is converted, but NaN beside 1 makes two candidates and nothing is written.
// At 0.2248 pounds-force to the newton, 1 lbf gives 1 / 0.2248 = 4.4484 N.
const ForceRow kForceRows[] = {
    {"1 N", {1, 0, 0}, {"-", "1E+5", "0.2248"}},
    {"2.5 N", {2.5, 0, 0}, {"-", "2.5E+5", "0.562"}},
    {"100000 dyn", {0, 100000, 0}, {"1E+0", "-", "0.2248"}},
    {"1 lbf", {0, 0, 1}, {"4.4484E+0", "4.4484E+5", "-"}},
    {"an unreadable source", {0, 0, kNaN}, {"NaN", "NaN", "-"}},
    {"a source beyond range", {kInf, 0, 0}, {"-", "Infinity", "Infinity"}},
    {"a negative source", {-1, 0, -0.0}, {"-", "-1E+5", "-0.2248"}},
    {"every field 0", {0, -0.0, 0}, {"-", "-", "-"}},
    {"two fields non-zero", {1, 100000, 0}, {"-", "-", "-"}},
    {"an unreadable field beside a source", {1, kNaN, 0}, {"-", "-", "-"}},
};

TEST(ConvertForce, WritesTheExpectedTexts) {
  for (const ForceRow& row : kForceRows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(writtenTexts(convertForce(row.read)), row.written);
  }
}

struct EnergyRow {
  const char* label;
  std::array<double, 4> read;  // joules, ergs, foot-pounds-force, litre-atmospheres
  std::vector<std::string> written;
};

// Results between two non-joule units combine both factors: 1 L atm is 1 / 9.869E-3 = 101.33 J,
// and times 0.7373 that gives 74.709 ft lbf.
const EnergyRow kEnergyRows[] = {
    {"1 J", {1, 0, 0, 0}, {"-", "1E+7", "0.7373", "9.869E-3"}},
    {"1 ft lbf", {0, 0, 1, 0}, {"1.3563E+0", "1.3563E+7", "-", "0.013385"}},
    {"1 L atm", {0, 0, 0, 1}, {"101.33", "1.0133E+9", "74.709", "-"}},
    {"every field 0", {0, 0, 0, 0}, {"-", "-", "-", "-"}},
};

TEST(ConvertEnergy, WritesTheExpectedTexts) {
  for (const EnergyRow& row : kEnergyRows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(writtenTexts(convertEnergy(row.read)), row.written);
  }
}

TEST(ConvertUnits, KeepsTheSourceAndReportsNoSourceWithTheValuesAsRead) {
  const auto solved = convertForce({0, 1E5, 0});
  ASSERT_EQ(solved.source, 1u);
  EXPECT_EQ(solved.values[1], 1E5);
  // Fields 0 and 2 are both non-zero, so neither is chosen and the array must come back
  // unconverted.
  const auto twoSources = convertEnergy({1, 0, 2, 0});
  EXPECT_FALSE(twoSources.source);
  EXPECT_EQ(twoSources.values, (std::array<double, 4>{1, 0, 2, 0}));
}

// The first conversion fills all four fields with non-zero values, so feeding them back offers
// four candidates instead of one.
TEST(ConvertUnits, ASecondCalculateOnASolvedExerciseFindsNoSource) {
  const auto solved = convertEnergy({3, 0, 0, 0});
  EXPECT_FALSE(convertEnergy(solved.values).source);
}

// Converting from any field and then back from any computed field returns the first value.
template <std::size_t N>
void expectRoundTrips(const std::array<double, N>& c, double v) {
  for (std::size_t from = 0; from < N; ++from) {
    // Value-initialising leaves the other fields at zero, which is what makes the typed field the
    // only source.
    std::array<double, N> typed{};
    typed[from] = v;
    const auto there = convertUnits(typed, c);
    for (std::size_t to = 0; to < N; ++to) {
      if (to == from) continue;
      std::array<double, N> retyped{};
      // The full double is carried over, not its shown text, whose few digits would break the
      // tolerance below.
      retyped[to] = there.values[to];
      const auto back = convertUnits(retyped, c);
      // The tolerance is relative to the typed value, a few units of double rounding. fabs keeps
      // it positive for -2.5.
      EXPECT_NEAR(back.values[from], v, 1E-15 * std::fabs(v)) << "from " << from << " via " << to;
    }
  }
}

TEST(ConvertUnits, RoundTripsReturnTheTypedValue) {
  for (double v : {1.0, -2.5, 3.7E-12, 6.1E8}) {
    expectRoundTrips(kForceFactors, v);
    expectRoundTrips(kEnergyFactors, v);
  }
}

}  // namespace
}  // namespace cargas::tools
