// Every scene holds every control its entry wiring names, and wires the handler of its
// own language: English scenes the "_EN" twins, Spanish scenes never a twin.
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/Catalogo.h"
#include "input/Teclas.h"
#include "runtime/Clip.h"
#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

// Holds the catalogue of screens against the running app. One test enters each row's scene in both
// languages and compares the handler names attached to its controls with those the row gives,
// adding "_EN" in English unless sinGemelo exempts the handler. Others run revisarCatalogo on the
// real rows, which must give no errors, and on damaged copies, which must name the bad row. The
// rest cover unknown names, the clip classes of menu buttons and the overlay's pieces.
bool endsWithEn(const std::string& s) { return s.size() > 3 && s.compare(s.size() - 3, 3, "_EN") == 0; }

class Wiring : public AppFixture {
 protected:
  // Text fields are wired by focus and other controls by click, so the kind decides which list is
  // read and makes the cast valid. A failed ASSERT leaves this helper alone, so the caller goes on
  // to the next control.
  void expectWired(const std::string& scene, const char* control, const std::string& handler, bool english) {
    rt::DisplayObject* o = stage->scene()->find(control);
    ASSERT_NE(o, nullptr) << scene << " lacks " << control;
    const std::string want = english && !sinGemelo(handler) ? handler + "_EN" : handler;
    const auto names =
        o->kind() == rt::ObjectKind::TextField ? static_cast<rt::TextField*>(o)->focusIn.names() : o->click.names();
    // Exactly one name is allowed: a control wired twice would fail here even if both names were
    // right.
    ASSERT_EQ(names.size(), 1u) << scene << " " << control;
    EXPECT_EQ(names[0], want) << scene << " " << control;
    // Not a repeat of the line above: if a catalogue row itself named an "_EN" handler, the
    // Spanish scene would match its row and still be caught here.
    EXPECT_EQ(endsWithEn(names[0]), english && !sinGemelo(handler)) << scene << " " << control;
  }
};

TEST_F(Wiring, EveryScreenInBothLanguagesHoldsAndWiresItsControls) {
  toMainMenu();
  for (const Pantalla& p : pantallas()) {
    for (bool english : {false, true}) {
      const std::string scene = std::string(p.escena) + (english ? "_EN" : "");
      SCOPED_TRACE(scene);
      stage->enterScene(scene);
      ASSERT_EQ(stage->scene()->name(), scene);
      // The two language versions of a screen share one level number.
      EXPECT_EQ(c().nivel, p.nivel);
      for (const auto& e : p.botones) expectWired(scene, e.control, e.handler, english);
      for (const auto& e : p.acciones) expectWired(scene, e.control, e.handler, english);
      for (const auto& calc : p.calculos) {
        expectWired(scene, calc.calcular.control, calc.calcular.handler, english);
        expectWired(scene, calc.limpiar.control, calc.limpiar.handler, english);
      }
      for (const auto& s : p.selectoresCarga()) expectWired(scene, s.c_str(), "desplegarCargas", english);
      for (const auto& s : p.selectoresLongitud()) expectWired(scene, s.c_str(), "desplegarLong", english);
      for (const auto& f : p.campos()) expectWired(scene, f.c_str(), "onFocus", english);
      // The keypad's clips must be in every scene, menus included, not just in those with fields.
      for (const auto& t : kTeclas) EXPECT_NE(stage->scene()->clip(t.nombre), nullptr) << t.nombre;
      EXPECT_NE(stage->scene()->clip(kFondoTeclado), nullptr);
      if (p.tipo == Tipo::Calculadora) {
        for (int k = 1; k <= 5; ++k) {
          // A calculator without charge selectors needs no list of charge units, but the length
          // list is required of every calculator.
          if (!p.selectoresCarga().empty()) {
            EXPECT_NE(stage->scene()->clip("q_unidad" + std::to_string(k) + "_btn"), nullptr);
          }
          EXPECT_NE(stage->scene()->clip("r_unidad" + std::to_string(k) + "_btn"), nullptr);
        }
        // A selector shows its picked unit by its frame, so it has five frames to match the five
        // options checked above.
        for (const auto& s : p.selectoresCarga()) EXPECT_EQ(stage->scene()->clip(s)->totalFrames(), 5) << s;
        for (const auto& s : p.selectoresLongitud()) EXPECT_EQ(stage->scene()->clip(s)->totalFrames(), 5) << s;
      }
      if (p.tipo == Tipo::Prefijos) {
        EXPECT_NE(stage->scene()->clip("ejemplo1"), nullptr);
        EXPECT_NE(stage->scene()->clip("play_pause"), nullptr);
      }
    }
  }
}

