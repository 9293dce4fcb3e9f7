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
#include "app/Paneles.h"
#include "calc/Constants.h"
#include "explain/Explain.h"
#include "practice/Progress.h"
#include "practice/Session.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/DebugLog.h"
#include "runtime/KeyEvent.h"
#include "runtime/KeyValueStore.h"
#include "runtime/Language.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::app {

class PanelDiagrama;
class PanelPasos;

class ControladorPrincipal {
 public:
  // Creating the controller is the app's start-up: it reads the stored preferences,
  // wires the device keys and the back and menu buttons, and plays the intro.
  ControladorPrincipal(rt::Stage& stage, rt::StoreBackend& stores, rt::DebugLog& debug);

  // A handler takes the control that raised the event (null when called directly).
  using Handler = std::function<void(rt::DisplayObject*)>;
  bool hasHandler(const std::string& name) const { return handlers_.count(name) > 0; }
  // Runs a registered handler; an unknown name is a wiring fault (see errores()).
  void call(const std::string& name, rt::DisplayObject* target = nullptr);
  // The wiring faults found so far, each naming the row, scene or handler it came from:
  // a handler, control or scene that a table names and nobody provides. The start-up
  // checks every screen of the catalogue, so a fault in a row shows before any tap.
  const std::vector<std::string>& errores() const { return errores_; }
  // The language as a type; `language` keeps the stored spelling.
  rt::Language idioma() const;

  // ---- Class-wide state (names as the app's documentation uses them).
  int nivel = 0;
  std::string language = "ingles";
  double k = calc::kCoulombDefault;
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

  // An overlay-layer piece, built from its symbol the first time anything asks for it:
  // most runs never open most panels, and building them all held up the first frame.
  // It is built once and kept, so every later use sees the same object.
  class Pieza {
   public:
    Pieza() = default;
    Pieza(const Pieza&) = delete;
    Pieza& operator=(const Pieza&) = delete;
    void preparar(std::function<rt::ObjectPtr()> hacer) { hacer_ = std::move(hacer); }
    const rt::ObjectPtr& ptr() const {
      if (!obj_ && hacer_) obj_ = hacer_();
      return obj_;
    }
    operator const rt::ObjectPtr&() const { return ptr(); }
    rt::DisplayObject* get() const { return ptr().get(); }
    rt::DisplayObject* operator->() const { return get(); }
    // False until first asked for: a piece never built cannot be on the overlay.
    bool hecha() const { return obj_ != nullptr; }

   private:
    std::function<rt::ObjectPtr()> hacer_;
    mutable rt::ObjectPtr obj_;
  };
  // Overlay-layer pieces, each built once on first need; those drawn in each language
  // come as a pair (`salir_btn.english` is the piece named salir_btn_EN).
  struct Piezas {
    using Par = rt::PerLanguage<Pieza>;
    Pieza atras_btn, menu_btn, no_salir_btn, fondo_btn, fondo_recortado_btn, ok_btn;
    Pieza aviso_k;  // why OK refused the typed constant, below OK
    Par salir_btn, menu_menu_btn, menu_menu2_btn, espanol_btn, ingles_btn, menu_k_btn, menu_k2_btn;
    Par texto_grande_btn;  // the large-text switch of the settings' first panel
  };
  const Piezas& piezas() const { return piezas_; }
  // The panel open over the current screen, if any, and the diagram panel itself.
  const Paneles& paneles() const { return paneles_; }
  PanelDiagrama& panelDiagrama() const { return *diagrama_; }
  rt::Stage& stage() { return stage_; }
  rt::DebugLog& debug() { return debug_; }

  // ---- Operations named by the app's design, callable by tests.
  void inicializar_variables();
  void desactivar_bordes();
  void cambiarNivel();
  void clickMenu();
  void quitar_children_menu();

  // Large text: every text of the stage a quarter larger. Choosing it (the settings'
  // switch, or a script) applies it at once and stores it with the preferences.
  bool textoGrande() const { return stage_.textScale() == rt::Stage::kLargeText; }
  void elegirTextoGrande(bool grande);

  // The practice screen's session, for the headless dump.
  const practice::Session& practica() const { return *practica_; }
  // Opens the practice screen on the problem of a six-digit code; false (nothing changes)
  // when the code names none.
  bool practicarCodigo(const std::string& codigo);

  static constexpr double kFactorInfinito = 1000000.0;
  // The number of a unit selector: 1..5 from its digit, 6 for point A, 7 for B, else 0.
  static int numeroDeSelector(const std::string& selector);

 private:
  friend class Registro;
  // ---- Registry
  void def(const std::string& name, std::function<void(rt::Language, rt::DisplayObject*)> fn);  // with "_EN" twin
  void defUno(const std::string& name, Handler fn);                                             // no twin
  void fallo(const std::string& error);
  // Attaches the handler to a control's click under its own name (at most once).
  void conectar(rt::DisplayObject* obj, const std::string& handler);
  void desconectar(rt::DisplayObject* obj, const std::string& handler);
  void conectarFoco(rt::TextField* field, const std::string& handler);
  // Every control, handler and scene that the catalogue names, checked at start-up.
  void revisarCatalogo();

