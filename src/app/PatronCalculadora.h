// The calculator pattern, written once: Calculate hides the keypad and resets the
// highlights, reads every field through the typed-number reading, scales by the unit
// factors, computes, formats and writes; Clear empties the calculator and resets the
// factors. Each screen supplies only its fields, its computation and its result texts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Catalogo.h"
#include "calc/Vec3.h"
#include "explain/Explain.h"

namespace cargas::app {

class ControladorPrincipal;

// Reads the current screen's fields as numbers, scaled by their unit factors.
class Lectura {
 public:
  Lectura(const ControladorPrincipal& c, const Calculo& calculo) : c_(c), calculo_(calculo) {}
  // The calculator's own input fields, as its catalogue row lists them.
  Nombres campos() const { return app::campos(calculo_.datos); }
  double campo(const std::string& name) const;                       // unscaled
  double q(int n) const;                                             // cajaqN × factor_qN, in C
  calc::Vec3 r(int n) const;                                         // point N × factor_rN, in m
  calc::Vec3 punto(const std::string& suffix, double factor) const;  // cajax<s>, cajay<s>, cajaz<s> × factor
  double k() const;
  // The fields as typed, for the worked solution: a charge field with its unit factor, a
  // point's three fields, and charges 1..cargas with points 1..puntos (cajaqN, cajaxN …).
  explain::TypedCharge cargaEscrita(const std::string& campo, double factor) const;
  explain::TypedPoint puntoEscrito(const std::string& suffix, double factor) const;
  explain::Entry entrada(int cargas, int puntos) const;
  explain::Texts textos() const;

 private:
  const ControladorPrincipal& c_;
  const Calculo& calculo_;
};

// Result texts: "( x , y , z ) unit" and "value unit", numbers through redondear_numero.
std::string textoVector(const calc::Vec3& v, const std::string& unidad);
std::string textoEscalar(double v, const std::string& unidad);

// The computation behind one calculator of the catalogue; its inputs and selectors are
// the catalogue row's.
struct Calculadora {
  const char* calcular;  // the Calculate handler, as the catalogue row names it
  std::vector<std::string> resultados;
  // Computes from the scaled inputs, writes the result fields and returns the worked
  // solution of that same computation.
  std::function<explain::Explanation(ControladorPrincipal&, const Lectura&)> computar;
  // What Clear resets after emptying the calculator; null: every unit factor, `numero`
  // and the current field (`inicializar_variables`). Screens with several calculators
  // reset only their own.
  std::function<void(ControladorPrincipal&, const Calculo&)> reiniciar = nullptr;
};

// The computations of every screen.
const std::vector<Calculadora>& calculadoras();
// The computation behind a Calculate handler, or null.
const Calculadora* calculadora(const std::string& calcular);

}  // namespace cargas::app
