/*
 * Rings one load on a finished diagram and names it beside the ring, with the ring and its gap
 * scaled to the plot's moment range.
 */
#include "draw/load_highlight.h"

#include <cmath>

namespace kolom {

inline constexpr Rgb WARNA_SOROTAN{0, 70, 200};

void Plot_Sorotan(DrawingSurface& s, const SkalaPlot& k, const TandaBeban& load,
                  const std::string& nama) {
    const double span = k.x2 - k.x1;
    // Written as a negation so that a NaN span is refused too.
    if (!(span > 0) || !std::isfinite(span))
        return;
    // A load with Mu = -50 is plotted at 50, so the ring must go there too.
    const double M = std::fabs(load.Mu);
    const double r = 0.022 * span;
    s.setPenWidth(2);
    s.setPenStyle(PenStyle::Solid);
    s.setFillMode(FillMode::Transparent);
    s.DrawCircleAt(M, load.Pu, r, WARNA_SOROTAN);
    s.setPenWidth(1);
    const Rgb ink = s.inkColour();
    s.setInkColour(WARNA_SOROTAN);
    // Right of the ring, unless the ring is in the right third of the plot.
    if (M < k.x1 + 0.66 * span) {
        s.MoveTo(M + 1.4 * r, load.Pu);
        s.PrintAnchored(nama, TextAnchor::MiddleLeft);
    } else {
        s.MoveTo(M - 1.4 * r, load.Pu);
        s.PrintAnchored(nama, TextAnchor::MiddleRight);
    }
    s.setInkColour(ink);
}

} // namespace kolom
