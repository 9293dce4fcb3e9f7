// Registers the Calculate and Clear handlers of every calculator in the catalogue on the
// common pattern, each with the computation the calculator table holds under its name.
#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "app/PatronCalculadora.h"

namespace cargas::app {

void ControladorPrincipal::registrarCalculadoras() {
  for (const Pantalla& p : pantallas()) {
    for (const Calculo& calculo : p.calculos) {
      const Calculo* propio = &calculo;
      const Calculadora* c = calculadora(calculo.calcular.handler);
      if (c == nullptr) {
        fallo(std::string("screen ") + p.escena + ": no calculator computes '" + calculo.calcular.handler + "'");
        continue;
      }
      def(calculo.calcular.handler, [this, c, propio](rt::Language, rt::DisplayObject*) {
        ocultarTeclado();
        desactivar_bordes();
        Lectura lectura(*this, *propio);
        guardarPasos(*propio, c->computar(*this, lectura));
        stage_.markDirty();
      });
      def(calculo.limpiar.handler, [this, c, propio](rt::Language, rt::DisplayObject*) {
        vaciar(*this, campos(propio->datos), c->resultados, selectores(propio->datos));
        olvidarPasos(propio);
        if (c->reiniciar) c->reiniciar(*this, *propio);
        else inicializar_variables();
        stage_.markDirty();
      });
    }
  }
  for (const Calculadora& c : calculadoras()) {
    if (!hasHandler(c.calcular)) fallo(std::string("calculator '") + c.calcular + "' is on no screen of the catalogue");
  }
}

}  // namespace cargas::app
