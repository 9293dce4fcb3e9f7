// The headless front end: the scripted walk-through of the force screen and the
// reporting of bad commands.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"

namespace cargas::frontend {
namespace {

struct ScriptRun {
  std::string out, err;
};

ScriptRun run(const std::string& script) {
  AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  options.dataDir = (std::filesystem::temp_directory_path() / ("cargas-headless-" + std::to_string(getpid()))).string();
  App app(options);
  std::istringstream in(script);
  std::ostringstream out, err;
  runScript(app, in, out, err);
  std::filesystem::remove_all(options.dataDir);
  return {out.str(), err.str()};
}

TEST(Headless, TheWalkThroughPrintsTheSixResults) {
  const ScriptRun r =
      run("settle\ngoto 0112_menu_fuerza\nset cajaq1 1E-6\nset cajaq2 -2E-6\nset cajax2 3\nset cajay2 4\n"
          "tap calcularFuerza1_btn\ndump\n");
  EXPECT_EQ(r.err, "");
  for (const char* expected :
       {"\"cajaRespuestaPosicion12\":{\"text\":\"( 3E+0 , 4E+0 , 0 ) m\"",
        "\"cajaRespuestaPosicion21\":{\"text\":\"( -3E+0 , -4E+0 , 0 ) m\"",
        "\"cajaRespuestaDistancia\":{\"text\":\"5E+0 m\"", "\"cajaRespuestaFuerza\":{\"text\":\"7.2E-4 N\"",
        "\"cajaRespuestaFuerza12\":{\"text\":\"( -4.32E-4 , -5.76E-4 , 0 ) N\"",
        "\"cajaRespuestaFuerza21\":{\"text\":\"( 4.32E-4 , 5.76E-4 , 0 ) N\"", "\"scene\":\"0112_menu_fuerza\"",
        "\"nivel\":112", "\"running\":true"}) {
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\nin " << r.out;
  }
}

TEST(Headless, BadLinesAreReportedWithTheirNumberAndTheScriptGoesOn) {
  const ScriptRun r =
      run("settle\nfly away\ntap nothing_btn\ngoto nowhere\ntick x\nkey sideways\ntextsize huge\ndump\n");
  EXPECT_NE(r.err.find("line 2: unknown command 'fly'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 3: no control named 'nothing_btn'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 4:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 5:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 6:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 7: textsize takes large or normal"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"scene\":\"010_menu_inicial_EN\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"textsize\":\"normal\""), std::string::npos) << r.out;
}

TEST(Headless, TypingNeedsTheKeypadShown) {
  const ScriptRun r = run("settle\ngoto 0112_menu_fuerza\ntype 12\ntap cajaq1\nsettle\ntype 1.5E-3\ndump\n");
  EXPECT_NE(r.err.find("line 3: control 'tecla1_btn' is not shown"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"cajaq1\":{\"text\":\"1.5E-3\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace cargas::frontend

namespace cargas::frontend {
namespace {

TEST(Preferences, AnUnwritableDataFolderKeepsTheChoiceForTheRunAndSaysSo) {
  const auto base = std::filesystem::temp_directory_path() / ("cargas-blocked-" + std::to_string(getpid()));
  std::filesystem::create_directories(base);
  { std::ofstream(base / "file") << "x"; }
  AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  options.dataDir = (base / "file" / "cargas").string();  // below a plain file: can't be created
  App app(options);
  std::ostringstream out;
  std::string error;
  for (const char* line : {"settle", "key menu", "tap menu_menu_btn_EN", "tap espanol_btn_EN", "settle"}) {
    ASSERT_TRUE(runCommand(app, line, out, error)) << line << ": " << error;
  }
  EXPECT_EQ(app.controller().language, "espanol");
  EXPECT_EQ(app.stage().scene()->name(), "010_menu_inicial");
  bool said = false;
  for (const auto& l : app.debug().recent()) said |= l.find("could not be stored") != std::string::npos;
  EXPECT_TRUE(said);
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace cargas::frontend

namespace cargas::frontend {
namespace {

// Runs one app on the data folder, as one process of the program would, and returns the
// dump printed last.
std::string runOn(const std::string& dataDir, const std::vector<std::string>& lines) {
  AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : "assets";
  options.dataDir = dataDir;
  App app(options);
  std::ostringstream out;
  for (const auto& line : lines) {
    std::string error;
    EXPECT_TRUE(runCommand(app, line, out, error)) << line << ": " << error;
  }
  return out.str();
}

TEST(Preferences, TheChosenLanguageAndConstantSurviveARestart) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("cargas-restart-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(dir);
  runOn(dir, {"settle", "key menu", "tap menu_menu_btn_EN", "tap espanol_btn_EN", "settle"});
  EXPECT_NE(runOn(dir, {"settle", "dump"}).find("\"scene\":\"010_menu_inicial\""), std::string::npos);
  runOn(dir, {"settle", "key menu", "tap menu_menu2_btn", "tap cajak2", "settle", "type 8.99E9", "tap ok_btn"});
  const std::string after = runOn(dir, {"settle", "dump", "goto 0112_menu_fuerza", "set cajaq1 1", "set cajaq2 1",
                                        "set cajax2 1", "tap calcularFuerza1_btn", "dump"});
  EXPECT_NE(after.find("\"k\":8990000000"), std::string::npos) << after;
  EXPECT_NE(after.find("\"cajaRespuestaFuerza\":{\"text\":\"8.99E+9 N\""), std::string::npos) << after;
  std::filesystem::remove_all(dir);
}

TEST(Headless, ThePracticeScreenReportsItsProblemAndACodeOpensIt) {
  const ScriptRun r = run("settle\ndump\npractice 410007\ndump\npractice 999999\n");
  std::istringstream lines(r.out);
  std::string menu, practice;
  std::getline(lines, menu);
  std::getline(lines, practice);
  EXPECT_EQ(menu.find("\"practice\""), std::string::npos) << menu;
  for (const char* expected : {"\"scene\":\"018_practicar_EN\"", "\"practice\":{\"topic\":\"energy\"",
                               "\"kind\":\"energy_pair\"", "\"code\":\"410007\"", "\"text\":\"Two charges of ",
                               "\"expected\":", "\"verdict\":\"\"", "\"force\":{\"tried\":0,\"first_try\":0}"}) {
    EXPECT_NE(practice.find(expected), std::string::npos) << expected << "\nin " << practice;
  }
  EXPECT_NE(r.err.find("line 5: no practice problem has the code '999999'"), std::string::npos) << r.err;
}

// The commands' table is the one list: --help prints it, the man page and the README
// describe each of its commands and none other, and the web page runs the same
// runCommand.
TEST(Headless, TheManPageTheReadmeAndTheHelpListTheCommandsOfTheTable) {
  const char* assets = std::getenv("CARGAS_ASSETS");
  const std::filesystem::path root = std::filesystem::path(assets ? assets : "assets").parent_path();
  auto read = [&](const char* file) {
    std::ifstream in(root / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::set<std::string> table;
  for (const Command& c : commands()) table.insert(c.name);

  // The man page: the tag line after each .TP of its HEADLESS COMMANDS section.
  std::istringstream man(read("packaging/cargas.1"));
  std::set<std::string> described;
  bool inSection = false, tag = false;
  for (std::string line; std::getline(man, line);) {
    if (line.rfind(".SH", 0) == 0) inSection = line == ".SH HEADLESS COMMANDS";
    if (!inSection) continue;
    if (tag) {
      std::istringstream words(line);
      std::string macro, first;
      words >> macro >> first;
      if (!first.empty() && first.front() == '"') first.erase(0, 1);
      described.insert(first);
    }
    tag = line == ".TP";
  }
  EXPECT_EQ(described, table) << "packaging/cargas.1";

  const std::string readme = read("README.md");
  const std::string help = commandHelp();
  for (const Command& c : commands()) {
    EXPECT_NE(readme.find(std::string("`") + c.name), std::string::npos) << "README.md lacks " << c.name;
    EXPECT_NE(help.find(std::string("  ") + c.usage), std::string::npos) << c.usage;
  }
}

// Turning the phone in the middle of a task keeps it: the dump, less where things are
// and which arrangement shows, is the same held upright and turned back.

// A dump less what an arrangement or the text size may change: the boxes of the
// keyboard's ring, where the diagram draws things, and the entries that tell which is shown.
std::string withoutGeometry(std::string dump) {
  for (const char* key : {",\"box\":[", ",\"stage\":[", ",\"tip\":[", ",\"tipStage\":[", ",\"arrangement\":\"",
                          ",\"arrangement_wanted\":\"", ",\"textsize\":\""}) {
    const char close = std::string(key).back() == '[' ? ']' : '"';
    for (size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at)) {
      const size_t end = dump.find(close, at + std::string(key).size());
      if (end == std::string::npos) break;
      dump.erase(at, end + 1 - at);
    }
  }
  return dump;
}

// Tasks in the middle of being done, to switch the look of the stage under.
struct TaskInHand {
  const char* what;
  const char* script;
  const char* shown;  // the arrangement shown upright
};
const TaskInHand kTasksInHand[] = {
    {"typing on the force calculator with a unit list open",
     "goto 0112_menu_fuerza\ntap cajaq1\nsettle\ntype 1.5E-3\ntap cajax1\nsettle\ntype 2\ntap "
     "r1_unidad_btn\nsettle\n",
     "portrait"},
    {"typing on the net force calculator with a unit list open",
     "goto 0113_menu_fuerza\ntap cajaq2\nsettle\ntype -4E-6\ntap q2_unidad_btn\nsettle\n", nullptr},
    {"the settings open", "tap menu_btn\nsettle\n", "portrait"},
    {"the exit confirmation", "key back\nsettle\n", "portrait"},
    {"typing with the diagram open and turned",
     "goto 0112_menu_fuerza\ntap diagrama_btn\nsettle\ntap cajaq1\nsettle\ntype 2E-6\ntap cajaq2\nsettle\ntype "
     "-3E-6\ntap cajax2\nsettle\ntype 0.3\ndrag diagrama_vista 40 -20\n",
     "portrait"},
    {"the steps open and scrolled",
     "goto 0112_menu_fuerza_EN\nset cajaq1 1E-6\nset cajaq2 2E-6\nset cajax2 1\ntap calcularFuerza1_btn\nsettle\n"
     "tap pasos_btn\nsettle\nkey down\nkey down\nkey down\nkey down\nkey down\n",
     "portrait"},
};

// The dumps before, during and after a switch (`on` then `off`) made in the middle of a
// task, begun with `first`.
std::vector<std::string> dumpsAroundSwitch(const TaskInHand& task, const std::string& first, const char* on,
                                           const char* off) {
  const ScriptRun r = run("settle\n" + first + task.script + "dump\n" + on + "\ndump\n" + off + "\ndump\n");
  EXPECT_EQ(r.err, "") << task.what;
  std::istringstream lines(r.out);
  std::vector<std::string> dumps(3);
  for (std::string& d : dumps) std::getline(lines, d);
  return dumps;
}

TEST(Headless, TurningThePhoneKeepsTheTaskInHand) {
  for (const TaskInHand& c : kTasksInHand) {
    const std::vector<std::string> d = dumpsAroundSwitch(c, "", "arrange portrait", "arrange landscape");
    EXPECT_EQ(withoutGeometry(d[1]), withoutGeometry(d[0])) << c.what;
    EXPECT_EQ(d[2], d[0]) << c.what;
    if (c.shown != nullptr) {
      EXPECT_NE(d[1].find(std::string("\"arrangement\":\"") + c.shown + "\""), std::string::npos) << c.what;
    }
  }
}

// Large text, chosen and left in the middle of a task, changes nothing but the size of
// the texts, in either arrangement.
TEST(Headless, LargeTextKeepsTheTaskInHand) {
  for (const char* arrangement : {"arrange landscape\n", "arrange portrait\n"}) {
    for (const TaskInHand& c : kTasksInHand) {
      const std::string what = std::string(c.what) + ", " + arrangement;
      const std::vector<std::string> d = dumpsAroundSwitch(c, arrangement, "textsize large", "textsize normal");
      EXPECT_NE(d[0].find(",\"textsize\":\"normal\"}"), std::string::npos) << what;
      EXPECT_NE(d[1].find(",\"textsize\":\"large\"}"), std::string::npos) << what;
      EXPECT_EQ(withoutGeometry(d[1]), withoutGeometry(d[0])) << what;
      EXPECT_EQ(d[2], d[0]) << what;
    }
  }
}

}  // namespace
}  // namespace cargas::frontend
