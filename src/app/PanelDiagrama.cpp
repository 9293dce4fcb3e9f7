#include "app/PanelDiagrama.h"

#include <algorithm>

#include "app/ControladorPrincipal.h"
#include "app/Diagramas.h"
#include "numeric/ShortestText.h"
#include "runtime/KeyEvent.h"

namespace cargas::app {
namespace {

constexpr float kCabecera = 26;
constexpr float kAbajo = rt::kStageHeight - PanelDiagrama::kAlto - 2, kArriba = 30;
constexpr float kHueco = 4;  // between the panel and the row being typed
// The inputs of every calculator lie in x 4..552, the keypad from x 556: the panel spans
// the inputs' width, above or below the row being typed, right of the back button.
constexpr float kIzquierda = 54;
constexpr rt::Color kBorde = 0x90A4AE, kFondo = 0xFFFFFF, kBanda = 0xECEFF1, kTitulo = 0x263238, kPista = 0x607D8B;
// One arrow key turns the view as a drag of this many stage units (15 degrees).
constexpr float kPaso = 30;

rt::Item rect(rt::Rect box, rt::Color fill, rt::Color stroke, float width, float radius) {
  rt::Item it;
  it.kind = rt::ItemKind::Rect;
  it.box = box;
  it.fill = fill;
  it.stroke = stroke;
  it.strokeWidth = width;
  it.radius = radius;
  return it;
}

rt::Item texto(rt::Rect box, const std::string& text, float size, rt::Color color, rt::Align align, bool bold) {
  rt::Item it;
  it.kind = rt::ItemKind::Text;
  it.box = box;
  it.text = text;
  it.fontSize = size;
  it.fill = color;
  it.align = align;
  it.bold = bold;
  return it;
}

// Calls back before the panel is drawn, so the picture is brought up to date at the
// moment it is shown, whatever changed the fields.
class Raiz : public rt::DisplayObject {
 public:
  explicit Raiz(PanelDiagrama& panel) : DisplayObject(rt::ObjectKind::Group, "diagrama_panel"), panel_(panel) {}
  std::vector<const rt::Item*> currentItems() const override {
    panel_.actualizar();
    return {};
  }

