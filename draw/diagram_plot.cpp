#include "draw/diagram_plot.h"

#include "draw/design_boundary.h"
#include "engine/refusal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kolom {

namespace {

// The extent of the nominal curve, which sets the diagram's scale.
struct Extent {
    double Pmax = 0;
    double Pmin = 0;
    double Mmax = 0;
    double dP = 1;
    double dM = 1;
};

int shownPoints(const HasilHitung& hasil) {
    return std::min({hasil.nTitik, static_cast<int>(hasil.Kurva.size()),
                     static_cast<int>(hasil.KurvaR.size())});
}

Extent extentOf(const std::vector<KurvaRow>& K, int nTitik) {
    double Pmax = 0;
    double Pmin = 0;
    double Mmax = 0;
    for (int i = 0; i < nTitik; ++i) {
        if (K[i].Pn > Pmax)
            Pmax = K[i].Pn;
        if (K[i].Pn < Pmin)
            Pmin = K[i].Pn;
        if (K[i].Mn > Mmax)
            Mmax = K[i].Mn;
    }
    double dP = Pmax - Pmin;
    double dM = Mmax - 0;
    // A degenerate curve still gets a frame.
    if (dP == 0)
        dP = 1;
    if (dM == 0)
        dM = 1;
    return Extent{Pmax, Pmin, Mmax, dP, dM};
}

// With listed loads the frame covers them too, and the external load of the form.
Extent extentWith(const HasilHitung& hasil, int nTitik, const std::vector<TandaBeban>& loads) {
    Extent e = extentOf(hasil.Kurva, nTitik);
    if (loads.empty())
        return e;
    auto cover = [&](double P, double M) {
        if (!std::isfinite(P) || !std::isfinite(M))
            return;
        e.Pmax = std::max(e.Pmax, P);
        e.Pmin = std::min(e.Pmin, P);
        e.Mmax = std::max(e.Mmax, M);
    };
    for (const TandaBeban& b : loads)
        cover(b.Pu, std::fabs(b.Mu));
    if (hasil.data.Pu > 0 || hasil.data.Mu > 0)
        cover(hasil.data.Pu, std::max(hasil.data.Mu, 0.0));
    e.dP = e.Pmax - e.Pmin;
    e.dM = e.Mmax - 0;
    if (e.dP == 0)
        e.dP = 1;
    if (e.dM == 0)
        e.dM = 1;
    return e;
}

// The diagram in the frame e. The thick line is the reduced curve's rows, or the given
// design boundary from its tension end to the cap.
void drawDiagram(DrawingSurface& s, const HasilHitung& hasil, int nTitik, const Extent& e,
                 const std::vector<TitikGaris>* boundary) {
    const std::vector<KurvaRow>& K = hasil.Kurva;
    const std::vector<KurvaRRow>& KR = hasil.KurvaR;
    const auto [Pmax, Pmin, Mmax, dP, dM] = e;

    const double Po = K[0].Pn;
    const double PnMax = K[1].Pn;
    const double Mn2 = K[1].Mn;
    const int balanced = std::min(barisBalans(hasil) - 1, nTitik - 1);
    const double Pnb = K[balanced].Pn;
    const double Mnb = K[balanced].Mn;

    s.SetUserScale(-0.05 * dM, Pmax + 0.05 * dP, Mmax + 0.05 * dM, Pmin - 0.05 * dP);
    s.ClearSurface();

    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.DrawSegment(-0.05 * dM, 0, Mmax + 0.05 * dM, 0);
    s.DrawSegment(0, Pmax + 0.05 * dP, 0, Pmin - 0.05 * dP);

    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Dotted);
    s.DrawSegment(0, Po, Mn2, PnMax);
    s.DrawSegment(0, 0, Mn2, PnMax, GREEN);
    s.DrawSegment(0, 0, Mnb, Pnb, GREEN);

    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.MoveTo(0, PnMax);
    for (int i = 1; i < nTitik; ++i)
        s.DrawSegmentTo(K[i].Mn, K[i].Pn);

    s.setPenWidth(1);
    for (int i = 0; i < nTitik; ++i) {
        s.MoveTo(K[i].Mn, K[i].Pn);
        const Rgb ink = s.inkColour();
        s.setInkColour(BLUE);
        s.PrintItems({PrintItem::Number(i + 1)});
        s.setInkColour(ink);
    }

    s.setPenWidth(2);
    s.setPenStyle(PenStyle::Solid);
    if (boundary && !boundary->empty()) {
        s.MoveTo(boundary->back().M, boundary->back().P);
        for (auto p = boundary->rbegin() + 1; p != boundary->rend(); ++p)
            s.DrawSegmentTo(p->M, p->P);
    } else {
        s.MoveTo(0, KR[1].phiPn);
        for (int i = 1; i < nTitik; ++i)
            s.DrawSegmentTo(KR[i].phiMn, KR[i].phiPn);
    }

    s.setPenWidth(1);

