// The record format of the stores: what round-trips and what reads as an empty store.
#include <gtest/gtest.h>

#include "runtime/KeyValueStore.h"

namespace cargas::rt {
namespace {

TEST(KeyValueStore, ValuesRoundTripWhateverTheyHold) {
  // The entries carry what a line-based format could trip over: '=' inside a key, a newline and a
  // backslash inside a value, and a value with no characters.
  const std::map<std::string, std::string> values = {
      {"idioma", "espanol"}, {"constante", "8.99E9"}, {"odd=key", "a\nb\\c=d"}, {"empty", ""}};
  EXPECT_EQ(KeyValueStore::decode(KeyValueStore::encode(values)), values);
}

TEST(KeyValueStore, GarbledBytesReadAsAnEmptyStore) {
  const std::string good = KeyValueStore::encode({{"idioma", "ingles"}});
  // The truncated row drops only the last byte of a valid record. The binary row passes its
  // length, 3, because a plain C string would end at the leading zero byte.
  const std::pair<const char*, std::string> rows[] = {
      {"empty", ""},
      {"no header", "idioma=ingles\n"},
      {"truncated line", good.substr(0, good.size() - 1)},
      {"bad escape", "cargas-store 1\nidioma=a\\qb\n"},
      {"line without '='", "cargas-store 1\nidioma\n"},
      {"binary", std::string("\0\xff\xfe", 3)},
  };
  for (const auto& [label, bytes] : rows) EXPECT_TRUE(KeyValueStore::decode(bytes).empty()) << label;
}

TEST(KeyValueStore, AFailedFlushKeepsTheValuesForTheRun) {
  // read() offers nothing, so the value checked after the failed flush can only come from set().
  struct Failing : StoreBackend {
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    bool write(const std::string&, const std::string&) override { return false; }
  } backend;
  KeyValueStore s(backend, "/texto.txt");
  s.set("idioma", "espanol");
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.get("idioma"), "espanol");
}

}  // namespace
}  // namespace cargas::rt
