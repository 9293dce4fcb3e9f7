// The practice screen by touch: from the main menu, in both languages, an answer typed on the
// keypad and checked, a slip named, the solution after two wrong tries, codes typed to open a
// problem, the progress kept across a restart and its reset behind a confirmation.
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

#include "app/PanelDiagrama.h"
#include "numeric/RedondearNumero.h"
#include "practice/Evaluate.h"
#include "practice/Slips.h"
#include "practice/Steps.h"
#include "practice/Wording.h"
#include "support/AppFixture.h"

namespace cargas::testing {
namespace {

// Plays the practice screen as a student would and compares what it writes with the practice
// functions run on the same problem, so many expected texts are computed instead of fixed. open()
// starts the app in a language and enters the screen; answer() and openCode() then type into their
// boxes and press the matching button. The controller's session holds the current problem and the
// last verdict, and the helpers read it afresh at each call. Progress lives in the stores, which
// outlast a restart, so a test that needs a clean count has to clear them.
class PracticeScreen : public AppFixture {
 protected:
  // Opens the practice screen through its main-menu tile, in the stored language.
  void open(rt::Language lang) {
    // Only the language store is replaced; whatever the other stores hold, progress included, is
    // still there after the start.
    stores.data["/texto.txt"] =
        rt::KeyValueStore::encode({{"idioma", lang == rt::Language::Spanish ? "espanol" : "ingles"}});
    start();
    toMainMenu();
    tap("practicar_btn");
    settle();
    ASSERT_EQ(scene(), rt::inLanguage("018_practicar", lang));
  }
  const practice::Session& session() { return c().practica(); }
  // Reads the group's first text only. A missing or empty group gives a marker instead of an empty
  // string, so a check that nothing is shown cannot pass because the group is absent.
  std::string shown(const std::string& group) {
    rt::DisplayObject* g = find(group);
    return g && !g->items.empty() ? g->items.front().text : "<no group " + group + ">";
  }
  void answer(const std::string& text) {
    enter("cajaIntento", text);
    tap("comprobar_btn");
    settle();
  }
  void openCode(const std::string& code) {
    enter("cajaCodigo", code);
    tap("abrir_codigo_btn");
    settle();
  }
  // Answers for the problem open at this moment, so it must be called after any change of problem.
  // The value is rounded to text by the numeric library before it is typed.
  std::string exact() { return numeric::redondear_numero(practice::evaluate(session().problem())); }
  // Finds a topic's line by its name in the scene's language: "force" becomes "Force" in English
  // and matches "Force: 1 / 1". The first number counts problems tried, the second those answered
  // right.
  std::string progressLine(const char* topic) {
    std::istringstream lines(shown("practica_progreso"));
    std::string line;
    const std::string name = realLibrary().text(std::string("practice.topic.") + topic, stage->scene()->language());
    while (std::getline(lines, line))
      if (line.rfind(name + ":", 0) == 0) return line;
    return "<no line for " + name + ">";
  }
};

TEST_F(PracticeScreen, ARightAnswerByTouchInBothLanguagesAndBackToTheMainMenu) {
  for (rt::Language lang : rt::kLanguages) {
    SCOPED_TRACE(lang == rt::Language::Spanish ? "es" : "en");
    open(lang);
    EXPECT_EQ(c().nivel, 18);
    EXPECT_EQ(shown("practica_enunciado"), practice::statement(session().problem(), realLibrary(), lang));
    EXPECT_EQ(shown("practica_codigo"), std::to_string(session().problem().code));
    EXPECT_EQ(shown("practica_solucion"), "");
    answer(exact());
    EXPECT_EQ(session().last()->verdict, practice::Verdict::Right);
    EXPECT_EQ(shown("practica_veredicto"), realLibrary().text("practice.verdict.right", lang));
    EXPECT_NE(shown("practica_solucion"), "");
    EXPECT_EQ(progressLine("force"), realLibrary().text("practice.topic.force", lang) + ": 1 / 1");
    back();
    settle();
    EXPECT_EQ(scene(), rt::inLanguage("010_menu_inicial", lang));
    // Progress would otherwise carry over into the next language, where a second right answer
    // could not give 1 / 1.
    stores.data.clear();
  }
}

TEST_F(PracticeScreen, ASlipIsNamedAndTheSecondWrongTryShowsTheSolution) {
  open(rt::Language::English);
  openCode("410007");  // the energy of a pair
  ASSERT_EQ(session().problem().code, 410007);
  const practice::Candidates candidates = practice::candidatesOf(session().problem());
  ASSERT_FALSE(candidates.slips.empty());
  // Types the value that a known slip would produce, so the session has to recognise that slip and
  // not merely call the answer wrong.
  const auto [slip, value] = candidates.slips.front();
  answer(numeric::redondear_numero(value));
  EXPECT_EQ(session().last()->slip, slip);
  EXPECT_EQ(shown("practica_veredicto"),
            practice::verdictText(*session().last(), session().problem(), realLibrary(), rt::Language::English));
  EXPECT_EQ(shown("practica_solucion"), "");
  // Half as much again as the right value, for example 3 where 2 is expected: wrong, but taken for
  // no known slip, so the verdict is the general one.
  answer(numeric::redondear_numero(candidates.expected * 1.5));
  EXPECT_EQ(session().last()->verdict, practice::Verdict::NotYet);
  EXPECT_EQ(shown("practica_veredicto"), "Not yet — check your substitution");
  // A screen reader is told the verdict too, as it is told a calculator's result.
  const rt::AccessView view = rt::describeStage(*stage);
  const rt::AccessEntry* said = nullptr;
  for (const auto& e : view.entries)
    if (e.id == "practica_veredicto") said = &e;
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->role, rt::AccessRole::Output);
  EXPECT_EQ(said->name, "Check");
  EXPECT_EQ(said->value, "Not yet — check your substitution");
  EXPECT_NE(shown("practica_solucion"), "");
  // Two wrong tries at one problem count as one problem tried and none right.
  EXPECT_EQ(progressLine("energy"), "Energy and work: 1 / 0");
}

// The order matters: the empty check must leave 0 / 0, so that the 1 / 0 afterwards can only come
// from showing the solution.
TEST_F(PracticeScreen, NothingTypedCountsNoTryAndShowSolutionCountsOne) {
  open(rt::Language::Spanish);
  tap("comprobar_btn");
  settle();
  EXPECT_EQ(session().last()->verdict, practice::Verdict::Empty);
  EXPECT_EQ(progressLine("force"), "Fuerza: 0 / 0");
  tap("solucion_btn");
  settle();
  EXPECT_NE(shown("practica_solucion"), "");
  EXPECT_EQ(progressLine("force"), "Fuerza: 1 / 0");
  const int before = session().problem().code;
  tap("siguiente_btn");
  settle();
  EXPECT_NE(session().problem().code, before);
  EXPECT_EQ(shown("practica_solucion"), "");
}

TEST_F(PracticeScreen, EveryStepOpensInTheStepsPanelOnceTheSolutionShows) {
  open(rt::Language::English);
  EXPECT_FALSE(find("pasos_btn")->isShown());
  tap("solucion_btn");
  settle();
  tap("pasos_btn");
  settle();
  // pasosMostrados() is what the open panel shows and is null once it closes; pasos() is checked
  // at the end, when the next problem has taken the steps away.
  ASSERT_NE(c().pasosMostrados(), nullptr);
  EXPECT_EQ(*c().pasosMostrados(),
            practice::workedSteps(session().problem(), realLibrary(), rt::Language::English).steps);
  back();
  settle();
  EXPECT_EQ(c().pasosMostrados(), nullptr);
  EXPECT_EQ(scene(), "018_practicar_EN");
  tap("siguiente_btn");
  EXPECT_FALSE(find("pasos_btn")->isShown());
  EXPECT_EQ(c().pasos(), nullptr);
}

TEST_F(PracticeScreen, TheDiagramDrawsTheProblemsChargesAndFollowsTheNextOne) {
  open(rt::Language::English);
  openCode("320001");  // the potential of charges at a point P
  tap("diagrama_btn");
  settle();
  // Collects the labels of charges and points only, and gives an empty list when no diagram is
  // open. Both sides are sorted before comparing, so the drawing order does not matter.
  auto labels = [&] {
    std::vector<std::string> out;
    const diagram::Picture* picture = c().panelDiagrama().dibujo();
    if (picture != nullptr)
      for (const diagram::Element& e : picture->elements)
        if (e.kind == diagram::Kind::Charge || e.kind == diagram::Kind::Point) out.push_back(e.label);
    return out;
  };
  std::vector<std::string> want;
  // With three charges the wanted labels are q_{1}, q_{2}, q_{3} and then P.
  for (int i = 1; i <= session().problem().chargeCount; ++i) want.push_back("q_{" + std::to_string(i) + "}");
  want.push_back("P");
  std::sort(want.begin(), want.end());
  std::vector<std::string> got = labels();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  // The diagram is still open here, so the new code must redraw it without another tap on its
  // button.
  openCode("510001");  // a vector from P1 to P2, named as its statement and its steps name them
  got = labels();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"P_{1}", "P_{2}"}));
  EXPECT_NE(shown("practica_enunciado").find("from P_{1} = "), std::string::npos) << shown("practica_enunciado");
  back();
  EXPECT_EQ(c().panelDiagrama().dibujo(), nullptr);
  tap("tema_unidades_btn");
  EXPECT_FALSE(find("diagrama_btn")->isShown());
}