    const double Pu = hasil.data.Pu;
    const double Mu = hasil.data.Mu;
    if (Pu > 0 || Mu > 0) {
        s.setPenWidth(1);
        s.setFillColour(GREEN);
        s.setFillMode(FillMode::Solid);
        s.DrawCircleAt(Mu, Pu, 0.018 * dM, RED);
        s.setPenWidth(1);
        s.DrawSegment(Mu - 0.04 * dM, Pu, Mu + 0.04 * dM, Pu);
        s.DrawSegment(Mu, Pu + 0.04 * dP, Mu, Pu - 0.04 * dP);
    }
}

} // namespace

void Plot_KurvaINT(DrawingSurface& s, const HasilHitung& hasil) {
    const int nTitik = shownPoints(hasil);
    if (nTitik < 3)
        return;
    drawDiagram(s, hasil, nTitik, extentOf(hasil.Kurva, nTitik), nullptr);
}

void Plot_KurvaBeban(DrawingSurface& s, const HasilHitung& hasil, const KurvaRencana& kurva,
                     const std::vector<TandaBeban>& loads, const std::vector<CekBeban>* checked) {
    const int nTitik = shownPoints(hasil);
    if (loads.empty() || nTitik < 3) {
        Plot_KurvaINT(s, hasil);
        return;
    }
    std::vector<CekBeban> checks;
    if (!checked) {
        checks.reserve(loads.size());
        for (const TandaBeban& b : loads) {
            try {
                checks.push_back(kurva.cek(b.Pu, b.Mu));
            } catch (const Refusal&) {
                // A load that is no number has no place on the line.
            }
        }
    }
    const Extent curve = extentOf(hasil.Kurva, nTitik);
    const std::vector<TitikGaris> boundary =
        garisRencana(kurva, curve.dM, curve.dP, checked ? *checked : checks);
    drawDiagram(s, hasil, nTitik, extentWith(hasil, nTitik, loads), &boundary);
    Plot_Beban(s, hasil, loads);
}

void Plot_Beban(DrawingSurface& s, const HasilHitung& hasil, const std::vector<TandaBeban>& loads) {
    const int nTitik = shownPoints(hasil);
    if (loads.empty() || nTitik < 3)
        return;
    const Extent e = extentWith(hasil, nTitik, loads);
    // About a hundredth of the frame each way, so that the cross looks square on the near-square
    // picture.
    const double hx = 0.011 * e.dM;
    const double hy = 0.011 * e.dP;
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    // The crosses of one colour go as one path per layer. A cross joins the layer after
    // every earlier cross of the other colour it may overlap, so that overlaps look as if
    // drawn one by one in the list's order. Crosses that may overlap, with the pen's width,
    // lie in neighbouring cells of three halves their size; those beyond the frame share
    // its edge cells.
    const double cw = 3 * hx;
    const double ch = 3 * hy;
    const double left = -0.05 * e.dM;
    const double bottom = e.Pmin - 0.05 * e.dP;
    // The frame's 110 % in cells is the same number whatever its size; computed from the
    // extent it overflows for loads near the largest double.
    const auto columns = static_cast<std::ptrdiff_t>(std::ceil(1.1 / (3 * 0.011))) + 1;
    const auto rows = columns;
    auto cell = [](double v, double from, double size, std::ptrdiff_t count) {
        const double t = std::floor((v - from) / size);
        return !(t > 0)                              ? std::ptrdiff_t{0}
               : t >= static_cast<double>(count - 1) ? count - 1
                                                     : static_cast<std::ptrdiff_t>(t);
    };
    std::vector<std::array<int, 2>> topLayer(static_cast<std::size_t>(columns * rows), {-1, -1});
    std::vector<std::vector<LineSegment>> layers; // layer l, colour k at 2·l + k
    for (const TandaBeban& b : loads) {
        const double M = std::fabs(b.Mu);
        const int k = b.aman ? 0 : 1;
        const std::ptrdiff_t cx = cell(M, left, cw, columns);
        const std::ptrdiff_t cy = cell(b.Pu, bottom, ch, rows);
        int layer = 0;
        for (std::ptrdiff_t x = std::max<std::ptrdiff_t>(cx - 1, 0);
             x <= std::min(cx + 1, columns - 1); ++x)
            for (std::ptrdiff_t y = std::max<std::ptrdiff_t>(cy - 1, 0);
                 y <= std::min(cy + 1, rows - 1); ++y)
                layer =
                    std::max(layer, topLayer[static_cast<std::size_t>(x * rows + y)][1 - k] + 1);
        int& own = topLayer[static_cast<std::size_t>(cx * rows + cy)][k];
        own = std::max(own, layer);
        const auto at = static_cast<std::size_t>(2 * layer + k);
        if (layers.size() <= at)
            layers.resize(at + 1);
        layers[at].push_back({M - hx, b.Pu - hy, M + hx, b.Pu + hy});
        layers[at].push_back({M - hx, b.Pu + hy, M + hx, b.Pu - hy});
    }
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty())
            s.DrawSegments(layers[i], i % 2 == 0 ? WARNA_AMAN : WARNA_TIDAK_AMAN);
}

} // namespace kolom
