#include "draw/load_highlight.h"

#include <algorithm>
#include <cmath>

namespace kolom {

inline constexpr Rgb WARNA_SOROTAN{0, 70, 200};

void Plot_Sorotan(DrawingSurface& s, const SkalaPlot& k, const TandaBeban& load,
                  const std::string& nama) {
    const double span = k.x2 - k.x1;
    if (!(span > 0) || !std::isfinite(span))
        return;
    const double r = 0.022 * span;
    // A load beyond the frame is drawn as an arrow at its edge: the ring goes round its head.
    const double lo = std::min(k.y1, k.y2), hi = std::max(k.y1, k.y2);
    const double inset = 0.018 * (hi - lo);
    const double M = std::clamp(std::fabs(load.Mu), k.x1 + 0.018 * span, k.x2 - 0.018 * span);
    const double P = std::clamp(load.Pu, lo + inset, hi - inset);
    if (std::isnan(M) || std::isnan(P))
        return;
    s.setPenWidth(2);
    s.setPenStyle(PenStyle::Solid);
    s.setFillMode(FillMode::Transparent);
    s.DrawCircleAt(M, P, r, WARNA_SOROTAN);
    s.setPenWidth(1);
    const Rgb ink = s.inkColour();
    s.setInkColour(WARNA_SOROTAN);
    // Right of the ring, unless the ring is in the right third of the plot.
    if (M < k.x1 + 0.66 * span) {
        s.MoveTo(M + 1.4 * r, P);
        s.PrintAnchored(nama, TextAnchor::MiddleLeft);
    } else {
        s.MoveTo(M - 1.4 * r, P);
        s.PrintAnchored(nama, TextAnchor::MiddleRight);
    }
    s.setInkColour(ink);
}

} // namespace kolom
