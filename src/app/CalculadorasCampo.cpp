// The field calculators: of one point charge (122) and of up to four charges at a point P (123).
#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "calc/Field.h"
#include "numeric/RedondearNumero.h"
#include "numeric/ShortestText.h"

namespace cargas::app {
namespace {

// The developers' trace of how each component of r_qp is formatted, raw and shown.
void trazarPosiciones(ControladorPrincipal& c, const calc::Vec3& r) {
  const std::string guiones(55, '-');
  c.debug().line("posiciones " + guiones);
  for (double v : {r.x, r.y, r.z}) {
    c.debug().line(numeric::shortestText(v));
    c.debug().line(numeric::redondear_numero(v));
  }
  c.debug().line("fin posiciones " + guiones);
}

}  // namespace

std::vector<Calculadora> calculadorasCampo() {
  std::vector<Calculadora> out;
  // Point 2 holds the field point P.
  out.push_back(
      {"clickCalcularCampo1",
       {"cajaRespuestaPosicionqp", "cajaRespuestaDistancia", "cajaRespuestaCampo", "cajaRespuestaCampoVector"},
       [](ControladorPrincipal& c, const Lectura& in) {
         const double q = in.q(1);
         const calc::Vec3 r = in.r(1);
         const calc::Vec3 p = in.r(2);
         const auto e = calc::fieldOfPointCharge(in.k(), q, r, p);
         trazarPosiciones(c, e.r_qp);
         c.escribir("cajaRespuestaPosicionqp", textoVector(e.r_qp, "m"));
         c.escribir("cajaRespuestaDistancia", textoEscalar(e.d, "m"));
         c.escribir("cajaRespuestaCampo", textoEscalar(e.magnitude, "N/C"));
         c.escribir("cajaRespuestaCampoVector", textoVector(e.Evector, "N/C"));
         return explain::explainPointField(e, in.entrada(1, 2), in.textos());
       }});
  // Four charges on points 1 to 4; point 5 holds P.
  out.push_back({"clickCalcularCampo2", {"cajaRespuestaCampo"}, [](ControladorPrincipal& c, const Lectura& in) {
                   const auto cargas = leerCargas(in, 4);
                   const auto e = calc::fieldOfCharges(in.k(), cargas, in.r(5));
                   c.escribir("cajaRespuestaCampo", textoVector(e.Evector, "N/C"));
                   return explain::explainField(e, in.entrada(4, 5), in.textos());
                 }});
  return out;
}

}  // namespace cargas::app
