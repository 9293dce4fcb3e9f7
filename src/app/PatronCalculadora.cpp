/*
 * Turns the current screen's fields into scaled numbers for a computation, and into typed entries,
 * text and value beside the factor, for its worked solution. Both paths read values through the
 * same controller and unit factors, so the explanation starts from the inputs that were computed.
 */
#include "app/PatronCalculadora.h"

#include "app/ControladorPrincipal.h"
#include "numeric/RedondearNumero.h"

namespace cargas::app {

double Lectura::campo(const std::string& name) const { return c_.leer(name); }

// Charges count from 1 but factors from index 0: q(2) reads cajaq2 and multiplies by factor_q[1].
double Lectura::q(int n) const { return c_.leer("cajaq" + std::to_string(n)) * c_.factor_q[n - 1]; }

calc::Vec3 Lectura::r(int n) const { return punto(std::to_string(n), c_.factor_r[n - 1]); }

calc::Vec3 Lectura::punto(const std::string& s, double factor) const {
  return {c_.leer("cajax" + s) * factor, c_.leer("cajay" + s) * factor, c_.leer("cajaz" + s) * factor};
}

double Lectura::k() const { return c_.k; }

explain::TypedCharge Lectura::cargaEscrita(const std::string& campo, double factor) const {
  const rt::TextField* f = c_.campo(campo);
  // The value stays unscaled, with its factor alongside; a missing field gives empty text.
  return {{f ? f->text : "", c_.leer(campo)}, factor};
}

explain::TypedPoint Lectura::puntoEscrito(const std::string& s, double factor) const {
  explain::TypedPoint p;
  const char* ejes[] = {"cajax", "cajay", "cajaz"};
  // Just the text and value are kept here, so the 1 is discarded; one factor serves all three
  // axes.
  for (std::size_t i = 0; i < 3; ++i) p.xyz[i] = cargaEscrita(ejes[i] + s, 1).q;
  p.factor = factor;
  // Infinity is told by the chosen factor, not by the coordinates typed.
  p.atInfinity = factor == ControladorPrincipal::kFactorInfinito;
  return p;
}

explain::Entry Lectura::entrada(int cargas, int puntos) const {
  explain::Entry in;
  for (int n = 1; n <= cargas; ++n) in.q.push_back(cargaEscrita("cajaq" + std::to_string(n), c_.factor_q[n - 1]));
  for (int n = 1; n <= puntos; ++n) in.r.push_back(puntoEscrito(std::to_string(n), c_.factor_r[n - 1]));
  return in;
}

explain::Texts Lectura::textos() const { return c_.textos(); }

std::string textoVector(const calc::Vec3& v, const std::string& unidad) {
  using numeric::redondear_numero;
  const std::string texto =
      "( " + redondear_numero(v.x) + " , " + redondear_numero(v.y) + " , " + redondear_numero(v.z) + " )";
  return unidad.empty() ? texto : texto + " " + unidad;
}

std::string textoEscalar(double v, const std::string& unidad) { return numeric::redondear_numero(v) + " " + unidad; }

}  // namespace cargas::app
