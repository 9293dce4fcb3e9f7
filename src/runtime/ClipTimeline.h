// The frames of a clip class as data: labels, stop frames and keyframes of its look,
// tweened linearly between keyframes. Shared by every clip of the class.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cargas::rt {

struct Keyframe {
  int frame = 1;
  float dx = 0, dy = 0, alpha = 1, scale = 1;
};

struct ClipTimeline {
  std::string name;
  int totalFrames = 1;
  bool loop = false;      // a playing clip wraps from its last frame to frame 1
  bool autoplay = false;  // a fresh clip plays from frame 1
  std::map<std::string, int> labels;
  std::set<int> stops;         // authored stop() frame actions
  std::vector<Keyframe> keys;  // sorted by frame

  // The tweened look at a frame; no keyframes means the neutral look.
  Keyframe lookAt(int frame) const;
  int frameOf(const std::string& label) const;  // 0 when absent
};

}  // namespace cargas::rt
