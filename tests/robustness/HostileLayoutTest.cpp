// Damaged or edited layout files: what is not a regular file, files without end, a
// byte-order mark, an open quote, numbers no screen can use, and pieces the screens need
// that are gone. Each is an error naming its file (and line), shown always, and a
// missing piece stops the start.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "frontend/App.h"
#include "runtime/SceneLibrary.h"

namespace cargas::robustness {
namespace {

namespace fs = std::filesystem;

// Feeds faulty layouts to a SceneLibrary, as files in a temporary folder or as text, and checks
// both the error lines and what can still be built. One test passes the errors on through an App,
// and another takes shipped files away and asks missingForCatalogue what is gone. The helpers
// search the library's error list for part of a line, or join it for a failure message.
bool hasError(const rt::SceneLibrary& library, const std::string& part) {
  const auto& e = library.errors();
  return std::any_of(e.begin(), e.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::string allErrors(const rt::SceneLibrary& library) {
  std::string out;
  for (const auto& e : library.errors()) out += e + "\n";
  return out;
}

// Without CARGAS_ASSETS the path is relative, so the tests then depend on the folder they are
// started from.
std::string shippedAssets() {
  const char* dir = std::getenv("CARGAS_ASSETS");
  return dir ? dir : "assets";
}

class LayoutFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cargas-layouts-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // Neither ofstream nor copy_file creates a missing folder, so this one has to exist before a
    // test fills it.
    fs::create_directories(dir / "layouts");
  }
  void TearDown() override { fs::remove_all(dir); }
  // A copy of the shipped layouts without the named files.
  void copyShippedWithout(const std::vector<std::string>& left) {
    for (const auto& e : fs::directory_iterator(fs::path(shippedAssets()) / "layouts")) {
      const std::string name = e.path().filename().string();
      // Names are compared whole, extension included. copy_file throws when the target exists, so
      // the folder must not already hold these files.
      if (std::find(left.begin(), left.end(), name) == left.end()) fs::copy_file(e.path(), dir / "layouts" / name);
    }
  }
  fs::path dir;
};

TEST_F(LayoutFolder, WhatIsNotARegularFileOrHasNoEndIsAnErrorNamingIt) {
  std::ofstream(dir / "layouts" / "a.layout") << "scene good\n  rect 0 0 1 1\nend\n";
  // Opening a FIFO to read waits until something writes to it, so a loader that opened this one
  // plainly would hang the test.
  ASSERT_EQ(::mkfifo((dir / "layouts" / "fifo.layout").c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end. TearDown removes the link and not what it points to.
  fs::create_symlink("/dev/zero", dir / "layouts" / "zero.layout");
  fs::create_directories(dir / "layouts" / "folder.layout");
  // Two characters, 1048576 of x and a newline make 1048579 bytes, 3 over the limit; as the line
  // is a comment, only its size can be at fault.
  std::ofstream(dir / "layouts" / "huge.layout") << "# " << std::string(1 << 20, 'x') << "\n";
  rt::SceneLibrary library;
  // Loading still succeeds with four unusable entries beside the good file.
  ASSERT_TRUE(frontend::loadAssets(dir.string(), library));
  EXPECT_TRUE(library.hasScene("good"));
  const std::pair<const char*, const char*> rows[] = {
      {"fifo.layout", "not a regular file"},
      {"zero.layout", "not a regular file"},
      {"folder.layout", "not a regular file"},
      {"huge.layout", "larger than 1 MiB"},
  };
  for (const auto& [file, why] : rows) {
    EXPECT_TRUE(hasError(library, std::string(file) + ": is " + why)) << file << "\n" << allErrors(library);
  }
  // Exactly four: no entry is reported twice, and a.layout adds none.
  EXPECT_EQ(library.errors().size(), 4u) << allErrors(library);
}

TEST(LayoutText, AByteOrderMarkAndAnOpenQuoteKeepTheirScreens) {
  rt::SceneLibrary library;
  // The mark's three bytes stand right before the first keyword, so they must be skipped for
  // "scene" to be recognised.
  library.load("\xEF\xBB\xBFscene first\n  rect 0 0 1 1\nend\n", "bom.layout");
  library.load("scene second\n  text 0 0 10 10 \"open\n  rect 0 0 1 1\nend\nscene third\nend\n", "quote.layout");
  EXPECT_TRUE(library.hasScene("first")) << allErrors(library);
  EXPECT_TRUE(library.hasScene("third")) << "the blocks after an open quote keep their shape\n" << allErrors(library);
  // The one error belongs to the quote, so the byte-order mark is accepted without a word.
  ASSERT_EQ(library.errors().size(), 1u) << allErrors(library);
  EXPECT_EQ(library.errors()[0], "quote.layout:2: unterminated quote");
  auto second = library.buildScene("second");
  ASSERT_NE(second, nullptr);
  // The text and the rect after it: the open quote ends with its line and does not swallow the
  // next one.
  EXPECT_EQ(second->objects.front()->items.size(), 2u) << "the line with the open quote still counts";
  EXPECT_EQ(second->objects.front()->items[0].text, "open");
}

TEST(LayoutText, NumbersBeyondTheRangeAreErrorsAndReadAsItsEnds) {
  // Each row: a line of a scene, and whether it is a fault.
  const std::pair<const char*, bool> rows[] = {
      {"rect nan 0 10 10", true},
      {"rect 0 inf 10 10", true},
      {"ellipse 0 0 1e30 -1e30", true},
      {"rect 0 0 10 10 sw=nan", true},
      {"rect 0 0 10 10 opacity=-inf r=1e7", true},
      {"text 0 0 10 10 \"1e30\" size=1e38", true},
      {"poly 0 0 10 10 points=\"0,0 1e30,0 5,nan\"", true},
      {"rect -1000000 1000000 0.5 -0.5", false},
      {"text 0 0 10 10 \"nan inf 1e30\"", false},
      {"text 0 0 10 10 es=\"inf\" en=\"1e99\"", false},
  };
  for (const auto& [line, fault] : rows) {
    rt::SceneLibrary library;
    library.load(std::string("scene s\n  ") + line + "\nend\n", "numbers.layout");
    auto scene = library.buildScene("s");
    ASSERT_NE(scene, nullptr) << line;
    // Checked both ways: rows marked false must give no error. There, -1000000 and 1000000 are
    // still in range, and nan or inf inside a quoted text are only words.
    EXPECT_EQ(hasError(library, "numbers.layout:2: "), fault) << line << "\n" << allErrors(library);
    // A faulty line still has to leave usable numbers, so a side of 1e30 must come out no larger
    // than kMaxLayoutNumber.
    for (const rt::Item& item : scene->objects.front()->items) {
      for (float v : {item.box.x, item.box.y, item.box.w, item.box.h, item.strokeWidth, item.radius, item.opacity,
                      item.fontSize}) {
        EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= rt::kMaxLayoutNumber) << line << ": " << v;
      }
    }
  }
}

TEST_F(LayoutFolder, ErrorsAreShownAlwaysThoseOfBuildingAScreenOnce) {
  copyShippedWithout({});
  std::ofstream(dir / "layouts" / "zz_extra.layout") << "scene 0151_menu_resumen\n  use NoSuchSymbol\n  clip c 0 0 10 "
                                                        "10 timeline=no_such_timeline\n  end\nend\nbogus x\n";
  std::ostringstream shown;
  frontend::AppOptions options;
  options.assetsDir = dir.string();
  options.dataDir = (dir / "data").string();
  // Holds a reference to shown, which is declared before the app and so outlives it.
  options.layoutErrors = [&shown](const std::string& line) { shown << line << "\n"; };
  frontend::App app(options);
  // The second entry must add no lines to those of the first.
  for (int i = 0; i < 2; ++i) app.stage().enterScene("0151_menu_resumen");
  EXPECT_EQ(shown.str(),
            "cargas: layout: zz_extra.layout:6: unknown top-level 'bogus'\n"
            "cargas: layout: zz_extra.layout:2: unknown symbol 'NoSuchSymbol'\n"
            "cargas: layout: zz_extra.layout:3: unknown timeline 'no_such_timeline'\n");
}

TEST_F(LayoutFolder, AMissingPieceTheScreensNeedIsNamedInOneLine) {
  {
    rt::SceneLibrary shipped;
    frontend::loadAssets(shippedAssets(), shipped);
    // The full set gives an empty string, so what the rows below name comes from the files they
    // take away.
    EXPECT_EQ(frontend::missingForCatalogue(shipped), "");
  }
  // Each row: files taken away, and what the line names.
  const std::pair<std::vector<std::string>, std::vector<const char*>> rows[] = {
      {{"010_menu_inicial.layout"}, {"scene '010_menu_inicial'"}},
      {{"timelines.layout"}, {"timeline 'key' (keypad.layout:", "timeline 'intro' (intro.layout:"}},
      {{"overlay.layout"}, {"symbol 'BotonAtras'", "symbol 'Ok_Btn'"}},
      {{"keypad.layout"}, {"symbol 'keypad' ("}},
  };
  for (const auto& [gone, named] : rows) {
    // Starts each row from an empty folder; otherwise a file left from the row before would stand
    // in for the one taken away.
    fs::remove_all(dir / "layouts");
    fs::create_directories(dir / "layouts");
    copyShippedWithout(gone);
    rt::SceneLibrary library;
    frontend::loadAssets(dir.string(), library);
    const std::string line = frontend::missingForCatalogue(library);
    // Holds even when several pieces are gone, as in the timelines row, which expects both 'key'
    // and 'intro'.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The expected parts stop before any line number, so shipped layouts can gain or lose lines
    // without breaking this.
    for (const char* piece : named) EXPECT_NE(line.find(piece), std::string::npos) << gone[0] << ": " << line;
  }
}

}  // namespace
}  // namespace cargas::robustness
