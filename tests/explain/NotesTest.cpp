// The plain-words note of an odd result, traced to the input that caused it; the strongest
// cause wins (an unreadable text over a coincidence over an empty box over a bare NaN).
#include <gtest/gtest.h>

#include "StepsSupport.h"
#include "calc/CalcTestSupport.h"
#include "explain/Explain.h"

namespace cargas::explain {
namespace {

using testing::charge;
using testing::point;
using testing::si;

// The same entry goes two ways: its values, multiplied by their factors, into the calculation, and
// its typed texts into the explanation, which needs them to quote what was written.
Explanation force(const Entry& in) {
  const auto f = calc::forceBetweenTwoCharges(testing::k, si(in.q[0]), si(in.r[0]), si(in.q[1]), si(in.r[1]));
  return explainForce(f, in, testing::textsIn(rt::Language::English));
}

TEST(StepsNote, NamesTheCauseOfAnOddResult) {
  struct Row {
    const char* label;
    Entry in;
    // An empty string means that no note is expected.
    const char* note;
  };
  // "1E400" is already infinite when read, while 1E200 is finite and only the product of two of
  // them, 1E400, passes the largest double, about 1.8E308: hence two different notes. The empty
  // coordinates in the ordinary row draw no note, unlike an empty charge. In the row before it
  // both points are empty and so coincide, yet the unreadable charge is named.
  const Row rows[] = {
      {"comma",
       {{charge("1"), charge("1")}, {point("0,5", "", ""), point("3", "", "")}, {}, {}, {}},
       "'0,5' in x_{1} is not a number: write decimals with a point, 0.5"},
      {"letters",
       {{charge("abc"), charge("1")}, {point("", "", ""), point("3", "", "")}, {}, {}, {}},
       "'abc' in q_{1} is not a number: whatever depends on q_{1} shows NaN"},
      {"same point",
       {{charge("1"), charge("1")}, {point("2", "", ""), point("2", "", "")}, {}, {}, {}},
       "q_{1} and q_{2} are at the same point: the force between them is not defined"},
      {"empty charge",
       {{charge("1"), charge("")}, {point("", "", ""), point("3", "", "")}, {}, {}, {}},
       "q_{2} is empty: it reads as 0, so there is no force or field"},
      {"too large typed",
       {{charge("1E400"), charge("1")}, {point("", "", ""), point("3", "", "")}, {}, {}, {}},
       "q_{1} = 1E400 is beyond the largest number: it reads as infinity"},
      {"overflow",
       {{charge("1E200"), charge("1E200")}, {point("", "", ""), point("3", "", "")}, {}, {}, {}},
       "F shows Infinity: with values as large as q_{1}, q_{2} the result is beyond the largest number"},
      {"unreadable beats coincident",
       {{charge("-"), charge("1")}, {point("", "", ""), point("", "", "")}, {}, {}, {}},
       "'-' in q_{1} is not a number: whatever depends on q_{1} shows NaN"},
      {"ordinary", {{charge("1"), charge("1")}, {point("", "", ""), point("3", "", "")}, {}, {}, {}}, ""},
  };
  for (const Row& row : rows) {
    const Explanation e = force(row.in);
    EXPECT_EQ(e.note, row.note) << row.label;
    // Only a row with a note says how the steps must begin.
    if (*row.note) {
      EXPECT_EQ(e.steps.front(), "⚠ " + std::string(row.note)) << row.label << ": the panel starts with it";
    }
  }
}

TEST(StepsNote, PointsOnAChargeAndConversionsWithNothingToConvert) {
  const auto en = testing::textsIn(rt::Language::English);
  // The entry repeats by hand the numbers given to the calculation below. With factors of 1 the
  // typed "1" and the coordinate 1 agree, so the distance is zero.
  const Entry in{{charge("1")}, {point("1", "", ""), point("1", "", "")}, {}, {}, {}};
  EXPECT_EQ(explainPointField(calc::fieldOfPointCharge(testing::k, 1, {1, 0, 0}, {1, 0, 0}), in, en).note,
            "P is on q: the field there is not defined");
  // Value-initialised boxes have no text, which stands for a screen where nothing was typed.
  const std::array<Typed, 3> none{};
  EXPECT_EQ(explainConversion("force", none, tools::convertForce({0, 0, 0}), en).note,
            "There was no value: type one in a box of the exercise");
  const auto es = testing::textsIn(rt::Language::Spanish);
  // Two filled boxes leave no single value to convert from. The third is empty and must not count
  // as a value. Spanish texts also check that the note follows the language handed in.
  const std::array<Typed, 3> two{testing::typed("1"), testing::typed("2"), testing::typed("")};
  EXPECT_EQ(explainConversion("force", two, tools::convertForce({1, 2, 0}), es).note,
            "Había más de un valor: escribe en una sola casilla del ejercicio");
}

}  // namespace
}  // namespace cargas::explain
