#include "runtime/TextMarkup.h"

namespace cargas::rt {
namespace {

enum class Group { Literal, Sub, Super, Vector, Bold };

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
      const bool opens = i + 1 < text.size() && text[i + 1] == '{';
      if (opens && (c == '_' || c == '^' || c == '~' || c == '*')) {
        open(c);
        ++i;
      } else if (c == '{') {
        groups_.push_back(Group::Literal);
        append("{");
      } else if (c == '}' && !groups_.empty()) {
        if (groups_.back() == Group::Literal) append("}");
        else styles_.pop_back();
        groups_.pop_back();
      } else if (c == '\n') {
        ++breaks_;
      } else {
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

}  // namespace cargas::rt
