// The worked solution of a calculator: kept from its last Calculate for the steps panel,
// and its one-line note on an odd result shown below the results until the next Clear.
#include "app/ControladorPrincipal.h"
#include "app/PanelPasos.h"

namespace cargas::app {

explain::Texts ControladorPrincipal::textos() const {
  // The steps speak the language of the screen they explain.
  const rt::Scene* escena = stage_.scene();
  const rt::Language idioma = escena != nullptr ? escena->language() : this->idioma();
  return [this, idioma](const std::string& key) { return stage_.library().text(key, idioma); };
}

const std::vector<std::string>* ControladorPrincipal::pasosMostrados() const {
  return pasosPanel_ != nullptr && pasosPanel_->abierto() ? &pasosPanel_->pasos() : nullptr;
}

int ControladorPrincipal::primeraLineaPasos() const { return pasosPanel_ != nullptr ? pasosPanel_->primeraLinea() : 0; }
int ControladorPrincipal::pasoArribaPasos() const { return pasosPanel_ != nullptr ? pasosPanel_->pasoArriba() : 0; }

void ControladorPrincipal::guardarPasos(const Calculo& calculo, explain::Explanation pasos) {
  pasosDe_ = &calculo;
  pasos_ = std::move(pasos);
  nota_ = pasos_.note;
  mostrarNota();
  if (pasosPanel_ != nullptr) pasosPanel_->refrescar();
}

void ControladorPrincipal::olvidarPasos(const Calculo* calculo) {
  if (calculo != nullptr && calculo != pasosDe_) return;
  pasosDe_ = nullptr;
  pasos_ = {};
  nota_.clear();
  mostrarNota();
  if (pasosPanel_ != nullptr) pasosPanel_->refrescar();
}

void ControladorPrincipal::mostrarNota() {
  rt::DisplayObject* lugar = stage_.scene() ? stage_.scene()->find("nota_resultado") : nullptr;
  if (lugar == nullptr) return;
  for (rt::Item& item : lugar->items) {
    if (item.kind == rt::ItemKind::Text) item.text = nota_;
  }
  stage_.markDirty();
}

}  // namespace cargas::app
