#include "app/Paneles.h"

namespace cargas::app {

void Paneles::alternar(PanelAbierto tipo) {
  const bool eraEste = abierto_ == tipo;
  cerrar();
  Panel* p = panel(tipo);
  if (eraEste || p == nullptr || tipo == PanelAbierto::Ninguno) return;
  abierto_ = tipo;
  p->abrir();
}

bool Paneles::cerrar() {
  if (abierto_ == PanelAbierto::Ninguno) return false;
  Panel* p = panel(abierto_);
  abierto_ = PanelAbierto::Ninguno;
  if (p != nullptr) p->cerrar();
  return true;
}

bool Paneles::tecla(std::uint32_t codigo) {
  Panel* p = abierto_ == PanelAbierto::Ninguno ? nullptr : panel(abierto_);
  return p != nullptr && p->tecla(codigo);
}

void Paneles::actualizar() {
  if (Panel* p = abierto_ == PanelAbierto::Ninguno ? nullptr : panel(abierto_)) p->actualizar();
}

void Paneles::recolocar() {
  if (Panel* p = abierto_ == PanelAbierto::Ninguno ? nullptr : panel(abierto_)) p->recolocar();
}

}  // namespace cargas::app
