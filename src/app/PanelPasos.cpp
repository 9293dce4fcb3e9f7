#include "app/PanelPasos.h"

#include <algorithm>
#include <cmath>

#include "app/ControladorPrincipal.h"
#include "runtime/KeyEvent.h"

namespace cargas::app {
namespace {

constexpr rt::Color kColorTexto = 0x1B2333, kColorNota = 0xB23B16, kColorPista = 0x6B7789;
constexpr const char* kNota = "⚠";

rt::Item texto(const std::string& t, rt::Rect box, float size, rt::Color color) {
  rt::Item item;
  item.kind = rt::ItemKind::Text;
  item.box = box;
  item.text = t;
  item.fontSize = size;
  item.fill = color;
  item.fit = true;
  return item;
}

}  // namespace

void PanelPasos::abrir() {
  // The panel covers the keypad tray and the lists' column: neither stays open under it.
  c_.cerrarTecladoYListas();
  const rt::Scene* escena = c_.stage().scene();
  const bool ingles = escena != nullptr && escena->language() == rt::Language::English;
  pieza_ = c_.stage().library().buildSymbol(ingles ? "PanelPasos_EN" : "PanelPasos");
  if (pieza_ == nullptr) return;
  if (rt::DisplayObject* cerrar = pieza_->findChild("cerrar_panel_btn")) {
    cerrar->handCursor = true;
    cerrar->click.add("cerrarPasos", [this](rt::DisplayObject&) { c_.cerrarPaneles(); });
  }
  rt::DisplayObject* fondo = pieza_->findChild("panel_fondo");
  if (fondo != nullptr) {
    // A tap on the backdrop does nothing: it only keeps taps off the screen below.
    fondo->click.add("pasos", [](rt::DisplayObject&) {});
    fondo->drag.add("desplazarPasos", [this](rt::DisplayObject&, float, float dy) {
      if (!std::isfinite(dy)) return;
      // A drag longer than the whole solution scrolls to its end and no further.
      constexpr float kTope = kAltoLinea * 10000;
      arrastre_ = std::clamp(arrastre_ + dy, -kTope, kTope);
      const int lineas = static_cast<int>(arrastre_ / kAltoLinea);
      if (lineas == 0) return;
      arrastre_ -= static_cast<float>(lineas) * kAltoLinea;
      desplazar(-lineas);  // dragging down brings the earlier lines back
    });
    // The lines are a piece of their own above the panel, which is modal: a screen reader
    // reads the texts of what lies above a modal piece, not of the piece itself.
    capa_ = std::make_shared<rt::DisplayObject>(rt::ObjectKind::Group, "pasos_lineas");
    capa_->bounds = fondo->stageBounds();
    capa_->mouseEnabled = false;  // drags go through to the backdrop
  }
  arrastre_ = 0;
  refrescar();
  c_.stage().addOverlay(pieza_);
  if (capa_ != nullptr) c_.stage().addOverlay(capa_);
}

void PanelPasos::cerrar() {
  if (pieza_ == nullptr) return;
  c_.stage().removeOverlay(pieza_.get());
  if (capa_ != nullptr) c_.stage().removeOverlay(capa_.get());
  pieza_.reset();
  capa_.reset();
  c_.stage().markDirty();
}

bool PanelPasos::tecla(std::uint32_t codigo) {
  if (codigo < rt::kKeyLeft || codigo > rt::kKeyDown) return false;
  desplazar(codigo == rt::kKeyUp || codigo == rt::kKeyLeft ? -1 : 1);
  return true;
}

void PanelPasos::refrescar() {
  if (pieza_ == nullptr) return;
  const explain::Explanation* solucion = c_.pasos();
  pasos_ = solucion != nullptr ? solucion->steps : explain::nothingYet(c_.textos()).steps;
  lineas_ = explain::layOutSteps(pasos_, kAncho, kLetra);
  primera_ = 0;
  dibujar();
}

void PanelPasos::desplazar(int lineas) {
  const int ultima = std::max(0, static_cast<int>(lineas_.size()) - kLineasVisibles);
  const int antes = primera_;
  primera_ = std::clamp(primera_ + lineas, 0, ultima);
  if (primera_ != antes) dibujar();
}

void PanelPasos::dibujar() {
  if (capa_ == nullptr) return;
  capa_->items.clear();
  const int hasta = std::min(static_cast<int>(lineas_.size()), primera_ + kLineasVisibles);
  bool enNota = false;
  for (int i = 0; i < static_cast<int>(lineas_.size()) && i < hasta; ++i) {
    const explain::LaidLine& l = lineas_[static_cast<std::size_t>(i)];
    // The note and the lines it wraps onto keep the note's colour.
    if (l.indent == 0) enNota = l.text.rfind(kNota, 0) == 0;
    if (i < primera_) continue;
    const float y = kY + kAltoLinea * static_cast<float>(i - primera_);
    capa_->items.push_back(
        texto(l.text, {kX + l.indent, y, kAncho - l.indent, kAltoLinea}, kLetra, enNota ? kColorNota : kColorTexto));
  }
  // Arrows at the right edge say that more lies above or below.
  if (primera_ > 0) capa_->items.push_back(texto("▲", {770, kY, 16, kAltoLinea}, kLetra, kColorPista));
  if (hasta < static_cast<int>(lineas_.size())) {
    capa_->items.push_back(
        texto("▼", {770, kY + kAltoLinea * (kLineasVisibles - 1), 16, kAltoLinea}, kLetra, kColorPista));
  }
  c_.stage().markDirty();
}

}  // namespace cargas::app
