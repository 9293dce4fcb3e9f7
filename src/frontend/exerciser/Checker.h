// The invariants that must hold after every event of the exerciser: one known scene and
// the level that names it, the keypad and unit lists where their flags say, the overlay
// pieces where `menu_activado` and the exit confirmation say, well-formed results, no
// tap reaching a screen beneath an overlay, the app ending only through its leave
// button, and every stored preference read back by the next run.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "frontend/exerciser/AppRun.h"
#include "frontend/exerciser/Events.h"

namespace cargas::exerciser {

// Odd corners that the invariants allow, counted so a report can say how often they came up.
struct Corners {
  long confirmationCarriedByRun = 0;   // a menu run under way changed the screen beneath it
  long introLeftBySwitch = 0;          // a language switch ended the intro before its last frame
  long sceneChangedUnderSettings = 0;  // a menu run changed the screen beneath the settings
  long diagramShown = 0;               // events after which the diagram panel was open
};

class Checker {
 public:
  // A fresh run on the data folder of the runs before it; empty, or the broken invariant.
  std::string startRun(AppRun& run);
  // Just before a tap or key is delivered: what it will reach.
  std::string before(AppRun& run, const Event& event);
  // After an event, and after every frame of a tick.
  std::string after(AppRun& run, const Event& event);

  const Corners& corners() const { return corners_; }

 private:
  std::string checkScene(AppRun& run, const Event& event);
  std::string checkPanels(AppRun& run);
  std::string checkDiagram(AppRun& run);
  std::string checkOverlay(AppRun& run, const Event& event);
  std::string checkResults(AppRun& run);
  std::string checkStores(AppRun& run);
  std::string checkPractice(AppRun& run);

  struct Before {
    bool hitsLeave = false;
    bool hitsOk = false;
    std::string okText;
    double okK = 0;  // k when OK was pressed
    bool confirmation = false;
    bool settings = false;
    std::uint64_t generation = 0;
  } before_;
  bool firstRun_ = true;
  bool buttonsExpected_ = false;
  bool confirmationCarried_ = false;
  bool wasIntro_ = true;
  std::string lastLanguage_ = "ingles";
  std::optional<std::string> storedConstant_;
  std::map<const void*, std::string> checkedResults_;
  std::uint64_t resultsGeneration_ = ~std::uint64_t{0};
  Corners corners_;
};

}  // namespace cargas::exerciser
