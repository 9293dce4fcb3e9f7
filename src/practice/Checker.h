// Reads a typed answer as the calculators read their fields and judges it against the right
// answer and the slips the problem can show.
#pragma once

#include <optional>
#include <string_view>

#include "practice/Problem.h"
#include "practice/Slips.h"

namespace cargas::practice {

// An answer within this fraction of the exact value is right: k = 8.99 × 10⁹ or a rounded
// intermediate still counts. A slip is named with the same margin around its answer.
inline constexpr double kTolerance = 0.01;

enum class Verdict {
  Right,
  Slip,        // wrong, and the answer is what the named slip gives
  NotYet,      // wrong, and no slip explains it
  Empty,       // nothing typed: no attempt
  Unreadable,  // not a number: no attempt
};
const char* verdictName(Verdict v);
// Right, Slip and NotYet count as an attempt.
bool isAttempt(Verdict v);

struct Diagnosis {
  Verdict verdict;
  std::optional<SlipId> slip;
  double answer;  // as read; NaN when Empty or Unreadable
};

bool withinTolerance(double answer, double target);
Diagnosis diagnose(const Problem& p, std::string_view typed);

}  // namespace cargas::practice
