#include "draw/diagram_plot.h"

#include "draw/design_boundary.h"
#include "engine/refusal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kolom {

namespace {

using Extent = BingkaiDiagram;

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
    const Extent e = extentOf(hasil.Kurva, nTitik);
    if (loads.empty())
        return e;
    const TandaBeban luar{hasil.data.Pu, std::max(hasil.data.Mu, 0.0), true, {}};
    return bingkaiDenganBeban(e, loads, hasil.data.Pu > 0 || hasil.data.Mu > 0 ? &luar : nullptr);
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
    Plot_Tanda(s, extentWith(hasil, nTitik, loads), loads);
}

BingkaiDiagram bingkaiDenganBeban(const BingkaiDiagram& kurva, const std::vector<TandaBeban>& loads,
                                  const TandaBeban* luar) {
    BingkaiDiagram e = kurva;
    const double topLimit = kurva.Pmax + LIPAT_BINGKAI * kurva.dP;
    const double bottomLimit = kurva.Pmin - LIPAT_BINGKAI * kurva.dP;
    const double rightLimit = kurva.Mmax + LIPAT_BINGKAI * kurva.dM;
    auto cover = [&](double P, double M) {
        if (std::isnan(P) || std::isnan(M))
            return;
        e.Pmax = std::max(e.Pmax, std::min(P, topLimit));
        e.Pmin = std::min(e.Pmin, std::max(P, bottomLimit));
        e.Mmax = std::max(e.Mmax, std::min(M, rightLimit));
    };
    for (const TandaBeban& b : loads)
        cover(b.Pu, std::fabs(b.Mu));
    if (luar)
        cover(luar->Pu, std::fabs(luar->Mu));
    e.dP = e.Pmax - e.Pmin;
    e.dM = e.Mmax - 0;
    if (!(e.dP > 0) || !std::isfinite(e.dP))
        e.dP = kurva.dP;
    if (!(e.dM > 0) || !std::isfinite(e.dM))
        e.dM = kurva.dM;
    return e;
}

namespace {

// Where a load beyond the frame is drawn: the arrow's head a little inside the frame's
// edge, its tail farther in, and how the name sits at the tail.
struct Panah {
    double headM, headP, tailM, tailP;
    TextAnchor anchor;
};

std::optional<Panah> panahKe(const BingkaiDiagram& e, double M, double P) {
    const double left = -0.03 * e.dM;
    const double right = e.Mmax + 0.03 * e.dM;
    const double top = e.Pmax + 0.03 * e.dP;
    const double bottom = e.Pmin - 0.03 * e.dP;
    if (M >= left && M <= right && P >= bottom && P <= top)
        return std::nullopt;
    const double hM = std::clamp(M, left, right);
    const double hP = std::clamp(P, bottom, top);
    // The direction in frame units; an infinite or overflowing offset only counts by its side.
    auto side = [](double v, double from, double span) {
        const double d = (v - from) / span;
        return std::isfinite(d) ? std::clamp(d, -1.0, 1.0) : (d > 0 ? 1.0 : -1.0);
    };
    double dx = side(M, hM, e.dM);
    double dy = side(P, hP, e.dP);
    const double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    constexpr double LENGTH = 0.07;
    const TextAnchor anchor = std::fabs(dx) >= std::fabs(dy) ? TextAnchor::MiddleRight
                              : dy > 0                       ? TextAnchor::TopCentre
                                                             : TextAnchor::BottomLeft;
    return Panah{hM, hP, hM - LENGTH * dx * e.dM, hP - LENGTH * dy * e.dP, anchor};
}

} // namespace

void Plot_Tanda(DrawingSurface& s, const BingkaiDiagram& e, const std::vector<TandaBeban>& loads) {
    if (loads.empty())
        return;
    // About a hundredth of the frame each way, so that the cross looks square on the near-square
    // picture.
    const double hx = 0.011 * e.dM;
    const double hy = 0.011 * e.dP;
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    // The crosses of one colour go as one path per layer. A cross joins the layer after
    // every earlier cross of the other colour it may overlap, so that overlaps look as if
    // drawn one by one in the list's order. Crosses that may overlap, with the pen's width,
    // lie in neighbouring cells of three halves their size.
    const double cw = 3 * hx;
    const double ch = 3 * hy;
    const double left = -0.05 * e.dM;
    const double bottom = e.Pmin - 0.05 * e.dP;
    // The frame's 110 % in cells is the same number whatever its size.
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
    std::vector<LineSegment> arrows[2];
    struct Nama {
        double M, P;
        TextAnchor anchor;
        const std::string* text;
        int k;
    };
    std::vector<Nama> names;
    std::vector<char> named(static_cast<std::size_t>(columns * rows), 0);
    for (const TandaBeban& b : loads) {
        const double M = std::fabs(b.Mu);
        const int k = b.aman ? 0 : 1;
        if (std::isnan(M) || std::isnan(b.Pu))
            continue;
        if (const std::optional<Panah> a = panahKe(e, M, b.Pu)) {
            const double ax = 0.02 * e.dM;
            const double ay = 0.02 * e.dP;
            const double ux = (a->headM - a->tailM) / e.dM;
            const double uy = (a->headP - a->tailP) / e.dP;
            const double n = std::hypot(ux, uy);
            const double cx = ux / n, cy = uy / n;
            std::vector<LineSegment>& out = arrows[k];
            out.push_back({a->tailM, a->tailP, a->headM, a->headP});
            // The head's two barbs, 30° either side of the shaft.
            const double c30 = 0.8660254037844386, s30 = 0.5;
            out.push_back({a->headM, a->headP, a->headM - ax * (c30 * cx - s30 * cy),
                           a->headP - ay * (s30 * cx + c30 * cy)});
            out.push_back({a->headM, a->headP, a->headM - ax * (c30 * cx + s30 * cy),
                           a->headP - ay * (-s30 * cx + c30 * cy)});
            // One name to a spot on the edge: many loads beyond it would print over each other.
            char& seen = named[static_cast<std::size_t>(cell(a->tailM, left, cw, columns) * rows +
                                                        cell(a->tailP, bottom, ch, rows))];
            if (!seen && !b.nama.empty()) {
                seen = 1;
                names.push_back({a->tailM, a->tailP, a->anchor, &b.nama, k});
            }
            continue;
        }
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
    for (int k = 0; k < 2; ++k)
        if (!arrows[k].empty())
            s.DrawSegments(arrows[k], k == 0 ? WARNA_AMAN : WARNA_TIDAK_AMAN);
    if (names.empty())
        return;
    const Rgb ink = s.inkColour();
    for (const Nama& n : names) {
        s.setInkColour(n.k == 0 ? WARNA_AMAN : WARNA_TIDAK_AMAN);
        s.MoveTo(n.M, n.P);
        s.PrintAnchored(*n.text, n.anchor);
    }
    s.setInkColour(ink);
}

} // namespace kolom
