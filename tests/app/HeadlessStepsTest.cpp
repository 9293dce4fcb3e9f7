// The worked solution in the headless dump: "steps" is null while the panel is closed and the
// step texts as shown when open; "note" names the cause of each kind of odd result.
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"

namespace cargas::frontend {
namespace {

// Plays a short script against a fresh App and returns its final dump as text, in which the tests
// look for the "note" and "steps" entries. The script goes in between a leading settle and a
// closing dump, so it must end with a newline or its last command would run into the dump. A
// complaint on the error stream fails the calling test but still lets the dump be returned.
std::string lastDump(const std::string& script) {
  AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  // The process id keeps test processes running side by side out of each other's data; removing
  // the folder after the run keeps one script's stored settings from the next.
  options.dataDir = (std::filesystem::temp_directory_path() / ("cargas-steps-" + std::to_string(getpid()))).string();
  App app(options);
  std::istringstream in("settle\n" + script + "dump\n");
  std::ostringstream out, err;
  runScript(app, in, out, err);
  std::filesystem::remove_all(options.dataDir);
  EXPECT_EQ(err.str(), "") << script;
  const std::string all = out.str();
  // Searching from the end picks the closing dump even if the script printed others; without a
  // match the whole output is returned, to be shown in the failure message.
  const auto start = all.rfind("{\"scene\"");
  return start == std::string::npos ? all : all.substr(start);
}

TEST(HeadlessSteps, EachOddResultGetsItsNote) {
  struct Row {
    const char* script;
    const char* note;  // as the dump writes it
  };
  // The scene name sets the language of the note. 1E400 is too large for a double by itself,
  // whereas 1E300 is readable and only the product of two overflows. The last row is an ordinary
  // calculation and guards against a note given without cause.
  const Row rows[] = {
      {"goto 0112_menu_fuerza_EN\nset cajaq1 1\nset cajaq2 1\nset cajax1 0,5\ntap calcularFuerza1_btn\n",
       "\"note\":\"'0,5' in x_{1} is not a number: write decimals with a point, 0.5\""},
      {"goto 0112_menu_fuerza\nset cajaq1 1\nset cajax2 1\ntap calcularFuerza1_btn\n",
       "\"note\":\"q_{2} está vacía: se lee como 0, así que no hay fuerza ni campo\""},
      {"goto 0112_menu_fuerza_EN\nset cajaq1 1\nset cajaq2 1\ntap calcularFuerza1_btn\n",
       "\"note\":\"q_{1} and q_{2} are at the same point: the force between them is not defined\""},
      {"goto 0122_menu_campo_EN\nset cajaq1 1\nset cajax1 2\nset cajax2 2\ntap calcularCampo1_btn\n",
       "\"note\":\"P is on q: the field there is not defined\""},
      {"goto 0132_menu_potencial_EN\nset cajaq1 1E400\nset cajax2 2\ntap calcularPotencial1_btn\n",
       "\"note\":\"q = 1E400 is beyond the largest number: it reads as infinity\""},
      {"goto 0142_menu_energia_EN\nset cajaq1 1E300\nset cajaq2 1E300\nset cajax2 1\ntap calcularEnergia1_btn\n",
       "\"note\":\"U shows Infinity: with values as large as q_{1}, q_{2} the result is beyond the largest number\""},
      {"goto 0144_menu_energia_EN\nset cajaq1 1\nset cajaQ 1\nset cajaxB 1\ntap calcularEnergia4_btn\n",
       "\"note\":\"A is on q_{1}: the potential there is not defined\""},
      {"goto 0112_menu_fuerza_EN\nset cajaq1 1\nset cajaq2 1\nset cajax2 3\ntap calcularFuerza1_btn\n",
       "\"note\":null"},
  };
  for (const Row& row : rows) {
    const std::string dump = lastDump(row.script);
    EXPECT_NE(dump.find(row.note), std::string::npos) << row.script << "\n" << dump;
  }
}

TEST(HeadlessSteps, StepsAreNullUntilThePanelOpensAndNullAgainAfterClear) {
  // Calculating alone must not fill the steps; it takes the tap on pasos_btn.
  const std::string closed = lastDump("goto 0112_menu_fuerza_EN\nset cajaq1 1\ntap calcularFuerza1_btn\n");
  EXPECT_NE(closed.find("\"steps\":null"), std::string::npos);
  const std::string open = lastDump(
      "goto 0112_menu_fuerza_EN\nset cajaq1 1E-6\nset cajaq2 -2E-6\nset cajax2 3\nset cajay2 4\n"
      "tap calcularFuerza1_btn\ntap pasos_btn\n");
  // The opening bracket ties these two texts to the start of the list, in this order.
  EXPECT_NE(open.find("\"steps\":[\"*{1. Data in SI units}\",\"q_{1} = 1 × 10^{−6} C\""), std::string::npos) << open;
  EXPECT_NE(open.find("= 7.2 × 10^{−4} N\""), std::string::npos) << open;
  // The 0,5 would earn a note, so a null one shows that clearing dropped it. The panel is open
  // again at the dump, hence a prompt in "steps" and not null.
  const std::string cleared = lastDump(
      "goto 0112_menu_fuerza_EN\nset cajaq1 0,5\ntap calcularFuerza1_btn\ntap pasos_btn\nkey back\ntap limpiar_btn\n"
      "tap pasos_btn\n");
  EXPECT_NE(cleared.find("\"steps\":[\"Press Calculate:"), std::string::npos) << cleared;
  EXPECT_NE(cleared.find("\"note\":null"), std::string::npos) << cleared;
}

}  // namespace
}  // namespace cargas::frontend
