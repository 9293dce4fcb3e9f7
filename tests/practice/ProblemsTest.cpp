// Every kind of practice problem: its code brings it back, its answer is the textbook one, each
// slip it can show is named, the tolerance holds, and its texts are complete in both languages.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "explain/Notation.h"
#include "numeric/RedondearNumero.h"
#include "practice/Checker.h"
#include "practice/Evaluate.h"
#include "practice/Generator.h"
#include "practice/Slips.h"
#include "practice/Wording.h"
#include "support/AppFixture.h"

namespace cargas::practice {
namespace {

// Must equal the constant evaluate uses by default: the answers are compared to within 1e-9 of
// their size, and 8.99e9 would already be off by about 0.1%.
constexpr double kK = 9e9;

// Passes a value through the result formatter, so diagnose gets text with five significant digits,
// as a shown result would have. The rounding moves a value by at most 0.005%, far inside the 1%
// tolerance.
std::string typed(double v) { return numeric::redondear_numero(v); }

// The problem's numbers in SI, written out here once more from the statement's units.
double q(const Problem& p, int i) {
  return p.charges[std::size_t(i)].q * (p.chargeUnit == ChargeUnit::Micro ? 1e-6 : 1e-9);
}
double Q(const Problem& p) { return p.moved * (p.chargeUnit == ChargeUnit::Micro ? 1e-6 : 1e-9); }
double L(const Problem& p, int n) { return n * (p.lengthUnit == LengthUnit::Centimetre ? 0.01 : 1.0); }
// Displacements run from a to b. The force and field sums below pass the source charge first, so
// the vector points away from it.
double dx(const Problem& p, GivenPoint a, GivenPoint b) { return L(p, b.x - a.x); }
double dy(const Problem& p, GivenPoint a, GivenPoint b) { return L(p, b.y - a.y); }
double dist(const Problem& p, GivenPoint a, GivenPoint b) { return std::hypot(dx(p, a, b), dy(p, a, b)); }
GivenPoint at(const Problem& p, int i) { return p.charges[std::size_t(i)].at; }
// Charges keep their signs, so contributions can cancel. P must not coincide with a charge, or the
// distance is zero.
double potentialAt(const Problem& p, GivenPoint P) {
  double V = 0;
  for (int i = 0; i < p.chargeCount; ++i) V += kK * q(p, i) / dist(p, at(p, i), P);
  return V;
}

// The textbook answer of each kind, from the formulas a teacher would write on the board.
double textbook(const Problem& p) {
  switch (p.kind) {
    // The single-distance kinds read p.distance, while the coordinate kinds derive the distance
    // from the points. A force between two charges is asked as a magnitude, hence the absolute
    // value.
    case Kind::ForcePairDistance: return kK * std::fabs(q(p, 0) * q(p, 1)) / std::pow(L(p, p.distance), 2);
    case Kind::ForcePairCoordinates:
      return kK * std::fabs(q(p, 0) * q(p, 1)) / std::pow(dist(p, at(p, 0), at(p, 1)), 2);
    case Kind::NetForceComponent:
    case Kind::NetForceMagnitude: {
      double F[2] = {0, 0};
      for (int i = 1; i < p.chargeCount; ++i) {
        const double d = dist(p, at(p, i), at(p, 0));
        // Dividing by d cubed makes up for multiplying by the whole displacement, whose length is
        // d. For 2 µC and 3 µC lying 0.3 m apart along x, s is 0.054 / 0.027 = 2, and 2 × 0.3
        // gives 0.6 N, the same as 0.054 / 0.09. Like charges make s positive, which pushes charge
        // 0 away from charge i.
        const double s = kK * q(p, 0) * q(p, i) / (d * d * d);
        F[0] += s * dx(p, at(p, i), at(p, 0));
        F[1] += s * dy(p, at(p, i), at(p, 0));
      }
      // A component keeps its sign and is picked by the axis, 0 for x and 1 for y; the magnitude
      // is never negative.
      return p.kind == Kind::NetForceMagnitude ? std::hypot(F[0], F[1]) : F[p.axis];
    }
    case Kind::FieldOneCharge: return kK * std::fabs(q(p, 0)) / std::pow(L(p, p.distance), 2);
    case Kind::FieldTwoCharges: {
      double E[2] = {0, 0};
      for (int i = 0; i < p.chargeCount; ++i) {
        const double d = dist(p, at(p, i), p.pointA);
        E[0] += kK * q(p, i) * dx(p, at(p, i), p.pointA) / (d * d * d);
        E[1] += kK * q(p, i) * dy(p, at(p, i), p.pointA) / (d * d * d);
      }
      return std::hypot(E[0], E[1]);
    }
    // Unlike the field magnitude above, potential and energy keep the sign of the charges.
    case Kind::PotentialOneCharge: return kK * q(p, 0) / L(p, p.distance);
    case Kind::PotentialSeveralCharges: return potentialAt(p, p.pointA);
    case Kind::EnergyPair: return kK * q(p, 0) * q(p, 1) / L(p, p.distance);
    case Kind::EnergySystem: {
      // Starting j at i + 1 counts each pair once: three charges give the pairs 0-1, 0-2 and 1-2.
      double U = 0;
      for (int i = 0; i < p.chargeCount; ++i)
        for (int j = i + 1; j < p.chargeCount; ++j) U += kK * q(p, i) * q(p, j) / dist(p, at(p, i), at(p, j));
      return U;
    }
    // This is the work done against the field: moving a positive charge to a higher potential
    // gives a positive answer. The next case has no starting term because the potential at
    // infinity is zero.
    case Kind::WorkAtoB: return Q(p) * (potentialAt(p, p.pointB) - potentialAt(p, p.pointA));
    case Kind::WorkFromInfinity: return Q(p) * potentialAt(p, p.pointB);
    case Kind::VectorModulus: return dist(p, p.pointA, p.pointB);
    case Kind::UnitVectorComponent:
      return (p.axis == 0 ? dx(p, p.pointA, p.pointB) : dy(p, p.pointA, p.pointB)) / dist(p, p.pointA, p.pointB);
    case Kind::ForceConversion:
    case Kind::EnergyConversion: {
      // How many of each unit make one newton, or one joule.
      const double force[] = {1, 1e5, 0.2248};
      // The order of the entries must match the numbering behind amount.from and amount.to.
      // Dividing by the source entry gives newtons or joules, and multiplying by the target entry
      // leaves them: 3 of force unit 0 in unit 2 is 3 × 0.2248 / 1 = 0.6744.
      const double energy[] = {1, 1e7, 0.7373, 0.009869};
      const double* c = p.kind == Kind::ForceConversion ? force : energy;
      return amountValue(p.amount) * c[p.amount.to] / c[p.amount.from];
    }
  }
  // Reached only by a kind with no case above. NaN fails every EXPECT_NEAR, so a kind added
  // without its formula shows up in the answers test.
  return NAN;
}

// Relies on the Kind values running from 0 to kKindCount - 1 without gaps.
std::vector<Kind> allKinds() {
  std::vector<Kind> out;
  for (int i = 0; i < kKindCount; ++i) out.push_back(static_cast<Kind>(i));
  return out;
}

// Two problems count as the same when both statements and the answer agree. The answers are
// compared exactly, since equal inputs should go through the same arithmetic.
bool sameProblem(const Problem& a, const Problem& b) {
  const rt::SceneLibrary& lib = testing::realLibrary();
  return statement(a, lib, rt::Language::Spanish) == statement(b, lib, rt::Language::Spanish) &&
         statement(a, lib, rt::Language::English) == statement(b, lib, rt::Language::English) &&
         evaluate(a) == evaluate(b);
}

TEST(PracticeCodes, EveryCodeGivesOneProblemWhoseSlipsTellApart) {
  for (Kind kind : allKinds()) {
    for (int seed = 0; seed < kSeedsPerKind; ++seed) {
      const int code = codeOf(kind, seed);
      const Problem p = generate(code);
      ASSERT_EQ(p.kind, kind) << code;
      ASSERT_EQ(p.code, code);
      // The slip test below depends on this: a wrong answer can be given one name only if the
      // candidate values can be told apart.
      ASSERT_TRUE(distinguishable(candidatesOf(p))) << code;
    }
  }
}

TEST(PracticeCodes, TheSameCodeBringsBackTheSameProblem) {
  for (Kind kind : allKinds()) {
    for (int seed : {0, 1, 4242, 9999}) {
      const int code = codeOf(kind, seed);
      const std::string text = std::to_string(code);
      // The text overload returns an optional because text may be no code at all, while the
      // integer overload returns the problem directly. The ASSERT must come before the
      // dereference.
      const std::optional<Problem> typedBack = generate(text);
      ASSERT_TRUE(typedBack) << text;
      EXPECT_TRUE(sameProblem(generate(code), *typedBack)) << text;
      EXPECT_EQ(decodeCode(text)->kind, kind) << text;
    }
  }
}

TEST(PracticeCodes, OnlySixDigitsNamingAKindAreCodes) {
  // 149999 and 150000 are neighbours, yet only the first names a kind. 11E000 has six characters
  // and would pass as a number in a lenient parser, so it checks that only digits count.
  const std::pair<const char*, bool> rows[] = {
      {"110000", true},  {"149999", true},  {"650123", false}, {"150000", false},  {"010000", false},
      {"710000", false}, {"100000", false}, {"12345", false},  {"1234567", false}, {"12a456", false},
      {"", false},       {"1.2345", false}, {"-12345", false}, {"11E000", false},  {"620000", true},
  };
  for (const auto& [text, valid] : rows) EXPECT_EQ(decodeCode(text).has_value(), valid) << text;
}

TEST(PracticeCodes, NextProblemsStayInTheTopicAndVisitEveryKind) {
  for (int t = 0; t < kTopicCount; ++t) {
    const auto topic = static_cast<Topic>(t);
    int code = firstCode(topic, 0);
    std::set<Kind> seen;
    // Takes exactly as many steps as the topic has kinds, so a single repeat leaves the set short
    // and fails the size check.
    for (std::size_t i = 0; i < kindsOf(topic).size(); ++i, code = nextCode(code)) {
      ASSERT_EQ(info(generate(code).kind).topic, topic);
      seen.insert(generate(code).kind);
    }
    EXPECT_EQ(seen.size(), kindsOf(topic).size()) << topicName(topic);
  }
}

TEST(PracticeAnswers, ExpectedAnswersAreTheTextbookOnes) {
  for (Kind kind : allKinds()) {
    for (int seed = 0; seed < 200; ++seed) {
      const Problem p = generate(codeOf(kind, seed));
      const double want = textbook(p);
      // The tolerance scales with the answer because the kinds differ widely in magnitude; a fixed
      // one would be too loose for small answers or too tight for large ones.
      EXPECT_NEAR(evaluate(p), want, 1e-9 * std::fabs(want)) << info(kind).name << " " << p.code;
    }
  }
}

TEST(PracticeAnswers, EachSlipIsNamedAndNeverTakenForRight) {
  std::set<SlipId> named;
  for (Kind kind : allKinds()) {
    for (int seed = 0; seed < kSeedsPerKind; seed += 37) {
      const Problem p = generate(codeOf(kind, seed));
      for (const auto& [id, value] : candidatesOf(p).slips) {
        // The slip's value is rounded to five digits before diagnosis, so it must still be
        // recognised as that slip and not as another or as right.
        const Diagnosis d = diagnose(p, typed(value));
        EXPECT_EQ(d.verdict, Verdict::Slip) << info(kind).name << " " << p.code << " " << slip(id).name;
        EXPECT_EQ(d.slip, id) << info(kind).name << " " << p.code << " " << slip(id).name;
        named.insert(id);
      }
    }
  }
  // Collected over all kinds and sampled seeds, so a catalogue entry that none of these problems
  // can produce fails here.
  EXPECT_EQ(named.size(), slipCatalogue().size()) << "a slip of the catalogue never shows";
}

TEST(PracticeAnswers, RightWithinOnePercentAndNoAttemptWithoutANumber) {
  // The factors stay clear of the 1% edge, so the rounding in typed cannot tip a verdict: for an
  // exact 2, the text 2.01 is right and 2.04 is not.
  const std::pair<double, Verdict> offsets[] = {
      {1.0, Verdict::Right},   {1.005, Verdict::Right}, {0.995, Verdict::Right},
      {1.02, Verdict::NotYet}, {0.98, Verdict::NotYet}, {-1.0, Verdict::NotYet},
  };
  for (Kind kind : allKinds()) {
    for (int seed = 0; seed < 300; seed += 7) {
      const Problem p = generate(codeOf(kind, seed));
      const double exact = evaluate(p);
      for (const auto& [factor, verdict] : offsets) {
        // A sign change is a slip where the problem has one; a wrong answer all the same.
        const Diagnosis d = diagnose(p, typed(exact * factor));
        if (factor < 0 && d.verdict == Verdict::Slip) continue;
        EXPECT_EQ(d.verdict, verdict) << info(kind).name << " " << p.code << " ×" << factor;
      }
      for (const char* empty : {"", "   "}) EXPECT_EQ(diagnose(p, empty).verdict, Verdict::Empty);
      // Infinity is a text the formatter itself can show, but it is no answer. An unreadable entry
      // must not count as an attempt either.
      for (const char* bad : {"-", "1..2", "abc", "E-", "Infinity"}) {
        EXPECT_EQ(diagnose(p, bad).verdict, Verdict::Unreadable) << bad;
        EXPECT_FALSE(isAttempt(diagnose(p, bad).verdict));
      }
    }
  }
}

TEST(PracticeAnswers, KeypadENotationAndTheRoundedConstantCount) {
  const Problem p = generate(codeOf(Kind::ForcePairDistance, 17));
  const double exact = evaluate(p);
  EXPECT_EQ(diagnose(p, typed(exact)).verdict, Verdict::Right);
  // 8.99e9 in place of 9e9 lowers the answer by about 0.11%, well within the tolerance.
  EXPECT_EQ(diagnose(p, typed(evaluate(p, {.k = 8.99e9}))).verdict, Verdict::Right);
  // floor, not truncation, gives the right exponent below 1: for 0.054 the logarithm is about
  // -1.27 and e is -2. The text is then 5.4000E-2, a form the formatter would not choose for this
  // value. The logarithm needs a positive answer, which a force magnitude is.
  const int e = static_cast<int>(std::floor(std::log10(exact)));
  const std::string eForm = std::to_string(exact / std::pow(10.0, e)).substr(0, 6) + "E" + std::to_string(e);
  EXPECT_EQ(diagnose(p, eForm).verdict, Verdict::Right) << eForm;
}

// A text that still holds a "{name}" or an unknown "[key]" was not filled.
bool complete(const std::string& s) {
  if (s.find("[practice.") != std::string::npos) return false;
  // Braces after _, ^ or ~ belong to the notation, so 10^{3} passes while a {name} elsewhere
  // counts as unfilled. Testing i == 0 first keeps s[i - 1] inside the string.
  for (std::size_t i = s.find('{'); i != std::string::npos; i = s.find('{', i + 1))
    if (i == 0 || (s[i - 1] != '_' && s[i - 1] != '^' && s[i - 1] != '~')) return false;
  return true;
}

TEST(PracticeWording, EveryTextIsCompleteInBothLanguages) {
  const rt::SceneLibrary& lib = testing::realLibrary();
  for (rt::Language lang : {rt::Language::Spanish, rt::Language::English}) {
    for (Kind kind : allKinds()) {
      for (int seed = 0; seed < 40; ++seed) {
        const Problem p = generate(codeOf(kind, seed));
        const std::string s = statement(p, lib, lang);
        EXPECT_TRUE(complete(s)) << s;
        for (const std::string& line : solution(p, lib, lang)) EXPECT_TRUE(complete(line)) << line;
        for (const auto& [id, value] : candidatesOf(p).slips) {
          const std::string v = verdictText(diagnose(p, typed(value)), p, lib, lang);
          EXPECT_TRUE(complete(v)) << v;
        }
      }
    }
    // Slip is left out because its text needs a slip id; the loop above covers it with real
    // diagnoses.
    for (Verdict v : {Verdict::Right, Verdict::NotYet, Verdict::Empty, Verdict::Unreadable})
      EXPECT_TRUE(complete(verdictText({v, std::nullopt, 0}, generate(110000), lib, lang)));
  }
}

TEST(PracticeWording, StatementsUseClassroomNumbersAndSayTheirUnit) {
  const rt::SceneLibrary& lib = testing::realLibrary();
  const Problem p = generate(codeOf(Kind::ForcePairDistance, 5));
  const std::string en = statement(p, lib, rt::Language::English);
  const std::string es = statement(p, lib, rt::Language::Spanish);
  const std::string unit = p.chargeUnit == ChargeUnit::Micro ? "µC" : "nC";
  for (const std::string& s : {en, es}) {
    // Looks for the magnitude only, so the check does not depend on which minus character the
    // statement uses.
    EXPECT_NE(s.find(std::to_string(std::abs(p.charges[0].q)) + " " + unit), std::string::npos) << s;
    EXPECT_NE(s.find(std::to_string(p.distance) + " cm"), std::string::npos) << s;
  }
  EXPECT_NE(en.find("in newtons"), std::string::npos) << en;
  EXPECT_NE(es.find("en newtons"), std::string::npos) << es;
  // Catches one language being used for both.
  EXPECT_NE(en, es);
}

TEST(PracticeWording, NumbersAreWrittenAsTheResultsAreWithPowersOfTen) {
  // Follows the formatter's forms with three changes: E+0 disappears, so 3.375 stands alone; other
  // exponents become a power of ten, 2E+5 turning into 2 × 10^{5}; and minus signs, also in the
  // exponent, are U+2212 rather than a hyphen.
  const std::pair<double, const char*> rows[] = {
      {3.375, "3.375"},
      {-8, "\u22128"},
      {-0.5, "\u22120.5"},
      {1.2345e3, "1.2345 \u00d7 10^{3}"},
      {-7.2e-4, "\u22127.2 \u00d7 10^{\u22124}"},
      {2e5, "2 \u00d7 10^{5}"},
      {360, "360"},
  };
  for (const auto& [v, want] : rows) EXPECT_EQ(explain::textbook(v), want) << v;
}

}  // namespace
}  // namespace cargas::practice
