// Going forward: animated menu buttons, navigation buttons and the pause toggle of the
// prefixes example. A menu click only starts runs; the chosen button's own frame
// action changes the scene.
#include "app/ControladorPrincipal.h"

namespace cargas::app {

void ControladorPrincipal::registrarMenus() {
  for (const auto& p : pantallas()) {
    if (p.tipo == Tipo::MenuPrincipal || p.tipo == Tipo::MenuTema) registrarMenu(p);
  }
  registrarClasesMenu();
  for (const auto& n : navegaciones()) registrarNavegacion(n);
  def("parar_seguir", [this](rt::Language idioma, rt::DisplayObject*) { pararSeguir(idioma); });
}

void ControladorPrincipal::registrarMenu(const Pantalla& menu) {
  // Menu buttons: the clicked one plays "click", its siblings "seleccion".
  for (const auto& chosen : menu.botones) {
    const std::string elegido = chosen.control;
    def(chosen.handler, [this, &menu, elegido](rt::Language, rt::DisplayObject*) {
      for (const auto& b : menu.botones) {
        if (auto* c = clip(b.control)) c->gotoAndPlay(elegido == b.control ? "click" : "seleccion");
      }
    });
  }
}

void ControladorPrincipal::registrarClasesMenu() {
  // Frame actions of the clip classes: frame 19 enters the target, frame 25 the main menu.
  for (const auto& c : clasesMenu()) {
    for (rt::Language idioma : rt::kLanguages) {
      const std::string cls = idioma == rt::Language::Spanish ? c.espanol : c.ingles;
      const std::string target = c.cuadro19;
      stage_.setClassFrameAction(cls, 19, [this, target, idioma](rt::Clip&) { entrarEscena(target, idioma); });
      if (!c.cuadro25) continue;
      stage_.setClassFrameAction(cls, 25, [this, idioma](rt::Clip&) { entrarEscena(kMenuInicial, idioma); });
    }
  }
}

void ControladorPrincipal::registrarNavegacion(const Navegacion& n) {
  // Navigation buttons: pressed look, then the scene jump of their "ir" operation.
  const std::string escena = n.escena;
  def(n.ir, [this, escena](rt::Language idioma, rt::DisplayObject*) { entrarEscena(escena, idioma); });
  const std::string ir = n.ir;
  def(n.handler, [this, ir](rt::Language idioma, rt::DisplayObject* boton) {
    if (boton != nullptr && boton->kind() == rt::ObjectKind::Clip) static_cast<rt::Clip*>(boton)->gotoAndStop(2);
    salirDePantalla();
    call(handlerEn(ir, idioma));
  });
}

void ControladorPrincipal::pararSeguir(rt::Language idioma) {
  // The prefixes example: each language's scene keeps its own pause flag.
  bool& paused = idioma == rt::Language::English ? pausa_EN : pausa;
  paused = !paused;
  if (rt::Clip* ejemplo = clip("ejemplo1")) {
    if (paused) ejemplo->stop();
    else ejemplo->play();
  }
  if (rt::Clip* icono = clip("play_pause")) icono->gotoAndStop(paused ? 2 : 1);
  stage_.markDirty();
}

}  // namespace cargas::app
