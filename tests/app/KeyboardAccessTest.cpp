// Reaching the app with no pointer: what a screen reader is offered, and the keyboard's
// focus ring going through the real screens.
#include <algorithm>

#include "app/Locucion.h"
#include "runtime/Accessibility.h"
#include "support/AppFixture.h"

namespace cargas::testing {
namespace {

class KeyboardAccess : public AppFixture {
 protected:
  void press(std::uint32_t keyCode, bool shift = false) {
    rt::KeyEvent e;
    e.keyCode = keyCode;
    e.shift = shift;
    stage->deviceKey(e);
  }
  void typeKeys(const std::string& text) {
    for (char ch : text) {
      rt::KeyEvent e;
      e.charCode = static_cast<unsigned char>(ch);
      e.keyCode = e.charCode;
      stage->deviceKey(e);
    }
  }
  std::string ring() const {
    const rt::DisplayObject* o = stage->keyboardFocus();
    return o ? o->name() : "";
  }
  // Tab until the ring reaches the named control (at most once round).
  void tabTo(const std::string& name) {
    for (int i = 0; i < 80 && ring() != name; ++i) press(rt::kKeyTab);
    ASSERT_EQ(ring(), name);
  }
  std::vector<std::string> focusIds() const {
    std::vector<std::string> ids;
    const rt::AccessView view = rt::describeStage(*stage);
    for (const rt::AccessEntry* e : view.focusOrder()) ids.push_back(e->id);
    return ids;
  }
  const rt::AccessEntry* entry(const rt::AccessView& view, const std::string& id) const {
    for (const auto& e : view.entries) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }
};

TEST(AccessMarkup, ReadsAsAScreenReaderShouldSayIt) {
  const struct {
    const char* markup;
    const char* spoken;
  } rows[] = {
      {"q_{1}", "q₁"},
      {"F = k·|q_{1}·q_{2}|/r^{2}", "F = k·|q₁·q₂|/r²"},
      {"~{F}_{12}", "F\u20D7₁₂"},
      {"V_{A}", "V A"},
      {"10^{-4}", "10⁻⁴"},
      {"*{bold} text", "bold text"},
      {"unclosed_{1", "unclosed₁"},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(rt::flattenMarkup(r.markup), r.spoken) << r.markup;
}

TEST(Speech, ResultsAreSaidInWordsInEachLanguage) {
  const struct {
    const char* shown;
    rt::Language lang;
    const char* said;
  } rows[] = {
      {"7.2E-4 N", rt::Language::Spanish, "7,2 por 10 a la menos 4 newtons"},
      {"7.2E-4 N", rt::Language::English, "7.2 times 10 to the minus 4 newtons"},
      {"( -4.32E-4 , 5.76E+3 , 0 ) N/C", rt::Language::English,
       "vector minus 4.32 times 10 to the minus 4, 5.76 times 10 to the 3, 0, newtons per coulomb"},
      {"5E+0 m", rt::Language::Spanish, "5 metros"},
      {"( NaN , NaN , NaN ) N", rt::Language::English, "vector not a number, not a number, not a number, newtons"},
      {"-Infinity J", rt::Language::Spanish, "menos infinito julios"},
      {"123.45", rt::Language::Spanish, "123,45"},
  };
  for (const auto& r : rows) EXPECT_EQ(app::locucion(r.shown, r.lang, realLibrary()), r.said) << r.shown;
}

TEST_F(KeyboardAccess, TheForceScreenOffersItsFieldsInTheirOrderThenTheRest) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  const std::vector<std::string> ids = focusIds();
  const std::vector<std::string> fields{"cajaq1", "cajaq2", "cajax1", "cajay1", "cajaz1", "cajax2", "cajay2", "cajaz2"};
  ASSERT_GE(ids.size(), fields.size());
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 8), fields);
  auto at = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  EXPECT_LT(at("q2_unidad_btn"), at("calcularFuerza1_btn"));
  EXPECT_LT(at("calcularFuerza1_btn"), at("atras_btn"));
  // The menu is a way out too, not a stop between the units and Calculate.
  EXPECT_LT(at("limpiar_btn"), at("menu_btn"));
  // The keypad is hidden: none of its keys can be reached.
  EXPECT_EQ(at("tecla1_btn"), static_cast<long>(ids.size()));

  const rt::AccessView view = rt::describeStage(*stage);
  EXPECT_EQ(entry(view, "cajaq1")->name, "Charge q₁");
  EXPECT_EQ(entry(view, "q1_unidad_btn")->name, "Unit of q₁: C");
  EXPECT_EQ(entry(view, "atras_btn")->name, "Back");
  EXPECT_EQ(view.entries.front().role, rt::AccessRole::Heading);
  EXPECT_EQ(view.entries.front().name, "Force between two charges");
  for (const auto& e : view.entries) EXPECT_FALSE(e.name.empty()) << e.id;
}

