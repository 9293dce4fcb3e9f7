// Reading typed text: the plain number reading and notacion_cientifica.
// - white space around a text never changes what it reads as;
// - on texts made only of digits, ".", "e", "E", "+" and "-", the plain reading agrees bit
//   for bit with the C library's strtod where strtod takes the whole text, and is NaN
//   where it does not (the two grammars coincide on that alphabet);
// - whatever is read, its shortest text reads back as the same double;
// - without an "E", notacion_cientifica is the plain reading; from a second "E" on, the
//   text is ignored.
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "numeric/NotacionCientifica.h"
#include "numeric/PlainNumber.h"
#include "numeric/ShortestText.h"

using namespace cargas;
using fuzz::require;

namespace {

bool onlyNumeralChars(const std::string& s) {
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
  }
  return !s.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string s(reinterpret_cast<const char*>(data), size);
  const double v = numeric::readPlainNumber(s);

  require(fuzz::sameBits(numeric::readPlainNumber(" \t" + s + "\n "), v), "white space around '" + s + "' changes it");

  if (onlyNumeralChars(s)) {
    char* end = nullptr;
    const double libc = std::strtod(s.c_str(), &end);
    const bool whole = end == s.c_str() + s.size();
    require(whole ? fuzz::sameBits(v, libc) : std::isnan(v),
            "'" + s + "' reads as " + fuzz::hex(v) + ", strtod gives " + fuzz::hex(libc) + (whole ? "" : " (partly)"));
  }

  if (!std::isnan(v)) {
    const std::string shortest = numeric::shortestText(v);
    const double back = numeric::readPlainNumber(shortest);
    require(v == 0 ? back == 0 : fuzz::sameBits(back, v),
            fuzz::hex(v) + " is written '" + shortest + "', which reads back differently");
  }

  const double typed = numeric::notacion_cientifica(s);
  const std::size_t first = s.find('E');
  if (first == std::string::npos) {
    require(fuzz::sameBits(typed, v), "'" + s + "' has no E but notacion_cientifica differs from the plain reading");
  } else {
    const std::size_t second = s.find('E', first + 1);
    if (second != std::string::npos)
      require(fuzz::sameBits(typed, numeric::notacion_cientifica(s.substr(0, second))),
              "'" + s + "': the part from the second E counts");
    require(fuzz::sameBits(numeric::notacion_cientifica(s + "E1"), typed),
            "'" + s + "': a piece after the exponent counts");
  }
  return 0;
}
