// The diagram panel of a calculator screen: an overlay piece that draws the problem as it
// is typed, turns when dragged or with the arrow keys, and sits above or below the row
// being typed so both stay in view, clear of the keypad.
#pragma once
#include <string>

#include "app/Paneles.h"
#include "diagram/Diagram.h"
#include "runtime/Button.h"

namespace cargas::app {

class ControladorPrincipal;

class PanelDiagrama : public Panel {
 public:
  explicit PanelDiagrama(ControladorPrincipal& c);

  void abrir() override;
  void cerrar() override;
  bool tecla(std::uint32_t codigo) override;

  // Brings the picture up to date with the fields, the units, the current field and the
  // view; does nothing when none of them changed. Drawing calls it, so the picture follows
  // every change however it was made.
  void actualizar() override;
  void reiniciarVista();
  // The picture shown, or null when the panel is closed.
  const diagram::Picture* dibujo();
  const rt::ObjectPtr& pieza() const { return raiz_; }
  diagram::View vista() const { return view_; }

  // Stage size of the panel.
  static constexpr float kAncho = 498, kAlto = 222;

 private:
  void girar(float dx, float dy);
  void colocar();
  std::string firma() const;

  ControladorPrincipal& c_;
  rt::ObjectPtr raiz_;
  rt::ObjectPtr marco_;
  std::shared_ptr<rt::Button> reiniciar_;
  std::vector<rt::Item> fijos_;  // the frame's own artwork, before the picture
  diagram::View view_ = diagram::kDefaultView;
  std::string firma_;
  diagram::Picture dibujo_;
  bool abierto_ = false;
};

}  // namespace cargas::app
