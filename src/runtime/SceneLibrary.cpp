/*
 * Turns layout text into live scenes and symbols, in Spanish or English and in landscape or
 * portrait. Loading files the definitions by kind and name, either parsed at once or kept as spans
 * of a shared text that are parsed on first use. A build looks the name up, then walks the body
 * recursively: controls become objects, shapes become items, and uses of symbols are expanded in
 * place. Switching the arrangement builds a second copy, checks that its structure matches, and
 * copies only its geometry onto the live objects. The lookups and builds are const yet update
 * shared state (bodies read, errors seen, the budget of uses), so one build has to end before the
 * next begins.
 */
#include "runtime/SceneLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/TextField.h"

namespace cargas::rt {
namespace {

// Levels are counted for controls as well as symbol uses, but the limit is tested only at a use:
// one met at depth 15 is expanded, one at depth 16 is refused.
constexpr int kMaxDepth = 16;
// The depth limit alone does not bound the work: symbols that each use the next one ten times over
// ten levels would ask for 10^10 expansions. This budget is shared by the whole build.
constexpr long kMaxUsesPerBuild = 20000;
// A float holds this number exactly, so clamping to it and casting to int loses nothing.
constexpr int kMaxFrames = 1000000;

// A timeline's frame number from a layout number: a whole number from 0 to kMaxFrames,
// since a larger, negative or not-a-number value does not fit an int (0 is no frame).
int frameNumber(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, 0.f, float(kMaxFrames))); }

// The name must be longer than the suffix, so "_EN" alone counts as a Spanish name and baseName()
// cannot return an empty string for it.
bool endsWithEn(const std::string& name) { return name.size() > 3 && name.compare(name.size() - 3, 3, "_EN") == 0; }

// "a|b": the Spanish and English forms of a value; a value without '|' serves both.
std::string pickLanguage(const std::string& value, Language lang) {
  // Only the first bar splits: "a|b|c" gives "a" in Spanish and "b|c" in English.
  size_t bar = value.find('|');
  if (bar == std::string::npos) return value;
  return lang == Language::Spanish ? value.substr(0, bar) : value.substr(bar + 1);
}

// First and last frame, both included: "" is 1 to INT_MAX, "5" is 5 to 5, "5-" is 5 to INT_MAX and
// "5-9" is 5 to 9.
std::pair<int, int> parseFrames(const std::string& s) {
  if (s.empty()) return {1, INT_MAX};
  size_t dash = s.find('-');
  // atoi stops at the dash, so "5-9" yields 5 here without cutting the string first.
  int a = std::atoi(s.c_str());
  if (dash == std::string::npos) return {a, a};
  std::string rest = s.substr(dash + 1);
  return {a, rest.empty() ? INT_MAX : std::atoi(rest.c_str())};
}

// The numbers of a polygon's "x,y x,y …", read as the renderer reads them.
bool pointsInRange(const std::string& points) {
  // The flag can only go from true to false, so one bad number decides the result; a string
  // without numbers counts as in range.
  bool inRange = true;
  forEachNumber(points, [&](float v) { inRange = inRange && std::isfinite(v) && std::fabs(v) <= kMaxLayoutNumber; });
  return inRange;
}

}  // namespace

// Accepts '#' and six hexadecimal digits: "#1B2333" gives 0x1B2333, while "#FFF" has the wrong
// length and gives the fallback. An empty text gives the fallback too, which is how callers set
// their defaults.
Color parseColor(const std::string& text, Color fallback) {
  if (text.size() != 7 || text[0] != '#') return fallback;
  char* end = nullptr;
  // strtoul stops at the first character that is no hexadecimal digit, so "#12345G" leaves end on
  // the G and the fallback is returned.
  unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
  return *end == '\0' ? static_cast<Color>(v) : fallback;
}

// The suffix of the requested name is what selects the language: "menu_EN" is English, "menu"
// Spanish.
Language SceneLibrary::languageOf(const std::string& name) {
  return endsWithEn(name) ? Language::English : Language::Spanish;
}

// Both languages share one definition: "menu_EN" and "menu" are both looked up as "menu".
std::string SceneLibrary::baseName(const std::string& name) {
  return endsWithEn(name) ? name.substr(0, name.size() - 3) : name;
}

// A scene built again raises its errors again; they are kept and passed on once.
void SceneLibrary::addError(const std::string& line) const {
  // The exact text of the line is the key, so the same message from another origin is still a
  // separate error.
  if (!seenErrors_.insert(line).second) return;
  errors_.push_back(line);
  if (sink_) sink_(line);
}

void SceneLibrary::error(const LayoutNode& node, const std::string& message) const {
  addError(node.origin + ": " + message);
}

void SceneLibrary::fileError(const std::string& fileName, const std::string& message) {
  addError(fileName + ": " + message);
}

// A parameter the use did not give would silently become 0 or a literal "${p}".
void SceneLibrary::reportUnfilled(const LayoutNode& expanded, const LayoutNode& use) const {
  // Names the first marker left in a token: in "${w}" the marker starts at 0 and closes at 3, so
  // one character, "w", is taken. The error is placed at the use, where the value has to be added,
  // and mentions the symbol's own line in brackets.
  auto check = [&](const std::string& token, const LayoutNode& where) {
    const size_t at = token.find("${");
    if (at == std::string::npos) return;
    const size_t close = token.find('}', at);
    error(use, "symbol '" + use.args[0] + "' needs " +
                   token.substr(at + 2, close == std::string::npos ? std::string::npos : close - at - 2) + "= (" +
                   where.origin + ")");
  };
  // Starts with the body, so markers on the symbol's own first line are not looked at; nested
  // lines are checked against the same use.
  for (const auto& line : expanded.body) {
    for (const auto& a : line.args) check(a, line);
    for (const auto& [k, v] : line.opts) check(v, line);
    if (!line.body.empty()) reportUnfilled(line, use);
  }
}

