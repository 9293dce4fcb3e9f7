// Every static text of every screen and overlay piece, in both languages, fits its box
// at the stage size: measured with the fonts the app draws with.
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

// Half a unit of slack for rounding of the font's metrics.
constexpr float kSlack = 0.5f;

void checkItems(const std::string& where, const std::vector<rt::Item>& items, std::vector<std::string>& faults) {
  for (const rt::Item& item : items) {
    if (item.kind != rt::ItemKind::Text || item.text.empty()) continue;
    const TextSize size = measureText(item.text, item.fontSize, item.bold, item.wrap ? item.box.w : 0);
    const bool wide = size.width > item.box.w + kSlack;
    const bool tall = size.height > item.box.h + kSlack;
    if (wide || tall) {
      faults.push_back(where + ": \"" + item.text + "\" needs " + std::to_string(int(size.width + 0.99f)) + "x" +
                       std::to_string(int(size.height + 0.99f)) + " in a box of " + std::to_string(int(item.box.w)) +
                       "x" + std::to_string(int(item.box.h)));
    }
  }
}

void checkObject(const std::string& where, rt::DisplayObject* o, std::vector<std::string>& faults) {
  const std::string here = where + "/" + (o->name().empty() ? "art" : o->name());
  checkItems(here, o->items, faults);
  if (o->kind() == rt::ObjectKind::Button) {
    for (const auto& state : static_cast<rt::Button*>(o)->states) checkItems(here, state, faults);
  }
  for (auto& child : o->children) checkObject(here, child.get(), faults);
}

TEST(TextFit, EveryTextFitsItsBoxInBothLanguages) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  std::vector<std::string> scenes = {"intro", "Idioma"};
  for (const auto& p : app::pantallas()) scenes.push_back(p.escena);
  std::vector<std::string> faults;
  for (const std::string& base : scenes) {
    for (const std::string& name : {base, base + "_EN"}) {
      auto scene = lib.buildScene(name);
      ASSERT_NE(scene, nullptr) << name;
      for (auto& o : scene->objects) checkObject(name, o.get(), faults);
    }
  }
  for (const char* symbol : {"BotonAtras", "Menu_Btn", "BotonSalir", "BotonNoSalir", "BotonFondo",
                             "BotonFondoRecortado", "Menu_Menu_Btn", "Menu_Menu2_Btn", "BotonEspanol", "BotonIngles",
                             "Menu_K_Btn", "Menu_K2_Btn", "Ok_Btn"}) {
    for (const std::string& name : {std::string(symbol), std::string(symbol) + "_EN"}) {
      auto piece = lib.buildSymbol(name);
      ASSERT_NE(piece, nullptr) << name;
      checkObject(name, piece.get(), faults);
    }
  }
  EXPECT_TRUE(lib.errors().empty()) << lib.errors().front();
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts run outside their boxes:\n" << all;
}

}  // namespace
}  // namespace cargas::frontend
