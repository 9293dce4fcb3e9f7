// What every worked solution shares: filling templates, the data lines (typed value, unit,
// value in SI), the odd-result notes and their order of precedence. Internal to explain/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "explain/Explain.h"
#include "explain/Notation.h"

namespace cargas::explain {

using Values = std::map<std::string, std::string>;

// How much an odd result's cause explains: a note of a stronger kind replaces a weaker one.
enum class NoteKind { None, Result, Empty, Coincident, InfiniteInput, Unreadable };

class Writer {
 public:
  explicit Writer(const Texts& texts) : texts_(texts) {}

  std::string text(const std::string& key, const Values& values = {}) const;
  void line(const std::string& key, const Values& values = {}) { steps_.push_back(text(key, values)); }
  // The next numbered heading, in bold: "1. Data in SI units".
  void heading(const std::string& key) {
    steps_.push_back("*{" + std::to_string(++headings_) + ". " + text(key) + "}");
  }

  // "q_{1} = 1 µC = 1 × 10^{−6} C", or that it was left empty or does not read as a number.
  // `symbol` in markup; `si` the value the calculator took. Notes an unreadable or infinite text.
  void charge(const std::string& symbol, const TypedCharge& typed, double si);
  // "~{r}_{1} = (3, 4, 0) cm = (0.03, 0.04, 0) m"; `suffix` names the coordinates (x_{1} …).
  void point(const std::string& symbol, const std::string& suffix, const TypedPoint& typed, calc::Vec3 si);
  void k(double k);
  // "q_{3} = 0: left out" on the screens where a charge of 0 takes no part.
  void leftOut(const std::string& symbol) { line("steps.leftout", {{"sym", symbol}}); }

  // Keeps the note of the strongest kind so far (the first of a kind wins).
  void note(NoteKind kind, const std::string& key, const Values& values = {});
  // A generic note for a NaN or infinite shown result, when nothing stronger explains it.
  void noteResult(double shown, const std::string& what);
  void noteResult(calc::Vec3 shown, const std::string& what);

  // Notes a text that does not read as a number, or reads as infinity, in the field `symbol`.
  void unreadable(const std::string& symbol, const Typed& typed);

  Explanation done();

 private:
  std::string unit(const char* kind, double factor) const;

  const Texts& texts_;
  std::vector<std::string> steps_;
  // The inputs so large that products of them may overflow, named for the notes: "q_{1}, x_{2}".
  void large(const std::string& symbol, double si);
  std::string large_;
  int headings_ = 0;
  NoteKind noteKind_ = NoteKind::None;
  std::string note_;
};

// "q_{1}", "x_{A}": a symbol with its subscript in markup.
std::string sub(const std::string& base, const std::string& index);

}  // namespace cargas::explain
