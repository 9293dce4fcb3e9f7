// Helpers of the worked-solution tests: the real texts in either language, typed entries
// as a screen would hold them, and the step texts read back in the result fields' form.
#pragma once

#include <string>
#include <vector>

#include "explain/Explain.h"
#include "numeric/NotacionCientifica.h"
#include "runtime/Language.h"
#include "support/AppFixture.h"

namespace cargas::testing {

inline explain::Texts textsIn(rt::Language language) {
  return [language](const std::string& key) { return realLibrary().text(key, language); };
}

inline explain::Typed typed(const std::string& text) { return {text, numeric::notacion_cientifica(text)}; }
inline explain::TypedCharge charge(const std::string& text, double factor = 1) { return {typed(text), factor}; }
inline explain::TypedPoint point(const std::string& x, const std::string& y, const std::string& z, double factor = 1) {
  return {{typed(x), typed(y), typed(z)}, factor, false};
}
inline calc::Vec3 si(const explain::TypedPoint& p) {
  return {p.xyz[0].read * p.factor, p.xyz[1].read * p.factor, p.xyz[2].read * p.factor};
}
inline double si(const explain::TypedCharge& q) { return q.q.read * q.factor; }

// A textbook number ("−4.32 × 10^{−4}", "0.05", "2", "∞") in the form a result field shows it.
inline std::string fieldForm(std::string s) {
  for (std::string::size_type at; (at = s.find("−")) != std::string::npos;) s.replace(at, 3, "-");
  if (s == "∞") return "Infinity";
  if (s == "-∞") return "-Infinity";
  const std::string timesTen = " × 10^{";
  const auto times = s.find(timesTen);
  if (times == std::string::npos) {
    if (s == "0" || s == "NaN") return s;
    const std::string digits = s[0] == '-' ? s.substr(1) : s;
    const bool plain = digits.rfind("0.", 0) == 0 || digits.substr(0, digits.find('.')).size() >= 2;
    return plain ? s : s + "E+0";
  }
  const std::string exponent = s.substr(times + timesTen.size(), s.size() - times - timesTen.size() - 1);
  return s.substr(0, times) + "E" + (exponent[0] == '-' ? exponent : "+" + exponent);
}

// "(a, b, c)" or a single number, in the field's form: "( a , b , c )" or "a".
inline std::string fieldFormOfValue(const std::string& value) {
  if (value.empty() || value[0] != '(') return fieldForm(value);
  std::vector<std::string> parts;
  std::string inner = value.substr(1, value.size() - 2), out = "( ";
  for (std::string::size_type start = 0;;) {
    const auto comma = inner.find(", ", start);
    out += fieldForm(inner.substr(start, comma - start));
    if (comma == std::string::npos) break;
    out += " , ";
    start = comma + 2;
  }
  return out + " )";
}

// What follows the last " = " of a step, without its unit: "(3, 4, 0) m" gives "( 3E+0 , 4E+0 , 0 )".
inline std::string lastValue(const std::string& step) {
  const auto eq = step.rfind(" = ");
  if (eq == std::string::npos) return "";
  std::string v = step.substr(eq + 3);
  if (v[0] == '(') return fieldFormOfValue(v.substr(0, v.find(')') + 1));
  const auto space = v.rfind(' ');
  // A number with a unit: the unit is the last word; "× 10^{…}" belongs to the number.
  if (space != std::string::npos && v.find("10^{", space) == std::string::npos) v = v.substr(0, space);
  return fieldForm(v);
}

// True when some step ends in the value a result field shows ("( 3E+0 , 4E+0 , 0 ) m", "7.2E-4 N").
inline bool someStepShows(const explain::Explanation& e, const std::string& fieldText) {
  std::string number = fieldText;
  while (!number.empty() && number[0] == ' ') number.erase(0, 1);
  number = number[0] == '(' ? number.substr(0, number.find(')') + 1) : number.substr(0, number.find(' '));
  for (const std::string& s : e.steps) {
    if (lastValue(s) == number) return true;
  }
  return false;
}

}  // namespace cargas::testing
