// Puts a problem, its worked solution and a verdict into words in either language, from the
// templates of the practice texts in assets; numbers are written with the results' formatting.
#pragma once

#include <string>
#include <vector>

#include "practice/Checker.h"
#include "practice/Problem.h"
#include "runtime/SceneLibrary.h"

namespace cargas::practice {

std::string statement(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang);
// The solution in brief: the formula, the contributions where there are several, and the
// answer with its unit (workedSteps in Steps.h has every step).
std::vector<std::string> solution(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang);
std::string verdictText(const Diagnosis& d, const Problem& p, const rt::SceneLibrary& texts, rt::Language lang);
// The unit the answer is asked in, as a symbol ("N", "N/C", "V", "J", "m", "dyn"; "" for none).
std::string answerUnit(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang);
// A result as the result fields show it, with an exponent written as a power of ten in the
// text markup: "1.2345E+3" becomes "1.2345 × 10^{3}", "3.5E+0" just "3.5".
std::string markupNumber(double v);

}  // namespace cargas::practice