// Parses everything at once. Errors do not stop the load: whatever nodes the parser delivered are
// still added.
void SceneLibrary::load(const std::string& text, const std::string& fileName) {
  std::vector<LayoutNode> nodes;
  std::vector<std::string> parseErrors;
  parseLayout(text, fileName, nodes, parseErrors);
  for (const auto& e : parseErrors) addError(e);
  for (auto& node : nodes) add(std::move(node), nullptr);
}

// Registers scenes, symbols and strings by name and leaves their bodies unparsed until they are
// needed. The caller may pass a ready index; with an empty one the text is indexed here.
void SceneLibrary::loadDeferred(std::string text, const std::string& fileName, std::span<const LayoutEntry> index) {
  // The text moves into a shared block that every unread definition points to, so it lives as long
  // as one of them may still have to be parsed.
  auto source = std::make_shared<const Source>(Source{std::move(text), fileName});
  const std::string& shared = source->text;
  // Has to outlive the loop below, since index may become a view onto this vector.
  std::vector<LayoutEntry> found;
  if (index.empty()) {
    // Text that cannot be indexed is loaded whole, so its errors come from the full parser.
    if (!indexLayout(shared, found)) return load(shared, fileName);
    index = found;
  }
  for (const LayoutEntry& entry : index) {
    std::string name(entry.name);
    if (entry.kind == LayoutEntryKind::Scene || entry.kind == LayoutEntryKind::Symbol) {
      // Only what add() needs; the whole node, first line included, comes with the body.
      LayoutNode head;
      head.keyword = entry.kind == LayoutEntryKind::Scene ? "scene" : "symbol";
      head.origin = fileName + ":" + std::to_string(entry.span.line);
      head.args.push_back(std::move(name));
      // Without this flag add() would file the portrait version under the landscape definitions
      // and replace the one there.
      if (entry.portrait) head.args.emplace_back("portrait");
      add(std::move(head), std::make_shared<Unread>(Unread{source, entry.span}));
      continue;
    }
    // A key met again is read whole, so it is reported as the whole text reports it.
    if (entry.kind == LayoutEntryKind::String) {
      // try_emplace does not touch an existing entry, so the first definition of a key stays and a
      // repeated one goes on to be parsed below, where addText() reports it.
      if (auto [it, fresh] = texts_.try_emplace(std::move(name)); fresh) {
        it->second.unread = std::make_shared<Unread>(Unread{source, entry.span});
        continue;
      }
    }
    // What gets here, such as a timeline, is parsed now. timeline() is a plain map lookup and has
    // no step that could read a body later.
    std::vector<LayoutNode> nodes;
    std::vector<std::string> parseErrors;
    parseLayoutPart(shared, entry.span, fileName, nodes, parseErrors);
    for (const auto& e : parseErrors) addError(e);
    for (auto& node : nodes) add(std::move(node), nullptr);
  }
}

// Files a node by its keyword. A later scene, symbol or timeline replaces an earlier one of the
// same name, whereas a string keeps its first definition. unread is null when the node is already
// complete.
void SceneLibrary::add(LayoutNode node, std::shared_ptr<Unread> unread) {
  // A copy, because node is moved into the map below while the name is still needed as the key.
  const std::string name = node.args.empty() ? "" : node.args[0];
  const bool portrait = node.has("portrait");
  if (name.empty()) {
    error(node, "'" + node.keyword + "' needs a name");
  } else if (node.keyword == "timeline") {
    addTimeline(node);
  } else if (node.keyword == "symbol") {
    (portrait ? portraitSymbols_ : symbols_)[name] = {std::move(node), std::move(unread)};
  } else if (node.keyword == "scene") {
    (portrait ? portraitScenes_ : scenes_)[name] = {std::move(node), std::move(unread)};
  } else if (node.keyword == "string") {
    addText(node);
  } else {
    error(node, "unknown top-level '" + node.keyword + "'");
  }
}

// Parses one deferred body. The pointer passed in must not be null and is null afterwards, so a
// caller that wants to read the body again has to pass a copy.
std::vector<LayoutNode> SceneLibrary::read(std::shared_ptr<Unread>& unread) const {
  const std::shared_ptr<Unread> taken = std::move(unread);
  std::vector<LayoutNode> nodes;
  std::vector<std::string> parseErrors;
  parseLayoutPart(taken->source->text, taken->span, taken->source->fileName, nodes, parseErrors);
  for (const auto& e : parseErrors) addError(e);
  return nodes;
}

// Gives the complete node of a definition, parsing its body first if necessary. For a deferred
// scene the body behind the returned reference lasts only until letGo().
const LayoutNode& SceneLibrary::parsed(const Definition& d) const {
  if (d.unread && !d.held) {
    // A screen's own body serves one build per entry, so it goes once built and its text
    // stays to be read again; the symbols many screens share stay parsed.
    const bool screen = d.node.keyword == "scene";
    // read() empties whichever pointer it gets. A scene hands over this copy and keeps d.unread
    // for the next build; a symbol hands over its own, so the condition above is false from then
    // on.
    std::shared_ptr<Unread> kept = d.unread;
    std::vector<LayoutNode> nodes = read(screen ? kept : d.unread);
    // If the parser delivers nothing, the head from loadDeferred() stays, with its name and an
    // empty body, and the scene or symbol builds empty.
    if (!nodes.empty()) d.node = std::move(nodes.front());
    d.held = true;
    // Remembered so that letGo() can drop the body after the build.
    if (screen) lent_.push_back(&d);
    ++bodiesRead_;
  }
  return d.node;
}

