// The authoring data as the app loads it: every layout parses, every screen and
// overlay piece builds in both languages, and the pieces the controller relies on by
// name and shape are there.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "input/Teclas.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/SceneLibrary.h"
#include "runtime/TextField.h"

namespace cargas::rt {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kScreens = {"010_menu_inicial",
                                           "011_menu_fuerza",
                                           "0111_menu_fuerza",
                                           "0112_menu_fuerza",
                                           "0113_menu_fuerza",
                                           "012_menu_campo",
                                           "0121_menu_campo",
                                           "0122_menu_campo",
                                           "0123_menu_campo",
                                           "013_menu_potencial",
                                           "0131_menu_potencial",
                                           "0132_menu_potencial",
                                           "0133_menu_potencial",
                                           "014_menu_energia",
                                           "0141_menu_energia",
                                           "0142_menu_energia",
                                           "0143_menu_energia",
                                           "0144_menu_energia",
                                           "0151_menu_resumen",
                                           "016_menu_vectores",
                                           "0161_menu_vectores",
                                           "0162_menu_vectores",
                                           "017_menu_unidades",
                                           "0171_menu_unidades",
                                           "0172_menu_unidades",
                                           "0173_menu_unidades",
                                           "0174_menu_unidades",
                                           "intro",
                                           "Idioma"};

const std::vector<std::string> kKeypad = [] {
  std::vector<std::string> out{app::kFondoTeclado};
  for (const auto& t : app::kTeclas) out.push_back(t.nombre);
  return out;
}();

struct OverlayPiece {
  const char* symbol;
  const char* spanish;
  const char* english;
};

const OverlayPiece kOverlay[] = {
    {"BotonAtras", "atras_btn", "atras_btn"},
    {"Menu_Btn", "menu_btn", "menu_btn"},
    {"BotonSalir", "salir_btn", "salir_btn_EN"},
    {"BotonNoSalir", "no_salir_btn", "no_salir_btn"},
    {"BotonFondo", "fondo_btn", "fondo_btn"},
    {"BotonFondoRecortado", "fondo_recortado_btn", "fondo_recortado_btn"},
    {"Menu_Menu_Btn", "menu_menu_btn", "menu_menu_btn_EN"},
    {"Menu_Menu2_Btn", "menu_menu2_btn", "menu_menu2_btn_EN"},
    {"BotonEspanol", "espanol_btn", "espanol_btn_EN"},
    {"BotonIngles", "ingles_btn", "ingles_btn_EN"},
    {"Menu_K_Btn", "menu_k_btn", "menu_k_btn_EN"},
    {"Menu_K2_Btn", "menu_k2_btn", "menu_k2_btn_EN"},
    {"Ok_Btn", "ok_btn", "ok_btn"},
};

class AssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* root = std::getenv("CARGAS_ASSETS");
    ASSERT_NE(root, nullptr) << "CARGAS_ASSETS is not set";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "layouts")) {
      if (entry.path().extension() == ".layout") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    library_ = new SceneLibrary;
    for (const auto& file : files) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      library_->load(text.str(), file.filename().string());
    }
    fileCount_ = files.size();
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }

  static std::string errorsText() {
    std::string out;
    for (const auto& e : library_->errors()) out += "\n  " + e;
    return out;
  }

  static SceneLibrary* library_;
  static size_t fileCount_;
};

SceneLibrary* AssetsTest::library_ = nullptr;
size_t AssetsTest::fileCount_ = 0;

const Item* textItem(const std::vector<Item>& items, size_t index) {
  return index < items.size() && items[index].kind == ItemKind::Text ? &items[index] : nullptr;
}

// The start-up check reads names from a scene's outline instead of building it; the
// outline must name what the built scene holds, in order, on every screen in both languages.
TEST_F(AssetsTest, EveryOutlineNamesWhatTheBuiltSceneHolds) {
  for (const auto& base : library_->layoutNames()) {
    for (const std::string& name : {base, base + "_EN"}) {
      const auto scene = library_->buildScene(name);
      ASSERT_NE(scene, nullptr) << name;
      std::vector<std::pair<std::string, ObjectKind>> built;
      for (const DisplayObject* o : scene->all()) built.emplace_back(o->name(), o->kind());
      EXPECT_EQ(library_->outline(name), built) << name;
    }
  }
}

