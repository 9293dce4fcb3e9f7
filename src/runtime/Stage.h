// The display: the current scene below, the overlay layer above, the main timeline,
// input focus, taps, the one display-wide key handler and the app's lifetime.
// Everything is delivered synchronously on the caller's thread.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/KeyEvent.h"
#include "runtime/Scene.h"
#include "runtime/SceneLibrary.h"

namespace cargas::rt {

class TextField;
class Clip;

// The display's clock: every front end ticks the stage this many times a second.
inline constexpr int kFramesPerSecond = 24;
// The most ticks that waiting for the stage to come to rest may take (over 80 seconds of
// display time): a run that never ends is cut there rather than hanging its caller.
inline constexpr int kSettleLimit = 2000;

class Stage {
 public:
  explicit Stage(const SceneLibrary& library);

  const SceneLibrary& library() const { return library_; }

  // ---- Main timeline: numbered frames, each showing a scene, with actions on frames.
  // Several consecutive frames may show the same scene (the intro).
  void setFrameScene(int frame, const std::string& sceneName);
  void setFrameAction(int frame, std::function<void()> action);
  // Frame actions that every clip of a class runs; added to each clip as it is built.
  void setClassFrameAction(const std::string& className, int frame, std::function<void(Clip&)> action);
  void playTimeline(int fromFrame);
  void stopTimeline() { timelinePlaying_ = false; }
  int timelineFrame() const { return timelineFrame_; }
  bool timelinePlaying() const { return timelinePlaying_; }

  // Shows the named scene from its first frame, built fresh, and runs its frame action.
  // False, and nothing changes, when no frame of the timeline shows that scene.
  bool enterScene(const std::string& name);
  // Shows the named scene stopped at its first frame, without running its action.
  void showSceneStopped(const std::string& name);
  Scene* scene() const { return scene_.get(); }
  // Grows by one at every scene change; lets callers notice that a scene was replaced.
  std::uint64_t sceneGeneration() const { return sceneGeneration_; }

  // ---- Overlay layer: objects above every scene, in order, bottom first.
  void addOverlay(ObjectPtr object);                  // (re-)adding moves it to the top
  void addOverlayAt(ObjectPtr object, size_t index);  // index 0 is the bottom
  void removeOverlay(const DisplayObject* object);
  bool onOverlay(const DisplayObject* object) const;
  // Position on the overlay layer (0 is the bottom), or the layer's size when absent.
  size_t overlayIndex(const DisplayObject* object) const;
  const std::vector<ObjectPtr>& overlay() const { return overlay_; }

  // ---- Arrangement. The front end says which it wants (portrait while its area is taller
  // than wide); the stage shows it when the scene and every overlay piece have a portrait
  // twin, else the landscape one. A switch gives the live objects the other geometry and
  // keeps everything else: texts, colours, focus, frames, open pieces.
  void setArrangement(Arrangement wanted);
  Arrangement wantedArrangement() const { return wanted_; }
  Arrangement arrangement() const { return shown_; }
  StageSize size() const { return stageSize(shown_); }
  float width() const { return size().w; }
  float height() const { return size().h; }
  // Called after the shown arrangement changed, for what the app places itself.
  std::function<void()> arranged;

  // ---- Text size: every text of the stage (art, labels, fields, overlay pieces) is
  // drawn this many times its authored size, in the same boxes; 1 is the authored size,
  // kLargeText the large-text choice; a scale outside 0.5 to 4, or not a number, is taken
  // as 1. A change keeps everything else and redraws all.
  static constexpr float kLargeText = 1.25f;
  void setTextScale(float scale);
  float textScale() const { return textScale_; }

  // ---- Focus: a text field, or the display itself (null).
  // Moving the focus to a field raises its focus-in, then asks for the soft keyboard.
  void setFocus(TextField* field);
  TextField* focus() const { return focus_; }
  // Returns true to refuse the soft keyboard (the focus is then taken from every control).
  std::function<bool()> softKeyboardRequest;
  int softKeyboardRequests() const { return softKeyboardRequests_; }
  // The field that typing goes to while the app shows its keypad, or null. The app
  // knows this, the stage does not: a field being typed into shows the end of a long
  // text, where the typing happens; every other field shows its start.
  std::function<const TextField*()> typingField;
  // Enter in the field being typed into: the app presses the Calculate that the field
  // completes and answers true, or answers false and Enter goes on to the next field.
  std::function<bool(const TextField&)> submitField;
  const TextField* typing() const { return typingField ? typingField() : nullptr; }

