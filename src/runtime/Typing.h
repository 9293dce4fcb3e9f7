// Typed text as the display's key events: UTF-8 read and written one code point at a
// time, and the key code each typed character reports. The window, the web page and
// headless mode all type through these, so a character means the same everywhere.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cargas::rt {

// What stands for a byte that starts no well-formed character.
inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// The length of the well-formed UTF-8 character that starts at s[i], or 0: no overlong
// forms, no surrogates, nothing beyond U+10FFFF, no stray continuation byte.
std::size_t utf8Length(std::string_view s, std::size_t i);

// The code point at s[i], moving i past it; a byte that starts no well-formed character
// is read as kReplacementCharacter and skipped alone. i must be below s.size().
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i);

// Appends the UTF-8 form of a code point (nothing for one beyond U+10FFFF).
void appendUtf8(std::string& out, std::uint32_t codePoint);

// The key code a typed character reports: its upper-case ASCII letter or digit, the
// codes of '-' (189), '+' (187) and '.' (190), else 0.
std::uint32_t keyCodeFor(std::uint32_t codePoint);

}  // namespace cargas::rt
