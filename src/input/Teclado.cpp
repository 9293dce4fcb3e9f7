// The on-screen keypad and the device-key handler. A key never edits a field itself: it
// raises a key event, exactly as a hardware key would, and the handler edits the
// current field.
#include "app/ControladorPrincipal.h"
#include "input/Teclas.h"
#include "runtime/Typing.h"

namespace cargas::app {

void ControladorPrincipal::registrarTeclado() {
  defUno("teclado_down", [this](rt::DisplayObject* key) { teclado_down(key); });
  defUno("desplegarTeclado", [this](rt::DisplayObject*) { desplegarTeclado(); });
  defUno("recogerTeclado", [this](rt::DisplayObject*) { recogerTeclado(); });
}

void ControladorPrincipal::activar_botones_teclado() {
  for (const auto& t : kTeclas) {
    if (auto* c = clip(t.nombre)) c->handCursor = true;
  }
}

void ControladorPrincipal::desactivar_botones_teclado() {
  for (const auto& t : kTeclas) {
    if (auto* c = clip(t.nombre)) c->handCursor = false;
  }
}

void ControladorPrincipal::activarBotonesTeclado() {
  for (const auto& t : kTeclas) conectar(clip(t.nombre), "teclado_down");
}

void ControladorPrincipal::desplegarTeclado() {
  desactivar_bordes();
  activar_botones_teclado();
  if (cargas_desplegado) recogerCargas();
  if (longitudes_desplegado) recogerLong();
  for (const auto& t : kTeclas) {
    if (auto* c = clip(t.nombre)) c->gotoAndPlay("salir");
  }
  if (auto* fondo = clip(kFondoTeclado)) fondo->gotoAndPlay("salir");
  activarBotonesTeclado();
}

void ControladorPrincipal::recogerTeclado() {
  for (const auto& t : kTeclas) {
    if (auto* c = clip(t.nombre)) c->gotoAndPlay("entrar");
  }
  if (auto* fondo = clip(kFondoTeclado)) fondo->gotoAndPlay("entrar");
  desactivar_botones_teclado();
}

bool ControladorPrincipal::ocultarTeclado() {
  if (!teclado_desplegado) return false;
  recogerTeclado();
  teclado_desplegado = false;
  return true;
}

void ControladorPrincipal::teclado_down(rt::DisplayObject* key) {
  if (key == nullptr) return;
  for (const auto& t : kTeclas) {
    if (key->name() != t.nombre) continue;
    if (t.caracter == 0) {
      caja_siguiente();
      return;
    }
    rt::KeyEvent event;
    event.charCode = t.caracter;
    event.keyCode = t.codigo;
    event.bubbles = true;
    event.cancelable = false;
    stage_.dispatchKey(event);
    return;
  }
}

bool ControladorPrincipal::preventSoftKeyboard() {
  // Refused: the app types with its own keypad. The focus leaves every control.
  return true;
}

void ControladorPrincipal::clickSalirApp(rt::KeyEvent& event) {
  if (event.keyCode == rt::kKeyMenu) {
    clickMenu();
    return;
  }
  if (event.keyCode == rt::kKeyBack) {
    event.preventDefault();
    desactivar_bordes();
    if (ocultarTeclado()) {
      ponerFondoCompleto();
      return;
    }
    if (cerrarLista()) return;
    cambiarNivel();
    return;
  }
  if (event.charCode == 0 && paneles_.tecla(event.keyCode)) return;
  if (event.charCode == 8) {
    tf->setText("");
    stage_.markDirty();
    return;
  }
  // Keys that type no character (arrows, modifiers) would append a NUL; they are ignored.
  if (event.charCode == 0) return;
  // In place: a copy of the whole text per key would make typing a long text quadratic.
  std::string& text = tf->text;
  const size_t b = std::min(tf->selectionBegin, text.size());
  const size_t e = std::min(std::max(tf->selectionEnd, b), text.size());
  text.erase(b, e - b);
  // The keypad has only the point; a comma, as Spanish writes decimals, types the point
  // too, or the value would read as not-a-number with no reason shown.
  rt::appendUtf8(text, event.charCode == ',' ? '.' : event.charCode);
  tf->selectionBegin = tf->selectionEnd = text.size();
  stage_.markDirty();
}

}  // namespace cargas::app
