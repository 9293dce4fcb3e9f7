#include "runtime/LayoutParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

namespace cargas::rt {

float readNumber(const char* text, char** end) {
  // [sign] digits [. digits], seven digits at most: the digits then make a whole number
  // below 2^24 and the point moves it by a power of ten below 10^10, both exact in a
  // float, so one float division rounds as strtof rounds the decimal itself.
  static constexpr float kTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const char* p = text;
  const bool minus = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint32_t whole = 0;
  int digits = 0, decimals = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) whole = whole * 10 + uint32_t(*p - '0');
  if (*p == '.') {
    for (++p; *p >= '0' && *p <= '9'; ++p, ++digits, ++decimals) whole = whole * 10 + uint32_t(*p - '0');
  }
  // Anything that might carry the number on (an exponent, "0x", more digits than fit)
  // is left to strtof, as is a text with no digits at all.
  const char c = *p;
  if (digits == 0 || digits > 7 || c == 'e' || c == 'E' || c == 'x' || c == 'X' || c == 'p' || c == 'P') {
    return std::strtof(text, end);
  }
  if (end != nullptr) *end = const_cast<char*>(p);
  const float v = static_cast<float>(whole) / kTens[decimals];
  return minus ? -v : v;
}

namespace {

const std::set<std::string> kBlocks = {"scene", "symbol", "timeline", "clip", "button", "group"};

// Splits a line into tokens; a quoted string may hold spaces and the escapes \" \\ \n.
// `quoted`: the token starts with a quote; `literal`: it holds one anywhere (a text, never
// a number). False when a quote is left open: it then runs to the end of the line, so the
// line still counts and the blocks around it keep their shape.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::vector<bool>& quoted,
              std::vector<bool>& literal) {
  bool closed = true;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string tok;
    const bool startsQuoted = line[i] == '"';
    bool hasQuote = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] == '"') {
        hasQuote = true;
        ++i;
        while (i < line.size() && line[i] != '"') {
          if (line[i] == '\\' && i + 1 < line.size()) {
            char e = line[i + 1];
            tok += e == 'n' ? '\n' : e;
            i += 2;
          } else {
            tok += line[i++];
          }
        }
        if (i >= line.size()) {
          closed = false;
          break;
        }
        ++i;
      } else {
        // A whole unquoted stretch at once: start-up reads every layout line by line.
        size_t stop = i;
        while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' && line[stop] != '\r' &&
               line[stop] != '"') {
          ++stop;
        }
        tok.append(line, i, stop - i);
        i = stop;
      }
    }
    tokens.push_back(std::move(tok));
    quoted.push_back(startsQuoted);
    literal.push_back(hasQuote);
  }
  return closed;
}

// A number the renderer can use as it stands; NaN says nothing, so it counts as 0.
float tame(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kMaxLayoutNumber, kMaxLayoutNumber); }

// A whole token that reads as a number must be a finite one within the range.
void checkNumber(const std::string& token, const std::string& origin, std::vector<std::string>& errors) {
  if (token.empty()) return;
  // Most tokens are names: strtof reads nothing of a token that starts with no digit,
  // sign, point, "inf" or "nan" (a token holds no white space), so those are skipped.
  const char c = token[0];
  if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N'))
    return;
  char* end = nullptr;
  const float v = readNumber(token.c_str(), &end);
  if (end != token.c_str() + token.size()) return;
  if (!std::isfinite(v) || std::fabs(v) > kMaxLayoutNumber) {
    errors.push_back(origin + ": '" + token + "' is not a number from -1000000 to 1000000");
  }
}

}  // namespace

bool LayoutNode::has(const std::string& flag) const {
  for (const auto& a : args) {
    if (a == flag) return true;
  }
  return false;
}

std::string LayoutNode::opt(const std::string& key, const std::string& fallback) const {
  auto it = opts.find(key);
  return it == opts.end() ? fallback : it->second;
}

