/*
 * Turns a map of text values into one escaped text and back. The constructor reads and decodes the
 * stored bytes once; from then on get() answers from memory, and changes reach the backend only
 * through flush(), which writes the whole map again. encode() and decode() must change together,
 * or stores already written may no longer read.
 */
#include "runtime/KeyValueStore.h"

namespace cargas::rt {
namespace {
constexpr const char* kHeader = "cargas-store 1\n";

std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '=') out += "\\=";
    else out += c;
  }
  return out;
}

// Reads an escaped text up to an unescaped stop character; false on a bad escape.
bool unescape(const std::string& s, size_t& i, char stop, std::string& out) {
  // Leaves i on the stop character, or at the end of s when there is none, which the caller must
  // check.
  while (i < s.size() && s[i] != stop) {
    char c = s[i++];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i >= s.size()) return false;
    char e = s[i++];
    if (e == '\\') out += '\\';
    else if (e == 'n') out += '\n';
    else if (e == '=') out += '=';
    else return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> MemoryStoreBackend::read(const std::string& storeName) {
  auto it = data.find(storeName);
  if (it == data.end()) return std::nullopt;
  return it->second;
}

bool MemoryStoreBackend::write(const std::string& storeName, const std::string& bytes) {
  data[storeName] = bytes;
  return true;
}

KeyValueStore::KeyValueStore(StoreBackend& backend, std::string name) : backend_(backend), name_(std::move(name)) {
  if (auto bytes = backend_.read(name_)) values_ = decode(*bytes);
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

FlushResult KeyValueStore::flush() {
  const std::string bytes = encode(values_);
  // The size counts the header and the escapes: a newline in a value takes two bytes.
  if (bytes.size() > kMaxStoreBytes) return {FlushResult::Outcome::TooLarge};
  return {backend_.write(name_, bytes) ? FlushResult::Outcome::Stored : FlushResult::Outcome::Failed};
}

std::string KeyValueStore::encode(const std::map<std::string, std::string>& values) {
  std::string out = kHeader;
  for (const auto& [k, v] : values) out += escape(k) + "=" + escape(v) + "\n";
  return out;
}

std::map<std::string, std::string> KeyValueStore::decode(const std::string& bytes) {
  const std::string header = kHeader;
  // A text shorter than the header compares unequal too.
  if (bytes.compare(0, header.size(), header) != 0) return {};
  std::map<std::string, std::string> values;
  size_t i = header.size();
  while (i < bytes.size()) {
    std::string key, value;
    // One bad line drops the pairs already read as well. The line a\=b=c gives key a=b and value
    // c.
    if (!unescape(bytes, i, '=', key) || i >= bytes.size()) return {};
    ++i;  // '='
    if (!unescape(bytes, i, '\n', value) || i >= bytes.size()) return {};
    ++i;  // '\n'
    values[key] = value;
  }
  return values;
}

}  // namespace cargas::rt