// Counts deferred scenes whose body is in memory now. Scenes that came through load() have no
// unread part and are not counted.
int SceneLibrary::screenBodiesHeld() const {
  int held = 0;
  for (const auto* scenes : {&scenes_, &portraitScenes_}) {
    for (const auto& [name, d] : *scenes) held += d.unread && d.held ? 1 : 0;
  }
  return held;
}

// Must run after buildInto() or outlineInto() has returned, since both iterate over the bodies
// freed here.
void SceneLibrary::letGo() const {
  for (const Definition* d : lent_) {
    // Assigning a new vector gives the memory back; clear() would keep the capacity.
    d->node.body = std::vector<LayoutNode>();
    d->held = false;
  }
  lent_.clear();
}

// Tells whether a symbol's body holds a "${" marker anywhere, and remembers the answer in the
// definition. Symbols without one can be built straight from their shared parse, with no copy and
// no check for missing values.
bool SceneLibrary::needsFilling(const Definition& d) const {
  if (d.fill == Definition::Fill::Unknown) {
    std::function<bool(const LayoutNode&)> holds = [&](const LayoutNode& n) {
      auto marked = [](const std::string& t) { return t.find("${") != std::string::npos; };
      for (const auto& a : n.args)
        if (marked(a)) return true;
      for (const auto& [k, v] : n.opts)
        if (marked(v)) return true;
      for (const auto& b : n.body)
        if (holds(b)) return true;
      return false;
    };
    bool some = false;
    for (const auto& line : parsed(d).body) some = some || holds(line);
    d.fill = some ? Definition::Fill::Some : Definition::Fill::None;
  }
  return d.fill == Definition::Fill::Some;
}

// Relies on add() having refused nodes without a name, so args[0] exists. Both options must be
// present, but their values may be empty.
void SceneLibrary::addText(const LayoutNode& node) {
  const std::string& key = node.args[0];
  if (!node.opts.count("es") || !node.opts.count("en")) {
    error(node, "string '" + key + "' needs both es= and en=");
  } else if (texts_.count(key)) {
    error(node, "string '" + key + "' is defined twice");
  } else {
    texts_[key] = {node.opt("es"), node.opt("en"), nullptr};
  }
}

// Fills in a deferred text on first use. read() clears t.unread, so later calls return the stored
// forms, also when the reading failed.
const SceneLibrary::Texts& SceneLibrary::parsed(const std::string& key, const Texts& t) const {
  if (t.unread) {
    const std::vector<LayoutNode> nodes = read(t.unread);
    if (nodes.size() == 1 && nodes[0].opts.count("es") && nodes[0].opts.count("en")) {
      t.spanish = nodes[0].opt("es");
      t.english = nodes[0].opt("en");
    } else {
      // Never so in a text the build read; shown as an unknown key would be.
      if (!nodes.empty()) error(nodes[0], "string '" + key + "' needs both es= and en=");
      t.spanish = t.english = "[" + key + "]";
    }
  }
  return t;
}

bool SceneLibrary::hasText(const std::string& key) const { return texts_.count(key) != 0; }

// An unknown key comes back in brackets, so "greeting" shows as "[greeting]" on screen instead of
// as an empty spot.
std::string SceneLibrary::text(const std::string& key, Language lang) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return "[" + key + "]";
  const Texts& t = parsed(key, it->second);
  return lang == Language::Spanish ? t.spanish : t.english;
}

std::vector<std::string> SceneLibrary::textKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : texts_) keys.push_back(key);
  return keys;
}

// Replaces "{key}" by its value: "Hola {n}, {x}" with n=Ana gives "Hola Ana, {x}", since an
// unknown key stays as written. Inserted values are not searched again, so a value that contains
// braces is not expanded.
std::string fillTemplate(const std::string& pattern, const std::map<std::string, std::string>& values) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const size_t open = pattern.find('{', i);
    // Passing npos on when there is no opening brace lets the one test below cover both a missing
    // "{" and a missing "}". The rest of the pattern is then copied as it stands.
    const size_t close = open == std::string::npos ? open : pattern.find('}', open);
    if (close == std::string::npos) break;
    out.append(pattern, i, open - i);
    auto it = values.find(pattern.substr(open + 1, close - open - 1));
    if (it != values.end()) {
      out += it->second;
    } else {
      out.append(pattern, open, close - open + 1);
    }
    i = close + 1;
  }
  out.append(pattern, i, std::string::npos);
  return out;
}

