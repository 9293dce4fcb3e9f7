// The diagram panel of a calculator screen: an overlay piece that draws the problem as it
// is typed, turns when dragged or with the arrow keys, and sits where it leaves the row
// being typed, the results and its own button in view, clear of the keypad.
#pragma once
#include <string>

#include "app/Paneles.h"
#include "diagram/Diagram.h"
#include "runtime/Button.h"

namespace cargas::app {

class ControladorPrincipal;

class PanelDiagrama : public Panel {
 public:
  explicit PanelDiagrama(ControladorPrincipal& c) : c_(c) {}

  void abrir() override;
  void cerrar() override;
  bool tecla(std::uint32_t codigo) override;
  void recolocar() override;

  // Brings the picture up to date with the fields, the units, the current field and the
  // view; does nothing when none of them changed. Drawing calls it, so the picture follows
  // every change however it was made.
  void actualizar() override;
  void reiniciarVista();
  // The picture shown, or null when the panel is closed.
  const diagram::Picture* dibujo();
  const rt::ObjectPtr& pieza() const { return raiz_; }
  diagram::View vista() const { return view_; }

 private:
  void girar(float dx, float dy);
  void colocar();
  void marcarBoton(bool activo);
  float cabecera() const;
  std::string firma() const;

  ControladorPrincipal& c_;
  rt::ObjectPtr raiz_;                  // the region the view may take (panels' layout)
  rt::DisplayObject* marco_ = nullptr;  // the view itself
  rt::Rect disenio_;                    // the view's place and largest size in the arrangement shown
  std::size_t propios_ = 0;             // the view's own artwork, before the picture
  diagram::View view_ = diagram::kDefaultView;
  std::string firma_;
  diagram::Picture dibujo_;
  bool abierto_ = false;
};

}  // namespace cargas::app
