// Every static text of every screen and overlay piece, in both languages, fits its box
// at the stage size, and a field too narrow for its value shows its start: measured with
// the fonts the app draws with.
#include <gtest/gtest.h>
#include <map>

#include "app/Catalogo.h"
#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

// Half a unit of slack for rounding of the font's metrics.
constexpr float kSlack = 0.5f;

// Measures each text at its font size times the scale against the unscaled box, and adds at most
// one fault per item, however it overflows. With a scale of 1.25 a 16-unit font is measured at 20
// in the same box. Faults are appended, so one list can serve many calls.
void checkItems(const std::string& where, const std::vector<rt::Item>& items, std::vector<std::string>& faults,
                float scale = 1) {
  for (const rt::Item& item : items) {
    if (item.kind != rt::ItemKind::Text || item.text.empty()) continue;
    const TextSize size = measureText(item.text, item.fontSize * scale, item.bold, item.wrap ? item.box.w : 0);
    const bool wide = size.width > item.box.w + kSlack;
    const bool tall = size.height > item.box.h + kSlack;
    if (wide || tall) {
      // Adding 0.99 before the cut to int rounds the need up: 100.6 in a box of 100 is reported as
      // 101 in 100, not as a puzzling 100 in 100.
      faults.push_back(where + ": \"" + item.text + "\" needs " + std::to_string(int(size.width + 0.99f)) + "x" +
                       std::to_string(int(size.height + 0.99f)) + " in a box of " + std::to_string(int(item.box.w)) +
                       "x" + std::to_string(int(item.box.h)));
    }
  }
}

// Walks the object and its descendants depth first, building a path such as scene/group/art that
// tells where a fault lies. The scale is handed down unchanged.
void checkObject(const std::string& where, rt::DisplayObject* o, std::vector<std::string>& faults, float scale = 1) {
  const std::string here = where + "/" + (o->name().empty() ? "art" : o->name());
  checkItems(here, o->items, faults, scale);
  // A button keeps the items of its states apart from its own items, so they need a pass of their
  // own. Every state is measured, not just the one that would be showing.
  if (o->kind() == rt::ObjectKind::Button) {
    for (const auto& state : static_cast<rt::Button*>(o)->states) checkItems(here, state, faults, scale);
  }
  for (auto& child : o->children) checkObject(here, child.get(), faults, scale);
}

// Base names only: both tests below add "_EN" to get the English piece, so each entry must exist
// in both languages or the build assertion fails.
const char* const kPieces[] = {
    "BotonAtras",    "Menu_Btn",       "BotonSalir",    "BotonNoSalir", "BotonFondo",       "BotonFondoRecortado",
    "Menu_Menu_Btn", "Menu_Menu2_Btn", "BotonEspanol",  "BotonIngles",  "Menu_K_Btn",       "Menu_K2_Btn",
    "Ok_Btn",        "Menu_Texto_Btn", "PanelDiagrama", "PanelPasos",   "PanelPasos_lineas"};

TEST(TextFit, EveryTextFitsItsBoxInBothLanguages) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  // These two are named by hand; the screens come from the catalogue, so one added there is
  // measured without a change here.
  std::vector<std::string> scenes = {"intro", "Idioma"};
  for (const auto& p : app::pantallas()) scenes.push_back(p.escena);
  std::vector<std::string> faults;
  for (const std::string& base : scenes) {
    for (const std::string& name : {base, base + "_EN"}) {
      auto scene = lib.buildScene(name);
      ASSERT_NE(scene, nullptr) << name;
      for (auto& o : scene->objects) checkObject(name, o.get(), faults);
    }
  }
  for (const char* symbol : kPieces) {
    // The explicit std::string gives both elements one type; a bare char pointer beside a string
    // would leave the list's type undeducible.
    for (const std::string& name : {std::string(symbol), std::string(symbol) + "_EN"}) {
      auto piece = lib.buildSymbol(name);
      ASSERT_NE(piece, nullptr) << name;
      checkObject(name, piece.get(), faults);
    }
  }
  // Asked after all the builds, so it covers whatever the library has recorded up to here. The
  // message is evaluated only on failure, when the list has a first entry to show.
  EXPECT_TRUE(lib.errors().empty()) << lib.errors().front();
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts run outside their boxes:\n" << all;
}

