/*
 * Holds one problem and judges the answers typed for it. chooseTopic, loadCode and next each find
 * a code and hand it to start, which replaces the problem and clears its state; check and
 * showSolution then report to the progress through count, which lets only the first report of a
 * problem through.
 */
#include "practice/Session.h"

#include "practice/Generator.h"

namespace cargas::practice {

Session::Session(Progress& progress) : progress_(progress) { chooseTopic(Topic::Force); }

void Session::chooseTopic(Topic topic) { start(firstCode(topic, progress_.of(topic).tried)); }

void Session::start(int code) {
  problem_ = generate(code);
  last_.reset();
  tries_ = 0;
  counted_ = solved_ = solutionShown_ = false;
}

bool Session::loadCode(std::string_view text) {
  const std::optional<DecodedCode> decoded = decodeCode(text);
  if (!decoded) return false;
  start(codeOf(decoded->kind, decoded->seed));
  return true;
}

void Session::next() { start(nextCode(problem_.code)); }

Diagnosis Session::check(std::string_view typed) {
  const Diagnosis d = diagnose(problem_, typed);
  last_ = d;
  // Once solved or shown, the problem is over: checking again judges but counts nothing.
  if (!isAttempt(d.verdict) || solved_ || solutionShown_) return d;
  ++tries_;
  // Wrong then right gives tries_ 2 and solved_, yet the progress keeps the false reported at try
  // 1.
  if (tries_ == 1) count(d.verdict == Verdict::Right);
  if (d.verdict == Verdict::Right) {
    solved_ = solutionShown_ = true;
  } else if (tries_ >= kTriesBeforeSolution) {
    solutionShown_ = true;
  }
  return d;
}

void Session::showSolution() {
  if (tries_ == 0) count(false);
  solutionShown_ = true;
}

void Session::count(bool rightFirstTry) {
  if (counted_) return;
  counted_ = true;
  progress_.record(topic(), rightFirstTry);
}

}  // namespace cargas::practice
