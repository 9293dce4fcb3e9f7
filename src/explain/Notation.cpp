/*
 * Turns doubles into text markup by rewriting the string from redondear_numero, so the rounding
 * stays in one place. factor and vectorText build on textbook, and rootOfSquares on factor.
 */
#include "explain/Notation.h"

#include "numeric/RedondearNumero.h"

namespace cargas::explain {
namespace {

constexpr const char* kMinus = "−";  // U+2212, the minus sign of printed formulas
constexpr const char* kTimesTen = " × 10^{";

std::string withMinusSign(const std::string& text) {
  return !text.empty() && text[0] == '-' ? kMinus + text.substr(1) : text;
}

}  // namespace

std::string textbook(double v) {
  const std::string shown = numeric::redondear_numero(v);
  if (shown == "Infinity") return "∞";
  if (shown == "-Infinity") return std::string(kMinus) + "∞";
  const auto e = shown.find('E');
  if (e == std::string::npos) return withMinusSign(shown);
  const std::string mantissa = withMinusSign(shown.substr(0, e));
  // "7.2E-4" splits into mantissa 7.2 and exponent −4, and prints as 7.2 × 10^{−4}.
  const int exponent = std::stoi(shown.substr(e + 1));
  if (exponent == 0) return mantissa;
  return mantissa + kTimesTen + withMinusSign(std::to_string(exponent)) + "}";
}

std::string factor(double v) {
  const std::string t = textbook(v);
  // rfind from position 0 tests the start of the text. The printed minus takes several bytes, so
  // comparing one char would not find it.
  return t.rfind(kMinus, 0) == 0 ? "(" + t + ")" : t;
}

std::string vectorText(calc::Vec3 v) { return "(" + textbook(v.x) + ", " + textbook(v.y) + ", " + textbook(v.z) + ")"; }

std::string rootOfSquares(calc::Vec3 v) {
  return "√(" + factor(v.x) + "^{2} + " + factor(v.y) + "^{2} + " + factor(v.z) + "^{2})";
}

}  // namespace cargas::explain
