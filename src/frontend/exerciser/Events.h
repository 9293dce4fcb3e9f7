// The random events of the exerciser and how each reaches the stage. Every choice comes
// from one seeded generator and from the state of the stage, so a seed replays the same
// events on the same app.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "runtime/Stage.h"

namespace cargas::exerciser {

enum class EventKind { TapControl, TapPoint, KeypadKey, HardwareKey, Back, Menu, Pointer, Turn, Tick };

struct Event {
  EventKind kind = EventKind::Tick;
  float x = 0, y = 0;  // taps and pointer moves, in stage units
  std::string target;  // the control aimed at, for the trace
  std::uint32_t charCode = 0;
  std::uint32_t keyCode = 0;
  int frames = 0;  // ticks

  bool isTap() const {
    return kind == EventKind::TapControl || kind == EventKind::TapPoint || kind == EventKind::KeypadKey;
  }
  // A pointer move that ends in a press held until the next tap (from the point drawn,
  // so that adding it took no draw from the generator).
  bool pressed() const { return kind == EventKind::Pointer && static_cast<int>(y) % 2 == 1; }
  std::string describe() const;
};

class EventSource {
 public:
  explicit EventSource(std::uint64_t seed) : rng_(seed) {}
  Event next(const rt::Stage& stage);

 private:
  // Uniform in [0, n); the standard distributions differ between libraries, this does not.
  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  float unit() { return static_cast<float>(below(1u << 24)) / static_cast<float>(1u << 24); }
  Event tapControl(const rt::Stage& stage);
  Event keypadKey(const rt::Stage& stage);
  Event hardwareKey();
  int tickLength();

  std::mt19937_64 rng_;  // its output is fixed by the standard
};

// Delivers a tap, key or pointer move (not a tick) to the stage.
void deliver(const Event& event, rt::Stage& stage);

}  // namespace cargas::exerciser