float LayoutNode::num(const std::string& key, float fallback) const {
  auto it = opts.find(key);
  if (it == opts.end()) return fallback;
  return tame(readNumber(it->second.c_str(), nullptr));
}

float LayoutNode::arg(size_t i, float fallback) const {
  if (i >= args.size()) return fallback;
  char* end = nullptr;
  float v = readNumber(args[i].c_str(), &end);
  return end == args[i].c_str() ? fallback : tame(v);
}

namespace {

// Whether a line opens a block or closes one, from its first token alone, as the parser
// below decides it; a first token holding a quote is read by the tokenizer itself.
enum class LineKind { Blank, Opens, Closes, Other };

LineKind kindOf(const std::string& text, size_t pos, size_t nl) {
  while (pos < nl && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r')) ++pos;
  if (pos >= nl || text[pos] == '#') return LineKind::Blank;
  size_t stop = pos;
  while (stop < nl && text[stop] != ' ' && text[stop] != '\t' && text[stop] != '\r' && text[stop] != '"') ++stop;
  if (stop < nl && text[stop] == '"') {
    std::vector<std::string> tokens;
    std::vector<bool> quoted, literal;
    tokenize(text.substr(pos, nl - pos), tokens, quoted, literal);
    if (tokens.empty()) return LineKind::Blank;
    if (tokens[0] == "end" && !quoted[0]) return LineKind::Closes;
    return kBlocks.count(tokens[0]) ? LineKind::Opens : LineKind::Other;
  }
  const std::string_view word(text.data() + pos, stop - pos);
  if (word == "end") return LineKind::Closes;
  for (const auto& block : kBlocks) {
    if (word == block) return LineKind::Opens;
  }
  return LineKind::Other;
}

}  // namespace

void parseLayout(const std::string& text, const std::string& fileName, std::vector<LayoutNode>& out,
                 std::vector<std::string>& errors) {
  // A byte-order mark some editors put first is no part of the text.
  const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  parseLayoutPart(text, {start, text.size(), 1}, fileName, out, errors);
}

void parseLayoutPart(const std::string& text, const LayoutSpan& span, const std::string& fileName,
                     std::vector<LayoutNode>& out, std::vector<std::string>& errors) {
  std::vector<std::vector<LayoutNode>*> stack{&out};
  std::vector<std::string> openOrigins;
  size_t lineNo = span.line - 1;
  size_t pos = span.begin;
  const size_t last = std::min(span.end, text.size());
  // Kept across lines, so their room is made once.
  std::string line;
  std::vector<std::string> tokens;
  std::vector<bool> quoted, literal;
  while (pos <= last) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos || nl > last) nl = last;
    line.assign(text, pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') {
      if (nl == last) break;
      continue;
    }
    const std::string origin = fileName + ":" + std::to_string(lineNo);
    tokens.clear();
    quoted.clear();
    literal.clear();
    if (!tokenize(line, tokens, quoted, literal)) errors.push_back(origin + ": unterminated quote");
    if (tokens.empty()) continue;
    if (tokens[0] == "end" && !quoted[0]) {
      if (stack.size() == 1) {
        errors.push_back(origin + ": 'end' without a block");
      } else {
        stack.pop_back();
        openOrigins.pop_back();
      }
      continue;
    }
    LayoutNode node;
    node.keyword = std::move(tokens[0]);
    node.origin = origin;
    node.args.reserve(tokens.size() - 1);
    for (size_t t = 1; t < tokens.size(); ++t) {
      std::string& tok = tokens[t];
      size_t eq = quoted[t] ? std::string::npos : tok.find('=');
      // key=value or key="quoted value"; a token that starts with a quote is an argument.
      if (eq != std::string::npos && eq > 0) {
        std::string value = tok.substr(eq + 1);
        if (!literal[t]) checkNumber(value, origin, errors);
        node.opts[tok.substr(0, eq)] = std::move(value);
      } else {
        if (!literal[t]) checkNumber(tok, origin, errors);
        node.args.push_back(std::move(tok));
      }
    }
    const bool isBlock = kBlocks.count(node.keyword) > 0;
    stack.back()->push_back(std::move(node));
    if (isBlock) {
      stack.push_back(&stack.back()->back().body);
      openOrigins.push_back(origin);
    }
    if (nl == last) break;
  }
  for (const auto& o : openOrigins) errors.push_back(o + ": block has no 'end'");
}

