// The on-screen keypad and the device-key handler. A key never edits a field itself: it
// raises a key event, exactly as a hardware key would, and the handler edits the
// current field.
#include <array>

#include "app/ControladorPrincipal.h"

namespace cargas::app {
namespace {

struct Tecla {
  const char* nombre;
  std::uint32_t caracter;  // 0: no key event (Next)
  std::uint32_t codigo;
};

// The sixteen keys and what each one sends.
constexpr std::array<Tecla, 16> kTeclas{{
    {"tecla0_btn", 48, 48}, {"tecla1_btn", 49, 49}, {"tecla2_btn", 50, 50}, {"tecla3_btn", 51, 51},
    {"tecla4_btn", 52, 52}, {"tecla5_btn", 53, 53}, {"tecla6_btn", 54, 54}, {"tecla7_btn", 55, 55},
    {"tecla8_btn", 56, 56}, {"tecla9_btn", 57, 57}, {"tecla_menos_btn", 45, 189}, {"tecla_mas_btn", 43, 187},
    {"tecla_coma_btn", 46, 190}, {"tecla_anterior_btn", 69, 69}, {"tecla_atras_btn", 8, 8},
    {"tecla_siguiente_btn", 0, 0},
}};

std::string utf8(std::uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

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
  if (auto* fondo = clip("fondo_teclado_mc")) fondo->gotoAndPlay("salir");
  activarBotonesTeclado();
}

void ControladorPrincipal::recogerTeclado() {
  for (const auto& t : kTeclas) {
    if (auto* c = clip(t.nombre)) c->gotoAndPlay("entrar");
  }
  if (auto* fondo = clip("fondo_teclado_mc")) fondo->gotoAndPlay("entrar");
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
  text += utf8(event.charCode);
  tf->selectionBegin = tf->selectionEnd = text.size();
  stage_.markDirty();
}

}  // namespace cargas::app
