/*
 * Works out a clip's look at a frame: held flat outside the first and last keyframes, eased
 * between neighbours inside.
 */
#include "runtime/ClipTimeline.h"

namespace cargas::rt {

Keyframe ClipTimeline::lookAt(int frame) const {
  if (keys.empty()) return Keyframe{frame};
  if (frame <= keys.front().frame) return keys.front();
  if (frame >= keys.back().frame) return keys.back();
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& b = keys[i];
    if (frame > b.frame) continue;
    const Keyframe& a = keys[i - 1];
    // The checks above ensure a.frame < frame <= b.frame, so the divisor is never zero. Keys at 1
    // and 11 give frame 6 t = 0.5, e = 0.75.
    const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
    // Ease out: motion starts quickly and settles, which reads as a physical slide.
    const float e = 1 - (1 - t) * (1 - t);
    return Keyframe{frame, a.dx + (b.dx - a.dx) * e, a.dy + (b.dy - a.dy) * e, a.alpha + (b.alpha - a.alpha) * e,
                    a.scale + (b.scale - a.scale) * e};
  }
  return keys.back();
}

int ClipTimeline::frameOf(const std::string& label) const {
  auto it = labels.find(label);
  return it == labels.end() ? 0 : it->second;
}

}  // namespace cargas::rt
