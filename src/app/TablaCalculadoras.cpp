// The table of every calculator's computation, gathered from the topic files, and the
// reading and clearing helpers they share.
#include "app/Calculadoras.h"
#include "app/ControladorPrincipal.h"

namespace cargas::app {

const std::vector<Calculadora>& calculadoras() {
  // Built on the first call and kept until the program ends, so the pointers calculadora() hands
  // out, which the registered handlers capture, stay valid.
  static const std::vector<Calculadora> table = [] {
    std::vector<Calculadora> all;
    for (auto group : {calculadorasFuerza, calculadorasCampo, calculadorasPotencial, calculadorasEnergia,
                       calculadorasVectores, calculadorasUnidades}) {
      auto part = group();
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return table;
}

const Calculadora* calculadora(const std::string& calcular) {
  for (const auto& c : calculadoras()) {
    // Compares the text, not the pointers; if two entries shared a name, the earlier would win.
    if (calcular == c.calcular) return &c;
  }
  return nullptr;
}

std::vector<calc::PointCharge> leerCargas(const Lectura& in, int hasta) {
  // Charge n fills slot n - 1, so hasta = 3 reads charges and points 1 to 3. A negative count
  // would become a huge size in the cast.
  std::vector<calc::PointCharge> out(static_cast<size_t>(hasta));
  for (int n = 1; n <= hasta; ++n) out[static_cast<size_t>(n - 1)].q = in.q(n);
  for (int n = 1; n <= hasta; ++n) out[static_cast<size_t>(n - 1)].r = in.r(n);
  return out;
}

void vaciar(ControladorPrincipal& c, const Nombres& entradas, const Nombres& resultados, const Nombres& selectores) {
  for (const auto& name : entradas) {
    if (auto* f = c.campo(name)) f->background = 0xFFFFFF;
  }
  for (const auto& name : entradas) c.escribir(name, "");
  for (const auto& name : resultados) c.escribir(name, "");
  // Selectors return to their first frame; the Clear handler resets the unit factors after this
  // call.
  for (const auto& name : selectores) {
    if (auto* s = c.clip(name)) s->gotoAndStop(1);
  }
}

}  // namespace cargas::app
