// The force calculators: between two charges (112) and the net force on a charge (113).
#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "calc/Force.h"

namespace cargas::app {

// Builds the entries for two force calculators, one for a pair of charges and one for the net
// force on the first of five. Each lambda reads its inputs through Lectura, passes them to a calc
// function, writes the vectors and scalars with their units, and returns the worked solution built
// from that same result and the entry as typed.
std::vector<Calculadora> calculadorasFuerza() {
  std::vector<Calculadora> out;
  out.push_back({"clickCalcularFuerza1",
                 {"cajaRespuestaPosicion12", "cajaRespuestaPosicion21", "cajaRespuestaDistancia", "cajaRespuestaFuerza",
                  "cajaRespuestaFuerza12", "cajaRespuestaFuerza21"},
                 [](ControladorPrincipal& c, const Lectura& in) {
                   const auto f = calc::forceBetweenTwoCharges(in.k(), in.q(1), in.r(1), in.q(2), in.r(2));
                   c.escribir("cajaRespuestaPosicion12", textoVector(f.r12, "m"));
                   c.escribir("cajaRespuestaPosicion21", textoVector(f.r21, "m"));
                   c.escribir("cajaRespuestaDistancia", textoEscalar(f.d, "m"));
                   c.escribir("cajaRespuestaFuerza", textoEscalar(f.magnitude, "N"));
                   c.escribir("cajaRespuestaFuerza12", textoVector(f.F12, "N"));
                   c.escribir("cajaRespuestaFuerza21", textoVector(f.F21, "N"));
                   return explain::explainForce(f, in.entrada(2, 2), in.textos());
                 }});
  // Charge 1 receives the force; charges 2 to 5 exert it.
  out.push_back({"clickCalcularFuerza2", {"cajaRespuestaFuerza1"}, [](ControladorPrincipal& c, const Lectura& in) {
                   const auto cargas = leerCargas(in, 5);
                   // Index 0 is charge 1 and subspan(1) views indexes 1 to 4, charges 2 to 5,
                   // without copying, so cargas must outlive the call and hold at least one
                   // element.
                   const auto f = calc::netForceOnCharge1(in.k(), cargas[0], std::span(cargas).subspan(1));
                   c.escribir("cajaRespuestaFuerza1", textoVector(f.F1, "N"));
                   return explain::explainNetForce(f, in.entrada(5, 5), in.textos());
                 }});
  return out;
}

}  // namespace cargas::app
