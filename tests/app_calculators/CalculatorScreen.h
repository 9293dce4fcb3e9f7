// A calculator screen driven as the user drives it: rows of typed fields and picked units,
// each on a freshly entered screen, then Calculate tapped and the result texts compared.
#pragma once
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "support/AppFixture.h"

namespace cargas::testing {

inline constexpr rt::Color kWhite = 0xFFFFFF;
inline constexpr rt::Color kBlack = 0x000000;
inline constexpr rt::Color kYellow = 0xFFFF66;

using Names = std::vector<std::string>;

struct Row {
  const char* label;
  std::vector<std::pair<const char*, const char*>> fields;
  std::vector<std::pair<const char*, int>> units;  // selector, option of its list (1 = first unit)
  Names expected;                                  // the result texts, in the order of the screen's results
};

class CalculatorScreen : public AppFixture {
 protected:
  void open(const std::string& sceneName) {
    scene_ = sceneName;
    toMainMenu();
    go(scene_);
  }
  Names texts(const Names& names) const {
    Names out;
    for (const auto& n : names) out.push_back(text(n));
    return out;
  }
  // Units first: a pick may rewrite a point's fields (infinity on the work screen).
  void fill(const Row& row) {
    for (const auto& [selector, option] : row.units) pickUnit(selector, option);
    for (const auto& [name, value] : row.fields) set(name, value);
  }
  void expectRows(const std::string& calculate, const Names& results, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.label);
      go(scene_);
      fill(row);
      tap(calculate);
      EXPECT_EQ(texts(results), row.expected);
    }
  }
  // The debug lines that one tap writes.
  Names debugLinesOf(const std::string& control) {
    const size_t before = debug.recent().size();
    tap(control);
    const auto& lines = debug.recent();
    return Names(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
  }
  // Opens a selector's list, presses Clear with the list still open, then picks from it.
  void pickAcrossClear(const std::string& selector, const std::string& clear, int option) {
    tap(selector);
    settle();
    tap(clear);
    tap((selector[0] == 'q' ? "q_unidad" : "r_unidad") + std::to_string(option) + "_btn");
    settle();
  }
  void expectBackgrounds(const Names& names, rt::Color colour) const {
    for (const auto& n : names) {
      ASSERT_NE(field(n), nullptr) << n;
      EXPECT_EQ(field(n)->background, colour) << n;
    }
  }

  std::string scene_;
};

// A calculator screen entered afresh before each test.
template <const char* Scene>
class On : public CalculatorScreen {
 protected:
  void SetUp() override {
    CalculatorScreen::SetUp();
    open(Scene);
  }
};

}  // namespace cargas::testing
