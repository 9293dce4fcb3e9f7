/*
 * Keeps two figures per topic in memory and copies them to a key-value store. The constructor
 * loads what the store holds; record and reset change the figures and then go through save, which
 * writes the whole table again and passes a message to the report callback when the flush fails.
 */
#include "practice/Progress.h"

namespace cargas::practice {
namespace {

// Counts are whole numbers of at most nine digits; anything else is no count.
int count(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > 9) return -1;
  int n = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string key(Topic t, const char* what) { return std::string(topicName(t)) + "." + what; }

}  // namespace

Progress::Progress(rt::StoreBackend& backend, Report report) : backend_(backend), report_(std::move(report)) {
  rt::KeyValueStore store(backend_, kProgressStore);
  for (int i = 0; i < kTopicCount; ++i) {
    const auto t = static_cast<Topic>(i);
    const int tried = count(store.get(key(t, "tried")));
    const int first = count(store.get(key(t, "first")));
    // A topic whose two figures do not fit together is garbled: it starts again from nothing.
    if (tried < 0 || first < 0 || first > tried) continue;
    topics_[std::size_t(i)] = {tried, first};
  }
}

bool Progress::record(Topic topic, bool rightFirstTry) {
  TopicProgress& p = topics_[static_cast<std::size_t>(topic)];
  // Stops at the largest figure count accepts: a tenth digit would make the topic unreadable on
  // the next load.
  if (p.tried < 999999999) ++p.tried;
  // At the cap tried stands still, so the comparison keeps firstTry from passing it; the
  // constructor drops a topic with first above tried.
  if (rightFirstTry && p.firstTry < p.tried) ++p.firstTry;
  return save("practice: the progress could not be stored; it holds for this run");
}

bool Progress::reset() {
  topics_ = {};
  return save("practice: the reset progress could not be stored; it holds for this run");
}

bool Progress::save(const char* what) {
  rt::KeyValueStore store(backend_, kProgressStore);
  for (int i = 0; i < kTopicCount; ++i) {
    const auto t = static_cast<Topic>(i);
    store.set(key(t, "tried"), std::to_string(topics_[std::size_t(i)].tried));
    store.set(key(t, "first"), std::to_string(topics_[std::size_t(i)].firstTry));
  }
  if (store.flush()) return true;
  if (report_) report_(what);
  return false;
}

}  // namespace cargas::practice
