/*
 * Converts between UTF-8 bytes and code points, and maps characters to key codes. nextCodePoint
 * relies on utf8Length to validate a character before it combines the bits.
 */
#include "runtime/Typing.h"

namespace cargas::rt {

std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 are left out as lead bytes because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // The narrowed second-byte ranges reject overlong forms (E0, F0), surrogates (ED) and values
    // beyond U+10FFFF (F4).
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size test comes first so that the later bytes are read only when they exist.
  if (i + n > s.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
  }
  return n;
}

std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const std::size_t n = utf8Length(s, i);
  const auto lead = static_cast<unsigned char>(s[i]);
  if (n == 0) {
    // Moving one byte only lets a valid character right after the bad byte still be read.
    ++i;
    return kReplacementCharacter;
  }
  // The mask drops the length bits: 0x1F, 0x0F or 0x07 for two, three or four bytes.
  std::uint32_t cp = n == 1 ? lead : lead & (0x7Fu >> n);
  for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  i += n;
  return cp;
}

void appendUtf8(std::string& s, std::uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // For example, U+00D7 becomes C3 97.
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::uint32_t keyCodeFor(std::uint32_t c) {
  // Both cases of a letter report one code: 'q' and 'Q' give 81.
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  switch (c) {
    case '-': return 189;
    case '+': return 187;
    case '.': return 190;
    default: return 0;
  }
}

}  // namespace cargas::rt
