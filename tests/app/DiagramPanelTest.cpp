// The diagram panel through the app's own paths: what it draws follows what is typed, key
// by key; its vectors are the calculators' own; odd input becomes notes; BACK, MENU and
// leaving the screen treat it as an open piece; dragging and the arrow keys turn it.
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

#include "app/PanelDiagrama.h"
#include "robustness/StrictJson.h"
#include "runtime/Accessibility.h"
#include "support/AppFixture.h"

namespace cargas::testing {
namespace {

using diagram::Element;
using diagram::Kind;

class DiagramPanel : public AppFixture {
 protected:
  void open(const std::string& scene) {
    toMainMenu();
    go(scene);
    tap("diagrama_btn");
    ASSERT_EQ(c().paneles().abierto(), app::PanelAbierto::Diagrama);
  }
  const diagram::Picture& picture() {
    const diagram::Picture* p = c().panelDiagrama().dibujo();
    EXPECT_NE(p, nullptr);
    static const diagram::Picture none;
    return p != nullptr ? *p : none;
  }
  const Element* element(const std::string& label) {
    for (const Element& e : picture().elements) {
      if (e.label == label) return &e;
    }
    return nullptr;
  }
  std::vector<const Element*> all(Kind kind) {
    std::vector<const Element*> out;
    for (const Element& e : picture().elements) {
      if (e.kind == kind) out.push_back(&e);
    }
    return out;
  }
  bool shown() { return stage->onOverlay(c().panelDiagrama().pieza().get()); }
};

TEST_F(DiagramPanel, TwoChargesFollowTheTypingAndTheForcesAttract) {
  open("0112_menu_fuerza_EN");
  ASSERT_EQ(picture().elements.size(), 1u);
  EXPECT_EQ(picture().elements[0].label, "Type charges and points to see them here");
  enter("cajaq1", "1E-6");
  enter("cajaq2", "-2E-6");
  pickUnit("r2_unidad_btn", 3);  // cm
  enter("cajax2", "3");
  // Before Calculate, and before y is typed, q2 already stands at x = 3 cm.
  ASSERT_NE(element("q_{2}"), nullptr);
  EXPECT_DOUBLE_EQ(element("q_{2}")->at.x, 0.03);
  EXPECT_EQ(element("q_{2}")->at.y, 0);
  enter("cajay2", "4");
  const Element* q1 = element("q_{1}");
  const Element* q2 = element("q_{2}");
  const Element* f12 = element("~{F}_{12}");
  ASSERT_TRUE(q1 && q2 && f12);
  EXPECT_EQ(q1->sign, 1);
  EXPECT_EQ(q2->sign, -1);
  EXPECT_DOUBLE_EQ(q2->at.y, 0.04);
  // q2's disc lies up and to the right of q1's.
  EXPECT_GT(q2->stage.x, q1->stage.x);
  EXPECT_LT(q2->stage.y, q1->stage.y);
  // F12 acts on q2 and points at q1: unlike charges attract.
  EXPECT_EQ(f12->stage.x, q2->stage.x);
  EXPECT_EQ(f12->stage.y, q2->stage.y);
  const float ax = f12->tipStage.x - q2->stage.x, ay = f12->tipStage.y - q2->stage.y;
  const float bx = q1->stage.x - q2->stage.x, by = q1->stage.y - q2->stage.y;
  EXPECT_GT(ax * bx + ay * by, 0.99f * std::hypot(ax, ay) * std::hypot(bx, by));
  // Its value is the calculator's: 7.2E-4 N along -r12.
  EXPECT_NEAR(f12->value.x, -4.32e-4 * 1e4, 1e-9);
  EXPECT_NEAR(f12->value.y, -5.76e-4 * 1e4, 1e-9);
}

// The legend's largest arrow, where the screen shows its modulus, reads as that result:
// inputs where the length of the arrow's vector rounds to another fifth digit.
TEST_F(DiagramPanel, TheLegendWritesTheModulusAsTheResultDoes) {
  struct Case {
    const char* scene;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* calculate;
    const char* result;
  };
  const Case cases[] = {
      {"0112_menu_fuerza_EN",
       {{"cajaq1", "8.9E-7"}, {"cajaq2", "-9.1E-9"}, {"cajax2", "0.08"}, {"cajaz2", "-0.44"}},
       "calcularFuerza1_btn",
       "cajaRespuestaFuerza"},
      {"0122_menu_campo_EN",
       {{"cajaq1", "5.9E-8"}, {"cajax2", "-0.72"}, {"cajay2", "-0.40"}, {"cajaz2", "0.96"}},
       "calcularCampo1_btn",
       "cajaRespuestaCampo"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    open(k.scene);
    for (const auto& [name, text] : k.typed) enter(name, text);
    tap(k.calculate);
    settle();
    const std::string shown = field(k.result)->text;
    ASSERT_FALSE(shown.empty());
    bool written = false;
    for (const Element& e : picture().elements) {
      if (e.label.find("largest") != std::string::npos) {
        EXPECT_NE(e.label.find(shown), std::string::npos) << e.label << " for " << shown;
        written = true;
      }
    }
    EXPECT_TRUE(written) << "no legend";
    back();
    back();
    settle();
  }
}

TEST_F(DiagramPanel, TheTotalFieldIsTheSumOfTheDrawnContributions) {
  open("0123_menu_campo");
  set("cajaq1", "2E-9");
  set("cajaq2", "-3E-9");
  set("cajaq4", "5E-9");
  set("cajax1", "1");
  set("cajay2", "2");
  set("cajaz4", "-1.5");
  set("cajax4", "0.5");
  set("cajax5", "1");
  set("cajay5", "1");
  set("cajaz5", "1");
  std::vector<const Element*> parts;
  for (const char* l : {"~{E}_{1}", "~{E}_{2}", "~{E}_{4}"}) {
    ASSERT_NE(element(l), nullptr) << l;
    parts.push_back(element(l));
  }
  EXPECT_EQ(element("~{E}_{3}"), nullptr) << "an empty charge takes no part";
  const Element* total = element("~{E}");
  ASSERT_NE(total, nullptr);
  calc::Vec3 sum{0, 0, 0};
  for (const Element* e : parts) sum = {sum.x + e->value.x, sum.y + e->value.y, sum.z + e->value.z};
  EXPECT_EQ(sum.x, total->value.x);
  EXPECT_EQ(sum.y, total->value.y);
  EXPECT_EQ(sum.z, total->value.z);
  // Every vector starts at P.
  for (const Element* e : all(Kind::Vector)) EXPECT_DOUBLE_EQ(e->at.z, 1) << e->label;
  EXPECT_EQ(all(Kind::Charge).size(), 3u);
}

TEST_F(DiagramPanel, OddInputIsNamedInNotes) {
  struct Row {
    const char* scene;
    std::vector<std::pair<const char*, const char*>> fields;
    std::vector<std::string> notes;
    std::vector<std::string> charges;
  };
  const Row rows[] = {
      {"0113_menu_fuerza_EN",
       {{"cajaq1", "1"}, {"cajaq3", "2"}, {"cajax1", "1"}, {"cajax3", "1"}, {"cajaq2", "3"}},
       {"q_{1} and q_{3} are at the same point"},
       {"q_{1}", "q_{2}", "q_{3}"}},
      {"0113_menu_fuerza",
       {{"cajaq1", "1"}, {"cajaq2", "1-2"}, {"cajax2", "1"}},
       {"q_{2} no se puede leer y queda fuera"},
       {"q_{1}"}},
      {"0123_menu_campo_EN", {{"cajaq1", "1"}, {"cajax5", "1-2"}}, {"P cannot be read and is left out"}, {"q_{1}"}},
      {"0113_menu_fuerza_EN",
       {{"cajaq1", "1"}, {"cajaq2", "2"}, {"cajaq4", "-1"}},
       {"q_{1}, q_{2} and q_{4} are at the same point"},
       {"q_{1}", "q_{2}", "q_{4}"}},
      {"0143_menu_energia_EN",
       {{"cajaq1", "1"}, {"cajaq2", "1"}, {"cajaq3", "0"}},
       {"q_{1} and q_{2} are at the same point"},
       {"q_{1}", "q_{2}"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    open(row.scene);
    for (const auto& [name, text] : row.fields) set(name, text);
    std::vector<std::string> notes, charges;
    for (const Element* e : all(Kind::Note)) notes.push_back(e->label);
    for (const Element* e : all(Kind::Charge)) charges.push_back(e->label);
    std::sort(charges.begin(), charges.end());
    EXPECT_EQ(notes, row.notes);
    EXPECT_EQ(charges, row.charges);
    tap("diagrama_btn");
    EXPECT_FALSE(shown());
  }
}

TEST_F(DiagramPanel, BackClosesTheKeypadListAndSettingsFirstThenThePanelThenTheScreen) {
  struct Step {
    const char* action;  // tap NAME, back, menu, settle
    bool panel;          // open after it
    const char* scene;
  };
  const std::vector<Step> steps = {
      {"cajaq1", true, "0112_menu_fuerza_EN"},
      {"back", true, "0112_menu_fuerza_EN"},  // keypad first
      {"q1_unidad_btn", true, "0112_menu_fuerza_EN"},
      {"back", true, "0112_menu_fuerza_EN"},  // then a list
      {"menu", true, "0112_menu_fuerza_EN"},
      {"back", true, "0112_menu_fuerza_EN"},  // then the settings
      {"cajax2", true, "0112_menu_fuerza_EN"},
      {"atras_btn", true, "0112_menu_fuerza_EN"},   // the back button too
      {"atras_btn", false, "0112_menu_fuerza_EN"},  // then the panel
      {"back", false, "011_menu_fuerza_EN"},        // then the level step
  };
  open("0112_menu_fuerza_EN");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    const std::string a = s.action;
    if (a == "back") back();
    else if (a == "menu") menu();
    else tap(a);
    settle();
    EXPECT_EQ(c().paneles().abierto() == app::PanelAbierto::Diagrama, s.panel);
    EXPECT_EQ(shown(), s.panel);
    if (s.scene == std::string("0112_menu_fuerza_EN")) {
      EXPECT_EQ(find("diagrama_activo")->visible, s.panel) << "the Diagram button looks on while its panel is open";
    }
    EXPECT_EQ(scene(), s.scene);
  }
  // Entering a calculator starts with the panel closed.
  go("0113_menu_fuerza_EN");
  EXPECT_FALSE(shown());
  // One panel at a time: the steps take the diagram's place, and one BACK closes them.
  tap("diagrama_btn");
  tap("pasos_btn");
  EXPECT_EQ(c().paneles().abierto(), app::PanelAbierto::Pasos);
  EXPECT_FALSE(shown());
  back();
  EXPECT_EQ(c().paneles().abierto(), app::PanelAbierto::Ninguno);
  EXPECT_EQ(scene(), "0113_menu_fuerza_EN");
}

TEST_F(DiagramPanel, DraggingAndArrowsTurnTheViewAndResetBringsItBack) {
  open("0132_menu_potencial_EN");
  set("cajaq1", "1E-9");
  set("cajax2", "0.2");
  set("cajaz2", "0.1");
  const diagram::View start = c().panelDiagrama().vista();
  EXPECT_EQ(start, diagram::kDefaultView);
  const Element* p = element("P");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(element("q"), nullptr) << "the one-charge screens call their charge q";
  const diagram::Pt before = p->stage;
  rt::DisplayObject* view = find("diagrama_vista");
  ASSERT_NE(view, nullptr);
  const rt::Rect r = view->stageBounds();
  const float x = r.x + r.w / 2, y = r.y + r.h / 2;
  stage->pointerDown(x, y);
  for (int i = 1; i <= 5; ++i) stage->pointerMove(x + 8.0f * i, y + 2.0f * i);
  stage->tap(x + 40, y + 10);
  const diagram::View dragged = c().panelDiagrama().vista();
  EXPECT_LT(dragged.azimuth, start.azimuth);
  EXPECT_GT(dragged.elevation, start.elevation);
  EXPECT_TRUE(shown()) << "a drag is no tap";
  EXPECT_NE(element("P")->stage.x, before.x) << "the picture turned with the view";
  key(rt::kKeyLeft);
  key(rt::kKeyUp);
  EXPECT_GT(c().panelDiagrama().vista().azimuth, dragged.azimuth);
  EXPECT_LT(c().panelDiagrama().vista().elevation, dragged.elevation);
  tap("diagrama_reiniciar_btn");
  EXPECT_EQ(c().panelDiagrama().vista(), diagram::kDefaultView);
  EXPECT_EQ(element("P")->stage.x, before.x);
  const std::vector<const Element*> tags = all(Kind::Label);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0]->label, "V = 40.249 V") << "V is written beside P";
  EXPECT_EQ(tags[0]->stage.x, element("P")->stage.x);
}

TEST_F(DiagramPanel, ThePanelStaysClearOfTheRowBeingTypedTheResultsAndTheButtons) {
  struct Case {
    const char* scene;
    rt::Arrangement arrangement;
    float width, height;  // at least
  };
  const Case cases[] = {
      {"0113_menu_fuerza_EN", rt::Arrangement::Landscape, 320, 130},
      {"0144_menu_energia", rt::Arrangement::Landscape, 320, 130},
      {"0162_menu_vectores_EN", rt::Arrangement::Landscape, 320, 130},
      {"0112_menu_fuerza", rt::Arrangement::Portrait, 440, 200},
      {"0142_menu_energia_EN", rt::Arrangement::Portrait, 440, 200},
  };
  auto apart = [](rt::Rect a, rt::Rect b) {
    return a.y + a.h <= b.y || a.y >= b.y + b.h || a.x + a.w <= b.x || a.x >= b.x + b.w;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    stage->setArrangement(k.arrangement);
    open(k.scene);
    ASSERT_EQ(stage->arrangement(), k.arrangement);
    const app::Pantalla& p = *app::pantallaPorEscena(k.scene);
    // A calculated result is one the student needs in view.
    for (const std::string& f : p.campos()) set(f, "1");
    tap(p.calculos.front().calcular.control);
    settle();
    std::vector<std::string> results;
    std::vector<rt::DisplayObject*> all;
    for (const rt::ObjectPtr& o : stage->scene()->objects) rt::collectObjects(o.get(), all);
    for (rt::DisplayObject* o : all) {
      const auto* t = o->kind() == rt::ObjectKind::TextField ? static_cast<rt::TextField*>(o) : nullptr;
      if (t != nullptr && !t->input && !t->text.empty()) results.push_back(t->name());
    }
    ASSERT_FALSE(results.empty());
    // The panel may cover other rows; the keypad's Next walks to them.
    const app::Nombres order = p.campos();
    tap(order.front());
    settle();
    for (const std::string& f : order) {
      if (f != order.front()) tap("tecla_siguiente_btn");
      ASSERT_EQ(c().tf.get(), field(f));
      const rt::Rect panel = find("diagrama_vista")->stageBounds();
      EXPECT_GE(panel.w, k.width);
      EXPECT_GE(panel.h, k.height);
      EXPECT_TRUE(apart(panel, field(f)->stageBounds())) << f;
      // Nor does it reach the keypad.
      EXPECT_TRUE(apart(panel, find("fondo_teclado_mc")->stageBounds())) << f;
      // Where there is room, the results shown stay in sight (a screen of two calculators
      // has results above and below every row).
      if (k.arrangement == rt::Arrangement::Landscape && p.calculos.size() == 1) {
        for (const std::string& r : results) EXPECT_TRUE(apart(panel, find(r)->stageBounds())) << f << " covers " << r;
      }
    }
    back();
    back();
  }
  stage->setArrangement(rt::Arrangement::Landscape);
}

// A screen reader hears the diagram told in words, from the same values it draws, in the
// screen's language, and never its labels and tick numbers one by one.
TEST_F(DiagramPanel, AScreenReaderHearsTheProblemInWordsNotItsLabels) {
  struct Case {
    const char* scene;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"0112_menu_fuerza_EN",
       {"Diagram of the problem:", "charge q₁ = 1 times 10 to the minus 6 coulombs at (0, 0, 0) cm",
        "charge q₂ = minus 2 times 10 to the minus 6 coulombs at (3, 4, 0) cm",
        "arrow F⃗₁₂ from (3, 4, 0) cm: 7.2 newtons, in the direction (-0.6, -0.8, 0)"}},
      {"0112_menu_fuerza",
       {"Diagrama del problema:", "carga q₁ = 1 por 10 a la menos 6 culombios en (0, 0, 0) cm",
        "flecha F⃗₁₂ desde (3, 4, 0) cm: 7,2 newtons, en la dirección (-0.6, -0.8, 0)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    open(k.scene);
    set("cajaq1", "1E-6");
    set("cajaq2", "-2E-6");
    pickUnit("r1_unidad_btn", 3);  // cm
    pickUnit("r2_unidad_btn", 3);
    set("cajax2", "3");
    set("cajay2", "4");
    settle();
    const rt::AccessView view = rt::describeStage(*stage);
    std::vector<std::string> texts;
    for (const rt::AccessEntry& e : view.entries)
      if (e.role == rt::AccessRole::Text) texts.push_back(e.name);
    for (const std::string& line : k.told) EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    for (const char* label : {"x", "y", "z", "4 cm", "F⃗₁₂", "Drag to turn", "Arrastra para girar"})
      EXPECT_EQ(std::find(texts.begin(), texts.end(), label), texts.end()) << label << " is read on its own";
    EXPECT_NE(view.find(find("diagrama_reiniciar_btn")), nullptr) << "the panel's button is still offered";
    back();
  }
}

// The ticks are written in the unit of the points drawn: A's on the work calculator, the
// vector's own when only the second vector calculator is typed.
TEST_F(DiagramPanel, TheTicksTakeTheUnitOfThePointsDrawn) {
  struct Case {
    const char* scene;
    const char* selector;
    const char* field;
  };
  const Case cases[] = {{"0144_menu_energia_EN", "rA_unidad_btn", "cajaxA"},
                        {"0162_menu_vectores_EN", "r3_unidad_btn", "cajax"},
                        {"0112_menu_fuerza_EN", "r1_unidad_btn", "cajax1"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    toMainMenu();
    go(k.scene);
    pickUnit(k.selector, 4);  // mm
    set(k.field, "30");
    tap("diagrama_btn");
    settle();
    bool mm = false;
    for (const rt::Item& it : picture().items) mm = mm || (it.kind == rt::ItemKind::Text && it.text.ends_with(" mm"));
    EXPECT_TRUE(mm) << "no tick written in mm";
    back();
  }
}

// A unit list opened while the diagram is open unfolds in the scene, under the overlay:
// the view moves off its options so that they stay within reach, in both arrangements.
TEST_F(DiagramPanel, AnOpenUnitListStaysInReach) {
  for (rt::Arrangement arrangement : {rt::Arrangement::Landscape, rt::Arrangement::Portrait}) {
    stage->setArrangement(arrangement);
    toMainMenu();
    go("0162_menu_vectores_EN");
    tap("cajax");  // typing the vector, the view leaves its row and so its unit in sight
    settle();
    tap("diagrama_btn");
    settle();
    tap("r3_unidad_btn");
    settle();
    ASSERT_TRUE(c().longitudes_desplegado);
    tap("r_unidad4_btn");  // fails when the view covers it
    settle();
    EXPECT_EQ(c().factor_r[2], 0.001);
    back();
    back();
    back();
  }
  stage->setArrangement(rt::Arrangement::Landscape);
}

TEST(DiagramDump, NullWhenClosedAndEveryElementWhenOpen) {
  frontend::AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  rt::MemoryStoreBackend memory;
  options.store = &memory;
  frontend::App app(options);
  std::istringstream in(
      "settle\ngoto 0144_menu_energia_EN\ndump\ntap diagrama_btn\nset cajaq1 1E-6\nset cajaxA 1\n"
      "tap rB_unidad_btn\nsettle\ntap r_unidad5_btn\nsettle\nset cajaq2 1E999\ndump\ndrag diagrama_vista 30\n");
  std::ostringstream out, err;
  frontend::runScript(app, in, out, err);
  std::istringstream lines(out.str());
  std::string closed, opened;
  std::getline(lines, closed);
  std::getline(lines, opened);
  EXPECT_NE(closed.find("\"diagram\":null"), std::string::npos);
  EXPECT_TRUE(JsonCheck::valid(opened)) << opened;
  for (const char* part :
       {"\"azimuth\":-60", "\"kind\":\"charge\",\"label\":\"q_{1}\",\"sign\":1,\"at\":[0,0,0],\"stage\":[",
        "\"kind\":\"point\",\"label\":\"A\",\"at\":[1,0,0]", "\"kind\":\"point\",\"label\":\"B\",\"stage\":[",
        "\"kind\":\"label\",\"label\":\"Q\"", "\"kind\":\"label\",\"label\":\"V_{A} = Infinity V\"",
        "\"kind\":\"note\",\"label\":\"q_{1} and q_{2} are at the same point\""}) {
    EXPECT_NE(opened.find(part), std::string::npos) << part << "\nin " << opened;
  }
  EXPECT_NE(err.str().find("drag needs a control and two distances"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace cargas::testing
