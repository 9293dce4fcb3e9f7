// The app in the browser: one App with its preferences in localStorage, driven by the
// page through these C functions. Strings returned stay valid until the next call that
// returns one.
#include <emscripten/emscripten.h>
#include <memory>
#include <sstream>
#include <string>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "frontend/web/DrawList.h"
#include "frontend/web/LocalStorageBackend.h"
#include "frontend/web/SessionSnapshot.h"
#include "input/Teclas.h"
#include "runtime/DisplayObject.h"
#include "runtime/Typing.h"

namespace {

using cargas::frontend::App;

std::unique_ptr<App> app;
cargas::frontend::LocalStorageBackend storage;
std::string returned;

const char* give(std::string s) {
  returned = std::move(s);
  return returned.c_str();
}

// The topmost shown object of that name, as the headless "tap NAME" finds it.
const cargas::rt::DisplayObject* shownNamed(const std::string& name) {
  const cargas::rt::Stage& stage = app->stage();
  const cargas::rt::DisplayObject* found = nullptr;
  auto visit = [&](const cargas::rt::ObjectPtr& root) {
    std::vector<cargas::rt::DisplayObject*> all;
    cargas::rt::collectObjects(root.get(), all);
    for (const auto* o : all) {
      if (o->name() == name && o->isShown()) found = o;  // later ones lie above
    }
  };
  if (stage.scene() != nullptr) {
    for (const auto& o : stage.scene()->objects) visit(o);
  }
  for (const auto& o : stage.overlay()) visit(o);
  return found;
}

}  // namespace

extern "C" {

// Starts (or restarts) the app; the language comes from the stored preferences.
EMSCRIPTEN_KEEPALIVE void cargas_start(int debugToConsole) {
  cargas::frontend::AppOptions options;
  options.store = &storage;
  // The module carries the layouts it was built with.
  options.known = &cargas::frontend::kShippedLayouts;
  options.debugToStderr = debugToConsole != 0;
  app.reset();
  app = std::make_unique<App>(options);
}

EMSCRIPTEN_KEEPALIVE void cargas_tap(float x, float y) { app->stage().tap(x, y); }
EMSCRIPTEN_KEEPALIVE void cargas_pointer(float x, float y) { app->stage().pointerMove(x, y); }
EMSCRIPTEN_KEEPALIVE void cargas_down(float x, float y) { app->stage().pointerDown(x, y); }
// The page asks for the portrait arrangement while it is taller than wide; 1 while the
// stage shows it (a screen without one stays in landscape).
EMSCRIPTEN_KEEPALIVE int cargas_arrange(int portrait) {
  app->stage().setArrangement(portrait ? cargas::rt::Arrangement::Portrait : cargas::rt::Arrangement::Landscape);
  return app->stage().arrangement() == cargas::rt::Arrangement::Portrait ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int cargas_portrait() {
  return app->stage().arrangement() == cargas::rt::Arrangement::Portrait ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int cargas_hand_cursor() { return app->stage().handCursorShown() ? 1 : 0; }

// The key code the app expects with a typed character, as the desktop reports it.
EMSCRIPTEN_KEEPALIVE unsigned cargas_key_code(unsigned codePoint) { return cargas::rt::keyCodeFor(codePoint); }

// The keypad's keys and the character each types, as JSON: [["tecla0_btn","0"], ...].
EMSCRIPTEN_KEEPALIVE const char* cargas_keypad() {
  std::string out = "[";
  for (const auto& t : cargas::app::kTeclas) {
    std::string typed;
    if (t.caracter >= 0x20) cargas::rt::appendUtf8(typed, t.caracter);
    out += std::string(out.size() > 1 ? "," : "") + "[\"" + t.nombre + "\",\"" + typed + "\"]";
  }
  return give(out + "]");
}

EMSCRIPTEN_KEEPALIVE void cargas_key(unsigned charCode, unsigned keyCode) {
  cargas::rt::KeyEvent event;
  event.charCode = charCode;
  event.keyCode = keyCode;
  app->stage().dispatchKey(event);
}

// A key of a real keyboard: Tab, Enter, Space and the arrows move through the controls.
EMSCRIPTEN_KEEPALIVE void cargas_device_key(unsigned charCode, unsigned keyCode, int shift) {
  cargas::rt::KeyEvent event;
  event.charCode = charCode;
  event.keyCode = keyCode;
  event.shift = shift != 0;
  app->stage().deviceKey(event);
}

// What a screen reader is offered now, for the page's mirror of the stage.
EMSCRIPTEN_KEEPALIVE const char* cargas_access() { return give(cargas::frontend::accessJson(*app)); }

// The mirror's element of that control took the reader's focus: the ring follows.
EMSCRIPTEN_KEEPALIVE void cargas_ring(const char* name) {
  app->stage().setKeyboardFocus(const_cast<cargas::rt::DisplayObject*>(shownNamed(name)));
}

EMSCRIPTEN_KEEPALIVE void cargas_tick() { app->stage().tick(); }
EMSCRIPTEN_KEEPALIVE int cargas_frames_per_second() { return cargas::rt::kFramesPerSecond; }
// Ticks until nothing moves (at most the runtime's settle limit); the ticks run.
EMSCRIPTEN_KEEPALIVE int cargas_settle() { return app->stage().settle(); }
EMSCRIPTEN_KEEPALIVE int cargas_busy() { return app->stage().busy() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int cargas_animating() { return app->stage().animating() ? 1 : 0; }
// True once after every change of the picture.
EMSCRIPTEN_KEEPALIVE int cargas_dirty() { return app->stage().takeDirty() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int cargas_running() { return app->stage().running() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* cargas_draw_list() { return give(cargas::frontend::drawListJson(app->stage())); }
EMSCRIPTEN_KEEPALIVE const char* cargas_dump() { return give(cargas::frontend::dumpJson(*app)); }

// One headless command; its output, or "error: …" when it could not be carried out.
EMSCRIPTEN_KEEPALIVE const char* cargas_run(const char* line) {
  std::ostringstream out;
  std::string error;
  if (!cargas::frontend::runCommand(*app, line, out, error)) return give("error: " + error);
  return give(out.str());
}

// The stage rectangle [x,y,w,h] of the topmost shown control of that name, or "" when none
// is shown: tests tap there through the page.
EMSCRIPTEN_KEEPALIVE const char* cargas_bounds(const char* name) {
  const cargas::rt::DisplayObject* o = shownNamed(name);
  if (o == nullptr) return give("");
  const cargas::rt::Rect r = o->stageBounds();
  std::ostringstream s;
  s << "[" << r.x << "," << r.y << "," << r.w << "," << r.h << "]";
  return give(s.str());
}

// The screen as text for the tab's session storage ("" when nothing is to be kept now),
// and bringing a fresh app back to it (1 when done).
EMSCRIPTEN_KEEPALIVE const char* cargas_snapshot() { return give(cargas::frontend::snapshotSession(*app)); }
EMSCRIPTEN_KEEPALIVE int cargas_restore(const char* text) {
  return cargas::frontend::restoreSession(*app, text) ? 1 : 0;
}
// The page's language follows the app's.
EMSCRIPTEN_KEEPALIVE int cargas_spanish() { return app->controller().language == "espanol" ? 1 : 0; }

}  // extern "C"
