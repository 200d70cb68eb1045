/*
 * Turns a biaxial check into a flat diagram: the surface is cut at one moment direction, and the
 * loads close to that direction are placed on the cut. Plot_KurvaArah samples both meridians,
 * sorts the loads with padaArah, moves each accepted one with tempatPadaGaris, then sizes the
 * frame and draws. The DiagramArah it returns carries the direction and counts on to
 * keteranganArah, so the caption and the corner note share the same wording. Points are stored as
 * (P, M) but drawn as (M, P).
 */
#include "draw/diagram_biaksial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kolom {

namespace {

constexpr double DEGREES = 180 / 3.14159265358979;

// Where the ray from the origin through (M, P) first crosses the polyline, if it does.
std::optional<TitikMeridian> crossing(const std::vector<TitikMeridian>& line, double M, double P) {
    // The sign of the cross product tells on which side of the ray an end lies; equal signs mean
    // no crossing. Equal values, two zeros included, are skipped too, which keeps the division by
    // sa - sb away from zero. For M = 30, P = 40 and a segment from (P 100, M 0) to (P 0, M 100),
    // sa = 3000 and sb = -4000, so t = 0.43 and the crossing is M = 42.9, P = 57.1.
    std::optional<TitikMeridian> best;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const TitikMeridian& a = line[k];
        const TitikMeridian& b = line[k + 1];
        const double sa = M * a.P - P * a.M;
        const double sb = M * b.P - P * b.M;
        if ((sa < 0 && sb < 0) || (sa > 0 && sb > 0) || sa == sb)
            continue;
        const double t = sa / (sa - sb);
        const double xM = a.M + t * (b.M - a.M);
        const double xP = a.P + t * (b.P - a.P);
        const double along = M * xM + P * xP;
        // The cross product finds the whole straight line through the origin; a positive dot
        // product keeps only the half on the load's side. Written negated, it also drops NaN.
        if (!(along > 0))
            continue;
        if (along < nearest) {
            nearest = along;
            best = TitikMeridian{xP, xM, 0, 0};
        }
    }
    return best;
}

// "arah momen 38.7° (beban “sudut”)"
std::string arahText(const DiagramArah& d, const std::string& nama, const NumberStyle& style) {
    std::string text = "arah momen " + FrmAngka(d.alpha * DEGREES, 0, 1, style) + "\xC2\xB0";
    if (!nama.empty())
        text += " (beban \xE2\x80\x9C" + nama + "\xE2\x80\x9D)";
    return text;
}

// "2 beban di arah lain (lebih dari ±2°) tidak ditandai"
std::string lainText(const DiagramArah& d) {
    return std::to_string(d.lainnya) + " beban di arah lain (lebih dari \xC2\xB1"
                                       "2\xC2\xB0) tidak ditandai";
}

} // namespace

double arahMomen(double Mux, double Muy) {
    if (Mux == 0 && Muy == 0)
        return 0;
    // Magnitudes fold all four quadrants into one: Mux = -80, Muy = 60 gives 36.9°, the same as 80
    // and 60.
    return std::atan2(std::fabs(Muy), std::fabs(Mux));
}

bool padaArah(const CekBiaksial& load, double alpha) {
    // Without this case a purely axial load would count as direction 0 and be left off a diagram
    // at, say, 45°.
    if (load.Mux == 0 && load.Muy == 0)
        return true;
    return std::fabs(arahMomen(load.Mux, load.Muy) - alpha) <= SELISIH_ARAH;
}

std::size_t bebanPenentu(const std::vector<CekBiaksial>& loads) {
    // A load without a radial ratio ranks as infinite. The strict comparison below keeps the
    // earliest of equal loads.
    auto key = [](const CekBiaksial& c) {
        return c.dcRadial ? *c.dcRadial : std::numeric_limits<double>::infinity();
    };
    std::size_t worst = 0;
    for (std::size_t i = 1; i < loads.size(); ++i)
        if (key(loads[i]) > key(loads[worst]))
            worst = i;
    return worst;
}

TitikMeridian tempatPadaGaris(const std::vector<TitikMeridian>& line, const CekBiaksial& load) {
    const double M = std::hypot(load.Mux, load.Muy);
    const TitikMeridian own{load.Pu, M, 0, 0};
    if (!load.dcRadial || !std::isfinite(M) || !std::isfinite(load.Pu) || (M == 0 && load.Pu == 0))
        return own;
    const std::optional<TitikMeridian> x = crossing(line, M, load.Pu);
    if (!x)
        return own;
    // Scaling the crossing rather than the load ties the mark to the drawn line: a ratio of 0.8
    // with the crossing at M = 42.9, P = 57.1 puts it at M = 34.3, P = 45.7.
    return TitikMeridian{*load.dcRadial * x->P, *load.dcRadial * x->M, 0, 0};
}

