// Solves a practice problem with the calc and tools functions the calculators use, either
// exactly or under one mistaken assumption a student commonly makes (the slip catalogue).
#pragma once

#include "calc/Constants.h"
#include "calc/Vec3.h"
#include "practice/Problem.h"

namespace cargas::practice {

// Every problem is stated with the app's default k, so its answer does not depend on the
// settings of the device it is solved on.
inline constexpr double kPracticeK = calc::kCoulombDefault;

// How the problem is worked. The default is the right way; each flag is one mistake.
struct Assumptions {
  double k = kPracticeK;
  bool chargesUnconverted = false;  // µC or nC taken as C
  bool lengthsUnconverted = false;  // cm taken as m
  bool chargeSignsDropped = false;  // every charge by its size
  bool distanceNotSquared = false;  // 1/d for 1/d² (in the vector form, 1/d² for 1/d³)
  bool distanceSquared = false;     // 1/d² for 1/d in a potential or an energy
  bool magnitudesAdded = false;     // the sizes of the contributions added, not the vectors
  bool pairsTwice = false;          // each pair of a system counted twice
  bool potentialsReversed = false;  // V_A − V_B for V_B − V_A
  bool directionReversed = false;   // the vector taken the other way round
  bool notNormalised = false;       // the unit vector not divided by the modulus
  bool rootLeftOut = false;         // the modulus without its square root
  bool factorInverted = false;      // a unit factor divided where it multiplies
};

// The answer in the unit the problem asks for. Flags that do not concern the kind are ignored.
double evaluate(const Problem& p, const Assumptions& a = {});

// The problem's SI values, as the solution shows them.
double chargeFactor(ChargeUnit unit);
double lengthFactor(LengthUnit unit);
calc::Vec3 inMetres(GivenPoint p, LengthUnit unit);
double amountValue(const GivenAmount& g);

}  // namespace cargas::practice
