#include "runtime/Accessibility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "runtime/Button.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"
#include "runtime/Typing.h"

namespace cargas::rt {
namespace {

struct RoleWord {
  AccessRole role;
  const char* word;
};
constexpr RoleWord kRoles[] = {
    {AccessRole::None, "none"},         {AccessRole::Heading, "heading"}, {AccessRole::Text, "text"},
    {AccessRole::Output, "output"},     {AccessRole::Field, "field"},     {AccessRole::Button, "button"},
    {AccessRole::Selector, "selector"}, {AccessRole::Option, "option"},   {AccessRole::Key, "key"},
    {AccessRole::Nav, "nav"},           {AccessRole::Dialog, "dialog"},   {AccessRole::Switch, "switch"},
};

// Keyboard and reading order among controls: an open list's options first (it is what
// the user just opened), then what is typed, how it is measured, what acts on it, the
// keypad, and last the ways out.
int rank(AccessRole role) {
  switch (role) {
    case AccessRole::Option: return 0;
    case AccessRole::Field: return 1;
    case AccessRole::Selector: return 2;
    case AccessRole::Key: return 4;
    case AccessRole::Nav: return 5;
    default: return 3;
  }
}

// Subscript and superscript forms of the characters the layouts put there.
const std::map<char, const char*>& subscripts() {
  static const std::map<char, const char*> m{{'0', "₀"}, {'1', "₁"}, {'2', "₂"}, {'3', "₃"}, {'4', "₄"}, {'5', "₅"},
                                             {'6', "₆"}, {'7', "₇"}, {'8', "₈"}, {'9', "₉"}, {'+', "₊"}, {'-', "₋"}};
  return m;
}
const std::map<char, const char*>& superscripts() {
  static const std::map<char, const char*> m{{'0', "⁰"}, {'1', "¹"}, {'2', "²"}, {'3', "³"}, {'4', "⁴"}, {'5', "⁵"},
                                             {'6', "⁶"}, {'7', "⁷"}, {'8', "⁸"}, {'9', "⁹"}, {'+', "⁺"}, {'-', "⁻"}};
  return m;
}

// The inner text in small forms when every character has one (numbers); otherwise
// spoken after a space ("V A", "v x"), which reads better than an underscore.
std::string smallForm(std::string inner, const std::map<char, const char*>& forms) {
  // The typographic minus of the layouts counts as the small minus too.
  const std::string minus = "\u2212";
  std::string plain;
  for (size_t i = 0; i < inner.size();) {
    if (inner.compare(i, minus.size(), minus) == 0) {
      plain += '-';
      i += minus.size();
    } else {
      plain += inner[i++];
    }
  }
  inner = plain;
  std::string out;
  for (char c : inner) {
    auto it = forms.find(c);
    if (it == forms.end()) return " " + inner;
    out += it->second;
  }
  return out;
}

std::string collapseSpaces(const std::string& s) {
  std::string out;
  for (char c : s) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out += space ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool isControl(const DisplayObject& o) {
  if (o.accessRoleSet)
    return o.accessRole != AccessRole::None && o.accessRole != AccessRole::Text && o.accessRole != AccessRole::Heading;
  if (o.kind() == ObjectKind::TextField || o.kind() == ObjectKind::Button) return true;
  return o.kind() == ObjectKind::Clip && (!o.click.empty() || o.handCursor);
}

AccessRole roleOf(const DisplayObject& o) {
  if (o.accessRoleSet) return o.accessRole;
  if (o.kind() == ObjectKind::TextField) {
    return static_cast<const TextField&>(o).input ? AccessRole::Field : AccessRole::Output;
  }
  return AccessRole::Button;
}

Rect clipToStage(Rect r, StageSize stage) {
  const float x0 = std::max(r.x, 0.f), y0 = std::max(r.y, 0.f);
  const float x1 = std::min(r.x + r.w, stage.w), y1 = std::min(r.y + r.h, stage.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A point of the object where a tap lands on it, looked for on a grid from the centre
// outwards; none when other pieces cover it everywhere or it lies off the stage.
bool reachablePoint(const Stage& stage, const DisplayObject& o, const Rect& r, float& x, float& y) {
  if (r.w <= 0 || r.h <= 0) return false;
  constexpr float kSteps[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
  for (float fy : kSteps) {
    for (float fx : kSteps) {
      x = r.x + r.w * fx;
      y = r.y + r.h * fy;
      if (stage.hitTest(x, y) == &o) return true;
    }
  }
  return false;
}

// Letters, digits and the symbols of physics count; arrows, chevrons and geometric
// shapes are pictograms (▼ for "more below", → on a key).
bool hasWordCharacter(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::uint32_t c = nextCodePoint(s, i);
    if (c < 0x80) {
      if (std::isalnum(static_cast<int>(c))) return true;
      continue;
    }
    const bool pictogram = (c >= 0x2190 && c <= 0x21FF) || (c >= 0x25A0 && c <= 0x25FF) || c == 0x203A;
    if (!pictogram) return true;
  }
  return false;
}

// Rows first, then left to right; centres within one band count as one row.
struct ReadingKey {
  long row;
  float x;
  bool operator<(const ReadingKey& o) const { return row != o.row ? row < o.row : x < o.x; }
};
ReadingKey readingKey(const Rect& r) { return {std::lround((r.y + r.h / 2) / 16.f), r.x}; }

struct Part {
  std::string text;
  Rect box;  // in the control's own units: only its place among the other parts counts
};

void collectTexts(const DisplayObject& o, float dx, float dy, std::vector<Part>& parts) {
  for (const Item* item : o.currentItems()) {
    if (item->kind != ItemKind::Text || item->text.empty()) continue;
    // A chevron says "go on" to the eye only.
    const std::string flat = flattenMarkup(item->text);
    const std::string chevron = "\u203A";
    std::string kept;
    for (size_t i = 0; i < flat.size();) {
      if (flat.compare(i, chevron.size(), chevron) == 0) {
        i += chevron.size();
        continue;
      }
      kept += flat[i++];
    }
    const std::string part = collapseSpaces(kept);
    if (!part.empty()) parts.push_back({part, {dx + item->box.x, dy + item->box.y, item->box.w, item->box.h}});
  }
  for (const auto& child : o.children) {
    if (child->isShown() && !isControl(*child)) collectTexts(*child, dx + child->bounds.x, dy + child->bounds.y, parts);
  }
}

// What a control shows, its texts one after the other with a pause between, as they read
// on it (the k of the settings is "k =", its value, then its unit, whichever the app
// writes last); in a label of several texts, the pictograms drawn with signs ("+", "−")
// are left out.
std::string textsOf(const DisplayObject& o) {
  std::vector<Part> parts;
  collectTexts(o, 0, 0, parts);
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return readingKey(a.box) < readingKey(b.box); });
  std::string name;
  for (const auto& part : parts) {
    if (parts.size() > 1 && !hasWordCharacter(part.text)) continue;
    if (!name.empty()) name += ", ";
    name += part.text;
  }
  return name;
}

class Describer {
 public:
  explicit Describer(const Stage& stage) : stage_(stage) {}

  AccessView run() {
    const DisplayObject* dialog = nullptr;
    size_t dialogIndex = 0;
    const auto& overlay = stage_.overlay();
    for (size_t i = overlay.size(); i-- > 0;) {
      if (overlay[i]->isShown() && overlay[i]->accessRoleSet && overlay[i]->accessRole == AccessRole::Dialog) {
        dialog = overlay[i].get();
        dialogIndex = i;
        break;
      }
    }
    if (dialog != nullptr) view_.dialog = collapseSpaces(flattenMarkup(ownName(*dialog)));
    // Under a modal piece only the controls a tap still reaches count, and no text.
    if (const Scene* scene = stage_.scene()) {
      for (const auto& o : scene->objects) visit(*o, dialog == nullptr);
    }
    for (size_t i = 0; i < overlay.size(); ++i) visit(*overlay[i], dialog == nullptr || i > dialogIndex);
    order();
    if (dialog != nullptr && view_.dialog.empty()) {
      // A modal piece with no name of its own is named by what it says first.
      for (const auto& e : view_.entries) {
        if (e.name.empty()) continue;
        view_.dialog = e.name;
        break;
      }
    }
    return std::move(view_);
  }

 private:
  static const DisplayObject* root(const DisplayObject* o) {
    while (o->parent != nullptr) o = o->parent;
    return o;
  }

  // A text that another piece lies over (an open panel, the keypad) is hidden to the eye,
  // and so to the reader.
  // A piece drawn under the text's own (the backdrop of the panel whose lines lie above
  // it) does not hide it.
  bool covered(const DisplayObject& owner, const Rect& r) const {
    const DisplayObject* hit = stage_.hitTest(r.x + r.w / 2, r.y + r.h / 2);
    if (hit == nullptr) return false;
    const DisplayObject* over = root(hit);
    const DisplayObject* own = root(&owner);
    return over != own && layer(over) >= layer(own);
  }

  // Where a piece lies in the drawing order: the scene's objects under every overlay piece.
  int layer(const DisplayObject* top) const {
    const auto& overlay = stage_.overlay();
    for (size_t i = 0; i < overlay.size(); ++i) {
      if (overlay[i].get() == top) return static_cast<int>(i);
    }
    return -1;
  }

  std::string ownName(const DisplayObject& o) const {
    const Language lang = stage_.language ? stage_.language() : Language::Spanish;
    return lang == Language::Spanish ? o.accessNameEs : o.accessNameEn;
  }

  void visit(const DisplayObject& o, bool texts) {
    if (!o.visible || o.alpha() <= 0.01f) return;
    if (o.accessRoleSet && o.accessRole == AccessRole::None) return;
    if (isControl(o) && !(o.accessRoleSet && o.accessRole == AccessRole::Dialog)) {
      addControl(o);
      return;
    }
    const std::string& told = ownText(o);
    if (texts && !told.empty()) {
      addToldTexts(o, told);
      texts = false;  // the drawn texts inside are told already
    } else if (texts) {
      addTexts(o);
    }
    for (const auto& child : o.children) visit(*child, texts);
  }

  const std::string& ownText(const DisplayObject& o) const {
    const Language lang = stage_.language ? stage_.language() : Language::Spanish;
    return lang == Language::Spanish ? o.accessTextEs : o.accessTextEn;
  }

  // One text entry a line, each over the whole object.
  void addToldTexts(const DisplayObject& o, const std::string& told) {
    const Rect at = clipToStage(o.stageBounds(), stage_.size());
    if (at.w <= 0 || at.h <= 0 || covered(o, at)) return;
    for (std::size_t start = 0; start <= told.size();) {
      const std::size_t end = std::min(told.find('\n', start), told.size());
      AccessEntry e;
      e.name = collapseSpaces(flattenMarkup(told.substr(start, end - start)));
      e.bounds = at;
      if (hasWordCharacter(e.name)) texts_.push_back(std::move(e));
      start = end + 1;
    }
  }

  void addControl(const DisplayObject& o) {
    AccessEntry e;
    e.object = &o;
    e.role = roleOf(o);
    e.id = o.name();
    e.bounds = clipToStage(o.stageBounds(), stage_.size());
    // What the app writes for the screen outside its result fields (a problem, a verdict,
    // the k in use) is never tapped: it is read right after the screen's title, before the
    // labels around it, so a problem is heard before what its answer is called.
    if (e.role == AccessRole::Output && o.kind() != ObjectKind::TextField) {
      e.name = collapseSpaces(flattenMarkup(ownName(o)));
      e.value = textsOf(o);
      if (!e.value.empty() && !covered(o, e.bounds)) written_.push_back(std::move(e));
      return;
    }
    if (!reachablePoint(stage_, o, e.bounds, e.tapX, e.tapY)) {
      // A control inside a control (a field in its holder) is reached through itself.
      for (const auto& child : o.children) visit(*child, false);
      return;
    }
    // A selector says what it sets and then what it shows: "Unit of q₁: µC".
    const std::string shown = textsOf(o);
    const std::string own = collapseSpaces(flattenMarkup(ownName(o)));
    if (own.empty()) {
      e.name = shown;
    } else if (e.role == AccessRole::Selector && !shown.empty()) {
      e.name = own + ": " + shown;
    } else {
      e.name = own;
    }
    if (o.kind() == ObjectKind::TextField) {
      const auto& field = static_cast<const TextField&>(o);
      e.value = field.text;
      e.current = stage_.typingTarget && stage_.typingTarget() == &field;
    }
    e.checked = e.role == AccessRole::Switch && o.checked;
    controls_.push_back(std::move(e));
    for (const auto& child : o.children) visit(*child, false);
  }

  void addTexts(const DisplayObject& o) {
    const Rect at = o.stageBounds();
    const float s = o.scale();
    for (const Item* item : o.currentItems()) {
      if (item->kind != ItemKind::Text || item->text.empty()) continue;
      AccessEntry e;
      e.role = item->heading ? AccessRole::Heading : AccessRole::Text;
      e.name = collapseSpaces(flattenMarkup(item->text));
      e.bounds = clipToStage({at.x + item->box.x * s, at.y + item->box.y * s, item->box.w * s, item->box.h * s},
                             stage_.size());
      if (!hasWordCharacter(e.name) || e.bounds.w <= 0 || e.bounds.h <= 0 || covered(o, e.bounds)) continue;
      (e.role == AccessRole::Heading ? headings_ : texts_).push_back(std::move(e));
    }
  }

  void order() {
    auto byReading = [](const AccessEntry& a, const AccessEntry& b) {
      return readingKey(a.bounds) < readingKey(b.bounds);
    };
    // Texts keep the order they were written in: the layouts are written in reading order,
    // a column at a time, which no sorting by position could recover.
    std::stable_sort(headings_.begin(), headings_.end(), byReading);
    std::erase_if(texts_, [&](const AccessEntry& t) {
      return std::any_of(controls_.begin(), controls_.end(), [&](const AccessEntry& c) { return c.name == t.name; });
    });
    std::map<std::string, size_t> fieldPlace;
    const std::vector<std::string> fields = stage_.fieldOrder ? stage_.fieldOrder() : std::vector<std::string>{};
    for (size_t i = 0; i < fields.size(); ++i) fieldPlace.emplace(fields[i], i);
    auto place = [&](const AccessEntry& e) {
      auto it = fieldPlace.find(e.id);
      return it == fieldPlace.end() || e.role != AccessRole::Field ? fieldPlace.size() : it->second;
    };
    std::stable_sort(controls_.begin(), controls_.end(), [&](const AccessEntry& a, const AccessEntry& b) {
      if (rank(a.role) != rank(b.role)) return rank(a.role) < rank(b.role);
      if (place(a) != place(b)) return place(a) < place(b);
      return byReading(a, b);
    });
    for (auto* list : {&headings_, &written_, &texts_, &controls_}) {
      for (auto& e : *list) view_.entries.push_back(std::move(e));
    }
  }

  const Stage& stage_;
  AccessView view_;
  std::vector<AccessEntry> headings_, written_, texts_, controls_;
};

}  // namespace

const char* roleName(AccessRole role) {
  for (const auto& r : kRoles) {
    if (r.role == role) return r.word;
  }
  return "none";
}

AccessRole roleFromName(const std::string& word) {
  for (const auto& r : kRoles) {
    if (word == r.word) return r.role;
  }
  return AccessRole::None;
}

bool AccessEntry::focusable() const {
  return object != nullptr && role != AccessRole::Output && role != AccessRole::Text && role != AccessRole::Heading &&
         role != AccessRole::Dialog && role != AccessRole::None;
}

std::vector<const AccessEntry*> AccessView::focusOrder() const {
  std::vector<const AccessEntry*> out;
  for (const auto& e : entries) {
    if (e.focusable()) out.push_back(&e);
  }
  return out;
}

const AccessEntry* AccessView::find(const DisplayObject* object) const {
  for (const auto& e : entries) {
    if (object != nullptr && e.object == object) return &e;
  }
  return nullptr;
}

AccessView describeStage(const Stage& stage) { return Describer(stage).run(); }

std::string flattenMarkup(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool marker = (c == '_' || c == '^' || c == '~' || c == '*') && i + 1 < text.size() && text[i + 1] == '{';
    if (!marker) {
      out += c;
      continue;
    }
    const size_t close = text.find('}', i + 2);
    const std::string inner = text.substr(i + 2, close == std::string::npos ? std::string::npos : close - i - 2);
    if (c == '_') {
      out += smallForm(inner, subscripts());
    } else if (c == '^') {
      out += smallForm(inner, superscripts());
    } else if (c == '~') {
      out += flattenMarkup(inner) + "\u20D7";  // the arrow of a vector, over its letter
    } else {
      out += flattenMarkup(inner);
    }
    if (close == std::string::npos) break;
    i = close;
  }
  return out;
}

}  // namespace cargas::rt
