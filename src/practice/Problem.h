// A practice problem as the student sees it: its kind, its six-digit code and the classroom
// numbers it states (whole charges in µC or nC, whole distances and coordinates in cm or m).
// Knows nothing of texts or answers; the generator fills it and the evaluator solves it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cargas::practice {

// The topics in the order the picker shows them; the first digit of a code.
enum class Topic { Force, Field, Potential, EnergyWork, Vectors, Units };
inline constexpr int kTopicCount = 6;

enum class Kind {
  ForcePairDistance,
  ForcePairCoordinates,
  NetForceComponent,
  NetForceMagnitude,
  FieldOneCharge,
  FieldTwoCharges,
  PotentialOneCharge,
  PotentialSeveralCharges,
  EnergyPair,
  EnergySystem,
  WorkAtoB,
  WorkFromInfinity,
  VectorModulus,
  UnitVectorComponent,
  ForceConversion,
  EnergyConversion,
};
inline constexpr int kKindCount = 16;

struct KindInfo {
  Kind kind;
  Topic topic;
  int number;        // within its topic, from 1: the second digit of a code
  const char* name;  // stable, for texts ("practice.kind.NAME") and the headless dump
};
const KindInfo& info(Kind kind);
std::span<const KindInfo> kindsOf(Topic topic);
// Stable topic names ("force", ...) for texts, stored progress and the dump.
std::string_view topicName(Topic topic);
std::optional<Topic> topicNamed(std::string_view name);

enum class ChargeUnit { Micro, Nano };        // µC, nC
enum class LengthUnit { Centimetre, Metre };  // cm, m

// A point in the plane of the problem, in the problem's length unit (z is always 0).
struct GivenPoint {
  int x;
  int y;
};

struct GivenCharge {
  int q;  // in the problem's charge unit, signed, never 0
  GivenPoint at;
};

// The amount of a unit conversion: mantissa / 10 × 10^exponent of unit `from`, asked in `to`.
// Units index the tools' factor tables (force: N, dyn, lbf; energy: J, erg, ft·lbf, L·atm).
struct GivenAmount {
  int mantissa;  // 10..99
  int exponent;
  int from;
  int to;
};

struct Problem {
  Kind kind = Kind::ForcePairDistance;
  int code = 0;
  ChargeUnit chargeUnit = ChargeUnit::Micro;
  LengthUnit lengthUnit = LengthUnit::Centimetre;
  // The charges of the problem: the pair, the system, or the sources; for the net force the
  // first is the charge acted on.
  std::array<GivenCharge, 3> charges{};
  int chargeCount = 0;
  int distance = 0;     // the distance kinds, in the length unit
  GivenPoint pointA{};  // the field or potential point P, the start A, or point 1 of a vector
  GivenPoint pointB{};  // the end B, or point 2 of a vector
  int moved = 0;        // the charge carried in the work kinds, in the charge unit
  int axis = 0;         // the component asked: 0 x, 1 y
  GivenAmount amount{};

  std::span<const GivenCharge> givenCharges() const { return {charges.data(), std::size_t(chargeCount)}; }
};

// Codes are six digits: topic (1..6), kind within the topic (1..), and a four-digit seed.
inline constexpr int kSeedsPerKind = 10000;
int codeOf(Kind kind, int seed);
struct DecodedCode {
  Kind kind;
  int seed;
};
// Exactly six ASCII digits naming a topic and one of its kinds; anything else is nullopt.
std::optional<DecodedCode> decodeCode(std::string_view text);
std::optional<DecodedCode> decodeCode(int code);

}  // namespace cargas::practice
