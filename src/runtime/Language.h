// The two languages of every text and scene. An English scene is named as its Spanish
// twin with "_EN" appended.
#pragma once
#include <array>
#include <string>

namespace cargas::rt {

enum class Language { Spanish, English };

inline constexpr std::array<Language, 2> kLanguages{Language::Spanish, Language::English};

// A scene's or handler's name in the given language: the English one has "_EN" appended.
inline std::string inLanguage(const std::string& spanishName, Language language) {
  return language == Language::English ? spanishName + "_EN" : spanishName;
}

// One value per language, such as a piece of artwork drawn once in each.
template <class T>
struct PerLanguage {
  T spanish;
  T english;
  const T& operator[](Language language) const { return language == Language::Spanish ? spanish : english; }
  T& operator[](Language language) { return language == Language::Spanish ? spanish : english; }
};

}  // namespace cargas::rt
