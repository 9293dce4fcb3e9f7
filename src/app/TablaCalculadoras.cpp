#include "app/Calculadoras.h"

namespace cargas::app {

const std::vector<Calculadora>& calculadoras() {
  static const std::vector<Calculadora> table = [] {
    std::vector<Calculadora> all;
    for (auto group : {calculadorasFuerza}) {
      auto part = group();
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return table;
}

}  // namespace cargas::app
