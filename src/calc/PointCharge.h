// A point charge as the multi-charge calculators take it: its value and where it sits.
// Knows nothing of fields or units; the caller has already scaled both to SI.
#pragma once

#include "calc/Vec3.h"

namespace cargas::calc {

struct PointCharge {
  double q;  // C
  Vec3 r;    // m: the point where the charge sits
};

// A charge takes part in a multi-charge calculation when its value is not 0. An empty field,
// 0 and -0 are absent; not-a-number is present (NaN != 0), so an unreadable charge shows up as NaN.
constexpr bool isPresent(double q) { return q != 0.0; }

}  // namespace cargas::calc
