// Held upright on a phone 390 CSS px wide (844 high), the 450×900 stage is drawn at
// 390/450 CSS px a unit. There every text of every portrait screen and piece is at least
// 12 CSS px (its sub- and superscripts at least 9), fits its box, and every tap target is
// at least 44×44 CSS px (keypad keys 48×48) and lies on the stage, in both languages.
#include <algorithm>
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/TextField.h"
#include "runtime/TextMarkup.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

constexpr float kCssPerUnit = 390.0f / rt::kPortraitWidth;
constexpr float kMinText = 12 / kCssPerUnit, kMinScript = 9 / kCssPerUnit;
constexpr float kMinTarget = 44 / kCssPerUnit, kMinKey = 48 / kCssPerUnit;
constexpr float kSlack = 0.5f;

bool hasScripts(const std::string& text) {
  return text.find("_{") != std::string::npos || text.find("^{") != std::string::npos;
}

struct Checker {
  std::vector<std::string> faults;

  void items(const std::string& where, const std::vector<rt::Item>& list) {
    for (const rt::Item& item : list) {
      if (item.kind != rt::ItemKind::Text || item.text.empty()) continue;
      const std::string what = where + ": \"" + item.text + "\"";
      if (item.fontSize < kMinText - 0.01f) faults.push_back(what + " is drawn at " + std::to_string(item.fontSize));
      if (hasScripts(item.text) && item.fontSize * rt::kScriptSize < kMinScript - 0.01f) {
        faults.push_back(what + " has scripts too small at " + std::to_string(item.fontSize));
      }
      const TextSize size = measureText(item.text, item.fontSize, item.bold, item.wrap ? item.box.w : 0);
      if (size.width > item.box.w + kSlack || size.height > item.box.h + kSlack) {
        faults.push_back(what + " needs " + std::to_string(int(size.width + 0.99f)) + "x" +
                         std::to_string(int(size.height + 0.99f)) + " in " + std::to_string(int(item.box.w)) + "x" +
                         std::to_string(int(item.box.h)));
      }
    }
  }

  // Controls a finger aims at: buttons, clips that take taps and input fields.
  static bool target(const rt::DisplayObject& o) {
    const bool notTapped =
        o.accessRoleSet && (o.accessRole == rt::AccessRole::None || o.accessRole == rt::AccessRole::Text);
    if (!o.mouseEnabled || notTapped) return false;
    if (o.kind() == rt::ObjectKind::TextField) return static_cast<const rt::TextField&>(o).input;
    return o.kind() == rt::ObjectKind::Button || o.kind() == rt::ObjectKind::Clip;
  }

  void object(const std::string& where, rt::DisplayObject* o) {
    const std::string here = where + "/" + (o->name().empty() ? "art" : o->name());
    items(here, o->items);
    if (o->kind() == rt::ObjectKind::Button) {
      for (const auto& state : static_cast<rt::Button*>(o)->states) items(here, state);
    }
    if (target(*o) && o->name() != "fondo_btn" && o->name() != "fondo_recortado_btn") {
      // Where the layout puts it, before any clip slides it in.
      rt::Rect r = o->bounds;
      for (const rt::DisplayObject* p = o->parent; p != nullptr; p = p->parent) r.x += p->bounds.x, r.y += p->bounds.y;
      const float least = o->accessRole == rt::AccessRole::Key ? kMinKey : kMinTarget;
      if (r.w < least || r.h < least) {
        faults.push_back(here + " is " + std::to_string(int(r.w)) + "x" + std::to_string(int(r.h)) + " units");
      }
      if (r.x < 0 || r.y < 0 || r.x + r.w > rt::kPortraitWidth || r.y + r.h > rt::kPortraitHeight) {
        faults.push_back(here + " leaves the stage");
      }
    }
    for (auto& child : o->children) object(here, child.get());
  }
};

