// The numeric unit-conversion exercises (force and energy): pick the one field typed into and
// express its value in every other field's unit. Works on values already read; the text copy of
// the two-equal-units exercise, formatting and colours belong to the caller.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace cargas::tools {

// Factor c of each field: how many of that field's units make one unit of the first field.
// Force: newton, dyne, pound-force.
inline constexpr std::array<double, 3> kForceFactors{1.0, 100000.0, 0.2248};
// Energy: joule, erg, foot-pound-force, litre-atmosphere. 0.7373 is the app's own value for
// foot-pounds-force per joule (the accepted one is 0.73756); the shown results use it.
inline constexpr std::array<double, 4> kEnergyFactors{1.0, 10000000.0, 0.7373, 0.009869};

template <std::size_t N>
struct UnitConversion {
  // Index of the source field: the only one whose value is not 0 (NaN counts as not 0).
  // nullopt when every field is 0 or two or more are not: then nothing is to be written.
  std::optional<std::size_t> source;
  // Every field's value in its own unit. values[*source] is the source as read (its text stays as
  // typed); the others are (value_source × c_t) / c_source. Without a source, the values as read.
  std::array<double, N> values;
  // Each field's factor c, as given: the conversion chain a worked solution writes out.
  std::array<double, N> factors;
};

// values: what each field reads as (empty = 0); c: each field's factor, as above.
template <std::size_t N>
UnitConversion<N> convertUnits(const std::array<double, N>& values, const std::array<double, N>& c) {
  UnitConversion<N> out{std::nullopt, values, c};
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == 0.0) continue;
    if (out.source) return {std::nullopt, values, c};  // a second non-zero field: no single source
    out.source = i;
  }
  if (!out.source) return out;
  const std::size_t s = *out.source;
  for (std::size_t t = 0; t < N; ++t) {
    if (t != s) out.values[t] = (values[s] * c[t]) / c[s];  // multiplied first, then divided
  }
  return out;
}

// Exercise 1: newtons, dynes, pounds-force.
inline UnitConversion<3> convertForce(const std::array<double, 3>& values) {
  return convertUnits(values, kForceFactors);
}

// Exercise 3: joules, ergs, foot-pounds-force, litre-atmospheres.
inline UnitConversion<4> convertEnergy(const std::array<double, 4>& values) {
  return convertUnits(values, kEnergyFactors);
}

}  // namespace cargas::tools
