// Named local stores of text values that survive restarts. The runtime holds the
// interface and the record format; a backend (files, browser storage) keeps the bytes.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace cargas::rt {

// The most bytes one store holds. A reader takes no more, so nothing larger is written:
// what a write accepts is what the next start reads.
inline constexpr size_t kMaxStoreBytes = 1 << 20;

// Where the bytes of each named store live. Names are opaque: a backend maps them to
// its own safe keys and never uses them as paths.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // The stored bytes, or nothing when the store was never written or can't be read.
  virtual std::optional<std::string> read(const std::string& storeName) = 0;
  // Replaces the stored bytes at once and durably; false when that failed (the old
  // bytes are then still there).
  virtual bool write(const std::string& storeName, const std::string& bytes) = 0;
};

// Keeps everything in memory: for tests and for a run whose data folder is unusable.
class MemoryStoreBackend : public StoreBackend {
 public:
  std::optional<std::string> read(const std::string& storeName) override;
  bool write(const std::string& storeName, const std::string& bytes) override;
  std::map<std::string, std::string> data;
};

// How a flush ended. Converts to true only when the values were stored.
struct FlushResult {
  enum class Outcome { Stored, TooLarge, Failed };
  Outcome outcome;
  explicit operator bool() const { return outcome == Outcome::Stored; }
  bool tooLarge() const { return outcome == Outcome::TooLarge; }
};

// One open store: a map of keys to text values, written to the backend by flush().
class KeyValueStore {
 public:
  KeyValueStore(StoreBackend& backend, std::string name);

  std::optional<std::string> get(const std::string& key) const;
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  // Not stored when the backend could not keep the values (they stay in memory for the
  // run), or when they would make the store larger than kMaxStoreBytes, which a reader
  // would refuse: then the backend is not even asked.
  FlushResult flush();

  // The record format: a header line, then one "key=value" line each, with \\, \n and
  // \= escaped. Anything else reads as an empty store.
  static std::string encode(const std::map<std::string, std::string>& values);
  static std::map<std::string, std::string> decode(const std::string& bytes);

 private:
  StoreBackend& backend_;
  std::string name_;
  std::map<std::string, std::string> values_;
};

}  // namespace cargas::rt
