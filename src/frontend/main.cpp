// The cargas executable: the window, or headless mode for automation.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#ifdef CARGAS_HAVE_WINDOW
#include "frontend/sdl/Window.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: cargas [OPTION]...\n"
    "       cargas --headless [SCRIPT]\n"
    "Learn electrostatics: forces, fields, potentials, energy and work between charges.\n"
    "\n"
    "  --headless        run without a window; read commands from SCRIPT or standard input\n"
    "  --data-dir DIR    keep the stored preferences in DIR\n"
    "  --assets DIR      read the screens from DIR (default: $CARGAS_ASSETS, else the\n"
    "                    assets folder installed with the program)\n"
    "  --debug           write debug lines to standard error\n"
    "  --portrait        start in the arrangement for a screen held upright\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Keys in the window:\n"
    "  Esc               back (closes a list, the keypad or the settings, then leaves)\n"
    "  F1, Menu          the settings: language and the constant k\n"
    "  0-9 . , - + E     type into the current box (a comma types a point)\n"
    "  Backspace         clear the current box\n"
    "  Tab, Shift+Tab    move to the next box (as Next does), then through the buttons\n"
    "  Enter, Space      press the button under the focus; Enter in a box goes to the\n"
    "                    next box, and in a calculator's last box presses Calculate\n"
    "  arrow keys        move through an open unit list or the keypad\n";

// A table that names a control, handler or scene nobody provides would leave a dead
// button; the app refuses to start instead, naming each fault.
bool wiredWhole(cargas::frontend::App& app) {
  const auto& errors = app.controller().errores();
  for (const auto& e : errors) std::cerr << "cargas: " << e << "\n";
  return errors.empty();
}

// The running app. It is left for the system to reclaim at exit: freeing every layout node
// and object one by one costs a twentieth of start-up, and nothing in it is still to be
// written (the stores write as values change).
cargas::frontend::App* running = nullptr;

}  // namespace

int main(int argc, char** argv) {
  cargas::frontend::AppOptions options;
  bool headless = false;
  bool portrait = false;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "cargas: " << arg << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--headless") headless = true;
    else if (arg == "--data-dir") options.dataDir = value("a folder");
    else if (arg == "--assets") options.assetsDir = value("a folder");
    else if (arg == "--debug") options.debugToStderr = true;
    else if (arg == "--portrait") portrait = true;
    else if (arg == "--help") {
      std::cout << kUsage << "\n" << cargas::frontend::commandHelp();
      return 0;
    } else if (arg == "--version") {
      std::cout << "cargas " << CARGAS_VERSION << "\n";
      return 0;
    } else if (headless && script.empty() && (arg == "-" || arg[0] != '-')) {
      script = arg;
    } else {
      std::cerr << "cargas: unknown option '" << arg << "'\nTry 'cargas --help'.\n";
      return 2;
    }
  }
  if (options.assetsDir.empty()) options.assetsDir = cargas::frontend::findAssetsDir(argv[0]);
  // Without its screens the app would show an empty stage; say so instead. The layouts
  // are read once, here, and the app is built on what was read. Files as they shipped are
  // parsed as each screen needs them.
  cargas::rt::SceneLibrary library;
  if (!cargas::frontend::loadAssets(options.assetsDir, library, &cargas::frontend::kShippedLayouts)) {
    std::cerr << "cargas: no screens found in " << options.assetsDir << "/layouts\n";
    return 1;
  }
  if (const std::string missing = cargas::frontend::missingForCatalogue(library); !missing.empty()) {
    std::cerr << "cargas: " << missing << " in " << options.assetsDir << "/layouts\n";
    return 1;
  }

  if (headless) {
    running = new cargas::frontend::App(options, std::move(library));
    cargas::frontend::App& app = *running;
    if (!wiredWhole(app)) return 1;
    if (portrait) app.stage().setArrangement(cargas::rt::Arrangement::Portrait);
    if (script.empty() || script == "-") return cargas::frontend::runScript(app, std::cin, std::cout, std::cerr);
    std::ifstream in(script);
    // A folder opens as a file would, and reads as nothing.
    if (!in || std::filesystem::is_directory(script)) {
      std::cerr << "cargas: cannot read script '" << script << "'\n";
      return 2;
    }
    return cargas::frontend::runScript(app, in, std::cout, std::cerr);
  }
#ifdef CARGAS_HAVE_WINDOW
  running = new cargas::frontend::App(options, std::move(library));
  cargas::frontend::App& app = *running;
  if (!wiredWhole(app)) return 1;
  cargas::frontend::WindowOptions window;
  window.portrait = portrait;
  // For timing start-up from a script (bench/measure.sh); not an option users need.
  if (const char* once = std::getenv("CARGAS_EXIT_AFTER_FIRST_FRAME"); once != nullptr && std::strcmp(once, "1") == 0) {
    window.exitAfterFirstFrame = true;
  }
  // For measuring a window of a known size (bench/measure.sh), as a multiple of the stage's.
  if (const char* scale = std::getenv("CARGAS_WINDOW_SCALE"); scale != nullptr) {
    window.initialScale = std::clamp(std::strtof(scale, nullptr), 0.0f, 8.0f);
  }
  // For measuring long use of the window (bench/measure.sh): headless commands, one after
  // each frame, then the window closes.
  std::ifstream windowScript;
  if (const char* path = std::getenv("CARGAS_WINDOW_SCRIPT"); path != nullptr) {
    windowScript.open(path);
    if (!windowScript) {
      std::cerr << "cargas: cannot read script '" << path << "'\n";
      return 2;
    }
    window.afterFrame = [&app, &windowScript] {
      std::string line, error;
      std::ostringstream ignored;
      if (!std::getline(windowScript, line)) return false;
      if (!cargas::frontend::runCommand(app, line, ignored, error)) std::cerr << "cargas: " << error << "\n";
      return true;
    };
  }
  return cargas::frontend::runWindow(app.stage(), window);
#else
  std::cerr << "cargas: this build has no window; use --headless\n";
  return 1;
#endif
}
