/*
 * Turns timeline frames, pointer events and device keys into changes of the scene, the overlay and
 * the focus. Calls that move the timeline end in showFrame(), which builds a scene only when one
 * is needed and raises the generation by which tick() notices the change. The input methods share
 * raw pointers to the pressed, dragged and focused objects, so replacing a scene or removing a
 * piece has to clear those that would dangle. Keys reuse the pointer path: deviceKey() finds the
 * control in a fresh describeStage() view and activate() plays a press and a tap on it. Handlers
 * run in the midst of these methods and may call back into the stage.
 */
#include "runtime/Stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/Accessibility.h"
#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/TextField.h"

namespace cargas::rt {
namespace {

// Topmost object under the point within a subtree: children lie above their parent.
DisplayObject* hitIn(DisplayObject* obj, float x, float y) {
  // A hidden object hides its whole subtree, so the children are not even tried.
  if (!obj->visible) return nullptr;
  // Later children lie above earlier ones, hence the reverse walk.
  for (auto it = obj->children.rbegin(); it != obj->children.rend(); ++it) {
    if (auto* hit = hitIn(it->get(), x, y)) return hit;
  }
  return obj->hitsSelf(x, y) ? obj : nullptr;
}

// Only addresses are compared and target is never read. clearFocusIfGone() relies on this: when it
// runs, the scene that owned the focused field may already be destroyed.
bool contains(DisplayObject* root, const DisplayObject* target) {
  if (root == target) return true;
  for (auto& c : root->children) {
    if (contains(c.get(), target)) return true;
  }
  return false;
}

}  // namespace

// The library is held by reference, so it must outlive the stage.
Stage::Stage(const SceneLibrary& library) : library_(library) {}

void Stage::setFrameScene(int frame, const std::string& sceneName) {
  frameScenes_[frame] = sceneName;
  // The first frame registered for a scene is the one entering it goes to: with frames 1, 2 and 3
  // set in turn to the same scene, enterScene() shows frame 1.
  if (!sceneFrames_.count(sceneName)) sceneFrames_[sceneName] = frame;
}

void Stage::setFrameAction(int frame, std::function<void()> action) { frameActions_[frame] = std::move(action); }

// prepareClips() hands these to clips when a scene is built or a piece is added, so an action set
// later does not reach the clips already on the stage.
void Stage::setClassFrameAction(const std::string& className, int frame, std::function<void(Clip&)> action) {
  classActions_[className][frame] = std::move(action);
}

void Stage::playTimeline(int fromFrame) {
  timelinePlaying_ = true;
  showFrame(fromFrame, true);
}

bool Stage::enterScene(const std::string& name) {
  auto it = sceneFrames_.find(name);
  if (it == sceneFrames_.end()) return false;
  timelinePlaying_ = true;
  sceneName_.clear();  // entering always builds afresh, also the scene already shown
  showFrame(it->second, true);
  return true;
}

void Stage::showSceneStopped(const std::string& name) {
  auto it = sceneFrames_.find(name);
  if (it == sceneFrames_.end()) return;
  timelinePlaying_ = false;
  sceneName_.clear();
  showFrame(it->second, false);
}

// Frames that share a scene keep its live objects: going from frame 1 to 2 under one name builds
// nothing and leaves the generation alone. A frame with no scene registered has an empty name.
void Stage::showFrame(int frame, bool runAction) {
  timelineFrame_ = frame;
  auto sceneIt = frameScenes_.find(frame);
  const std::string name = sceneIt == frameScenes_.end() ? std::string() : sceneIt->second;
  if (name != sceneName_ || !scene_) {
    auto fresh = library_.buildScene(name);
    // A name the library cannot build gives an empty scene, so scene_ is set from here on.
    if (!fresh) fresh = std::make_unique<Scene>(name, SceneLibrary::languageOf(name));
    for (auto& obj : fresh->objects) prepareClips(obj.get());
    scene_ = std::move(fresh);
    sceneName_ = name;
    ++sceneGeneration_;
    // These may point into the scene just released. The focus, by contrast, survives if its field
    // sits on the overlay.
    pressed_ = nullptr;
    dragged_ = nullptr;
    clearFocusIfGone();
    // The fresh scene has landscape geometry, buildScene()'s default, and takes the wanted
    // arrangement before its frame action runs.
    arrange();
  }
  markDirty();
  if (!runAction) return;
  auto actionIt = frameActions_.find(frame);
  if (actionIt != frameActions_.end()) {
    // The copy keeps the function alive if it replaces its own entry through setFrameAction()
    // while running.
    auto action = actionIt->second;
    action();
  }
}

void Stage::prepareClips(DisplayObject* root) {
  std::vector<DisplayObject*> all;
  collectObjects(root, all);
  for (auto* obj : all) {
    if (obj->kind() != ObjectKind::Clip) continue;
    auto* clip = static_cast<Clip*>(obj);
    auto it = classActions_.find(clip->className());
    if (it == classActions_.end()) continue;
    for (const auto& [frame, action] : it->second) clip->addFrameScript(frame, action);
  }
}

void Stage::clearFocusIfGone() {
  if (focus_ == nullptr) return;
  for (auto& obj : overlay_) {
    if (contains(obj.get(), focus_)) return;
  }
  focus_ = nullptr;
}

void Stage::addOverlay(ObjectPtr object) {
  // The parameter keeps the object alive while its old entry is erased. Removal also drops a
  // focus, press or drag inside it, so a piece added again starts without them.
  removeOverlay(object.get());
  prepareClips(object.get());
  overlay_.push_back(std::move(object));
  arrange();
  markDirty();
}

void Stage::addOverlayAt(ObjectPtr object, size_t index) {
  removeOverlay(object.get());
  prepareClips(object.get());
  // The index counts positions after the removal above and is capped at the end: with A, B, C on
  // the layer, putting A at 2 gives B, C, A.
  overlay_.insert(overlay_.begin() + static_cast<std::ptrdiff_t>(std::min(index, overlay_.size())), std::move(object));
  arrange();
  markDirty();
}

void Stage::setArrangement(Arrangement wanted) {
  wanted_ = wanted;
  arrange();
}

// All pieces in one arrangement or none: a piece without a portrait twin keeps the
// whole stage in landscape, letterboxed, rather than leaving it half placed.
void Stage::arrange() {
  auto canBePortrait = [&]() {
    if (!scene_ || !library_.hasPortrait(scene_->name())) return false;
    for (const auto& o : overlay_) {
      // A piece that was not built from a symbol has no twin to look up, so it too keeps the stage
      // in landscape.
      if (o->symbol.empty() || !library_.hasPortraitSymbol(o->symbol)) return false;
    }
    return true;
  };
  auto arrangeAll = [&](Arrangement a) {
    bool ok = !scene_ || library_.arrange(*scene_, a);
    // The call stands before "&& ok" so that every piece is arranged even after one has failed.
    for (const auto& o : overlay_) ok = library_.arrange(*o, a) && ok;
    return ok;
  };
  Arrangement target =
      wanted_ == Arrangement::Portrait && canBePortrait() ? Arrangement::Portrait : Arrangement::Landscape;
  // Having a twin is not enough, as arrange() also fails when the twin does not match the live
  // objects. Everything then goes back to landscape, including pieces that had already switched.
  if (!arrangeAll(target) && target == Arrangement::Portrait) {
    target = Arrangement::Landscape;
    arrangeAll(target);
  }
  // A screen that cannot take the geometry keeps its own, and the pieces follow it.
  if (scene_ && scene_->arrangement != target) {
    target = scene_->arrangement;
    arrangeAll(target);
  }
  if (target == shown_) return;
  // Set before the callback, so that a handler which adds a piece, and so comes back into
  // arrange(), compares against the new value.
  shown_ = target;
  markDirty();
  if (arranged) arranged();
}

// The range test is negated so that not-a-number, for which both comparisons are false, also
// becomes 1. So does 4.5, while 0.5 and 4 themselves are kept.
void Stage::setTextScale(float scale) {
  // Only sizes that keep every text readable and drawable: anything else is the authored one.
  if (!(scale >= 0.5f && scale <= 4.0f)) scale = 1;
  if (scale == textScale_) return;
  textScale_ = scale;
  markDirty();
}

void Stage::removeOverlay(const DisplayObject* object) {
  auto it = std::find_if(overlay_.begin(), overlay_.end(), [&](const ObjectPtr& o) { return o.get() == object; });
  if (it == overlay_.end()) return;
  // The three pointers are checked before the erase, because contains() walks the piece and the
  // erase may destroy it.
  if (focus_ != nullptr && contains(it->get(), focus_)) focus_ = nullptr;
  if (pressed_ != nullptr && contains(it->get(), pressed_)) pressed_ = nullptr;
  if (dragged_ != nullptr && contains(it->get(), dragged_)) dragged_ = nullptr;
  overlay_.erase(it);
  // The piece may have been the one that kept the stage in landscape.
  arrange();
  markDirty();
}

size_t Stage::overlayIndex(const DisplayObject* object) const {
  for (size_t i = 0; i < overlay_.size(); ++i) {
    if (overlay_[i].get() == object) return i;
  }
  return overlay_.size();
}

bool Stage::onOverlay(const DisplayObject* object) const {
  return std::any_of(overlay_.begin(), overlay_.end(), [&](const ObjectPtr& o) { return o.get() == object; });
}

void Stage::setFocus(TextField* field) {
  if (field == focus_) return;
  // Set before the focus-in is raised, so its handlers already see the new focus.
  focus_ = field;
  markDirty();
  if (field == nullptr) return;
  // A focus-in handler may take the field off the stage, and its input flag is still read
  // afterwards.
  auto keep = field->shared_from_this();
  field->focusIn.dispatch(*field);
  if (!field->input) return;
  ++softKeyboardRequests_;
  if (softKeyboardRequest && softKeyboardRequest()) focus_ = nullptr;
}

DisplayObject* Stage::hitTest(float x, float y) const {
  DisplayObject* swallower = nullptr;
  for (auto it = overlay_.rbegin(); it != overlay_.rend(); ++it) {
    if (auto* hit = hitIn(it->get(), x, y)) return hit;
    // Remembers the topmost piece whose hole holds the point. The pieces below it are still tried,
    // and only when none is hit does this one take the point, which keeps it from reaching the
    // scene.
    if (swallower == nullptr && (*it)->inOverlayHole(x, y)) swallower = it->get();
  }
  if (swallower != nullptr) return swallower;
  if (!scene_) return nullptr;
  for (auto it = scene_->objects.rbegin(); it != scene_->objects.rend(); ++it) {
    if (auto* hit = hitIn(it->get(), x, y)) return hit;
  }
  return nullptr;
}

void Stage::pointerDown(float x, float y) {
  DisplayObject* hit = hitTest(x, y);
  // Noted before the button check, since an object that is no button can be dragged as well.
  dragged_ = hit != nullptr && !hit->drag.empty() ? hit : nullptr;
  dragX_ = x;
  dragY_ = y;
  dragTravel_ = 0;
  if (hit == nullptr || hit->kind() != ObjectKind::Button) return;
  static_cast<Button*>(hit)->state = ButtonState::Down;
  pressed_ = hit;
  markDirty();
}

void Stage::tap(float x, float y) {
  // activate() taps through here too, and then the ring has to stay.
  if (!activating_) ringShown_ = false;
  if (pressed_ != nullptr) {
    static_cast<Button*>(pressed_)->state = ButtonState::Up;
    pressed_ = nullptr;
  }
  if (dragged_ != nullptr) {
    // The release point counts as the last step of the drag, so this comes before dragged_ is
    // cleared. Pressed at 10,10, moved to 13,10 and released at 13,12 makes 3 + 2 = 5, over
    // kDragSlop, so no click; exactly 4 would still click.
    pointerMove(x, y);
    const bool travelled = dragTravel_ > kDragSlop;
    dragged_ = nullptr;
    if (travelled) {
      markDirty();
      return;
    }
  }
  DisplayObject* hit = hitTest(x, y);
  markDirty();
  if (hit == nullptr) {
    setFocus(nullptr);
    return;
  }
  if (hit->kind() == ObjectKind::TextField) {
    auto* field = static_cast<TextField*>(hit);
    // An input field takes the focus and gets no click; any other text field falls through to the
    // click below.
    if (field->input) {
      setFocus(field);
      return;
    }
  }
  // The handler may take the object off the stage; keep it alive until it returns.
  auto keep = hit->shared_from_this();
  hit->click.dispatch(*hit);
}

void Stage::pointerMove(float x, float y) {
  // A point with a negative coordinate does not move the drag. The last point is kept, so the next
  // valid move covers the whole step.
  if (dragged_ != nullptr && x >= 0 && y >= 0) {
    const float dx = x - dragX_, dy = y - dragY_;
    dragX_ = x;
    dragY_ = y;
    if (dx != 0 || dy != 0) {
      // Adds up the path, not the distance from the press: 3 to the right and 3 back count as 6.
      dragTravel_ += std::abs(dx) + std::abs(dy);
      auto keep = dragged_->shared_from_this();
      dragged_->drag.dispatch(*dragged_, dx, dy);
      markDirty();
    }
  }
  // Tested after the drag handler, which may have moved the object or changed the scene.
  DisplayObject* hit = hitTest(x, y);
  const bool hand = hit != nullptr && hit->handCursor;
  if (hand != handCursor_) markDirty();
  handCursor_ = hand;
  // Hover look of buttons.
  std::vector<DisplayObject*> all;
  for (auto& o : overlay_) collectObjects(o.get(), all);
  if (scene_) {
    for (auto& o : scene_->objects) collectObjects(o.get(), all);
  }
  for (auto* obj : all) {
    if (obj->kind() != ObjectKind::Button) continue;
    auto* b = static_cast<Button*>(obj);
    const ButtonState want = obj == hit ? ButtonState::Over : ButtonState::Up;
    if (b->state != want) {
      b->state = want;
      markDirty();
    }
  }
}

void Stage::dispatchKey(KeyEvent& event) {
  markDirty();
  if (keyDown) keyDown(event);
}

bool Stage::isOnStage(const DisplayObject* object) const {
  if (object == nullptr) return false;
  // Only top-level objects are listed in the scene and the overlay, so the root ancestor is what
  // gets looked up.
  const DisplayObject* root = object;
  while (root->parent != nullptr) root = root->parent;
  if (onOverlay(root)) return true;
  return scene_ && std::any_of(scene_->objects.begin(), scene_->objects.end(),
                               [&](const ObjectPtr& o) { return o.get() == root; });
}

// The ring's object can outlive its place on the stage if something else owns it, so being shown
// and on stage is checked at each call.
const DisplayObject* Stage::keyboardFocus() const {
  if (!ringShown_) return nullptr;
  const auto target = ring_.lock();
  return target && target->isShown() && isOnStage(target.get()) ? target.get() : nullptr;
}

void Stage::setKeyboardFocus(DisplayObject* object) {
  ring_ = object != nullptr ? object->shared_from_this() : std::shared_ptr<DisplayObject>();
  ringShown_ = object != nullptr;
  markDirty();
}

void Stage::moveRing(int step, bool withinRole) {
  const AccessView view = describeStage(*this);
  const AccessEntry* at = view.find(keyboardFocus());
  // With no ring yet, a field being typed into is where the ring starts: Tab after a tap
  // and some typing goes on to the next field, as the keypad's Next key does.
  if (at == nullptr && !ringShown_) at = view.find(typing());
  std::vector<const AccessEntry*> order;
  for (const AccessEntry* e : view.focusOrder()) {
    if (!withinRole || at == nullptr || e->role == at->role) order.push_back(e);
  }
  ringShown_ = true;
  markDirty();
  if (order.empty()) {
    ring_.reset();
    return;
  }
  const auto n = static_cast<long>(order.size());
  // Entries are compared by address, so at and order must come from the same view.
  const auto found = std::find(order.begin(), order.end(), at);
  long index = step > 0 ? 0 : n - 1;
  // Wraps at both ends: of 5 entries, a step of -1 from position 0 gives (0 - 1 + 5) % 5 = 4. A
  // ring outside the order starts at the first entry going forward, at the last going back.
  if (found != order.end()) index = ((found - order.begin()) + step % n + n) % n;
  ring_ = const_cast<DisplayObject*>(order[static_cast<size_t>(index)]->object)->shared_from_this();
}

void Stage::activate(const AccessEntry& entry) {
  // The tap may take the object off the stage, so it is held, and its role read, beforehand.
  auto keep = const_cast<DisplayObject*>(entry.object)->shared_from_this();
  const AccessRole role = entry.role;
  activating_ = true;
  pointerDown(entry.tapX, entry.tapY);
  tap(entry.tapX, entry.tapY);
  activating_ = false;
  if (role == AccessRole::Selector) listOpener_ = keep;
  // A choice made, the ring goes back to the selector it was made for.
  if (role == AccessRole::Option) {
    if (auto opener = listOpener_.lock()) ring_ = opener;
  }
}

// False when the view holds no option, as with a closed list; the caller then treats the arrow
// like any other. Left and Up enter at the last option, Right and Down at the first.
bool Stage::enterList(const AccessView& view, bool fromEnd) {
  std::vector<const AccessEntry*> options;
  for (const AccessEntry* e : view.focusOrder()) {
    if (e->role == AccessRole::Option) options.push_back(e);
  }
  if (options.empty()) return false;
  ring_ = const_cast<DisplayObject*>((fromEnd ? options.back() : options.front())->object)->shared_from_this();
  markDirty();
  return true;
}

void Stage::deviceKey(KeyEvent& event) {
  if (event.keyCode == kKeyTab) {
    moveRing(event.shift ? -1 : 1, false);
    return;
  }
  const AccessView view = describeStage(*this);
  const AccessEntry* at = view.find(keyboardFocus());
  // A key that carries a character is not an arrow, even if its key code falls in this range.
  const bool arrow = event.charCode == 0 && event.keyCode >= kKeyLeft && event.keyCode <= kKeyDown;
  if (arrow) {
    const bool back = event.keyCode == kKeyLeft || event.keyCode == kKeyUp;
    // From a selector whose list is open the arrows go into the list.
    if (at != nullptr && at->role == AccessRole::Selector && enterList(view, back)) return;
    if (at != nullptr && (at->role == AccessRole::Option || at->role == AccessRole::Key)) {
      moveRing(back ? -1 : 1, true);
      return;
    }
    dispatchKey(event);
    return;
  }
  const bool enter = event.keyCode == kKeyEnter;
  const bool space = event.charCode == ' ';
  // With no ring yet, Enter in a field being typed into acts as if the ring were on it.
  if (at == nullptr && enter && !ringShown_) at = view.find(typing());
  if (at == nullptr) {
    // With neither a ring nor a field being typed into, Enter is dropped and other keys go to the
    // handler.
    if (!enter) dispatchKey(event);
    return;
  }
  if (at->role != AccessRole::Field) {
    if (enter || space) {
      activate(*at);
      return;
    }
    dispatchKey(event);
    return;
  }
  if (at->current && enter) {
    // The last field of a calculator: Enter presses its Calculate, as the app decides.
    if (submitField && at->object->kind() == ObjectKind::TextField &&
        submitField(*static_cast<const TextField*>(at->object))) {
      return;
    }
    // On to the next field, which a finger would tap to type into.
    moveRing(1, false);
    // The ring has moved, so the view is made again. Only a field is tapped; on another control,
    // such as a button, the ring just rests and a further Enter is needed to press it.
    const AccessView next = describeStage(*this);
    const AccessEntry* to = next.find(keyboardFocus());
    if (to != nullptr && to->role == AccessRole::Field) activate(*to);
    return;
  }
  if (!at->current) {
    const bool types = event.charCode != 0;
    if (!(enter || space || types)) {
      dispatchKey(event);
      return;
    }
    // The tap comes first so that a typed character, say 7, then goes on to the key handler below
    // with the field already tapped. Enter and Space only tap.
    activate(*at);
    if (enter || space) return;
  }
  dispatchKey(event);
}

std::vector<Clip*> Stage::clips() const {
  std::vector<DisplayObject*> all;
  if (scene_) {
    for (auto& o : scene_->objects) collectObjects(o.get(), all);
  }
  for (auto& o : overlay_) collectObjects(o.get(), all);
  std::vector<Clip*> out;
  for (auto* obj : all) {
    if (obj->kind() == ObjectKind::Clip) out.push_back(static_cast<Clip*>(obj));
  }
  return out;
}

void Stage::tick() {
  // A change in this number shows that a frame action, of the timeline or of a clip, has replaced
  // the scene.
  const std::uint64_t generation = sceneGeneration_;
  if (timelinePlaying_) {
    const int next = timelineFrame_ + 1;
    // The first gap in the numbering ends the run: with frames 1 to 3 set, the tick after 3 finds
    // no 4 and the stage stays on 3.
    if (frameScenes_.count(next)) {
      showFrame(next, true);
    } else {
      timelinePlaying_ = false;
    }
  }
  if (generation != sceneGeneration_) return;  // a fresh scene starts moving next tick
  // Hold the clips alive: a frame action may replace the scene that owns them.
  std::vector<std::shared_ptr<DisplayObject>> keep;
  if (scene_) keep = scene_->objects;
  auto overlayKeep = overlay_;
  // The list is taken once. A piece added by a clip's action starts moving next tick, and a clip
  // removed meanwhile may still advance in this one.
  for (Clip* clip : clips()) {
    if (!clip->isPlaying()) continue;
    clip->advance();
    markDirty();
    if (generation != sceneGeneration_) break;  // the old scene's clips stop with it
  }
}

// A result equal to limit does not tell whether the stage came to rest; busy() does. Looping clips
// are not waited for.
int Stage::settle(int limit) {
  int ticks = 0;
  for (; ticks < limit && running() && busy(); ++ticks) tick();
  return ticks;
}

bool Stage::busy() const {
  if (timelinePlaying_) return true;
  for (Clip* clip : clips()) {
    if (clip->isPlaying() && !clip->loops()) return true;
  }
  return false;
}

bool Stage::animating() const {
  if (timelinePlaying_) return true;
  for (Clip* clip : clips()) {
    if (clip->isPlaying()) return true;
  }
  return false;
}

bool Stage::takeDirty() {
  bool d = dirty_;
  dirty_ = false;
  return d;
}

}  // namespace cargas::rt
