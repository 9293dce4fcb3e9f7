/*
 * Turns calculator results into words for speech, with the wording looked up by language in the
 * scene library. Both entry points build a short-lived Locutor, which holds no state beyond the
 * language and a reference to the library, and pass it one word at a time. locucion treats its
 * whole input as a result: it splits on whitespace and rejoins the parts with single spaces.
 * hablarNumeros walks a sentence, copying its spaces and line breaks, and changes only numbers
 * with an exponent and the word right after each.
 */
#include "app/Locucion.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace cargas::app {
namespace {

class Locutor {
 public:
  Locutor(rt::Language idioma, const rt::SceneLibrary& textos) : idioma_(idioma), textos_(textos) {}

  std::string texto(const std::string& clave) const { return textos_.text("speech." + clave, idioma_); }

  // "-4.32E-4" → "menos 4,32 por 10 a la menos 4"; words that are no number stay.
  std::string numero(const std::string& palabra) const {
    if (palabra == "NaN") return texto("nan");
    if (palabra == "Infinity") return texto("infinity");
    if (palabra == "-Infinity") return texto("minus") + " " + texto("infinity");
    size_t i = 0;
    std::string out;
    if (i < palabra.size() && (palabra[i] == '-' || palabra[i] == '+')) {
      if (palabra[i] == '-') out = texto("minus") + " ";
      ++i;
    }
    const size_t e = palabra.find('E', i);
    const std::string mantisa = palabra.substr(i, e == std::string::npos ? std::string::npos : e - i);
    // Returns the word as it came, sign included, so the "minus" already put in out is dropped.
    if (mantisa.empty() || !std::isdigit(static_cast<unsigned char>(mantisa[0]))) return palabra;
    for (char c : mantisa) out += c == '.' ? texto("decimal") : std::string(1, c);
    if (e == std::string::npos) return out;
    std::string exponente = palabra.substr(e + 1);
    bool negativo = false;
    if (!exponente.empty() && (exponente[0] == '-' || exponente[0] == '+')) {
      negativo = exponente[0] == '-';
      exponente.erase(0, 1);
    }
    // A zero exponent goes unsaid: "5E0" is spoken as just "5". The sign is already stripped, so
    // "E-0" counts too.
    if (exponente == "0") return out;
    out += " " + texto("times_ten") + " " + (negativo ? texto("minus") + " " : std::string()) + exponente;
    return out;
  }

  std::string unidad(const std::string& simbolo) const {
    const std::string clave = "unit." + simbolo;
    // The lookup is tested first so that a word with no speech text is kept as written.
    return textos_.hasText("speech." + clave) ? texto(clave) : simbolo;
  }

 private:
  rt::Language idioma_;
  const rt::SceneLibrary& textos_;
};

bool pareceNumero(const std::string& w) {
  if (w == "NaN" || w == "Infinity" || w == "-Infinity") return true;
  const size_t i = !w.empty() && (w[0] == '-' || w[0] == '+') ? 1 : 0;
  // The cast matters: isdigit is undefined for negative char values, which UTF-8 bytes can give.
  return i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]));
}

// Stricter than pareceNumero, so that a plain "3" in a sentence is left alone: "2E-6" passes, "2E"
// and "E5" do not.
bool conExponente(const std::string& w) {
  const size_t e = w.find('E');
  return e != std::string::npos && e > 0 && pareceNumero(w.substr(0, e)) && e + 1 < w.size();
}

}  // namespace

std::string hablarNumeros(const std::string& frase, rt::Language idioma, const rt::SceneLibrary& textos) {
  const Locutor locutor(idioma, textos);
  std::string out;
  bool trasNumero = false;
  size_t i = 0;
  while (i < frase.size()) {
    const size_t fin = frase.find_first_of(" \n", i);
    const size_t hasta = fin == std::string::npos ? frase.size() : fin;
    std::string palabra = frase.substr(i, hasta - i);
    // Punctuation that closes a word ("N," "m:") stays after the words said for it.
    std::string cola;
    while (!palabra.empty() && (palabra.back() == ',' || palabra.back() == ':' || palabra.back() == ';')) {
      cola.insert(cola.begin(), palabra.back());
      palabra.pop_back();
    }
    if (conExponente(palabra)) {
      out += locutor.numero(palabra) + cola;
      // Punctuation after the number ends the pairing: in "2E-6, N" the "N" is not read as a unit.
      trasNumero = cola.empty();
    } else if (trasNumero && !palabra.empty()) {
      out += locutor.unidad(palabra) + cola;
      trasNumero = false;
    } else {
      // A second space in a row yields an empty word, which lands here and also ends the pairing.
      out += palabra + cola;
      trasNumero = false;
    }
    if (hasta < frase.size()) out += frase[hasta];
    if (hasta < frase.size() && frase[hasta] == '\n') trasNumero = false;
    i = hasta + 1;
  }
  return out;
}

std::string locucion(const std::string& resultado, rt::Language idioma, const rt::SceneLibrary& textos) {
  const Locutor locutor(idioma, textos);
  std::istringstream in(resultado);
  std::vector<std::string> partes;
  std::string palabra;
  bool vector = false;
  // Brackets and commas are recognised only as words of their own. "( 3 , 4 ) N" gives the vector
  // word, "3,", "4," and the unit, the commas serving as pauses.
  while (in >> palabra) {
    if (palabra == "(") {
      vector = true;
      partes.push_back(locutor.texto("vector"));
    } else if (palabra == ",") {
      if (!partes.empty()) partes.back() += ",";
    } else if (palabra == ")") {
      if (vector && !partes.empty()) partes.back() += ",";
      vector = false;
    } else if (pareceNumero(palabra)) {
      partes.push_back(locutor.numero(palabra));
    } else {
      partes.push_back(locutor.unidad(palabra));
    }
  }
  std::string out;
  for (const auto& p : partes) out += (out.empty() ? "" : " ") + p;
  // With no unit after the closing bracket, its comma would be left hanging at the end.
  if (!out.empty() && out.back() == ',') out.pop_back();
  return out;
}

}  // namespace cargas::app
