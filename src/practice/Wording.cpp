/*
 * Builds the sentences of a practice problem by filling text templates with formatted numbers.
 * Words binds a problem, the text library and a language, and its helpers turn given numbers into
 * quantities with units. statement offers the given data to the template of the problem's kind;
 * solution joins a formula, the lines of termsOf and the answer; verdictText words a diagnosis.
 * Calculations run in SI units, while the statement shows the units the problem was given in.
 */
#include "practice/Wording.h"

#include <cmath>
#include <map>

#include "calc/Energy.h"
#include "calc/Field.h"
#include "calc/Force.h"
#include "calc/Potential.h"
#include "calc/Work.h"
#include "explain/Notation.h"
#include "practice/Evaluate.h"
#include "tools/UnitExercises.h"
#include "tools/Vectors.h"

namespace cargas::practice {
namespace {

constexpr const char* kMinus = "\u2212";  // the typographic minus of printed problems

using Values = std::map<std::string, std::string>;

// Holds references to the problem and the library, so it serves only within a call that keeps both
// alive.
struct Words {
  const Problem& p;
  const rt::SceneLibrary& lib;
  rt::Language lang;

  // Every key gets the prefix here, so callers pass the rest: symbol("N") looks up
  // practice.symbol.N.
  std::string text(const std::string& key, const Values& values = {}) const {
    return rt::fillTemplate(lib.text("practice." + key, lang), values);
  }
  std::string symbol(const std::string& id) const { return text("symbol." + id); }

  // The sign is put on by hand because std::to_string would write a plain hyphen: -3 becomes the
  // typographic minus followed by 3.
  static std::string whole(int n) { return n < 0 ? kMinus + std::to_string(-n) : std::to_string(n); }

  std::string chargeUnit() const { return symbol(p.chargeUnit == ChargeUnit::Micro ? "uC" : "nC"); }
  std::string lengthUnit() const { return symbol(p.lengthUnit == LengthUnit::Centimetre ? "cm" : "m"); }
  // A positive charge shows its sign: 5 gives +5, while zero goes through whole and stays 0.
  std::string charge(int q) const {
    return text("quantity", {{"value", q > 0 ? "+" + std::to_string(q) : whole(q)}, {"unit", chargeUnit()}});
  }
  std::string pair(const std::string& x, const std::string& y) const { return text("point", {{"x", x}, {"y", y}}); }
  std::string point(GivenPoint g) const {
    return text("quantity", {{"value", pair(whole(g.x), whole(g.y))}, {"unit", lengthUnit()}});
  }
  std::string length(int n) const { return text("quantity", {{"value", whole(n)}, {"unit", lengthUnit()}}); }
  std::string placedCharges() const {
    std::string out;
    for (int i = 0; i < p.chargeCount; ++i) {
      const GivenCharge& c = p.charges[std::size_t(i)];
      // The separator comes before a charge, never before the first. With three charges, the
      // second gets "separator" and the third "last_separator"; with two, the second already gets
      // "last_separator".
      if (i > 0) out += text(i + 1 == p.chargeCount ? "last_separator" : "separator");
      out += text("charge_at", {{"q", charge(c.q)}, {"p", point(c.at)}});
    }
    return out;
  }
  std::string axis() const { return symbol(p.axis == 0 ? "x" : "y"); }

  // Names the unit list that symbols and unit names are numbered in, such as force0 or energy2.
  // Any kind other than ForceConversion gives energy, so the result means something only for the
  // two conversion kinds.
  std::string unitList() const { return p.kind == Kind::ForceConversion ? "force" : "energy"; }
  std::string amount() const {
    return text("quantity", {{"value", explain::textbook(amountValue(p.amount))},
                             {"unit", symbol(unitList() + std::to_string(p.amount.from))}});
  }

