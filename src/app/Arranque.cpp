// Start-up of the display: the main timeline's frames, the intro's frame actions and
// the entry action of every screen scene, read from the screen catalogue.
#include "app/ControladorPrincipal.h"

namespace cargas::app {

void ControladorPrincipal::registrarCuadros() {
  for (int f = 1; f <= kUltimoCuadroIntro; ++f) stage_.setFrameScene(f, kEscenaIntro);
  stage_.setFrameAction(2, [this] { nivel = 0; });
  stage_.setFrameAction(kUltimoCuadroIntro, [this] {
    anadirBotonAtras();
    if (language == "espanol") stage_.enterScene("010_menu_inicial");
    else if (language == "ingles") stage_.enterScene("010_menu_inicial_EN");
  });
  int last = kUltimoCuadroIntro;
  for (const auto& p : pantallas()) {
    const int frame = cuadroDeEscena(p);
    stage_.setFrameScene(frame, p.escena);
    stage_.setFrameScene(frame + 1, std::string(p.escena) + "_EN");
    stage_.setFrameAction(frame, [this, &p] { entrada(p, Idioma::Espanol); });
    stage_.setFrameAction(frame + 1, [this, &p] { entrada(p, Idioma::Ingles); });
    last = frame + 1;
  }
  // The language switch flashes this scene; it has no action.
  stage_.setFrameScene(last + 1, kEscenaIdioma);
}

void ControladorPrincipal::registrarShell() {
  defUno("clickNoHacerNada", [](rt::DisplayObject*) {});
}

void ControladorPrincipal::anadirBotonAtras() {
  // Beneath any overlay piece already shown (the settings can be opened during the intro).
  stage_.addOverlayAt(piezas_.atras_btn, 0);
  stage_.addOverlayAt(piezas_.menu_btn, 1);
}

void ControladorPrincipal::entrarEscena(const std::string& escena, Idioma idioma) {
  stage_.enterScene(escenaEn(escena, idioma));
}

void ControladorPrincipal::entrada(const Pantalla& p, Idioma idioma) {
  rt::Scene* scene = stage_.scene();
  stage_.stopTimeline();
  // A fresh scene shows its keypad and lists hidden; the flags follow what is on screen
  // so that no later step folds a list or hides a keypad that is not there.
  teclado_desplegado = false;
  cargas_desplegado = false;
  longitudes_desplegado = false;
  // The cut-out background stood in for the old scene's keypad (a menu run can replace
  // the screen while the constant is typed); with that keypad gone it would let taps
  // through its keypad hole to the fresh screen.
  ponerFondoCompleto();

  auto mano = [&](const char* name) {
    if (auto* o = scene->find(name)) o->handCursor = true;
  };
  auto cuadro1 = [&](const char* name) {
    if (auto* c = scene->clip(name)) c->gotoAndStop(1);
  };
  auto botonesNavegacion = [&] {
    for (const auto& e : p.botones) {
      mano(e.control);
      cuadro1(e.control);
    }
    for (const auto& e : p.botones) conectar(scene->find(e.control), enIdioma(e.handler, idioma));
  };

  switch (p.tipo) {
    case Tipo::MenuPrincipal:
    case Tipo::MenuTema: {
      if (p.tipo == Tipo::MenuTema) nivel = p.nivel;
      stage_.setFocus(nullptr);
      for (const auto& e : p.botones) mano(e.control);
      for (const auto& e : p.botones) {
        if (auto* c = scene->clip(e.control)) c->gotoAndPlay("atras");
      }
      for (const auto& e : p.botones) conectar(scene->find(e.control), enIdioma(e.handler, idioma));
      if (p.tipo == Tipo::MenuPrincipal) nivel = p.nivel;
      break;
    }
    case Tipo::Informacion:
      nivel = p.nivel;
      stage_.setFocus(nullptr);
      botonesNavegacion();
      break;
    case Tipo::Resumen:
      nivel = p.nivel;
      stage_.setFocus(nullptr);
      break;
    case Tipo::Calculadora: {
      inicializar_variables();
      if (p.nivel == 144) infinito = true;
      nivel = p.nivel;
      stage_.setFocus(nullptr);
      if (p.nivel == 144) {
        mano("rA_unidad_btn");
        mano("rB_unidad_btn");
      }
      if (p.nivel != 162) {
        for (const char* o : {"q_unidad1_btn", "q_unidad2_btn", "q_unidad3_btn", "q_unidad4_btn", "q_unidad5_btn"}) mano(o);
      }
      for (const char* o : {"r_unidad1_btn", "r_unidad2_btn", "r_unidad3_btn", "r_unidad4_btn"}) mano(o);
      botonesNavegacion();
      for (const auto& e : p.acciones) conectar(scene->find(e.control), enIdioma(e.handler, idioma));
      for (const char* s : p.selectoresCarga) conectar(scene->find(s), "desplegarCargas");
      for (const char* s : p.selectoresLongitud) conectar(scene->find(s), "desplegarLong");
      for (const char* f : p.camposFoco) conectarFoco(scene->field(f), "onFocus");
      break;
    }
    case Tipo::Conversor:
      nivel = p.nivel;
      stage_.setFocus(nullptr);
      botonesNavegacion();
      for (const auto& e : p.acciones) conectar(scene->find(e.control), enIdioma(e.handler, idioma));
      for (const char* f : p.camposFoco) conectarFoco(scene->field(f), "onFocus");
      break;
    case Tipo::Prefijos:
      nivel = p.nivel;
      stage_.setFocus(nullptr);
      (idioma == Idioma::Ingles ? pausa_EN : pausa) = false;
      cuadro1("play_pause");
      for (const auto& e : p.botones) {
        mano(e.control);
        cuadro1(e.control);
      }
      for (const auto& e : p.acciones) conectar(scene->find(e.control), enIdioma(e.handler, idioma));
      for (const auto& e : p.botones) conectar(scene->find(e.control), enIdioma(e.handler, idioma));
      break;
    case Tipo::Intro:
      break;
  }
  stage_.markDirty();
}

}  // namespace cargas::app
