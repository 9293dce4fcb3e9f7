#include "explain/StepsLayout.h"

#include <cstdint>
#include <vector>

namespace cargas::explain {
namespace {

// Advance widths in em, rounded up from DejaVu Sans: a little too wide is a little early to
// break, never a line that runs past the panel.
float advance(std::uint32_t cp) {
  if (cp == ' ') return 0.33f;
  if (cp >= '0' && cp <= '9') return 0.64f;
  if (cp >= 'a' && cp <= 'z') return cp == 'm' || cp == 'w' ? 0.98f : 0.64f;
  if (cp >= 'A' && cp <= 'Z') return cp == 'M' || cp == 'W' ? 1.0f : 0.78f;
  if (cp == '.' || cp == ',' || cp == ':' || cp == ';' || cp == '|' || cp == '\'' || cp == '(' || cp == ')')
    return 0.4f;
  return 0.86f;  // signs (×, −, √, ·, ∞, =), accented letters and the rest
}

// Calls f(codePoint, scale, bold) for each drawn character, markup syntax left out.
template <class F>
void eachGlyph(const std::string& s, F f) {
  std::vector<char> open;  // the kind of each open group
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if ((c == '_' || c == '^' || c == '~' || c == '*') && i + 1 < s.size() && s[i + 1] == '{') {
      open.push_back(c);
      i += 2;
      continue;
    }
    if (c == '}' && !open.empty()) {
      open.pop_back();
      ++i;
      continue;
    }
    const unsigned char b = static_cast<unsigned char>(c);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    float scale = 1;
    bool bold = false;
    for (char g : open) {
      if (g == '_' || g == '^') scale *= 0.7f;
      if (g == '*') bold = true;
    }
    f(cp, scale, bold);
    i += static_cast<std::size_t>(length);
  }
}

// "3 × 10^{−9}" is one number: no break on either side of its ×.
bool touchesTimes(const std::string& s, std::size_t space) {
  static const std::string times = "×";
  return s.compare(space + 1, times.size(), times) == 0 ||
         (space >= times.size() && s.compare(space - times.size(), times.size(), times) == 0);
}

}  // namespace

float estimatedWidth(const std::string& markup, float fontSize) {
  float w = 0;
  eachGlyph(markup, [&](std::uint32_t cp, float scale, bool bold) { w += advance(cp) * scale * (bold ? 1.1f : 1.0f); });
  return w * fontSize;
}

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
