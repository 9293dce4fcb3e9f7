// Rounds a double to five significant decimal digits, exactly: on the double's true binary value,
// with halves going away from zero. Only the digits and exponent; writing them is the caller's job.
#pragma once

namespace cargas::numeric {

// |v| rounded is n × 10^(e - 4), with 10000 <= n <= 99999; e is the decimal exponent of the
// first digit (0 for magnitudes from 1 up to 10). A carry moves to the next decade: 9.99996
// gives n = 10000, e = 1.
struct FiveDigits {
  bool negative;
  int n;
  int e;
};

// v must be finite and nonzero. Allocation-free; big-integer work happens only when v lies
// within about 1e-14 (relative) of a halfway point.
FiveDigits roundFiveDigits(double v);

}  // namespace cargas::numeric
