/*
 * Carries byte strings between C++ and localStorage through three JavaScript functions that turn
 * exceptions into return codes. A read takes two calls: the first gives the length, or -1, so that
 * C++ can size the buffer the second one fills. A write joins all its pieces before the single
 * setItem call.
 */
#include "frontend/web/LocalStorageBackend.h"

#include <emscripten/emscripten.h>

// localStorage may be missing or throw (storage disabled, quota): both read as "nothing".
// The bodies below are JavaScript: the C++ formatter would break their operators.
// clang-format off
EM_JS(int, cargas_js_store_length, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    return v === null ? -1 : v.length;
  } catch (e) {
    return -1;
  }
});

EM_JS(int, cargas_js_store_copy, (const char* key, unsigned char* dst, int length), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    // The value can change between the two calls, for example from another tab; a different length
    // is refused so the copy fits the buffer.
    if (v === null || v.length !== length) return 0;
    for (var i = 0; i < length; i++) HEAPU8[dst + i] = v.charCodeAt(i) & 255;
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, cargas_js_store_write, (const char* key, const unsigned char* src, int length), {
  try {
    var parts = [];
    for (var i = 0; i < length; i += 4096) {
      // Each byte becomes a call argument, and engines limit how many a call may take. 10000 bytes
      // go as 4096, 4096 and 1808.
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(src + i, src + Math.min(length, i + 4096))));
    }
    window.localStorage.setItem(UTF8ToString(key), parts.join(""));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace cargas::frontend {

std::optional<std::string> LocalStorageBackend::read(const std::string& storeName) {
  const std::string key = keyFor(storeName);
  const int length = cargas_js_store_length(key.c_str());
  if (length < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(length), '\0');
  // A stored empty value skips the copy and returns an empty string, distinct from nullopt for an
  // absent one.
  if (length > 0 && !cargas_js_store_copy(key.c_str(), reinterpret_cast<unsigned char*>(bytes.data()), length)) {
    return std::nullopt;
  }
  return bytes;
}

bool LocalStorageBackend::write(const std::string& storeName, const std::string& bytes) {
  const std::string key = keyFor(storeName);
  return cargas_js_store_write(key.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size())) != 0;
}

}  // namespace cargas::frontend
