// Going back: the on-screen back and menu buttons, the back action by level and the
// exit confirmation.
#include "app/ControladorPrincipal.h"

namespace cargas::app {

void ControladorPrincipal::registrarAtras() {
  defUno("clickAtras", [this](rt::DisplayObject*) { cambiarNivel(); });
  defUno("clickMenuMouse", [this](rt::DisplayObject*) { clickMenu(); });
  defUno("clickSalir", [this](rt::DisplayObject*) { stage_.quit(); });
  defUno("clickNoSalir", [this](rt::DisplayObject*) {
    rt::DisplayObject* salir = pieza(piezas_.salir_btn);
    desconectar(piezas_.fondo_btn.get(), "clickNoHacerNada");
    desconectar(piezas_.no_salir_btn.get(), "clickNoSalir");
    desconectar(salir, "clickSalir");
    stage_.removeOverlay(salir);
    stage_.removeOverlay(piezas_.fondo_btn.get());
    stage_.removeOverlay(piezas_.no_salir_btn.get());
  });
}

void ControladorPrincipal::cambiarFondo(const rt::ObjectPtr& quitar, const rt::ObjectPtr& poner) {
  // The new background takes the old one's depth, so OK, added above the old one, stays
  // above the new one and usable.
  const size_t depth = stage_.overlayIndex(quitar.get());
  desconectar(quitar.get(), "clickNoHacerNada");
  stage_.removeOverlay(quitar.get());
  stage_.addOverlayAt(poner, depth);
  conectar(poner.get(), "clickNoHacerNada");
  poner->handCursor = false;
}

void ControladorPrincipal::ponerFondoCompleto() {
  const Pieza& recortado = piezas_.fondo_recortado_btn;
  if (!recortado.hecha() || !stage_.onOverlay(recortado.get())) return;
  cambiarFondo(piezas_.fondo_recortado_btn, piezas_.fondo_btn);
}

bool ControladorPrincipal::cerrarLista() {
  if (cargas_desplegado) {
    recogerCargas();
    return true;
  }
  if (longitudes_desplegado) {
    recogerLong();
    return true;
  }
  return false;
}

void ControladorPrincipal::cambiarNivel() {
  // The back action looks at the lists before the keypad; the BACK key the other way round.
  if (cerrarConfirmacion()) return;
  if (cerrarLista()) return;
  if (ocultarTeclado()) {
    ponerFondoCompleto();
    return;
  }
  if (menu_activado) {
    menu_activado = false;
    quitar_children_menu();
    return;
  }
  if (paneles_.cerrar()) return;
  const Pantalla* p = pantallaPorNivel(nivel);
  if (p == nullptr) return;  // the intro, or any level without a screen: nothing
  switch (p->tipo) {
    case Tipo::MenuPrincipal: preguntarSalir(); return;
    case Tipo::MenuTema:
      // The first button's run ends at frame 25, which enters the main menu.
      for (size_t i = 0; i < p->botones.size(); ++i) {
        if (auto* c = clip(p->botones[i].control)) c->gotoAndPlay(i == 0 ? "escena_anterior" : "seleccion");
      }
      return;
    default: {
      salirDePantalla();
      const Pantalla* padre = pantallaPorNivel(p->padre);
      if (padre != nullptr) entrarEscena(padre->escena, idioma());
      return;
    }
  }
}

void ControladorPrincipal::preguntarSalir() {
  nombrarFondo("a11y.dialog.exit");
  conectar(piezas_.fondo_btn.get(), "clickNoHacerNada");
  conectar(piezas_.no_salir_btn.get(), "clickNoSalir");
  piezas_.fondo_btn->handCursor = false;
  conectar(pieza(piezas_.salir_btn), "clickSalir");
  stage_.addOverlay(piezas_.salir_btn[idioma()]);
  stage_.addOverlay(piezas_.fondo_btn);
  stage_.addOverlay(piezas_.no_salir_btn);
}

}  // namespace cargas::app