  // ---- Input
  // The topmost shown control under the point, or null. Overlay first, then the scene.
  DisplayObject* hitTest(float x, float y) const;
  // The pointer rules, for a mouse and a finger alike ("hit" is hitTest at the point):
  //   event        what it does
  //   pointerDown  a button hit shows its Down look and is remembered as pressed;
  //                an object hit that takes drags starts a drag
  //   pointerMove  the drag's object gets the move; the button hit shows Over, every
  //                other button Up (the pressed one too); the hand cursor follows hit
  //   tap          the pressed button goes back to Up; a drag that travelled more than
  //                kDragSlop ends with no click; else an input field hit takes the focus,
  //                any other object hit gets a click, and nothing hit takes the focus
  //                from every field
  // A scene change forgets the pressed button. A finger sends pointerDown then tap; a
  // mouse also sends the moves in between.
  // A press shows the pressed look of the button under it until the release; on an
  // object that takes drags it starts one.
  void pointerDown(float x, float y);
  // A tap (the release) at stage coordinates: focus for a field, a click for anything else.
  // The release of a press that travelled more than kDragSlop as a drag gives no click.
  void tap(float x, float y);
  // Pointer position, for the hover state of buttons and the hand cursor; while a drag is
  // on, its object gets the move.
  void pointerMove(float x, float y);
  bool dragging() const { return dragged_ != nullptr; }
  static constexpr float kDragSlop = 4;
  bool handCursorShown() const { return handCursor_; }
  // The one display-wide key handler. Events the app raises itself arrive here too,
  // before the raising call returns.
  std::function<void(KeyEvent&)> keyDown;
  void dispatchKey(KeyEvent& event);

  // ---- Keyboard use. A key from a real keyboard: Tab and Shift+Tab move a focus ring
  // through the controls a tap can reach, in reading order; Enter or Space taps the
  // control under the ring; on a field typing goes in (a field not yet typed into is
  // tapped first, as a finger would) and Enter moves on to the next one; the arrows move
  // within an open list. Everything else goes to the key handler as it is.
  void deviceKey(KeyEvent& event);
  // The control under the ring while the ring is shown (a pointer tap hides it).
  const DisplayObject* keyboardFocus() const;
  // Puts the ring on a control, as when a screen reader moves its focus there.
  void setKeyboardFocus(DisplayObject* object);
  // Names of the fields in the order the app walks them; others follow by position.
  std::function<std::vector<std::string>()> fieldOrder;
  // The language the app speaks now, for the names of pieces that serve both.
  std::function<Language()> language;
  // The field that typed keys go to, as the app sees it.
  std::function<const TextField*()> typingTarget;

  // ---- Clock
  // One frame: advances the main timeline and every playing clip.
  void tick();
  // Ticks until nothing moves, the app quits or `limit` ticks have passed; the ticks run.
  int settle(int limit = kSettleLimit);
  // Something moves: the timeline or a clip that does not loop is playing.
  bool busy() const;
  // Something is playing at all (loops included): the front end must keep drawing.
  bool animating() const;

  // ---- Lifetime and drawing
  void quit() { running_ = false; }
  bool running() const { return running_; }
  // Anything that may change the picture marks the stage dirty; the front end redraws
  // once and clears it.
  void markDirty() { dirty_ = true; }
  bool takeDirty();

  // Every clip of the scene and the overlay, depth first.
  std::vector<Clip*> clips() const;

 private:
  void showFrame(int frame, bool runAction);
  void arrange();
  void prepareClips(DisplayObject* root);
  void clearFocusIfGone();
  void moveRing(int step, bool withinRole);
  void activate(const AccessEntry& entry);
  bool enterList(const AccessView& view, bool fromEnd);
  bool isOnStage(const DisplayObject* object) const;

  const SceneLibrary& library_;
  std::map<int, std::string> frameScenes_;
  std::map<std::string, int> sceneFrames_;
  std::map<int, std::function<void()>> frameActions_;
  std::map<std::string, std::map<int, std::function<void(Clip&)>>> classActions_;
  int timelineFrame_ = 0;
  bool timelinePlaying_ = false;
  std::unique_ptr<Scene> scene_;
  std::string sceneName_;
  std::uint64_t sceneGeneration_ = 0;
  std::vector<ObjectPtr> overlay_;
  Arrangement wanted_ = Arrangement::Landscape;
  Arrangement shown_ = Arrangement::Landscape;
  float textScale_ = 1;
  TextField* focus_ = nullptr;
  int softKeyboardRequests_ = 0;
  DisplayObject* pressed_ = nullptr;
  DisplayObject* dragged_ = nullptr;
  float dragX_ = 0, dragY_ = 0, dragTravel_ = 0;
  std::weak_ptr<DisplayObject> ring_;
  std::weak_ptr<DisplayObject> listOpener_;  // the selector whose list the ring went into
  bool ringShown_ = false;
  bool activating_ = false;
  bool handCursor_ = false;
  bool running_ = true;
  bool dirty_ = true;
};

}  // namespace cargas::rt
