// Going forward: animated menu buttons, navigation buttons and the pause toggle of the
// prefixes example. A menu click only starts runs; the chosen button's own frame
// action changes the scene.
#include "app/ControladorPrincipal.h"

namespace cargas::app {

void ControladorPrincipal::registrarMenus() {
  // Menu buttons: the clicked one plays "click", its siblings "seleccion".
  for (const auto& p : pantallas()) {
    if (p.tipo != Tipo::MenuPrincipal && p.tipo != Tipo::MenuTema) continue;
    for (const auto& chosen : p.botones) {
      const Pantalla* menu = &p;
      const std::string elegido = chosen.control;
      def(chosen.handler, [this, menu, elegido](rt::Language, rt::DisplayObject*) {
        for (const auto& b : menu->botones) {
          if (auto* c = clip(b.control)) c->gotoAndPlay(elegido == b.control ? "click" : "seleccion");
        }
      });
    }
  }
  // Frame actions of the clip classes: frame 19 enters the target, frame 25 the main menu.
  for (const auto& c : clasesMenu()) {
    for (rt::Language idioma : rt::kLanguages) {
      const std::string cls = idioma == rt::Language::Spanish ? c.espanol : c.ingles;
      const std::string target = c.cuadro19;
      stage_.setClassFrameAction(cls, 19, [this, target, idioma](rt::Clip&) { entrarEscena(target, idioma); });
      if (c.cuadro25) {
        stage_.setClassFrameAction(cls, 25, [this, idioma](rt::Clip&) { entrarEscena(kMenuInicial, idioma); });
      }
    }
  }
  // Navigation buttons: pressed look, then the scene jump of their "ir" operation.
  for (const auto& n : navegaciones()) {
    const std::string escena = n.escena;
    def(n.ir, [this, escena](rt::Language idioma, rt::DisplayObject*) { entrarEscena(escena, idioma); });
    const std::string ir = n.ir;
    def(n.handler, [this, ir](rt::Language idioma, rt::DisplayObject* boton) {
      if (boton != nullptr && boton->kind() == rt::ObjectKind::Clip) static_cast<rt::Clip*>(boton)->gotoAndStop(2);
      salirDePantalla();
      call(handlerEn(ir, idioma));
    });
  }
  // The prefixes example: each language's scene keeps its own pause flag.
  def("parar_seguir", [this](rt::Language idioma, rt::DisplayObject*) {
    bool& paused = idioma == rt::Language::English ? pausa_EN : pausa;
    rt::Clip* ejemplo = clip("ejemplo1");
    rt::Clip* icono = clip("play_pause");
    if (!paused) {
      paused = true;
      if (ejemplo) ejemplo->stop();
      if (icono) icono->gotoAndStop(2);
    } else {
      paused = false;
      if (ejemplo) ejemplo->play();
      if (icono) icono->gotoAndStop(1);
    }
    stage_.markDirty();
  });
}

}  // namespace cargas::app
