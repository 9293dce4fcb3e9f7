// The screen kept for a browser tab: what a fresh app shows after taking it back, and the
// texts it refuses.
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "frontend/web/SessionSnapshot.h"

namespace cargas::frontend {
namespace {

// One App on a given data folder, driven by the text commands of the headless front end. Two Tabs
// made in one test are given the same folder but are separate apps, so a screen can pass from one
// to the other only through the kept text or that folder.
class Tab {
 public:
  explicit Tab(const std::string& folder) {
    AppOptions options;
    // Without CARGAS_ASSETS the path is relative, so the test must then be started from a
    // directory that holds an assets folder.
    const char* assets = std::getenv("CARGAS_ASSETS");
    options.assetsDir = assets ? assets : "assets";
    options.dataDir = folder;
    app_ = std::make_unique<App>(options);
  }
  // ASSERT_TRUE returns from run only, which is why run must be void. A refused command skips the
  // rest of the script and marks the test as failed, but the test body goes on with its next
  // statement.
  void run(const std::string& script) {
    std::istringstream lines(script);
    std::string line, error;
    std::ostringstream out;
    while (std::getline(lines, line)) ASSERT_TRUE(runCommand(*app_, line, out, error)) << line << ": " << error;
  }
  std::string dump() { return dumpJson(*app_); }
  App& app() { return *app_; }

 private:
  std::unique_ptr<App> app_;
};

class SessionSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    folder_ = (std::filesystem::temp_directory_path() / ("cargas-session-" + std::to_string(getpid()))).string();
  }
  // The Tabs are locals of the test bodies, so they are already destroyed when their folder is
  // deleted.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

// Units chosen, values typed, a result calculated, then a field half-typed with the keypad up.
const char* kFiveCharges =
    "settle\ntap fuerza_btn\nsettle\ntap fuerza2_btn\nsettle\n"
    "tap q2_unidad_btn\nsettle\ntap q_unidad3_btn\nsettle\ntap r2_unidad_btn\nsettle\ntap r_unidad2_btn\nsettle\n"
    "tap cajaq1\nsettle\ntype 1E-6\ntap tecla_siguiente_btn\ntype 3\ntap cajax2\nsettle\ntype 4\n"
    "tap calcularFuerza2_btn\nsettle\ntap cajay2\nsettle\ntype 2.5\n";

TEST_F(SessionSnapshot, AFreshAppComesBackToTheScreenAsItWas) {
  struct Case {
    const char* script;
    const char* then;
  };
  // Each case pairs a script with what to do afterwards. In the first, "type 1" follows without
  // tapping a field, so it only matches if the field being typed in (cajay2, holding 2.5) came
  // back as well as its text.
  for (const Case& c : {Case{kFiveCharges, "type 1\ntap calcularFuerza2_btn\nsettle\n"},
                        Case{"settle\ntap fuerza_btn\nsettle\n", "tap fuerza1_btn\nsettle\n"},
                        Case{"settle\ngoto 0144_menu_energia_EN\nsettle\n", "key back\nsettle\n"}}) {
    const char* script = c.script;
    Tab before(folder_);
    before.run(script);
    const std::string kept = snapshotSession(before.app());
    // An empty text is how snapshotSession says that nothing can be kept, so it is ruled out
    // before restoring.
    ASSERT_NE(kept, "") << script;
    Tab after(folder_);
    ASSERT_TRUE(restoreSession(after.app(), kept)) << kept;
    EXPECT_EQ(after.dump(), before.dump()) << script;
    // And it goes on as the first would: the same key, the same result.
    before.run(c.then);
    after.run(c.then);
    EXPECT_EQ(after.dump(), before.dump()) << script;
  }
}

TEST_F(SessionSnapshot, NothingIsKeptWhileTheIntroPlaysOrAListIsOpen) {
  Tab tab(folder_);
  // No settle has run yet, so the new app is still in its intro.
  EXPECT_EQ(snapshotSession(tab.app()), "");
  // The last tap opens the unit list of q2 and the script stops there; choosing a unit below
  // closes it, and the same screen can be kept again.
  tab.run("settle\ntap fuerza_btn\nsettle\ntap fuerza2_btn\nsettle\ntap q2_unidad_btn\nsettle\n");
  EXPECT_EQ(snapshotSession(tab.app()), "");
  tab.run("tap q_unidad3_btn\nsettle\n");
  EXPECT_NE(snapshotSession(tab.app()), "");
}

TEST_F(SessionSnapshot, TextsThatAreNoScreenOfThisAppAreRefusedAndTheIntroPlays) {
  Tab source(folder_);
  source.run(kFiveCharges);
  const std::string good = snapshotSession(source.app());
  // Changes the first match in a copy of the good text. If the format changes and `from` is no
  // longer found, replace throws std::out_of_range, so a case can't pass by testing an unchanged
  // text.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Each text but the first two differs from the good one in one place. Replacing "factors 1 "
  // with "factors " drops one number, leaving the line one short; a clip at 0 is out of range
  // because frames count from 1.
  for (const std::string& bad :
       {std::string(), std::string("garbage"), replaced("cargas-session 1", "cargas-session 9"),
        replaced("scene 0113_menu_fuerza_EN", "scene 0113_menu_fuerza"),  // the other language
        replaced("scene 0113_menu_fuerza_EN", "scene intro"), replaced("scene 0113_menu_fuerza_EN", "scene nowhere_EN"),
        replaced("factors 1", "factors -1"), replaced("factors 1", "factors x"), replaced("factors 1 ", "factors "),
        replaced("clip q2_unidad_btn 3", "clip q2_unidad_btn 0")}) {
    Tab tab(folder_);
    EXPECT_FALSE(restoreSession(tab.app(), bad)) << bad;
    EXPECT_NE(tab.dump().find("\"scene\":\"intro\""), std::string::npos) << bad;
  }
}

TEST_F(SessionSnapshot, AKeptFrameWhoseActionLeavesTheScreenIsRefused) {
  Tab source(folder_);
  source.run("settle\ntap fuerza_btn\nsettle\n");
  // Frame 19 of a topic card's run enters its screen.
  const std::string kept = snapshotSession(source.app()) + "clip fuerza2_btn 19\n";
  Tab tab(folder_);
  // Here the refusal comes only after the frame's action has run, so the app is left on the screen
  // that action entered and not in the intro as in the test above.
  EXPECT_FALSE(restoreSession(tab.app(), kept));
  EXPECT_NE(tab.dump().find("\"scene\":\"0113_menu_fuerza_EN\""), std::string::npos) << tab.dump();
}

}  // namespace
}  // namespace cargas::frontend
