// Focus, highlight and order of the input fields: a tap empties and highlights the
// field and makes it the current one; Next walks the screen's order.
#include "app/ControladorPrincipal.h"

namespace cargas::app {

// Presses the calculate button that belongs to the given field, and returns true once the press
// has been sent, whatever the calculation then does. It returns false when the field has no
// calculation or its button is not shown.
bool ControladorPrincipal::calcularDesde(const std::string& campo) {
  const Pantalla* p = pantallaPorNivel(nivel);
  const Calculo* calc = p ? p->calculoDe(campo) : nullptr;
  if (calc == nullptr) return false;
  const Nombres suyos = campos(calc->datos);
  // Outside exercise screens only the last data field triggers the calculation: with data fields
  // a, b and c, only c gets past this line.
  if (!p->ejercicios && (suyos.empty() || suyos.back() != campo)) return false;
  rt::DisplayObject* boton = stage_.scene() ? stage_.scene()->find(calc->calcular.control) : nullptr;
  if (boton == nullptr || !boton->isShown()) return false;
  // Through the real path, as a tap on the button.
  const rt::Rect r = boton->stageBounds();
  stage_.pointerDown(r.x + r.w / 2, r.y + r.h / 2);
  stage_.tap(r.x + r.w / 2, r.y + r.h / 2);
  return true;
}
namespace {
constexpr rt::Color kBlanco = 0xFFFFFF;
constexpr rt::Color kAmarillo = 0xFFFF66;
constexpr rt::Color kNegro = 0x000000;

// The field must already be owned by a shared_ptr; the result shares that ownership, so tf keeps
// the field alive.
std::shared_ptr<rt::TextField> compartido(rt::TextField& f) {
  return std::static_pointer_cast<rt::TextField>(f.shared_from_this());
}
}  // namespace

void ControladorPrincipal::registrarCampos() {
  defUno("caja_siguiente", [this](rt::DisplayObject*) { caja_siguiente(); });
  defUno("desactivar_bordes", [this](rt::DisplayObject*) { desactivar_bordes(); });
}

// Only backgrounds go back to white; the border flag is not touched here.
void ControladorPrincipal::desactivar_bordes() {
  const Pantalla* p = pantallaPorNivel(nivel);
  if (p == nullptr) return;
  for (const auto& name : p->orden()) {
    if (auto* f = campo(name)) f->background = kBlanco;
  }
  stage_.markDirty();
}

void ControladorPrincipal::onFocus(rt::TextField& field) {
  if (!teclado_desplegado) {
    desplegarTeclado();
    teclado_desplegado = true;
  }
  // Must come before the highlight below, which it would otherwise wipe out.
  desactivar_bordes();
  field.setText("");
  tf = compartido(field);
  field.background = kAmarillo;
  const Pantalla* p = pantallaPorNivel(nivel);
  if (p != nullptr && field.name() == p->campoConBorde) field.border = true;
  // Set only when an exercise screen has a calculation for this field; that calculation's data
  // fields are then emptied and returned to black on white.
  const Calculo* ejercicio = p != nullptr && p->ejercicios ? p->calculoDe(field.name()) : nullptr;
  if (ejercicio != nullptr) {
    for (const auto& name : campos(ejercicio->datos)) {
      if (auto* f = campo(name)) {
        f->setText("");
        f->textColor = kNegro;
        f->background = kBlanco;
      }
    }
  }
  // An open panel moves clear of the row now typed.
  paneles_.actualizar();
  stage_.markDirty();
}

void ControladorPrincipal::onFocus2(rt::TextField&) {
  if (!teclado_desplegado) {
    desplegarTeclado();
    teclado_desplegado = true;
  }
  desactivar_bordes();
  // The field to fill comes from cajak2, not from the one that received the focus.
  rt::TextField* f = cajak2();
  if (f == nullptr) return;
  if (!f->text.empty()) f->setText("");
  tf = compartido(*f);
  f->background = kAmarillo;
  if (stage_.onOverlay(piezas_.fondo_btn.get())) cambiarFondo(piezas_.fondo_btn, piezas_.fondo_recortado_btn);
  stage_.markDirty();
}

void ControladorPrincipal::caja_siguiente() {
  desactivar_bordes();
  const Pantalla* p = pantallaPorNivel(nivel);
  if (p != nullptr && stage_.scene() != nullptr) {
    const Nombres orden = p->orden();
    // The last field has no successor, so the loop stops one short: from the second of three
    // fields focus goes to the third, and from the third it stays.
    for (size_t i = 0; i + 1 < orden.size(); ++i) {
      if (campo(orden[i]) != tf.get()) continue;
      if (auto* next = campo(orden[i + 1])) stage_.setFocus(next);
      break;
    }
  }
  // When focus did not move, the current field was just whitened by desactivar_bordes and needs
  // its highlight back.
  tf->background = kAmarillo;
  stage_.markDirty();
}

}  // namespace cargas::app