bool scanLayout(const std::string& text, std::vector<LayoutSpan>& out) {
  size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  size_t lineNo = 0, depth = 0;
  LayoutSpan open{};
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    ++lineNo;
    const LineKind kind = kindOf(text, pos, nl);
    if (kind == LineKind::Closes) {
      if (depth == 0) return false;
      if (--depth == 0) {
        open.end = nl;
        out.push_back(open);
      }
    } else if (kind != LineKind::Blank) {
      if (depth == 0) open = {pos, nl, lineNo};
      if (kind == LineKind::Opens) ++depth;
      else if (depth == 0) out.push_back(open);
    }
    if (nl == text.size()) break;
    pos = nl + 1;
  }
  return depth == 0;
}

namespace {

// The first line of an entry as the parser would take it: plain words only. A word is
// cut at blanks; a quote anywhere up to the name (or, in a block's line, anywhere at all)
// leaves the entry Other, as does a name that is a key=value.
LayoutEntry entryOf(const std::string& text, const LayoutSpan& span) {
  LayoutEntry entry;
  entry.span = span;
  const size_t nl = std::min(span.end, text.find('\n', span.begin));
  const std::string_view line(text.data() + span.begin, nl - span.begin);
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t from = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] == '"') break;
      ++i;
    }
    if (i < line.size() && line[i] == '"') {
      // A string's texts are quoted; its key before them must not be.
      if (words.size() < 2 || words[0] != "string") return entry;
      break;
    }
    if (i > from) words.push_back(line.substr(from, i - from));
  }
  if (words.size() < 2 || words[1].find('=') != std::string_view::npos) return entry;
  const bool block = nl < span.end;
  if (words[0] == "string" && !block) {
    entry.kind = LayoutEntryKind::String;
  } else if ((words[0] == "scene" || words[0] == "symbol") && block) {
    entry.kind = words[0] == "scene" ? LayoutEntryKind::Scene : LayoutEntryKind::Symbol;
    for (size_t w = 1; w < words.size(); ++w) entry.portrait = entry.portrait || words[w] == "portrait";
  } else {
    return entry;
  }
  entry.name = words[1];
  return entry;
}

}  // namespace

bool indexLayout(const std::string& text, std::vector<LayoutEntry>& out) {
  std::vector<LayoutSpan> spans;
  if (!scanLayout(text, spans)) return false;
  out.reserve(out.size() + spans.size());
  for (const LayoutSpan& span : spans) out.push_back(entryOf(text, span));
  return true;
}

void forEachNumber(const std::string& text, const std::function<void(float)>& f) {
  const char* p = text.c_str();
  while (*p != '\0') {
    char* end = nullptr;
    const float v = readNumber(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    f(v);
    p = end;
  }
}

std::string substituteText(const std::string& s, const std::map<std::string, std::string>& params) {
  if (s.find("${") == std::string::npos) return s;
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '{') {
      size_t close = s.find('}', i);
      if (close != std::string::npos) {
        auto it = params.find(s.substr(i + 2, close - i - 2));
        if (it != params.end()) {
          out += it->second;
          i = close + 1;
          continue;
        }
      }
    }
    out += s[i++];
  }
  return out;
}

LayoutNode substitute(const LayoutNode& node, const std::map<std::string, std::string>& params) {
  LayoutNode out;
  out.keyword = node.keyword;
  out.origin = node.origin;
  for (const auto& a : node.args) out.args.push_back(substituteText(a, params));
  for (const auto& [k, v] : node.opts) out.opts[k] = substituteText(v, params);
  for (const auto& b : node.body) out.body.push_back(substitute(b, params));
  return out;
}

}  // namespace cargas::rt
