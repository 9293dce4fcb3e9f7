// The screen catalogue as data: every screen's level, scene, kind, parent, the wiring of
// its controls to handlers by name and the rules that set it apart from the other screens
// of its kind. The controller interprets these tables; an English scene wires each
// handler's "_EN" twin.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/Language.h"

namespace cargas::rt {
class SceneLibrary;
}

namespace cargas::app {

enum class Tipo { Intro, MenuPrincipal, MenuTema, Informacion, Resumen, Calculadora, Conversor, Prefijos, Practica };

struct Enlace {
  const char* control;
  const char* handler;
};

// Control names as the screens place them.
using Nombres = std::vector<std::string>;

// One quantity typed on a screen: its fields, in the order Next walks them, and the
// selector of its unit (empty: the quantity has no unit to choose).
struct Dato {
  Nombres campos;
  std::string selector;
};
using Datos = std::vector<Dato>;

Datos cargas(int hasta);                                             // cajaqN with qN_unidad_btn, N = 1 .. hasta
Datos puntos(int desde, int hasta);                                  // cajaxN, cajayN, cajazN with rN_unidad_btn
Dato punto(const std::string& sufijo, const std::string& selector);  // cajax<s>, cajay<s>, cajaz<s>
Datos unir(std::initializer_list<Datos> partes);
Nombres campos(const Datos& datos);
Nombres selectores(const Datos& datos);

// One calculator of a screen: its two buttons and what it reads. The computation behind
// the Calculate handler is in the calculator table, found by that handler's name.
struct Calculo {
  Enlace calcular;
  Enlace limpiar;
  Datos datos;
};

struct Pantalla {
  int nivel;
  const char* escena;  // the Spanish scene; the English one has "_EN" appended
  Tipo tipo;
  int padre;                         // where the back action leads (-1: the exit confirmation, 0: nothing)
  std::vector<Enlace> botones = {};  // menu buttons or navigation buttons, in order
  std::vector<Calculo> calculos = {};
  std::vector<Enlace> acciones = {};  // other buttons of the screen (the pause toggle)
  // Each calculator is an exercise of its own: a tap resets the exercise that holds the
  // field, and the screen has no Next order and no highlights reset as a whole.
  bool ejercicios = false;
  // The length selectors that also offer infinity; a screen with any keeps `infinito` set
  // while it is shown.
  Nombres selectoresInfinito = {};
  // The field that shows a border once it has been the current field.
  const char* campoConBorde = "cajay2";
  // Input fields that belong to no calculator (the practice screen's answer and code).
  Nombres sueltos = {};
  // The row an open diagram keeps clear whichever field is being typed (the practice
  // screen's answer), and what else it keeps in view besides the results and the
  // calculators' own buttons.
  const char* filaDelDiagrama = nullptr;
  Nombres aLaVistaDelDiagrama = {};
  // What an open diagram never covers, as it never covers the row being typed (the
  // practice problem's statement: the diagram is a picture of it, to be read side by side).
  Nombres libresDelDiagrama = {};

  // Every input field of the screen, its calculators in turn: the Next order, and the
  // fields whose highlight a tap resets (none on an exercises screen).
  Nombres campos() const;
  Nombres orden() const { return ejercicios ? Nombres{} : campos(); }
  Nombres selectoresCarga() const;
  Nombres selectoresLongitud() const;
  bool tieneInfinito() const { return !selectoresInfinito.empty(); }
  // The calculator whose fields include `campo`, if any.
  const Calculo* calculoDe(const std::string& campo) const;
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
inline constexpr const char* kMenuInicial = "010_menu_inicial";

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

// The symbols the overlay pieces are built from (the back and menu buttons, the settings).
const std::vector<const char*>& simbolosDePiezas();

// Handlers without an English twin: wired under the same name in both languages.
bool sinGemelo(const std::string& handler);
// The name a scene of that language wires for the handler: its "_EN" twin in English.
std::string handlerEn(const std::string& handler, rt::Language idioma);

// Every scene, control and handler that the rows, the menu classes and the navigation
// table name, in both languages: one message per fault, naming the row it is in.
// `registrado` tells whether a handler of that exact name exists.
std::vector<std::string> revisarCatalogo(const std::vector<Pantalla>& filas, const rt::SceneLibrary& escenas,
                                         const std::function<bool(const std::string&)>& registrado);

}  // namespace cargas::app
