// The worked solution of a calculator's last result, step by step, in the current language,
// and a one-line note in plain words when the result is odd (NaN, Infinity, nothing computed).
// Formats the calculators' derivation records only: every number comes from the computation
// that fills the result fields. Knows nothing of screens, fields or drawing; the sentence and
// formula templates come from the caller's texts (data in assets, both languages).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/Energy.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"
#include "calc/Work.h"
#include "tools/UnitExercises.h"
#include "tools/Vectors.h"

namespace cargas::explain {

// The template of a key in the current language; "{name}" placeholders are filled here.
using Texts = std::function<std::string(const std::string& key)>;

// An input field as it stood at Calculate: its text and what that text reads as.
struct Typed {
  std::string text;
  double read = 0;
};
struct TypedCharge {
  Typed q;
  double factor = 1;  // the unit's factor to C
};
struct TypedPoint {
  std::array<Typed, 3> xyz;
  double factor = 1;        // the unit's factor to m
  bool atInfinity = false;  // the work screen's infinity option
};

// What a calculator screen held at Calculate, numbered as on the screen (q[0] is q1, r[0]
// point 1). The work screen adds the moved charge Q and the points A and B.
struct Entry {
  std::vector<TypedCharge> q;
  std::vector<TypedPoint> r;
  TypedCharge Q;
  TypedPoint A, B;
};

struct Explanation {
  std::vector<std::string> steps;  // one line each, in the app's text markup
  std::string note;                // plain words on an odd result; empty when there is none
};

// What the panel says before any Calculate.
Explanation nothingYet(const Texts& texts);

Explanation explainForce(const calc::TwoChargeForce& f, const Entry& in, const Texts& texts);                 // 112
Explanation explainNetForce(const calc::NetForce& f, const Entry& in, const Texts& texts);                    // 113
Explanation explainPointField(const calc::PointChargeField& e, const Entry& in, const Texts& texts);          // 122
Explanation explainField(const calc::SeveralChargeField& e, const Entry& in, const Texts& texts);             // 123
Explanation explainPointPotential(const calc::PointChargePotential& v, const Entry& in, const Texts& texts);  // 132
Explanation explainPotential(const calc::SeveralChargePotential& v, const Entry& in, const Texts& texts);     // 133
Explanation explainPairEnergy(const calc::PairEnergy& u, const Entry& in, const Texts& texts);                // 142
Explanation explainSystemEnergy(const calc::SystemEnergy& u, const Entry& in, const Texts& texts);            // 143
Explanation explainWork(const calc::WorkBetweenPoints& w, const Entry& in, const Texts& texts);               // 144
// 162: the vector between points 1 and 2; the modulus and unit vector of the vector typed as point 1.
Explanation explainVectorBetween(const tools::VectorBetweenPoints& v, const Entry& in, const Texts& texts);
Explanation explainModulus(const tools::ModulusAndUnitVector& v, const Entry& in, const Texts& texts);

// 172, the numeric exercises: `exercise` names the unit set ("force", "energy"), `typed` each
// field in the exercise's order, `conversion` what the exercise computed from them.
template <std::size_t N>
Explanation explainConversion(const char* exercise, const std::array<Typed, N>& typed,
                              const tools::UnitConversion<N>& conversion, const Texts& texts);
// 172, the exercise between two units of equal size: the text copied, or nothing to copy.
Explanation explainCopy(const std::array<Typed, 2>& typed, const Texts& texts);

// The shared body of explainConversion.
Explanation explainConversionOf(const char* exercise, std::span<const Typed> typed, std::optional<std::size_t> source,
                                std::span<const double> values, std::span<const double> factors, const Texts& texts);

template <std::size_t N>
Explanation explainConversion(const char* exercise, const std::array<Typed, N>& typed,
                              const tools::UnitConversion<N>& conversion, const Texts& texts) {
  return explainConversionOf(exercise, typed, conversion.source, conversion.values, conversion.factors, texts);
}

}  // namespace cargas::explain
