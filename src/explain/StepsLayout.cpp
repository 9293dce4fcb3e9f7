#include "explain/StepsLayout.h"

#include <vector>

namespace cargas::explain {
namespace {

// "3 × 10^{−9}" is one number: no break on either side of its ×.
bool touchesTimes(const std::string& s, std::size_t space) {
  static const std::string times = "×";
  return s.compare(space + 1, times.size(), times) == 0 ||
         (space >= times.size() && s.compare(space - times.size(), times.size(), times) == 0);
}

}  // namespace

std::vector<LaidLine> layOutSteps(const std::vector<std::string>& steps, float width, float fontSize) {
  std::vector<LaidLine> out;
  const float indent = 2 * fontSize;
  for (const std::string& step : steps) {
    const bool heading = step.rfind("*{", 0) == 0;
    // The places a line may break: spaces outside every markup group.
    std::vector<std::size_t> breaks;
    int depth = 0;
    for (std::size_t i = 0; i < step.size(); ++i) {
      const char c = step[i];
      if ((c == '_' || c == '^' || c == '~' || c == '*') && i + 1 < step.size() && step[i + 1] == '{') {
        ++depth;
        ++i;
      } else if (c == '}' && depth > 0) {
        --depth;
      } else if (c == ' ' && depth == 0 && !touchesTimes(step, i)) {
        breaks.push_back(i);
      }
    }
    breaks.push_back(step.size());
    std::size_t start = 0;
    float lineIndent = 0;
    while (start < step.size()) {
      // The last break that keeps the line inside the width; at least one word per line.
      std::size_t end = step.size();
      std::size_t previous = std::string::npos;
      for (std::size_t b : breaks) {
        if (b <= start) continue;
        if (estimatedWidth(step.substr(start, b - start), fontSize) + lineIndent > width) {
          end = previous == std::string::npos ? b : previous;
          break;
        }
        previous = b;
      }
      out.push_back({step.substr(start, end - start), lineIndent, heading});
      start = end + 1;
      lineIndent = indent;
    }
    if (step.empty()) out.push_back({"", 0, false});
  }
  return out;
}

}  // namespace cargas::explain
