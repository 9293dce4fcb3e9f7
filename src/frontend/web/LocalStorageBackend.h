// Keeps each named store in the browser's localStorage under "cargas:" + its name. The
// name is only ever a key. Bytes travel one per character (0–255), so any bytes survive.
#pragma once
#include "runtime/KeyValueStore.h"

namespace cargas::frontend {

class LocalStorageBackend : public rt::StoreBackend {
 public:
  std::optional<std::string> read(const std::string& storeName) override;
  // False when storage is unavailable or full (private browsing, quota).
  bool write(const std::string& storeName, const std::string& bytes) override;

  static std::string keyFor(const std::string& storeName) { return "cargas:" + storeName; }
};

}  // namespace cargas::frontend