 private:
  PanelDiagrama& panel_;
};

}  // namespace

PanelDiagrama::PanelDiagrama(ControladorPrincipal& c) : c_(c) {
  raiz_ = std::make_shared<Raiz>(*this);
  raiz_->bounds = {0, 0, rt::kStageWidth, rt::kStageHeight};
  raiz_->mouseEnabled = false;  // only the panel itself takes taps
  marco_ = std::make_shared<rt::DisplayObject>(rt::ObjectKind::Group, "diagrama_vista");
  marco_->bounds = {kIzquierda, kAbajo, kAncho, kAlto};
  marco_->drag.add("girarDiagrama", [this](rt::DisplayObject&, float dx, float dy) { girar(dx, dy); });
  raiz_->addChild(marco_);
  reiniciar_ = std::make_shared<rt::Button>("diagrama_reiniciar_btn");
  reiniciar_->bounds = {kAncho - 112, 3, 108, kCabecera - 6};
  reiniciar_->handCursor = true;
  reiniciar_->click.add("reiniciarVista", [this](rt::DisplayObject&) { reiniciarVista(); });
  marco_->addChild(reiniciar_);
}

void PanelDiagrama::abrir() {
  abierto_ = true;
  view_ = diagram::kDefaultView;
  firma_.clear();
  const rt::Language idioma = idiomaMostrado(c_);
  const rt::SceneLibrary& lib = c_.stage().library();
  fijos_ = {rect({0, 0, kAncho, kAlto}, kFondo, kBorde, 1.5f, 10), rect({1, 1, kAncho - 2, kCabecera}, kBanda, 0, 0, 9),
            texto({10, 0, 100, kCabecera + 2}, lib.text("diagram.title", idioma), 14, kTitulo, rt::Align::Left, true),
            texto({90, 0, kAncho - 210, kCabecera + 2}, lib.text("diagram.hint", idioma), 11, kPista, rt::Align::Center,
                  false)};
  const std::string reset = lib.text("diagram.reset", idioma);
  const rt::Rect caja{0, 0, reiniciar_->bounds.w, reiniciar_->bounds.h};
  const rt::Color fondos[] = {0xFFFFFF, 0xEEF2F8, 0xDDE3EC};
  for (size_t s = 0; s < 3; ++s) {
    reiniciar_->states[s] = {rect(caja, fondos[s], kBorde, 1, 6),
                             texto(caja, reset, 12, kTitulo, rt::Align::Center, true)};
  }
  c_.stage().addOverlay(raiz_);
  actualizar();
  c_.stage().markDirty();
}

void PanelDiagrama::cerrar() {
  abierto_ = false;
  c_.stage().removeOverlay(raiz_.get());
  dibujo_ = {};
  marco_->items.clear();
  c_.stage().markDirty();
}

bool PanelDiagrama::tecla(std::uint32_t codigo) {
  switch (codigo) {
    case rt::kKeyLeft: girar(-kPaso, 0); return true;
    case rt::kKeyRight: girar(kPaso, 0); return true;
    case rt::kKeyUp: girar(0, -kPaso); return true;
    case rt::kKeyDown: girar(0, kPaso); return true;
    default: return false;
  }
}

void PanelDiagrama::girar(float dx, float dy) {
  view_ = diagram::turned(view_, dx, dy);
  c_.stage().markDirty();
}

void PanelDiagrama::reiniciarVista() {
  view_ = diagram::kDefaultView;
  c_.stage().markDirty();
}

void PanelDiagrama::colocar() {
  const float x = kIzquierda;
  // At the bottom or at the top, whichever leaves the row being typed in view, the side
  // away from it first; the top one covers the middle of the screen's title.
  // The practice screen keeps its answer row in view, Check and the verdict beside it.
  float y = kAbajo;
  const Pantalla* p = pantallaPorNivel(c_.nivel);
  const rt::TextField* fila = p != nullptr && p->tipo == Tipo::Practica                    ? c_.campo("cajaIntento")
                              : c_.tf != nullptr && c_.campo(c_.tf->name()) == c_.tf.get() ? c_.tf.get()
                                                                                           : nullptr;
  if (fila != nullptr) {
    const rt::Rect r = fila->stageBounds();
    auto libre = [&](float at) { return r.y >= at + kAlto + kHueco || r.y + r.h + kHueco <= at; };
    const bool arribaPrimero = r.y + r.h / 2 >= rt::kStageHeight / 2;
    const float primero = arribaPrimero ? kArriba : kAbajo, segundo = arribaPrimero ? kAbajo : kArriba;
    y = libre(primero) ? primero : libre(segundo) ? segundo : std::max(0.0f, r.y - kHueco - kAlto);
  }
  marco_->bounds = {x, y, kAncho, kAlto};
}

std::string PanelDiagrama::firma() const {
  std::string s;
  const Pantalla* p = pantallaPorNivel(c_.nivel);
  if (p != nullptr) {
    for (const Calculo& calculo : p->calculos) {
      for (const std::string& n : campos(calculo.datos)) {
        if (const rt::TextField* f = c_.campo(n)) s += f->text;
        s += '\x1F';
      }
    }
  }
  auto numero = [&](double v) {
    s += numeric::shortestText(v);
    s += ' ';
  };
  for (double f : c_.factor_q) numero(f);
  for (double f : c_.factor_r) numero(f);
  numero(c_.factor_rA);
  numero(c_.factor_rB);
  numero(c_.k);
  numero(view_.azimuth);
  numero(view_.elevation);
  numero(marco_->bounds.x);
  numero(marco_->bounds.y);
  s += static_cast<char>('0' + static_cast<int>(idiomaMostrado(c_)));
  s += std::to_string(c_.nivel);
  // The practice screen draws its problem, which no field holds.
  s += ' ' + std::to_string(c_.practica().problem().code);
  return s;
}

void PanelDiagrama::actualizar() {
  if (!abierto_) return;
  colocar();
  std::string f = firma();
  if (f == firma_) return;
  firma_ = std::move(f);
  const Pantalla* p = pantallaPorNivel(c_.nivel);
  const diagram::Problem problema = p != nullptr ? problemaDe(c_, *p) : diagram::Problem{};
  const rt::Rect b = marco_->stageBounds();
  const rt::Rect area{b.x + 4, b.y + kCabecera + 2, b.w - 8, b.h - kCabecera - 6};
  dibujo_ = diagram::draw(problema, view_, area, {b.x, b.y});
  marco_->items = fijos_;
  marco_->items.insert(marco_->items.end(), dibujo_.items.begin(), dibujo_.items.end());
}

const diagram::Picture* PanelDiagrama::dibujo() {
  if (!abierto_) return nullptr;
  actualizar();
  return &dibujo_;
}

}  // namespace cargas::app