void SceneLibrary::addTimeline(const LayoutNode& node) {
  auto tl = std::make_shared<ClipTimeline>();
  tl->name = node.args[0];
  // A timeline has at least one frame, also when frames= is 0, negative or not a number.
  tl->totalFrames = std::max(1, frameNumber(node.num("frames", 1)));
  tl->loop = node.has("loop");
  tl->autoplay = node.has("autoplay");
  for (const auto& line : node.body) {
    // A label without its frame number does not match here and ends up in the unknown-line error
    // below.
    if (line.keyword == "label" && line.args.size() >= 2) {
      tl->labels[line.args[0]] = frameNumber(line.arg(1, 1));
    } else if (line.keyword == "stop") {
      for (size_t i = 0; i < line.args.size(); ++i) tl->stops.insert(frameNumber(line.arg(i, 1)));
    } else if (line.keyword == "key") {
      Keyframe k;
      k.frame = frameNumber(line.arg(0, 1));
      k.dx = line.num("dx", 0);
      k.dy = line.num("dy", 0);
      k.alpha = line.num("alpha", 1);
      k.scale = line.num("scale", 1);
      tl->keys.push_back(k);
    } else {
      error(line, "unknown timeline line '" + line.keyword + "'");
    }
  }
  // Keys may be written in any order in the layout; they are stored by rising frame.
  std::sort(tl->keys.begin(), tl->keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  // A second timeline of the same name replaces the map entry, but whoever holds the earlier
  // pointer keeps that timeline alive.
  timelines_[tl->name] = tl;
}

// Null for an unknown name; buildObject() then puts an empty timeline in its place.
std::shared_ptr<const ClipTimeline> SceneLibrary::timeline(const std::string& name) const {
  auto it = timelines_.find(name);
  if (it == timelines_.end()) return nullptr;
  return it->second;
}

// Looks at the landscape definitions only, so a scene that exists just in portrait is not found.
// buildScene() needs the landscape one as well.
bool SceneLibrary::hasScene(const std::string& name) const { return scenes_.count(baseName(name)) > 0; }
bool SceneLibrary::hasSymbol(const std::string& name) const { return symbols_.count(baseName(name)) > 0; }

// Follows the given scenes and symbols through their uses without building anything, and lists
// what is not defined: each missing name once, with the place where it was first met. Portrait
// versions are not walked.
std::vector<std::string> SceneLibrary::missing(const std::vector<std::string>& scenes,
                                               const std::vector<std::string>& symbols) const {
  std::vector<std::string> out;
  // reported keeps the result free of duplicates. walked makes each symbol's body be visited once,
  // which also ends the recursion when symbols use each other.
  std::set<std::string> reported, walked;
  auto lack = [&](const std::string& what, const std::string& where) {
    if (reported.insert(what).second) out.push_back(what + (where.empty() ? "" : " (" + where + ")"));
  };
  // Declared before it is defined because useSymbol and walk call each other.
  std::function<void(const std::vector<LayoutNode>&)> walk;
  auto useSymbol = [&](const std::string& name, const std::string& where) {
    // A name with a parameter in it is known only once a use fills it, so it cannot be judged
    // here.
    if (name.find("${") != std::string::npos) return;
    auto it = symbols_.find(name);
    if (it == symbols_.end()) return lack("symbol '" + name + "'", where);
    if (walked.insert(name).second) walk(parsed(it->second).body);
  };
  walk = [&](const std::vector<LayoutNode>& body) {
    for (const auto& node : body) {
      if (node.keyword == "use" && !node.args.empty()) useSymbol(node.args[0], node.origin);
      if (node.keyword == "clip") {
        // The same default as in buildObject(): a clip that names no timeline needs one called
        // "still".
        const std::string tl = node.opt("timeline", "still");
        if (tl.find("${") == std::string::npos && !timelines_.count(tl)) lack("timeline '" + tl + "'", node.origin);
      }
      walk(node.body);
    }
  };
  for (const auto& name : scenes) {
    auto it = scenes_.find(baseName(name));
    if (it == scenes_.end()) lack("scene '" + name + "'", "");
    else walk(parsed(it->second).body);
  }
  for (const auto& name : symbols) useSymbol(baseName(name), "");
  return out;
}

std::vector<std::string> SceneLibrary::layoutNames() const {
  std::vector<std::string> out;
  for (const auto& [name, node] : scenes_) out.push_back(name);
  return out;
}

// Returns null for an unknown scene. A portrait request without a portrait version yields the
// landscape one, and scene->arrangement tells which was built.
std::unique_ptr<Scene> SceneLibrary::buildScene(const std::string& name, Arrangement arrangement) const {
  auto it = scenes_.find(baseName(name));
  if (it == scenes_.end()) return nullptr;
  if (arrangement == Arrangement::Portrait) {
    auto twin = portraitScenes_.find(baseName(name));
    if (twin == portraitScenes_.end()) arrangement = Arrangement::Landscape;
    else it = twin;
  }
  const Language lang = languageOf(name);
  auto scene = std::make_unique<Scene>(name, lang);
  scene->arrangement = arrangement;
  // The background must come from parsed(): the head of a deferred scene carries no options until
  // its body has been read.
  scene->background = parseColor(parsed(it->second).opt("bg"), 0xFFFFFF);
  // Static artwork of the scene goes into one passive group at the bottom.
  auto art = std::make_shared<DisplayObject>(ObjectKind::Group, "");
  art->mouseEnabled = false;
  const StageSize size = stageSize(arrangement);
  art->bounds = {0, 0, size.w, size.h};
  // Goes in first, so it is object 0 of the scene. The build below puts loose shapes into its
  // items and controls behind it in the list.
  scene->objects.push_back(art);
  Context ctx{lang};
  ctx.portrait = arrangement == Arrangement::Portrait;
  // The budget starts afresh with each build; otherwise earlier builds would use it up for later
  // ones.
  usesLeft_ = kMaxUsesPerBuild;
  buildInto(parsed(it->second).body, ctx, scene->objects, nullptr, &art->items);
  letGo();
  return scene;
}

// Lists the names and kinds that a landscape buildScene() would create, in the same order, without
// creating objects or reporting errors in the structure. Any change to how buildInto() walks a
// body has to be repeated in outlineInto().
std::vector<std::pair<std::string, ObjectKind>> SceneLibrary::outline(const std::string& name) const {
  std::vector<std::pair<std::string, ObjectKind>> out;
  auto it = scenes_.find(baseName(name));
  if (it == scenes_.end()) return out;
  out.emplace_back("", ObjectKind::Group);  // the scene's artwork
  Context ctx{languageOf(name)};
  usesLeft_ = kMaxUsesPerBuild;
  outlineInto(parsed(it->second).body, nullptr, ctx, out);
  letGo();
  return out;
}

// Walks the layout as buildInto() and buildObject() do, with the same limits, filling in a
// symbol's values only where a name or a nested use needs them.
void SceneLibrary::outlineInto(const std::vector<LayoutNode>& body, const std::map<std::string, std::string>* params,
                               const Context& ctx, std::vector<std::pair<std::string, ObjectKind>>& out) const {
  // At scene level there are no parameters and the text is used as it is; inside a symbol the
  // values of its use are put in.
  auto filled = [&](const std::string& text) { return params == nullptr ? text : substituteText(text, *params); };
  for (const auto& node : body) {
    const std::string& kw = node.keyword;
    if (kw == "clip" || kw == "button" || kw == "field" || kw == "group") {
      if (node.args.empty()) continue;
      const ObjectKind kind = kw == "clip"     ? ObjectKind::Clip
                              : kw == "button" ? ObjectKind::Button
                              : kw == "field"  ? ObjectKind::TextField
                                               : ObjectKind::Group;
      out.emplace_back(pickLanguage(filled(node.args[0]), ctx.language), kind);
      // Linking to ctx keeps the chain of open symbols unbroken through a control, so a symbol
      // that uses itself inside a group is still noticed.
      const Context inner{ctx.language, 0, 0, ctx.portrait, ctx.depth + 1, &ctx};
      outlineInto(node.body, params, inner, out);
    } else if (kw == "use" && !node.args.empty()) {
      auto it = symbols_.find(filled(node.args[0]));
      if (it == symbols_.end()) continue;
      bool cycle = false;
      for (const Context* c = &ctx; c != nullptr && !cycle; c = c->outer) cycle = c->symbol && *c->symbol == it->first;
      // The order matters: a use refused as a cycle or as too deep takes nothing from the budget,
      // just as in buildInto(). Otherwise the two walks could stop at different places.
      if (cycle || ctx.depth >= kMaxDepth || usesLeft_ <= 0 || --usesLeft_ == 0) continue;
      std::map<std::string, std::string> values;
      // Values are filled in before they are handed down, so w=${w} in a nested use passes on the
      // outer symbol's value and not the marker.
      for (const auto& [key, value] : node.opts) values.emplace(key, filled(value));
      Context inner = ctx;
      inner.depth += 1;
      inner.outer = &ctx;
      inner.symbol = &it->first;
      outlineInto(parsed(it->second).body, &values, inner, out);
    }
  }
}

ObjectPtr SceneLibrary::buildSymbol(const std::string& name) const {
  ObjectPtr piece = buildSymbolIn(name, Arrangement::Landscape);
  // Keeps the full name, suffix included, so that arrange() can later rebuild the piece in the
  // same language.
  if (piece) piece->symbol = name;
  return piece;
}

// Builds a symbol on its own and returns its first object; further objects and loose shapes are
// dropped. Null if the symbol is unknown or holds no object. Unlike buildScene(), it does not fall
// back to landscape.
ObjectPtr SceneLibrary::buildSymbolIn(const std::string& name, Arrangement arrangement) const {
  const auto& from = arrangement == Arrangement::Portrait ? portraitSymbols_ : symbols_;
  auto it = from.find(baseName(name));
  if (it == from.end()) return nullptr;
  Context ctx{languageOf(name)};
  ctx.portrait = arrangement == Arrangement::Portrait;
  usesLeft_ = kMaxUsesPerBuild;
  std::vector<ObjectPtr> objects;
  std::vector<Item> items;
  buildInto(parsed(it->second).body, ctx, objects, nullptr, &items);
  letGo();
  if (objects.empty()) return nullptr;
  return objects.front();
}

namespace {

std::string describe(const DisplayObject& o) { return "'" + o.name() + "'"; }

// Live objects may hold more than their layout gives (a note the app writes into its
// group); `live` accepts such additions after what the twin holds.
std::string itemsMismatch(const std::vector<Item>& a, const std::vector<Item>& b, const DisplayObject& owner,
                          bool live) {
  // A live list may be longer than its twin but not shorter, since the twin's items are matched by
  // position from the start.
  if (live ? a.size() < b.size() : a.size() != b.size()) {
    return "object " + describe(owner) + " has " + std::to_string(a.size()) + " items, its twin " +
           std::to_string(b.size());
  }
  for (size_t i = 0; i < b.size(); ++i) {
    if (a[i].kind != b[i].kind) return "item " + std::to_string(i + 1) + " of " + describe(owner) + " differs in kind";
  }
  return "";
}

// Anything but geometry that differs between an object and its twin, depth first.
std::string objectMismatch(const DisplayObject& a, const DisplayObject& b, bool live) {
  // Names are part of the match, so two siblings that swap places in the portrait layout make the
  // twin unusable.
  if (a.name() != b.name() || a.kind() != b.kind())
    return "object " + describe(a) + " meets " + describe(b) + " in its twin";
  std::string why = itemsMismatch(a.items, b.items, a, live);
  if (why.empty() && a.kind() == ObjectKind::Button) {
    // Both kinds are known to be equal by now, so the cast holds for a and b alike.
    const auto& sa = static_cast<const Button&>(a).states;
    const auto& sb = static_cast<const Button&>(b).states;
    for (size_t s = 0; s < sa.size() && why.empty(); ++s) why = itemsMismatch(sa[s], sb[s], a, live);
  }
  if (!why.empty()) return why;
  if (live ? a.children.size() < b.children.size() : a.children.size() != b.children.size()) {
    return "object " + describe(a) + " holds another number of objects in its twin";
  }
  // Runs over the twin's children; extra live children come after them and are left out of the
  // comparison.
  for (size_t i = 0; i < b.children.size(); ++i) {
    why = objectMismatch(*a.children[i], *b.children[i], live);
    if (!why.empty()) return why;
  }
  return "";
}

std::string objectsMismatch(const std::vector<ObjectPtr>& a, const std::vector<ObjectPtr>& b, bool live) {
  // The number of top-level objects must be equal even for a live scene; only what lies inside an
  // object may have grown.
  if (a.size() != b.size())
    return "the twin holds " + std::to_string(b.size()) + " top-level objects, not " + std::to_string(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    std::string why = objectMismatch(*a[i], *b[i], live);
    if (!why.empty()) return why;
  }
  return "";
}

// Pairs items by position up to the shorter list, so items the app added at the end keep their own
// geometry.
void copyItems(std::vector<Item>& live, const std::vector<Item>& twin) {
  for (size_t i = 0; i < live.size() && i < twin.size(); ++i) {
    live[i].box = twin[i].box;
    live[i].fontSize = twin[i].fontSize;
    live[i].wrap = twin[i].wrap;
    live[i].fit = twin[i].fit;
    live[i].align = twin[i].align;
    live[i].radius = twin[i].radius;
    live[i].points = twin[i].points;
  }
}

// Places, sizes and type sizes only: texts, colours, visibility, frames and states stay.
void copyGeometry(DisplayObject& live, const DisplayObject& twin, Arrangement arrangement) {
  live.bounds = twin.bounds;
  live.hitHoles = twin.hitHoles;
  live.overlayHoles = twin.overlayHoles;
  live.opensLeft = twin.opensLeft;
  // Set on each object that has a partner in the twin; the early return in arrange() for a single
  // piece depends on it.
  live.arrangement = arrangement;
  copyItems(live.items, twin.items);
  if (live.kind() == ObjectKind::Button) {
    auto& sl = static_cast<Button&>(live).states;
    const auto& st = static_cast<const Button&>(twin).states;
    for (size_t s = 0; s < sl.size(); ++s) copyItems(sl[s], st[s]);
  } else if (live.kind() == ObjectKind::TextField) {
    auto& fl = static_cast<TextField&>(live);
    const auto& ft = static_cast<const TextField&>(twin);
    fl.fontSize = ft.fontSize;
    fl.align = ft.align;
  }
  for (size_t i = 0; i < live.children.size() && i < twin.children.size(); ++i) {
    copyGeometry(*live.children[i], *twin.children[i], arrangement);
  }
}

}  // namespace

bool SceneLibrary::hasPortrait(const std::string& scene) const { return portraitScenes_.count(baseName(scene)) > 0; }
bool SceneLibrary::hasPortraitSymbol(const std::string& symbol) const {
  return portraitSymbols_.count(baseName(symbol)) > 0;
}

std::vector<std::string> SceneLibrary::portraitScenes() const {
  std::vector<std::string> out;
  for (const auto& [name, node] : portraitScenes_) out.push_back(name);
  return out;
}

std::vector<std::string> SceneLibrary::portraitSymbols() const {
  std::vector<std::string> out;
  for (const auto& [name, node] : portraitSymbols_) out.push_back(name);
  return out;
}

// Moves a live scene to the other arrangement while its state stays. False means the scene was
// left untouched.
bool SceneLibrary::arrange(Scene& scene, Arrangement arrangement) const {
  if (scene.arrangement == arrangement) return true;
  // Needed because buildScene() would fall back to landscape, and landscape geometry would then be
  // marked as portrait.
  if (arrangement == Arrangement::Portrait && !hasPortrait(scene.name())) return false;
  auto twin = buildScene(scene.name(), arrangement);
  // The whole scene is compared before the first change, so a mismatch deep inside cannot leave it
  // half rearranged.
  if (!twin || !objectsMismatch(scene.objects, twin->objects, true).empty()) return false;
  for (size_t i = 0; i < scene.objects.size(); ++i) copyGeometry(*scene.objects[i], *twin->objects[i], arrangement);
  scene.arrangement = arrangement;
  return true;
}

bool SceneLibrary::arrange(DisplayObject& piece, Arrangement arrangement) const {
  if (piece.arrangement == arrangement) return true;
  // Only pieces from buildSymbol() carry the name needed to build a twin.
  if (piece.symbol.empty()) return false;
  ObjectPtr twin = buildSymbolIn(piece.symbol, arrangement);
  if (!twin || !objectMismatch(piece, *twin, true).empty()) return false;
  copyGeometry(piece, *twin, arrangement);
  return true;
}

// Compares the two layouts strictly, with equal counts throughout. An empty result means they
// match; otherwise it describes the first difference.
std::string SceneLibrary::twinMismatch(const std::string& name, bool symbol) const {
  if (symbol) {
    ObjectPtr a = buildSymbolIn(name, Arrangement::Landscape), b = buildSymbolIn(name, Arrangement::Portrait);
    if (!a || !b) return "no symbol '" + name + "' in both arrangements";
    return objectMismatch(*a, *b, false);
  }
  auto a = buildScene(name, Arrangement::Landscape), b = buildScene(name, Arrangement::Portrait);
  // The last condition catches the fallback of buildScene(): without it a scene lacking a portrait
  // version would be compared with itself and pass.
  if (!a || !b || b->arrangement != Arrangement::Portrait) return "no scene '" + name + "' in both arrangements";
  return objectsMismatch(a->objects, b->objects, false);
}

// Walks one body and sorts its lines: controls go to owner, or to objects when there is no owner,
// shapes go to items, and a use recurses into the symbol with the same targets. A symbol's
// contents thus land directly where the use stands. A faulty line is reported and skipped, and the
// rest is still built.
void SceneLibrary::buildInto(const std::vector<LayoutNode>& body, const Context& ctx, std::vector<ObjectPtr>& objects,
                             DisplayObject* owner, std::vector<Item>* items) const {
  for (const auto& node : body) {
    const std::string& kw = node.keyword;
    if (kw == "clip" || kw == "button" || kw == "field" || kw == "group") {
      ObjectPtr obj = buildObject(node, ctx);
      if (!obj) continue;
      if (owner != nullptr) owner->addChild(obj);
      else objects.push_back(obj);
    } else if (kw == "use") {
      if (node.args.empty()) {
        error(node, "'use' needs a symbol name");
        continue;
      }
      // The name is taken as written, without baseName(), and must exist in landscape even for a
      // portrait build.
      auto it = symbols_.find(node.args[0]);
      if (it == symbols_.end()) {
        error(node, "unknown symbol '" + node.args[0] + "'");
        continue;
      }
      if (ctx.portrait) {
        // A symbol without a portrait version is used in its landscape form.
        auto twin = portraitSymbols_.find(node.args[0]);
        if (twin != portraitSymbols_.end()) it = twin;
      }
      bool cycle = false;
      // Climbs through the contexts of the calls still running. If a uses b and b uses a, the
      // chain at the second a holds b and a, so it is refused.
      for (const Context* c = &ctx; c != nullptr && !cycle; c = c->outer)
        cycle = c->symbol && *c->symbol == node.args[0];
      if (cycle) {
        error(node, "symbol '" + node.args[0] + "' uses itself");
        continue;
      }
      if (ctx.depth >= kMaxDepth) {
        error(node, "symbols nested too deep");
        continue;
      }
      if (usesLeft_ <= 0) continue;  // reported once, when the budget ran out
      // The use that brings the counter to 0 is reported and not expanded, so 19999 uses go
      // through and the error appears once.
      if (--usesLeft_ == 0) {
        error(node, "too many symbol uses in one build");
        continue;
      }
      Context inner = ctx;
      // Offsets add up over nested uses: a rect at x 5, in a symbol used at 20, inside one used at
      // 100, ends at 125.
      inner.dx += node.arg(1, 0);
      inner.dy += node.arg(2, 0);
      inner.depth += 1;
      inner.outer = &ctx;
      // Points at the key in the map, which stays in place while the inner build runs.
      inner.symbol = &it->first;
      if (!needsFilling(it->second)) {
        buildInto(parsed(it->second).body, inner, objects, owner, items);
        continue;
      }
      // A filled copy for this use alone; the shared parse keeps its markers for the next use with
      // other values.
      LayoutNode expanded = substitute(parsed(it->second), node.opts);
      reportUnfilled(expanded, node);
      buildInto(expanded.body, inner, objects, owner, items);
    } else if (kw == "hole") {
      if (owner == nullptr) {
        error(node, "'hole' belongs inside a control");
        continue;
      }
      // Shifted by the same offset as items, so a hole that comes from a symbol stays aligned with
      // the shapes around it.
      const Rect hole{node.arg(0) + ctx.dx, node.arg(1) + ctx.dy, node.arg(2), node.arg(3)};
      (node.has("overlay") ? owner->overlayHoles : owner->hitHoles).push_back(hole);
    } else {
      Item item;
      if (!parseItem(node, ctx, item)) continue;
      if (items != nullptr) items->push_back(item);
    }
  }
}

// Creates one control with its contents and common options. Null only when the instance name is
// missing; other mistakes are reported and a default is used, so one bad option does not remove
// the control.
ObjectPtr SceneLibrary::buildObject(const LayoutNode& node, const Context& ctx) const {
  if (node.args.empty()) {
    error(node, "'" + node.keyword + "' needs an instance name");
    return nullptr;
  }
  // "a|b": an overlay piece whose Spanish and English instances carry different names.
  const std::string name = pickLanguage(node.args[0], ctx.language);
  const Rect box{node.arg(1) + ctx.dx, node.arg(2) + ctx.dy, node.arg(3), node.arg(4)};
  // Offsets restart at 0 because contents are placed relative to their control: a rect at 5 in a
  // group at 100 keeps 5. Adding ctx.dx here would count the offset twice.
  Context inner{ctx.language, 0, 0, ctx.portrait, ctx.depth + 1, &ctx};
  ObjectPtr obj;
  if (node.keyword == "clip") {
    const std::string tlName = node.opt("timeline", "still");
    auto tl = timeline(tlName);
    if (!tl) {
      error(node, "unknown timeline '" + tlName + "'");
      // The clip still gets a timeline object, so a misspelled name costs the animation but not
      // the clip.
      tl = std::make_shared<ClipTimeline>();
    }
    auto clip = std::make_shared<Clip>(name, tl, pickLanguage(node.opt("class"), ctx.language));
    // Stays empty: with an owner given, buildInto() adds child objects to the owner and ignores
    // this list.
    std::vector<ObjectPtr> none;
    buildInto(node.body, inner, none, clip.get(), &clip->items);
    obj = clip;
  } else if (node.keyword == "button") {
    auto button = std::make_shared<Button>(name);
    std::vector<Item>* target = &button->items;
    std::vector<ObjectPtr> none;
    // "state up|over|down|all" switches where the following items go.
    std::vector<LayoutNode> chunk;
    // Builds the lines gathered so far into the current target. It must run before target changes:
    // with rect A, "state over", rect B, A goes to the shared items and B to the Over items.
    auto flush = [&]() {
      buildInto(chunk, inner, none, button.get(), target);
      chunk.clear();
    };
    // State lines are recognised only directly in the button's body; one inside a used symbol
    // reaches parseItem() and is reported as an unknown line.
    for (const auto& line : node.body) {
      if (line.keyword != "state") {
        chunk.push_back(line);
        continue;
      }
      flush();
      // A missing or unknown state word leads to the shared items, the same as "all".
      const std::string s = line.args.empty() ? "all" : line.args[0];
      if (s == "up") target = &button->stateItems(ButtonState::Up);
      else if (s == "over") target = &button->stateItems(ButtonState::Over);
      else if (s == "down") target = &button->stateItems(ButtonState::Down);
      else target = &button->items;
    }
    // The lines after the last state line, or the whole body when there is none, are still waiting
    // in chunk.
    flush();
    obj = button;
  } else if (node.keyword == "field") {
    auto field = std::make_shared<TextField>(name);
    field->fontSize = node.num("size", 16);
    field->background = parseColor(node.opt("bg"), 0xFFFFFF);
    field->textColor = parseColor(node.opt("color"), 0x000000);
    field->borderColor = parseColor(node.opt("bordercolor"), 0x8A94A6);
    field->border = node.has("border");
    // A field takes input unless it is marked as a result.
    field->input = !node.has("result");
    const std::string align = node.opt("align", "left");
    field->align = align == "center" ? Align::Center : align == "right" ? Align::Right : Align::Left;
    std::vector<ObjectPtr> none;
    buildInto(node.body, inner, none, field.get(), &field->items);
    obj = field;
  } else {
    obj = std::make_shared<DisplayObject>(ObjectKind::Group, name);
    std::vector<ObjectPtr> none;
    buildInto(node.body, inner, none, obj.get(), &obj->items);
  }
  obj->bounds = box;
  if (node.opts.count("role")) {
    obj->accessRole = roleFromName(node.opt("role"));
    // Records that the layout chose the role, so an explicit "none" can be told from no role at
    // all.
    obj->accessRoleSet = true;
    // None is also the proper answer to the word "none", so only another word that leads to it is
    // an error.
    if (obj->accessRole == AccessRole::None && node.opt("role") != "none")
      error(node, "unknown role '" + node.opt("role") + "'");
  }
  // What a screen reader calls it: say="…" in both languages, or say_es= and say_en=.
  obj->accessNameEs = node.opt("say_es", node.opt("say"));
  obj->accessNameEn = node.opt("say_en", node.opt("say"));
  if (node.opts.count("opens")) {
    obj->opensLeft = node.opt("opens") == "left";
    // A word other than left or right is reported and leaves opensLeft false, the same as right.
    if (!obj->opensLeft && node.opt("opens") != "right") error(node, "opens= takes left or right");
  }
  obj->mouseEnabled = !node.has("passive");
  obj->visible = !node.has("hidden");
  return obj;
}

// Reads one shape or text line into item. False means the line was already reported and item must
// not be used. A polygon with points out of range or a text with an empty form is reported but
// still kept.
bool SceneLibrary::parseItem(const LayoutNode& node, const Context& ctx, Item& item) const {
  const std::string& kw = node.keyword;
  if (kw == "rect") item.kind = ItemKind::Rect;
  else if (kw == "ellipse") item.kind = ItemKind::Ellipse;
  else if (kw == "line") item.kind = ItemKind::Line;
  else if (kw == "text") item.kind = ItemKind::Text;
  else if (kw == "poly") item.kind = ItemKind::Polygon;
  else {
    error(node, "unknown line '" + kw + "'");
    return false;
  }
  // Only the position takes the offset; the third and fourth numbers are a width and a height,
  // except for a line, which is corrected below.
  item.box = {node.arg(0) + ctx.dx, node.arg(1) + ctx.dy, node.arg(2), node.arg(3)};
  item.fill = parseColor(node.opt("fill"), 0xFFFFFF);
  // A shape with neither option is filled in white, and one with only stroke= is an outline. Lines
  // and texts count as filled only if fill= is given.
  item.hasFill = node.opts.count("fill") > 0 || (kw != "line" && kw != "text" && !node.opts.count("stroke"));
  item.stroke = parseColor(node.opt("stroke"), 0x000000);
  // Giving a stroke colour is enough for a border of width 1; without one the width is 0 unless
  // sw= sets it.
  item.strokeWidth = node.num("sw", node.opts.count("stroke") ? 1 : 0);
  item.radius = node.num("r", 0);
  item.opacity = node.num("opacity", 1);
  auto [from, to] = parseFrames(node.opt("frames"));
  item.fromFrame = from;
  item.toFrame = to;
  if (kw == "line") {
    // line x1 y1 x2 y2: the box holds both ends.
    item.box = {node.arg(0) + ctx.dx, node.arg(1) + ctx.dy, node.arg(2) + ctx.dx, node.arg(3) + ctx.dy};
    // A line consists of its stroke alone, so a width of 0, even one written as sw=0, becomes 1.
    if (item.strokeWidth == 0) item.strokeWidth = 1;
    item.hasFill = false;
  }
  if (kw == "poly") {
    item.points = node.opt("points");
    if (!pointsInRange(item.points)) error(node, "points hold a number beyond -1000000 to 1000000");
  }
  if (kw == "text") {
    // Texts take their colour from color=, and this replaces what fill= set above.
    item.fill = parseColor(node.opt("color"), 0x1B2333);
    item.fontSize = node.num("size", 16);
    item.bold = node.has("bold");
    item.wrap = node.has("wrap");
    item.fit = node.has("fit");
    item.heading = node.has("heading");
    const std::string align = node.opt("align", "left");
    item.align = align == "center" ? Align::Center : align == "right" ? Align::Right : Align::Left;
    const bool spanish = ctx.language == Language::Spanish;
    // Either language option takes precedence over a string among the arguments. If just the other
    // language is given, the text stays empty and is reported rather than shown in the wrong
    // language.
    if (node.opts.count("es") || node.opts.count("en")) {
      item.text = node.opt(spanish ? "es" : "en");
      if (item.text.empty()) error(node, std::string("text lacks its ") + (spanish ? "Spanish" : "English") + " form");
    } else if (node.args.size() >= 5) {
      // The fifth argument, after the four numbers of the box, is one string for both languages.
      item.text = node.args[4];
    } else {
      error(node, "text needs a string");
      return false;
    }
  }
  return true;
}

}  // namespace cargas::rt
