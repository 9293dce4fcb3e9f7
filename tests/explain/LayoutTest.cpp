// Laying steps out as panel lines: long steps break at spaces, within the width, never inside
// a markup group nor beside the × of a number, and continuation lines are indented.
#include <gtest/gtest.h>

#include "explain/StepsLayout.h"

namespace cargas::explain {
namespace {

// Openings count only where one of "_^~*" stands before the "{", closings at any "}". A break
// inside "q_{1}" would give 1 for the line ending in "q_{1" and −1 for the line that gets the "}".
int balance(const std::string& s) {
  int open = 0;
  // Written as i + 1 < size because size − 1 would wrap round on an empty line.
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    open += s[i + 1] == '{' && std::string("_^~*").find(s[i]) != std::string::npos;
  int close = 0;
  for (char c : s) close += c == '}';
  return open - close;
}

TEST(StepsLayout, LongStepsBreakInsideTheWidthAndKeepMarkupWhole) {
  const std::string longStep =
      "V_{A} = k·(q_{1}/r_{1A} + q_{2}/r_{2A} + q_{3}/r_{3A} + q_{4}/r_{4A}) = 9 × 10^{9}·(1 × 10^{−9}/0.5 + "
      "(−2 × 10^{−9})/1.5 + 3 × 10^{−9}/3.0414 + 4 × 10^{−9}/4.0311) = 23.808 V";
  const auto lines = layOutSteps({"*{3. Formula, substitution and result}", longStep, "short"}, 400, 14);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(lines[0].heading);
  EXPECT_EQ(lines[1].indent, 0);
  std::string joined;
  // The heading in front and "short" at the back are left out: what lies between is longStep
  // alone.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_LE(estimatedWidth(lines[i].text, 14) + lines[i].indent, 400) << lines[i].text;
    EXPECT_EQ(balance(lines[i].text), 0) << lines[i].text;
    // The × takes two bytes in UTF-8, so a line ending in it has its last × at size − 2.
    EXPECT_NE(lines[i].text.rfind("×"), lines[i].text.size() - std::string("×").size()) << lines[i].text;
    EXPECT_NE(lines[i].text.find("×"), 0u) << lines[i].text;
    if (i > 1) {
      EXPECT_GT(lines[i].indent, 0);
    }
    // Each break uses up one space, put back here before comparing with the whole step.
    joined += (i > 1 ? " " : "") + lines[i].text;
  }
  EXPECT_EQ(joined, longStep) << "nothing lost at the breaks";
  EXPECT_EQ(lines.back().text, "short");
}

TEST(StepsLayout, ScriptsAreNarrowerThanTheirLine) {
  EXPECT_LT(estimatedWidth("10^{−9}", 14), estimatedWidth("10−9", 14));
  EXPECT_GT(estimatedWidth("*{Data}", 14), estimatedWidth("Data", 14));
}

}  // namespace
}  // namespace cargas::explain
