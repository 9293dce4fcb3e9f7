// The panels of the calculator screens and the button that opens each.
#include "app/ControladorPrincipal.h"
#include "app/PanelDiagrama.h"

namespace cargas::app {

void ControladorPrincipal::registrarPaneles() {
  auto diagrama = std::make_unique<PanelDiagrama>(*this);
  diagrama_ = diagrama.get();
  paneles_.registrar(PanelAbierto::Diagrama, std::move(diagrama));
  defUno("clickDiagrama", [this](rt::DisplayObject*) { paneles_.alternar(PanelAbierto::Diagrama); });
}

}  // namespace cargas::app
