/*
 * Holds the table of problem kinds and translates between kinds and six-digit codes. info finds a
 * row by the kind's enum value, kindsOf cuts out the rows of one topic, and codeOf and decodeCode
 * build on them to go there and back. All of this rests on the table: rows in enum order, each
 * topic's rows together, numbers from 1 without gaps.
 */
#include "practice/Problem.h"

#include <cassert>

namespace cargas::practice {
namespace {

// Grouped by topic, in the order of the topic's kind numbers.
constexpr std::array<KindInfo, kKindCount> kKinds{{
    {Kind::ForcePairDistance, Topic::Force, 1, "force_pair_distance"},
    {Kind::ForcePairCoordinates, Topic::Force, 2, "force_pair_coordinates"},
    {Kind::NetForceComponent, Topic::Force, 3, "net_force_component"},
    {Kind::NetForceMagnitude, Topic::Force, 4, "net_force_magnitude"},
    {Kind::FieldOneCharge, Topic::Field, 1, "field_one_charge"},
    {Kind::FieldTwoCharges, Topic::Field, 2, "field_two_charges"},
    {Kind::PotentialOneCharge, Topic::Potential, 1, "potential_one_charge"},
    {Kind::PotentialSeveralCharges, Topic::Potential, 2, "potential_several_charges"},
    {Kind::EnergyPair, Topic::EnergyWork, 1, "energy_pair"},
    {Kind::EnergySystem, Topic::EnergyWork, 2, "energy_system"},
    {Kind::WorkAtoB, Topic::EnergyWork, 3, "work_a_to_b"},
    {Kind::WorkFromInfinity, Topic::EnergyWork, 4, "work_from_infinity"},
    {Kind::VectorModulus, Topic::Vectors, 1, "vector_modulus"},
    {Kind::UnitVectorComponent, Topic::Vectors, 2, "unit_vector_component"},
    {Kind::ForceConversion, Topic::Units, 1, "force_conversion"},
    {Kind::EnergyConversion, Topic::Units, 2, "energy_conversion"},
}};

// Indexed by Topic in both directions, so the names must keep the order of the enum.
constexpr std::array<std::string_view, kTopicCount> kTopicNames{"force",  "field",   "potential",
                                                                "energy", "vectors", "units"};

}  // namespace

const KindInfo& info(Kind kind) {
  const KindInfo& k = kKinds[static_cast<std::size_t>(kind)];
  // With NDEBUG defined this check disappears, and a misplaced row would be returned as if it
  // matched.
  assert(k.kind == kind && "the kind table is in the order of the enum");
  return k;
}

// The scan takes the first unbroken run of the topic's rows; a topic without rows gives an empty
// span.
std::span<const KindInfo> kindsOf(Topic topic) {
  std::size_t first = 0;
  while (first < kKinds.size() && kKinds[first].topic != topic) ++first;
  std::size_t end = first;
  while (end < kKinds.size() && kKinds[end].topic == topic) ++end;
  return {kKinds.data() + first, end - first};
}

std::string_view topicName(Topic topic) { return kTopicNames[static_cast<std::size_t>(topic)]; }

std::optional<Topic> topicNamed(std::string_view name) {
  for (std::size_t i = 0; i < kTopicNames.size(); ++i)
    if (kTopicNames[i] == name) return static_cast<Topic>(i);
  return std::nullopt;
}

int codeOf(Kind kind, int seed) {
  const KindInfo& k = info(kind);
  // EnergyWork is 3, so its kind 2 with seed 57 gives 400000 + 20000 + 57 = 420057. Seeds must not
  // be negative; 10057 wraps to 57.
  return (static_cast<int>(k.topic) + 1) * 100000 + k.number * 10000 + seed % kSeedsPerKind;
}

std::optional<DecodedCode> decodeCode(int code) {
  if (code < 0 || code > 999999) return std::nullopt;
  // Codes below 100000 give -1 here and are refused by the range check.
  const int topic = code / 100000 - 1;
  const int number = code / 10000 % 10;
  if (topic < 0 || topic >= kTopicCount) return std::nullopt;
  const std::span<const KindInfo> kinds = kindsOf(static_cast<Topic>(topic));
  if (number < 1 || number > static_cast<int>(kinds.size())) return std::nullopt;
  return DecodedCode{kinds[static_cast<std::size_t>(number - 1)].kind, code % kSeedsPerKind};
}

std::optional<DecodedCode> decodeCode(std::string_view text) {
  // Six digits cannot overflow the int built below.
  if (text.size() != 6) return std::nullopt;
  int code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  return decodeCode(code);
}

}  // namespace cargas::practice
