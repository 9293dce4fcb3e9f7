/*
 * Plays one seeded random session against the app and stops at the first broken invariant. Each
 * event is drawn from the state of the current stage, checked before it acts, delivered or ticked
 * frame by frame, then checked again. The event source, checker, coverage and data folder outlive
 * the single runs, so a restarted app goes on with the same random sequence and the files its
 * predecessor left. A summary and the coverage gaps are printed only when the loop completes.
 */
#include "frontend/exerciser/Exerciser.h"

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "app/Catalogo.h"
#include "frontend/App.h"
#include "frontend/exerciser/AppRun.h"
#include "frontend/exerciser/Checker.h"
#include "frontend/exerciser/Events.h"

namespace cargas::exerciser {
namespace {

namespace fs = std::filesystem;

// A data folder of our own, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cargas-exerciser-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the writable buffer. On failure `path_`
    // stays empty, which the caller tests.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The `error_code` overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// What the events reached: every scene, the overlay's states and the open pieces.
class Coverage {
 public:
  // Needs a scene on the stage. It samples once per event, so a state that opens and closes within
  // one long tick goes uncounted.
  void observe(AppRun& run) {
    rt::Stage& stage = run.stage();
    app::ControladorPrincipal& c = run.controller();
    scenes_.insert(stage.scene()->name());
    const auto& p = c.piezas();
    const rt::Language l = c.idioma();
    auto on = [&](const rt::ObjectPtr& o) { return stage.onOverlay(o.get()); };
    if (on(p.menu_menu_btn[l])) states_.insert("settings: first panel");
    if (on(p.espanol_btn[l])) states_.insert("settings: language panel");
    if (on(p.ok_btn)) states_.insert("settings: constant dialog");
    if (on(p.fondo_recortado_btn)) states_.insert("settings: typing the constant");
    if (on(p.no_salir_btn)) states_.insert("exit confirmation");
    if (c.teclado_desplegado) states_.insert("keypad");
    if (c.cargas_desplegado) states_.insert("charge list");
    // One flag gives two states, because the list counts separately with and without infinity.
    if (c.longitudes_desplegado) states_.insert(c.infinito ? "length list with infinity" : "length list");
  }
  // Everything that a long enough run must reach; empty when it did.
  std::vector<std::string> missing() const {
    std::vector<std::string> out;
    for (const auto& p : app::pantallas()) {
      // Every screen counts twice, under its plain name and with `_EN`, and both must be visited.
      for (const std::string& s : {std::string(p.escena), std::string(p.escena) + "_EN"})
        if (!scenes_.count(s)) out.push_back(s);
    }
    // These spellings must match those in `observe` exactly; a label changed in one place only
    // would be reported as never reached.
    for (const char* s : {"settings: first panel", "settings: language panel", "settings: constant dialog",
                          "settings: typing the constant", "exit confirmation", "keypad", "charge list", "length list",
                          "length list with infinity"}) {
      if (!states_.count(s)) out.push_back(s);
    }
    return out;
  }
  size_t scenes() const { return scenes_.size(); }

 private:
  std::set<std::string> scenes_;
  std::set<std::string> states_;
};

const char* kindName(EventKind k) {
  switch (k) {
    case EventKind::TapControl: return "control taps";
    case EventKind::TapPoint: return "point taps";
    case EventKind::KeypadKey: return "keypad keys";
    case EventKind::HardwareKey: return "hardware keys";
    case EventKind::Back: return "BACK";
    case EventKind::Menu: return "MENU";
    case EventKind::Pointer: return "pointer moves";
    case EventKind::Turn: return "turns";
    case EventKind::Tick: return "ticks";
  }
  return "?";
}

}  // namespace

int exercise(const Options& options, std::ostream& out) {
  rt::SceneLibrary library;
  if (!frontend::loadAssets(options.assetsDir, library)) {
    out << "cargas_exerciser: no layouts in " << options.assetsDir << "\n";
    // 2 means the session could not be set up; 1 is kept for broken invariants and demanded
    // coverage.
    return 2;
  }
  // Declared before `run`, so it is destroyed after it and the folder outlasts the app using it.
  TempFolder data;
  if (data.path().empty()) {
    out << "cargas_exerciser: cannot make a data folder\n";
    return 2;
  }
  EventSource source(options.seed);
  Checker checker;
  Coverage coverage;
  std::deque<std::string> recent;
  std::map<EventKind, long> counts;
  long runs = 1, frames = 0;

  auto fail = [&](long index, const std::string& invariant) {
    out << "FAIL seed " << options.seed << " event " << index << ": " << invariant << "\n";
    out << "last events, oldest first:\n";
    for (const auto& line : recent) out << "  " << line << "\n";
    // Events count from 0, so a failure at event 41 replays with `--events 42`. A failed first
    // start passes -1 and gives `--events 0`.
    out << "replay: cargas_exerciser --seed " << options.seed << " --events " << index + 1 << " --trace\n";
    return 1;
  };

  auto run = std::make_unique<AppRun>(library, data.path());
  if (auto e = checker.startRun(*run); !e.empty()) return fail(-1, e);
  for (long i = 0; i < options.events; ++i) {
    const Event event = source.next(run->stage());
    ++counts[event.kind];
    // Taken before delivery, so the trace names the screen the event was aimed at, not the one it
    // led to.
    const std::string where = run->stage().scene() ? run->stage().scene()->name() : "";
    recent.push_back("#" + std::to_string(i) + " on " + where + ": " + event.describe());
    if (recent.size() > 30) recent.pop_front();
    if (options.trace) out << recent.back() << "\n";

    if (auto e = checker.before(*run, event); !e.empty()) return fail(i, e);
    if (event.kind == EventKind::Tick) {
      // Stops early if the app ends: a tick of 5 that ends it in frame 2 adds 2 to `frames`, and
      // both frames are checked.
      for (int f = 0; f < event.frames && run->stage().running(); ++f) {
        run->stage().tick();
        ++frames;
        if (auto e = checker.after(*run, event); !e.empty())
          return fail(i, e + " (frame " + std::to_string(f + 1) + ")");
      }
    } else {
      deliver(event, run->stage());
      if (auto e = checker.after(*run, event); !e.empty()) return fail(i, e);
    }
    if (!run->stage().running()) {
      // The old run must be gone before the next is built; assigning directly would construct the
      // new one first, with both alive on one data folder.
      run.reset();
      run = std::make_unique<AppRun>(library, data.path());
      ++runs;
      if (auto e = checker.startRun(*run); !e.empty()) return fail(i, "after a restart: " + e);
      if (options.trace) out << "  (the app ended; a new run starts)\n";
    }
    coverage.observe(*run);
  }

  out << "seed " << options.seed << ": " << options.events << " events, " << frames << " frames, " << runs << " runs, "
      << coverage.scenes() << " scenes; all invariants held\n  ";
  for (const auto& [kind, n] : counts) out << kindName(kind) << " " << n << "  ";
  const Corners& k = checker.corners();
  out << "\n  corners: confirmation carried by a menu run " << k.confirmationCarriedByRun
      << ", screen changed under the settings " << k.sceneChangedUnderSettings << ", intro left by a language switch "
      << k.introLeftBySwitch << ", diagram open " << k.diagramShown << "\n";
  const auto missing = coverage.missing();
  // Gaps are always listed, but fail the session only when coverage was required, since a short
  // one can miss screens.
  if (!missing.empty()) {
    out << "  never reached:";
    for (const auto& m : missing) out << " " << m << ";";
    out << "\n";
    if (options.requireCoverage) return 1;
  }
  return 0;
}

}  // namespace cargas::exerciser