// The diagram is a picture of the problem, so the statement stays beside it; upright the
// keypad leaves little room, and the box being typed and a picture worth the name come
// before the rest.
TEST_F(PracticeScreen, TheDiagramLeavesTheProblemAndTheAnswerRowInView) {
  // True when the rectangles share no area; touching edges count as apart. A box with y 0 and
  // height 130 is apart from one that begins at y 130.
  auto apart = [](rt::Rect a, rt::Rect b) {
    return a.y + a.h <= b.y || a.y >= b.y + b.h || a.x + a.w <= b.x || a.x >= b.x + b.w;
  };
  // An empty typing field means no box is tapped, so the keypad check at the end is skipped for
  // that case.
  struct Case {
    rt::Arrangement arrangement;
    const char* typing;
    std::vector<const char*> kept;
  };
  const std::vector<const char*> all{"practica_enunciado", "cajaIntento", "comprobar_btn", "practica_veredicto"};
  const Case cases[] = {
      {rt::Arrangement::Landscape, "", all},
      {rt::Arrangement::Landscape, "cajaIntento", all},
      {rt::Arrangement::Landscape, "cajaCodigo", all},
      {rt::Arrangement::Portrait, "", all},
      {rt::Arrangement::Portrait, "cajaIntento", {"practica_enunciado", "cajaIntento", "comprobar_btn"}},
      // No room is left beside the statement: the code being typed wins.
      {rt::Arrangement::Portrait, "cajaCodigo", {"cajaCodigo", "cajaIntento", "comprobar_btn"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.arrangement == rt::Arrangement::Portrait ? "upright " : "") + k.typing);
    open(rt::Language::Spanish);
    stage->setArrangement(k.arrangement);
    settle();
    tap("diagrama_btn");
    if (*k.typing != 0) tap(k.typing);
    // Both the diagram and the keypad may still be moving after the taps, so the bounds are
    // measured only once they have settled.
    settle();
    const rt::Rect panel = find("diagrama_vista")->stageBounds();
    for (const char* kept : k.kept) EXPECT_TRUE(apart(panel, find(kept)->stageBounds())) << kept;
    EXPECT_GE(panel.h, k.arrangement == rt::Arrangement::Portrait ? 190 : 130);
    if (*k.typing != 0) {
      EXPECT_TRUE(apart(panel, find("fondo_teclado_mc")->stageBounds()));
    }
  }
}

