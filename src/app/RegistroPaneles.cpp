// The panels of the calculator screens and the button that opens each.
#include "app/ControladorPrincipal.h"
#include "app/PanelDiagrama.h"
#include "app/PanelPasos.h"

namespace cargas::app {

void ControladorPrincipal::registrarPaneles() {
  auto diagrama = std::make_unique<PanelDiagrama>(*this);
  diagrama_ = diagrama.get();
  paneles_.registrar(PanelAbierto::Diagrama, std::move(diagrama));
  defUno("clickDiagrama", [this](rt::DisplayObject*) { paneles_.alternar(PanelAbierto::Diagrama); });
  auto pasos = std::make_unique<PanelPasos>(*this);
  pasosPanel_ = pasos.get();
  paneles_.registrar(PanelAbierto::Pasos, std::move(pasos));
  defUno("clickPasos", [this](rt::DisplayObject*) { paneles_.alternar(PanelAbierto::Pasos); });
}

}  // namespace cargas::app
