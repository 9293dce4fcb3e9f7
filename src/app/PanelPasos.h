// The steps panel of a calculator screen: the worked solution of its last Calculate (or
// what to do first), line by line over the screen, scrolled by drags and the arrow keys.
#pragma once
#include <string>
#include <vector>

#include "app/Paneles.h"
#include "explain/StepsLayout.h"
#include "runtime/DisplayObject.h"

namespace cargas::app {

class ControladorPrincipal;

class PanelPasos : public Panel {
 public:
  explicit PanelPasos(ControladorPrincipal& c) : c_(c) {}

  void abrir() override;
  void cerrar() override;
  bool tecla(std::uint32_t codigo) override;
  // Shows the controller's solution as it stands now, from its first line.
  void refrescar();

  bool abierto() const { return pieza_ != nullptr; }
  const std::vector<std::string>& pasos() const { return pasos_; }
  int primeraLinea() const { return primera_; }

  // The text area, in the coordinates of the backdrop (panels.layout), and its lines.
  static constexpr float kX = 24, kY = 52, kAncho = 744, kAltoLinea = 22, kLetra = 14;
  static constexpr int kLineasVisibles = 15;

 private:
  void desplazar(int lineas);
  void dibujar();

  ControladorPrincipal& c_;
  rt::ObjectPtr pieza_;
  rt::ObjectPtr capa_;  // the lines, a piece above the panel's own
  std::vector<std::string> pasos_;
  std::vector<explain::LaidLine> lineas_;
  int primera_ = 0;
  float arrastre_ = 0;  // drag travel not yet turned into whole lines
};

}  // namespace cargas::app
