// The unit converter (172): three exercises whose fields are both input and result. A
// computed value shows white on black; everything else black on white. Each exercise's
// Calculate and Clear touch only its own fields.
#include <algorithm>

#include "CalculatorScreen.h"

namespace cargas::testing {
namespace {

// Checks three independent converters whose results are written back into the fields the user
// types in. Force and energy need exactly one field with a non-zero value as the source; the
// equality exercise looks at text instead and copies when exactly one field is filled. Colour
// tells source from result, so expectExercise compares texts and colours together. The later tests
// cover what a repeated Calculate, a Clear or an open keypad does to the exercise itself and to
// its neighbours.
const Names kForce = {"cajax1", "cajax2", "cajax3"};
const Names kEqual = {"cajay1", "cajay2"};
const Names kEnergy = {"cajaz1", "cajaz2", "cajaz3", "cajaz4"};

inline constexpr char kUnitExercises[] = "0172_menu_unidades";

// Names in `computed` must also be in `fields`, because the loop runs over `fields` alone. With an
// empty `computed`, the whole exercise is expected in plain black on white.
class UnitExercises : public On<kUnitExercises> {
 protected:
  // Texts and colours of an exercise: `computed` white on black, the rest black on white.
  void expectExercise(const Names& fields, const Names& textsShown, const Names& computed) {
    EXPECT_EQ(texts(fields), textsShown);
    for (const auto& f : fields) {
      // The colour checks below dereference the field, so a missing one has to end the helper
      // here. ASSERT returns from this function, not from the calling test.
      ASSERT_NE(field(f), nullptr) << f;
      const bool isComputed = std::find(computed.begin(), computed.end(), f) != computed.end();
      EXPECT_EQ(field(f)->background, isComputed ? kBlack : kWhite) << f;
      EXPECT_EQ(field(f)->textColor, isComputed ? kWhite : kBlack) << f;
    }
  }
};

TEST_F(UnitExercises, EdgeCases) {
  struct Case {
    const char* label;
    const char* calculate;
    // A reference, so it must name a list that outlives the table; the namespace-level lists do.
    const Names& fields;
    std::vector<std::pair<const char*, const char*>> typed;
    Names shown;
    Names computed;
  };
  const char* one = "calcularUnidades1_btn";
  const char* two = "calcularUnidades2_btn";
  const char* three = "calcularUnidades3_btn";
  // Results come from the unrounded value: 1 litre-atmosphere is 1 / 9.869E-3 = 101.327 J, and
  // times 0.7373 that is 74.709, while the displayed 101.33 would give 74.711. In the last row E5
  // reads as 0, so the 2 erg field is the one source and the E5 text is replaced by 2E-7.
  const std::vector<Case> cases = {
      {"newtons", one, kForce, {{"cajax1", "1"}}, {"1", "1E+5", "0.2248"}, {"cajax2", "cajax3"}},
      {"fractional newtons", one, kForce, {{"cajax1", "2.5"}}, {"2.5", "2.5E+5", "0.562"}, {"cajax2", "cajax3"}},
      {"dynes", one, kForce, {{"cajax2", "100000"}}, {"1E+0", "100000", "0.2248"}, {"cajax1", "cajax3"}},
      {"the source keeps its typed form",
       one,
       kForce,
       {{"cajax2", "1E5"}},
       {"1E+0", "1E5", "0.2248"},
       {"cajax1", "cajax3"}},
      {"pounds-force", one, kForce, {{"cajax3", "1"}}, {"4.4484E+0", "4.4484E+5", "1"}, {"cajax1", "cajax2"}},
      {"an unreadable source", one, kForce, {{"cajax3", "-"}}, {"NaN", "NaN", "-"}, {"cajax1", "cajax2"}},
      {"a zero is no source", one, kForce, {{"cajax1", "0"}}, {"0", "", ""}, {}},
      {"every field empty", one, kForce, {}, {"", "", ""}, {}},
      {"two sources", one, kForce, {{"cajax1", "1"}, {"cajax3", "2"}}, {"1", "", "2"}, {}},
      {"an unreadable second field stops it", one, kForce, {{"cajax1", "1"}, {"cajax2", "-"}}, {"1", "-", ""}, {}},
      {"copied forwards", two, kEqual, {{"cajay1", "3.5"}}, {"3.5", "3.5"}, {"cajay2"}},
      {"a zero is copied back", two, kEqual, {{"cajay2", "0"}}, {"0", "0"}, {"cajay1"}},
      {"any text is copied unchanged", two, kEqual, {{"cajay1", "1E5"}}, {"1E5", "1E5"}, {"cajay2"}},
      {"both hold text", two, kEqual, {{"cajay1", "1"}, {"cajay2", "2"}}, {"1", "2"}, {}},
      {"both empty", two, kEqual, {}, {"", ""}, {}},
      {"joules",
       three,
       kEnergy,
       {{"cajaz1", "1"}},
       {"1", "1E+7", "0.7373", "9.869E-3"},
       {"cajaz2", "cajaz3", "cajaz4"}},
      {"foot-pounds-force",
       three,
       kEnergy,
       {{"cajaz3", "1"}},
       {"1.3563E+0", "1.3563E+7", "1", "0.013385"},
       {"cajaz1", "cajaz2", "cajaz4"}},
      {"litre-atmospheres",
       three,
       kEnergy,
       {{"cajaz4", "1"}},
       {"101.33", "1.0133E+9", "74.709", "1"},
       {"cajaz1", "cajaz2", "cajaz3"}},
      {"a typed exponent alone reads as zero",
       three,
       kEnergy,
       {{"cajaz1", "E5"}, {"cajaz2", "2E+0"}},
       {"2E-7", "2E+0", "1.4746E-7", "1.9738E-9"},
       {"cajaz1", "cajaz3", "cajaz4"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // Loading the scene again for each case keeps the last case's texts from counting as sources
    // and its black backgrounds from failing the colour checks.
    go(scene_);
    for (const auto& [name, value] : k.typed) set(name, value);
    tap(k.calculate);
    expectExercise(k.fields, k.shown, k.computed);
  }
}

TEST_F(UnitExercises, TypedOnTheKeypadInEnglish) {
  go("0172_menu_unidades_EN");
  enter("cajaz4", "1");
  tap("calcularUnidades3_btn");
  // The key clip is checked after settling, so both the controller's flag and the visible keypad
  // must have closed.
  settle();
  EXPECT_FALSE(c().teclado_desplegado);
  EXPECT_FALSE(clip("tecla1_btn")->isShown());
  expectExercise(kEnergy, {"101.33", "1.0133E+9", "74.709", "1"}, {"cajaz1", "cajaz2", "cajaz3"});
  enter("cajay2", "7");
  tap("calcularUnidades2_btn");
  expectExercise(kEqual, {"7", "7"}, {"cajay1"});
}

TEST_F(UnitExercises, ASecondCalculateComputesNothingAndTurnsAllPlain) {
  set("cajax1", "1");
  tap("calcularUnidades1_btn");
  // The first run filled all three fields, so the second finds three sources: it leaves the texts
  // as they are and drops the highlighting.
  tap("calcularUnidades1_btn");
  expectExercise(kForce, {"1", "1E+5", "0.2248"}, {});
  set("cajay1", "1");
  tap("calcularUnidades2_btn");
  // Both fields hold text after the copy, so neither is empty to copy into.
  tap("calcularUnidades2_btn");
  expectExercise(kEqual, {"1", "1"}, {});
}

TEST_F(UnitExercises, EachExerciseLeavesTheOthersAlone) {
  set("cajax1", "1");
  tap("calcularUnidades1_btn");
  set("cajaz1", "1");
  tap("calcularUnidades3_btn");
  set("cajay1", "2");
  tap("calcularUnidades2_btn");
  const Names force = {"1", "1E+5", "0.2248"};
  const Names forceComputed = {"cajax2", "cajax3"};
  expectExercise(kForce, force, forceComputed);
  expectExercise(kEnergy, {"1", "1E+7", "0.7373", "9.869E-3"}, {"cajaz2", "cajaz3", "cajaz4"});

  tap("limpiar3_btn");
  expectExercise(kForce, force, forceComputed);
  expectExercise(kEqual, {"2", "2"}, {"cajay2"});
  EXPECT_EQ(texts(kEnergy), Names(4, ""));
  expectBackgrounds(kEnergy, kWhite);
  // cajaz2 was a computed field and keeps its white text; cajaz1 was the source and was black
  // already.
  EXPECT_EQ(field("cajaz2")->textColor, kWhite) << "Clear sets no text colour";
  EXPECT_EQ(field("cajaz1")->textColor, kBlack);
}

TEST_F(UnitExercises, CalculateResetsOnlyItsOwnExercisesHighlight) {
  tap("cajax1");
  settle();
  tap("tecla_siguiente_btn");
  // Confirms the yellow first; otherwise the final check for white could pass on a field that was
  // never highlighted.
  ASSERT_EQ(field("cajax1")->background, kYellow);
  // The energy fields are empty, so this computes nothing, and the force exercise's highlight must
  // survive it.
  tap("calcularUnidades3_btn");
  EXPECT_EQ(field("cajax1")->background, kYellow);
  tap("calcularUnidades1_btn");
  EXPECT_EQ(field("cajax1")->background, kWhite);
}

TEST_F(UnitExercises, ClearKeepsTheKeypadAndTheCurrentField) {
  enter("cajaz1", "1");
  tap("limpiar1_btn");
  EXPECT_TRUE(c().teclado_desplegado);
  type("2");
  // The 2 is appended to the 1, which shows that cajaz1 is still the current field after another
  // exercise's Clear.
  EXPECT_EQ(text("cajaz1"), "12");
  tap("limpiar3_btn");
  EXPECT_TRUE(c().teclado_desplegado);
  EXPECT_EQ(text("cajaz1"), "");
  // Clear emptied the current field without deselecting it, so typing goes on from an empty text.
  type("3");
  EXPECT_EQ(text("cajaz1"), "3");
}

}  // namespace
}  // namespace cargas::testing
