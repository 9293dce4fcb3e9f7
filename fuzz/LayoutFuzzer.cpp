// The layout format: any text parses, loads and builds into scenes and symbols of both
// languages without harm, and a stage shows, ticks and takes taps on every scene.
// - every error names the file and a line of it;
// - substituting no parameters leaves every node as it was.
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "runtime/LayoutParser.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

using namespace cargas;
using fuzz::require;

namespace {

// Compares the node's own fields and the size of its body first, so the recursive loop can index b
// by a's positions.
bool sameTree(const rt::LayoutNode& a, const rt::LayoutNode& b) {
  if (a.keyword != b.keyword || a.args != b.args || a.opts != b.opts || a.origin != b.origin ||
      a.body.size() != b.body.size())
    return false;
  for (std::size_t i = 0; i < a.body.size(); ++i) {
    if (!sameTree(a.body[i], b.body[i])) return false;
  }
  return true;
}

// Takes what stands between the prefix and the next colon, or the end if there is none:
// "fuzz.layout:12: x" gives 12, which passes when the text has at least 12 lines.
bool namesALine(const std::string& origin, std::size_t lines) {
  const std::string prefix = "fuzz.layout:";
  if (origin.rfind(prefix, 0) != 0) return false;
  const std::string number = origin.substr(prefix.size(), origin.find(':', prefix.size()) - prefix.size());
  // Checked before std::stoul, which throws on text without a number and would let a sign or
  // leading space through.
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long n = std::stoul(number);
  return n >= 1 && n <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Starts at one because text without a newline is still one line; "a\n" counts as two, so a
  // place just after the last newline is accepted.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';

  std::vector<rt::LayoutNode> nodes;
  std::vector<std::string> errors;
  rt::parseLayout(text, "fuzz.layout", nodes, errors);
  for (const auto& e : errors) require(namesALine(e, lines), "error '" + e + "' names no line");
  for (const auto& n : nodes) {
    require(namesALine(n.origin, lines), "node origin '" + n.origin + "' names no line");
    require(sameTree(rt::substitute(n, {}), n), "substituting nothing changes a node");
  }

  rt::SceneLibrary library;
  library.load(text, "fuzz.layout");
  for (const auto& e : library.errors()) require(e.rfind("fuzz.layout:", 0) == 0, "error '" + e + "' names no place");
  for (const auto& n : nodes) {
    if (n.keyword == "symbol" && !n.args.empty()) {
      library.buildSymbol(n.args[0]);
      library.buildSymbol(n.args[0] + "_EN");
    }
  }
  rt::Stage stage(library);
  // Frames count from 1, two to a layout name, and frame ends one past the last: three names fill
  // 1 to 6 and leave 7, hence the f < frame below.
  int frame = 1;
  for (const auto& name : library.layoutNames()) {
    for (const std::string& scene : {name, name + "_EN"}) stage.setFrameScene(frame++, scene);
  }
  for (int f = 1; f < frame; ++f) {
    stage.playTimeline(f);
    stage.stopTimeline();
    for (int t = 0; t < 3; ++t) stage.tick();
    // The same stage serves the whole grid and every frame, so a tap meets whatever state the
    // earlier ones left.
    for (float y = 10; y < rt::kStageHeight; y += 60) {
      for (float x = 10; x < rt::kStageWidth; x += 90) {
        stage.pointerMove(x, y);
        stage.tap(x, y);
      }
    }
  }
  return 0;
}