// With "Large text" chosen every text is drawn a quarter larger: the same layouts, in
// both arrangements, still hold every text in its box.
TEST(TextFit, EveryTextFitsItsBoxAQuarterLarger) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  constexpr float kLarge = rt::Stage::kLargeText;
  const rt::SceneLibrary& lib = testing::realLibrary();
  std::vector<std::string> scenes = {"intro", "Idioma"};
  for (const auto& p : app::pantallas()) scenes.push_back(p.escena);
  std::vector<std::string> faults;
  // Faults per screen or piece, with both languages added together but the arrangements kept apart
  // by the tag: 2 in the base scene and 3 in its "_EN" twin give 5.
  std::map<std::string, int> perScene;
  for (const rt::Arrangement arrangement : {rt::Arrangement::Landscape, rt::Arrangement::Portrait}) {
    const std::string tag = arrangement == rt::Arrangement::Portrait ? " (upright)" : "";
    for (const std::string& base : scenes) {
      // Screens without a portrait layout are skipped upright; they have already been measured
      // sideways.
      if (arrangement == rt::Arrangement::Portrait && !lib.hasPortrait(base)) continue;
      for (const std::string& name : {base, base + "_EN"}) {
        auto scene = lib.buildScene(name, arrangement);
        ASSERT_NE(scene, nullptr) << name;
        const size_t before = faults.size();
        for (auto& o : scene->objects) checkObject(name + tag, o.get(), faults, kLarge);
        // The growth of the shared list is this scene's share. Testing it first keeps screens
        // without faults out of the map, since operator[] would add them with a zero.
        if (faults.size() > before) perScene[base + tag] += int(faults.size() - before);
      }
    }
    for (const char* symbol : kPieces) {
      if (arrangement == rt::Arrangement::Portrait && !lib.hasPortraitSymbol(symbol)) continue;
      for (const std::string& name : {std::string(symbol), std::string(symbol) + "_EN"}) {
        rt::ObjectPtr piece = lib.buildSymbol(name);
        ASSERT_NE(piece, nullptr) << name;
        if (arrangement == rt::Arrangement::Portrait) {
          // Unlike a scene, a piece is built first and arranged afterwards. If arranging failed
          // and the test went on, another layout would be measured under the "(upright)" tag.
          ASSERT_TRUE(lib.arrange(*piece, arrangement)) << name;
        }
        const size_t before = faults.size();
        checkObject(name + tag, piece.get(), faults, kLarge);
        if (faults.size() > before) perScene[std::string(symbol) + tag] += int(faults.size() - before);
      }
    }
  }
  std::string all;
  for (const auto& [scene, n] : perScene) all += "  " + scene + ": " + std::to_string(n) + "\n";
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts run outside their boxes a quarter larger:\n" << all;
}

// Every field of every screen, given a value too long for it and not being typed into,
// shows the start of the value, sign included, and marks the cut with an ellipsis; a
// result may first be drawn smaller. The k label of the settings shrinks to its box.
// All of it at the usual text size and with large text.
void collectFields(rt::DisplayObject* o, std::vector<const rt::TextField*>& out) {
  // The kind is checked before the cast, which does no check itself. The pointers collected are
  // borrowed from the tree, so the scene must outlive the list.
  if (o->kind() == rt::ObjectKind::TextField) out.push_back(static_cast<const rt::TextField*>(o));
  for (auto& child : o->children) collectFields(child.get(), out);
}

