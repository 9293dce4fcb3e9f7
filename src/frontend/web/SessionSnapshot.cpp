/*
 * Saves the current screen as lines of text, each starting with a word that tells what it holds,
 * and rebuilds the screen from them. Restoring first parses everything into a Kept and checks it,
 * and only then drives the stage: it enters the scene, sets the focus, moves the clips, and
 * finally writes the fields and the controller's values. That order matters, because the earlier
 * steps can run app code that changes what the later ones set.
 */
#include "frontend/web/SessionSnapshot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "app/Catalogo.h"
#include "frontend/App.h"
#include "runtime/Clip.h"
#include "runtime/Scene.h"
#include "runtime/TextField.h"

namespace cargas::frontend {
namespace {

// parse compares the whole first line with this, so changing it makes texts kept under the old
// header unreadable.
constexpr const char* kHeader = "cargas-session 1";
std::string number(double v) {
  char buf[32];
  // Seventeen significant digits are enough for a double to come back from strtod exactly as it
  // was.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Keeps a field's text on one line, since parse reads line by line. Backslashes are doubled so
// that a typed backslash followed by n is not read back as a line break.
std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string unescaped(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The factors in a fixed order: the charges', the lengths', then the two points'.
std::vector<double*> factors(app::ControladorPrincipal& c) {
  std::vector<double*> all;
  for (double& f : c.factor_q) all.push_back(&f);
  for (double& f : c.factor_r) all.push_back(&f);
  all.push_back(&c.factor_rA);
  all.push_back(&c.factor_rB);
  return all;
}

// The scene's named objects of one kind, each name once (the first in drawing order).
template <typename T>
std::map<std::string, T*> named(rt::Scene& scene, rt::ObjectKind kind) {
  std::map<std::string, T*> out;
  for (const auto& root : scene.objects) {
    std::vector<rt::DisplayObject*> all;
    rt::collectObjects(root.get(), all);
    for (rt::DisplayObject* o : all) {
      if (o->kind() == kind && !o->name().empty()) out.emplace(o->name(), static_cast<T*>(o));
    }
  }
  return out;
}

// True for a known scene, other than an intro, whose language matches: a name ending in "_EN"
// needs "ingles", and one without that ending needs a different language.
bool isScreen(const std::string& scene, const std::string& language) {
  const app::Pantalla* p = app::pantallaPorEscena(scene);
  if (p == nullptr || p->tipo == app::Tipo::Intro) return false;
  const bool english = scene.size() > 3 && scene.compare(scene.size() - 3, 3, "_EN") == 0;
  return english == (language == "ingles");
}

// Everything read from the text, held apart from the app so that a bad line can be refused before
// anything changes. A focus of "-" means no field had it.
struct Kept {
  std::string scene, focus = "-";
  std::vector<double> numbers;
  bool infinito = false;
  int numero = 0;
  std::map<std::string, int> clips;
  struct Field {
    rt::Color background, textColor;
    bool border;
    std::string text;
  };
  std::map<std::string, Field> fields;
};

// Lines starting with an unknown word are skipped, while a malformed value in most known ones
// refuses the whole text. A scene name is required.
bool parse(const std::string& text, Kept& k) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string what;
    l >> what;
    if (what == "scene") {
      l >> k.scene;
    } else if (what == "focus") {
      l >> k.focus;
    } else if (what == "factors") {
      std::string v;
      while (l >> v) {
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        // Written as !(d > 0) so that NaN is refused too, along with zero and negatives; the upper
        // bound also stops infinity.
        if (*end != '\0' || !(d > 0) || d > 1e30) return false;
        k.numbers.push_back(d);
      }
    } else if (what == "infinito") {
      int v = 0;
      l >> v;
      k.infinito = v != 0;
    } else if (what == "numero") {
      if (!(l >> k.numero) || k.numero < 0 || k.numero > 7) return false;
    } else if (what == "clip") {
      std::string name;
      int frame = 0;
      if (!(l >> name >> frame) || frame < 1) return false;
      k.clips[name] = frame;
    } else if (what == "field") {
      std::string name;
      Kept::Field f{};
      int border = 0;
      if (!(l >> name >> f.background >> f.textColor >> border)) return false;
      f.border = border != 0;
      std::string rest;
      std::getline(l, rest);
      // The rest of the line begins with the separating space. Only that one character is dropped,
      // so spaces typed at the start of the text survive.
      f.text = unescaped(rest.empty() ? rest : rest.substr(1));
      k.fields[name] = f;
    }
  }
  return !k.scene.empty();
}

}  // namespace

std::string snapshotSession(App& app) {
  rt::Stage& stage = app.stage();
  app::ControladorPrincipal& c = app.controller();
  rt::Scene* scene = stage.scene();
  if (scene == nullptr || !stage.running() || stage.busy() || c.cargas_desplegado || c.longitudes_desplegado ||
      !isScreen(scene->name(), c.language)) {
    return "";
  }
  std::ostringstream o;
  o << kHeader << "\nscene " << scene->name() << "\nfactors";
  for (double* f : factors(c)) o << ' ' << number(*f);
  o << "\ninfinito " << (c.infinito ? 1 : 0) << "\nnumero " << c.numero << "\n";
  if (c.teclado_desplegado && c.tf && !c.tf->name().empty()) o << "focus " << c.tf->name() << "\n";
  for (const auto& [name, clip] : named<rt::Clip>(*scene, rt::ObjectKind::Clip)) {
    if (!clip->isPlaying()) o << "clip " << name << ' ' << clip->currentFrame() << "\n";
  }
  for (const auto& [name, f] : named<rt::TextField>(*scene, rt::ObjectKind::TextField)) {
    o << "field " << name << ' ' << f->background << ' ' << f->textColor << ' ' << (f->border ? 1 : 0) << ' '
      << escaped(f->text) << "\n";
  }
  return o.str();
}

bool restoreSession(App& app, const std::string& text) {
  Kept k;
  rt::Stage& stage = app.stage();
  app::ControladorPrincipal& c = app.controller();
  if (!parse(text, k) || !isScreen(k.scene, c.language) || !app.library().hasScene(k.scene)) return false;
  const std::vector<double*> held = factors(c);
  // The count must match because factors are stored by position, without names. A text with no
  // factors is accepted and leaves the controller's own.
  if (!k.numbers.empty() && k.numbers.size() != held.size()) return false;

  // The intro's last frame, as at the end of the intro, then the kept screen's own entry.
  stage.playTimeline(app::kUltimoCuadroIntro);
  stage.enterScene(k.scene);
  stage.settle();
  rt::Scene* scene = stage.scene();
  if (scene == nullptr || scene->name() != k.scene) return false;

  // Focus comes before the fields because the controller's onFocus empties and recolours them; the
  // kept texts and colours must be written after it.
  if (k.focus != "-") {
    if (rt::TextField* f = scene->field(k.focus)) {
      stage.setFocus(f);
      stage.settle();
    }
  }
  // A frame may carry an action that leaves the screen (a menu card's run does): the
  // objects stay alive until the end, and a screen that changed is not the kept one.
  const std::vector<rt::ObjectPtr> alive = scene->objects;
  // Compared after each clip move, to notice a frame action that has changed the scene.
  const std::uint64_t generation = stage.sceneGeneration();
  auto clips = named<rt::Clip>(*scene, rt::ObjectKind::Clip);
  for (const auto& [name, frame] : k.clips) {
    auto it = clips.find(name);
    if (it == clips.end() || it->second->isPlaying() || frame > it->second->totalFrames()) continue;
    // A clip already on its frame is left alone, so that frame is not entered a second time.
    if (it->second->currentFrame() != frame) it->second->gotoAndStop(frame);
    if (stage.sceneGeneration() != generation) return false;
  }
  auto fields = named<rt::TextField>(*scene, rt::ObjectKind::TextField);
  for (const auto& [name, f] : k.fields) {
    auto it = fields.find(name);
    if (it == fields.end()) continue;
    it->second->setText(f.text);
    it->second->background = f.background;
    it->second->textColor = f.textColor;
    it->second->border = f.border;
  }
  // Written last, so the kept values replace whatever entering the screen or moving its clips set
  // in the controller.
  for (size_t i = 0; i < k.numbers.size(); ++i) *held[i] = k.numbers[i];
  c.infinito = k.infinito;
  c.numero = k.numero;
  stage.markDirty();
  return true;
}

}  // namespace cargas::frontend
