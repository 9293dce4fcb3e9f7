// Layout files the build read are parsed as screens need them, and a set the build checked
// whole skips the start-up check of what the screens need. Nothing else may differ: the
// same scenes, the same errors with their file and line, and any edited, added or removed
// file read and checked as before.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

#include "frontend/App.h"
#include "runtime/Button.h"
#include "runtime/SceneLibrary.h"

namespace cargas::robustness {
namespace {

namespace fs = std::filesystem;

std::string shippedAssets() {
  const char* dir = std::getenv("CARGAS_ASSETS");
  return dir ? dir : "assets";
}

void dumpItems(const std::vector<rt::Item>& items, std::ostream& out) {
  for (const rt::Item& i : items) {
    out << " [" << int(i.kind) << ' ' << i.box.x << ',' << i.box.y << ',' << i.box.w << ',' << i.box.h << ' ' << i.fill
        << ' ' << i.strokeWidth << ' ' << i.radius << ' ' << i.fontSize << ' ' << i.text << ' ' << i.points << ' '
        << i.fromFrame << '-' << i.toFrame << ']';
  }
}

void dump(const rt::DisplayObject& o, std::ostream& out, int depth = 0) {
  out << std::string(depth, ' ') << o.name() << ' ' << int(o.kind()) << ' ' << o.bounds.x << ',' << o.bounds.y << ','
      << o.bounds.w << ',' << o.bounds.h << ' ' << o.visible << o.mouseEnabled << ' ' << o.hitHoles.size() << ' '
      << o.accessNameEs << '|' << o.accessNameEn;
  dumpItems(o.items, out);
  if (o.kind() == rt::ObjectKind::Button) {
    for (const auto& state : static_cast<const rt::Button&>(o).states) dumpItems(state, out);
  }
  out << '\n';
  for (const auto& child : o.children) dump(*child, out, depth + 1);
}

// Every scene and symbol in both languages and arrangements, every text, then every error
// raised.
std::string everything(const rt::SceneLibrary& library) {
  std::ostringstream out;
  for (const auto& name : library.layoutNames()) {
    for (const std::string& form : {name, name + "_EN"}) {
      for (auto arrangement : {rt::Arrangement::Landscape, rt::Arrangement::Portrait}) {
        auto scene = library.buildScene(form, arrangement);
        out << "scene " << form << ' ' << int(scene->arrangement) << ' ' << scene->background << '\n';
        for (const auto& o : scene->objects) dump(*o, out);
      }
    }
  }
  for (const auto& name : library.portraitSymbols()) {
    for (const std::string& form : {name, name + "_EN"}) {
      if (auto piece = library.buildSymbol(form)) dump(*piece, out);
    }
  }
  for (const auto& key : library.textKeys()) {
    out << "string " << key << ' ' << library.text(key, rt::Language::Spanish) << '|'
        << library.text(key, rt::Language::English) << '\n';
  }
  std::vector<std::string> errors = library.errors();
  std::sort(errors.begin(), errors.end());
  for (const auto& e : errors) out << "error " << e << '\n';
  return out.str();
}

TEST(DeferredLayout, ReadsAsTheWholeTextReads) {
  // Each row: one file's text. Read whole or as needed, it must build the same.
  const char* rows[] = {
      "\xEF\xBB\xBF# a mark first\nscene a bg=#102030\n  rect 1 2 3 4\nend\n",
      "scene a\n  clip c 0 0 10 10\n    group g 1 1 2 2\n      text 0 0 5 5 \"end\"\n    end\n  end\nend\n"
      "string k es=\"uno\" en=\"one\"\n\n   # indented comment\nscene b\n  rect 0 0 1 1\nend",
      "scene a\r\n  button b 0 0 10 10\r\n    state up\r\n    rect 0 0 10 10\r\n  end\r\nend\r\n",
      "symbol S\n  text ${x} 0 10 10 \"s\"\nend\nsymbol S portrait\n  text ${x} 5 10 10 \"s\"\nend\n"
      "scene a\n  use S x=3\nend\nscene a portrait\n  use S x=4\nend\n",
      "timeline t frames=3\n  key 1 dx=2\nend\nscene a\n  clip c 0 0 1 1 timeline=t\n  end\nend\n",
      "scene a\n  \"end\"\n  rect 0 0 1 1\nend\n",
      "scene a\n  rect 0 0 1 1\nend\nscene a\n  rect 0 0 2 2\nend\n",
      "scene a\n  rect nan 0 1 1\n  bogus 1\n  use Nowhere\nend\nwhat\n",
      "scene a\n  rect 0 0 1 1\n",
      "end\nscene a\nend\n",
      "scene a\n  text 0 0 1 1 \"open\n  rect 0 0 1 1\nend\n",
      "string k es=\"a \\\"q\\\" b\" en=\"one\"\nstring k es=\"c\" en=\"d\"\nstring \"q\" es=\"x\" en=\"y\"\n"
      "scene portrait\n  rect 0 0 1 1\nend\nscene \"b\" bg=#102030\n  rect 0 0 1 1\nend\nscene x=1\nend\n",
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    rt::SceneLibrary whole, asNeeded;
    whole.load(text, "f.layout");
    asNeeded.loadDeferred(text, "f.layout");
    EXPECT_EQ(everything(asNeeded), everything(whole));
  }
}

class KnownFolder : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cargas-known-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "layouts");
    for (const auto& e : fs::directory_iterator(fs::path(shippedAssets()) / "layouts")) {
      fs::copy_file(e.path(), dir / "layouts" / e.path().filename());
    }
    // The table a build of these files would make.
    for (const auto& file : frontend::layoutFiles(dir.string())) {
      std::string text, why;
      ASSERT_TRUE(frontend::readLayoutFile(file, text, why)) << why;
      names.push_back(file.filename().string());
      files.push_back({names.back().c_str(), frontend::layoutDigest(text)});
    }
    for (size_t i = 0; i < files.size(); ++i) files[i].name = names[i].c_str();
    known = {files.data(), files.size(), true};
  }
  void TearDown() override { fs::remove_all(dir); }
  void append(const std::string& file, const std::string& text) {
    std::ofstream(dir / "layouts" / file, std::ios::app) << text;
  }
  fs::path dir;
  std::vector<std::string> names;
  std::vector<frontend::KnownLayouts::File> files;
  frontend::KnownLayouts known;
};