  // ---- Shell (app/)
  void registrarShell();
  void registrarMenus();
  void registrarMenu(const Pantalla& menu);
  void registrarClasesMenu();
  void registrarNavegacion(const Navegacion& n);
  void pararSeguir(rt::Language idioma);
  void registrarAtras();
  void registrarAjustes();
  void crearPiezas();
  void registrarCuadros();
  // The entry action of a screen's scene, one per kind of screen.
  void entrada(const Pantalla& p, rt::Language idioma);
  void entradaMenu(const Pantalla& p, rt::Language idioma);
  void entradaInformacion(const Pantalla& p, rt::Language idioma);
  void entradaCalculadora(const Pantalla& p, rt::Language idioma);
  void entradaConversor(const Pantalla& p, rt::Language idioma);
  void entradaPrefijos(const Pantalla& p, rt::Language idioma);
  void mano(const std::string& control);
  void conectarTodos(const std::vector<Enlace>& enlaces, rt::Language idioma);
  void conectarCalculos(const Pantalla& p, rt::Language idioma);
  void prepararNavegacion(const Pantalla& p, rt::Language idioma);
  // Leaving a screen by its own buttons: the infinity option ends with it.
  void salirDePantalla();
  void anadirBotonAtras();
  void entrarEscena(const std::string& escena, rt::Language idioma);
  void preguntarSalir();
  void obtener_idioma();
  void nombrarFondo(const char* clave);
  void recuperar_constante();
  void recuperar_texto_grande();
  void aplicarTextoGrande(bool grande);
  void mostrarK();
  // Enter in a field: presses the Calculate of the calculator whose last field it is (on
  // an exercises screen, of any of its fields); false when there is none.
  bool calcularDesde(const std::string& campo);
  // Lays the unit list beside the selector that opens it, the mark over its current unit.
  void colocarLista(rt::DisplayObject* selector, bool carga);
  void recordarReposoListas();
  // A panel on the overlay covers that place.
  bool tapaElOverlay(const rt::Rect& sitio) const;
  // Writes the k in use into the screen's texts that name it (theory, summary).
  void mostrarKEnPantalla();
  // Shows why OK refused the typed constant (the key of the reason's text).
  void avisarConstante(const char* motivo);
  void quitarPrimerPanel();
  void ponerFondoCompleto();
  void cambiarFondo(const rt::ObjectPtr& quitar, const rt::ObjectPtr& poner);
  // Writes k into the value item of a constant's label.
  void escribirK(rt::DisplayObject* etiqueta) const;
  void cambiarIdioma(rt::Language nuevo);
  rt::DisplayObject* pieza(const Piezas::Par& par) const { return par[idioma()].get(); }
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
  void caja_siguiente();
  void desplegarCargas(rt::DisplayObject* selector);
  void desplegarLong(rt::DisplayObject* selector);
  void recogerCargas();
  void recogerLong();
  void activarBotonesCargas();
  void activarBotonesLong();
  void desactivarBotonesCargas();
  void desactivarBotonesLong();
  void qUnidad(int unidad);
  void rUnidad(int unidad);
  void unidadDePunto(char punto, int unidad);
  void rellenarCaja(char punto);
  void vaciarCaja(char punto);

  // ---- Calculators
  void registrarCalculadoras();
  // The panels a calculator opens over itself.
  void registrarPaneles();

  // ---- The worked solution (app/Pasos.cpp)
  // After a Calculate: keeps the worked solution, shows its note, refreshes an open panel.
  void guardarPasos(const Calculo& calculo, explain::Explanation pasos);
  // After a Clear of `calculo` or on entering a screen: no solution, no note.
  void olvidarPasos(const Calculo* calculo);
  void mostrarNota();

  // ---- Practice (app/Practica.cpp)
  void registrarPractica();
  void entradaPractica(const Pantalla& p, rt::Language idioma);
  void mostrarPractica();
  void ponerTexto(const std::string& grupo, const std::string& texto, rt::Color color = 0x1B2333);
  // Closes the practice screen's reset question when it is open; true when it was.
  bool cerrarConfirmacion();

 public:
  // The step texts the steps panel shows (null when it is closed), and the first of its
  // laid-out lines in view (it scrolls by whole lines).
  const std::vector<std::string>* pasosMostrados() const;
  int primeraLineaPasos() const;
  int pasoArribaPasos() const;
  // The worked solution of the last Calculate on this screen; null before any.
  const explain::Explanation* pasos() const { return pasosDe_ != nullptr ? &pasos_ : nullptr; }
  // For the panels: hide the keypad and fold the lists before covering them; close the
  // open panel (its own close button).
  void cerrarTecladoYListas() {
    ocultarTeclado();
    cerrarLista();
  }
  void cerrarPaneles() { paneles_.cerrar(); }
  // The one-line note on the last result, as shown below the results (empty: none).
  const std::string& notaMostrada() const { return nota_; }
  // The templates of the worked solution in the current language.
  explain::Texts textos() const;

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
  std::vector<std::string> errores_;
  Piezas piezas_;
  std::unique_ptr<practice::Progress> progreso_;
  std::unique_ptr<practice::Session> practica_;
  // A code asked for before the practice screen was entered: its entry opens it.
  int codigoPendiente_ = 0;
  // What the verdict line says besides the session's own verdict (an unknown code).
  std::string avisoPractica_;
  Paneles paneles_;
  // Where the layout rests the unit lists, in the scene of that generation.
  struct {
    std::uint64_t generacion = 0;
    rt::Rect carga, longitud;
  } reposoListas_;
  // The selector whose unit list is open, to place the list again beside it when the
  // stage changes its arrangement.
  std::string selectorLista_;
  void recolocarLista();
  PanelDiagrama* diagrama_ = nullptr;  // owned by paneles_
  // The steps panel and what it shows: the worked solution of the last Calculate.
  PanelPasos* pasosPanel_ = nullptr;  // owned by paneles_
  const Calculo* pasosDe_ = nullptr;  // the calculator that made it
  explain::Explanation pasos_;
  std::string nota_;
};

}  // namespace cargas::app
