// Headless scripts as bad luck writes them: an input that never ends a line, a line of
// megabytes, a folder for a script, and commands sent after the app has ended.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"

namespace cargas::frontend {
namespace {

struct ScriptRun {
  int status;
  std::string out, err;
};

ScriptRun run(const std::string& script) {
  AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  options.dataDir = (std::filesystem::temp_directory_path() / ("cargas-script-" + std::to_string(getpid()))).string();
  App app(options);
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = runScript(app, in, out, err);
  std::filesystem::remove_all(options.dataDir);
  return {status, out.str(), err.str()};
}

TEST(HostileScript, AfterTheEndOnlyDumpAnswers) {
  const ScriptRun r =
      run("settle\nkey back\ntap salir_btn_EN\nkey back\nkey menu\ngoto 0112_menu_fuerza\n# a comment\n\ndump\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "line 4: the app has ended; only dump still answers\n"
            "line 5: the app has ended; only dump still answers\n"
            "line 6: the app has ended; only dump still answers\n");
  EXPECT_NE(r.out.find("\"scene\":\"010_menu_inicial_EN\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"menu_activado\":false"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"running\":false"), std::string::npos) << r.out;
}

TEST(HostileScript, ALineWithoutEndStopsTheScriptWithAMessage) {
  // Each row: a script, and the line that is too long.
  const std::pair<std::string, const char*> rows[] = {
      {std::string(kMaxScriptLine + 1, '\0'), "line 1: "},
      {"dump\nset cajaq1 " + std::string(kMaxScriptLine, '7') + "\ndump\n", "line 2: "},
  };
  for (const auto& [script, where] : rows) {
    const ScriptRun r = run(script);
    EXPECT_EQ(r.status, 2) << where;
    EXPECT_EQ(r.err, std::string(where) + "longer than 4 MiB; the script stops here\n");
    EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "nothing after the long line runs";
  }
  // The longest line that fits runs, and so does a last line with no newline.
  const ScriptRun fits = run("#" + std::string(kMaxScriptLine - 1, '7') + "\ndump");
  EXPECT_EQ(fits.status, 0);
  EXPECT_EQ(fits.err, "");
  EXPECT_NE(fits.out.find("\"scene\""), std::string::npos);
}

}  // namespace
}  // namespace cargas::frontend
