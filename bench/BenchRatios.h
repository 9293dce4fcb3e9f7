// What the benchmark programs share: default options that make ratios steady, a reporter
// that keeps each benchmark's median, and the "ratio NAME R (A ns against B ns)" lines that
// bench/measure.sh reads.
#pragma once
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace cargas::bench {

// Keeps the median time per iteration of every benchmark while the console shows them all.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

struct Comparison {
  const char* name;  // what the ratio is called in measure.sh
  const char* ours;  // benchmark names
  const char* baseline;
};

// Runs every registered benchmark, repetitions interleaved so that a noisy machine slows both
// sides alike, then prints one ratio line per comparison. `medians`, when given, receives the
// median time of each benchmark in ns.
inline int runAndCompare(int argc, char** argv, std::span<const Comparison> comparisons,
                         std::map<std::string, double>* medians = nullptr) {
  std::vector<char*> args{argv[0]};
  std::string defaults[] = {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                            "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.05"};
  for (std::string& d : defaults) args.push_back(d.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (medians != nullptr) *medians = reporter.medians;

  std::printf("\n");
  for (const Comparison& c : comparisons) {
    const auto ours = reporter.medians.find(c.ours), base = reporter.medians.find(c.baseline);
    if (ours == reporter.medians.end() || base == reporter.medians.end() || base->second <= 0) continue;
    std::printf("ratio %s %.3f (%.1f ns against %.1f ns)\n", c.name, ours->second / base->second, ours->second,
                base->second);
  }
  return 0;
}

}  // namespace cargas::bench
