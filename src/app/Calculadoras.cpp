// Registers the Calculate and Clear handlers of every calculator on the common pattern.
#include "app/ControladorPrincipal.h"
#include "app/Calculadoras.h"
#include "app/PatronCalculadora.h"

namespace cargas::app {
void ControladorPrincipal::registrarCalculadoras() {
  for (const Calculadora& calc : calculadoras()) {
    const Calculadora* c = &calc;
    def(c->calcular, [this, c](Idioma, rt::DisplayObject*) {
      ocultarTeclado();
      if (c->reiniciarResaltes) desactivar_bordes();
      Lectura lectura(*this);
      c->computar(*this, lectura);
      stage_.markDirty();
    });
    def(c->limpiar, [this, c](Idioma, rt::DisplayObject*) {
      vaciar(*this, c->entradas, c->resultados, c->selectores);
      if (c->reiniciar) c->reiniciar(*this);
      else inicializar_variables();
      stage_.markDirty();
    });
  }
  // Every handler that the screens wire exists from the start, so the wiring is whole
  // even for a screen whose behaviour does nothing yet.
  for (const auto& p : pantallas()) {
    for (const auto* list : {&p.botones, &p.acciones}) {
      for (const auto& e : *list) {
        if (!hasHandler(e.handler)) def(e.handler, [](Idioma, rt::DisplayObject*) {});
      }
    }
  }
}

}  // namespace cargas::app
