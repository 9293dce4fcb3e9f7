// Named event listeners. A listener is known by its handler name, so attaching the
// same handler twice has no effect and it can be detached by name, like the
// add/remove listener calls of display runtimes.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cargas::rt {

template <typename... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  void add(const std::string& name, Fn fn) {
    if (has(name)) return;
    entries_.push_back({name, std::move(fn)});
  }
  void remove(const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
  }
  void clear() { entries_.clear(); }
  bool has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  }
  bool empty() const { return entries_.empty(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
  }
  // Listeners added or removed while dispatching take effect from the next dispatch.
  void dispatch(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    std::string name;
    Fn fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace cargas::rt
