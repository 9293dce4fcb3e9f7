// A result as a screen reader should say it: "7.2E-4 N" becomes "7,2 por 10 a la menos 4
// newtons" in Spanish and "7.2 times 10 to the minus 4 newtons" in English. The words are
// the layouts' texts (speech.*), so both languages stand side by side in the assets.
#pragma once
#include <string>

#include "runtime/Scene.h"
#include "runtime/SceneLibrary.h"

namespace cargas::app {

std::string locucion(const std::string& resultado, rt::Language idioma, const rt::SceneLibrary& textos);

// A sentence with results inside, as the diagram tells its problem: each number in the
// results' notation ("-2E-6") said in words, and the unit symbol after it too; every
// other word, space and line break stays as it is.
std::string hablarNumeros(const std::string& frase, rt::Language idioma, const rt::SceneLibrary& textos);

}  // namespace cargas::app
