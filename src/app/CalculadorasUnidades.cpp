// The three unit exercises of screen 172. Every field is both input and result, there are
// no unit selectors, and a computed value is shown inverted (white on black) so that the
// typed source stands out. Each exercise touches only its own fields: its Calculate resets
// its own colours instead of the screen's highlights, and its Clear resets nothing else.
#include <array>
#include <cstddef>

#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"
#include "numeric/RedondearNumero.h"
#include "tools/UnitExercises.h"

namespace cargas::app {
namespace {

constexpr rt::Color kBlanco = 0xFFFFFF;
constexpr rt::Color kNegro = 0x000000;

void ponerLlano(ControladorPrincipal& c, const Nombres& campos) {
  for (const auto& name : campos) {
    if (auto* f = c.campo(name)) {
      f->textColor = kNegro;
      f->background = kBlanco;
    }
  }
}

void escribirCalculado(ControladorPrincipal& c, const std::string& name, const std::string& text) {
  c.escribir(name, text);
  if (auto* f = c.campo(name)) {
    f->background = kNegro;
    f->textColor = kBlanco;
  }
}

Calculadora ejercicio(const char* calcular, const char* limpiar, Nombres campos,
                      std::function<void(ControladorPrincipal&)> resolver) {
  Calculadora calc{calcular, limpiar, campos, {}, {},
                   [campos, resolver = std::move(resolver)](ControladorPrincipal& c, const Lectura&) {
                     ponerLlano(c, campos);
                     resolver(c);
                   }};
  // Clear empties the exercise's fields and resets nothing else.
  calc.reiniciar = [](ControladorPrincipal&) {};
  calc.reiniciarResaltes = false;
  return calc;
}

// Exercises 1 and 3: the one field that reads as non-zero is the source; every other field
// gets its value in that field's unit. Without exactly one source nothing is written.
template <std::size_t N>
Calculadora numerico(const char* calcular, const char* limpiar, const std::array<const char*, N>& nombres,
                     tools::UnitConversion<N> (*convertir)(const std::array<double, N>&)) {
  const Nombres campos(nombres.begin(), nombres.end());
  return ejercicio(calcular, limpiar, campos, [campos, convertir](ControladorPrincipal& c) {
    std::array<double, N> valores{};
    for (std::size_t i = 0; i < N; ++i) valores[i] = c.leer(campos[i]);
    const auto conversion = convertir(valores);
    if (!conversion.source) return;
    for (std::size_t t = 0; t < N; ++t) {
      if (t != *conversion.source) escribirCalculado(c, campos[t], numeric::redondear_numero(conversion.values[t]));
    }
  });
}

// Exercise 2: two units of equal size, so the text itself is copied into the empty field.
void copiar(ControladorPrincipal& c) {
  auto* y1 = c.campo("cajay1");
  auto* y2 = c.campo("cajay2");
  if (y1 == nullptr || y2 == nullptr || y1->text.empty() == y2->text.empty()) return;
  if (y2->text.empty()) escribirCalculado(c, "cajay2", y1->text);
  else escribirCalculado(c, "cajay1", y2->text);
}

}  // namespace

std::vector<Calculadora> calculadorasUnidades() {
  std::vector<Calculadora> out;
  out.push_back(numerico<3>("clickCalcularUnidades1", "limpiar_pantalla71", {"cajax1", "cajax2", "cajax3"},
                            tools::convertForce));
  out.push_back(ejercicio("clickCalcularUnidades2", "limpiar_pantalla72", {"cajay1", "cajay2"}, copiar));
  out.push_back(numerico<4>("clickCalcularUnidades3", "limpiar_pantalla73", {"cajaz1", "cajaz2", "cajaz3", "cajaz4"},
                            tools::convertEnergy));
  return out;
}

}  // namespace cargas::app
