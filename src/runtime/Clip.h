// An animated clip: numbered frames, labels, actions on frames. The stage advances a
// playing clip one frame per tick and runs the action of each frame it reaches.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/ClipTimeline.h"
#include "runtime/DisplayObject.h"

namespace cargas::rt {

class Clip : public DisplayObject {
 public:
  using FrameAction = std::function<void(Clip&)>;

  Clip(std::string name, std::shared_ptr<const ClipTimeline> timeline, std::string className);

  const std::string& className() const { return className_; }
  const ClipTimeline& timeline() const { return *timeline_; }
  int currentFrame() const { return frame_; }
  int totalFrames() const { return timeline_->totalFrames; }
  bool isPlaying() const { return playing_; }
  bool loops() const { return timeline_->loop; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  // One tick of the display's clock.
  void advance();

  // An action that runs each time the clip reaches the frame (added to the authored ones).
  void addFrameScript(int frame, FrameAction action);

  float offsetX() const override { return look_.dx; }
  float offsetY() const override { return look_.dy; }
  float alpha() const override { return look_.alpha; }
  float scale() const override { return look_.scale; }
  std::vector<const Item*> currentItems() const override;

 private:
  void enterFrame(int frame);

  std::shared_ptr<const ClipTimeline> timeline_;
  std::string className_;
  int frame_ = 1;
  bool playing_ = false;
  Keyframe look_;
  std::map<int, FrameAction> scripts_;
};

}  // namespace cargas::rt
