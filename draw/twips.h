#pragma once
// The window's unit: 15 twips are one device-independent pixel.

#include <cmath>

namespace kolom {

inline constexpr double TWIPS_PER_PIXEL = 15.0;

inline int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TWIPS_PER_PIXEL));
}

} // namespace kolom
