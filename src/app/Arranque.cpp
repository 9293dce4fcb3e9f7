// Start-up of the display: the main timeline's frames, the intro's frame actions, the
// check of every screen the catalogue names, and the entry action of every screen scene,
// one per kind of screen.
#include "app/ControladorPrincipal.h"
#include "app/Diagramas.h"

namespace cargas::app {

void ControladorPrincipal::registrarCuadros() {
  for (int f = 1; f <= kUltimoCuadroIntro; ++f) stage_.setFrameScene(f, kEscenaIntro);
  stage_.setFrameAction(2, [this] { nivel = 0; });
  stage_.setFrameAction(kUltimoCuadroIntro, [this] {
    anadirBotonAtras();
    entrarEscena(kMenuInicial, idioma());
  });
  int last = kUltimoCuadroIntro;
  for (const auto& p : pantallas()) {
    const int frame = cuadroDeEscena(p);
    for (rt::Language idioma : rt::kLanguages) {
      const int cuadro = idioma == rt::Language::Spanish ? frame : frame + 1;
      stage_.setFrameScene(cuadro, rt::inLanguage(p.escena, idioma));
      stage_.setFrameAction(cuadro, [this, &p, idioma] { entrada(p, idioma); });
    }
    last = frame + 1;
  }
  // The language switch flashes this scene; it has no action.
  stage_.setFrameScene(last + 1, kEscenaIdioma);
}

void ControladorPrincipal::revisarCatalogo() {
  // A set of layouts the build already checked against these same tables.
  if (stage_.library().vouched()) return;
  for (const auto& error : app::revisarCatalogo(pantallas(), stage_.library(),
                                                [this](const std::string& name) { return hasHandler(name); })) {
    fallo(error);
  }
}

void ControladorPrincipal::registrarShell() {
  defUno("clickNoHacerNada", [](rt::DisplayObject*) {});
  // A tap during the intro jumps to its end. The frames' actions still run once each, in
  // order: level 0 if frame 2 was not reached yet, then the buttons and the main menu.
  defUno("saltarIntro", [this](rt::DisplayObject*) {
    const int frame = stage_.timelineFrame();
    if (!stage_.timelinePlaying() || frame >= kUltimoCuadroIntro) return;
    if (frame < 2) stage_.playTimeline(2);
    stage_.playTimeline(kUltimoCuadroIntro);
  });
}

void ControladorPrincipal::anadirBotonAtras() {
  // Beneath any overlay piece already shown (the settings can be opened during the intro).
  stage_.addOverlayAt(piezas_.atras_btn, 0);
  stage_.addOverlayAt(piezas_.menu_btn, 1);
}

void ControladorPrincipal::entrarEscena(const std::string& escena, rt::Language idioma) {
  const std::string nombre = rt::inLanguage(escena, idioma);
  if (!stage_.enterScene(nombre)) fallo("no scene named '" + nombre + "' on the timeline");
}

void ControladorPrincipal::salirDePantalla() {
  const Pantalla* p = pantallaPorNivel(nivel);
  if (p != nullptr && p->tieneInfinito()) infinito = false;
}

void ControladorPrincipal::entrada(const Pantalla& p, rt::Language idioma) {
  stage_.stopTimeline();
  // A panel belongs to the screen it was opened on.
  paneles_.cerrar();
  // A fresh scene shows its keypad and lists hidden; the flags follow what is on screen
  // so that no later step folds a list or hides a keypad that is not there.
  teclado_desplegado = false;
  cargas_desplegado = false;
  longitudes_desplegado = false;
  // The cut-out background stood in for the old scene's keypad (a menu run can replace
  // the screen while the constant is typed); with that keypad gone it would let taps
  // through its keypad hole to the fresh screen.
  ponerFondoCompleto();
  // So does the last worked solution.
  olvidarPasos(nullptr);
  switch (p.tipo) {
    case Tipo::MenuPrincipal:
    case Tipo::MenuTema: entradaMenu(p, idioma); break;
    case Tipo::Informacion: entradaInformacion(p, idioma); break;
    case Tipo::Resumen:
      nivel = p.nivel;
      stage_.setFocus(nullptr);
      break;
    case Tipo::Calculadora: entradaCalculadora(p, idioma); break;
    case Tipo::Conversor: entradaConversor(p, idioma); break;
    case Tipo::Prefijos: entradaPrefijos(p, idioma); break;
    case Tipo::Practica: entradaPractica(p, idioma); break;
    case Tipo::Intro: break;
  }
  mostrarKEnPantalla();
  // The calculators' Steps button (the practice screen has a button of that name of its own).
  const bool calculadora = p.tipo == Tipo::Calculadora || p.tipo == Tipo::Conversor;
  if (rt::DisplayObject* pasos = calculadora && stage_.scene() ? stage_.scene()->find("pasos_btn") : nullptr) {
    conectar(pasos, "clickPasos");
    pasos->handCursor = true;
  }
  stage_.markDirty();
}

void ControladorPrincipal::mano(const std::string& control) {
  if (auto* o = stage_.scene()->find(control)) o->handCursor = true;
}

void ControladorPrincipal::conectarTodos(const std::vector<Enlace>& enlaces, rt::Language idioma) {
  for (const auto& e : enlaces) {
    rt::DisplayObject* o = stage_.scene()->find(e.control);
    if (o == nullptr) fallo("scene " + stage_.scene()->name() + ": no control named '" + e.control + "'");
    conectar(o, handlerEn(e.handler, idioma));
  }
}

void ControladorPrincipal::prepararNavegacion(const Pantalla& p, rt::Language idioma) {
  for (const auto& e : p.botones) {
    mano(e.control);
    if (auto* c = clip(e.control)) c->gotoAndStop(1);
  }
  conectarTodos(p.botones, idioma);
}

void ControladorPrincipal::conectarCalculos(const Pantalla& p, rt::Language idioma) {
  std::vector<Enlace> botones;
  for (const Calculo& c : p.calculos) botones.push_back(c.calcular);
  for (const Calculo& c : p.calculos) botones.push_back(c.limpiar);
  conectarTodos(botones, idioma);
}

void ControladorPrincipal::entradaMenu(const Pantalla& p, rt::Language idioma) {
  nivel = p.nivel;
  stage_.setFocus(nullptr);
  for (const auto& e : p.botones) mano(e.control);
  for (const auto& e : p.botones) {
    if (auto* c = clip(e.control)) c->gotoAndPlay("atras");
  }
  conectarTodos(p.botones, idioma);
}

void ControladorPrincipal::entradaInformacion(const Pantalla& p, rt::Language idioma) {
  nivel = p.nivel;
  stage_.setFocus(nullptr);
  prepararNavegacion(p, idioma);
}

void ControladorPrincipal::entradaCalculadora(const Pantalla& p, rt::Language idioma) {
  inicializar_variables();
  if (p.tieneInfinito()) infinito = true;
  nivel = p.nivel;
  stage_.setFocus(nullptr);
  for (const auto& s : p.selectoresInfinito) mano(s);
  // The options of the unit lists the screen has.
  if (!p.selectoresCarga().empty()) {
    for (int n = 1; n <= 5; ++n) mano("q_unidad" + std::to_string(n) + "_btn");
  }
  for (int n = 1; n <= 4; ++n) mano("r_unidad" + std::to_string(n) + "_btn");
  prepararNavegacion(p, idioma);
  conectarCalculos(p, idioma);
  for (const auto& s : p.selectoresCarga()) conectar(stage_.scene()->find(s), "desplegarCargas");
  for (const auto& s : p.selectoresLongitud()) conectar(stage_.scene()->find(s), "desplegarLong");
  for (const auto& f : p.campos()) conectarFoco(campo(f), "onFocus");
  if (tieneDiagrama(p)) {
    mano("diagrama_btn");
    conectar(stage_.scene()->find("diagrama_btn"), "clickDiagrama");
  }
}

void ControladorPrincipal::entradaConversor(const Pantalla& p, rt::Language idioma) {
  nivel = p.nivel;
  stage_.setFocus(nullptr);
  prepararNavegacion(p, idioma);
  conectarCalculos(p, idioma);
  for (const auto& f : p.campos()) conectarFoco(campo(f), "onFocus");
}

void ControladorPrincipal::entradaPrefijos(const Pantalla& p, rt::Language idioma) {
  nivel = p.nivel;
  stage_.setFocus(nullptr);
  (idioma == rt::Language::English ? pausa_EN : pausa) = false;
  if (auto* c = clip("play_pause")) c->gotoAndStop(1);
  prepararNavegacion(p, idioma);
  conectarTodos(p.acciones, idioma);
}

}  // namespace cargas::app