TEST_F(KnownFolder, FilesAsBuiltAreParsedAsScreensNeedThemAndBuildTheSame) {
  rt::SceneLibrary asBuilt, whole;
  frontend::loadAssets(dir.string(), asBuilt, &known);
  frontend::loadAssets(dir.string(), whole);
  EXPECT_TRUE(asBuilt.vouched());
  EXPECT_FALSE(whole.vouched());
  EXPECT_EQ(asBuilt.bodiesRead(), 0);
  // The app starts on the intro, then the main menu; its overlay pieces are built once.
  frontend::AppOptions options;
  options.assetsDir = dir.string();
  options.dataDir = (dir / "data").string();
  options.known = &known;
  frontend::App app(options);
  while (app.stage().timelinePlaying()) app.stage().tick();
  const int read = app.library().bodiesRead();
  EXPECT_GT(read, 0);
  EXPECT_LT(read, int(asBuilt.layoutNames().size())) << "only what start-up shows is parsed";
  EXPECT_TRUE(app.controller().errores().empty());
  EXPECT_EQ(everything(asBuilt), everything(whole));
  // Built screens keep no parsed copy of their layout: a long session would hold them all.
  EXPECT_EQ(asBuilt.screenBodiesHeld(), 0);
  EXPECT_EQ(app.library().screenBodiesHeld(), 0);
}