// A switch of arrangement only moves objects: each portrait twin holds the very objects
// and items of its landscape form, in both languages, and builds without errors.
TEST_F(AssetsTest, EveryPortraitTwinNamesExactlyTheObjectsOfItsLandscapeForm) {
  for (const auto& base : library_->portraitScenes()) {
    EXPECT_TRUE(library_->hasScene(base)) << "portrait twin of no scene: " << base;
    for (const std::string& name : {base, base + "_EN"}) EXPECT_EQ(library_->twinMismatch(name, false), "") << name;
  }
  for (const auto& piece : kOverlay) {
    if (!library_->hasPortraitSymbol(piece.symbol)) continue;
    for (const std::string& name : {std::string(piece.symbol), std::string(piece.symbol) + "_EN"}) {
      EXPECT_EQ(library_->twinMismatch(name, true), "") << name;
    }
  }
  EXPECT_TRUE(library_->errors().empty()) << errorsText();
}

TEST_F(AssetsTest, EveryLayoutLoadsWithoutErrors) {
  EXPECT_GT(fileCount_, 0u);
  EXPECT_TRUE(library_->errors().empty()) << errorsText();
  for (const auto& name : kScreens) EXPECT_TRUE(library_->hasScene(name)) << name;
}

// Building reports a text that lacks one of its forms, a symbol or timeline that does
// not exist, and any line the builder does not know.
TEST_F(AssetsTest, EveryScreenBuildsInBothLanguagesWithTheKeypad) {
  for (const auto& base : library_->layoutNames()) {
    for (const std::string& name : {base, base + "_EN"}) {
      SCOPED_TRACE(name);
      auto scene = library_->buildScene(name);
      ASSERT_NE(scene, nullptr);
      EXPECT_EQ(scene->language(), name == base ? Language::Spanish : Language::English);
      for (const auto& key : kKeypad) {
        Clip* clip = scene->clip(key);
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_EQ(clip->timeline().name, "key") << key;
        EXPECT_FALSE(clip->isShown()) << key << " must start out of view";
      }
      std::set<std::string> seen;
      for (DisplayObject* obj : scene->all()) {
        if (obj->name().empty()) continue;
        EXPECT_TRUE(seen.insert(obj->name()).second) << "two objects named " << obj->name();
      }
    }
  }
  EXPECT_TRUE(library_->errors().empty()) << errorsText();
}

// A menu button takes its target from its class, one per language; a selector names
// its unit on each of its five frames.
TEST_F(AssetsTest, MenuButtonsAndUnitSelectorsCarryTheirData) {
  for (const auto& base : library_->layoutNames()) {
    auto es = library_->buildScene(base);
    auto en = library_->buildScene(base + "_EN");
    for (DisplayObject* obj : es->all()) {
      if (obj->kind() != ObjectKind::Clip) continue;
      auto* clip = static_cast<Clip*>(obj);
      SCOPED_TRACE(base + " " + clip->name());
      if (clip->timeline().name == "menu_button") {
        Clip* twin = en->clip(clip->name());
        ASSERT_NE(twin, nullptr);
        EXPECT_FALSE(clip->className().empty());
        EXPECT_FALSE(twin->className().empty());
        EXPECT_NE(clip->className(), twin->className());
      }
      if (clip->timeline().name == "selector") {
        for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
          clip->gotoAndStop(frame);
          int texts = 0;
          for (const Item* item : clip->currentItems()) texts += item->kind == ItemKind::Text && !item->text.empty();
          EXPECT_EQ(texts, 1) << "frame " << frame;
        }
      }
    }
  }
}

