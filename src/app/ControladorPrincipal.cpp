#include "app/ControladorPrincipal.h"

#include "numeric/NotacionCientifica.h"

namespace cargas::app {

ControladorPrincipal::ControladorPrincipal(rt::Stage& stage, rt::StoreBackend& stores, rt::DebugLog& debug)
    : stage_(stage), stores_(stores), debug_(debug) {
  // The current field starts as a fresh field that is never shown.
  tf = std::make_shared<rt::TextField>("");
  registrarShell();
  registrarMenus();
  registrarAtras();
  registrarAjustes();
  registrarTeclado();
  registrarCampos();
  registrarSelectores();
  registrarCalculadoras();
  crearPiezas();

  // Start-up, in order.
  registrarCuadros();
  obtener_idioma();
  recuperar_constante();
  conectar(piezas_.atras_btn.get(), "clickAtras");
  stage_.keyDown = [this](rt::KeyEvent& e) { clickSalirApp(e); };
  stage_.softKeyboardRequest = [this] { return preventSoftKeyboard(); };
  conectar(piezas_.menu_btn.get(), "clickMenuMouse");
  stage_.playTimeline(1);
}

void ControladorPrincipal::call(const std::string& name, rt::DisplayObject* target) {
  auto it = handlers_.find(name);
  if (it != handlers_.end()) it->second(target);
}

void ControladorPrincipal::def(const std::string& name, std::function<void(Idioma, rt::DisplayObject*)> fn) {
  handlers_[name] = [fn](rt::DisplayObject* t) { fn(Idioma::Espanol, t); };
  handlers_[name + "_EN"] = [fn](rt::DisplayObject* t) { fn(Idioma::Ingles, t); };
}

void ControladorPrincipal::defUno(const std::string& name, Handler fn) { handlers_[name] = std::move(fn); }

std::string ControladorPrincipal::enIdioma(const std::string& handler, Idioma idioma) {
  if (idioma == Idioma::Espanol || sinGemelo(handler)) return handler;
  return handler + "_EN";
}

std::string ControladorPrincipal::escenaEn(const std::string& escena, Idioma idioma) {
  return idioma == Idioma::Ingles ? escena + "_EN" : escena;
}

void ControladorPrincipal::conectar(rt::DisplayObject* obj, const std::string& handler) {
  if (obj == nullptr) return;
  auto it = handlers_.find(handler);
  if (it == handlers_.end()) return;
  Handler fn = it->second;
  obj->click.add(handler, [fn](rt::DisplayObject& o) { fn(&o); });
}

void ControladorPrincipal::desconectar(rt::DisplayObject* obj, const std::string& handler) {
  if (obj != nullptr) obj->click.remove(handler);
}

void ControladorPrincipal::conectarFoco(rt::TextField* field, const std::string& handler) {
  if (field == nullptr) return;
  if (handler == "onFocus") {
    field->focusIn.add(handler, [this](rt::TextField& f) { onFocus(f); });
  } else if (handler == "onFocus2") {
    field->focusIn.add(handler, [this](rt::TextField& f) { onFocus2(f); });
  }
}

rt::TextField* ControladorPrincipal::campo(const std::string& name) const {
  return stage_.scene() ? stage_.scene()->field(name) : nullptr;
}

rt::Clip* ControladorPrincipal::clip(const std::string& name) const {
  return stage_.scene() ? stage_.scene()->clip(name) : nullptr;
}

double ControladorPrincipal::leer(const std::string& field) const {
  const rt::TextField* f = campo(field);
  return numeric::notacion_cientifica(f ? f->text : std::string());
}

void ControladorPrincipal::escribir(const std::string& field, const std::string& text) {
  if (auto* f = campo(field)) f->setText(text);
  stage_.markDirty();
}

}  // namespace cargas::app