TEST_F(KeyboardAccess, TheTypicalRoadByKeyboardGivesTheSameResults) {
  toMainMenu();
  go("0112_menu_fuerza");
  press(rt::kKeyTab);
  EXPECT_EQ(ring(), "cajaq1");
  typeKeys("1E-6");  // the first key taps the field, as a finger would, then types
  EXPECT_EQ(text("cajaq1"), "1E-6");
  press(rt::kKeyEnter);  // on to q2, which is emptied and made current like Next does
  EXPECT_EQ(ring(), "cajaq2");
  EXPECT_EQ(c().tf.get(), field("cajaq2"));
  typeKeys("-2");
  tabTo("q2_unidad_btn");
  press(rt::kKeyEnter);
  EXPECT_TRUE(c().cargas_desplegado);
  settle();
  press(rt::kKeyDown);  // into the open list
  EXPECT_EQ(ring(), "q_unidad1_btn");
  press(rt::kKeyDown);
  press(rt::kKeyDown);
  EXPECT_EQ(ring(), "q_unidad3_btn");
  press(rt::kKeyEnter);  // µC
  settle();
  EXPECT_EQ(ring(), "q2_unidad_btn") << "back to the selector once the choice is made";
  EXPECT_DOUBLE_EQ(c().factor_q[1], 1e-6);
  tabTo("cajax2");
  typeKeys("3");
  press(rt::kKeyEnter);
  typeKeys("4");
  tabTo("calcularFuerza1_btn");
  press(rt::kKeyEnter);
  EXPECT_EQ(text("cajaRespuestaFuerza"), "7.2E-4 N");
  EXPECT_EQ(text("cajaRespuestaFuerza12"), "( -4.32E-4 , -5.76E-4 , 0 ) N");
  // Shift+Tab walks back; a tap with a finger hides the ring.
  press(rt::kKeyTab, true);
  EXPECT_NE(ring(), "calcularFuerza1_btn");
  tap("cajaq1");
  EXPECT_EQ(ring(), "");
}

TEST_F(KeyboardAccess, TheOpenStepsAreReadLineByLineAndNothingOfTheScreenBelow) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  enter("cajaq1", "1E-6");
  enter("cajaq2", "-2E-6");
  enter("cajax2", "3");
  tap("calcularFuerza1_btn");
  tap("pasos_btn");
  settle();
  const rt::AccessView view = rt::describeStage(*stage);
  EXPECT_EQ(view.dialog, "Solution steps");
  std::vector<std::string> texts;
  for (const auto& e : view.entries)
    if (e.role == rt::AccessRole::Text) texts.push_back(e.name);
  auto has = [&](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("1. Data in SI units"));
  EXPECT_TRUE(has("= 2 × 10"));  // F = 2 × 10⁻³ N, as the result field says 2E-3 N
  EXPECT_FALSE(has("distance between the charges")) << "a caption of the screen under the panel";
}

TEST_F(KeyboardAccess, TheExitQuestionIsNamedByItsQuestion) {
  toMainMenu();
  back();
  settle();
  const rt::AccessView view = rt::describeStage(*stage);
  EXPECT_EQ(view.dialog, "Leave Cargas?");
  // The question is the dialog's; the button says only what it does.
  ASSERT_NE(entry(view, "salir_btn_EN"), nullptr);
  EXPECT_EQ(entry(view, "salir_btn_EN")->name, "Yes, leave");
}

TEST_F(KeyboardAccess, TheSettingsKeepTheRingAndTheReaderInside) {
  toMainMenu();
  go("0112_menu_fuerza_EN");
  rt::KeyEvent menu;
  menu.keyCode = rt::kKeyMenu;
  stage->deviceKey(menu);
  settle();
  ASSERT_TRUE(c().menu_activado);
  const rt::AccessView view = rt::describeStage(*stage);
  EXPECT_EQ(view.dialog, "Settings");
  for (const auto& e : view.entries) {
    EXPECT_TRUE(e.object == nullptr || stage->onOverlay([&] {
      const rt::DisplayObject* root = e.object;
      while (root->parent) root = root->parent;
      return root;
    }()))
        << e.id << " lies under the dialog";
  }
  const auto ids = focusIds();
  for (int i = 0; i < 2 * static_cast<int>(ids.size()); ++i) {
    press(rt::kKeyTab);
    EXPECT_NE(std::find(ids.begin(), ids.end(), ring()), ids.end()) << ring();
  }
}

