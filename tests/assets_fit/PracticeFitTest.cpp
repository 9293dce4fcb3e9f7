// The texts the practice screen writes at run time (problem, verdict, solution, progress) fit
// the boxes the screen gives them, for every kind of problem, in both languages, sideways and
// upright, at the usual size and a quarter larger.
#include <gtest/gtest.h>

#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "numeric/RedondearNumero.h"
#include "practice/Generator.h"
#include "practice/Slips.h"
#include "practice/Wording.h"
#include "runtime/Stage.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

// A text may overrun its box by up to half a unit before it counts as a fault: 200.4 passes in a
// box 200 wide, 200.6 does not.
constexpr float kSlack = 0.5f;
// Both arrangements, at the usual size and with "Large text".
struct Case {
  rt::Arrangement arrangement;
  float scale;
};
constexpr Case kCases[] = {{rt::Arrangement::Landscape, 1.0f},
                           {rt::Arrangement::Landscape, rt::Stage::kLargeText},
                           {rt::Arrangement::Portrait, 1.0f},
                           {rt::Arrangement::Portrait, rt::Stage::kLargeText}};

// The box and font of the text item inside each of the screen's groups.
struct Box {
  const char* group;
  rt::Item item;
};

// The order of the result is a contract: the test reads b[0] as the problem, b[1] as the verdict,
// b[2] as the solution and b[3] as the progress. Each item is copied out, so the boxes do not
// depend on the scene built here.
std::vector<Box> boxes(rt::Language lang, rt::Arrangement arrangement) {
  auto scene = testing::realLibrary().buildScene(rt::inLanguage("018_practicar", lang), arrangement);
  std::vector<Box> out;
  for (const char* g : {"practica_enunciado", "practica_veredicto", "practica_solucion", "practica_progreso"}) {
    rt::DisplayObject* o = scene->find(g);
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion can only stand in a function
    // that returns void. The test below goes fatal on the count instead.
    EXPECT_TRUE(o != nullptr && !o->items.empty()) << g;
    if (o && !o->items.empty()) out.push_back({g, o->items.front()});
  }
  return out;
}

TEST(PracticeFit, RunTimeTextsFitTheirBoxes) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  std::vector<std::string> faults;
  ASSERT_TRUE(lib.hasPortrait("018_practicar"));
  for (const auto& [arrangement, scale] : kCases)
    for (rt::Language lang : rt::kLanguages) {
      const std::vector<Box> b = boxes(lang, arrangement);
      // A group that was not found is left out of the list and would shift the ones after it, so
      // the indexes below hold only when all four are there.
      ASSERT_EQ(b.size(), 4u);
      const std::string where = std::string(arrangement == rt::Arrangement::Portrait ? "upright" : "sideways") +
                                (scale > 1 ? ", large" : "") + (lang == rt::Language::English ? ", English" : "") + " ";
      // Only the font grows with the scale; the box stays as laid out. A wrapping text is measured
      // at its box's width, so a longer text shows up as too much height.
      auto check = [&](const Box& box, const std::string& text) {
        const TextSize size =
            measureText(text, box.item.fontSize * scale, box.item.bold, box.item.wrap ? box.item.box.w : 0);
        if (size.width > box.item.box.w + kSlack || size.height > box.item.box.h + kSlack)
          faults.push_back(where + box.group + ": " + std::to_string(int(size.width)) + "x" +
                           std::to_string(int(size.height)) + " in " + std::to_string(int(box.item.box.w)) + "x" +
                           std::to_string(int(box.item.box.h)) + " \"" + text + "\"");
      };
      for (int k = 0; k < practice::kKindCount; ++k) {
        // Takes seeds 0, 499, 998 and so on, a sample of each kind; a pass says nothing direct
        // about the seeds between.
        for (int seed = 0; seed < practice::kSeedsPerKind; seed += 499) {
          const practice::Problem p = practice::generate(practice::codeOf(static_cast<practice::Kind>(k), seed));
          check(b[0], practice::statement(p, lib, lang));
          std::string solution;
          // The lines are joined by newlines and measured as one text, since they share one box
          // and their heights add up.
          for (const std::string& line : practice::solution(p, lib, lang))
            solution += (solution.empty() ? "" : "\n") + line;
          check(b[2], solution);
          // Each slip's value is rounded and diagnosed as if it were the typed answer, which
          // brings out the verdict text for that mistake.
          for (const auto& [id, value] : practice::candidatesOf(p).slips)
            check(b[1], practice::verdictText(practice::diagnose(p, numeric::redondear_numero(value)), p, lib, lang));
        }
      }
      std::string progress;
      for (int t = 0; t < practice::kTopicCount; ++t) {
        const std::string topic =
            lib.text("practice.topic." + std::string(practice::topicName(static_cast<practice::Topic>(t))), lang);
        // One line per topic, all in the same box, with four-digit counts to make the lines long.
        progress += (t ? "\n" : "") + rt::fillTemplate(lib.text("practice.progress_line", lang),
                                                       {{"topic", topic}, {"tried", "9999"}, {"first", "9999"}});
      }
      check(b[3], progress);
      // The verdict box also carries this message, here with a code of 13 characters.
      check(b[1], rt::fillTemplate(lib.text("practice.code_unknown", lang), {{"code", "1234567890E-5"}}));
      for (const char* key : {"practice.prompt", "practice.verdict.right", "practice.verdict.not_yet",
                              "practice.verdict.empty", "practice.verdict.unreadable"})
        check(b[1], lib.text(key, lang));
    }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts run outside their boxes:\n" << all;
}

}  // namespace
}  // namespace cargas::frontend
