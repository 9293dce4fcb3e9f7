// Writes the five rounded digits either plainly or with an "E" exponent. The text is built in a
// small buffer and returned in one short string, so formatting does not touch the heap.
#include "numeric/RedondearNumero.h"

#include <cmath>
#include <cstdlib>

#include "numeric/FiveDigitRounding.h"

namespace cargas::numeric {
namespace {

// Rounded magnitudes from 1.7977E+308 up exceed the largest double (1.7976931348623157E+308) and
// are shown as infinities, the value such a rounded text would read back as.
bool exceedsLargestDouble(const FiveDigits& r) { return r.e > 308 || (r.e == 308 && r.n > 17976); }

// The exponents written plainly: 10 to 999.99 and 0.01 to 0.99999.
bool isPlainExponent(int e) { return e == 1 || e == 2 || e == -1 || e == -2; }

class TextBuffer {
 public:
  void put(char c) { chars_[size_++] = c; }
  void putDigits(const char* digits, int count) {
    for (int i = 0; i < count; ++i) put(digits[i]);
  }
  // Drops trailing zeros and then a "." they leave behind: "12.500" -> "12.5", "10.000" -> "10".
  void dropTrailingZeros() {
    while (chars_[size_ - 1] == '0') --size_;
    if (chars_[size_ - 1] == '.') --size_;
  }
  void putUnsigned(int value) {
    char reversed[12];
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) put(reversed[--count]);
  }
  std::string str() const { return std::string(chars_, static_cast<std::size_t>(size_)); }

 private:
  char chars_[32];
  int size_ = 0;
};

}  // namespace

std::string redondear_numero(double v) {
  if (v == 0) return "0";
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  const FiveDigits r = roundFiveDigits(v);
  if (exceedsLargestDouble(r)) return r.negative ? "-Infinity" : "Infinity";

  char digits[5];
  for (int i = 4, n = r.n; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);

  TextBuffer text;
  if (r.negative) text.put('-');
  if (isPlainExponent(r.e)) {
    const int wholeDigits = r.e > 0 ? r.e + 1 : 0;
    if (wholeDigits == 0) text.put('0');
    else text.putDigits(digits, wholeDigits);
    text.put('.');
    for (int i = r.e + 1; i < 0; ++i) text.put('0');  // the leading zeros of 0.0dddd
    text.putDigits(digits + wholeDigits, 5 - wholeDigits);
    text.dropTrailingZeros();
    return text.str();
  }
  text.put(digits[0]);
  text.put('.');
  text.putDigits(digits + 1, 4);
  text.dropTrailingZeros();
  text.put('E');
  text.put(r.e < 0 ? '-' : '+');
  text.putUnsigned(std::abs(r.e));
  return text.str();
}

}  // namespace cargas::numeric
