// Reading and writing numbers must not follow the C library's locale: a process running where
// the decimal point is a comma still reads "1.5" as 1.5 and writes 1.5 as "1.5".
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "numeric/PlainNumber.h"
#include "numeric/ShortestText.h"

namespace cargas::numeric {
namespace {

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE", "es_ES"})
      if (std::setlocale(LC_NUMERIC, name) != nullptr) return;
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(CommaLocale, ReadsAndWritesWithAPoint) {
  EXPECT_EQ(readPlainNumber("1.5"), 1.5);
  EXPECT_EQ(readPlainNumber("-2.5e-3"), -0.0025);
  EXPECT_TRUE(std::isnan(readPlainNumber("1,5")));
  EXPECT_EQ(shortestText(1.5), "1.5");
  EXPECT_EQ(shortestText(8987551792.3), "8987551792.3");
  EXPECT_EQ(shortestText(1.5e-7), "1.5e-7");
}

}  // namespace
}  // namespace cargas::numeric
