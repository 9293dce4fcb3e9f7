/*
 * Keeps at most one panel open by storing a single kind, which toggling and closing change and
 * which key, field and layout notices use to reach that panel alone. The live piece takes over a
 * built object's state and children, then runs its callback whenever its items are asked for.
 */
#include "app/Paneles.h"

namespace cargas::app {

PiezaViva::PiezaViva(rt::DisplayObject& hecha, std::function<void()> antesDeDibujar)
    : DisplayObject(hecha.kind(), hecha.name()), antes_(std::move(antesDeDibujar)) {
  bounds = hecha.bounds;
  visible = hecha.visible;
  items = hecha.items;
  mouseEnabled = hecha.mouseEnabled;
  accessRole = hecha.accessRole;
  accessRoleSet = hecha.accessRoleSet;
  accessNameEs = hecha.accessNameEs;
  accessNameEn = hecha.accessNameEn;
  symbol = hecha.symbol;
  arrangement = hecha.arrangement;
  for (rt::ObjectPtr& hijo : hecha.children) addChild(hijo);
  hecha.children.clear();
}

std::vector<const rt::Item*> PiezaViva::currentItems() const {
  if (antes_) antes_();
  return DisplayObject::currentItems();
}

void Paneles::alternar(PanelAbierto tipo) {
  // Read before cerrar() resets abierto_: compared afterwards, a second press for Diagrama would
  // reopen it.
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
  // Cleared before the panel's own close runs, so code reached from there already finds none open.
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
