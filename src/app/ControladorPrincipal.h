// The single controller behind every screen: class-wide state, the handlers by name,
// and the wiring of each scene's controls to them. The handlers live in files by
// subsystem: shell (app/), data entry (input/), calculators (app/Calculadoras*).
// The controller only wires and sequences; numbers and physics are pure functions
// elsewhere, and the display is the runtime's.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Catalogo.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/DebugLog.h"
#include "runtime/KeyEvent.h"
#include "runtime/KeyValueStore.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::app {

enum class Idioma { Espanol, Ingles };

class ControladorPrincipal {
 public:
  // Creating the controller is the app's start-up: it reads the stored preferences,
  // wires the device keys and the back and menu buttons, and plays the intro.
  ControladorPrincipal(rt::Stage& stage, rt::StoreBackend& stores, rt::DebugLog& debug);

  // A handler takes the control that raised the event (null when called directly).
  using Handler = std::function<void(rt::DisplayObject*)>;
  bool hasHandler(const std::string& name) const { return handlers_.count(name) > 0; }
  void call(const std::string& name, rt::DisplayObject* target = nullptr);

  // ---- Class-wide state (names as the app's documentation uses them).
  int nivel = 0;
  std::string language = "ingles";
  double k = 9000000000.0;
  std::shared_ptr<rt::TextField> tf;
  bool teclado_desplegado = false;
  bool cargas_desplegado = false;
  bool longitudes_desplegado = false;
  int numero = 0;
  std::array<double, 5> factor_q{1, 1, 1, 1, 1};  // factor_q1 .. factor_q5
  std::array<double, 5> factor_r{1, 1, 1, 1, 1};  // factor_r1 .. factor_r5
  double factor_rA = 1;
  double factor_rB = 1;
  bool infinito = false;
  bool menu_activado = false;
  bool pausa = false;
  bool pausa_EN = false;

  // Overlay-layer pieces, created once.
  struct Piezas {
    rt::ObjectPtr atras_btn, menu_btn, salir_btn, salir_btn_EN, no_salir_btn, fondo_btn, fondo_recortado_btn,
        menu_menu_btn, menu_menu_btn_EN, menu_menu2_btn, menu_menu2_btn_EN, espanol_btn, ingles_btn,
        espanol_btn_EN, ingles_btn_EN, menu_k_btn, menu_k_btn_EN, menu_k2_btn, menu_k2_btn_EN, ok_btn;
  };
  const Piezas& piezas() const { return piezas_; }
  rt::Stage& stage() { return stage_; }
  rt::DebugLog& debug() { return debug_; }

  // ---- Operations named by the app's design, callable by tests.
  void inicializar_variables();
  void desactivar_bordes();
  void cambiarNivel();
  void clickMenu();
  void quitar_children_menu();

  static constexpr double kFactorInfinito = 1000000.0;

 private:
  friend class Registro;
  // ---- Registry
  void def(const std::string& name, std::function<void(Idioma, rt::DisplayObject*)> fn);  // with "_EN" twin
  void defUno(const std::string& name, Handler fn);                                  // no twin
  // Attaches the handler to a control's click under its own name (at most once).
  void conectar(rt::DisplayObject* obj, const std::string& handler);
  void desconectar(rt::DisplayObject* obj, const std::string& handler);
  void conectarFoco(rt::TextField* field, const std::string& handler);
  static std::string enIdioma(const std::string& handler, Idioma idioma);
  Idioma idiomaActual() const { return language == "espanol" ? Idioma::Espanol : Idioma::Ingles; }
  static std::string escenaEn(const std::string& escena, Idioma idioma);

  // ---- Shell (app/)
  void registrarShell();
  void registrarMenus();
  void registrarAtras();
  void registrarAjustes();
  void crearPiezas();
  void registrarCuadros();
  void entrada(const Pantalla& p, Idioma idioma);
  void anadirBotonAtras();
  void entrarEscena(const std::string& escena, Idioma idioma);
  void preguntarSalir();
  void obtener_idioma();
  void recuperar_constante();
  void mostrarK();
  void quitarPrimerPanel();
  void ponerFondoCompleto();
  void cambiarFondo(const rt::ObjectPtr& quitar, const rt::ObjectPtr& poner);
  void cambiarIdioma(const std::string& nuevo);
  rt::DisplayObject* pieza(const rt::ObjectPtr& es, const rt::ObjectPtr& en) const;
  rt::TextField* cajak2() const;

  // ---- Data entry (input/)
  void registrarTeclado();
  void registrarCampos();
  void registrarSelectores();
  void desplegarTeclado();
  void recogerTeclado();
  // Hides the keypad when it is shown and clears its flag; true when it was shown.
  bool ocultarTeclado();
  // Folds whichever unit list is open; true when one was.
  bool cerrarLista();
  void activar_botones_teclado();
  void desactivar_botones_teclado();
  void activarBotonesTeclado();
  void teclado_down(rt::DisplayObject* key);
  void clickSalirApp(rt::KeyEvent& event);
  bool preventSoftKeyboard();
  void onFocus(rt::TextField& field);
  void onFocus2(rt::TextField& field);
  void resaltar(rt::TextField& field);
  void caja_siguiente();
  void desplegarCargas(rt::DisplayObject* selector);
  void desplegarLong(rt::DisplayObject* selector);
  void recogerCargas();
  void recogerLong();
  void activarBotonesCargas();
  void activarBotonesLong();
  void desactivarBotonesCargas();
  void desactivarBotonesLong();
  void qUnidad(int k);
  void rUnidad(int k);
  void rellenarCaja(char punto);
  void vaciarCaja(char punto);

  // ---- Calculators
  void registrarCalculadoras();

 public:
  // Helpers for the calculator screens: a field of the current scene (null if absent),
  // its text read as a number, and writing a result.
  rt::TextField* campo(const std::string& name) const;
  rt::Clip* clip(const std::string& name) const;
  double leer(const std::string& field) const;
  void escribir(const std::string& field, const std::string& text);

 private:
  rt::Stage& stage_;
  rt::StoreBackend& stores_;
  rt::DebugLog& debug_;
  std::map<std::string, Handler> handlers_;
  Piezas piezas_;
};

}  // namespace cargas::app
