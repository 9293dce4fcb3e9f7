// The desktop window: the stage scaled to fit and letterboxed, mouse and touch as taps,
// keys as key events, a fixed 24 fps clock while something plays, and a loop that
// sleeps in the event queue when nothing does.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Stage.h"

namespace cargas::frontend {

struct WindowOptions {
  // The GPU draws where there is one whose OpenGL runs on it; elsewhere SDL's software
  // renderer, light and fast enough for this stage (a software GL would cost far more).
  bool useGpuWhenPresent = true;
  // A GPU renderer whatever it runs on (the software one stays the fallback).
  bool preferAccelerated = false;
  // Window size as a multiple of the stage's; 0 picks the largest comfortable one.
  float initialScale = 0;
  // Open taller than wide, in the arrangement for a screen held upright.
  bool portrait = false;
  std::string title = "Cargas";
  // Close right after the first frame is presented: lets a script time start-up.
  bool exitAfterFirstFrame = false;
  // Called after every frame, without waiting for events, until it returns false; the
  // window then closes. Lets a script measure long use of a real window.
  std::function<bool()> afterFrame;
  // The loop's clock, in ticks of `clockRate` a second, and what it does to sleep for a
  // number of milliseconds (-1: until something happens). Both default to SDL's counter
  // and event queue; a test gives its own to count how the loop waits without a real clock.
  std::function<std::uint64_t()> clock;
  std::uint64_t clockRate = 0;
  std::function<void(int ms)> sleep;
};

// Runs until the stage stops running or the window is closed (then 0). Without a display
// it prints one line to stderr and returns 1.
int runWindow(rt::Stage& stage, const WindowOptions& options);

}  // namespace cargas::frontend
