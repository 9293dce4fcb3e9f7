// A strict JSON check (RFC 8259): one value, nothing after it, strings of valid UTF-8
// with only the allowed escapes and no raw control characters. For tests and fuzzers.
#pragma once
#include <cctype>
#include <string_view>

namespace cargas::testing {

// Walks the text once by recursive descent, with one cursor shared by all the helpers. A value is
// recognised by its first character and handed to the matching helper, which moves the cursor past
// what it accepts. A helper that returns false may leave the cursor anywhere, because the first
// failure ends the whole check and nothing is tried again.
class JsonCheck {
 public:
  static bool valid(std::string_view text) {
    JsonCheck j{text};
    // Trailing whitespace is skipped before the comparison, so "1 " passes and "1 2" fails with
    // the cursor on the 2.
    return j.value(0) && (j.space(), j.i_ == text.size());
  }

 private:
  explicit JsonCheck(std::string_view s) : s_(s) {}
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool eat(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  bool literal(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool value(int depth) {
    // Bounds the recursion. The outermost value has depth 0, so 65 nested empty arrays pass and a
    // 66th level is refused.
    if (depth > 64) return false;
    space();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') return object(depth);
    if (c == '[') return array(depth);
    if (c == '"') return string();
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    return number();
  }
  bool object(int depth) {
    ++i_;
    if (eat('}')) return true;
    do {
      space();
      // A key is required after each comma, which refuses {"a":1,}. Repeated keys are not
      // compared, so they pass.
      if (!string() || !eat(':') || !value(depth + 1)) return false;
    } while (eat(','));
    return eat('}');
  }
  bool array(int depth) {
    ++i_;
    if (eat(']')) return true;
    do {
      if (!value(depth + 1)) return false;
    } while (eat(','));
    return eat(']');
  }
  bool digits() {
    const std::size_t from = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > from;
  }
  bool number() {
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    // A leading zero stands alone: for "01" this returns true with the cursor on the 1, and the
    // caller then fails on the leftover digit.
    if (i_ < s_.size() && s_[i_] == '0') ++i_;
    else if (!digits()) return false;
    if (i_ < s_.size() && s_[i_] == '.' && (++i_, !digits())) return false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digits()) return false;
    }
    return true;
  }
  bool string() {
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    ++i_;
    while (i_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') return ++i_, true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++i_ >= s_.size()) return false;
        const char e = s_[i_++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k, ++i_) {
            if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
          }
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return false;
        }
        continue;
      }
      if (!utf8()) return false;
    }
    return false;
  }
  // One UTF-8 character: shortest form, no surrogates, at most U+10FFFF.
  bool utf8() {
    const auto b0 = static_cast<unsigned char>(s_[i_]);
    int extra = 0;
    unsigned cp = 0;
    if (b0 < 0x80) return ++i_, true;
    // 0xC0 and 0xC1 could only begin overlong forms, so two-byte characters start at 0xC2.
    if (b0 >= 0xC2 && b0 <= 0xDF) extra = 1, cp = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF) extra = 2, cp = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4) extra = 3, cp = b0 & 0x07;
    else return false;
    if (i_ + extra >= s_.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s_[i_ + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0 and is overlong, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80
    // gives 0x110000, just past the limit.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i_ += 1 + extra;
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace cargas::testing