TEST(TextFit, ALongValueShowsItsStartAndAnEllipsisInEveryField) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  // From short values up to 300 digits, so that narrow and wide fields alike are put to the test;
  // the negative ones also exercise the rule about the sign.
  const std::vector<std::string> values = {"-2.22222",
                                           "1.2345E-6",
                                           "-1.2345E-12",
                                           "-123456789.123",
                                           "( -1.2345E-12 , -1.2345E-12 , -1.2345E-12 ) N/C",
                                           "-1.7976931348623157E308",
                                           std::string(300, '7')};
  // Its size() counts bytes, not characters: three in UTF-8. The cut below takes off that many.
  const std::string ellipsis = "\u2026";
  std::vector<std::string> faults;
  size_t cut = 0;
  for (const auto& p : app::pantallas()) {
    for (const std::string& name : {std::string(p.escena), std::string(p.escena) + "_EN"}) {
      auto scene = lib.buildScene(name);
      ASSERT_NE(scene, nullptr) << name;
      std::vector<const rt::TextField*> fields;
      for (auto& o : scene->objects) collectFields(o.get(), fields);
      for (const rt::TextField* f : fields) {
        for (const float scale : {1.0f, rt::Stage::kLargeText}) {
          const int px = pixelSizeFor(f->fontSize * scale, 1);
          // The room left between the paddings on both sides. The cast drops the fraction, 99.8
          // becoming 99, so the text is never offered more than there is.
          const int avail = static_cast<int>(f->stageBounds().w - 2 * kFieldPadding);
          for (const std::string& v : values) {
            // The last argument lets results shrink; a field that takes input is passed false.
            const FieldText shown = fitFieldText(v, px, avail, !f->input);
            const bool whole = shown.text == v;
            // Strips the ellipsis to leave the part taken from the value. If the shown text were
            // shorter than the ellipsis, the unsigned subtraction would wrap and substr would
            // return all of it; the missing mark then makes it a fault.
            const std::string start = whole ? v : shown.text.substr(0, shown.text.size() - ellipsis.size());
            const bool marked = whole || shown.text.ends_with(ellipsis);
            const bool fits =
                measureText(shown.text, static_cast<float>(shown.pixelSize), false).width <= avail + kSlack;
            // An input field must keep exactly its own size, while a result may go down to
            // smallestFieldSize(px) but no further.
            const bool sizeOk = shown.pixelSize == px || (!f->input && shown.pixelSize >= smallestFieldSize(px));
            if (!whole) ++cut;
            // What is shown must be a prefix of the value. For "-1.2345E-12", "-1.23…" passes,
            // while "1.23…" fails for losing the sign. An ellipsis alone is a fault for a negative
            // value, as nothing would tell its sign.
            if (!marked || !fits || !sizeOk || v.compare(0, start.size(), start) != 0 ||
                (v[0] == '-' && start.empty()) || (v[0] == '-' && start[0] != '-')) {
              faults.push_back(name + "/" + f->name() + ": \"" + v + "\" shows as \"" + shown.text + "\" at " +
                               std::to_string(shown.pixelSize) + " px in " + std::to_string(avail));
            }
          }
        }
      }
    }
  }
  // Without at least one cut value, the checks on the ellipsis and the prefix would have passed
  // without testing anything.
  EXPECT_GT(cut, 0u) << "no value was long enough to be cut";
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " fields show a long value wrongly:\n" << all;

  for (const char* symbol : {"Menu_K_Btn", "Menu_K_Btn_EN"}) {
    auto label = lib.buildSymbol(symbol);
    ASSERT_NE(label, nullptr);
    for (const auto& state : static_cast<rt::Button*>(label.get())->states) {
      // The k value is found by position, as the fifth item of each state, so the index below
      // needs at least five. Items added before it in the piece would move it.
      ASSERT_GE(state.size(), 5u);
      const rt::Item& k = state[4];
      ASSERT_TRUE(k.fit) << symbol << ": the k value shrinks to its box";
      for (const char* text : {"-1.7976931348623157e+308", "123456789012345680000", "NaN"}) {
        for (const float scale : {1.0f, rt::Stage::kLargeText}) {
          const int px = pixelSizeFor(k.fontSize * scale, 1);
          // The sizes passed are px and half of it in whole pixels, so 21 gives 21 and 10. Only
          // the width is compared afterwards; a text still too wide at the size returned fails
          // here.
          const int fitted = fittingSize(text, px, px / 2, k.bold, static_cast<int>(k.box.w));
          EXPECT_LE(measureText(text, static_cast<float>(fitted), k.bold).width, k.box.w + kSlack)
              << symbol << " " << text << " at " << scale;
        }
      }
    }
  }
}

}  // namespace
}  // namespace cargas::frontend
