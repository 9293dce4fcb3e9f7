#include "app/PanelPasos.h"

#include <algorithm>
#include <cmath>

#include "app/ControladorPrincipal.h"
#include "runtime/KeyEvent.h"

namespace cargas::app {
namespace {

constexpr rt::Color kColorTexto = 0x1B2333, kColorNota = 0xB23B16, kColorPista = 0x6B7789;
constexpr const char* kNota = "⚠";
constexpr float kFlechas = 18;  // the column of the scroll arrows

// A line that is wider than the panel after all (a formula with no place to break) is
// drawn smaller rather than run past it.
rt::Item texto(const std::string& t, rt::Rect box, float size, rt::Color color) {
  rt::Item item = rt::textItem(box, t, size, color);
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
      const float alto = altoLinea();
      const float tope = alto * 10000;
      arrastre_ = std::clamp(arrastre_ + dy, -tope, tope);
      const int lineas = static_cast<int>(arrastre_ / alto);
      if (lineas == 0) return;
      arrastre_ -= static_cast<float>(lineas) * alto;
      desplazar(-lineas);  // dragging down brings the earlier lines back
    });
    // The lines are a piece of their own above the panel, which is modal: a screen reader
    // reads the texts of what lies above a modal piece, not of the piece itself.
    rt::ObjectPtr lineas = c_.stage().library().buildSymbol(ingles ? "PanelPasos_lineas_EN" : "PanelPasos_lineas");
    // Text drawn larger takes more room: the lines are wrapped anew when its size changes.
    if (lineas != nullptr) {
      capa_ = std::make_shared<PiezaViva>(*lineas, [this] {
        if (c_.stage().textScale() != escala_) recolocar();
      });
    }
  }
  arrastre_ = 0;
  // On the overlay first: that gives the pieces the geometry of the arrangement shown.
  c_.stage().addOverlay(pieza_);
  if (capa_ != nullptr) c_.stage().addOverlay(capa_);
  pie();
  refrescar();
}

// A phone held upright has no arrow keys: the footer names the way to scroll there is.
void PanelPasos::pie() {
  rt::DisplayObject* g = pieza_ != nullptr ? pieza_->findChild("pasos_pie") : nullptr;
  const rt::Scene* escena = c_.stage().scene();
  if (g == nullptr || g->items.empty() || escena == nullptr) return;
  const bool tactil = c_.stage().arrangement() == rt::Arrangement::Portrait;
  g->items.front().text = c_.stage().library().text(tactil ? "steps.scroll.touch" : "steps.scroll.keys", escena->language());
  c_.stage().markDirty();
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
  // A screen reader is offered every step, not only the lines scrolled into view.
  if (capa_ != nullptr) {
    std::string todos;
    for (const std::string& paso : pasos_) todos += (todos.empty() ? "" : "\n") + paso;
    capa_->accessTextEs = capa_->accessTextEn = todos;
  }
  primera_ = 0;
  pasoArriba_ = 0;
  maquetar();
  dibujar();
}

// Text drawn larger keeps its lines as far apart as their type is tall.
float PanelPasos::altoLinea() const {
  const float alto =
      capa_ != nullptr && !capa_->items.empty() && capa_->items[0].box.h > 0 ? capa_->items[0].box.h : 22;
  return alto * std::max(1.0f, escala_);
}

float PanelPasos::letra() const { return capa_ != nullptr && !capa_->items.empty() ? capa_->items[0].fontSize : 14; }

int PanelPasos::lineasVisibles() const {
  return capa_ == nullptr ? 0 : std::max(1, static_cast<int>(capa_->bounds.h / altoLinea()));
}

void PanelPasos::maquetar() {
  escala_ = c_.stage().textScale();
  lineas_ = capa_ != nullptr ? explain::layOutSteps(pasos_, anchoLineas(), letra() * escala_)
                             : std::vector<explain::LaidLine>{};
}

// The lines leave room at the right for the arrows that say more lies above or below.
float PanelPasos::anchoLineas() const { return capa_ != nullptr ? std::max(1.0f, capa_->bounds.w - kFlechas) : 1; }

// A step starts on an unindented line; the lines it wraps onto are indented.
int PanelPasos::pasoDe(int linea) const {
  int paso = -1;
  for (int i = 0; i <= linea && i < static_cast<int>(lineas_.size()); ++i) paso += lineas_[std::size_t(i)].indent == 0;
  return std::max(paso, 0);
}

void PanelPasos::recolocar() {
  if (pieza_ == nullptr) return;
  pie();
  maquetar();
  // The step scrolled to comes to the top again, or as near as the last page allows.
  const int ultima = std::max(0, static_cast<int>(lineas_.size()) - lineasVisibles());
  primera_ = 0;
  while (primera_ < ultima && pasoDe(primera_) < pasoArriba_) ++primera_;
  arrastre_ = 0;
  dibujar();
}

void PanelPasos::desplazar(int lineas) {
  const int ultima = std::max(0, static_cast<int>(lineas_.size()) - lineasVisibles());
  const int antes = primera_;
  primera_ = std::clamp(primera_ + lineas, 0, ultima);
  if (primera_ == antes) return;
  pasoArriba_ = pasoDe(primera_);
  dibujar();
}

void PanelPasos::dibujar() {
  if (capa_ == nullptr) return;
  capa_->items.resize(std::min<std::size_t>(capa_->items.size(), 1));  // the layout's own item stays first
  const float alto = altoLinea(), ancho = anchoLineas(), tam = letra();
  const int visibles = lineasVisibles();
  const int hasta = std::min(static_cast<int>(lineas_.size()), primera_ + visibles);
  bool enNota = false;
  for (int i = 0; i < static_cast<int>(lineas_.size()) && i < hasta; ++i) {
    const explain::LaidLine& l = lineas_[static_cast<std::size_t>(i)];
    // The note and the lines it wraps onto keep the note's colour.
    if (l.indent == 0) enNota = l.text.rfind(kNota, 0) == 0;
    if (i < primera_) continue;
    const float y = alto * static_cast<float>(i - primera_);
    capa_->items.push_back(
        texto(l.text, {l.indent, y, ancho - l.indent, alto}, tam, enNota ? kColorNota : kColorTexto));
  }
  // Arrows at the right edge say that more lies above or below.
  if (primera_ > 0) capa_->items.push_back(texto("▲", {ancho + 2, 0, kFlechas - 2, alto}, tam, kColorPista));
  if (hasta < static_cast<int>(lineas_.size())) {
    capa_->items.push_back(
        texto("▼", {ancho + 2, alto * static_cast<float>(visibles - 1), kFlechas - 2, alto}, tam, kColorPista));
  }
  c_.stage().markDirty();
}

}  // namespace cargas::app
