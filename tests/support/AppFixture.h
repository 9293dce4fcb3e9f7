// A whole app on the real authoring data, with stores in memory and helpers that act
// through the real paths: taps at a control's centre, keys, frame ticks.
#pragma once
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/ControladorPrincipal.h"
#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "input/Teclas.h"
#include "runtime/KeyValueStore.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

namespace cargas::testing {

inline const rt::SceneLibrary& realLibrary() {
  static const rt::SceneLibrary* lib = [] {
    auto* l = new rt::SceneLibrary();
    const char* dir = std::getenv("CARGAS_ASSETS");
    frontend::loadAssets(dir ? dir : "assets", *l);
    return l;
  }();
  return *lib;
}

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // A new run of the app on the same stores (a restart).
  void start() {
    controller.reset();
    stage = std::make_unique<rt::Stage>(realLibrary());
    controller = std::make_unique<app::ControladorPrincipal>(*stage, stores, debug);
  }

  app::ControladorPrincipal& c() { return *controller; }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
  void settle() { stage->settle(); }
  // Finishes the intro and lands on the main menu.
  void toMainMenu() { settle(); }
  void go(const std::string& scene) {
    stage->enterScene(scene);
    settle();
  }

  rt::DisplayObject* find(const std::string& name) const {
    for (auto it = stage->overlay().rbegin(); it != stage->overlay().rend(); ++it) {
      std::vector<rt::DisplayObject*> all;
      rt::collectObjects(it->get(), all);
      for (auto j = all.rbegin(); j != all.rend(); ++j) {
        if ((*j)->name() == name) return *j;
      }
    }
    return stage->scene() ? stage->scene()->find(name) : nullptr;
  }
  rt::TextField* field(const std::string& name) const {
    auto* o = find(name);
    return o && o->kind() == rt::ObjectKind::TextField ? static_cast<rt::TextField*>(o) : nullptr;
  }
  rt::Clip* clip(const std::string& name) const {
    auto* o = find(name);
    return o && o->kind() == rt::ObjectKind::Clip ? static_cast<rt::Clip*>(o) : nullptr;
  }
  std::string text(const std::string& name) const {
    auto* f = field(name);
    return f ? f->text : "<no field " + name + ">";
  }

  // A tap at the centre of the named control, through hit testing. Fails the test when
  // the control is missing or not shown.
  void tap(const std::string& name) {
    auto* o = find(name);
    ASSERT_NE(o, nullptr) << "no control " << name;
    ASSERT_TRUE(o->isShown()) << name << " is not shown";
    const rt::Rect r = o->stageBounds();
    stage->tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  // Taps keypad keys for each character (the keypad must be shown and settled).
  void type(const std::string& text) {
    for (char ch : text) {
      const app::Tecla* key = app::teclaQueEscribe(static_cast<unsigned char>(ch));
      ASSERT_NE(key, nullptr) << "no key for " << ch;
      tap(key->nombre);
    }
  }
  // Tap a field, wait for the keypad, type.
  void enter(const std::string& fieldName, const std::string& value) {
    tap(fieldName);
    settle();
    type(value);
  }
  void set(const std::string& fieldName, const std::string& value) {
    auto* f = field(fieldName);
    ASSERT_NE(f, nullptr) << "no field " << fieldName;
    f->setText(value);
  }
  void key(std::uint32_t keyCode, std::uint32_t charCode = 0) {
    rt::KeyEvent e;
    e.keyCode = keyCode;
    e.charCode = charCode;
    stage->dispatchKey(e);
  }
  void back() { key(rt::kKeyBack); }
  void menu() { key(rt::kKeyMenu); }
  // Picks option K of the list the selector opens.
  void pickUnit(const std::string& selector, int k) {
    tap(selector);
    settle();
    tap((selector[0] == 'q' ? "q_unidad" : "r_unidad") + std::to_string(k) + "_btn");
    settle();
  }
  std::string scene() const { return stage->scene() ? stage->scene()->name() : ""; }

  rt::MemoryStoreBackend stores;
  rt::DebugLog debug;
  std::unique_ptr<rt::Stage> stage;
  std::unique_ptr<app::ControladorPrincipal> controller;
};

}  // namespace cargas::testing
