// Lays the steps of a worked solution out as lines of a panel of a given width, breaking long
// steps at spaces outside markup groups by an estimate of each glyph's width (DejaVu Sans,
// which both renderers draw with), so the panel can scroll by whole lines with no renderer.
#pragma once

#include <string>
#include <vector>

namespace cargas::explain {

struct LaidLine {
  std::string text;  // markup, never split inside a group
  float indent = 0;  // stage units: continuation lines of a step are indented
  bool heading = false;
};

// `width` and `fontSize` in stage units.
std::vector<LaidLine> layOutSteps(const std::vector<std::string>& steps, float width, float fontSize);

// The estimated drawn width of a markup text (sub- and superscripts smaller, bold wider).
float estimatedWidth(const std::string& markup, float fontSize);

}  // namespace cargas::explain
