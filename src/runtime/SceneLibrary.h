// The authoring data of the app, loaded once: clip timelines, reusable symbols and one
// layout per screen shared by both languages. Builds fresh scenes and objects from it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "runtime/ClipTimeline.h"
#include "runtime/LayoutParser.h"
#include "runtime/Scene.h"

namespace cargas::rt {

class SceneLibrary {
 public:
  // Adds the definitions of one layout file. Errors are collected in errors().
  void load(const std::string& text, const std::string& fileName);
  // The same for a file whose text is known to read without a fault (one the build read
  // so): a scene's or symbol's body, and a string's texts, are parsed when first needed.
  // `index`, when given, is indexLayout() of this very text, made beforehand.
  void loadDeferred(std::string text, const std::string& fileName, std::span<const LayoutEntry> index = {});
  // How many deferred bodies have been parsed so far, a screen's again each time it is
  // built, and how many screens' bodies are held parsed now.
  int bodiesRead() const { return bodiesRead_; }
  int screenBodiesHeld() const;
  // Marks the library as holding exactly a set of layouts that a check of what the app
  // needs of them has already passed, so that check need not be made again.
  void setVouched(bool vouched) { vouched_ = vouched; }
  bool vouched() const { return vouched_; }
  // An error about a whole file ("zzz.layout: not a regular file").
  void fileError(const std::string& fileName, const std::string& message);
  // Where errors go as they are raised, those raised while a scene is built included;
  // each distinct error is kept and passed on once.
  void setErrorSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  // "X_EN" names the English form of the layout "X".
  bool hasScene(const std::string& name) const;
  // Built in the geometry of the given arrangement; a scene with no portrait twin is
  // built in its landscape geometry whatever is asked.
  std::unique_ptr<Scene> buildScene(const std::string& name, Arrangement arrangement = Arrangement::Landscape) const;
  // The name and kind of every object the scene would hold, in the order Scene::all()
  // gives them, found without building it: no artwork is read and no symbol body copied.
  // A check of names at start-up costs a small part of building every scene.
  std::vector<std::pair<std::string, ObjectKind>> outline(const std::string& name) const;
  // A symbol holding one top-level object, such as an overlay button; "X_EN" builds "X"
  // in English. Null when there is no such symbol.
  ObjectPtr buildSymbol(const std::string& name) const;
  bool hasSymbol(const std::string& name) const;

  // ---- Arrangements. `scene NAME portrait` (or `symbol NAME portrait`) is the portrait
  // twin of NAME: the same objects, named alike, and the same items in the same order,
  // placed for the tall stage. Only the twin's geometry is ever used (places, sizes,
  // type sizes, wrapping), so a switch keeps every text, colour, frame and focus.
  // Inside a portrait twin, `use X` takes X's portrait twin where there is one.
  bool hasPortrait(const std::string& scene) const;
  bool hasPortraitSymbol(const std::string& symbol) const;
  std::vector<std::string> portraitScenes() const;
  std::vector<std::string> portraitSymbols() const;
  // Gives the live objects the geometry of the arrangement. False, and nothing changes,
  // when the arrangement's twin is missing or does not match the objects.
  bool arrange(Scene& scene, Arrangement arrangement) const;
  // An overlay piece, by the symbol it was built from.
  bool arrange(DisplayObject& piece, Arrangement arrangement) const;
  // Where the portrait twin of a scene (or symbol) differs from its landscape form in
  // anything but geometry; empty when they match.
  std::string twinMismatch(const std::string& name, bool symbol) const;

  std::shared_ptr<const ClipTimeline> timeline(const std::string& name) const;
  // What the named scenes and symbols need and the library lacks: each missing scene,
  // symbol or timeline once, in the order first met, with where it is asked for
  // ("timeline 'key' (keypad.layout:12)"). Names filled in by a symbol's parameters are
  // checked when it is built.
  std::vector<std::string> missing(const std::vector<std::string>& scenes,
                                   const std::vector<std::string>& symbols) const;