DiagramArah Plot_KurvaArah(DrawingSurface& s, const PermukaanRencana& surface, double alpha,
                           const std::vector<CekBiaksial>& loads,
                           const std::vector<std::string>* names, const std::string& nama,
                           const NumberStyle& style) {
    DiagramArah d;
    d.alpha = alpha;
    const std::vector<TitikMeridian> design = surface.meridian(alpha);
    const std::vector<TitikMeridian> nominal = surface.meridian(alpha, true);

    // The extents start at zero, so the origin and both axes stay in the frame.
    BingkaiDiagram curve;
    for (const auto* list : {&design, &nominal})
        for (const TitikMeridian& p : *list) {
            curve.Pmax = std::max(curve.Pmax, p.P);
            curve.Pmin = std::min(curve.Pmin, p.P);
            curve.Mmax = std::max(curve.Mmax, p.M);
        }
    // A flat curve gets a span of 1, since margins and cross sizes are fractions of it.
    curve.dP = curve.Pmax - curve.Pmin > 0 ? curve.Pmax - curve.Pmin : 1;
    curve.dM = curve.Mmax > 0 ? curve.Mmax : 1;

    std::vector<TandaBeban> marks;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (!padaArah(loads[i], alpha)) {
            ++d.lainnya;
            continue;
        }
        const TitikMeridian at = tempatPadaGaris(design, loads[i]);
        marks.push_back(
            {at.P, at.M, loads[i].aman, names && i < names->size() ? (*names)[i] : std::string()});
    }
    d.ditandai = marks.size();
    // The frame is widened by the moved positions, not the loads as given, so it must follow the
    // loop above.
    const BingkaiDiagram e = bingkaiDenganBeban(curve, marks);

    s.SetUserScale(-0.05 * e.dM, e.Pmax + 0.05 * e.dP, e.Mmax + 0.05 * e.dM, e.Pmin - 0.05 * e.dP);
    s.ClearSurface();
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.DrawSegment(-0.05 * e.dM, 0, e.Mmax + 0.05 * e.dM, 0);
    s.DrawSegment(0, e.Pmax + 0.05 * e.dP, 0, e.Pmin - 0.05 * e.dP);

    auto line = [&](const std::vector<TitikMeridian>& pts) {
        if (pts.empty())
            return;
        s.MoveTo(pts.front().M, pts.front().P);
        for (std::size_t i = 1; i < pts.size(); ++i)
            s.DrawSegmentTo(pts[i].M, pts[i].P);
    };
    s.setPenWidth(1);
    line(nominal);
    s.setPenWidth(2);
    line(design);
    s.setPenWidth(1);

    Plot_Tanda(s, e, marks);

    // The note in the bottom right corner, where the tension side of the curve leaves room.
    const Rgb ink = s.inkColour();
    s.setInkColour(BLACK);
    s.MoveTo(e.Mmax + 0.04 * e.dM, e.Pmin + 0.1 * e.dP);
    s.PrintAnchored(arahText(d, nama, style), TextAnchor::MiddleRight);
    if (d.lainnya > 0) {
        s.MoveTo(e.Mmax + 0.04 * e.dM, e.Pmin + 0.04 * e.dP);
        s.PrintAnchored(lainText(d), TextAnchor::MiddleRight);
    }
    s.setInkColour(ink);
    return d;
}

std::string keteranganArah(const DiagramArah& d, const std::string& nama,
                           const NumberStyle& style) {
    std::string text = "Meridian pada " + arahText(d, nama, style);
    if (d.lainnya > 0)
        text += "; " + lainText(d);
    return text;
}

Bingkai bingkaiKurvaArah(std::vector<std::string> keterangan) {
    Bingkai b;
    b.judulX = "Momen lentur |Mn|, |\xCF\x86Mn| (kN\xC2\xB7m)";
    b.judulY = "Beban aksial Pn, \xCF\x86Pn (kN)";
    b.keterangan = std::move(keterangan);
    // Pen widths 1 and 2 repeat those Plot_KurvaArah uses for the nominal and design curves;
    // change them together.
    b.legenda.push_back({EntriLegenda::Tanda::Garis, BLACK, 1, PenStyle::Solid, WHITE,
                         "Meridian nominal (Pn, Mn)"});
    b.legenda.push_back({EntriLegenda::Tanda::Garis, BLACK, 2, PenStyle::Solid, WHITE,
                         "Meridian rencana (\xCF\x86Pn, \xCF\x86Mn)"});
    b.legenda.push_back(
        {EntriLegenda::Tanda::Silang, WARNA_AMAN, 1, PenStyle::Solid, WHITE, "Beban aman"});
    b.legenda.push_back({EntriLegenda::Tanda::Silang, WARNA_TIDAK_AMAN, 1, PenStyle::Solid, WHITE,
                         "Beban tidak aman"});
    return b;
}

} // namespace kolom
