/*
 * Carries out text commands on a running app and reports its state as JSON. runScript reads the
 * lines, runCommand splits each into a word and the rest, and the commands() table gives the
 * handler, which acts through the stage or the controller. Commands that imitate a finger look a
 * control up by name and touch its centre. A failure comes back as false with a message, which
 * runScript prints with the line number before it goes on. The JSON is assembled by hand from
 * fragments, so each helper has to keep its commas and brackets in step with its caller.
 */
#include "frontend/headless/Headless.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <locale>
#include <map>
#include <ostream>
#include <sstream>

#include "app/Locucion.h"
#include "app/PanelDiagrama.h"
#include "input/Teclas.h"
#include "numeric/ShortestText.h"
#include "practice/Evaluate.h"
#include "practice/Wording.h"
#include "runtime/Accessibility.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/TextField.h"
#include "runtime/Typing.h"

#ifdef CARGAS_HAVE_RENDER
#include "frontend/render/PngShot.h"
#endif

namespace cargas::frontend {
namespace {

// JSON text is UTF-8; a byte that starts no well-formed character becomes U+FFFD.
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up compare as 128 to 255 even where plain char is signed;
    // otherwise they would look negative and miss the UTF-8 branch.
    const unsigned char c = s[i];
    if (c >= 0x80) {
      const size_t n = rt::utf8Length(s, i);
      if (n == 0) {
        // The index is left alone here, so decoding resumes at the very next byte and each bad
        // byte gives its own replacement character.
        out += "\\ufffd";
      } else {
        out.append(s, i, n);
        // The loop's own ++i makes the last step: a three-byte character at i = 4 moves i to 6
        // here and to 7 for the next round.
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// A finite value is written bare and the others as a quoted string, so whoever reads the JSON must
// accept either type in a numeric member.
std::string jsonNumber(double v) {
  // JSON has no NaN or infinities; those travel as their shown text.
  if (std::isnan(v) || std::isinf(v)) return jsonString(numeric::shortestText(v));
  return numeric::shortestText(v);
}

const char* jsonBool(bool b) { return b ? "true" : "false"; }

// Every object of the overlay and the scene, topmost first.
std::vector<rt::DisplayObject*> topmostFirst(rt::Stage& stage) {
  // Gathered with the scene first and the overlay after it, then reversed on return, which puts
  // the overlay ahead of the scene. The pointers are borrowed from the stage and must not outlive
  // its objects.
  std::vector<rt::DisplayObject*> below;
  if (stage.scene()) {
    for (auto& o : stage.scene()->objects) rt::collectObjects(o.get(), below);
  }
  for (auto& o : stage.overlay()) rt::collectObjects(o.get(), below);
  return {below.rbegin(), below.rend()};
}

// Reverses topmostFirst once more, so the topmost object comes last. objectsJson relies on this
// when two objects share a name.
std::vector<rt::DisplayObject*> drawingOrder(rt::Stage& stage) {
  auto v = topmostFirst(stage);
  return {v.rbegin(), v.rend()};
}

// The centre of the shown control of that name, where a finger would touch it.
bool centreOf(App& app, const std::string& name, float& x, float& y, std::string& error) {
  bool exists = false;
  // Several objects may share a name. Hidden ones are passed over, and the first shown one decides
  // the result, even when its centre is off the stage and another of that name lies below it.
  for (rt::DisplayObject* o : topmostFirst(app.stage())) {
    if (o->name() != name) continue;
    exists = true;
    if (!o->isShown()) continue;
    const rt::Rect r = o->stageBounds();
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
    // The far edges are excluded: on a stage 800 wide, x = 799.5 is accepted and x = 800 is
    // refused.
    if (x < 0 || y < 0 || x >= app.stage().width() || y >= app.stage().height()) {
      error = "control '" + name + "' is not on the stage";
      return false;
    }
    return true;
  }
  // `exists` separates a control that is there but hidden from a name that matches nothing, so a
  // script's author can tell a wrong moment from a misspelling.
  error = exists ? "control '" + name + "' is not shown" : "no control named '" + name + "'";
  return false;
}

bool tapNamed(App& app, const std::string& name, std::string& error) {
  float x = 0, y = 0;
  if (!centreOf(app, name, x, y, error)) return false;
  // The stage is given a point and not the control, so what responds is decided by the stage's own
  // handling of that point.
  app.stage().tap(x, y);
  return true;
}

// A press at the control's centre, moved by (dx, dy) in a few steps, then released.
bool dragNamed(App& app, const std::string& args, std::string& error) {
  std::istringstream in(args);
  std::string name;
  double dx = 0, dy = 0;
  // The classic locale keeps the decimal point a point: "drag NAME 1.5 0" reads the same whatever
  // the global locale is.
  in.imbue(std::locale::classic());
  // Everything is checked before the pointer goes down, so a refused drag leaves no press behind.
  // A distance of exactly 10000 either way still passes.
  if (!(in >> name >> dx >> dy) || !std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 1e4 ||
      std::fabs(dy) > 1e4) {
    error = "drag needs a control and two distances (drag NAME DX DY)";
    return false;
  }
  float x = 0, y = 0;
  if (!centreOf(app, name, x, y, error)) return false;
  rt::Stage& stage = app.stage();
  stage.pointerDown(x, y);
  constexpr int kSteps = 8;
  // With dx = 40 the moves land 5, 10, 15 and so on up to 40 units from the start. Counting from 1
  // skips a move of zero length and makes the last one cover the full distance.
  for (int i = 1; i <= kSteps; ++i) {
    stage.pointerMove(x + static_cast<float>(dx * i / kSteps), y + static_cast<float>(dy * i / kSteps));
  }
  // The same point as the last move, so the gesture ends where the pointer already is.
  stage.tap(x + static_cast<float>(dx), y + static_cast<float>(dy));
  return true;
}

// Keys that move through the controls, by their headless names.
std::uint32_t navigationKey(const std::string& name) {
  // Both tab names give the same key code; key() adds the shift from the name itself. Zero is the
  // answer for an unknown name, so no entry may map to it.
  static const std::map<std::string, std::uint32_t> keys{
      {"tab", rt::kKeyTab}, {"shift+tab", rt::kKeyTab}, {"enter", rt::kKeyEnter}, {"left", rt::kKeyLeft},
      {"up", rt::kKeyUp},   {"right", rt::kKeyRight},   {"down", rt::kKeyDown}};
  auto it = keys.find(name);
  return it == keys.end() ? 0 : it->second;
}

std::string jsonVec(const calc::Vec3& v) {
  return "[" + jsonNumber(v.x) + "," + jsonNumber(v.y) + "," + jsonNumber(v.z) + "]";
}

std::string jsonPoint(const diagram::Pt& p) { return "[" + jsonNumber(p.x) + "," + jsonNumber(p.y) + "]"; }

// The open diagram: its view, and every element as drawn, in metres and on the stage.
std::string diagramJson(app::ControladorPrincipal& c) {
  const diagram::Picture* d = c.panelDiagrama().dibujo();
  // With no picture the member's value is a bare null, so "diagram" is present in each dump and a
  // reader can test it without looking for a missing key.
  if (d == nullptr) return "null";
  std::string o = "{\"azimuth\":" + jsonNumber(d->view.azimuth) + ",\"elevation\":" + jsonNumber(d->view.elevation) +
                  ",\"elements\":[";
  bool first = true;
  for (const diagram::Element& e : d->elements) {
    o += first ? "{" : ",{";
    first = false;
    o += "\"kind\":" + jsonString(diagram::kindName(e.kind)) + ",\"label\":" + jsonString(e.label);
    if (e.kind == diagram::Kind::Charge) o += ",\"sign\":" + std::to_string(e.sign);
    if (e.placed) o += ",\"at\":" + jsonVec(e.at);
    // A Point has a stage position even when it is not placed, so "stage" can appear without "at".
    // Readers should test for each key instead of inferring it from the kind.
    if (e.placed || e.kind == diagram::Kind::Point) o += ",\"stage\":" + jsonPoint(e.stage);
    if (e.kind == diagram::Kind::Vector) {
      o += ",\"value\":" + jsonVec(e.value) + ",\"tip\":" + jsonVec(e.tip) + ",\"tipStage\":" + jsonPoint(e.tipStage);
    }
    o += "}";
  }
  return o + "]}";
}

// The practice screen's state: the problem, the expected answer, the last verdict and the
// progress of every topic.
std::string practiceJson(App& app) {
  // Needs a scene on the stage, because its language is read without a null test. dumpJson calls
  // this only after it has found the current scene among the screens.
  const practice::Session& s = app.controller().practica();
  const practice::Problem& p = s.problem();
  const rt::Language lang = app.stage().scene()->language();
  std::ostringstream o;
  // Before the first answer last() is empty, and a verdict may come without a slip; both cases are
  // written as empty strings. The code goes out as a string too, while the expected answer is
  // computed from the problem at each call.
  o << "{\"topic\":" << jsonString(std::string(practice::topicName(s.topic())))
    << ",\"kind\":" << jsonString(practice::info(p.kind).name) << ",\"code\":" << jsonString(std::to_string(p.code))
    << ",\"text\":" << jsonString(practice::statement(p, app.library(), lang))
    << ",\"expected\":" << jsonNumber(practice::evaluate(p))
    << ",\"unit\":" << jsonString(practice::answerUnit(p, app.library(), lang))
    << ",\"verdict\":" << jsonString(s.last() ? practice::verdictName(s.last()->verdict) : "")
    << ",\"slip\":" << jsonString(s.last() && s.last()->slip ? practice::slip(*s.last()->slip).name : "")
    << ",\"tries\":" << s.tries() << ",\"solved\":" << jsonBool(s.solved())
    << ",\"solution_shown\":" << jsonBool(s.solutionShown()) << ",\"progress\":{";
  for (int i = 0; i < practice::kTopicCount; ++i) {
    // The cast requires the topics to be numbered from 0 to kTopicCount - 1 without gaps. The
    // index also decides the comma: none before topic 0, one before each later topic.
    const auto t = static_cast<practice::Topic>(i);
    o << (i ? "," : "") << jsonString(std::string(practice::topicName(t))) << ":{\"tried\":" << s.progress().of(t).tried
      << ",\"first_try\":" << s.progress().of(t).firstTry << "}";
  }
  o << "}}";
  return o.str();
}

}  // namespace

std::string accessJson(App& app) {
  const rt::Stage& stage = app.stage();
  // Taken from the controller, unlike practiceJson, which asks the scene; so this needs no scene
  // on the stage.
  const rt::Language lang = app.controller().idioma();
  const rt::AccessView view = rt::describeStage(stage);
  std::ostringstream o;
  o << "{\"language\":" << jsonString(lang == rt::Language::Spanish ? "es" : "en")
    << ",\"dialog\":" << jsonString(view.dialog)
    << ",\"listName\":" << jsonString(app.library().text("a11y.units", lang)) << ",\"entries\":[";
  bool first = true;
  for (const auto& e : view.entries) {
    o << (first ? "" : ",") << "{\"role\":" << jsonString(rt::roleName(e.role)) << ",\"id\":" << jsonString(e.id)
      << ",\"name\":" << jsonString(e.name);
    // The members depend on the role: fields and outputs carry a value, switches a checked state.
    // For other roles these keys are left out, not written as null.
    if (e.role == rt::AccessRole::Field || e.role == rt::AccessRole::Output) {
      o << ",\"value\":" << jsonString(e.value) << ",\"current\":" << jsonBool(e.current);
    }
    if (e.role == rt::AccessRole::Switch) o << ",\"checked\":" << jsonBool(e.checked);
    // An empty output has nothing to read aloud, so "spoken" is left out. Otherwise it holds the
    // value reworded by locucion in the current language, next to the text as displayed.
    if (e.role == rt::AccessRole::Output && !e.value.empty()) {
      o << ",\"spoken\":" << jsonString(app::locucion(e.value, lang, app.library()));
    }
    // An entry that cannot take the focus has a box but no tap point, so the presence of "tap"
    // tells a reader of the JSON which entries can be acted on.
    if (e.focusable()) o << ",\"tap\":[" << jsonNumber(e.tapX) << "," << jsonNumber(e.tapY) << "]";
    o << ",\"box\":[" << jsonNumber(e.bounds.x) << "," << jsonNumber(e.bounds.y) << "," << jsonNumber(e.bounds.w) << ","
      << jsonNumber(e.bounds.h) << "]}";
    first = false;
  }
  o << "]}";
  return o.str();
}

namespace {

// The class-wide state: flags, unit factors and the current field.
void stateJson(std::ostream& o, const app::ControladorPrincipal& c) {
  // This writer, objectsJson, focusJson and stepsJson all begin with a comma. They extend an
  // object that already holds a member, so calling one of them first would give invalid JSON.
  o << ",\"flags\":{\"teclado_desplegado\":" << jsonBool(c.teclado_desplegado)
    << ",\"cargas_desplegado\":" << jsonBool(c.cargas_desplegado)
    << ",\"longitudes_desplegado\":" << jsonBool(c.longitudes_desplegado)
    << ",\"menu_activado\":" << jsonBool(c.menu_activado) << ",\"infinito\":" << jsonBool(c.infinito)
    << ",\"pausa\":" << jsonBool(c.pausa) << ",\"pausa_EN\":" << jsonBool(c.pausa_EN) << "}";
  o << ",\"numero\":" << c.numero;
  o << ",\"factors\":{";
  // The arrays count from 0 and the keys from 1: factor_q[0] is written as "factor_q1". The comma
  // after each entry is right because factor_rA and factor_rB follow; a factor added after those
  // must bring its own.
  for (int i = 0; i < 5; ++i) o << "\"factor_q" << i + 1 << "\":" << jsonNumber(c.factor_q[i]) << ",";
  for (int i = 0; i < 5; ++i) o << "\"factor_r" << i + 1 << "\":" << jsonNumber(c.factor_r[i]) << ",";
  o << "\"factor_rA\":" << jsonNumber(c.factor_rA) << ",\"factor_rB\":" << jsonNumber(c.factor_rB) << "}";
  o << ",\"tf\":" << jsonString(c.tf ? c.tf->name() : "");
}

// The named fields and clips of the scene and the overlay, by name, and the overlay's pieces.
void objectsJson(std::ostream& o, rt::Stage& stage) {
  std::map<std::string, const rt::TextField*> fields;
  std::map<std::string, const rt::Clip*> clips;
  // Going from the bottom up, a later object replaces an earlier one of the same name and kind, so
  // the topmost is reported, hidden or not. For fields that is the one the set command writes to.
  // The maps sort by name, which keeps the order of the dump steady.
  for (rt::DisplayObject* obj : drawingOrder(stage)) {
    if (obj->name().empty()) continue;
    // The kind test is what makes the cast valid, as nothing is checked at run time. A field and a
    // clip may share a name, since each has its own map.
    if (obj->kind() == rt::ObjectKind::TextField) fields[obj->name()] = static_cast<const rt::TextField*>(obj);
    if (obj->kind() == rt::ObjectKind::Clip) clips[obj->name()] = static_cast<const rt::Clip*>(obj);
  }
  o << ",\"fields\":{";
  const char* separator = "";
  for (const auto& [name, f] : fields) {
    o << separator << jsonString(name) << ":{\"text\":" << jsonString(f->text) << ",\"background\":" << f->background
      << ",\"textColor\":" << f->textColor << ",\"border\":" << jsonBool(f->border) << "}";
    separator = ",";
  }
  o << "},\"overlay\":[";
  separator = "";
  // An array in the overlay's own order, because pieces may be unnamed or share a name, which
  // object keys could not show.
  for (const auto& obj : stage.overlay()) {
    o << separator << jsonString(obj->name());
    separator = ",";
  }
  o << "],\"clips\":{";
  separator = "";
  for (const auto& [name, clip] : clips) {
    o << separator << jsonString(name) << ":" << clip->currentFrame();
    separator = ",";
  }
  o << "}";
}

// The keyboard's focus ring: what it is on, or null.
void focusJson(std::ostream& o, const rt::Stage& stage) {
  o << ",\"focus\":";
  const rt::DisplayObject* ring = stage.keyboardFocus();
  // The view is built only when something has the focus, which spares a walk of the stage on other
  // dumps.
  const rt::AccessView view = ring == nullptr ? rt::AccessView{} : rt::describeStage(stage);
  const rt::AccessEntry* e = view.find(ring);
  // Null covers two cases: no focus at all, and a focus on an object that the accessibility view
  // does not list.
  if (e == nullptr) {
    o << "null";
    return;
  }
  o << "{\"name\":" << jsonString(e->id) << ",\"role\":" << jsonString(rt::roleName(e->role))
    << ",\"label\":" << jsonString(e->name) << ",\"box\":[" << jsonNumber(e->bounds.x) << "," << jsonNumber(e->bounds.y)
    << "," << jsonNumber(e->bounds.w) << "," << jsonNumber(e->bounds.h) << "]}";
}

// The worked solution as the steps panel shows it, null while the panel is closed, with
// the step scrolled to the top, and the note below the results, null when there is none.
void stepsJson(std::ostream& o, const app::ControladorPrincipal& c) {
  o << ",\"steps\":";
  // A null pointer means closed, while an open panel with no steps gives []. "steps_top" is
  // written only beside the array, so it is missing whenever "steps" is null.
  if (const std::vector<std::string>* steps = c.pasosMostrados()) {
    o << "[";
    for (std::size_t i = 0; i < steps->size(); ++i) o << (i ? "," : "") << jsonString((*steps)[i]);
    o << "],\"steps_top\":" << c.pasoArribaPasos();
  } else {
    o << "null";
  }
  o << ",\"note\":" << (c.notaMostrada().empty() ? std::string("null") : jsonString(c.notaMostrada()));
}

}  // namespace

std::string dumpJson(App& app) {
  rt::Stage& stage = app.stage();
  app::ControladorPrincipal& c = app.controller();
  std::ostringstream o;
  // The first member, and the one written without a leading comma; the later ones bring theirs.
  // With no scene the name is an empty string and the dump goes on.
  o << "{\"scene\":" << jsonString(stage.scene() ? stage.scene()->name() : "");
  o << ",\"nivel\":" << c.nivel;
  o << ",\"language\":" << jsonString(c.language);
  o << ",\"k\":" << jsonNumber(c.k);
  stateJson(o, c);
  objectsJson(o, stage);
  // Stays null without a scene and also for a scene that has no entry among the screens.
  // "practice" is then left out altogether, whereas "diagram" is written as null when there is
  // none.
  const app::Pantalla* screen = stage.scene() != nullptr ? app::pantallaPorEscena(stage.scene()->name()) : nullptr;
  if (screen != nullptr && screen->tipo == app::Tipo::Practica) o << ",\"practice\":" << practiceJson(app);
  o << ",\"diagram\":" << diagramJson(c);
  o << ",\"running\":" << jsonBool(stage.running());
  focusJson(o, stage);
  stepsJson(o, c);
  // The arrangement shown, and the one asked for (a screen without a portrait form shows
  // its landscape one).
  auto arrangementName = [](rt::Arrangement a) { return a == rt::Arrangement::Portrait ? "portrait" : "landscape"; };
  o << ",\"arrangement\":" << jsonString(arrangementName(stage.arrangement()))
    << ",\"arrangement_wanted\":" << jsonString(arrangementName(stage.wantedArrangement()));
  // Scale 1 is the usual size, and any other scale is reported as large. A third size would need
  // its own word here and in textsize().
  o << ",\"textsize\":" << jsonString(stage.textScale() == 1 ? "normal" : "large");
  o << "}";
  return o.str();
}

namespace {

using Rest = const std::string&;

bool gotoScene(App& app, Rest rest, std::ostream&, std::string& error) {
  // The library is asked first, so enterScene is not tried with a name it does not hold. Both
  // refusals give the same message.
  if (!app.library().hasScene(rest) || !app.stage().enterScene(rest)) {
    error = "no scene named '" + rest + "'";
    return false;
  }
  return true;
}

bool tap(App& app, Rest rest, std::ostream&, std::string& error) { return tapNamed(app, rest, error); }

bool drag(App& app, Rest rest, std::ostream&, std::string& error) { return dragNamed(app, rest, error); }

bool practice(App& app, Rest rest, std::ostream&, std::string& error) {
  if (!app.controller().practicarCodigo(rest)) {
    error = "no practice problem has the code '" + rest + "' (six digits, such as 110042)";
    return false;
  }
  return true;
}

bool type(App& app, Rest rest, std::ostream&, std::string& error) {
  // Keys are tapped as the text is read, so a failure part of the way leaves the earlier ones
  // typed: if the third character has no key, the first two have already gone in. Each byte is
  // looked up alone, so a character of several UTF-8 bytes is not matched as a whole.
  for (char ch : rest) {
    const app::Tecla* key = app::teclaQueEscribe(static_cast<unsigned char>(ch));
    if (key == nullptr) {
      error = std::string("the keypad has no key for '") + ch + "'";
      return false;
    }
    // The key has to be shown, as for any tap, so the command fails at its first character while
    // the keypad is hidden.
    if (!tapNamed(app, key->nombre, error)) return false;
  }
  return true;
}

bool key(App& app, Rest rest, std::ostream&, std::string& error) {
  rt::KeyEvent event;
  if (rest == "back") {
    event.keyCode = rt::kKeyBack;
  } else if (rest == "menu") {
    event.keyCode = rt::kKeyMenu;
  } else if (const std::uint32_t code = navigationKey(rest); code != 0) {
    // navigationKey gives 0 for a name it does not know, which lets the chain go on to space, char
    // and finally the error.
    event.keyCode = code;
    event.shift = rest == "shift+tab";
  } else if (rest == "space") {
    event.charCode = ' ';
    event.keyCode = ' ';
  } else if (rest.rfind("char ", 0) == 0 && rest.size() > 5) {
    // "char " takes five characters, so the wanted one starts at index 5; the size test above has
    // already refused an empty one. Decoding starts at its first byte, and just one code point is
    // sent: "char ab" sends a.
    const std::string ch = rest.substr(5);
    size_t at = 0;
    // Backspace is written in the script as two ordinary characters, a backslash and a b, since a
    // control character would be awkward to type there.
    event.charCode = ch == "\\b" ? 8 : rt::nextCodePoint(ch, at);
    // As the window and the web page report them: backspace is code 8, a character its
    // own key code.
    event.keyCode = event.charCode == 8 ? 8 : rt::keyCodeFor(event.charCode);
  } else {
    error = "unknown key '" + rest + "' (back, menu, tab, shift+tab, enter, space, left, up, right, down, char C)";
    return false;
  }
  app.stage().deviceKey(event);
  return true;
}

bool access(App& app, Rest, std::ostream& out, std::string&) {
  out << accessJson(app) << "\n";
  return true;
}

bool set(App& app, Rest rest, std::ostream&, std::string& error) {
  // Only the first space separates: "set NAME 2 3" stores "2 3". Without a space the whole rest is
  // the name and the text is empty, which clears the field.
  const size_t s2 = rest.find(' ');
  const std::string name = rest.substr(0, s2);
  const std::string text = s2 == std::string::npos ? "" : rest.substr(s2 + 1);
  for (rt::DisplayObject* o : topmostFirst(app.stage())) {
    // The kind is part of the test, so an object of another kind with the same name higher up does
    // not end the search. Visibility is not tested, so a hidden field can be set too, which
    // tapping could not do.
    if (o->name() == name && o->kind() == rt::ObjectKind::TextField) {
      static_cast<rt::TextField*>(o)->setText(text);
      app.stage().markDirty();
      return true;
    }
  }
  error = "no field named '" + name + "'";
  return false;
}

bool tick(App& app, Rest rest, std::ostream&, std::string& error) {
  char* end = nullptr;
  const long n = std::strtol(rest.c_str(), &end, 10);
  // The empty text needs its own test, because strtol gives 0 for it with the end pointer on the
  // terminator. "12x" is caught by that pointer, and the upper bound keeps a mistyped count from
  // running for ages.
  if (rest.empty() || *end != '\0' || n < 0 || n > 1000000) {
    error = "tick needs a frame count";
    return false;
  }
  // The app may end during any frame, so running() is asked before each one. Stopping early still
  // counts as success.
  for (long i = 0; i < n && app.stage().running(); ++i) app.stage().tick();
  return true;
}

bool arrange(App& app, Rest rest, std::ostream&, std::string& error) {
  // Once both words are checked, the choice below can take anything but portrait to be landscape.
  // A new arrangement must be added in both places.
  if (rest != "portrait" && rest != "landscape") {
    error = "arrange takes portrait or landscape";
    return false;
  }
  app.stage().setArrangement(rest == "portrait" ? rt::Arrangement::Portrait : rt::Arrangement::Landscape);
  return true;
}

bool textsize(App& app, Rest rest, std::ostream&, std::string& error) {
  if (rest != "large" && rest != "normal") {
    error = "textsize takes large or normal";
    return false;
  }
  // Goes through the controller, whereas arrange() speaks to the stage directly.
  app.controller().elegirTextoGrande(rest == "large");
  return true;
}

bool settle(App& app, Rest, std::ostream&, std::string&) {
  app.stage().settle();
  return true;
}

bool dump(App& app, Rest, std::ostream& out, std::string&) {
  out << dumpJson(app) << "\n";
  return true;
}

// The command stays in the table in builds without the renderer and answers with a message there,
// so a script gets an explanation instead of an unknown command. The parameters are unused in that
// branch, hence the attributes.
bool shot([[maybe_unused]] App& app, [[maybe_unused]] Rest rest, std::ostream&, std::string& error) {
#ifdef CARGAS_HAVE_RENDER
  std::string why;
  if (!writePng(app.stage(), rest, &why)) {
    error = "shot failed: " + why;
    return false;
  }
  return true;
#else
  error = "this build cannot render";
  return false;
#endif
}

}  // namespace

const std::vector<Command>& commands() {
  // Built at the first call and kept, so the reference returned stays valid for later callers.
  // runCommand and commandHelp both walk this table, so a new entry becomes usable and documented
  // at once.
  static const std::vector<Command> table = {
      {"goto", "goto SCENE", "enter the scene named SCENE, such as 010_menu_inicial_EN", gotoScene},
      {"tap", "tap NAME", "tap the shown control named NAME", tap},
      {"drag", "drag NAME DX DY", "press NAME, move by DX and DY stage units and release", drag},
      {"practice", "practice CODE", "open the practice screen on the problem with that six-digit code", practice},
      {"type", "type TEXT", "tap the keypad keys that type TEXT", type},
      {"key", "key back|menu|tab|shift+tab|enter|space|left|up|right|down|char C", "send a key", key},
      {"access", "access", "print what a screen reader is offered, as one JSON line", access},
      {"set", "set NAME TEXT", "put TEXT in the text field named NAME", set},
      {"tick", "tick N", "advance N frames", tick},
      {"settle", "settle", "advance frames until nothing is playing", settle},
      {"dump", "dump", "print the state of the app as one JSON line", dump},
      {"shot", "shot FILE.png", "draw the screen into a PNG image", shot},
      {"arrange", "arrange portrait|landscape", "hold the screen upright or sideways, as turning a phone does",
       arrange},
      {"textsize", "textsize large|normal", "draw every text a quarter larger, or at its usual size", textsize},
  };
  return table;
}

std::string commandHelp() {
  std::string out = "Headless commands, one a line (# starts a comment):\n";
  for (const Command& c : commands()) {
    std::string usage = c.usage;
    // Summaries line up at column 18 where the usage leaves room: "tick N" is padded from 6 to 18.
    // A longer one gets just two spaces, so the 26 characters of the arrange usage become 28.
    usage.resize(std::max<size_t>(usage.size() + 2, 18), ' ');
    out += "  " + usage + c.summary + "\n";
  }
  return out;
}

bool runCommand(App& app, const std::string& raw, std::ostream& out, std::string& error) {
  std::string line = raw;
  // Lines are split at the newline alone, so a script with Windows line ends still has a carriage
  // return here, which would otherwise become part of the last argument.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  // Blank lines and comments count as success and are settled before the test for an ended app, so
  // they may follow the exit without an error.
  if (start == std::string::npos || line[start] == '#') return true;
  line = line.substr(start);
  // Leading blanks are gone by now, but trailing ones stay in the rest, since set and key can need
  // them. Only a space ends the command word; a tab would become part of it.
  const size_t sp = line.find(' ');
  const std::string cmd = line.substr(0, sp);
  const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
  // After the exit confirmation the app has ended: it only still tells its state.
  if (!app.stage().running() && cmd != "dump") {
    error = "the app has ended; only dump still answers";
    return false;
  }
  for (const Command& c : commands()) {
    // Names must match exactly, case included. The handler's result and message are passed on
    // unchanged.
    if (cmd == c.name) return c.run(app, rest, out, error);
  }
  error = "unknown command '" + cmd + "'";
  return false;
}

namespace {

// One line without its newline, of at most `limit` bytes; false at the end of the input.
// `tooLong` says the line went on past the limit, such as an input that never ends a line.
bool readLine(std::istream& in, std::string& line, size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Reading from the buffer directly allows the length to be checked at each byte. It also leaves
  // the stream's own eof and fail flags unset, so callers must rely on the returned value.
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    // Kept as an int until it is stored: as a char, byte 0xFF could be mistaken for the end of the
    // input.
    const int c = buffer->sbumpc();
    // A last line without a newline is still delivered; the next call then finds nothing and
    // returns false.
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return true;
    // Tested after the newline, so a line of exactly `limit` bytes is accepted. The byte that went
    // over has been consumed and the rest of the line is still unread, so the caller must not go
    // on as if a new line began.
    if (line.size() >= limit) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

int runScript(App& app, std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  long number = 0;
  bool tooLong = false;
  while (readLine(script, line, kMaxScriptLine, tooLong)) {
    // Counted before anything else, so blank and comment lines are included and the number matches
    // what an editor shows.
    ++number;
    if (tooLong) {
      // The shift turns bytes into mebibytes: 4 << 20 is shown as 4.
      err << "line " << number << ": longer than " << (kMaxScriptLine >> 20) << " MiB; the script stops here\n";
      out.flush();
      return 2;
    }
    std::string error;
    // A failed command is reported but does not change the result: a script whose commands all
    // fail still returns 0, so callers have to look at `err`.
    if (!runCommand(app, line, out, error)) err << "line " << number << ": " << error << "\n";
  }
  out.flush();
  return 0;
}

}  // namespace cargas::frontend
