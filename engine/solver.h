#pragma once
// Strain-compatibility solvers: plane sections, 0.003 at the compression face.

#include "engine/data_kolom.h"
#include "engine/section.h"

#include <vector>

namespace kolom {

inline constexpr double REGANGAN_BETON = 0.003;  // concrete limit strain
inline constexpr double TOLERANSI_GAYA = 0.0001; // N, on the force residual

struct LayerResult {
    double yLapis = 0;    // mm
    double AsLapis = 0;   // mm²
    double regLapis = 0;  // strain magnitude
    double gayaLapis = 0; // N, tension positive
};

// One solved point: neutral-axis depth, block and layers of the final pass.
struct Solution {
    double c = 0;  // mm
    double Cc = 0; // N
    double y0 = 0; // mm
    double Pn = 0; // N, compression positive
    double Mn = 0; // N·mm about mid-depth
    std::vector<LayerResult> layers;
    int passes = 0;  // bisection passes used (0 for the directly solved points)
    double epsT = 0; // strain of the deepest layer, tension positive
};

// The section's resultants at one neutral-axis depth, as one pass of the solvers
// computes them.
struct Resultant {
    double c = 0;    // mm
    double Pn = 0;   // N, compression positive
    double Mn = 0;   // N·mm about mid-depth
    double epsT = 0; // strain of the deepest layer, tension positive
};

// The resultants at the neutral-axis depth c > 0 (mm), under the record's rule set.
Resultant gayaDalam(double c, const DataKolom& d, const std::vector<Lapis>& layers) noexcept;

// Neutral-axis depth and nominal moment for the axial load Pn (N) by bisection
// on 0 … 3·h. Throws Refusal when that bracket holds no root.
Solution iterasi_cariM(double Pn, const DataKolom& d, const std::vector<Lapis>& layers);

// The balanced point: the deepest layer at the yield strain. Pn holds Pnb, Mn holds Mnb.
// epsT holds the yield strain itself.
Solution Hitung_Balans(const DataKolom& d, const std::vector<Lapis>& layers);

// The tension-controlled point of the current rule sets: the deepest layer at the
// limit strain regBatasTarik. Pn keeps its sign; epsT holds the limit itself.
Solution Hitung_BatasTarik(const DataKolom& d, const std::vector<Lapis>& layers);

} // namespace kolom
