// Lays the steps of a worked solution out as lines of a panel of a given width, breaking long
// steps at spaces outside markup groups by an estimate of each glyph's width (DejaVu Sans,
// which both renderers draw with), so the panel can scroll by whole lines with no renderer.
#pragma once

#include <string>
#include <vector>

#include "runtime/TextMarkup.h"

namespace cargas::explain {

struct LaidLine {
  std::string text;  // markup, never split inside a group
  float indent = 0;  // stage units: continuation lines of a step are indented
  bool heading = false;
};

// `width` and `fontSize` in stage units.
std::vector<LaidLine> layOutSteps(const std::vector<std::string>& steps, float width, float fontSize);

using rt::estimatedWidth;

}  // namespace cargas::explain
