// The static texts of a screen never draw into one another: the glyphs and arrows of each
// stay clear of those of every other text, in both languages, both arrangements and at
// both text sizes. Texts stacked a line apart are where this fails first: an arrow over a
// letter rises above its own box into the line above once the text is drawn larger.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "app/Catalogo.h"
#include "frontend/render/Fonts.h"
#include "frontend/render/TextLayout.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

// Rounding of the font's metrics, and the clear row that stacked texts keep between them,
// as the lines of one text do.
constexpr float kSlack = 0.5f, kGap = 1;

struct Placed {
  std::string text;
  float boxTop;
  std::vector<rt::Rect> ink;  // stage units
};

// Where a text item inks, placed as the renderer places it: its lines centred in its box
// vertically and aligned in it horizontally.
Placed place(const rt::Item& item, float ox, float oy, float scale) {
  const float size = item.fontSize * scale, wrap = item.wrap ? item.box.w : 0;
  const TextSize block = measureText(item.text, size, item.bold, wrap);
  const float slack = item.box.w - block.width;
  const float dx = item.align == rt::Align::Left ? 0 : item.align == rt::Align::Center ? slack / 2 : slack;
  const float left = ox + item.box.x + dx, top = oy + item.box.y + (item.box.h - block.height) / 2;
  Placed p{item.text, oy + item.box.y, measureInk(item.text, size, item.bold, item.align, wrap)};
  for (rt::Rect& r : p.ink) {
    r.x += left;
    r.y += top;
  }
  return p;
}

// The artwork of a scene's groups: the texts that no control draws or rewrites.
void collect(const rt::DisplayObject& o, float scale, std::vector<Placed>& out) {
  if (!o.visible || o.kind() != rt::ObjectKind::Group) return;
  const rt::Rect at = o.stageBounds();
  for (const rt::Item& item : o.items) {
    if (item.kind != rt::ItemKind::Text || item.text.empty() || item.fromFrame != 1 || item.toFrame != INT_MAX)
      continue;
    out.push_back(place(item, at.x, at.y, scale));
  }
  for (const auto& child : o.children) collect(*child, scale, out);
}

// How far `lower`'s ink would have to move down to clear `upper`'s; 0 when they are apart.
float closeness(const Placed& upper, const Placed& lower) {
  float worst = 0;
  for (const rt::Rect& a : upper.ink) {
    for (const rt::Rect& b : lower.ink) {
      if (a.x >= b.x + b.w - kSlack || b.x >= a.x + a.w - kSlack) continue;
      if (a.y + a.h + kGap <= b.y + kSlack || b.y + b.h + kGap <= a.y + kSlack) continue;
      worst = std::max(worst, a.y + a.h + kGap - b.y);
    }
  }
  return worst;
}

TEST(TextOverlap, NoStaticTextDrawsIntoAnother) {
  ASSERT_TRUE(Fonts::shared().available()) << "the DejaVu fonts are needed to measure texts";
  const rt::SceneLibrary& lib = testing::realLibrary();
  std::vector<std::string> faults;
  for (const rt::Arrangement arrangement : {rt::Arrangement::Landscape, rt::Arrangement::Portrait}) {
    for (const app::Pantalla& p : app::pantallas()) {
      if (arrangement == rt::Arrangement::Portrait && !lib.hasPortrait(p.escena)) continue;
      for (const std::string& name : {std::string(p.escena), std::string(p.escena) + "_EN"}) {
        auto scene = lib.buildScene(name, arrangement);
        ASSERT_NE(scene, nullptr) << name;
        for (const float scale : {1.0f, rt::Stage::kLargeText}) {
          std::vector<Placed> texts;
          for (const auto& o : scene->objects) collect(*o, scale, texts);
          for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
              const bool iAbove = texts[i].boxTop <= texts[j].boxTop;
              const Placed& upper = iAbove ? texts[i] : texts[j];
              const Placed& lower = iAbove ? texts[j] : texts[i];
              const float by = closeness(upper, lower);
              if (by <= 0) continue;
              faults.push_back(name + (arrangement == rt::Arrangement::Portrait ? " upright" : "") +
                               (scale > 1 ? " large" : "") + ": \"" + upper.text + "\" at y " +
                               std::to_string(int(upper.boxTop)) + " and \"" + lower.text + "\" at y " +
                               std::to_string(int(lower.boxTop)) + " are " + std::to_string(int(std::ceil(by))) +
                               " units too close");
            }
          }
        }
      }
    }
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " pairs of texts draw into each other:" << all;
}

}  // namespace
}  // namespace cargas::frontend