bool intersects(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool isKeypadOrList(const std::string& name) {
  return name.rfind("tecla", 0) == 0 || name == "fondo_teclado_mc" || name.rfind("q_unidad", 0) == 0 ||
         name.rfind("r_unidad", 0) == 0;
}

// Taps must reach one control each: none under the back and menu buttons, none on top
// of another, and, while typing, the input fields and Calculate stay out of the tray.
TEST_F(AssetsTest, ControlsLeaveRoomForTheOverlayAndTheKeypad) {
  const Rect corners[] = {{0, 0, 56, 48}, {744, 0, 56, 48}};
  const Rect tray{556, 236, 246, 246};
  for (const auto& base : library_->layoutNames()) {
    SCOPED_TRACE(base);
    auto scene = library_->buildScene(base);
    std::vector<DisplayObject*> controls;
    for (const auto& obj : scene->objects) {
      if (!obj->name().empty() && obj->mouseEnabled && !isKeypadOrList(obj->name())) controls.push_back(obj.get());
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      const DisplayObject* a = controls[i];
      for (const Rect& corner : corners) {
        EXPECT_FALSE(intersects(a->bounds, corner)) << a->name();
      }
      const bool typedOrCalculate = (a->kind() == ObjectKind::TextField && static_cast<const TextField*>(a)->input) ||
                                    a->name().rfind("calcular", 0) == 0;
      if (typedOrCalculate) {
        EXPECT_FALSE(intersects(a->bounds, tray)) << a->name() << " lies under the keypad";
      }
      for (size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(intersects(a->bounds, controls[j]->bounds)) << a->name() << " overlaps " << controls[j]->name();
      }
    }
  }
}

TEST_F(AssetsTest, OverlayPiecesBuildWithTheirInstanceNames) {
  for (const auto& piece : kOverlay) {
    for (bool english : {false, true}) {
      const std::string symbol = std::string(piece.symbol) + (english ? "_EN" : "");
      SCOPED_TRACE(symbol);
      ASSERT_TRUE(library_->hasSymbol(symbol));
      ObjectPtr obj = library_->buildSymbol(symbol);
      ASSERT_NE(obj, nullptr);
      EXPECT_EQ(obj->kind(), ObjectKind::Button);
      EXPECT_EQ(obj->name(), english ? piece.english : piece.spanish);
    }
  }
  EXPECT_TRUE(library_->errors().empty()) << errorsText();
}

// The app rewrites the fifth item of each state of the k label, and finds the
// constant's field inside its holder.
TEST_F(AssetsTest, ConstantDialogPiecesHaveTheShapeTheAppWrites) {
  for (const char* symbol : {"Menu_K_Btn", "Menu_K_Btn_EN"}) {
    SCOPED_TRACE(symbol);
    ObjectPtr obj = library_->buildSymbol(symbol);
    ASSERT_NE(obj, nullptr);
    auto* label = static_cast<Button*>(obj.get());
    EXPECT_TRUE(label->items.empty());
    for (ButtonState s : {ButtonState::Up, ButtonState::Over, ButtonState::Down}) {
      const auto& items = label->stateItems(s);
      ASSERT_EQ(items.size(), 5u);
      const Item* k = textItem(items, 4);
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->text, "9000000000");
    }
  }
  for (const char* symbol : {"Menu_K2_Btn", "Menu_K2_Btn_EN"}) {
    SCOPED_TRACE(symbol);
    ObjectPtr holder = library_->buildSymbol(symbol);
    ASSERT_NE(holder, nullptr);
    DisplayObject* field = holder->findChild("cajak2");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind(), ObjectKind::TextField);
    EXPECT_TRUE(static_cast<TextField*>(field)->input);
  }
}

// The backgrounds swallow taps everywhere but over the pieces added beneath them and
// the back and menu buttons. The cut-out one, laid over OK and the keypad while the
// constant is typed, also leaves those two open.
TEST_F(AssetsTest, BackgroundsLetTapsThroughOnlyWhereTheOverlayNeedsThem) {
  struct Tap {
    float x, y;
    bool full, cut;
  };
  const Tap taps[] = {
      {400, 178, false, false},  // slot 1
      {400, 248, false, false},  // slot 2
      {28, 24, false, false},    // back button
      {772, 24, false, false},   // menu button
      {400, 318, true, false},   // slot 3: OK, beneath the cut-out background
      {680, 360, true, false},   // keypad tray
      {100, 100, true, true},    // the screen below
      {400, 460, true, true},
  };
  ObjectPtr full = library_->buildSymbol("BotonFondo");
  ObjectPtr cut = library_->buildSymbol("BotonFondoRecortado");
  ASSERT_NE(full, nullptr);
  ASSERT_NE(cut, nullptr);
  for (const Tap& tap : taps) {
    EXPECT_EQ(full->hitsSelf(tap.x, tap.y), tap.full) << tap.x << "," << tap.y;
    EXPECT_EQ(cut->hitsSelf(tap.x, tap.y), tap.cut) << tap.x << "," << tap.y;
  }
}

}  // namespace
}  // namespace cargas::rt
