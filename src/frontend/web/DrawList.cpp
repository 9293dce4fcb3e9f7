/*
 * Writes the stage as compact JSON in one pass, with no tree built in between. Builder follows the
 * runtime's stage walk, and each visited item or text field appends an object to the text held by
 * its Writer. Commas come from state rather than from counting: between members the last character
 * written decides, between operations Builder's first_ flag does. The finished text is moved out
 * at the end, so a Builder serves a single call.
 */
#include "frontend/web/DrawList.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/DrawWalk.h"
#include "runtime/TextField.h"
#include "runtime/TextMarkup.h"

namespace cargas::frontend {
namespace {

// Appends to out without checking structure: callers must balance the braces and brackets they
// open through raw.
class Writer {
 public:
  std::string out;

  void raw(const char* s) { out += s; }
  void num(double v) {
    if (!std::isfinite(v)) v = 0;  // JSON has no NaN; a broken coordinate draws at 0
    char buf[32];
    // Six significant digits: 1234.567 becomes 1234.57, and 1234567 becomes 1.23457e+06, which is
    // still a valid JSON number.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
  }
  void str(const std::string& s) {
    out += '"';
    // Reading the bytes as unsigned matters: a UTF-8 byte such as 0xC3 would be negative as a
    // signed char and fall into the control character branch. Bytes from 0x80 up are copied
    // unchanged.
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
    out += '"';
  }
  void box(float a, float b, float c, float d) {
    out += '[';
    num(a), raw(","), num(b), raw(","), num(c), raw(","), num(d);
    out += ']';
  }

  // "key":value members of the object being written.
  void key(const char* k) {
    // The first member after an opening brace takes no comma. A text value that ends in a brace
    // cannot confuse this, because its closing quote is the last character.
    if (out.empty() || out.back() != '{') out += ',';
    out += '"';
    out += k;
    out += "\":";
  }
  void num(const char* k, double v) { key(k), num(v); }
  void flag(const char* k, bool v) { key(k), raw(v ? "1" : "0"); }
  // A colour as 0xRRGGBB in decimal, or -1 for none.
  void color(const char* k, rt::Color c, bool present = true) {
    key(k);
    // The mask keeps the low 24 bits, so a present colour is never negative and cannot be mistaken
    // for -1; 0xFFFF66 is written as 16777062.
    out += present ? std::to_string(c & 0xFFFFFFu) : "-1";
  }
  void box(const char* k, const rt::Rect& r) { key(k), box(r.x, r.y, r.w, r.h); }
  void str(const char* k, const std::string& v) { key(k), str(v); }
  // markup false: typed text, one run as it stands.
  void runs(const char* k, const std::string& text, bool markup = true) {
    key(k);
    out += '[';
    bool first = true;
    for (const rt::TextRun& r : markup ? rt::parseMarkup(text) : rt::literalRuns(text)) {
      if (!first) out += ',';
      first = false;
      out += '[';
      str(r.text), raw(","), num(r.size), raw(","), num(r.rise), raw(r.bold ? ",1," : ",0,");
      num(r.vector), raw(","), num(r.lineBreaks);
      out += ']';
    }
    out += ']';
  }
};

using Place = rt::DrawPlace;

int alignCode(rt::Align a) { return a == rt::Align::Left ? 0 : a == rt::Align::Center ? 1 : 2; }

class Builder {
 public:
  explicit Builder(const rt::Stage& stage) : stage_(stage) {}

  std::string build() {
    const rt::Scene* scene = stage_.scene();
    w_.raw("{");
    w_.color("bg", scene != nullptr ? scene->background : 0xFFFFFF);
    // The stage's size in the arrangement shown, for fitting it to the page.
    w_.num("w", stage_.width());
    w_.num("h", stage_.height());
    w_.raw(",\"ops\":[");
    // A class local to a member function shares its access, so this adapter can call the private
    // item and field. It hides the outer Writer only inside build; w_ keeps the outer type.
    struct Writer : rt::DrawVisitor {
      Builder& b;
      explicit Writer(Builder& builder) : b(builder) {}
      void item(const rt::Item& item, const rt::DrawPlace& at) override { b.item(item, at); }
      void field(const rt::TextField& field, const rt::DrawPlace& at) override { b.field(field, at); }
    } writer(*this);
    rt::walkStage(stage_, writer);
    w_.raw("]}");
    // A member is not moved implicitly on return; without std::move the whole text would be
    // copied.
    return std::move(w_.out);
  }

 private:
  // Leaves the object open after "p", so the caller adds its own members and the closing brace.
  void begin(const char* kind, const Place& at) {
    if (!first_) w_.raw(",");
    first_ = false;
    w_.raw("{\"k\":\"");
    w_.raw(kind);
    w_.raw("\",\"p\":");
    w_.box(at.x, at.y, at.scale, at.alpha);
  }

  void paint(const rt::Item& item) {
    w_.color("f", item.fill, item.hasFill);
    w_.color("s", item.stroke);
    w_.num("w", item.strokeWidth);
    w_.num("o", item.opacity);
  }

  void item(const rt::Item& item, const Place& at) {
    switch (item.kind) {
      case rt::ItemKind::Rect:
      case rt::ItemKind::Ellipse:
        begin(item.kind == rt::ItemKind::Rect ? "r" : "e", at);
        w_.box("b", item.box);
        paint(item);
        w_.num("r", item.radius);
        break;
      case rt::ItemKind::Line:
        begin("l", at);
        w_.box("b", item.box);
        paint(item);
        break;
      case rt::ItemKind::Polygon:
        begin("g", at);
        w_.box("b", item.box);
        paint(item);
        w_.str("v", item.points);
        break;
      case rt::ItemKind::Text:
        // Leaving before begin keeps the output and first_ untouched, so a skipped text leaves no
        // stray comma or open brace.
        if (item.text.empty()) return;
        begin("t", at);
        w_.box("b", item.box);
        w_.color("c", item.fill);
        w_.num("z", item.fontSize * at.textScale);
        w_.flag("B", item.bold);
        w_.num("a", alignCode(item.align));
        w_.flag("W", item.wrap);
        w_.flag("F", item.fit);
        w_.num("o", item.opacity);
        w_.runs("u", item.text);
        break;
    }
    w_.raw("}");
  }

  void field(const rt::TextField& f, const Place& at) {
    begin("f", at);
    w_.box("b", f.stageBounds());
    w_.color("bg", f.background);
    w_.color("c", f.textColor);
    w_.color("bc", f.borderColor, f.border);
    w_.num("z", f.fontSize * at.textScale);
    w_.num("a", alignCode(f.align));
    w_.flag("caret", stage_.focus() == &f && f.input);
    w_.flag("T", stage_.typing() == &f);
    w_.flag("R", !f.input);
    w_.runs("u", f.text, false);
    w_.key("items");
    w_.raw("[");
    // The nested list needs its own comma state: with first_ still false from begin, it would
    // start with "[,". Restoring the saved false afterwards gives the next operation its comma,
    // even when the field has no items.
    const bool outer = first_;
    first_ = true;
    for (const rt::Item* item : f.currentItems()) this->item(*item, at);
    first_ = outer;
    w_.raw("]}");
  }

  const rt::Stage& stage_;
  Writer w_;
  bool first_ = true;
};

}  // namespace

std::string drawListJson(const rt::Stage& stage) { return Builder(stage).build(); }

}  // namespace cargas::frontend
