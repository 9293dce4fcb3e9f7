// The panels a calculator screen can open over itself (the diagram, the worked steps):
// one shows at a time, BACK closes it after the keypad, the unit lists and the settings,
// and entering any screen closes it. Each kind says how it opens, closes, follows the
// fields and takes keys; this file only keeps which one is open.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/DisplayObject.h"

namespace cargas::app {

enum class PanelAbierto { Ninguno, Diagrama, Pasos };
inline constexpr std::size_t kTiposDePanel = 3;

// A panel's piece as the layout builds it, which calls back before it is drawn, so that
// what the panel draws follows every change (the fields, the text size) at the moment it
// is shown. It takes the place of the piece built, with its children and geometry.
class PiezaViva : public rt::DisplayObject {
 public:
  PiezaViva(rt::DisplayObject& hecha, std::function<void()> antesDeDibujar);
  std::vector<const rt::Item*> currentItems() const override;

 private:
  std::function<void()> antes_;
};

class Panel {
 public:
  virtual ~Panel() = default;
  // Puts the panel's piece on the overlay for the current screen, or takes it off.
  virtual void abrir() = 0;
  virtual void cerrar() = 0;
  // The fields or the current field changed; a panel that follows them catches up.
  virtual void actualizar() {}
  // The stage turned: the live pieces hold the other geometry; a panel that places or
  // wraps things itself does it again, keeping its view and scroll.
  virtual void recolocar() {}
  // A key that types no character (the arrows) while the panel is open; true when taken.
  virtual bool tecla(std::uint32_t /*codigo*/) { return false; }
};

class Paneles {
 public:
  void registrar(PanelAbierto tipo, std::unique_ptr<Panel> panel) { paneles_[indice(tipo)] = std::move(panel); }
  PanelAbierto abierto() const { return abierto_; }
  Panel* panel(PanelAbierto tipo) const { return paneles_[indice(tipo)].get(); }

  // Opens the panel, closing whichever other one is open; closes it when it was open.
  void alternar(PanelAbierto tipo);
  // Closes the open panel; false when none was.
  bool cerrar();
  bool tecla(std::uint32_t codigo);
  void actualizar();
  void recolocar();

 private:
  static std::size_t indice(PanelAbierto t) { return static_cast<std::size_t>(t); }
  std::array<std::unique_ptr<Panel>, kTiposDePanel> paneles_;
  PanelAbierto abierto_ = PanelAbierto::Ninguno;
};

}  // namespace cargas::app
