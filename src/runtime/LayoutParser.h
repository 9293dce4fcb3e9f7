// Reads the authoring text format of scenes, symbols and clip timelines into a tree of
// nodes. The format is line based:
//   keyword arg arg key=value key="quoted value" flag
// Blocks (scene, symbol, timeline, clip, button, group) run to a line "end". '#' starts a
// comment line. "${p}" in a symbol's body is replaced by the parameter p of its use.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cargas::rt {

// Every number a layout gives lies within ±kMaxLayoutNumber: one outside (or not finite)
// is an error, and reads as the nearest end of the range (not-a-number as 0).
inline constexpr float kMaxLayoutNumber = 1e6f;

struct LayoutNode {
  std::string keyword;
  std::vector<std::string> args;            // bare words, numbers and quoted strings, in order
  std::map<std::string, std::string> opts;  // key=value
  std::vector<LayoutNode> body;
  std::string origin;  // "file:line", for error messages

  bool has(const std::string& flag) const;
  std::string opt(const std::string& key, const std::string& fallback = "") const;
  float num(const std::string& key, float fallback) const;  // always within the range above
  float arg(size_t i, float fallback = 0) const;            // numeric positional argument, likewise
};

// Parses one file's text; appends the top-level nodes and any errors ("origin: message").
void parseLayout(const std::string& text, const std::string& fileName, std::vector<LayoutNode>& out,
                 std::vector<std::string>& errors);

// Where one top-level entry of a file's text lies: its bytes [begin, end) and the number
// of its first line.
struct LayoutSpan {
  size_t begin = 0, end = 0, line = 1;
};
// Parses the lines of one span as parseLayout parses them in the whole text, with the
// same origins.
void parseLayoutPart(const std::string& text, const LayoutSpan& span, const std::string& fileName,
                     std::vector<LayoutNode>& out, std::vector<std::string>& errors);
// The span of each top-level entry, found from the first word of each line without reading
// the rest. False when the blocks do not close as they open.
bool scanLayout(const std::string& text, std::vector<LayoutSpan>& out);

// What a top-level entry defines, told from the plain words of its first line; anything
// else (a timeline, a quoted name, a fault) is Other, which is read whole.
enum class LayoutEntryKind : unsigned char { Other, Scene, Symbol, String };
// One top-level entry of a file: where it lies, what it defines and its name, a view into
// the text (or into a build's table made from the same text).
struct LayoutEntry {
  LayoutSpan span;
  LayoutEntryKind kind = LayoutEntryKind::Other;
  bool portrait = false;  // `portrait` among the words of its first line
  std::string_view name;
};
// The entries of a file's text, as scanLayout() finds them; false when the blocks do not
// close as they open.
bool indexLayout(const std::string& text, std::vector<LayoutEntry>& out);

// The number at the start of `text` and where it ends, exactly as std::strtof reads it.
// A plain decimal of up to seven digits (most of a layout's) is read without strtof,
// whose general reading is slow in the web module.
float readNumber(const char* text, char** end);

// Calls `f` with each number in a text such as "x,y x,y …", as strtof reads it; the
// characters between numbers are skipped.
void forEachNumber(const std::string& text, const std::function<void(float)>& f);

// Replaces ${name} in one text.
std::string substituteText(const std::string& text, const std::map<std::string, std::string>& params);

// Replaces ${name} in every token of the node tree.
LayoutNode substitute(const LayoutNode& node, const std::map<std::string, std::string>& params);

}  // namespace cargas::rt
