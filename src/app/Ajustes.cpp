// The settings overlay (language, Coulomb constant and the large-text switch), its pieces
// on the overlay layer and the stored preferences of the first two, written the moment
// they are chosen (the third keeps its own in TextoGrande.cpp).
#include <cmath>

#include "app/ControladorPrincipal.h"
#include "numeric/PlainNumber.h"
#include "numeric/RedondearNumero.h"
#include "numeric/ShortestText.h"

namespace cargas::app {
namespace {
constexpr const char* kStoreIdioma = "/texto.txt";
constexpr const char* kStoreConstante = "/constante.txt";
constexpr rt::Color kBlanco = 0xFFFFFF;
// The stored spellings of the two languages.
constexpr const char* kEspanol = "espanol";
constexpr const char* kIngles = "ingles";
// The item of the constant's label that shows the value of k, in every state.
constexpr size_t kCasillaValorK = 4;

// Why the start-up would not take a stored constant, as the key of its text, or null
// when it would: it keeps every number but not-a-number and zero, and a value too small
// for a double reads as zero. OK refuses exactly these, so what it takes is what the
// next start reads back.
const char* motivoRechazo(const std::string& texto, double leido) {
  if (std::isnan(leido)) return "settings.k_refused.nan";
  if (leido != 0) return nullptr;
  const std::string mantisa = texto.substr(0, texto.find_first_of("eE"));
  return mantisa.find_first_of("123456789") != std::string::npos ? "settings.k_refused.underflow"
                                                                 : "settings.k_refused.zero";
}
}  // namespace

void ControladorPrincipal::crearPiezas() {
  // What a piece gets when built: the same whenever that happens, so building late
  // changes nothing that is seen.
  auto preparar = [this](Pieza& pieza, std::string symbol, bool mano, std::function<void(rt::DisplayObject&)> luego) {
    pieza.preparar([this, symbol = std::move(symbol), mano, luego = std::move(luego)] {
      rt::ObjectPtr obj = stage_.library().buildSymbol(symbol);
      if (!obj) {
        // A missing symbol is an authoring fault the tests catch; keep the app alive.
        obj = std::make_shared<rt::Button>(symbol);
      }
      if (mano) obj->handCursor = true;
      if (luego) luego(*obj);
      return obj;
    });
  };
  Piezas& p = piezas_;
  // The two buttons that stay on every screen answer their taps from the moment they exist.
  preparar(p.atras_btn, "BotonAtras", true, [this](rt::DisplayObject& o) { conectar(&o, "clickAtras"); });
  preparar(p.menu_btn, "Menu_Btn", true, [this](rt::DisplayObject& o) { conectar(&o, "clickMenuMouse"); });
  preparar(p.no_salir_btn, "BotonNoSalir", true, nullptr);
  preparar(p.fondo_btn, "BotonFondo", false, nullptr);
  preparar(p.fondo_recortado_btn, "BotonFondoRecortado", false, nullptr);
  preparar(p.ok_btn, "Ok_Btn", true, nullptr);
  preparar(p.aviso_k, "Aviso_K", false, nullptr);
  // The symbol of a piece's English twin is the Spanish one with "_EN" appended.
  for (rt::Language idioma : rt::kLanguages) {
    preparar(p.salir_btn[idioma], rt::inLanguage("BotonSalir", idioma), true, nullptr);
    preparar(p.menu_menu_btn[idioma], rt::inLanguage("Menu_Menu_Btn", idioma), true, nullptr);
    preparar(p.menu_menu2_btn[idioma], rt::inLanguage("Menu_Menu2_Btn", idioma), true, nullptr);
    preparar(p.espanol_btn[idioma], rt::inLanguage("BotonEspanol", idioma), true, nullptr);
    preparar(p.ingles_btn[idioma], rt::inLanguage("BotonIngles", idioma), true, nullptr);
    // The k and the switch's state are those of the moment it is first shown.
    preparar(p.menu_k_btn[idioma], rt::inLanguage("Menu_K_Btn", idioma), false,
             [this](rt::DisplayObject& o) { escribirK(&o); });
    preparar(p.menu_k2_btn[idioma], rt::inLanguage("Menu_K2_Btn", idioma), false, nullptr);
    preparar(p.texto_grande_btn[idioma], rt::inLanguage("Menu_Texto_Btn", idioma), true,
             [this](rt::DisplayObject& o) { o.checked = textoGrande(); });
  }
}

rt::TextField* ControladorPrincipal::cajak2() const {
  rt::DisplayObject* holder = pieza(piezas_.menu_k2_btn);
  rt::DisplayObject* f = holder ? holder->findChild("cajak2") : nullptr;
  return f && f->kind() == rt::ObjectKind::TextField ? static_cast<rt::TextField*>(f) : nullptr;
}

void ControladorPrincipal::registrarAjustes() {
  defUno("clickMenu", [this](rt::DisplayObject*) { clickMenu(); });
  defUno("seleccion_idioma", [this](rt::DisplayObject*) {
    quitarPrimerPanel();
    const rt::ObjectPtr& espanol = piezas_.espanol_btn[idioma()];
    const rt::ObjectPtr& ingles = piezas_.ingles_btn[idioma()];
    conectar(espanol.get(), "clickEspanol");
    conectar(ingles.get(), "clickIngles");
    piezas_.fondo_btn->handCursor = false;
    stage_.addOverlay(espanol);
    stage_.addOverlay(ingles);
  });
  defUno("clickEspanol", [this](rt::DisplayObject*) { cambiarIdioma(rt::Language::Spanish); });
  defUno("clickIngles", [this](rt::DisplayObject*) { cambiarIdioma(rt::Language::English); });
  defUno("seleccion_k", [this](rt::DisplayObject*) {
    quitarPrimerPanel();
    mostrarK();
    const rt::ObjectPtr& label = piezas_.menu_k_btn[idioma()];
    const rt::ObjectPtr& holder = piezas_.menu_k2_btn[idioma()];
    conectar(label.get(), "misma_k");
    conectarFoco(cajak2(), "onFocus2");
    piezas_.fondo_btn->handCursor = false;
    stage_.addOverlay(label);
    stage_.addOverlay(holder);
    conectar(piezas_.ok_btn.get(), "almacenar_constante");
    stage_.addOverlay(piezas_.ok_btn);
  });
  defUno("misma_k", [](rt::DisplayObject*) {});
  defUno("clickTextoGrande", [this](rt::DisplayObject*) { elegirTextoGrande(!textoGrande()); });
  defUno("almacenar_constante", [this](rt::DisplayObject*) {
    rt::TextField* f = cajak2();
    if (f == nullptr) return;
    if (f->text.empty()) {
      if (!ocultarTeclado()) return;
      f->setText("");
      f->background = kBlanco;
      ponerFondoCompleto();
      return;
    }
    const double leido = numeric::readPlainNumber(f->text);
    if (const char* motivo = motivoRechazo(f->text, leido)) {
      // The field, the keypad, k and the store stay as they are: the text can be mended.
      avisarConstante(motivo);
      return;
    }
    rt::KeyValueStore store(stores_, kStoreConstante);
    store.set("constante", f->text);
    if (const rt::FlushResult stored = store.flush(); stored.tooLarge()) {
      // The next start could not read it back, so it is not taken for this run either.
      debug_.line("almacenar_constante: the constant is too large to store; it is refused");
      avisarConstante("settings.k_refused.too_long");
      return;
    } else if (!stored) {
      debug_.line("almacenar_constante: the constant could not be stored; it holds for this run");
    }
    debug_.line("tf= [TextField " + f->name() + "]");
    debug_.line(f->text);
    k = leido;
    if (piezas_.aviso_k.hecha() && stage_.onOverlay(piezas_.aviso_k.get())) stage_.removeOverlay(piezas_.aviso_k.get());
    ponerFondoCompleto();
    mostrarK();
    mostrarKEnPantalla();
    recogerTeclado();
    teclado_desplegado = false;
    f->setText("");
    f->background = kBlanco;
  });
}

void ControladorPrincipal::quitarPrimerPanel() {
  rt::DisplayObject* entry = pieza(piezas_.menu_menu_btn);
  rt::DisplayObject* entry2 = pieza(piezas_.menu_menu2_btn);
  desconectar(entry, "seleccion_idioma");
  desconectar(entry2, "seleccion_k");
  stage_.removeOverlay(entry);
  stage_.removeOverlay(entry2);
  rt::DisplayObject* texto = pieza(piezas_.texto_grande_btn);
  desconectar(texto, "clickTextoGrande");
  stage_.removeOverlay(texto);
}

void ControladorPrincipal::clickMenu() {
  quitar_children_menu();
  menu_activado = true;
  nombrarFondo("a11y.dialog.settings");
  conectar(piezas_.fondo_btn.get(), "clickNoHacerNada");
  const rt::ObjectPtr& entry = piezas_.menu_menu_btn[idioma()];
  const rt::ObjectPtr& entry2 = piezas_.menu_menu2_btn[idioma()];
  conectar(entry.get(), "seleccion_idioma");
  conectar(entry2.get(), "seleccion_k");
  piezas_.fondo_btn->handCursor = false;
  stage_.addOverlay(entry);
  stage_.addOverlay(entry2);
  stage_.addOverlay(piezas_.fondo_btn);
  // Above the background, as OK is: it takes its own taps in slot 3.
  const rt::ObjectPtr& texto = piezas_.texto_grande_btn[idioma()];
  conectar(texto.get(), "clickTextoGrande");
  stage_.addOverlay(texto);
}

// One background serves the settings and the exit question; a screen reader names the one shown.
void ControladorPrincipal::nombrarFondo(const char* clave) {
  piezas_.fondo_btn->accessNameEs = stage_.library().text(clave, rt::Language::Spanish);
  piezas_.fondo_btn->accessNameEn = stage_.library().text(clave, rt::Language::English);
}

void ControladorPrincipal::quitar_children_menu() {
  const Piezas& p = piezas_;
  const rt::Language l = idioma();
  for (const Pieza* o : {&p.fondo_btn, &p.fondo_recortado_btn, &p.menu_menu_btn[l], &p.menu_menu2_btn[l],
                         &p.menu_k_btn[l], &p.menu_k2_btn[l], &p.ok_btn, &p.salir_btn[l], &p.no_salir_btn,
                         &p.espanol_btn[l], &p.ingles_btn[l], &p.aviso_k, &p.texto_grande_btn[l]}) {
    if (!o->hecha() || !stage_.onOverlay(o->get())) continue;
    stage_.removeOverlay(o->get());
    (*o)->click.clear();
  }
}

void ControladorPrincipal::cambiarIdioma(rt::Language nuevoIdioma) {
  const bool espanol = nuevoIdioma == rt::Language::Spanish;
  const std::string nuevo = espanol ? kEspanol : kIngles;
  const std::string handler = espanol ? "clickEspanol" : "clickIngles";
  if (espanol) debug_.line("[object Stage]");
  debug_.line(handler + ": " + language);
  rt::KeyValueStore store(stores_, kStoreIdioma);
  store.set("idioma", nuevo);
  if (!store.flush()) debug_.line(handler + ": the language could not be stored; it holds for this run");
  debug_.line("so.data.idioma :" + nuevo);
  debug_.line(espanol ? "dentro de clickEspanol" : "dentro de clickIngles");
  quitar_children_menu();
  menu_activado = false;
  language = nuevo;
  infinito = false;
  inicializar_variables();
  // A switch made during the intro skips its last frame, which adds these buttons.
  if (!stage_.onOverlay(piezas_.atras_btn.get())) anadirBotonAtras();
  stage_.showSceneStopped(kEscenaIdioma);
  entrarEscena(kMenuInicial, nuevoIdioma);
}

rt::Language ControladorPrincipal::idioma() const {
  return language == kEspanol ? rt::Language::Spanish : rt::Language::English;
}

void ControladorPrincipal::obtener_idioma() {
  rt::KeyValueStore store(stores_, kStoreIdioma);
  const auto stored = store.get("idioma");
  debug_.line("primero");
  // Only the two known values count: anything else would leave the intro with no main
  // menu to enter.
  language = stored && (*stored == kEspanol || *stored == kIngles) ? *stored : kIngles;
  debug_.line(language);
  inicializar_variables();
}

void ControladorPrincipal::recuperar_constante() {
  rt::KeyValueStore store(stores_, kStoreConstante);
  const std::string texto = store.get("constante").value_or("");
  const double leido = numeric::readPlainNumber(texto);
  k = motivoRechazo(texto, leido) != nullptr ? calc::kCoulombDefault : leido;
  inicializar_variables();
}

namespace {
// k as the theory texts write numbers: 9×10^{9}, −8.99×10^{−3}, with the results' five
// significant digits.
std::string kEnMarcado(double valor) {
  std::string texto = numeric::redondear_numero(valor);
  std::string out;
  const size_t e = texto.find('E');
  const std::string mantisa = texto.substr(0, e);
  out = mantisa[0] == '-' ? "−" + mantisa.substr(1) : mantisa;
  if (e == std::string::npos) return out;
  std::string exponente = texto.substr(e + 1);
  if (!exponente.empty() && exponente[0] == '+') exponente.erase(0, 1);
  if (!exponente.empty() && exponente[0] == '-') exponente = "−" + exponente.substr(1);
  return out + "×10^{" + exponente + "}";
}
}  // namespace

void ControladorPrincipal::mostrarKEnPantalla() {
  struct Sitio {
    const char* grupo;
    const char* texto;
  };
  for (const Sitio& s : {Sitio{"k_en_uso", "theory.k_in_use"}, Sitio{"k_en_uso_resumen", "summary.k_in_use"}}) {
    rt::DisplayObject* g = stage_.scene() ? stage_.scene()->find(s.grupo) : nullptr;
    if (g == nullptr) continue;
    const std::string texto =
        rt::fillTemplate(stage_.library().text(s.texto, stage_.scene()->language()), {{"k", kEnMarcado(k)}});
    for (rt::Item& item : g->items) {
      if (item.kind == rt::ItemKind::Text) item.text = texto;
    }
    stage_.markDirty();
  }
}

void ControladorPrincipal::avisarConstante(const char* motivo) {
  rt::DisplayObject* aviso = piezas_.aviso_k.get();
  for (rt::Item& item : aviso->items) {
    if (item.kind == rt::ItemKind::Text) item.text = stage_.library().text(motivo, idioma());
  }
  stage_.addOverlay(piezas_.aviso_k);
  stage_.markDirty();
}

void ControladorPrincipal::escribirK(rt::DisplayObject* etiqueta) const {
  if (etiqueta == nullptr || etiqueta->kind() != rt::ObjectKind::Button) return;
  const std::string text = numeric::shortestText(k);
  auto* b = static_cast<rt::Button*>(etiqueta);
  for (auto state : {rt::ButtonState::Up, rt::ButtonState::Over, rt::ButtonState::Down}) {
    auto& items = b->stateItems(state);
    if (items.size() > kCasillaValorK) items[kCasillaValorK].text = text;
  }
}

void ControladorPrincipal::mostrarK() {
  // A label not built yet gets the k of the moment it is built.
  for (rt::Language idioma : rt::kLanguages) {
    if (const Pieza& o = piezas_.menu_k_btn[idioma]; o.hecha()) escribirK(o.get());
  }
  stage_.markDirty();
}

}  // namespace cargas::app
