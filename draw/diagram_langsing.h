#pragma once
// Over the interaction diagram: each magnified load joined by a thin line to its
// first-order load, which is marked by a small open circle.

#include "draw/drawing_surface.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"

#include <optional>
#include <vector>

namespace kolom {

struct GarisPembesaran {
    double Pu = 0; // kN
    double M = 0;  // kN·m, the first-order moment; drawn at its magnitude
    double Mc = 0; // kN·m, the magnified moment
};

inline constexpr Rgb WARNA_PEMBESARAN{110, 110, 110};

// The join of a checked load at Pu: about x alone, or with `y` (a biaxial list) at the
// magnitude of both moments; none where the moment did not change or the load is unstable.
std::optional<GarisPembesaran> garisPembesaran(double Pu, const PembesaranSumbu& x,
                                               const PembesaranSumbu* y = nullptr);

// Drawn before the loads' crosses, so that these stay on top. No lines, no drawing call.
void Plot_Pembesaran(DrawingSurface& picture1, const HasilHitung& hasil,
                     const std::vector<GarisPembesaran>& lines);

} // namespace kolom
