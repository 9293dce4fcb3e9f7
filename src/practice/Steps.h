// The full worked solution of a practice problem, written by the same step formatter as the
// calculators' worked solutions: the problem is entered as a student would type it on the
// matching calculator screen (a distance as a second point on the x axis).
#pragma once

#include "explain/Explain.h"
#include "practice/Problem.h"
#include "runtime/SceneLibrary.h"

namespace cargas::practice {

explain::Explanation workedSteps(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang);

}  // namespace cargas::practice
