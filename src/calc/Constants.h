// Physical constants that the calculators are used with. The calculators themselves take k as a
// parameter, because the user may change it; nothing here is read at run time.
#pragma once

namespace cargas::calc {

// The app's default Coulomb constant, in N·m²/C²: the rounded 1/(4πε₀) = 8.9875517923e9.
inline constexpr double kCoulombDefault = 9000000000.0;

}  // namespace cargas::calc
