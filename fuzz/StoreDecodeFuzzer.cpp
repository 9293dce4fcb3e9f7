// The stores' record format.
// - any bytes decode without harm, and what they decode to survives encode and decode;
// - any map of keys and values (built from the input: '=', '\n' and '\\' included)
//   decodes from its encoding to exactly itself.
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "runtime/KeyValueStore.h"

using cargas::fuzz::require;
using cargas::rt::KeyValueStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto decoded = KeyValueStore::decode(bytes);
  require(KeyValueStore::decode(KeyValueStore::encode(decoded)) == decoded,
          "a decoded store does not survive encoding");
  // The same bytes as keys and values in turn, split at each 0xFF byte.
  std::map<std::string, std::string> values;
  std::string key, piece;
  bool haveKey = false;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != 0xFF) {
      piece += static_cast<char>(data[i]);
      continue;
    }
    if (haveKey) values[key] = piece;
    else key = piece;
    haveKey = !haveKey;
    piece.clear();
  }
  const std::string encoded = KeyValueStore::encode(values);
  require(KeyValueStore::decode(encoded) == values, "a store does not decode from its own encoding");
  return 0;
}
