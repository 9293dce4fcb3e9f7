// The small text markup of the artwork: _{sub}, ^{sup}, ~{vector}, *{bold}. Turns a text
// into runs that share one style each. Knows nothing of fonts or pixels.
#pragma once
#include <string>
#include <vector>

namespace cargas::rt {

struct TextRun {
  std::string text;    // UTF-8, never empty
  float size = 1;      // relative to the text's font size
  float rise = 0;      // baseline shift upwards, in units of the text's font size
  bool bold = false;   // on top of a bold text item
  int vector = 0;      // the ~{} group the run belongs to (one arrow spans it), 0 for none
  int lineBreaks = 0;  // "\n"s just before the run: it starts a new line

  bool operator==(const TextRun&) const = default;
};

// Size and baseline shift of one script level, relative to the enclosing text.
inline constexpr float kScriptSize = 0.7f;
inline constexpr float kSubRise = -0.2f;
inline constexpr float kSuperRise = 0.42f;

// Markup may nest (~{F}_{12}, *{E_{1}}). A brace that opens no markup, and its partner,
// are drawn as they are; so is a closing brace with nothing open. A group still open at
// the end of the text keeps its style to the end.
std::vector<TextRun> parseMarkup(const std::string& text);

// Typed text, drawn as it stands: one run, braces and all. Fields hold what users type,
// never markup.
std::vector<TextRun> literalRuns(const std::string& text);

// The text as plain characters, markup removed.
std::string plainText(const std::string& text);

// The drawn width of a markup text estimated without fonts, a little too wide rather than
// too narrow (scripts smaller, bold wider): for laying texts out where no renderer is at
// hand to measure them.
float estimatedWidth(const std::string& markup, float fontSize, bool bold = false);

}  // namespace cargas::rt
