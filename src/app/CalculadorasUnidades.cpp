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

// The exercise's fields are those of its catalogue row; Clear empties them and resets
// nothing else.
using Resolver = std::function<explain::Explanation(ControladorPrincipal&, const Nombres&, const Lectura&)>;

Calculadora ejercicio(const char* calcular, Resolver resolver) {
  Calculadora calc{calcular, {}, [resolver = std::move(resolver)](ControladorPrincipal& c, const Lectura& in) {
                     const Nombres campos = in.campos();
                     ponerLlano(c, campos);
                     return resolver(c, campos, in);
                   }};
  calc.reiniciar = [](ControladorPrincipal&, const Calculo&) {};
  return calc;
}

// Exercises 1 and 3: the one field that reads as non-zero is the source; every other field
// gets its value in that field's unit. Without exactly one source nothing is written.
// `unidades` names the exercise's unit set in the worked solution's texts.
template <std::size_t N>
Calculadora numerico(const char* calcular, const char* unidades,
                     tools::UnitConversion<N> (*convertir)(const std::array<double, N>&)) {
  return ejercicio(calcular, [convertir, unidades](ControladorPrincipal& c, const Nombres& campos, const Lectura& in) {
    if (campos.size() != N) return explain::Explanation{};
    std::array<double, N> valores{};
    std::array<explain::Typed, N> escritos{};
    for (std::size_t i = 0; i < N; ++i) {
      valores[i] = c.leer(campos[i]);
      escritos[i] = in.cargaEscrita(campos[i], 1).q;
    }
    const auto conversion = convertir(valores);
    if (conversion.source) {
      for (std::size_t t = 0; t < N; ++t) {
        if (t != *conversion.source) escribirCalculado(c, campos[t], numeric::redondear_numero(conversion.values[t]));
      }
    }
    return explain::explainConversion(unidades, escritos, conversion, in.textos());
  });
}

// Exercise 2: two units of equal size, so the text itself is copied into the empty field.
explain::Explanation copiar(ControladorPrincipal& c, const Nombres& campos, const Lectura& in) {
  auto* y1 = campos.size() == 2 ? c.campo(campos[0]) : nullptr;
  auto* y2 = campos.size() == 2 ? c.campo(campos[1]) : nullptr;
  if (y1 == nullptr || y2 == nullptr) return {};
  const std::array<explain::Typed, 2> escritos{in.cargaEscrita(campos[0], 1).q, in.cargaEscrita(campos[1], 1).q};
  if (y1->text.empty() != y2->text.empty()) {
    if (y2->text.empty()) escribirCalculado(c, campos[1], y1->text);
    else escribirCalculado(c, campos[0], y2->text);
  }
  return explain::explainCopy(escritos, in.textos());
}

}  // namespace

std::vector<Calculadora> calculadorasUnidades() {
  return {numerico<3>("clickCalcularUnidades1", "force", tools::convertForce),
          ejercicio("clickCalcularUnidades2", copiar),
          numerico<4>("clickCalcularUnidades3", "energy", tools::convertEnergy)};
}

}  // namespace cargas::app
