// Every scene holds every control its entry wiring names, and wires the handler of its
// own language: English scenes the "_EN" twins, Spanish scenes never a twin.
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "runtime/Clip.h"
#include "support/AppFixture.h"

namespace cargas::app {
namespace {

using cargas::testing::AppFixture;

const char* kKeypad[] = {"tecla0_btn", "tecla1_btn", "tecla2_btn", "tecla3_btn", "tecla4_btn", "tecla5_btn",
                         "tecla6_btn", "tecla7_btn", "tecla8_btn", "tecla9_btn", "tecla_menos_btn",
                         "tecla_mas_btn", "tecla_coma_btn", "tecla_anterior_btn", "tecla_siguiente_btn",
                         "tecla_atras_btn", "fondo_teclado_mc"};

bool endsWithEn(const std::string& s) { return s.size() > 3 && s.compare(s.size() - 3, 3, "_EN") == 0; }

class Wiring : public AppFixture {
 protected:
  void expectWired(const std::string& scene, const char* control, const std::string& handler, bool english) {
    rt::DisplayObject* o = stage->scene()->find(control);
    ASSERT_NE(o, nullptr) << scene << " lacks " << control;
    const std::string want = english && !sinGemelo(handler) ? handler + "_EN" : handler;
    const auto names = o->kind() == rt::ObjectKind::TextField
                           ? static_cast<rt::TextField*>(o)->focusIn.names()
                           : o->click.names();
    ASSERT_EQ(names.size(), 1u) << scene << " " << control;
    EXPECT_EQ(names[0], want) << scene << " " << control;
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
      for (const char* k : kKeypad) EXPECT_NE(stage->scene()->clip(k), nullptr) << k;
      if (p.tipo == Tipo::Calculadora) {
        for (int k = 1; k <= 5; ++k) {
          if (!p.selectoresCarga().empty()) {
            EXPECT_NE(stage->scene()->clip("q_unidad" + std::to_string(k) + "_btn"), nullptr);
          }
          EXPECT_NE(stage->scene()->clip("r_unidad" + std::to_string(k) + "_btn"), nullptr);
        }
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

TEST_F(Wiring, MenuButtonsUseTheClipClassOfTheirLanguage) {
  toMainMenu();
  for (const ClaseMenu& cls : clasesMenu()) {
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
  for (const auto& [piece, name] : std::vector<std::pair<rt::ObjectPtr, std::string>>{
           {p.atras_btn, "atras_btn"}, {p.menu_btn, "menu_btn"}, {p.salir_btn.spanish, "salir_btn"},
           {p.salir_btn.english, "salir_btn_EN"}, {p.no_salir_btn, "no_salir_btn"}, {p.fondo_btn, "fondo_btn"},
           {p.fondo_recortado_btn, "fondo_recortado_btn"}, {p.menu_menu_btn.spanish, "menu_menu_btn"},
           {p.menu_menu_btn.english, "menu_menu_btn_EN"}, {p.menu_menu2_btn.spanish, "menu_menu2_btn"},
           {p.menu_menu2_btn.english, "menu_menu2_btn_EN"}, {p.espanol_btn.spanish, "espanol_btn"},
           {p.ingles_btn.spanish, "ingles_btn"}, {p.espanol_btn.english, "espanol_btn_EN"},
           {p.ingles_btn.english, "ingles_btn_EN"}, {p.menu_k_btn.spanish, "menu_k_btn"},
           {p.menu_k_btn.english, "menu_k_btn_EN"}, {p.menu_k2_btn.spanish, "menu_k2_btn"},
           {p.menu_k2_btn.english, "menu_k2_btn_EN"}, {p.ok_btn, "ok_btn"}}) {
    EXPECT_EQ(piece->name(), name);
  }
  for (const auto& holder : {p.menu_k2_btn.spanish, p.menu_k2_btn.english}) {
    auto* f = holder->findChild("cajak2");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind(), rt::ObjectKind::TextField);
  }
  for (const auto& label : {p.menu_k_btn.spanish, p.menu_k_btn.english}) {
    ASSERT_EQ(label->kind(), rt::ObjectKind::Button);
    auto* b = static_cast<rt::Button*>(label.get());
    for (auto s : {rt::ButtonState::Up, rt::ButtonState::Over, rt::ButtonState::Down}) {
      ASSERT_GE(b->stateItems(s).size(), 5u);
      EXPECT_EQ(b->stateItems(s)[4].kind, rt::ItemKind::Text);
    }
  }
}

}  // namespace
}  // namespace cargas::app
