// The texts the diagram and steps panels write at run time (the steps' footer too) fit the
// boxes they give them, on every calculator, in both languages, sideways and upright, at
// both text sizes.
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "app/Paneles.h"
#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

constexpr float kSlack = 0.5f;

class PanelFit : public testing::AppFixture {
 protected:
  // Every text item of `piece` after its first `own` ones: measured as drawn, inside its
  // box and the box inside the piece. A line that shrinks to fit (an unbreakable formula)
  // is never drawn smaller than at the normal text size.
  void check(const std::string& where, const rt::DisplayObject& piece, std::size_t own) {
    const float scale = stage->textScale();
    for (std::size_t i = own; i < piece.items.size(); ++i) {
      const rt::Item& it = piece.items[i];
      if (it.kind != rt::ItemKind::Text || it.text.empty()) continue;
      const TextSize size = measureText(it.text, it.fontSize * scale, it.bold, it.wrap ? it.box.w : 0);
      const bool inside = it.box.x >= -kSlack && it.box.y >= -kSlack &&
                          it.box.x + it.box.w <= piece.bounds.w + kSlack &&
                          it.box.y + it.box.h <= piece.bounds.h + kSlack;
      const float room = it.fit ? it.box.w * scale : it.box.w;
      if (size.width > room + kSlack || size.height > it.box.h + kSlack || !inside) {
        faults.push_back(where + ": " + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) +
                         " in " + std::to_string(int(it.box.w)) + "x" + std::to_string(int(it.box.h)) + " at " +
                         std::to_string(int(it.box.x)) + "," + std::to_string(int(it.box.y)) + " \"" + it.text + "\"");
      }
    }
  }
  std::vector<std::string> faults;
};

TEST_F(PanelFit, StepsLinesAndDiagramLabelsFitAtBothTextSizesInBothArrangements) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  toMainMenu();
  for (rt::Arrangement arrangement : {rt::Arrangement::Landscape, rt::Arrangement::Portrait}) {
    for (float scale : {1.0f, rt::Stage::kLargeText}) {
      stage->setArrangement(arrangement);
      stage->setTextScale(scale);
      for (const app::Pantalla& p : app::pantallas()) {
        if (p.tipo != app::Tipo::Calculadora || p.calculos.empty()) continue;
        if (arrangement == rt::Arrangement::Portrait && !lib.hasPortrait(p.escena)) continue;
        for (rt::Language lang : rt::kLanguages) {
          const std::string scene = rt::inLanguage(p.escena, lang);
          const std::string where =
              scene + (arrangement == rt::Arrangement::Portrait ? " upright" : "") + (scale > 1 ? " large" : "");
          go(scene);
          // Long numbers everywhere make the longest lines and labels.
          for (const std::string& f : p.calculos.front().datos.empty() ? app::Nombres{} : p.campos())
            set(f, "-1.2345E-6");
          tap(p.calculos.front().calcular.control);
          settle();
          tap("pasos_btn");
          ASSERT_EQ(c().paneles().abierto(), app::PanelAbierto::Pasos) << where;
          for (int page = 0, before = -1; page < 40 && c().primeraLineaPasos() != before; ++page) {
            before = c().primeraLineaPasos();
            check(where + " steps", *find("pasos_lineas"), 1);
            for (int k = 0; k < 10; ++k) key(rt::kKeyDown);
          }
          check(where + " steps footer", *find("pasos_pie"), 0);
          back();
          tap("diagrama_btn");
          ASSERT_EQ(c().paneles().abierto(), app::PanelAbierto::Diagrama) << where;
          settle();
          check(where + " diagram", *find("diagrama_vista"), 5);
          back();
        }
      }
    }
  }
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts run outside their boxes:\n" << all;
}

// Text made large while the steps are open: at the next drawing the lines are wrapped and
// spaced for the larger type, and fit as if the panel had been opened so.
TEST_F(PanelFit, StepsOpenWhenTheTextGrowsAreLaidOutAnew) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  toMainMenu();
  go("0113_menu_fuerza_EN");
  for (const std::string& f : app::pantallaPorEscena("0113_menu_fuerza_EN")->campos()) set(f, "-1.2345E-6");
  tap("calcularFuerza2_btn");
  tap("pasos_btn");
  const rt::DisplayObject* lines = find("pasos_lineas");
  ASSERT_NE(lines, nullptr);
  const std::size_t before = lines->items.size();
  stage->setTextScale(rt::Stage::kLargeText);
  lines->currentItems();  // as drawing does
  EXPECT_LT(lines->items.size(), before) << "fewer, taller lines fit the panel";
  check("0113_menu_fuerza_EN steps grown", *lines, 1);
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace cargas::frontend
