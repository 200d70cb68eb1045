#pragma once
// Over the interaction diagram: each magnified load joined by a thin line to its
// first-order load, which is marked by a small open circle.

#include "draw/drawing_surface.h"
#include "engine/hitung.h"

#include <vector>

namespace kolom {

struct GarisPembesaran {
    double Pu = 0; // kN
    double M = 0;  // kN·m, the first-order moment; drawn at its magnitude
    double Mc = 0; // kN·m, the magnified moment
};

inline constexpr Rgb WARNA_PEMBESARAN{110, 110, 110};

// Drawn before the loads' crosses, so that these stay on top. No lines, no drawing call.
void Plot_Pembesaran(DrawingSurface& picture1, const HasilHitung& hasil,
                     const std::vector<GarisPembesaran>& lines);

} // namespace kolom
