// The energy calculators: potential energy of a pair (142) and of a system of up to four
// charges (143), and the work carrying a charge Q between two points A and B (144).
#include <algorithm>
#include <array>

#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "calc/Energy.h"
#include "calc/Work.h"
#include "numeric/RedondearNumero.h"

namespace cargas::app {

// Builds the table entries behind three Calculate buttons, each pairing a handler name and its
// result fields with a lambda. When the button is tapped, registrarCalculadoras hands that lambda
// a fresh Lectura; the lambda reads the scaled inputs, calls the calc function, writes the result
// fields and returns the worked solution. A field written here must also stand in the entry's
// result list, since Clear empties the results from that list. No entry sets its own reset, so
// Clear falls back to inicializar_variables.
std::vector<Calculadora> calculadorasEnergia() {
  std::vector<Calculadora> out;
  out.push_back({"clickCalcularEnergia1",
                 {"cajaRespuestaPosicion12", "cajaRespuestaDistancia", "cajaRespuestaEnergia"},
                 [](ControladorPrincipal& c, const Lectura& in) {
                   // Named locals fix the reading order, both charges and then both points; as
                   // call arguments C++ would leave that order open.
                   const double q1 = in.q(1);
                   const double q2 = in.q(2);
                   const calc::Vec3 r1 = in.r(1);
                   const calc::Vec3 r2 = in.r(2);
                   const auto u = calc::pairEnergy(in.k(), q1, r1, q2, r2);
                   c.escribir("cajaRespuestaPosicion12", textoVector(u.r12, "m"));
                   c.escribir("cajaRespuestaDistancia", textoEscalar(u.d, "m"));
                   c.escribir("cajaRespuestaEnergia", textoEscalar(u.U, "J"));
                   return explain::explainPairEnergy(u, in.entrada(2, 2), in.textos());
                 }});
  out.push_back({"clickCalcularEnergia2", {"cajaRespuestaEnergia"}, [](ControladorPrincipal& c, const Lectura& in) {
                   const auto leidas = leerCargas(in, 4);
                   // The copy has no bounds check, so the 4 charges read must never outnumber
                   // kSystemCharges.
                   std::array<calc::PointCharge, calc::kSystemCharges> cargas{};
                   std::copy(leidas.begin(), leidas.end(), cargas.begin());
                   const auto e = calc::systemEnergy(in.k(), cargas);
                   c.escribir("cajaRespuestaEnergia", " " + textoEscalar(e.E, "J"));
                   return explain::explainSystemEnergy(e, in.entrada(4, 4), in.textos());
                 }});
  // Q has no number of its own: it takes the fifth charge unit. A and B take their own
  // length units, whose infinity option puts the point at infinity whatever its fields hold.
  out.push_back({"clickCalcularEnergia4",
                 {"cajaRespuestaTrabajo", "cajaRespuestaExpresion"},
                 [](ControladorPrincipal& c, const Lectura& in) {
                   std::array<calc::PointCharge, 4> fuentes{};
                   // Number n lands at index n - 1, so charge 4 fills fuentes[3]; its point must
                   // go to the same index below.
                   for (int n = 1; n <= 4; ++n) fuentes[static_cast<size_t>(n - 1)].q = in.q(n);
                   const double Q = in.campo("cajaQ") * c.factor_q[4];
                   const calc::Vec3 A = in.punto("A", c.factor_rA);
                   const calc::Vec3 B = in.punto("B", c.factor_rB);
                   for (int n = 1; n <= 4; ++n) fuentes[static_cast<size_t>(n - 1)].r = in.r(n);
                   // Exact comparison works only while the selector stores kFactorInfinito itself,
                   // not a computed value.
                   const bool aInfinito = c.factor_rA == ControladorPrincipal::kFactorInfinito;
                   const bool bInfinito = c.factor_rB == ControladorPrincipal::kFactorInfinito;
                   const auto w = calc::workBetweenPoints(in.k(), Q, A, aInfinito, B, bInfinito, fuentes);
                   using numeric::redondear_numero;
                   // Both potentials are rounded for display only; the work comes from w.W, not
                   // from these texts.
                   c.escribir("cajaRespuestaExpresion",
                              "VA= " + redondear_numero(w.VA) + " V        VB= " + redondear_numero(w.VB) + " V");
                   c.escribir("cajaRespuestaTrabajo", " " + textoEscalar(w.W, "J"));
                   // The call covers only numbered charges and points, so Q, A and B are added by
                   // hand, with the same factors as the calculation.
                   explain::Entry entrada = in.entrada(4, 4);
                   entrada.Q = in.cargaEscrita("cajaQ", c.factor_q[4]);
                   entrada.A = in.puntoEscrito("A", c.factor_rA);
                   entrada.B = in.puntoEscrito("B", c.factor_rB);
                   return explain::explainWork(w, entrada, in.textos());
                 }});
  return out;
}

}  // namespace cargas::app