  // SI values, as the solution lists them.
  std::string si(double v, const std::string& unit) const {
    return text("quantity", {{"value", explain::textbook(v)}, {"unit", symbol(unit)}});
  }
  std::string siVector(calc::Vec3 v, const std::string& unit) const {
    return text("quantity", {{"value", pair(explain::textbook(v.x), explain::textbook(v.y))}, {"unit", symbol(unit)}});
  }
  std::string named(const std::string& name, const std::string& value) const {
    return text("equals", {{"name", name}, {"value", value}});
  }
};

// Factors are applied here once, so the results of the calc functions need no further conversion:
// a charge of -3 in microcoulombs goes in as -0.000003.
std::vector<calc::PointCharge> siCharges(const Problem& p) {
  std::vector<calc::PointCharge> out;
  for (const GivenCharge& c : p.givenCharges())
    out.push_back({c.q * chargeFactor(p.chargeUnit), inMetres(c.at, p.lengthUnit)});
  return out;
}

// The intermediate results worth a line: each charge's share, or the potentials at A and B.
std::vector<std::string> termsOf(const Words& w) {
  const Problem& p = w.p;
  const std::vector<calc::PointCharge> q = siCharges(p);
  std::vector<std::string> lines;
  // n is the charge's number as the reader counts, from 1, so callers add one to the index.
  auto term = [&](int n, const std::string& value) {
    lines.push_back(w.text("solution.term", {{"n", std::to_string(n)}, {"value", value}}));
  };
  switch (p.kind) {
    case Kind::ForcePairCoordinates:
      lines.push_back(w.named(w.symbol("d"), w.si(tools::vectorBetweenPoints(q[0].r, q[1].r).m, "m")));
      break;
    case Kind::NetForceComponent:
    case Kind::NetForceMagnitude:
      // Starts at 1 because charge 1 is the one acted on. Each source is passed first and charge 1
      // second, so F12 is the force on charge 1; swapping them would turn the arrow round. With
      // three charges the lines are numbered 2 and 3.
      for (std::size_t i = 1; i < q.size(); ++i)
        term(int(i) + 1, w.siVector(calc::forceBetweenTwoCharges(kPracticeK, q[i].q, q[i].r, q[0].q, q[0].r).F12, "N"));
      break;
    case Kind::FieldTwoCharges:
      for (std::size_t i = 0; i < q.size(); ++i)
        term(int(i) + 1,
             w.siVector(calc::fieldOfPointCharge(kPracticeK, q[i].q, q[i].r, inMetres(p.pointA, p.lengthUnit)).Evector,
                        "NC"));
      break;
    case Kind::PotentialSeveralCharges:
      for (std::size_t i = 0; i < q.size(); ++i)
        term(int(i) + 1,
             w.si(calc::potentialOfPointCharge(kPracticeK, q[i].q, q[i].r, inMetres(p.pointA, p.lengthUnit)).V, "V"));
      break;
    case Kind::EnergySystem:
      for (std::size_t i = 0; i < q.size(); ++i)
        for (std::size_t j = i + 1; j < q.size(); ++j)
          lines.push_back(w.text(
              "solution.pair", {{"i", std::to_string(i + 1)},
                                {"j", std::to_string(j + 1)},
                                {"value", w.si(calc::pairEnergy(kPracticeK, q[i].q, q[i].r, q[j].q, q[j].r).U, "J")}}));
      break;
    case Kind::WorkAtoB:
    case Kind::WorkFromInfinity: {
      // One calculation yields both potentials, with the same flag for A that selects the lines
      // below.
      const bool fromInfinity = p.kind == Kind::WorkFromInfinity;
      const calc::WorkBetweenPoints r =
          calc::workBetweenPoints(kPracticeK, p.moved * chargeFactor(p.chargeUnit), inMetres(p.pointA, p.lengthUnit),
                                  fromInfinity, inMetres(p.pointB, p.lengthUnit), false, q);
      // The braces are the subscript markup of the texts, as in V_{A}. When the charge comes from
      // infinity there is no point A to report, and only the potential at B is listed.
      if (!fromInfinity) lines.push_back(w.named(w.symbol("V") + "_{" + w.symbol("A") + "}", w.si(r.VA, "V")));
      lines.push_back(w.named(w.symbol("V") + "_{" + w.symbol("B") + "}", w.si(r.VB, "V")));
      break;
    }
    // The remaining kinds go from the formula straight to the answer.
    default: break;
  }
  return lines;
}

}  // namespace

std::string answerUnit(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang) {
  const Words w{p, texts, lang};
  switch (p.kind) {
    case Kind::ForcePairDistance:
    case Kind::ForcePairCoordinates:
    case Kind::NetForceComponent:
    case Kind::NetForceMagnitude: return w.symbol("N");
    case Kind::FieldOneCharge:
    case Kind::FieldTwoCharges: return w.symbol("NC");
    case Kind::PotentialOneCharge:
    case Kind::PotentialSeveralCharges: return w.symbol("V");
    case Kind::EnergyPair:
    case Kind::EnergySystem:
    case Kind::WorkAtoB:
    case Kind::WorkFromInfinity: return w.symbol("J");
    case Kind::VectorModulus: return w.symbol("m");
    // A unit vector's component is a pure number; solution takes the empty string as the sign to
    // leave the unit out.
    case Kind::UnitVectorComponent: return "";
    case Kind::ForceConversion:
    // The answer is asked in the target unit, so the index is amount.to, while amount() writes the
    // given quantity with amount.from.
    case Kind::EnergyConversion: return w.symbol(w.unitList() + std::to_string(p.amount.to));
  }
  return "";
}

std::string statement(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang) {
  const Words w{p, texts, lang};
  // The values are gathered for every kind, and the template chosen below uses the names it needs.
  Values v{{"charges", w.placedCharges()}, {"axis", w.axis()}};
  for (int i = 0; i < p.chargeCount; ++i) {
    const GivenCharge& c = p.charges[std::size_t(i)];
    v["q" + std::to_string(i + 1)] = w.charge(c.q);
    v["p" + std::to_string(i + 1)] = w.point(c.at);
  }
  v["d"] = w.length(p.distance);
  // P and A are two names for pointA, so a template can speak of a field point or of the start of
  // a path.
  v["P"] = v["A"] = w.point(p.pointA);
  v["B"] = w.point(p.pointB);
  v["Q"] = w.charge(p.moved);
  // amount() and unitList() are meaningful for conversions only, so these values are left out for
  // other kinds.
  if (p.kind == Kind::ForceConversion || p.kind == Kind::EnergyConversion) {
    v["amount"] = w.amount();
    v["to"] = w.text("unit_name." + w.unitList() + std::to_string(p.amount.to));
  }
  std::string out = w.text(std::string("kind.") + info(p.kind).name, v);
  const Topic topic = info(p.kind).topic;
  // Vector and unit problems do not involve the constant, so the sentence about k is added to the
  // other topics only.
  if (topic != Topic::Vectors && topic != Topic::Units) out += " " + w.text("use_k");
  return out;
}

std::vector<std::string> solution(const Problem& p, const rt::SceneLibrary& texts, rt::Language lang) {
  const Words w{p, texts, lang};
  std::vector<std::string> lines;
  if (p.kind == Kind::ForceConversion || p.kind == Kind::EnergyConversion) {
    // Both tables are seen as spans so that the two branches have one type even if the tables
    // differ in length.
    const auto& factors = p.kind == Kind::ForceConversion ? std::span<const double>(tools::kForceFactors)
                                                          : std::span<const double>(tools::kEnergyFactors);
    const std::string list = w.unitList();
    // Unit 0 of the list is named as the base the two factors refer to. For a force from unit 1 to
    // unit 2 the symbols are force0, force1 and force2.
    lines.push_back(w.text("solution.factors", {{"base", w.symbol(list + "0")},
                                                {"from", w.symbol(list + std::to_string(p.amount.from))},
                                                {"cfrom", explain::textbook(factors[std::size_t(p.amount.from)])},
                                                {"to", w.symbol(list + std::to_string(p.amount.to))},
                                                {"cto", explain::textbook(factors[std::size_t(p.amount.to)])}}));
  }
  lines.push_back(w.text(std::string("formula.") + info(p.kind).name, {{"axis", w.axis()}}));
  for (std::string& t : termsOf(w)) lines.push_back(std::move(t));
  const std::string unit = answerUnit(p, texts, lang);
  // evaluate without options gives the right answer, the same figure candidatesOf takes as
  // expected. A problem without a unit skips the quantity template, which would want one.
  lines.push_back(w.text(
      "solution.answer",
      {{"answer", unit.empty() ? explain::textbook(evaluate(p))
                               : w.text("quantity", {{"value", explain::textbook(evaluate(p))}, {"unit", unit}})}}));
  return lines;
}

std::string verdictText(const Diagnosis& d, const Problem& p, const rt::SceneLibrary& texts, rt::Language lang) {
  const Words w{p, texts, lang};
  // A slip verdict without a slip id has no mistake to name, so it falls back to the general text
  // of its verdict.
  if (d.verdict != Verdict::Slip || !d.slip) return w.text(std::string("verdict.") + verdictName(d.verdict));
  // Two templates are filled in turn: the slip's own text, which may mention the problem's charge
  // or length unit, becomes a value of the verdict's sentence.
  return w.text("verdict.slip", {{"slip", w.text(std::string("slip.") + slip(*d.slip).name,
                                                 {{"unit", w.chargeUnit()}, {"length", w.lengthUnit()}})}});
}

}  // namespace cargas::practice
