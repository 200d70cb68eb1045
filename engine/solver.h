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

// A circular segment: the part of a circle of radius r within the height h of its
// extreme point (0 ≤ h ≤ 2r).
struct Segmen {
    double luas = 0;  // mm²
    double momen = 0; // mm³, first moment about the centre, towards the extreme point
};
Segmen segmenLingkaran(double r, double h) noexcept;

// The part of a bar's circle inside a stress block whose edge lies h past the bar's extreme
// point towards its centre: its fraction of the bar's area, and its centroid's distance from
// the centre towards the block. A bar of no size is a point: wholly in for h > 0.
struct BagianBatang {
    double fraksi = 0;
    double geser = 0; // mm
};
BagianBatang bagianBatang(double r, double h) noexcept;

// The resultants of one strain plane: the neutral axis turned by sudut from the x axis,
// at the depth c from the extreme compression fibre, 0.003 there.
struct GayaBidang {
    double Pn = 0;   // N, compression positive
    double Mnx = 0;  // N·mm about the x axis, positive with compression on the face y = h/2
    double Mny = 0;  // N·mm about the y axis, positive with compression on the face x = b/2
    double epsT = 0; // the largest tensile bar strain, tension positive
};

// The distance u·p of the section's extreme fibre for the neutral axis turned by sudut,
// u = (sin sudut, cos sudut) pointing to the compression side.
double seratTerluar(const Section& s, double sudut) noexcept;

// The section's forces for the strain plane (sudut in radians, c > 0 in mm) under the
// record's materials and rule set: the compression block is the part of the outline
// within β1·c of the extreme fibre, at 0.85·fc; each bar is strained by its distance
// to the neutral axis, and under the current rules the part of its circle inside the
// block displaces concrete there. Continuous in both sudut and c. sudut = 0 with legacy
// layers bends about x and sums the layers in their order, so that the uniaxial tables
// keep their digits.
GayaBidang gayaBidang(const Section& s, const DataKolom& d, double sudut, double c) noexcept;

// The derivatives of a plane's resultants by its angle (per rad) or its depth (per mm),
// in the units of GayaBidang. At an angle where the extreme fibre moves from one corner
// to the next they are one-sided.
struct TurunanGaya {
    double Pn = 0, Mnx = 0, Mny = 0, epsT = 0;
};
struct GayaTurunan {
    GayaBidang g; // as gayaBidang gives it
    TurunanGaya dSudut, dC;
};
GayaTurunan gayaBidangTurunan(const Section& s, const DataKolom& d, double sudut,
                              double c) noexcept;

// The resultants at the neutral-axis depth c > 0 (mm), under the record's rule set:
// gayaBidang about x, in the legacy layer order.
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
