// The two vector calculators of screen 162: the vector between two points, and the modulus
// and unit vector of a typed vector. Each Clear resets its own calculator only, so the full
// factor reset of the pattern, which would also drop the other calculator's units and empty
// its current field, is replaced by resetting this calculator's own length factors.
#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "numeric/RedondearNumero.h"
#include "numeric/ShortestText.h"
#include "tools/Vectors.h"

namespace cargas::app {
namespace {

// Clear resets the length factors of this calculator's own selectors.
Calculadora vectorial(const char* calcular, Nombres resultados,
                      std::function<explain::Explanation(ControladorPrincipal&, const Lectura&)> computar) {
  Calculadora calc{calcular, std::move(resultados), std::move(computar)};
  calc.reiniciar = [](ControladorPrincipal& c, const Calculo& propio) {
    for (const auto& s : selectores(propio.datos)) {
      const int n = ControladorPrincipal::numeroDeSelector(s);
      if (n >= 1 && n <= 5) c.factor_r[static_cast<size_t>(n - 1)] = 1;
    }
    c.numero = 0;
  };
  return calc;
}

// The developers' trace of the unit vector: each component raw and as shown.
void trazarUnitario(ControladorPrincipal& c, const calc::Vec3& u) {
  for (double v : {u.x, u.y, u.z}) {
    c.debug().line(numeric::shortestText(v));
    c.debug().line(numeric::redondear_numero(v));
  }
}

}  // namespace

std::vector<Calculadora> calculadorasVectores() {
  std::vector<Calculadora> out;
  out.push_back(vectorial("clickCalcularVectores1",
                          {"cajaRespuestaPosicion12", "cajaRespuestaDistancia", "cajaRespuestaUnitario"},
                          [](ControladorPrincipal& c, const Lectura& in) {
                            const calc::Vec3 r1 = in.r(1);
                            const calc::Vec3 r2 = in.r(2);
                            const auto v = tools::vectorBetweenPoints(r1, r2);
                            trazarUnitario(c, v.u);
                            c.escribir("cajaRespuestaPosicion12", textoVector(v.r12, "m"));
                            c.escribir("cajaRespuestaDistancia", textoEscalar(v.m, "m"));
                            // A unit vector is a bare direction: it has no unit.
                            c.escribir("cajaRespuestaUnitario", textoVector(v.u, ""));
                            return explain::explainVectorBetween(v, in.entrada(0, 2), in.textos());
                          }));
  // The vector's fields carry no number; its unit is the third length selector.
  out.push_back(vectorial("clickCalcularVectores2", {"cajaRespuestaDistancia2", "cajaRespuestaUnitario2"},
                          [](ControladorPrincipal& c, const Lectura& in) {
                            const auto v = tools::modulusAndUnitVector(in.punto("", c.factor_r[2]));
                            c.escribir("cajaRespuestaDistancia2", textoEscalar(v.m, "m"));
                            c.escribir("cajaRespuestaUnitario2", textoVector(v.u, ""));
                            explain::Entry entrada;
                            entrada.r.push_back(in.puntoEscrito("", c.factor_r[2]));
                            return explain::explainModulus(v, entrada, in.textos());
                          }));
  return out;
}

}  // namespace cargas::app
