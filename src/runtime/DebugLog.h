// Lines for developers that a user never sees. Where they go is the front end's choice.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cargas::rt {

class DebugLog {
 public:
  using Sink = std::function<void(const std::string&)>;
  void setSink(Sink sink) { sink_ = std::move(sink); }
  void line(const std::string& text) {
    recent_.push_back(text);
    if (recent_.size() > 200) recent_.erase(recent_.begin());
    if (sink_) sink_(text);
  }
  // The last lines written, for tests.
  const std::vector<std::string>& recent() const { return recent_; }

 private:
  Sink sink_;
  std::vector<std::string> recent_;
};

}  // namespace cargas::rt