TEST(PortraitFit, EveryPortraitTextAndTargetIsPhoneSizedInBothLanguages) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  ASSERT_FALSE(lib.portraitScenes().empty());
  Checker check;
  for (const std::string& base : lib.portraitScenes()) {
    for (const std::string& name : {base, base + "_EN"}) {
      auto scene = lib.buildScene(name, rt::Arrangement::Portrait);
      ASSERT_NE(scene, nullptr) << name;
      ASSERT_EQ(scene->arrangement, rt::Arrangement::Portrait) << name;
      for (auto& o : scene->objects) check.object(name, o.get());
    }
  }
  // The overlay pieces; the symbols screens use are measured in those screens.
  for (const char* symbol :
       {"BotonAtras", "Menu_Btn", "BotonSalir", "BotonNoSalir", "BotonFondo", "BotonFondoRecortado", "Menu_Menu_Btn",
        "Menu_Menu2_Btn", "BotonEspanol", "BotonIngles", "Menu_K_Btn", "Menu_K2_Btn", "Ok_Btn", "Aviso_K"}) {
    if (!lib.hasPortraitSymbol(symbol)) continue;
    for (const std::string& name : {std::string(symbol), std::string(symbol) + "_EN"}) {
      rt::ObjectPtr piece = lib.buildSymbol(name);
      ASSERT_NE(piece, nullptr) << name;
      ASSERT_TRUE(lib.arrange(*piece, rt::Arrangement::Portrait)) << name;
      check.object(name, piece.get());
    }
  }
  std::string all;
  for (const auto& f : check.faults) all += "\n  " + f;
  EXPECT_TRUE(check.faults.empty()) << check.faults.size() << " faults:" << all;
}

// Held upright the keypad covers the lower part of the stage while a box is typed into:
// every box of a screen, the Calculate of each of its calculators and the results they
// write lie wholly above the keypad's tray, so that what is typed, the way to compute it
// and what it gave stay in sight. The work screen's six point lines, each 76 units with
// the names above its boxes, fill the stage down to its Calculate and leave its two
// results no room.
const std::string kResultsUnderTheKeypad[] = {"0144_menu_energia/cajaRespuestaExpresion",
                                              "0144_menu_energia/cajaRespuestaTrabajo"};

TEST(PortraitFit, EveryTypedBoxAndItsCalculateStayAboveTheKeypad) {
  const rt::SceneLibrary& lib = testing::realLibrary();
  std::vector<std::string> faults;
  for (const app::Pantalla& p : app::pantallas()) {
    if (!lib.hasPortrait(p.escena)) continue;
    auto scene = lib.buildScene(p.escena, rt::Arrangement::Portrait);
    ASSERT_NE(scene, nullptr) << p.escena;
    const rt::DisplayObject* tray = scene->find("fondo_teclado_mc");
    ASSERT_NE(tray, nullptr) << p.escena;
    const float top = tray->stageBounds().y;
    auto below = [&](const std::string& scene, const std::string& name, const rt::Rect& r) {
      if (r.y + r.h <= top + kSlack) return;
      faults.push_back(scene + "/" + name + " reaches " + std::to_string(int(r.y + r.h)) +
                       ", below the keypad's top at " + std::to_string(int(top)));
    };
    app::Nombres names = p.campos();
    names.insert(names.end(), p.sueltos.begin(), p.sueltos.end());
    for (const app::Calculo& c : p.calculos) names.emplace_back(c.calcular.control);
    for (const std::string& name : names) {
      const rt::DisplayObject* o = scene->find(name);
      if (o == nullptr) {
        faults.push_back(std::string(p.escena) + "/" + name + " is missing");
        continue;
      }
      below(p.escena, name, o->stageBounds());
    }
    for (rt::DisplayObject* o : scene->all()) {
      if (o->kind() != rt::ObjectKind::TextField || static_cast<rt::TextField*>(o)->input) continue;
      const std::string where = std::string(p.escena) + "/" + o->name();
      if (std::find(std::begin(kResultsUnderTheKeypad), std::end(kResultsUnderTheKeypad), where) !=
          std::end(kResultsUnderTheKeypad)) {
        continue;
      }
      below(p.escena, o->name(), o->stageBounds());
    }
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

}  // namespace
}  // namespace cargas::frontend
