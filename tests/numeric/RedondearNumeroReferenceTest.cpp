// The whole shown text of the formatter against its slow reference, on a fixed sample
// of a million doubles.
#include <gtest/gtest.h>

#include "numeric/RedondearNumero.h"
#include "numeric/ReferenceFormat.h"
#include "numeric/ReferenceFormatSample.h"

namespace cargas::numeric {
namespace {

// The reference itself, on the documented examples, so that agreeing with it means something.
TEST(RedondearNumeroReference, TheReferenceShowsTheDocumentedTexts) {
  const std::pair<double, const char*> rows[] = {
      {-0.0, "0"},
      {2, "2E+0"},
      {9.99996, "10"},
      {999.996, "1E+3"},
      {123.125, "123.13"},
      {-123.125, "-123.13"},
      {99999.5, "1E+5"},
      {0.00999996, "0.01"},
      {0.001234, "1.234E-3"},
      {6.02e23, "6.02E+23"},
      {1e-12, "1E-12"},
      {0.05, "0.05"},
      {1.7976931348623157e308, "Infinity"},
      {-1.7976e308, "-1.7976E+308"},
      {4.9406564584124654e-324, "4.9407E-324"},
  };
  for (const auto& [v, text] : rows) EXPECT_EQ(reference::formatResult(v), text) << v;
}

TEST(RedondearNumeroReference, AMillionDoublesShowTheReferenceText) {
  reference::Sample sample(20261223);
  int mismatches = 0;
  for (int i = 0; i < 1000000; ++i) {
    const double v = sample.next();
    const std::string expected = reference::formatResult(v);
    const std::string actual = redondear_numero(v);
    if (actual == expected) continue;
    if (++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << ": " << actual << ", expected " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace cargas::numeric