TEST_F(PracticeScreen, TheScreenSpeaksTheLanguageOfItsScene) {
  toMainMenu();
  go("018_practicar");  // the Spanish scene while the app speaks English
  EXPECT_EQ(shown("practica_enunciado"),
            practice::statement(session().problem(), realLibrary(), rt::Language::Spanish));
  // Finding the name at position 0 means the line starts with it. Without a line in the scene's
  // language, progressLine() returns its marker and this fails.
  EXPECT_EQ(progressLine("force").rfind("Fuerza:", 0), 0u) << shown("practica_progreso");
}

TEST_F(PracticeScreen, TopicsAndCodesBringTheirProblems) {
  open(rt::Language::English);
  tap("tema_vectores_btn");
  settle();
  EXPECT_EQ(session().topic(), practice::Topic::Vectors);
  // Frame 2 marks the chosen topic's button and frame 1 one that is not chosen. Opening a code
  // from another topic moves the mark as well.
  EXPECT_EQ(clip("tema_vectores_btn")->currentFrame(), 2);
  EXPECT_EQ(clip("tema_fuerza_btn")->currentFrame(), 1);
  openCode("620042");
  EXPECT_EQ(session().problem().code, 620042);
  EXPECT_EQ(clip("tema_unidades_btn")->currentFrame(), 2);
  // A number, 12500, but not accepted as a code: the open problem stays, and the message quotes
  // the text as it was typed.
  openCode("12.5E3");
  EXPECT_EQ(session().problem().code, 620042);
  EXPECT_NE(shown("practica_veredicto").find("12.5E3"), std::string::npos) << shown("practica_veredicto");
}

TEST_F(PracticeScreen, ProgressSurvivesARestartAndItsResetAsksFirst) {
  open(rt::Language::English);
  answer(exact());
  // Restarts on the same stores instead of calling open(), so the count read next can only come
  // from what was saved.
  start();
  toMainMenu();
  tap("practicar_btn");
  settle();
  EXPECT_EQ(progressLine("force"), "Force: 1 / 1");

  // BACK closes the question and keeps the progress; No does the same; Yes clears it.
  tap("reiniciar_btn");
  settle();
  EXPECT_TRUE(find("confirmar_reinicio")->isShown());
  tap("comprobar_btn");  // under the question's background: swallowed
  // The restarted session has no verdict yet. Had the tap got through, checking the empty box
  // would have left an Empty one.
  EXPECT_EQ(session().last(), std::nullopt);
  back();
  EXPECT_FALSE(find("confirmar_reinicio")->isShown());
  EXPECT_EQ(scene(), "018_practicar_EN");
  tap("reiniciar_btn");
  tap("no_reiniciar_btn");
  EXPECT_FALSE(find("confirmar_reinicio")->isShown());
  EXPECT_EQ(progressLine("force"), "Force: 1 / 1");
  tap("reiniciar_btn");
  tap("si_reiniciar_btn");
  EXPECT_FALSE(find("confirmar_reinicio")->isShown());
  EXPECT_EQ(progressLine("force"), "Force: 0 / 0");
  // A second restart shows that the reset reached the store and not just the text on the screen.
  start();
  toMainMenu();
  tap("practicar_btn");
  settle();
  EXPECT_EQ(progressLine("force"), "Force: 0 / 0");
}

}  // namespace
}  // namespace cargas::testing
