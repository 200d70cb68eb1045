#include "draw/diagram_plot.h"

#include <algorithm>
#include <cmath>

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

} // namespace

void Plot_KurvaINT(DrawingSurface& s, const HasilHitung& hasil) {
    const std::vector<KurvaRow>& K = hasil.Kurva;
    const std::vector<KurvaRRow>& KR = hasil.KurvaR;
    const int nTitik = shownPoints(hasil);
    if (nTitik < 3)
        return;
    const auto [Pmax, Pmin, Mmax, dP, dM] = extentOf(K, nTitik);

    const double Po = K[0].Pn;
    const double PnMax = K[1].Pn;
    const double Mn2 = K[1].Mn;
    const int balanced = std::min(2 + hasil.nTambahan, nTitik - 1);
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
    s.MoveTo(0, KR[1].phiPn);
    for (int i = 1; i < nTitik; ++i)
        s.DrawSegmentTo(KR[i].phiMn, KR[i].phiPn);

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

void Plot_Beban(DrawingSurface& s, const HasilHitung& hasil, const std::vector<TandaBeban>& loads) {
    const int nTitik = shownPoints(hasil);
    if (loads.empty() || nTitik < 3)
        return;
    const Extent e = extentOf(hasil.Kurva, nTitik);
    // About a hundredth of the frame each way, so that the cross looks square on the near-square
    // picture.
    const double hx = 0.011 * e.dM;
    const double hy = 0.011 * e.dP;
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    for (const TandaBeban& b : loads) {
        const double M = std::fabs(b.Mu);
        const Rgb colour = b.aman ? WARNA_AMAN : WARNA_TIDAK_AMAN;
        s.DrawSegment(M - hx, b.Pu - hy, M + hx, b.Pu + hy, colour);
        s.DrawSegment(M - hx, b.Pu + hy, M + hx, b.Pu - hy, colour);
    }
}

} // namespace kolom
