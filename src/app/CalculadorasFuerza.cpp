// The force calculators: between two charges (112) and the net force on a charge (113).
#include "app/ControladorPrincipal.h"
#include "app/PatronCalculadora.h"
#include "calc/Force.h"

namespace cargas::app {

std::vector<Calculadora> calculadorasFuerza() {
  std::vector<Calculadora> out;
  out.push_back({"clickCalcularFuerza1", "limpiar_pantalla12",
                 {"cajaq1", "cajaq2", "cajax1", "cajay1", "cajaz1", "cajax2", "cajay2", "cajaz2"},
                 {"cajaRespuestaPosicion12", "cajaRespuestaPosicion21", "cajaRespuestaDistancia",
                  "cajaRespuestaFuerza", "cajaRespuestaFuerza12", "cajaRespuestaFuerza21"},
                 {"q1_unidad_btn", "q2_unidad_btn", "r1_unidad_btn", "r2_unidad_btn"},
                 [](ControladorPrincipal& c, const Lectura& in) {
                   const auto f = calc::forceBetweenTwoCharges(in.k(), in.q(1), in.r(1), in.q(2), in.r(2));
                   c.escribir("cajaRespuestaPosicion12", textoVector(f.r12, "m"));
                   c.escribir("cajaRespuestaPosicion21", textoVector(f.r21, "m"));
                   c.escribir("cajaRespuestaDistancia", textoEscalar(f.d, "m"));
                   c.escribir("cajaRespuestaFuerza", textoEscalar(f.magnitude, "N"));
                   c.escribir("cajaRespuestaFuerza12", textoVector(f.F12, "N"));
                   c.escribir("cajaRespuestaFuerza21", textoVector(f.F21, "N"));
                 }});
  return out;
}

}  // namespace cargas::app
