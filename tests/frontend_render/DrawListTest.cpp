// The web page parses the draw list of every frame as JSON; one stray comma leaves it
// with no frame at all, so the list is checked here against JSON's grammar.
#include <cctype>
#include <gtest/gtest.h>
#include <string>

#include "frontend/web/DrawList.h"
#include "support/AppFixture.h"

namespace cargas::testing {
namespace {

// A strict reader of JSON's grammar: true when `s` holds exactly one value.
class JsonGrammar {
 public:
  explicit JsonGrammar(const std::string& s) : s_(s) {}
  bool whole() { return value() && (space(), i_ == s_.size()); }

 private:
  void space() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  bool eat(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  bool string() {
    if (!eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    return eat('"');
  }
  bool number() {
    space();
    const std::size_t start = i_;
    while (i_ < s_.size() &&
           (std::isdigit(static_cast<unsigned char>(s_[i_])) || std::string("+-.eE").find(s_[i_]) != std::string::npos))
      ++i_;
    return i_ > start;
  }
  template <typename Member>
  bool list(char open, char close, Member member) {
    if (!eat(open)) return false;
    if (eat(close)) return true;
    do {
      if (!member()) return false;
    } while (eat(','));
    return eat(close);
  }
  bool value() {
    space();
    if (i_ >= s_.size()) return false;
    switch (s_[i_]) {
      case '{': return list('{', '}', [this] { return string() && eat(':') && value(); });
      case '[': return list('[', ']', [this] { return value(); });
      case '"': return string();
      default: return number();
    }
  }
  const std::string& s_;
  std::size_t i_ = 0;
};

class DrawList : public AppFixture {};

TEST_F(DrawList, EveryFrameIsJsonWithItsPanelsOpenOrNot) {
  toMainMenu();
  EXPECT_TRUE(JsonGrammar(frontend::drawListJson(*stage)).whole());
  go("0113_menu_fuerza_EN");
  enter("cajaq1", "1E-6");
  enter("cajaq2", "-2E-6");
  tap("diagrama_btn");
  settle();
  EXPECT_TRUE(JsonGrammar(frontend::drawListJson(*stage)).whole());
  tap("pasos_btn");
  settle();
  EXPECT_TRUE(JsonGrammar(frontend::drawListJson(*stage)).whole());
  // The grammar itself refuses the fault it is here for.
  EXPECT_FALSE(JsonGrammar(R"({"bg":1,,"w":800})").whole());
}

}  // namespace
}  // namespace cargas::testing
