/*
 * Judges the app after each event and returns the first disagreement as a sentence, or an empty
 * string when there is none. A run begins with startRun, which also compares it with what the run
 * before left; then before records the state and what a tap will hit, the caller delivers the
 * event, and after compares scene, overlay, panels, results, stores and practice progress with the
 * controller. The record in before_ links the two halves of an event, while the last language and
 * the stored constant carry over from run to run. The corner counters note special situations that
 * were reached.
 */
#include "frontend/exerciser/Checker.h"

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "app/Catalogo.h"
#include "app/Diagramas.h"
#include "app/PanelDiagrama.h"
#include "calc/Constants.h"
#include "frontend/exerciser/ResultText.h"
#include "input/Teclas.h"
#include "numeric/PlainNumber.h"
#include "practice/Progress.h"
#include "practice/Wording.h"
#include "runtime/KeyValueStore.h"

namespace cargas::exerciser {
namespace {

using Piezas = app::ControladorPrincipal::Piezas;

// The keys and the keypad's background form one group, so lookOf() also reports a background that
// falls out of step with its keys.
const std::vector<std::string>& keypadClips() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& t : app::kTeclas) out.push_back(t.nombre);
    out.push_back(app::kFondoTeclado);
    return out;
  }();
  return names;
}
const std::vector<std::string> kChargeOptions = {"q_unidad1_btn", "q_unidad2_btn", "q_unidad3_btn", "q_unidad4_btn",
                                                 "q_unidad5_btn"};
const std::vector<std::string> kLengthOptions = {"r_unidad1_btn", "r_unidad2_btn", "r_unidad3_btn", "r_unidad4_btn"};
// Kept out of kLengthOptions because lookOf() demands that a group be complete, while a screen may
// lack this option; checkPanels() tests it by itself.
constexpr const char* kInfinityOption = "r_unidad5_btn";

// The keypad and the list options share one rule, from their timelines: frame 1 and
// frame 13 are the hidden rests, "salir"/"desplegar" runs frames 2 to 7 (the shown rest),
// "entrar"/"recoger" runs frames 8 to 12 on the way out. Shown means moving in or resting
// in view.
bool inView(const rt::Clip& clip) { return clip.currentFrame() >= 2 && clip.currentFrame() <= 7; }

// Absent is kept apart from Hidden because a screen without a keypad is a fault, while a screen
// without a unit list merely counts as having it closed.
enum class Look { Absent, Hidden, Shown };

// The look of a group of clips that always move together; an error when they do not.
Look lookOf(const rt::Scene& scene, const std::vector<std::string>& names, std::string& error) {
  // The first clip found is the yardstick: each later one must be on the same frame and agree on
  // whether it is playing, so the whole group can be judged by one clip.
  const rt::Clip* first = nullptr;
  int present = 0;
  for (const auto& name : names) {
    const rt::Clip* c = scene.clip(name);
    if (c == nullptr) continue;
    ++present;
    if (first == nullptr) {
      first = c;
    } else if (c->currentFrame() != first->currentFrame() || c->isPlaying() != first->isPlaying()) {
      error = name + " is out of step with " + first->name();
    }
  }
  // Has to come before the last line, which reads through first: with no clip present that pointer
  // is still null.
  if (present == 0) return Look::Absent;
  // An incomplete group replaces an out-of-step message, as the missing clip is the larger fault.
  if (present != static_cast<int>(names.size()))
    error = "only some of the clips of " + names.front() + "'s group exist";
  return inView(*first) ? Look::Shown : Look::Hidden;
}

bool onOverlay(rt::Stage& stage, const rt::ObjectPtr& o) { return stage.onOverlay(o.get()); }

// A tap usually lands on something nested, while the overlay is asked about whole pieces, so the
// hit is traced up to its outermost parent first.
const rt::DisplayObject* rootOf(const rt::DisplayObject* o) {
  while (o->parent != nullptr) o = o->parent;
  return o;
}

