/*
 * Judges one typed answer. The text is read as a number, then compared with the expected answer
 * and, only if that fails, with the slips from candidatesOf in their order; the first match
 * decides, so an answer close to both counts as right.
 */
#include "practice/Checker.h"

#include <cmath>
#include <limits>

#include "numeric/NotacionCientifica.h"

namespace cargas::practice {

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::Right: return "right";
    case Verdict::Slip: return "slip";
    case Verdict::NotYet: return "not_yet";
    case Verdict::Empty: return "empty";
    case Verdict::Unreadable: return "unreadable";
  }
  return "";
}

bool isAttempt(Verdict v) { return v == Verdict::Right || v == Verdict::Slip || v == Verdict::NotYet; }

// The margin is relative to the target: for 200 it is 2, so 198.5 passes and 197 does not. A
// target of 0 leaves no margin, and only 0 itself passes.
bool withinTolerance(double answer, double target) {
  return std::fabs(answer - target) <= kTolerance * std::fabs(target);
}

Diagnosis diagnose(const Problem& p, std::string_view typed) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {Verdict::Empty, std::nullopt, kNaN};
  // The fields' own reading: an empty exponent reads as 0, text that is no number as NaN.
  const double answer = numeric::notacion_cientifica(typed.substr(first));
  if (!std::isfinite(answer)) return {Verdict::Unreadable, std::nullopt, kNaN};
  const Candidates c = candidatesOf(p);
  if (withinTolerance(answer, c.expected)) return {Verdict::Right, std::nullopt, answer};
  for (const auto& [id, value] : c.slips)
    if (withinTolerance(answer, value)) return {Verdict::Slip, id, answer};
  return {Verdict::NotYet, std::nullopt, answer};
}

}  // namespace cargas::practice
