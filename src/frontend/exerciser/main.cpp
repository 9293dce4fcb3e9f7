// cargas_exerciser: random events on whole runs of the app, with its invariants checked
// after each one. A failing seed replays identically.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "frontend/App.h"
#include "frontend/exerciser/Exerciser.h"

namespace {
// Turns the command line into exerciser options and hands them to exercise(), whose result becomes
// the exit code. An unknown argument, or an option without a usable value, prints the usage and
// ends with 2 before a run starts.
constexpr const char* kUsage =
    "Usage: cargas_exerciser [--seed N] [--events N] [--assets DIR] [--trace] [--require-coverage]\n";

bool number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  // The end pointer must reach the terminator: "12x" stops at the x and is refused, while "-1"
  // parses whole but fails the sign test.
  return *text != '\0' && *end == '\0' && out >= 0;
}
}  // namespace

int main(int argc, char** argv) {
  cargas::exerciser::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long long n = 0;
    // A bad number makes the whole condition false, and no later branch takes --seed or --events,
    // so it ends in the usage message.
    if ((arg == "--seed" || arg == "--events") && i + 1 < argc && number(argv[i + 1], n)) {
      if (arg == "--seed") options.seed = static_cast<std::uint64_t>(n);
      else options.events = static_cast<long>(n);
      ++i;
    } else if (arg == "--assets" && i + 1 < argc) {
      options.assetsDir = argv[++i];
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--require-coverage") {
      options.requireCoverage = true;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (options.assetsDir.empty()) options.assetsDir = cargas::frontend::findAssetsDir(argv[0]);
  return cargas::exerciser::exercise(options, std::cout);
}