TEST_F(KnownFolder, AnyChangedFileIsReadWholeAndTheSetIsCheckedAgain) {
  // Each row: what is done to the folder, and what the start reports.
  struct Row {
    const char* label;
    std::function<void(KnownFolder&)> change;
    const char* error;    // a layout error raised at load, or null
    const char* missing;  // what the start-up check names, or null
  };
  const Row rows[] = {
      {"a line added at the end", [](KnownFolder& f) { f.append("overlay.layout", "bogus x\n"); },
       "overlay.layout:", nullptr},
      {"a fault inside a screen's body",
       [](KnownFolder& f) { f.append("0151_menu_resumen.layout", "scene extra\n  rect 0 inf 1 1\nend\n"); },
       "0151_menu_resumen.layout:", nullptr},
      {"a file removed", [](KnownFolder& f) { fs::remove(f.dir / "layouts" / "keypad.layout"); }, nullptr,
       "symbol 'keypad'"},
      // The settings' pieces are built only when opened, so the start must still miss one.
      {"a piece of the settings renamed",
       [](KnownFolder& f) {
         const fs::path file = f.dir / "layouts" / "overlay.layout";
         std::ifstream in(file);
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         for (size_t at; (at = text.find("symbol Menu_Texto_Btn")) != std::string::npos;) {
           text.replace(at, 21, "symbol Menu_Tamano_Btn");
         }
         std::ofstream(file, std::ios::trunc) << text;
       },
       nullptr, "symbol 'Menu_Texto_Btn'"},
      {"a file added that takes a screen away",
       [](KnownFolder& f) { std::ofstream(f.dir / "layouts" / "zz.layout") << "scene 010_menu_inicial\nend\n"; },
       nullptr, "screen 10"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    TearDown();
    SetUp();
    r.change(*this);
    rt::SceneLibrary library;
    frontend::loadAssets(dir.string(), library, &known);
    EXPECT_FALSE(library.vouched());
    if (r.error != nullptr) {
      ASSERT_FALSE(library.errors().empty());
      EXPECT_EQ(library.errors().front().rfind(r.error, 0), 0u) << library.errors().front();
    } else {
      EXPECT_TRUE(library.errors().empty()) << library.errors().front();
    }
    if (r.missing == nullptr) continue;
    // Either the pieces the catalogue names are gone, or a screen lacks its controls.
    std::string faults = frontend::missingForCatalogue(library);
    if (faults.empty()) {
      frontend::AppOptions options;
      options.dataDir = (dir / "data").string();
      frontend::App app(options, std::move(library));
      for (const auto& e : app.controller().errores()) faults += e + "\n";
    }
    EXPECT_NE(faults.find(r.missing), std::string::npos) << faults;
  }
}

TEST(ShippedLayouts, TheBuildsTableMatchesTheShippedFilesWhole) {
  rt::SceneLibrary library;
  frontend::loadAssets(shippedAssets(), library, &frontend::kShippedLayouts);
  EXPECT_TRUE(library.vouched()) << "the table was made from other texts than " << shippedAssets();
  EXPECT_TRUE(library.errors().empty());
  // The entries the table carries are those the files' own texts give, and read through
  // them the files build as when read whole.
  const std::vector<fs::path> files = frontend::layoutFiles(shippedAssets());
  ASSERT_EQ(files.size(), frontend::kShippedLayouts.count);
  for (size_t i = 0; i < files.size(); ++i) {
    std::string text, why;
    ASSERT_TRUE(frontend::readLayoutFile(files[i], text, why)) << why;
    std::vector<rt::LayoutEntry> entries;
    ASSERT_TRUE(rt::indexLayout(text, entries));
    const auto carried = frontend::kShippedLayouts.files[i].index();
    ASSERT_EQ(carried.size(), entries.size()) << files[i];
    for (size_t e = 0; e < entries.size(); ++e) {
      SCOPED_TRACE(files[i].string() + " entry " + std::to_string(e));
      EXPECT_EQ(carried[e].span.begin, entries[e].span.begin);
      EXPECT_EQ(carried[e].span.end, entries[e].span.end);
      EXPECT_EQ(carried[e].span.line, entries[e].span.line);
      EXPECT_EQ(carried[e].kind, entries[e].kind);
      EXPECT_EQ(carried[e].portrait, entries[e].portrait);
      EXPECT_EQ(carried[e].name, entries[e].name);
    }
  }
  rt::SceneLibrary whole;
  frontend::loadAssets(shippedAssets(), whole);
  EXPECT_EQ(everything(library), everything(whole));
}

}  // namespace
}  // namespace cargas::robustness
