#pragma once
// The 15 significant decimal digits of a double, the common first step of the
// fixed-decimal renderings.

#include <array>
#include <cstdint>

namespace kolom {

// The powers of ten that fit 64 bits, 10^0 … 10^19.
inline constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (std::uint64_t& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

struct Decimal15 {
    std::uint64_t significand; // 15 digits: 10^14 <= significand < 10^15
    int exponent;              // value = significand * 10^(exponent - 14)
};

// Rounds the exact binary value of a finite `magnitude` > 0 to 15 significant
// digits, a half going away from zero.
Decimal15 toDecimal15(double magnitude) noexcept;

// Writes the decimal digits of `value` > 0 to `out` (room for 20), returns their number.
int writeDigits(std::uint64_t value, char* out) noexcept;

} // namespace kolom