TEST_F(Wiring, EveryNameTheCatalogueUsesIsProvidedByItsOwner) {
  // No placeholder stands in for a missing handler, so the names exist only when the
  // subsystem that owns them registered them.
  EXPECT_EQ(c().errores(), std::vector<std::string>{});
  // Lets revisarCatalogo ask the live controller which handlers exist, so the catalogue is checked
  // against real registrations.
  const auto registered = [this](const std::string& name) { return c().hasHandler(name); };
  EXPECT_EQ(revisarCatalogo(pantallas(), stage->library(), registered), std::vector<std::string>{});
  toMainMenu();
  for (const Pantalla& p : pantallas()) {
    // Entering a scene attaches its handlers, and errores() gathers faults as it goes, so one
    // check after the loop covers all screens in both languages.
    for (rt::Language l : rt::kLanguages) go(rt::inLanguage(p.escena, l));
  }
  EXPECT_EQ(c().errores(), std::vector<std::string>{}) << "entering every screen wires only what exists";
}

TEST_F(Wiring, AFaultInOneRowIsReportedNamingTheRow) {
  struct Case {
    const char* what;
    std::function<void(Pantalla&)> fault;
    int row;
    const char* reported;
  };
  // Returns a reference into the vector it is given, so the fault edits that copy in place. A
  // level that is not there throws, which fails the test rather than damaging some other row.
  auto row = [](std::vector<Pantalla>& all, int nivel) -> Pantalla& {
    for (auto& p : all) {
      if (p.nivel == nivel) return p;
    }
    throw std::logic_error("no row");
  };
  // Each case spoils one name in one row, and the number is that row's level. The text is the part
  // of the report that must quote the bad name.
  const std::vector<Case> cases = {
      {"a handler", [](Pantalla& p) { p.botones[1].handler = "clickCampo_"; }, 10, "no handler named 'clickCampo_'"},
      {"a control", [](Pantalla& p) { p.botones[0].control = "fuerza2_ecuacion_btn"; }, 112,
       "no control named 'fuerza2_ecuacion_btn'"},
      {"a calculator button", [](Pantalla& p) { p.calculos[0].limpiar.control = "limpiar_bt"; }, 123,
       "no control named 'limpiar_bt'"},
      {"a field", [](Pantalla& p) { p.calculos[0].datos[0].campos[0] = "cajaq0"; }, 142, "no field named 'cajaq0'"},
      {"a selector", [](Pantalla& p) { p.calculos[1].datos[0].selector = "r4_unidad_btn"; }, 162,
       "no control named 'r4_unidad_btn'"},
      {"a scene", [](Pantalla& p) { p.escena = "0174_menu_unidad"; }, 174, "no scene named '0174_menu_unidad'"},
  };
  const auto registered = [this](const std::string& name) { return c().hasHandler(name); };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh copy for each case keeps one fault from showing up in the next, where front() would
    // report the wrong one.
    std::vector<Pantalla> filas = pantallas();
    k.fault(row(filas, k.row));
    const auto errors = revisarCatalogo(filas, stage->library(), registered);
    // Must stop here when there are no errors, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The space and bracket end the number: a report on screen 112 begins "screen 112 (" and
    // cannot pass for screen 11.
    EXPECT_EQ(errors.front().rfind("screen " + std::to_string(k.row) + " (", 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find(k.reported), std::string::npos) << errors.front();
  }
}

