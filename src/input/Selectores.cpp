// Unit selectors: the charge and length lists, the unit factors they set, the infinity
// option of the work screen and the reset of the factors.
#include <array>
#include <string>

#include "app/ControladorPrincipal.h"

namespace cargas::app {
namespace {

constexpr std::array<double, 5> kFactoresCarga{1, 0.001, 0.000001, 0.000000001, 1e-12};
constexpr std::array<double, 4> kFactoresLongitud{1, 0.1, 0.01, 0.001};

std::string opcionCarga(int k) { return "q_unidad" + std::to_string(k) + "_btn"; }
std::string opcionLongitud(int k) { return "r_unidad" + std::to_string(k) + "_btn"; }

// The number of a selector: 1..5 from its digit, 6 for A, 7 for B.
int numeroDe(const std::string& selector) {
  if (selector.size() < 2) return 0;
  const char c = selector[1];
  if (c >= '1' && c <= '5') return c - '0';
  if (c == 'A') return 6;
  if (c == 'B') return 7;
  return 0;
}

}  // namespace

void ControladorPrincipal::registrarSelectores() {
  defUno("desplegarCargas", [this](rt::DisplayObject* s) { desplegarCargas(s); });
  defUno("desplegarLong", [this](rt::DisplayObject* s) { desplegarLong(s); });
  defUno("recogerCargas", [this](rt::DisplayObject*) { recogerCargas(); });
  defUno("recogerLong", [this](rt::DisplayObject*) { recogerLong(); });
  for (int k = 1; k <= 5; ++k) {
    defUno("qUnidad" + std::to_string(k), [this, k](rt::DisplayObject*) { qUnidad(k); });
    defUno("rUnidad" + std::to_string(k), [this, k](rt::DisplayObject*) { rUnidad(k); });
  }
  for (char punto : {'A', 'B'}) {
    def(std::string("rellenar_caja") + punto, [this, punto](Idioma, rt::DisplayObject*) { rellenarCaja(punto); });
    def(std::string("vaciar_caja") + punto, [this, punto](Idioma, rt::DisplayObject*) { vaciarCaja(punto); });
  }
}

void ControladorPrincipal::desplegarCargas(rt::DisplayObject* selector) {
  desactivar_bordes();
  if (longitudes_desplegado) recogerLong();
  ocultarTeclado();
  numero = selector ? numeroDe(selector->name()) : 0;
  if (!cargas_desplegado) {
    for (int k = 1; k <= 5; ++k) {
      if (auto* c = clip(opcionCarga(k))) c->gotoAndPlay("desplegar");
    }
    cargas_desplegado = true;
  }
  activarBotonesCargas();
}

void ControladorPrincipal::desplegarLong(rt::DisplayObject* selector) {
  desactivar_bordes();
  if (cargas_desplegado) recogerCargas();
  ocultarTeclado();
  numero = selector ? numeroDe(selector->name()) : 0;
  if (!longitudes_desplegado) {
    const int last = infinito ? 5 : 4;
    for (int k = 1; k <= last; ++k) {
      if (auto* c = clip(opcionLongitud(k))) c->gotoAndPlay("desplegar");
    }
    longitudes_desplegado = true;
  }
  activarBotonesLong();
}

void ControladorPrincipal::recogerCargas() {
  for (int k = 1; k <= 5; ++k) {
    if (auto* c = clip(opcionCarga(k))) c->gotoAndPlay("recoger");
  }
  cargas_desplegado = false;
}

void ControladorPrincipal::recogerLong() {
  const int last = infinito ? 5 : 4;
  for (int k = 1; k <= last; ++k) {
    if (auto* c = clip(opcionLongitud(k))) c->gotoAndPlay("recoger");
  }
  longitudes_desplegado = false;
}

void ControladorPrincipal::activarBotonesCargas() {
  for (int k = 1; k <= 5; ++k) conectar(clip(opcionCarga(k)), "qUnidad" + std::to_string(k));
}

void ControladorPrincipal::activarBotonesLong() {
  const int last = infinito ? 5 : 4;
  for (int k = 1; k <= last; ++k) conectar(clip(opcionLongitud(k)), "rUnidad" + std::to_string(k));
}

void ControladorPrincipal::desactivarBotonesCargas() {
  for (int k = 1; k <= 5; ++k) desconectar(clip(opcionCarga(k)), "qUnidad" + std::to_string(k));
  recogerCargas();
}

void ControladorPrincipal::desactivarBotonesLong() {
  const int last = infinito ? 5 : 4;
  for (int k = 1; k <= last; ++k) desconectar(clip(opcionLongitud(k)), "rUnidad" + std::to_string(k));
  recogerLong();
}

void ControladorPrincipal::qUnidad(int k) {
  if (numero >= 1 && numero <= 5) {
    factor_q[numero - 1] = kFactoresCarga[k - 1];
    if (auto* s = clip("q" + std::to_string(numero) + "_unidad_btn")) s->gotoAndStop(k);
  }
  desactivarBotonesCargas();
}

void ControladorPrincipal::rUnidad(int k) {
  const Idioma idioma = idiomaActual();
  if (k <= 4) {
    const double factor = kFactoresLongitud[k - 1];
    if (numero >= 1 && numero <= 5) {
      factor_r[numero - 1] = factor;
      if (auto* s = clip("r" + std::to_string(numero) + "_unidad_btn")) s->gotoAndStop(k);
    } else if (numero == 6 || numero == 7) {
      const char punto = numero == 6 ? 'A' : 'B';
      (punto == 'A' ? factor_rA : factor_rB) = factor;
      call(enIdioma(std::string("vaciar_caja") + punto, idioma));
      if (auto* s = clip(std::string("r") + punto + "_unidad_btn")) s->gotoAndStop(k);
    }
  } else if (numero == 6 || numero == 7) {
    const char punto = numero == 6 ? 'A' : 'B';
    (punto == 'A' ? factor_rA : factor_rB) = kFactorInfinito;
    if (auto* s = clip(std::string("r") + punto + "_unidad_btn")) s->gotoAndStop(5);
    call(enIdioma(std::string("rellenar_caja") + punto, idioma));
  }
  desactivarBotonesLong();
}

void ControladorPrincipal::rellenarCaja(char punto) {
  for (const char* eje : {"cajax", "cajay", "cajaz"}) escribir(std::string(eje) + punto, "Inf");
}

void ControladorPrincipal::vaciarCaja(char punto) {
  bool inf = false;
  for (const char* eje : {"cajax", "cajay", "cajaz"}) {
    if (auto* f = campo(std::string(eje) + punto)) inf = inf || f->text == "Inf";
  }
  if (!inf) return;
  for (const char* eje : {"cajax", "cajay", "cajaz"}) escribir(std::string(eje) + punto, "");
}

void ControladorPrincipal::inicializar_variables() {
  numero = 0;
  factor_r = {1, 1, 1, 1, 1};
  factor_rA = 1;
  factor_rB = 1;
  factor_q = {1, 1, 1, 1, 1};
  if (tf) tf->setText("");
}

}  // namespace cargas::app