  // Texts that code shows (messages, notes, step templates), kept with the layouts so
  // both languages stand side by side: a top-level line `string KEY es="…" en="…"`.
  bool hasText(const std::string& key) const;
  // The form of KEY in lang; an unknown key comes back as "[KEY]", so a missing text
  // shows on the screen instead of silently vanishing.
  std::string text(const std::string& key, Language lang) const;
  std::vector<std::string> textKeys() const;
  std::vector<std::string> layoutNames() const;
  const std::vector<std::string>& errors() const { return errors_; }

  static Language languageOf(const std::string& name);
  static std::string baseName(const std::string& name);

 private:
  struct Context {
    Language language;
    float dx = 0, dy = 0;
    bool portrait = false;
    int depth = 0;
    const Context* outer = nullptr;       // the context this one is nested in
    const std::string* symbol = nullptr;  // the symbol this context expands, if any
  };
  void addTimeline(const LayoutNode& node);
  void addText(const LayoutNode& node);
  void buildInto(const std::vector<LayoutNode>& body, const Context& ctx, std::vector<ObjectPtr>& objects,
                 DisplayObject* owner, std::vector<Item>* items) const;
  ObjectPtr buildObject(const LayoutNode& node, const Context& ctx) const;
  void outlineInto(const std::vector<LayoutNode>& body, const std::map<std::string, std::string>* params,
                   const Context& ctx, std::vector<std::pair<std::string, ObjectKind>>& out) const;
  bool parseItem(const LayoutNode& node, const Context& ctx, Item& item) const;
  void error(const LayoutNode& node, const std::string& message) const;
  void reportUnfilled(const LayoutNode& expanded, const LayoutNode& use) const;
  void addError(const std::string& line) const;

  std::map<std::string, std::shared_ptr<ClipTimeline>> timelines_;
  // One file's text and name, shared by all its entries.
  struct Source {
    std::string text, fileName;
  };
  // The lines of a body still to be parsed.
  struct Unread {
    std::shared_ptr<const Source> source;
    LayoutSpan span;
  };
  struct Definition {
    mutable LayoutNode node;
    mutable std::shared_ptr<Unread> unread;
    // Whether its body holds any ${...}, found on the first use: a use of one that holds
    // none builds from the body itself rather than from a filled-in copy.
    mutable enum class Fill : unsigned char { Unknown, None, Some } fill = Fill::Unknown;
    mutable bool held = false;  // whether node holds the parsed body of `unread`
  };
  bool needsFilling(const Definition& d) const;
  // The definition's node, its body parsed first if it is still unread.
  const LayoutNode& parsed(const Definition& d) const;
  // Drops the screen bodies parsed from their text since the last call: what a build made
  // holds its own copies, and the text stays to be parsed again.
  void letGo() const;
  mutable std::vector<const Definition*> lent_;
  void add(LayoutNode node, std::shared_ptr<Unread> unread);
  std::map<std::string, Definition> symbols_;
  std::map<std::string, Definition> scenes_;
  std::map<std::string, Definition> portraitScenes_, portraitSymbols_;
  mutable int bodiesRead_ = 0;
  bool vouched_ = false;
  ObjectPtr buildSymbolIn(const std::string& name, Arrangement arrangement) const;
  struct Texts {
    mutable std::string spanish, english;
    mutable std::shared_ptr<Unread> unread;
  };
  // The nodes of what was left unread, its errors reported; it is unread no more.
  std::vector<LayoutNode> read(std::shared_ptr<Unread>& unread) const;
  // The texts, their line parsed first if it is still unread.
  const Texts& parsed(const std::string& key, const Texts& t) const;
  std::map<std::string, Texts> texts_;
  mutable std::vector<std::string> errors_;
  mutable std::set<std::string> seenErrors_;
  std::function<void(const std::string&)> sink_;
  // Symbol uses one build may still expand: symbols that use each other many times
  // would otherwise multiply without end.
  mutable long usesLeft_ = 0;
};

Color parseColor(const std::string& text, Color fallback);

// Replaces each "{name}" in pattern by its value; a name with no value stays as written.
std::string fillTemplate(const std::string& pattern, const std::map<std::string, std::string>& values);

}  // namespace cargas::rt