TEST_F(Wiring, AnUnknownHandlerIsAFaultNotANoOp) {
  // The call returns normally; the one trace of the bad name is a single new entry in errores().
  c().call("clickCalcularFuerza9");
  ASSERT_EQ(c().errores().size(), 1u);
  EXPECT_NE(c().errores()[0].find("clickCalcularFuerza9"), std::string::npos);
  EXPECT_FALSE(stage->enterScene("0112_menu_fuerz")) << "an unknown scene changes nothing and says so";
}

TEST_F(Wiring, MenuButtonsUseTheClipClassOfTheirLanguage) {
  toMainMenu();
  for (const ClaseMenu& cls : clasesMenu()) {
    // The class list does not say which screen a button is on, so the rows are searched for it. A
    // button found on no screen stops the test before the pointer is used.
    const Pantalla* menu = nullptr;
    for (const auto& p : pantallas()) {
      for (const auto& e : p.botones) {
        if (std::string(e.control) == cls.boton) menu = &p;
      }
    }
    ASSERT_NE(menu, nullptr) << cls.boton;
    for (bool english : {false, true}) {
      stage->enterScene(std::string(menu->escena) + (english ? "_EN" : ""));
      rt::Clip* c = stage->scene()->clip(cls.boton);
      ASSERT_NE(c, nullptr) << cls.boton;
      EXPECT_EQ(c->className(), english ? cls.ingles : cls.espanol);
    }
  }
}

TEST_F(Wiring, OverlayPiecesExistInBothLanguages) {
  const auto& p = c().piezas();
  // Pieces that differ by language are held as a Spanish and an English one, the latter named with
  // "_EN"; those without the pair, such as atras_btn, serve both.
  for (const auto& [piece, name] :
       std::vector<std::pair<rt::ObjectPtr, std::string>>{{p.atras_btn, "atras_btn"},
                                                          {p.menu_btn, "menu_btn"},
                                                          {p.salir_btn.spanish, "salir_btn"},
                                                          {p.salir_btn.english, "salir_btn_EN"},
                                                          {p.no_salir_btn, "no_salir_btn"},
                                                          {p.fondo_btn, "fondo_btn"},
                                                          {p.fondo_recortado_btn, "fondo_recortado_btn"},
                                                          {p.menu_menu_btn.spanish, "menu_menu_btn"},
                                                          {p.menu_menu_btn.english, "menu_menu_btn_EN"},
                                                          {p.menu_menu2_btn.spanish, "menu_menu2_btn"},
                                                          {p.menu_menu2_btn.english, "menu_menu2_btn_EN"},
                                                          {p.espanol_btn.spanish, "espanol_btn"},
                                                          {p.ingles_btn.spanish, "ingles_btn"},
                                                          {p.espanol_btn.english, "espanol_btn_EN"},
                                                          {p.ingles_btn.english, "ingles_btn_EN"},
                                                          {p.menu_k_btn.spanish, "menu_k_btn"},
                                                          {p.menu_k_btn.english, "menu_k_btn_EN"},
                                                          {p.menu_k2_btn.spanish, "menu_k2_btn"},
                                                          {p.menu_k2_btn.english, "menu_k2_btn_EN"},
                                                          {p.ok_btn, "ok_btn"}}) {
    EXPECT_EQ(piece->name(), name);
  }
  // The box for k is looked up inside each language's holder under the same name, so neither
  // version may lack it or rename it.
  for (const auto& holder : {p.menu_k2_btn.spanish.ptr(), p.menu_k2_btn.english.ptr()}) {
    auto* f = holder->findChild("cajak2");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind(), rt::ObjectKind::TextField);
  }
  for (const auto& label : {p.menu_k_btn.spanish.ptr(), p.menu_k_btn.english.ptr()}) {
    ASSERT_EQ(label->kind(), rt::ObjectKind::Button);
    auto* b = static_cast<rt::Button*>(label.get());
    // Each button state has its own list of items, so the text must be the fifth item in all
    // three. The size is asserted first because index 4 needs five items.
    for (auto s : {rt::ButtonState::Up, rt::ButtonState::Over, rt::ButtonState::Down}) {
      ASSERT_GE(b->stateItems(s).size(), 5u);
      EXPECT_EQ(b->stateItems(s)[4].kind, rt::ItemKind::Text);
    }
  }
}

}  // namespace
}  // namespace cargas::app
