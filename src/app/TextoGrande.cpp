// The large-text preference: every text of the stage a quarter larger, in the same
// places. Chosen by the switch of the settings' first panel, stored at once in a store of
// its own so that a fault in it never touches the language or the constant.
#include "app/ControladorPrincipal.h"

namespace cargas::app {
namespace {
constexpr const char* kStoreTextoGrande = "/texto_grande.txt";
constexpr const char* kClave = "texto_grande";
// The stored spellings; anything else, or nothing, reads as the usual size.
constexpr const char* kGrande = "grande";
constexpr const char* kNormal = "normal";
}  // namespace

void ControladorPrincipal::recuperar_texto_grande() {
  rt::KeyValueStore store(stores_, kStoreTextoGrande);
  aplicarTextoGrande(store.get(kClave) == std::optional<std::string>(kGrande));
}

void ControladorPrincipal::elegirTextoGrande(bool grande) {
  aplicarTextoGrande(grande);
  rt::KeyValueStore store(stores_, kStoreTextoGrande);
  store.set(kClave, grande ? kGrande : kNormal);
  if (!store.flush()) debug_.line("clickTextoGrande: the text size could not be stored; it holds for this run");
}

void ControladorPrincipal::aplicarTextoGrande(bool grande) {
  stage_.setTextScale(grande ? rt::Stage::kLargeText : 1);
  for (rt::Language idioma : rt::kLanguages) {
    // One not built yet takes the state when it is.
    if (const Pieza& o = piezas_.texto_grande_btn[idioma]; o.hecha()) o->checked = grande;
  }
  stage_.markDirty();
}

}  // namespace cargas::app
