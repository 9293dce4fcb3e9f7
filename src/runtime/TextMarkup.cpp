/*
 * Splits marked-up text into styled runs in one pass over its bytes, and separately estimates
 * drawn widths from a table of advances. Parser keeps a stack of styles and a stack of open
 * groups; append compares the current style with the last run to extend it or start another.
 * plainText rebuilds its string from those runs. The width estimate makes its own scan, decoding
 * whole code points because its table is looked up by character.
 */
#include "runtime/TextMarkup.h"

#include <cstdint>

namespace cargas::rt {
namespace {

enum class Group { Literal, Sub, Super, Vector, Bold };

// The style in force inside a group, copied into each run; size and rise are relative to the whole
// text's font size.
struct Style {
  float size = 1, rise = 0;
  bool bold = false;
  int vector = 0;
};

class Parser {
 public:
  std::vector<TextRun> run(const std::string& text) {
    styles_.push_back(Style{});
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      // A marker with no brace right after it is ordinary text, so "a_b" stays as it is.
      const bool opens = i + 1 < text.size() && text[i + 1] == '{';
      if (opens && (c == '_' || c == '^' || c == '~' || c == '*')) {
        open(c);
        ++i;
      } else if (c == '{') {
        // Only the group is pushed, not a style, so that the matching brace is drawn and leaves
        // the style alone.
        groups_.push_back(Group::Literal);
        append("{");
      } else if (c == '}' && !groups_.empty()) {
        // styles_ holds one entry more than the open non-literal groups, so the base style is
        // never popped.
        if (groups_.back() == Group::Literal) append("}");
        else styles_.pop_back();
        groups_.pop_back();
      } else if (c == '\n') {
        // Held back until the next append, whose run carries the count.
        ++breaks_;
      } else {
        // Bytes of a multi-byte character arrive one by one and rejoin in the same run, since the
        // style can't change between them.
        append(std::string(1, c));
      }
    }
    return std::move(runs_);
  }

 private:
  void open(char marker) {
    Style s = styles_.back();
    switch (marker) {
      case '_':
        // The rise uses the enclosing size, so it must come before the size shrinks. In ^{a_{b}},
        // b gets rise 0.42 - 0.2 × 0.7 = 0.28 and size 0.49.
        s.rise += kSubRise * s.size;
        s.size *= kScriptSize;
        groups_.push_back(Group::Sub);
        break;
      case '^':
        s.rise += kSuperRise * s.size;
        s.size *= kScriptSize;
        groups_.push_back(Group::Super);
        break;
      case '~':
        // A fresh number keeps adjacent groups such as ~{F}~{G} in separate runs.
        s.vector = ++vectors_;
        groups_.push_back(Group::Vector);
        break;
      default:
        s.bold = true;
        groups_.push_back(Group::Bold);
        break;
    }
    styles_.push_back(s);
  }

  void append(const std::string& chars) {
    const Style& s = styles_.back();
    // A pending break forces a new run even when the style is unchanged.
    const bool sameStyle = !runs_.empty() && breaks_ == 0 && runs_.back().size == s.size &&
                           runs_.back().rise == s.rise && runs_.back().bold == s.bold &&
                           runs_.back().vector == s.vector;
    if (sameStyle) {
      runs_.back().text += chars;
      return;
    }
    runs_.push_back(TextRun{chars, s.size, s.rise, s.bold, s.vector, breaks_});
    breaks_ = 0;
  }

  std::vector<TextRun> runs_;
  std::vector<Style> styles_;
  std::vector<Group> groups_;
  int vectors_ = 0;
  int breaks_ = 0;
};

}  // namespace

std::vector<TextRun> parseMarkup(const std::string& text) { return Parser().run(text); }

std::vector<TextRun> literalRuns(const std::string& text) {
  if (text.empty()) return {};
  TextRun run;
  run.text = text;
  return {run};
}

std::string plainText(const std::string& text) {
  std::string out;
  for (const TextRun& r : parseMarkup(text)) {
    out.append(static_cast<size_t>(r.lineBreaks), '\n');
    out += r.text;
  }
  return out;
}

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
    // The lead byte alone gives the length; continuation bytes are not checked here.
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // Keeps the lead byte's payload bits: for √ (E2 88 9A), E2 & 0F = 2, and the loop builds
    // 0x221A.
    std::uint32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    float scale = 1;
    bool bold = false;
    // Scripts multiply per level, so two nested ones give 0.49.
    for (char g : open) {
      if (g == '_' || g == '^') scale *= 0.7f;
      if (g == '*') bold = true;
    }
    f(cp, scale, bold);
    i += static_cast<std::size_t>(length);
  }
}

}  // namespace

float estimatedWidth(const std::string& markup, float fontSize, bool bold) {
  float w = 0;
  // For example, "q_{1}" at size 16 is (0.64 + 0.64 × 0.7) × 16, about 17.4.
  eachGlyph(markup, [&](std::uint32_t cp, float scale, bool inBold) {
    w += advance(cp) * scale * (bold || inBold ? 1.1f : 1.0f);
  });
  return w * fontSize;
}

}  // namespace cargas::rt
