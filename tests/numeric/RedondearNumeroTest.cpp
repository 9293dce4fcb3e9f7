/*
 * Checks the formatter's text for hand-picked doubles, each paired with the exact string expected.
 * One test walks a single table, so a new case needs only a new row. The rows follow the display
 * forms from zero and the non-finite values through the plain and exponent ranges to the ends of
 * the double range, with values on both sides of the points where the form changes.
 */
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "numeric/NumberMatch.h"
#include "numeric/RedondearNumero.h"

namespace cargas::numeric {
namespace {

using namespace support;

const NumberRow kRows[] = {
    // Zero of either sign, and the values that are no numbers.
    {"0", 0.0, "0"},
    {"-0", -0.0, "0"},
    {"NaN", std::nan(""), "NaN"},
    {"+infinity", kInf, "Infinity"},
    {"-infinity", -kInf, "-Infinity"},
    // From 1 up to 10: exponent form with E+0.
    {"1", 1.0, "1E+0"},
    {"2", 2.0, "2E+0"},
    {"1.5", 1.5, "1.5E+0"},
    {"-7.5", -7.5, "-7.5E+0"},
    {"9.9999", 9.9999, "9.9999E+0"},
    {"1.03125 (a tie)", 1.03125, "1.0313E+0"},
    // 10 up to 1000: plain, whole digits kept, trailing zeros dropped.
    {"9.99996 carries to 10", 9.99996, "10"},
    {"-9.99996", -9.99996, "-10"},
    {"10", 10.0, "10"},
    {"10.01", 10.01, "10.01"},
    {"12.5", 12.5, "12.5"},
    {"-12.5", -12.5, "-12.5"},
    {"99.999", 99.999, "99.999"},
    {"99.9996 carries to 100", 99.9996, "100"},
    {"100", 100.0, "100"},
    {"100.5", 100.5, "100.5"},
    {"123.125 (a tie)", 123.125, "123.13"},
    {"-123.125 (a tie)", -123.125, "-123.13"},
    {"999.99", 999.99, "999.99"},
    {"999.994", 999.994, "999.99"},
    // 1000 and up: exponent form again.
    {"999.996 carries to 1E+3", 999.996, "1E+3"},
    {"1000", 1000.0, "1E+3"},
    {"1234.5", 1234.5, "1.2345E+3"},
    {"-1234.5", -1234.5, "-1.2345E+3"},
    {"12345.6", 12345.6, "1.2346E+4"},
    {"99999.5 (a tie) carries", 99999.5, "1E+5"},
    {"105000", 105000.0, "1.05E+5"},
    {"9000000000", 9000000000.0, "9E+9"},
    {"1.5e11", 1.5e11, "1.5E+11"},
    {"1.5e12: exponent 12 is not 1", 1.5e12, "1.5E+12"},
    {"1e21", 1e21, "1E+21"},
    {"1.5e21: exponent 21 is not 2", 1.5e21, "1.5E+21"},
    {"6.02e23", 6.02e23, "6.02E+23"},
    // 0.01 up to 1: plain with a leading "0.".
    {"0.99999", 0.99999, "0.99999"},
    {"0.999996 carries to 1E+0", 0.999996, "1E+0"},
    {"0.5", 0.5, "0.5"},
    {"-0.5", -0.5, "-0.5"},
    {"0.125", 0.125, "0.125"},
    {"0.10001", 0.10001, "0.10001"},
    {"0.1", 0.1, "0.1"},
    {"0.0999996 carries to 0.1", 0.0999996, "0.1"},
    {"0.099999", 0.099999, "0.099999"},
    {"0.05", 0.05, "0.05"},
    {"0.0123", 0.0123, "0.0123"},
    {"-0.0456", -0.0456, "-0.0456"},
    {"0.01", 0.01, "0.01"},
    {"0.00999996 carries to 0.01", 0.00999996, "0.01"},
    // Below 0.01: exponent form.
    {"0.0099999", 0.0099999, "9.9999E-3"},
    {"0.009", 0.009, "9E-3"},
    {"0.001234", 0.001234, "1.234E-3"},
    {"0.000025", 0.000025, "2.5E-5"},
    {"1e-12", 1e-12, "1E-12"},
    {"-1e-12", -1e-12, "-1E-12"},
    {"1.5e-11", 1.5e-11, "1.5E-11"},
    {"1.5e-12: exponent -12 is not -1", 1.5e-12, "1.5E-12"},
    {"1.5e-21: exponent -21 is not -2", 1.5e-21, "1.5E-21"},
    // The ends of the range: subnormals, and rounding past the largest double.
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4.9407E-324"},
    {"-smallest subnormal", -std::numeric_limits<double>::denorm_min(), "-4.9407E-324"},
    {"smallest normal", DBL_MIN, "2.2251E-308"},
    {"1e308", 1e308, "1E+308"},
    {"1.797649e308 rounds to 1.7976E+308", 1.797649e308, "1.7976E+308"},
    {"1.797651e308 rounds past the largest double", 1.797651e308, "Infinity"},
    {"largest double rounds past itself", DBL_MAX, "Infinity"},
    {"-largest double", -DBL_MAX, "-Infinity"},
};

// EXPECT_EQ lets the loop go on after a failure, so one run reports every wrong row, identified by
// its label.
TEST(RedondearNumero, ShowsEachValue) {
  for (const NumberRow& row : kRows) EXPECT_EQ(redondear_numero(row.value), row.text) << row.label;
}

}  // namespace
}  // namespace cargas::numeric
