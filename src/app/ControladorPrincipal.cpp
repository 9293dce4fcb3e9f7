/*
 * Sets up the controller and keeps its table of handlers by name, through which controls reach
 * their code. Registration fills the table, `conectar` looks a name up and attaches the handler to
 * a control, and `call` runs one directly. A name that is not found is logged and stored as a
 * fault rather than thrown, so registration has to come before wiring. The remaining helpers read
 * and write fields of the current scene and tolerate absent ones.
 */
#include "app/ControladorPrincipal.h"

#include "numeric/NotacionCientifica.h"

namespace cargas::app {

// The stage hooks capture `this`, so the controller must outlive any use the stage makes of them.
ControladorPrincipal::ControladorPrincipal(rt::Stage& stage, rt::StoreBackend& stores, rt::DebugLog& debug)
    : stage_(stage), stores_(stores), debug_(debug) {
  // The current field starts as a fresh field that is never shown.
  tf = std::make_shared<rt::TextField>("");
  // While the keypad is shown its keys type into the current field.
  stage_.typingField = [this]() -> const rt::TextField* { return teclado_desplegado ? tf.get() : nullptr; };
  stage_.submitField = [this](const rt::TextField& f) { return calcularDesde(f.name()); };
  registrarShell();
  registrarMenus();
  registrarAtras();
  registrarAjustes();
  registrarTeclado();
  registrarCampos();
  registrarSelectores();
  registrarCalculadoras();
  registrarPaneles();
  registrarPractica();
  crearPiezas();
  revisarCatalogo();

  // Start-up, in order.
  registrarCuadros();
  obtener_idioma();
  recuperar_constante();
  recuperar_texto_grande();
  stage_.keyDown = [this](rt::KeyEvent& e) { clickSalirApp(e); };
  stage_.softKeyboardRequest = [this] { return preventSoftKeyboard(); };
  stage_.language = [this] { return idioma(); };
  // Unlike `typingField`, this gives the current field even while the keypad is hidden.
  stage_.typingTarget = [this]() -> const rt::TextField* { return tf.get(); };
  stage_.arranged = [this] {
    recolocarLista();
    paneles_.recolocar();
  };
  stage_.fieldOrder = [this] {
    const Pantalla* p = pantallaPorNivel(nivel);
    return p == nullptr ? std::vector<std::string>{} : p->orden();
  };
  // Must precede the wiring below, which dereferences the current scene and needs "saltarIntro"
  // already registered.
  stage_.playTimeline(1);
  for (const char* salto : {"saltar_intro", "saltar_intro_arriba"})
    conectar(stage_.scene()->find(salto), "saltarIntro");
}

void ControladorPrincipal::call(const std::string& name, rt::DisplayObject* target) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    fallo("no handler named '" + name + "'");
    return;
  }
  it->second(target);
}

void ControladorPrincipal::fallo(const std::string& error) {
  debug_.line("wiring: " + error);
  errores_.push_back(error);
}

void ControladorPrincipal::def(const std::string& name, std::function<void(rt::Language, rt::DisplayObject*)> fn) {
  for (rt::Language idioma : rt::kLanguages) {
    // Each entry keeps its own copy of `fn` and its language, so one function serves both names.
    // Registering a name again replaces the earlier entry.
    handlers_[rt::inLanguage(name, idioma)] = [fn, idioma](rt::DisplayObject* t) { fn(idioma, t); };
  }
}

void ControladorPrincipal::defUno(const std::string& name, Handler fn) { handlers_[name] = std::move(fn); }

void ControladorPrincipal::conectar(rt::DisplayObject* obj, const std::string& handler) {
  if (obj == nullptr) return;
  auto it = handlers_.find(handler);
  if (it == handlers_.end()) {
    fallo("no handler named '" + handler + "' for the control '" + obj->name() + "'");
    return;
  }
  // The handler is copied, so replacing its table entry later does not affect controls already
  // wired.
  Handler fn = it->second;
  obj->click.add(handler, [fn](rt::DisplayObject& o) { fn(&o); });
}

void ControladorPrincipal::desconectar(rt::DisplayObject* obj, const std::string& handler) {
  // Removal goes by name, so pass the exact name used to connect, language form included.
  if (obj != nullptr) obj->click.remove(handler);
}

void ControladorPrincipal::conectarFoco(rt::TextField* field, const std::string& handler) {
  if (field == nullptr) return;
  if (handler == "onFocus") {
    field->focusIn.add(handler, [this](rt::TextField& f) { onFocus(f); });
  } else if (handler == "onFocus2") {
    field->focusIn.add(handler, [this](rt::TextField& f) { onFocus2(f); });
  } else {
    fallo("no focus handler named '" + handler + "' for the field '" + field->name() + "'");
  }
}

rt::TextField* ControladorPrincipal::campo(const std::string& name) const {
  return stage_.scene() ? stage_.scene()->field(name) : nullptr;
}

rt::Clip* ControladorPrincipal::clip(const std::string& name) const {
  return stage_.scene() ? stage_.scene()->clip(name) : nullptr;
}

// A missing field is read as empty text.
double ControladorPrincipal::leer(const std::string& field) const {
  const rt::TextField* f = campo(field);
  return numeric::notacion_cientifica(f ? f->text : std::string());
}

void ControladorPrincipal::escribir(const std::string& field, const std::string& text) {
  if (auto* f = campo(field)) f->setText(text);
  stage_.markDirty();
}

}  // namespace cargas::app
