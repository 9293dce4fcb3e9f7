// The potential calculators: of one point charge (132) and of up to four charges at a point P
// (133). Their scalar results carry one space in front of the number.
#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "calc/Potential.h"

namespace cargas::app {

std::vector<Calculadora> calculadorasPotencial() {
  std::vector<Calculadora> out;
  // Point 2 holds P.
  out.push_back({"clickCalcularPotencial1",
                 {"cajaRespuestaPosicionqp", "cajaRespuestaDistancia", "cajaRespuestaPotencial"},
                 [](ControladorPrincipal& c, const Lectura& in) {
                   const double q = in.q(1);
                   const calc::Vec3 r = in.r(1);
                   const calc::Vec3 p = in.r(2);
                   const auto v = calc::potentialOfPointCharge(in.k(), q, r, p);
                   c.escribir("cajaRespuestaPosicionqp", textoVector(v.r_qp, "m"));
                   c.escribir("cajaRespuestaDistancia", " " + textoEscalar(v.d, "m"));
                   c.escribir("cajaRespuestaPotencial", " " + textoEscalar(v.V, "V"));
                   return explain::explainPointPotential(v, in.entrada(1, 2), in.textos());
                 }});
  // Four charges on points 1 to 4; point 5 holds P.
  out.push_back({"clickCalcularPotencial2", {"cajaRespuestaPotencial"}, [](ControladorPrincipal& c, const Lectura& in) {
                   const auto cargas = leerCargas(in, 4);
                   const auto v = calc::potentialOfCharges(in.k(), cargas, in.r(5));
                   c.escribir("cajaRespuestaPotencial", " " + textoEscalar(v.V, "V"));
                   return explain::explainPotential(v, in.entrada(4, 5), in.textos());
                 }});
  return out;
}

}  // namespace cargas::app