// Live means that a tap would do something: the object has a click handler or is a text field open
// to input. The kind is tested before the cast, which is valid for text fields only.
bool isLive(const rt::DisplayObject& o) {
  if (!o.click.empty()) return true;
  return o.kind() == rt::ObjectKind::TextField && static_cast<const rt::TextField&>(o).input;
}

bool isKeypadObject(const std::string& name) {
  for (const auto& k : keypadClips()) {
    if (k == name) return true;
  }
  return false;
}

// The settings and confirmation pieces of one language.
struct Lado {
  // Each member points at a piece held by the controller, so a Lado must not outlive it. The OK
  // button and the button that declines to leave are not here, since both languages share them.
  const app::ControladorPrincipal::Pieza *entry, *entry2, *espanol, *ingles, *label, *holder, *leave;
};
Lado lado(const Piezas& p, bool espanol) {
  const rt::Language l = espanol ? rt::Language::Spanish : rt::Language::English;
  // The order must follow the member list of Lado: all the members have one type, so a swapped
  // pair would compile and make the checks look at the wrong piece.
  return {&p.menu_menu_btn[l], &p.menu_menu2_btn[l], &p.espanol_btn[l], &p.ingles_btn[l],
          &p.menu_k_btn[l],    &p.menu_k2_btn[l],    &p.salir_btn[l]};
}

// Null when the current language has no holder, the holder has no such child, or the child is not
// a text field, so callers test the result.
rt::TextField* constantField(const app::ControladorPrincipal& c) {
  const rt::ObjectPtr& holder = c.piezas().menu_k2_btn[c.idioma()];
  rt::DisplayObject* f = holder ? holder->findChild("cajak2") : nullptr;
  return f && f->kind() == rt::ObjectKind::TextField ? static_cast<rt::TextField*>(f) : nullptr;
}

// What a run reads back from a stored constant text.
double constantFromStore(const std::optional<std::string>& text) {
  const double v = numeric::readPlainNumber(text.value_or(""));
  return std::isnan(v) || v == 0 ? calc::kCoulombDefault : v;
}

