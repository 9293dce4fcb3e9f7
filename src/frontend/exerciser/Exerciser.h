// Drives whole runs of the app with seeded random events and checks the invariants after
// each one. When the app ends through its leave button, a new run starts on the same
// data folder and the events go on.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace cargas::exerciser {

struct Options {
  std::uint64_t seed = 1;
  long events = 10000;
  std::string assetsDir;
  bool trace = false;            // print every event
  bool requireCoverage = false;  // fail unless every screen and overlay state was seen
};

// 0 when every invariant held (and, if asked, everything was covered); 1 otherwise, after
// printing the seed, the event index, the invariant and the events that led there.
int exercise(const Options& options, std::ostream& out);

}  // namespace cargas::exerciser
