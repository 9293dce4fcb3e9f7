// Problems tried and right on the first try, per topic, kept in a store of their own through
// the app's KeyValueStore: a missing or garbled store reads as no progress, and a write that
// fails keeps the run's figures and says so on the debug output.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "practice/Problem.h"
#include "runtime/KeyValueStore.h"

namespace cargas::practice {

inline constexpr const char* kProgressStore = "/progreso.txt";

struct TopicProgress {
  int tried = 0;
  int firstTry = 0;  // never more than tried
};

class Progress {
 public:
  using Report = std::function<void(const std::string&)>;
  Progress(rt::StoreBackend& backend, Report report);

  const TopicProgress& of(Topic topic) const { return topics_[static_cast<std::size_t>(topic)]; }
  // One more problem tried in `topic`. Written at once; false when the store kept nothing.
  bool record(Topic topic, bool rightFirstTry);
  bool reset();

 private:
  bool save(const char* what);
  rt::StoreBackend& backend_;
  Report report_;
  std::array<TopicProgress, kTopicCount> topics_{};
};

}  // namespace cargas::practice
