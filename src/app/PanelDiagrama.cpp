#include "app/PanelDiagrama.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "app/ControladorPrincipal.h"
#include "app/Diagramas.h"
#include "app/Locucion.h"
#include "numeric/ShortestText.h"
#include "runtime/KeyEvent.h"
#include "runtime/TextField.h"

namespace cargas::app {
namespace {

constexpr float kHueco = 4;  // between the view and what it keeps in sight
// One arrow key turns the view as a drag of this many stage units (15 degrees).
constexpr float kPaso = 30;
// The least height of the picture below the view's title band (the upright band is
// twice as tall, and a view of the same outer height would show a sliver), and the share
// of its full height below which it is worth covering a result or a button to grow.
constexpr float kMenorDibujo = 93, kHolgado = 0.6f;

bool solapan(const rt::Rect& a, const rt::Rect& b) {
  return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

}  // namespace

void PanelDiagrama::abrir() {
  const bool ingles = idiomaMostrado(c_) == rt::Language::English;
  rt::ObjectPtr hecha = c_.stage().library().buildSymbol(ingles ? "PanelDiagrama_EN" : "PanelDiagrama");
  if (hecha == nullptr) return;
  raiz_ = std::make_shared<PiezaViva>(*hecha, [this] { actualizar(); });
  marco_ = raiz_->findChild("diagrama_vista");
  if (marco_ == nullptr) return;
  abierto_ = true;
  view_ = diagram::kDefaultView;
  firma_.clear();
  propios_ = marco_->items.size();
  marco_->drag.add("girarDiagrama", [this](rt::DisplayObject&, float dx, float dy) { girar(dx, dy); });
  if (rt::DisplayObject* reiniciar = marco_->findChild("diagrama_reiniciar_btn")) {
    reiniciar->handCursor = true;
    reiniciar->click.add("reiniciarVista", [this](rt::DisplayObject&) { reiniciarVista(); });
  }
  c_.stage().addOverlay(raiz_);
  recolocar();
  marcarBoton(true);
}

void PanelDiagrama::cerrar() {
  abierto_ = false;
  marcarBoton(false);
  if (raiz_ != nullptr) c_.stage().removeOverlay(raiz_.get());
  raiz_.reset();
  marco_ = nullptr;
  dibujo_ = {};
  c_.stage().markDirty();
}

// The screen's Diagram button shows that its panel is open.
void PanelDiagrama::marcarBoton(bool activo) {
  const rt::Scene* escena = c_.stage().scene();
  rt::DisplayObject* boton = escena != nullptr ? escena->find("diagrama_btn") : nullptr;
  if (rt::DisplayObject* marca = boton != nullptr ? boton->findChild("diagrama_activo") : nullptr) {
    marca->visible = activo;
    c_.stage().markDirty();
  }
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

void PanelDiagrama::recolocar() {
  if (!abierto_) return;
  // The pieces now hold the layout's geometry of the arrangement shown.
  disenio_ = marco_->bounds;
  firma_.clear();
  actualizar();
  c_.stage().markDirty();
}

// Of the places in the region that leave the row being typed clear (the keypad's tray,
// when shown, is off limits): one with room for a picture worth looking at, then the one
// that covers the fewest of the results shown and of the screen's own buttons, then the
// tallest, then the one farthest from that row (with none, the lowest). What the screen
// asks to keep clear besides is kept so too while any place is left with it.
void PanelDiagrama::colocar() {
  const rt::Rect zona = raiz_->stageBounds();
  const float ancho = disenio_.w, alto = disenio_.h, menor = std::min(alto, cabecera() + kMenorDibujo);
  const float x = zona.x + disenio_.x;
  float arriba = zona.y, abajo = zona.y + zona.h;
  const rt::Scene* escena = c_.stage().scene();
  const Pantalla* p = pantallaPorNivel(c_.nivel);
  std::vector<rt::Rect> aLaVista;
  if (escena != nullptr) {
    // The screen's own buttons.
    Nombres botones{"diagrama_btn", "pasos_btn"};
    if (p != nullptr) {
      for (const Calculo& calculo : p->calculos)
        botones.insert(botones.end(), {calculo.calcular.control, calculo.limpiar.control});
      botones.insert(botones.end(), p->aLaVistaDelDiagrama.begin(), p->aLaVistaDelDiagrama.end());
    }
    const auto entre = [](const Nombres& n, const std::string& x) {
      return std::find(n.begin(), n.end(), x) != n.end();
    };
    std::vector<rt::DisplayObject*> todos;
    for (const rt::ObjectPtr& o : escena->objects) rt::collectObjects(o.get(), todos);
    for (rt::DisplayObject* o : todos) {
      if (!o->isShown()) continue;
      const auto* f = o->kind() == rt::ObjectKind::TextField ? static_cast<rt::TextField*>(o) : nullptr;
      if ((f != nullptr && !f->input && !f->text.empty()) || entre(botones, o->name()))
        aLaVista.push_back(o->stageBounds());
    }
    const rt::DisplayObject* tecl = escena->find("fondo_teclado_mc");
    if (c_.teclado_desplegado && tecl != nullptr) {
      const rt::Rect t = tecl->bounds;  // where it rests once shown
      if (t.x < x + ancho && t.x + t.w > x) abajo = std::min(abajo, t.y - kHueco);
    }
  }
  const rt::TextField* tecleado = c_.tf != nullptr && c_.campo(c_.tf->name()) == c_.tf.get() ? c_.tf.get() : nullptr;
  const rt::TextField* fila = p != nullptr && p->filaDelDiagrama != nullptr ? c_.campo(p->filaDelDiagrama) : tecleado;
  // What the view must leave clear: the row being typed, the box being typed if it lies
  // elsewhere, and an open unit list, whose options lie in the scene under the overlay.
  std::vector<rt::Rect> libres;
  float centro = arriba;  // with no row, low on the screen as far as it goes
  if (fila != nullptr) {
    const rt::Rect r = fila->stageBounds();
    centro = r.y + r.h / 2;
    libres.push_back(r);
  }
  if (tecleado != nullptr && tecleado != fila) libres.push_back(tecleado->stageBounds());
  if (escena != nullptr && (c_.cargas_desplegado || c_.longitudes_desplegado)) {
    for (int n = 1; n <= 5; ++n) {
      const std::string opcion = (c_.cargas_desplegado ? "q_unidad" : "r_unidad") + std::to_string(n) + "_btn";
      const rt::DisplayObject* o = escena->find(opcion);
      if (o != nullptr && o->isShown()) libres.push_back(o->stageBounds());
    }
  }
  std::vector<rt::Rect> tambien;  // the screen's own, given up before the picture is
  if (escena != nullptr && p != nullptr) {
    for (const std::string& n : p->libresDelDiagrama)
      if (const rt::DisplayObject* o = escena->find(n); o != nullptr && o->isShown()) tambien.push_back(o->stageBounds());
  }
  struct Sitio {
    float y = 0, h = 0;
    bool holgado = false;  // room enough for a picture worth looking at
    int tapados = 0;       // results and buttons under it, whole or in part
  };
  const auto lejos = [&](const Sitio& t) { return std::abs(t.y + t.h / 2 - centro); };
  auto buscar = [&](std::vector<rt::Rect> claros) {
    std::optional<Sitio> mejor;
    std::erase_if(claros, [&](const rt::Rect& r) { return r.x >= x + ancho || r.x + r.w <= x; });
    std::sort(claros.begin(), claros.end(), [](const rt::Rect& a, const rt::Rect& b) { return a.y < b.y; });
    std::vector<std::pair<float, float>> bandas;  // the spans of height free of them
    float desde = arriba;
    for (const rt::Rect& r : claros) {
      if (r.y - kHueco > desde) bandas.emplace_back(desde, r.y - kHueco);
      desde = std::max(desde, r.y + r.h + kHueco);
    }
    if (abajo > desde) bandas.emplace_back(desde, abajo);
    auto probar = [&](float y, float h) {
      Sitio s{y, h, h >= kHolgado * alto};
      for (const rt::Rect& v : aLaVista) s.tapados += solapan({x, y, ancho, h}, v) ? 1 : 0;
      const auto clave = [](const Sitio& t) { return std::make_tuple(t.holgado, -t.tapados, t.h); };
      if (!mejor || clave(s) > clave(*mejor) || (clave(s) == clave(*mejor) && lejos(s) > lejos(*mejor))) mejor = s;
    };
    for (const auto& banda : bandas) {
      // Plain names, not a structured binding: the web build's compiler cannot capture one.
      const float desde = banda.first, hasta = banda.second;
      auto desdeY = [&](float y) {
        probar(y, std::min(alto, hasta - y));
        // Or shorter, to stop short of something below it.
        for (const rt::Rect& v : aLaVista) {
          const float h = v.y - kHueco - y;
          if (h >= menor && h < std::min(alto, hasta - y)) probar(y, h);
        }
      };
      for (float y = desde; y + menor <= hasta; y += 2) desdeY(y);
      if (hasta - alto >= desde) desdeY(hasta - alto);  // down against the band's end
    }
    return mejor;
  };
  std::optional<Sitio> mejor;
  if (!tambien.empty()) {
    std::vector<rt::Rect> todos = libres;
    todos.insert(todos.end(), tambien.begin(), tambien.end());
    mejor = buscar(std::move(todos));
  }
  if (!mejor) {
    aLaVista.insert(aLaVista.end(), tambien.begin(), tambien.end());
    mejor = buscar(libres);
  }
  // No band is tall enough: the view sits just above the row, as high as it can.
  const Sitio s =
      mejor ? *mejor : Sitio{std::max(arriba, fila != nullptr ? fila->stageBounds().y - kHueco - alto : arriba), alto};
  marco_->bounds = {disenio_.x, s.y - zona.y, ancho, s.h};
  if (propios_ > 0) marco_->items[0].box.h = s.h;  // the frame follows the height
}

// The picture lies below the view's title band: the second item of its artwork.
float PanelDiagrama::cabecera() const {
  return propios_ > 1 ? marco_->items[1].box.y + marco_->items[1].box.h : 0;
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
  numero(marco_->bounds.h);
  s += static_cast<char>('0' + static_cast<int>(idiomaMostrado(c_)));
  s += static_cast<char>('0' + static_cast<int>(c_.stage().arrangement()));
  numero(c_.stage().textScale());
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
  const float alto = cabecera();
  const rt::Rect area{b.x + 4, b.y + alto + 2, b.w - 8, b.h - alto - 6};
  diagram::Style estilo =
      c_.stage().arrangement() == rt::Arrangement::Portrait ? diagram::kLargeStyle : diagram::Style{};
  estilo.textScale = c_.stage().textScale();
  dibujo_ = diagram::draw(problema, view_, area, {b.x, b.y}, estilo);
  // A screen reader hears the problem told in words, not the picture's labels one by one.
  const rt::Language idioma = idiomaMostrado(c_);
  const rt::SceneLibrary& lib = c_.stage().library();
  marco_->accessTextEs = marco_->accessTextEn = hablarNumeros(
      diagram::describe(problema, [&](const std::string& key) { return lib.text(key, idioma); }), idioma, lib);
  marco_->items.resize(propios_);
  marco_->items.insert(marco_->items.end(), dibujo_.items.begin(), dibujo_.items.end());
}

const diagram::Picture* PanelDiagrama::dibujo() {
  if (!abierto_) return nullptr;
  actualizar();
  return &dibujo_;
}

}  // namespace cargas::app
