#pragma once
// The 15 significant decimal digits of a double, the common first step of the
// fixed-decimal renderings.

#include <array>

namespace kolom {

struct Decimal15 {
    std::array<char, 15> digits; // '0'..'9', digits[0] is never '0'
    int exponent;                // value = d0.d1d2...d14 * 10^exponent
};

// Rounds the exact binary value of a finite `magnitude` > 0 to 15 significant
// digits, a half going away from zero.
Decimal15 toDecimal15(double magnitude) noexcept;

} // namespace kolom
