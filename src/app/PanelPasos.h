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
  // The stage turned: the lines are wrapped anew to the other width, from the same step.
  void recolocar() override;

  bool abierto() const { return pieza_ != nullptr; }
  const std::vector<std::string>& pasos() const { return pasos_; }
  int primeraLinea() const { return primera_; }
  // The step last scrolled to the top; it comes back to the top when the panel is laid
  // out anew, though the whole solution may fit meanwhile.
  int pasoArriba() const { return pasoArriba_; }

  // The lines that fit the text area in the arrangement shown.
  int lineasVisibles() const;

 private:
  void desplazar(int lineas);
  void pie();
  void dibujar();
  void maquetar();
  // The line one line of the area is tall, and its type size: the layer's first item.
  float altoLinea() const;
  float letra() const;
  float anchoLineas() const;

  ControladorPrincipal& c_;
  rt::ObjectPtr pieza_;
  rt::ObjectPtr capa_;  // the lines, a piece above the panel's own; its first item gives their size
  std::vector<std::string> pasos_;
  std::vector<explain::LaidLine> lineas_;
  int pasoDe(int linea) const;

  int primera_ = 0;
  int pasoArriba_ = 0;
  float escala_ = 1;    // the text size the lines were wrapped for
  float arrastre_ = 0;  // drag travel not yet turned into whole lines
};

}  // namespace cargas::app
