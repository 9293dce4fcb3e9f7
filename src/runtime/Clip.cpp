/*
 * Moves a clip along its timeline. Ticks and gotos both end in enterFrame, which clamps the frame,
 * refreshes the cached look, applies authored stops and then runs the frame's action.
 */
#include "runtime/Clip.h"

#include <algorithm>

namespace cargas::rt {

Clip::Clip(std::string name, std::shared_ptr<const ClipTimeline> timeline, std::string className)
    : DisplayObject(ObjectKind::Clip, std::move(name)),
      timeline_(std::move(timeline)),
      className_(std::move(className)) {
  look_ = timeline_->lookAt(1);
  playing_ = timeline_->autoplay;
}

void Clip::gotoAndPlay(int frame) {
  // Set before entering, so a stop frame or the frame's action can still halt the clip.
  playing_ = true;
  enterFrame(frame);
}

void Clip::gotoAndPlay(const std::string& label) {
  if (int f = timeline_->frameOf(label)) gotoAndPlay(f);
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
  if (int f = timeline_->frameOf(label)) gotoAndStop(f);
}

void Clip::advance() {
  if (!playing_) return;
  int next = frame_ + 1;
  // With 10 frames, a tick on frame 10 either wraps to 1 or halts there without rerunning its
  // action.
  if (next > timeline_->totalFrames) {
    if (!timeline_->loop) {
      playing_ = false;
      return;
    }
    next = 1;
  }
  enterFrame(next);
}

void Clip::addFrameScript(int frame, FrameAction action) { scripts_[frame] = std::move(action); }

void Clip::enterFrame(int frame) {
  frame_ = std::clamp(frame, 1, timeline_->totalFrames);
  look_ = timeline_->lookAt(frame_);
  if (timeline_->stops.count(frame_)) playing_ = false;
  auto it = scripts_.find(frame_);
  if (it != scripts_.end()) {
    // The action may replace the scene that owns this clip; keep a copy alive.
    FrameAction action = it->second;
    // Runs last, so a goto inside the action is not overwritten by this call's own frame or look.
    action(*this);
  }
}

std::vector<const Item*> Clip::currentItems() const {
  std::vector<const Item*> out;
  for (const auto& item : items) {
    if (item.shownAt(frame_)) out.push_back(&item);
  }
  return out;
}

}  // namespace cargas::rt
