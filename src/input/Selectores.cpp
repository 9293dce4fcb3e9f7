// Unit selectors: the charge and length lists, the unit factors they set, the infinity
// option of the work screen and the reset of the factors.
#include <algorithm>
#include <array>
#include <string>

#include "app/ControladorPrincipal.h"

namespace cargas::app {
namespace {

// Entry unidad - 1 belongs to option unidad of the charge list, so the order must match the
// q_unidad1 to q_unidad5 buttons: option 3 gives 0.000001.
constexpr std::array<double, 5> kFactoresCarga{1, 0.001, 0.000001, 0.000000001, 1e-12};
// One entry fewer than the length list can show. The fifth option has no factor here, so callers
// must keep it from indexing this array.
constexpr std::array<double, 4> kFactoresLongitud{1, 0.1, 0.01, 0.001};

std::string opcionCarga(int n) { return "q_unidad" + std::to_string(n) + "_btn"; }
std::string opcionLongitud(int n) { return "r_unidad" + std::to_string(n) + "_btn"; }
// The mark each list lays over the current unit of the selector that opened it.
constexpr const char* kMarcaCarga = "q_unidad_marca";
constexpr const char* kMarcaLongitud = "r_unidad_marca";

}  // namespace

// The second character of the name decides: "q3_unidad_btn" gives 3, "rA_unidad_btn" 6 and
// "rB_unidad_btn" 7. Anything else gives 0, for which a later pick changes no factor.
int ControladorPrincipal::numeroDeSelector(const std::string& selector) {
  if (selector.size() < 2) return 0;
  const char c = selector[1];
  if (c >= '1' && c <= '5') return c - '0';
  if (c == 'A') return 6;
  if (c == 'B') return 7;
  return 0;
}

void ControladorPrincipal::registrarSelectores() {
  defUno("desplegarCargas", [this](rt::DisplayObject* s) { desplegarCargas(s); });
  defUno("desplegarLong", [this](rt::DisplayObject* s) { desplegarLong(s); });
  defUno("recogerCargas", [this](rt::DisplayObject*) { recogerCargas(); });
  defUno("recogerLong", [this](rt::DisplayObject*) { recogerLong(); });
  for (int n = 1; n <= 5; ++n) {
    // n is captured by value because the loop variable is gone by the time a handler runs. The
    // names must match those that activarBotonesCargas and activarBotonesLong connect.
    defUno("qUnidad" + std::to_string(n), [this, n](rt::DisplayObject*) { qUnidad(n); });
    defUno("rUnidad" + std::to_string(n), [this, n](rt::DisplayObject*) { rUnidad(n); });
  }
  for (char punto : {'A', 'B'}) {
    def(std::string("rellenar_caja") + punto, [this, punto](rt::Language, rt::DisplayObject*) { rellenarCaja(punto); });
    def(std::string("vaciar_caja") + punto, [this, punto](rt::Language, rt::DisplayObject*) { vaciarCaja(punto); });
  }
}

// The length list and the keypad are folded before this list is placed, so the two lists are never
// left open together. If this list is already open, it only moves to the new selector, without
// replaying its animation. A null selector leaves the list where it is and sets numero to 0.
void ControladorPrincipal::desplegarCargas(rt::DisplayObject* selector) {
  desactivar_bordes();
  if (longitudes_desplegado) recogerLong();
  ocultarTeclado();
  numero = selector ? numeroDeSelector(selector->name()) : 0;
  colocarLista(selector, true);
  if (!cargas_desplegado) {
    for (int n = 1; n <= 5; ++n) {
      if (auto* c = clip(opcionCarga(n))) c->gotoAndPlay("desplegar");
    }
    if (auto* m = clip(kMarcaCarga)) m->gotoAndPlay("desplegar");
    cargas_desplegado = true;
  }
  activarBotonesCargas();
}

void ControladorPrincipal::desplegarLong(rt::DisplayObject* selector) {
  desactivar_bordes();
  if (cargas_desplegado) recogerCargas();
  ocultarTeclado();
  numero = selector ? numeroDeSelector(selector->name()) : 0;
  colocarLista(selector, false);
  if (!longitudes_desplegado) {
    // recogerLong and desactivarBotonesLong work this limit out again from infinito, so the flag
    // must not change while the list is open, or the fifth option would be left out of step with
    // the others.
    const int last = infinito ? 5 : 4;
    for (int n = 1; n <= last; ++n) {
      if (auto* c = clip(opcionLongitud(n))) c->gotoAndPlay("desplegar");
    }
    if (auto* m = clip(kMarcaLongitud)) m->gotoAndPlay("desplegar");
    longitudes_desplegado = true;
  }
  activarBotonesLong();
}

void ControladorPrincipal::recordarReposoListas() {
  // Where the layout rests the lists, captured while the scene is fresh.
  if (reposoListas_.generacion == stage_.sceneGeneration()) return;
  reposoListas_.generacion = stage_.sceneGeneration();
  // The first option is enough, since colocarLista derives the places of the others from it. A
  // missing clip records an empty rectangle at the origin.
  rt::Clip* carga = clip(opcionCarga(1));
  rt::Clip* longitud = clip(opcionLongitud(1));
  reposoListas_.carga = carga ? carga->bounds : rt::Rect{};
  reposoListas_.longitud = longitud ? longitud->bounds : rt::Rect{};
}

// The comparisons are strict, so rectangles that merely touch do not count: a list spanning x 100
// to 150 is not covered by a panel starting at 150. Hidden objects are skipped.
bool ControladorPrincipal::tapaElOverlay(const rt::Rect& sitio) const {
  for (const rt::ObjectPtr& o : stage_.overlay()) {
    const rt::Rect b = o->stageBounds();
    if (o->isShown() && sitio.x < b.x + b.w && b.x < sitio.x + sitio.w && sitio.y < b.y + b.h &&
        b.y < sitio.y + sitio.h) {
      return true;
    }
  }
  return false;
}

void ControladorPrincipal::colocarLista(rt::DisplayObject* selector, bool carga) {
  rt::Clip* primera = clip(carga ? opcionCarga(1) : opcionLongitud(1));
  if (selector == nullptr || primera == nullptr) return;
  // The name is kept rather than the pointer, so recolocarLista can look the selector up again in
  // the current scene.
  selectorLista_ = selector->name();
  const int shown = carga || infinito ? 5 : 4;
  constexpr float kHueco = 6;  // between the selector and the list, and between options
  // This must come before any bounds are written below, or the moved position would be recorded as
  // the resting one.
  recordarReposoListas();
  const rt::Rect s = selector->stageBounds();
  const float w = primera->bounds.w, paso = primera->bounds.h + kHueco;
  // The last option has no gap after it: with options 40 high, paso is 46 and five options take 5
  // × 46 - 6 = 224.
  const float alto = static_cast<float>(shown) * paso - kHueco;
  // Beside the selector on the side it names, level with it as far as the stage allows.
  float x = std::clamp(selector->opensLeft ? s.x - kHueco - w : s.x + s.w + kHueco, 0.0f, stage_.width() - w);
  // With a stage 480 high and a list of 224, y stops at 252, so a selector at 400 gets a list that
  // ends 4 above the bottom edge. std::clamp needs its lower bound not to exceed the upper, so the
  // stage must be at least alto + 56 high and w wide.
  float y = std::clamp(s.y, 52.0f, stage_.height() - 4 - alto);
  // A panel on the overlay would cover the list there and take its taps: then the list
  // opens where the layout rests it.
  if (tapaElOverlay(rt::Rect{x, y, w, alto})) {
    const rt::Rect& reposo = carga ? reposoListas_.carga : reposoListas_.longitud;
    x = reposo.x;
    y = reposo.y;
  }
  // All five are moved even when four are shown, which keeps the fifth length option in line with
  // the rest.
  for (int n = 1; n <= 5; ++n) {
    if (rt::Clip* o = clip(carga ? opcionCarga(n) : opcionLongitud(n))) {
      o->bounds.x = x;
      o->bounds.y = y + static_cast<float>(n - 1) * paso;
    }
  }
  if (rt::Clip* marca = clip(carga ? kMarcaCarga : kMarcaLongitud)) {
    const auto* sc = selector->kind() == rt::ObjectKind::Clip ? static_cast<const rt::Clip*>(selector) : nullptr;
    // The selector's frame is its current unit, because qUnidad, rUnidad and unidadDePunto stop it
    // on the chosen option's number. A selector that is not a clip counts as unit 1.
    const int unidad = std::clamp(sc ? sc->currentFrame() : 1, 1, shown);
    marca->bounds.x = x;
    marca->bounds.y = y + static_cast<float>(unidad - 1) * paso;
  }
  stage_.markDirty();
}

// The new geometry rests the lists where the layout puts them; an open one goes back
// beside its selector, now placed anew.
void ControladorPrincipal::recolocarLista() {
  // Forgetting the generation makes the next placement record the resting places again, even if no
  // list is open now.
  reposoListas_.generacion = 0;
  if (!cargas_desplegado && !longitudes_desplegado) return;
  rt::DisplayObject* selector = stage_.scene() ? stage_.scene()->find(selectorLista_) : nullptr;
  // Opening one list folds the other, so when the charge flag is false here, the open list is the
  // length one.
  if (selector != nullptr) colocarLista(selector, cargas_desplegado);
}

// Only folds the list and clears the flag; the options stay connected until
// desactivarBotonesCargas disconnects them.
void ControladorPrincipal::recogerCargas() {
  for (int n = 1; n <= 5; ++n) {
    if (auto* c = clip(opcionCarga(n))) c->gotoAndPlay("recoger");
  }
  if (auto* m = clip(kMarcaCarga)) m->gotoAndPlay("recoger");
  cargas_desplegado = false;
}

void ControladorPrincipal::recogerLong() {
  const int last = infinito ? 5 : 4;
  for (int n = 1; n <= last; ++n) {
    if (auto* c = clip(opcionLongitud(n))) c->gotoAndPlay("recoger");
  }
  if (auto* m = clip(kMarcaLongitud)) m->gotoAndPlay("recoger");
  longitudes_desplegado = false;
}

void ControladorPrincipal::activarBotonesCargas() {
  for (int n = 1; n <= 5; ++n) conectar(clip(opcionCarga(n)), "qUnidad" + std::to_string(n));
}

void ControladorPrincipal::activarBotonesLong() {
  const int last = infinito ? 5 : 4;
  for (int n = 1; n <= last; ++n) conectar(clip(opcionLongitud(n)), "rUnidad" + std::to_string(n));
}

void ControladorPrincipal::desactivarBotonesCargas() {
  for (int n = 1; n <= 5; ++n) desconectar(clip(opcionCarga(n)), "qUnidad" + std::to_string(n));
  recogerCargas();
}

void ControladorPrincipal::desactivarBotonesLong() {
  const int last = infinito ? 5 : 4;
  for (int n = 1; n <= last; ++n) desconectar(clip(opcionLongitud(n)), "rUnidad" + std::to_string(n));
  recogerLong();
}

// unidad must be 1 to 5. With numero 2 and unidad 3, factor_q[1] becomes 0.000001 and
// q2_unidad_btn stops on frame 3. For other values of numero nothing is stored, but the list still
// folds.
void ControladorPrincipal::qUnidad(int unidad) {
  if (numero >= 1 && numero <= 5) {
    factor_q[numero - 1] = kFactoresCarga[unidad - 1];
    if (auto* s = clip("q" + std::to_string(numero) + "_unidad_btn")) s->gotoAndStop(unidad);
  }
  desactivarBotonesCargas();
}

void ControladorPrincipal::rUnidad(int unidad) {
  // The unidad <= 4 test protects the four-entry table: a fifth option picked for selectors 1 to 5
  // changes nothing and just folds the list.
  if (numero >= 1 && numero <= 5 && unidad <= 4) {
    factor_r[numero - 1] = kFactoresLongitud[unidad - 1];
    if (auto* s = clip("r" + std::to_string(numero) + "_unidad_btn")) s->gotoAndStop(unidad);
  } else if (numero == 6 || numero == 7) {
    unidadDePunto(numero == 6 ? 'A' : 'B', unidad);
  }
  desactivarBotonesLong();
}

void ControladorPrincipal::unidadDePunto(char punto, int unidad) {
  // Points A and B of the work screen: the fifth option puts the point at infinity and
  // fills its fields; a length empties fields that showed infinity.
  const bool alInfinito = unidad > 4;
  (punto == 'A' ? factor_rA : factor_rB) = alInfinito ? kFactorInfinito : kFactoresLongitud[unidad - 1];
  // vaciarCaja acts only if a field shows "Inf", so coordinates already typed survive a change
  // from one length unit to another.
  if (!alInfinito) call(handlerEn(std::string("vaciar_caja") + punto, idioma()));
  if (auto* s = clip(std::string("r") + punto + "_unidad_btn")) s->gotoAndStop(alInfinito ? 5 : unidad);
  if (alInfinito) call(handlerEn(std::string("rellenar_caja") + punto, idioma()));
}

// vaciarCaja looks for this exact text, so both must change together. It is a display mark, not a
// readable number: readPlainNumber accepts "Infinity" but turns "Inf" into NaN.
void ControladorPrincipal::rellenarCaja(char punto) {
  for (const char* eje : {"cajax", "cajay", "cajaz"}) escribir(std::string(eje) + punto, "Inf");
}

// One field showing "Inf" is enough to empty all three; fields that are missing are passed over in
// the search.
void ControladorPrincipal::vaciarCaja(char punto) {
  bool inf = false;
  for (const char* eje : {"cajax", "cajay", "cajaz"}) {
    if (auto* f = campo(std::string(eje) + punto)) inf = inf || f->text == "Inf";
  }
  if (!inf) return;
  for (const char* eje : {"cajax", "cajay", "cajaz"}) escribir(std::string(eje) + punto, "");
}

// A factor of 1 is the first option of either list. The selectors' frames are not touched here,
// and only the current field, if there is one, is emptied.
void ControladorPrincipal::inicializar_variables() {
  numero = 0;
  factor_r = {1, 1, 1, 1, 1};
  factor_rA = 1;
  factor_rB = 1;
  factor_q = {1, 1, 1, 1, 1};
  if (tf) tf->setText("");
}

}  // namespace cargas::app
