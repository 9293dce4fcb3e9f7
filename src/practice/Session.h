// One student's practice: the problem on the screen, the tries on it, the last verdict and
// whether the worked solution shows. Counts each problem once in the progress, at its first
// try (or when its solution is asked for before any try). Knows nothing of screens.
#pragma once

#include <optional>
#include <string_view>

#include "practice/Checker.h"
#include "practice/Problem.h"
#include "practice/Progress.h"

namespace cargas::practice {

// Wrong tries after which the solution shows by itself.
inline constexpr int kTriesBeforeSolution = 2;

class Session {
 public:
  explicit Session(Progress& progress);

  void chooseTopic(Topic topic);
  void start(int code);
  // Six digits naming a problem; false (nothing changes) for anything else.
  bool loadCode(std::string_view text);
  void next();

  Diagnosis check(std::string_view typed);
  void showSolution();

  const Problem& problem() const { return problem_; }
  Topic topic() const { return info(problem_.kind).topic; }
  const std::optional<Diagnosis>& last() const { return last_; }
  bool solutionShown() const { return solutionShown_; }
  bool solved() const { return solved_; }
  int tries() const { return tries_; }
  const Progress& progress() const { return progress_; }

 private:
  void count(bool rightFirstTry);
  Progress& progress_;
  Problem problem_;
  std::optional<Diagnosis> last_;
  int tries_ = 0;
  bool counted_ = false;
  bool solved_ = false;
  bool solutionShown_ = false;
};

}  // namespace cargas::practice