// What the app writes for a screen outside its result fields is heard before the labels
// around it: the practice problem before what its answer is called, the k in use before
// the box for a new one; and a label of several texts reads as it shows, left to right.
TEST_F(KeyboardAccess, WhatTheAppWroteIsReadBeforeTheLabelsAroundIt) {
  struct Case {
    const char* what;
    std::vector<const char*> taps;  // after entering the screen; "menu" is the MENU key
    const char* screen;
    const char* written;
    const char* value;       // what it reads, or null for any
    const char* readBefore;  // a text's name or a control's id that comes after it
  };
  const Case cases[] = {
      {"practice", {}, "018_practicar_EN", "practica_enunciado", nullptr, "Answer"},
      {"constant k",
       {"menu", "menu_menu2_btn_EN"},
       "0112_menu_fuerza_EN",
       "menu_k_btn_EN",
       "k =, 9000000000, N·m²/C²",
       "cajak2"},
  };
  toMainMenu();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    go(k.screen);
    for (const std::string t : k.taps) {
      if (t == "menu") menu();
      else tap(t);
      settle();
    }
    const rt::AccessView view = rt::describeStage(*stage);
    auto at = [&](const std::string& key) {
      for (size_t i = 0; i < view.entries.size(); ++i) {
        if (view.entries[i].id == key || (view.entries[i].id.empty() && view.entries[i].name == key)) return i;
      }
      return view.entries.size();
    };
    const size_t written = at(k.written);
    ASSERT_LT(written, view.entries.size());
    EXPECT_EQ(view.entries[written].role, rt::AccessRole::Output);
    EXPECT_FALSE(view.entries[written].value.empty());
    if (k.value != nullptr) {
      EXPECT_EQ(view.entries[written].value, k.value);
    }
    ASSERT_LT(at(k.readBefore), view.entries.size());
    EXPECT_LT(written, at(k.readBefore));
    for (size_t i = 0; i < written; ++i)
      EXPECT_EQ(view.entries[i].role, rt::AccessRole::Heading) << view.entries[i].name;
    back();
    back();
    settle();
  }
}

// A control with no name is a blank stop to a screen reader: every one the reader is offered,
// on every screen and in the settings' two panels, is named in both languages, held either way.
TEST_F(KeyboardAccess, EveryControlTheReaderIsOfferedHasAName) {
  const std::vector<std::string> screens{
      "010_menu_inicial",    "011_menu_fuerza",     "0111_menu_fuerza",    "0112_menu_fuerza",   "0113_menu_fuerza",
      "012_menu_campo",      "0121_menu_campo",     "0122_menu_campo",     "0123_menu_campo",    "013_menu_potencial",
      "0131_menu_potencial", "0132_menu_potencial", "0133_menu_potencial", "014_menu_energia",   "0141_menu_energia",
      "0142_menu_energia",   "0143_menu_energia",   "0144_menu_energia",   "0151_menu_resumen",  "016_menu_vectores",
      "0161_menu_vectores",  "0162_menu_vectores",  "017_menu_unidades",   "0171_menu_unidades", "0172_menu_unidades",
      "0173_menu_unidades",  "0174_menu_unidades",  "018_practicar"};
  toMainMenu();
  auto unnamed = [&](const std::string& where) {
    for (const auto& e : rt::describeStage(*stage).entries) {
      if (e.name.empty()) ADD_FAILURE() << where << ": " << e.id;
    }
  };
  for (const rt::Arrangement arrangement : {rt::Arrangement::Landscape, rt::Arrangement::Portrait}) {
    stage->setArrangement(arrangement);
    for (const std::string suffix : {"_EN", ""}) {
      const std::string where = std::string(arrangement == rt::Arrangement::Portrait ? "upright " : "") + suffix;
      for (const std::string& screen : screens) {
        go(screen + suffix);
        unnamed(screen + suffix + " " + where);
      }
      menu();
      settle();
      unnamed("settings " + where);
      tap("menu_menu2_btn" + suffix);
      tap("cajak2");
      settle();
      unnamed("constant k " + where);
      back();
      back();
      settle();
      ASSERT_FALSE(c().menu_activado);
      if (!suffix.empty()) {
        // On to Spanish, through the settings as a student goes.
        menu();
        tap("menu_menu_btn_EN");
        tap("espanol_btn_EN");
        settle();
      } else {
        menu();
        tap("menu_menu_btn");
        tap("ingles_btn");
        settle();
      }
    }
  }
}

}  // namespace
}  // namespace cargas::testing
