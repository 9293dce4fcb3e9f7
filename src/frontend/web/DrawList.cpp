#include "frontend/web/DrawList.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/render/TextMarkup.h"
#include "runtime/TextField.h"

namespace cargas::frontend {
namespace {

class Writer {
 public:
  std::string out;

  void raw(const char* s) { out += s; }
  void num(double v) {
    if (!std::isfinite(v)) v = 0;  // JSON has no NaN; a broken coordinate draws at 0
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
  }
  void color(rt::Color c) { out += std::to_string(c & 0xFFFFFFu); }
  void str(const std::string& s) {
    out += '"';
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
  void key(const char* k) {
    out += ",\"";
    out += k;
    out += "\":";
  }
  void box(float a, float b, float c, float d) {
    out += '[';
    num(a), raw(","), num(b), raw(","), num(c), raw(","), num(d);
    out += ']';
  }
  void runs(const std::string& text) {
    out += '[';
    bool first = true;
    for (const TextRun& r : parseMarkup(text)) {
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

struct Place {
  float x, y, scale, alpha;
};

int alignCode(rt::Align a) { return a == rt::Align::Left ? 0 : a == rt::Align::Center ? 1 : 2; }

class Builder {
 public:
  explicit Builder(const rt::Stage& stage) : stage_(stage) {}

  std::string build() {
    const rt::Scene* scene = stage_.scene();
    w_.raw("{\"bg\":");
    w_.color(scene != nullptr ? scene->background : 0xFFFFFF);
    w_.raw(",\"ops\":[");
    if (scene != nullptr) {
      for (const auto& object : scene->objects) object_(*object, 1);
    }
    for (const auto& object : stage_.overlay()) object_(*object, 1);
    w_.raw("]}");
    return std::move(w_.out);
  }

 private:
  void begin(const char* kind, const Place& at) {
    if (!first_) w_.raw(",");
    first_ = false;
    w_.raw("{\"k\":\"");
    w_.raw(kind);
    w_.raw("\",\"p\":");
    w_.box(at.x, at.y, at.scale, at.alpha);
  }

  void object_(const rt::DisplayObject& object, float parentAlpha) {
    if (!object.visible) return;
    const float alpha = parentAlpha * object.alpha();
    if (alpha <= 0.01f) return;
    const rt::Rect b = object.stageBounds();
    const Place at{b.x, b.y, object.scale(), alpha};
    if (object.kind() == rt::ObjectKind::TextField) {
      field(static_cast<const rt::TextField&>(object), at);
    } else {
      for (const rt::Item* item : object.currentItems()) this->item(*item, at);
    }
    for (const auto& child : object.children) object_(*child, alpha);
  }

  void paint(const rt::Item& item) {
    w_.key("f");
    if (item.hasFill) w_.color(item.fill);
    else w_.raw("-1");
    w_.key("s");
    w_.color(item.stroke);
    w_.key("w");
    w_.num(item.strokeWidth);
    w_.key("o");
    w_.num(item.opacity);
  }

  void item(const rt::Item& item, const Place& at) {
    const rt::Rect& b = item.box;
    switch (item.kind) {
      case rt::ItemKind::Rect:
      case rt::ItemKind::Ellipse:
        begin(item.kind == rt::ItemKind::Rect ? "r" : "e", at);
        w_.key("b");
        w_.box(b.x, b.y, b.w, b.h);
        paint(item);
        w_.key("r");
        w_.num(item.radius);
        break;
      case rt::ItemKind::Line:
        begin("l", at);
        w_.key("b");
        w_.box(b.x, b.y, b.w, b.h);
        paint(item);
        break;
      case rt::ItemKind::Polygon:
        begin("g", at);
        w_.key("b");
        w_.box(b.x, b.y, b.w, b.h);
        paint(item);
        w_.key("v");
        w_.str(item.points);
        break;
      case rt::ItemKind::Text:
        if (item.text.empty()) return;
        begin("t", at);
        w_.key("b");
        w_.box(b.x, b.y, b.w, b.h);
        w_.key("c");
        w_.color(item.fill);
        w_.key("z");
        w_.num(item.fontSize);
        w_.key("B");
        w_.raw(item.bold ? "1" : "0");
        w_.key("a");
        w_.num(alignCode(item.align));
        w_.key("W");
        w_.raw(item.wrap ? "1" : "0");
        w_.key("o");
        w_.num(item.opacity);
        w_.key("u");
        w_.runs(item.text);
        break;
    }
    w_.raw("}");
  }

  void field(const rt::TextField& f, const Place& at) {
    begin("f", at);
    const rt::Rect b = f.stageBounds();
    w_.key("b");
    w_.box(b.x, b.y, b.w, b.h);
    w_.key("bg");
    w_.color(f.background);
    w_.key("c");
    w_.color(f.textColor);
    w_.key("bc");
    if (f.border) w_.color(f.borderColor);
    else w_.raw("-1");
    w_.key("z");
    w_.num(f.fontSize);
    w_.key("a");
    w_.num(alignCode(f.align));
    w_.key("caret");
    w_.raw(stage_.focus() == &f && f.input ? "true" : "false");
    w_.key("u");
    w_.runs(f.text);
    w_.key("items");
    w_.raw("[");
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