// Compares bits, so 0.0 and -0.0 count as different, while two NaNs count as the same whatever
// their payloads. A plain == would get both cases the other way round.
bool sameNumber(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

std::string number(double v) {
  char buf[40];
  // Seventeen significant digits tell any two different doubles apart, so a message never shows
  // equal numbers for a mismatch. The longest such text has 24 characters, well within the buffer.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

std::string Checker::startRun(AppRun& run) {
  app::ControladorPrincipal& c = run.controller();
  // The record still describes the last event of the run before; left in place, a tap on its leave
  // button would make after() expect this run to have ended.
  before_ = Before{};
  buttonsExpected_ = false;
  confirmationCarried_ = false;
  wasIntro_ = true;
  // The map is keyed by object addresses from a stage that may be gone. Clearing by generation in
  // checkResults() is not enough here, because the new stage may reach the same generation number
  // as the old one.
  checkedResults_.clear();
  // The very first run has no predecessor in this checker, so whatever language and constant it
  // starts with are accepted.
  if (!firstRun_) {
    if (c.language != lastLanguage_)
      return "the run before ended in " + lastLanguage_ + " but this one starts in " + c.language;
    if (!sameNumber(c.k, constantFromStore(storedConstant_)))
      return "k starts as " + number(c.k) + " after storing '" + storedConstant_.value_or("") + "'";
  }
  firstRun_ = false;
  Event start;
  // The start is judged like an event, by the same checks, so a run that opens in a wrong state is
  // reported before anything is tapped.
  return after(run, start);
}

std::string Checker::before(AppRun& run, const Event& event) {
  rt::Stage& stage = run.stage();
  app::ControladorPrincipal& c = run.controller();
  const Piezas& p = c.piezas();
  const Lado l = lado(p, c.idioma() == rt::Language::Spanish);
  // Taken afresh for each event. The generation, the confirmation and the settings flag let
  // checkOverlay() tell a screen change that happened under an open overlay from one that came
  // before it.
  before_ = Before{};
  before_.generation = stage.sceneGeneration();
  before_.confirmation = onOverlay(stage, *l.leave);
  before_.settings = c.menu_activado;
  if (!event.isTap()) return "";
  // The hit must be found before the event is delivered, since the tap itself may take the button
  // away or change the screen.
  const rt::DisplayObject* hit = stage.hitTest(event.x, event.y);
  if (hit == nullptr) return "";
  before_.hitsLeave = hit == l.leave->get();
  before_.hitsOk = hit == p.ok_btn.get();
  if (before_.hitsOk) {
    // The text and k are saved now because OK may close the dialog and change k; checkStores()
    // needs both as they were at the moment of the tap.
    if (auto* f = constantField(c)) before_.okText = f->text;
    before_.okK = c.k;
  }
  const bool background = onOverlay(stage, p.fondo_btn) || onOverlay(stage, p.fondo_recortado_btn);
  // Nothing is wrong when no background is up, when the object does not react to taps, or when it
  // belongs to an overlay piece. What is left is a live object of the screen that the background
  // should have covered.
  if (!background || !isLive(*hit) || stage.onOverlay(rootOf(hit))) return "";
  // The cut-out background leaves the keypad usable; nothing else of the screen may be.
  if (onOverlay(stage, p.fondo_recortado_btn) && isKeypadObject(hit->name())) return "";
  return "the tap reaches " + hit->name() + " of the screen beneath the overlay";
}

std::string Checker::after(AppRun& run, const Event& event) {
  rt::Stage& stage = run.stage();
  // An ended app has nothing further to compare, so this comes first; ending is right exactly when
  // the tap hit the leave button, and the next line tests the converse.
  if (!stage.running()) return before_.hitsLeave ? "" : "the app ended, but not through its leave button";
  if (before_.hitsLeave) return "the leave button did not end the app";
  // Runs first because the checks after it read the current scene without testing for null, and
  // because it sets buttonsExpected_, which checkOverlay() relies on. Each later check runs only
  // while no fault has been found, so the first one is the one reported.
  std::string e = checkScene(run, event);
  // The screen and every overlay piece hold the geometry of the arrangement shown.
  if (e.empty() && stage.scene() != nullptr && stage.scene()->arrangement != stage.arrangement()) {
    e = "the screen is not in the arrangement shown";
  }
  for (const auto& piece : stage.overlay()) {
    if (e.empty() && piece->arrangement != stage.arrangement())
      e = "overlay piece " + piece->name() + " is not in the arrangement shown";
  }
  if (e.empty()) e = checkOverlay(run, event);
  if (e.empty()) e = checkPanels(run);
  if (e.empty()) e = checkResults(run);
  if (e.empty()) e = checkStores(run);
  if (e.empty()) e = checkPractice(run);
  if (!e.empty()) return e;
  // Updated only after checkStores() has compared the new language with the old one; any earlier,
  // a language switch would go unnoticed and its storing unchecked.
  lastLanguage_ = run.controller().language;
  return "";
}

std::string Checker::checkScene(AppRun& run, const Event& event) {
  rt::Stage& stage = run.stage();
  app::ControladorPrincipal& c = run.controller();
  const rt::Scene* scene = stage.scene();
  if (scene == nullptr) return "no scene is shown";
  const std::string& name = scene->name();
  // This scene is only a passage between languages, so it must already have been left by the time
  // an event has been handled.
  if (name == app::kEscenaIdioma) return "the language-switch scene stays shown";
  const bool intro = name == app::kEscenaIntro;
  const app::Pantalla* screen = intro ? nullptr : app::pantallaPorEscena(name);
  if (!intro && (screen == nullptr || !stage.library().hasScene(name))) return "scene '" + name + "' is no screen";
  // The intro has no entry in the catalogue and counts as level 0; for any other scene the test
  // above has made sure that screen is not null.
  const int level = intro ? 0 : screen->nivel;
  if (c.nivel != level)
    return "nivel is " + std::to_string(c.nivel) + " on " + name + " (level " + std::to_string(level) + ")";
  if (!intro && stage.timelinePlaying()) return "the main timeline still plays on " + name;
  if (c.language != "espanol" && c.language != "ingles") return "language is '" + c.language + "'";
  if (!intro && rt::SceneLibrary::languageOf(name) != c.idioma())
    return name + " is shown while the language is " + c.language;
  // The flag has to be true on level 144 and false on every other level, the intro's 0 included.
  if (c.infinito != (level == 144))
    return std::string("infinito is ") + (c.infinito ? "true" : "false") + " on " + name;
  if (stage.focus() != nullptr) return "the field " + stage.focus()->name() + " holds the input focus";
  if (c.tf == nullptr) return "there is no current field";

  // The back and menu buttons come when the intro is left: by its last frame, or by a
  // language switch made during it.
  if (wasIntro_ && !intro) {
    // Stays set for the rest of the run: from here on checkOverlay() demands both buttons after
    // each event.
    buttonsExpected_ = true;
    // Leaving on a tick is the normal end of the intro, so only the other kinds of event are
    // counted as a switch made during it.
    if (event.kind != EventKind::Tick) ++corners_.introLeftBySwitch;
  }
  wasIntro_ = intro;
  return "";
}

std::string Checker::checkPanels(AppRun& run) {
  app::ControladorPrincipal& c = run.controller();
  const rt::Scene& scene = *run.stage().scene();
  std::string error;
  const Look keypad = lookOf(scene, keypadClips(), error);
  if (!error.empty()) return "keypad: " + error;
  // This runs for the intro as well, so that scene too must carry the whole keypad.
  if (keypad == Look::Absent) return scene.name() + " has no keypad";
  // The flag is compared with the frames themselves: a keypad moving in, on frame 4 say, already
  // counts as shown, and one moving out, on frame 9, already counts as hidden.
  if ((keypad == Look::Shown) != c.teclado_desplegado)
    return std::string("teclado_desplegado is ") + (c.teclado_desplegado ? "true" : "false") + " but the keypad is " +
           (keypad == Look::Shown ? "shown" : "hidden") + " (frame " +
           std::to_string(scene.clip("tecla0_btn")->currentFrame()) + ")";
  const Look charges = lookOf(scene, kChargeOptions, error);
  if (!error.empty()) return "charge list: " + error;
  // A screen without this list gives Absent, which is not Shown, so its flag must be false there.
  if ((charges == Look::Shown) != c.cargas_desplegado)
    return std::string("cargas_desplegado is ") + (c.cargas_desplegado ? "true" : "false") +
           " but the charge list is " + (charges == Look::Shown ? "open" : "closed");
  const Look lengths = lookOf(scene, kLengthOptions, error);
  if (!error.empty()) return "length list: " + error;
  if ((lengths == Look::Shown) != c.longitudes_desplegado)
    return std::string("longitudes_desplegado is ") + (c.longitudes_desplegado ? "true" : "false") +
           " but the length list is " + (lengths == Look::Shown ? "open" : "closed");
  if (const rt::Clip* inf = scene.clip(kInfinityOption)) {
    // The option may exist on a screen and still have to stay hidden: it is in view only while the
    // length list is open and infinito is set.
    if (inView(*inf) != (c.longitudes_desplegado && c.infinito))
      return "the infinity option is out of step with its list";
  }
  // Each flag adds 0 or 1, so an open keypad together with an open charge list gives 1 + 1 + 0 = 2
  // and is reported. The flags can stand for the clips here because the tests above have found
  // them to agree.
  if (int(c.teclado_desplegado) + int(c.cargas_desplegado) + int(c.longitudes_desplegado) > 1)
    return "more than one of the keypad and the unit lists is shown";
  return checkDiagram(run);
}

std::string Checker::checkDiagram(AppRun& run) {
  app::ControladorPrincipal& c = run.controller();
  rt::Stage& stage = run.stage();
  const bool open = c.paneles().abierto() == app::PanelAbierto::Diagrama;
  const rt::ObjectPtr& piece = c.panelDiagrama().pieza();
  // The panel's state and its presence on the overlay must agree both ways: a piece left behind
  // after closing is as much a fault as an open panel that is not drawn.
  if (open != stage.onOverlay(piece.get()))
    return std::string("the diagram panel is ") + (open ? "open" : "closed") + " but " + (open ? "not " : "") + "shown";
  if (!open) return "";
  ++corners_.diagramShown;
  const app::Pantalla* screen = app::pantallaPorEscena(stage.scene()->name());
  if (screen == nullptr || !app::tieneDiagrama(*screen)) return "the diagram panel is open on " + stage.scene()->name();
  const diagram::Picture* picture = c.panelDiagrama().dibujo();
  if (picture == nullptr || picture->elements.empty()) return "the open diagram shows nothing, not even its invitation";
  // Every drawn place lies inside the panel.
  const rt::Rect panel = piece->findChild("diagrama_vista")->stageBounds();
  for (const diagram::Element& e : picture->elements) {
    if (!e.placed) continue;
    // A vector is tested at its base and at its tip, since either end may stick out; for any other
    // kind the list holds the same point twice.
    for (const diagram::Pt& s : {e.stage, e.kind == diagram::Kind::Vector ? e.tipStage : e.stage}) {
      if (!panel.contains(s.x, s.y)) return "the diagram draws " + e.label + " outside its panel";
    }
  }
  return "";
}

std::string Checker::checkOverlay(AppRun& run, const Event& event) {
  rt::Stage& stage = run.stage();
  app::ControladorPrincipal& c = run.controller();
  const Piezas& p = c.piezas();
  const bool es = c.idioma() == rt::Language::Spanish;
  const Lado mine = lado(p, es), other = lado(p, !es);
  // Both languages have their own copies of these pieces, so a language switch that leaves one of
  // the old copies behind shows up here.
  for (const app::ControladorPrincipal::Pieza* o :
       {other.entry, other.entry2, other.espanol, other.ingles, other.label, other.holder, other.leave}) {
    if (onOverlay(stage, *o)) return (*o)->name() + " of the other language is shown";
  }
  auto on = [&](const app::ControladorPrincipal::Pieza* o) { return onOverlay(stage, *o); };
  // Each panel counts as shown as soon as one of its pieces is; the tests that follow then demand
  // all of them, which is how a half-shown panel is caught.
  const bool first = on(mine.entry) || on(mine.entry2);
  const bool languages = on(mine.espanol) || on(mine.ingles);
  const bool constant = on(mine.label) || on(mine.holder) || onOverlay(stage, p.ok_btn);
  if (first && !(on(mine.entry) && on(mine.entry2))) return "half of the first settings panel is shown";
  if (languages && !(on(mine.espanol) && on(mine.ingles))) return "half of the language panel is shown";
  if (constant && !(on(mine.label) && on(mine.holder) && onOverlay(stage, p.ok_btn)))
    return "part of the constant dialog is shown";
  if (int(first) + int(languages) + int(constant) > 1) return "two settings panels are shown at once";
  const bool settings = first || languages || constant;
  if (c.menu_activado != settings)
    return std::string("menu_activado is ") + (c.menu_activado ? "true" : "false") + " with " +
           (settings ? "a" : "no") + " settings panel shown";
  const bool confirmation = on(mine.leave) || onOverlay(stage, p.no_salir_btn);
  if (confirmation && !(on(mine.leave) && onOverlay(stage, p.no_salir_btn)))
    return "half of the exit confirmation is shown";
  if (confirmation && settings) return "the exit confirmation and the settings are shown at once";
  // There must be exactly one background while the settings or the confirmation is shown and none
  // otherwise. The constant dialog may have either kind, but the cut-out one requires that the
  // keypad be shown as well.
  const bool full = onOverlay(stage, p.fondo_btn), cut = onOverlay(stage, p.fondo_recortado_btn);
  if (full && cut) return "both backgrounds are shown";
  if ((full || cut) != (settings || confirmation))
    return full || cut ? "a background is shown with nothing over it" : "an overlay is shown without its background";
  if (cut && !constant) return "the cut-out background is shown outside the constant dialog";
  if (cut && !c.teclado_desplegado) return "the cut-out background stands in for a keypad that is not shown";
  const bool buttons = onOverlay(stage, p.atras_btn) && onOverlay(stage, p.menu_btn);
  if (buttonsExpected_ && !buttons) return "the back and menu buttons are gone";
  // The first two places of the overlay belong to these buttons, in this order. Indexing is valid
  // because both were just found on the overlay, so it holds at least two pieces.
  if (buttons && (stage.overlay()[0] != p.atras_btn.ptr() || stage.overlay()[1] != p.menu_btn.ptr()))
    return "the back and menu buttons do not lie beneath every other overlay piece";
  // Until the intro is left neither button may appear, so one alone is already a fault.
  if (!buttonsExpected_ && (onOverlay(stage, p.atras_btn) || onOverlay(stage, p.menu_btn)))
    return "the back or menu button is shown before the intro ended";

  // A screen change beneath an open overlay: only a menu run already under way may make
  // one; a tap or key that reaches the screen beneath is a fault. Once a run has carried
  // the exit confirmation onto another screen, BACK walks that screen's levels beneath it
  // (the confirmation has no flag of its own to close first).
  const bool changed = stage.sceneGeneration() != before_.generation;
  // Copied before the flag is updated, so that the test on taps and keys below goes by what
  // earlier events had established.
  const bool carried = confirmationCarried_;
  // The excuse lasts only as long as the confirmation stays open; the next one to be opened starts
  // without it.
  if (!confirmation) confirmationCarried_ = false;
  if (changed && event.kind == EventKind::Tick) {
    if (before_.confirmation && confirmation) {
      confirmationCarried_ = true;
      ++corners_.confirmationCarriedByRun;
    }
    // Under the settings a change made by a tick is allowed and only counted; no lasting flag is
    // needed, as the level is not tied to the settings.
    if (before_.settings && settings) ++corners_.sceneChangedUnderSettings;
  }
  if (changed && event.kind != EventKind::Tick && before_.confirmation && confirmation && !carried)
    return "the screen changed beneath the exit confirmation";
  // The confirmation belongs to level 10. It may stand on another level only when a tick has
  // carried it there, including the tick just judged, which is why the updated flag is read and
  // not the copy.
  if (confirmation && c.nivel != 10 && !confirmationCarried_)
    return "the exit confirmation is shown on level " + std::to_string(c.nivel);
  return "";
}

std::string Checker::checkResults(AppRun& run) {
  rt::Stage& stage = run.stage();
  // A new screen brings new objects, possibly at addresses used before, so remembered texts must
  // not be matched against them.
  if (stage.sceneGeneration() != resultsGeneration_) {
    checkedResults_.clear();
    resultsGeneration_ = stage.sceneGeneration();
  }
  for (rt::DisplayObject* o : stage.scene()->all()) {
    // rfind() with position 0 tests for a prefix: a name such as cajaRespuesta1 passes, while one
    // that has the word further along does not.
    if (o->kind() != rt::ObjectKind::TextField || o->name().rfind("cajaRespuesta", 0) != 0) continue;
    const std::string& text = static_cast<rt::TextField*>(o)->text;
    auto it = checkedResults_.find(o);
    // A text that passed once is not parsed again until it changes. It is recorded only after
    // passing, so a bad text is never remembered as good.
    if (it != checkedResults_.end() && it->second == text) continue;
    if (!isResultText(text)) return o->name() + " holds '" + text + "'";
    checkedResults_[o] = text;
  }
  return "";
}

// The practice progress on the device is the run's, whatever was tapped; on the practice
// screen the problem shown is the session's.
std::string Checker::checkPractice(AppRun& run) {
  const practice::Session& s = run.controller().practica();
  // Built anew from the run's files at each check, so it is compared with the session's own copy
  // in memory and not derived from it.
  const practice::Progress stored(run.files(), nullptr);
  for (int i = 0; i < practice::kTopicCount; ++i) {
    const auto t = static_cast<practice::Topic>(i);
    const practice::TopicProgress& p = s.progress().of(t);
    // Problems solved at the first try are part of those tried: 3 of 5 is consistent, while 6 of 5
    // or a negative count is not.
    if (p.firstTry < 0 || p.firstTry > p.tried)
      return "practice progress of " + std::string(practice::topicName(t)) + " is inconsistent";
    if (stored.of(t).tried != p.tried || stored.of(t).firstTry != p.firstTry)
      return "practice progress of " + std::string(practice::topicName(t)) + " was not stored";
  }
  const rt::Scene& scene = *run.stage().scene();
  const app::Pantalla* screen = app::pantallaPorEscena(scene.name());
  if (screen == nullptr || screen->tipo != app::Tipo::Practica) return "";
  // The statement is worded again from the session's problem in the language of the scene, so a
  // text left over from the previous problem or from the other language fails the comparison.
  const rt::DisplayObject* text = scene.find("practica_enunciado");
  if (text == nullptr || text->items.empty() ||
      text->items.front().text != practice::statement(s.problem(), run.stage().library(), scene.language()))
    return "the practice screen does not show the session's problem";
  return "";
}

std::string Checker::checkStores(AppRun& run) {
  app::ControladorPrincipal& c = run.controller();
  // The list is never emptied during a run, so one failed write keeps failing the check; the
  // latest line is the one quoted.
  if (!run.storeFailures().empty()) return "the store failed: " + run.storeFailures().back();
  // lastLanguage_ still holds the language of the last check that passed, so the file is read only
  // when the language has changed since then.
  if (c.language != lastLanguage_) {
    const auto stored = rt::KeyValueStore(run.files(), "/texto.txt").get("idioma");
    if (stored != c.language) return "the language " + c.language + " was not stored";
  }
  if (before_.hitsOk && !before_.okText.empty()) {
    // Cleared so that one press is judged only once. A press with no text in the field is not
    // judged at all.
    before_.hitsOk = false;
    const auto stored = rt::KeyValueStore(run.files(), "/constante.txt").get("constante");
    // OK takes only what the next start reads back: not-a-number and zero are refused
    // and change neither the store nor k.
    const double read = numeric::readPlainNumber(before_.okText);
    if (std::isnan(read) || read == 0) {
      // After a refusal the store must still hold the last text accepted, or nothing if there was
      // none, and k must equal the value saved before the tap.
      if (stored != storedConstant_) return "OK stored the unusable constant '" + before_.okText + "'";
      if (!sameNumber(c.k, before_.okK)) return "OK with the unusable '" + before_.okText + "' changed k";
      return "";
    }
    // Set before the comparison, so it is what startRun() will expect of the next run. The store
    // is compared as text and k as a number: 9e9 stored as 9000000000 would be a fault although
    // the value is the same.
    storedConstant_ = before_.okText;
    if (stored != storedConstant_) return "OK did not store the constant '" + *storedConstant_ + "'";
    if (!sameNumber(c.k, numeric::readPlainNumber(*storedConstant_)))
      return "OK with '" + *storedConstant_ + "' left k at " + number(c.k);
  }
  return "";
}

}  // namespace cargas::exerciser
