// The screen catalogue as data: every screen's level, scene, kind, parent and the
// wiring of its controls to handlers by name. The controller interprets these tables;
// an English scene wires each handler's "_EN" twin.
#pragma once
#include <string>
#include <vector>

namespace cargas::app {

enum class Tipo { Intro, MenuPrincipal, MenuTema, Informacion, Resumen, Calculadora, Conversor, Prefijos };

struct Enlace {
  const char* control;
  const char* handler;
};

struct Pantalla {
  int nivel;
  const char* escena;  // the Spanish scene; the English one has "_EN" appended
  Tipo tipo;
  int padre;           // where the back action leads (-1: the exit confirmation, 0: nothing)
  std::vector<Enlace> botones = {};   // menu buttons or navigation buttons, in order
  std::vector<Enlace> acciones = {};  // Calculate and Clear buttons
  std::vector<const char*> selectoresCarga = {};
  std::vector<const char*> selectoresLongitud = {};
  std::vector<const char*> camposFoco = {};  // focus-in of each → onFocus
  std::vector<const char*> orden = {};       // Next order; also the highlight reset set
};

const std::vector<Pantalla>& pantallas();
const Pantalla* pantallaPorNivel(int nivel);
// By scene name, Spanish or English.
const Pantalla* pantallaPorEscena(const std::string& escena);

// Main-timeline frame of a screen's Spanish scene; the English one follows it.
int cuadroDeEscena(const Pantalla& p);
inline constexpr int kUltimoCuadroIntro = 57;
inline constexpr const char* kEscenaIntro = "intro";
inline constexpr const char* kEscenaIdioma = "Idioma";

// A menu button's clip class in each language and the scenes its frames enter.
struct ClaseMenu {
  const char* espanol;
  const char* ingles;
  const char* cuadro19;  // scene entered at frame 19
  bool cuadro25;         // frame 25 enters the main menu (first button of a topic menu)
  const char* boton;     // the placed instance that uses the class
};
const std::vector<ClaseMenu>& clasesMenu();

// A navigation button's handler, its scene-jump operation and the scene it enters.
struct Navegacion {
  const char* handler;
  const char* ir;
  const char* escena;
};
const std::vector<Navegacion>& navegaciones();

// Handlers without an English twin: wired under the same name in both languages.
bool sinGemelo(const std::string& handler);

}  // namespace cargas::app
