#include "app/Calculadoras.h"

#include "app/ControladorPrincipal.h"

namespace cargas::app {

const std::vector<Calculadora>& calculadoras() {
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

Nombres camposCarga(int hasta) {
  Nombres out;
  for (int n = 1; n <= hasta; ++n) out.push_back("cajaq" + std::to_string(n));
  return out;
}

Nombres camposPunto(const std::string& sufijo) { return {"cajax" + sufijo, "cajay" + sufijo, "cajaz" + sufijo}; }

Nombres camposPuntos(int desde, int hasta) {
  Nombres out;
  for (int n = desde; n <= hasta; ++n) {
    for (auto& f : camposPunto(std::to_string(n))) out.push_back(std::move(f));
  }
  return out;
}

Nombres selectoresCarga(int hasta) {
  Nombres out;
  for (int n = 1; n <= hasta; ++n) out.push_back("q" + std::to_string(n) + "_unidad_btn");
  return out;
}

Nombres selectoresLongitud(int desde, int hasta) {
  Nombres out;
  for (int n = desde; n <= hasta; ++n) out.push_back("r" + std::to_string(n) + "_unidad_btn");
  return out;
}

Nombres unir(std::initializer_list<Nombres> partes) {
  Nombres out;
  for (const auto& p : partes) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<calc::PointCharge> leerCargas(const Lectura& in, int hasta) {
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
  for (const auto& name : selectores) {
    if (auto* s = c.clip(name)) s->gotoAndStop(1);
  }
}

}  // namespace cargas::app
