/*
 * Finds the horizontal join between a load's first-order and magnified moment and draws it on the
 * diagram. garisPembesaran decides whether there is a join, and Plot_Pembesaran draws it at
 * constant Pu. The latter sets no user scale, so the diagram must have been drawn on the surface
 * first.
 */
#include "draw/diagram_langsing.h"

#include <algorithm>
#include <cmath>

namespace kolom {

std::optional<GarisPembesaran> garisPembesaran(double Pu, const PembesaranSumbu& x,
                                               const PembesaranSumbu* y) {
    if (!y) {
        // Magnitudes are compared, so a change of sign alone gives no join.
        if (x.Mc && std::fabs(*x.Mc) != std::fabs(x.M2))
            return GarisPembesaran{Pu, x.M2, *x.Mc};
        return std::nullopt;
    }
    if (!x.Mc || !y->Mc || !x.stabil || !y->stabil)
        return std::nullopt;
    // Moments about both axes combine into one length: 30 and 40 give 50.
    const double first = std::hypot(x.M2, y->M2);
    const double magnified = std::hypot(*x.Mc, *y->Mc);
    if (first == magnified)
        return std::nullopt;
    return GarisPembesaran{Pu, first, magnified};
}

void Plot_Pembesaran(DrawingSurface& s, const HasilHitung& hasil,
                     const std::vector<GarisPembesaran>& lines) {
    const int n = std::min({hasil.nTitik, static_cast<int>(hasil.Kurva.size()),
                            static_cast<int>(hasil.KurvaR.size())});
    if (lines.empty() || n < 3)
        return;
    // The moment range of the nominal curve, which sets the diagram's scale.
    double Mmax = 0;
    for (int i = 0; i < n; ++i)
        Mmax = std::max(Mmax, hasil.Kurva[static_cast<std::size_t>(i)].Mn);
    // The radius is in moment units, 3 for a largest moment of 500, and stays positive for a curve
    // without moment.
    const double r = 0.006 * (Mmax > 0 ? Mmax : 1);
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.setFillMode(FillMode::Transparent);
    for (const GarisPembesaran& g : lines) {
        const double from = std::fabs(g.M);
        const double to = std::fabs(g.Mc);
        s.DrawSegment(from, g.Pu, to, g.Pu, WARNA_PEMBESARAN);
        s.DrawCircleAt(from, g.Pu, r, WARNA_PEMBESARAN);
    }
}

} // namespace kolom
