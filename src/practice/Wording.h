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

}  // namespace cargas::practice
