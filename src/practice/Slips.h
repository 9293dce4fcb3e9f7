// The slip catalogue: each common mistake as a function that works the problem again with that
// one mistake, and which mistakes each kind of problem can show.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "practice/Problem.h"

namespace cargas::practice {

enum class SlipId {
  DistanceNotSquared,
  DistanceSquared,
  ChargePrefix,
  LengthPrefix,
  KLeftOut,
  SignDropped,
  DirectionReversed,
  MagnitudesAdded,
  PairsTwice,
  PotentialsReversed,
  NotNormalised,
  RootLeftOut,
  FactorInverted,
};

struct Slip {
  SlipId id;
  const char* name;  // stable, for texts ("practice.slip.NAME") and the headless dump
  double (*recompute)(const Problem&);
};

std::span<const Slip> slipCatalogue();
const Slip& slip(SlipId id);
std::span<const SlipId> slipsOf(Kind kind);

// Two answers this close or closer (relative to the larger) are taken for the same number.
inline constexpr double kSameAnswer = 0.05;
bool sameAnswer(double a, double b);

// The right answer and the answer of each slip the problem can show: a slip whose answer is
// the right one here (the sign dropped from positive charges) is left out.
struct Candidates {
  double expected;
  std::vector<std::pair<SlipId, double>> slips;
};
Candidates candidatesOf(const Problem& p);
// The candidates tell apart: a finite, nonzero answer and slips that differ from each other.
bool distinguishable(const Candidates& c);

}  // namespace cargas::practice
