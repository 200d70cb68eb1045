/*
 * Draws the two plane views of one biaxial load check and builds the titles and legends that frame
 * them. Both plot functions work in the same order: sample the design and nominal curves from the
 * surface, insert the load's capacity point into the design curve, derive the user scale from what
 * will be drawn, then paint axes, curves, ray and load cross. The insertion must come before the
 * extent is measured, and the scale must be set before anything is drawn. The frame functions draw
 * nothing; their legend entries repeat the pens and colours that the plots use, so the two must
 * change together.
 */
#include "draw/biaxial_plot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kolom {

namespace {

// Plot_Kontur divides a full turn by this count to find a vertex by its angle: 360 / 180 gives one
// sample every 2 degrees.
constexpr int DIRECTIONS = 180;

// The legend entry and the cross both take their colour from here, so they cannot disagree.
Rgb verdictColour(const CekBiaksial& c) {
    return c.aman ? Rgb{0, 140, 0} : Rgb{230, 0, 0};
}

// What both views draw besides their axes, as the legend names it.
Bingkai biaxialFrame(const CekBiaksial& load, std::string design, std::string nominal,
                     std::vector<std::string> keterangan, bool adaSinar, std::string sinar) {
    Bingkai b;
    b.keterangan = std::move(keterangan);
    b.legenda.push_back(
        {EntriLegenda::Tanda::Garis, WARNA_KONTUR, 2, PenStyle::Solid, WHITE, std::move(design)});
    b.legenda.push_back({EntriLegenda::Tanda::Garis, WARNA_NOMINAL, 1, PenStyle::Dotted, WHITE,
                         std::move(nominal)});
    // The legend is filled two to a row in this order. Without the ray, the load's entry moves to
    // the left of the second row.
    if (adaSinar)
        b.legenda.push_back({EntriLegenda::Tanda::Garis, WARNA_SINAR, 1, PenStyle::Dotted, WHITE,
                             std::move(sinar)});
    b.legenda.push_back({EntriLegenda::Tanda::Silang, verdictColour(load), 2, PenStyle::Solid,
                         WHITE, load.aman ? "Beban aman" : "Beban tidak aman"});
    return b;
}

// The half arms hx and hy are in user units and separate, because the meridian's axes have
// different scales. The pen is left at width 2, so callers set it back to 1.
void cross(DrawingSurface& s, double x, double y, double hx, double hy, Rgb colour) {
    s.setPenWidth(2);
    s.setPenStyle(PenStyle::Solid);
    s.DrawSegment(x - hx, y - hy, x + hx, y + hy, colour);
    s.DrawSegment(x - hx, y + hy, x + hx, y - hy, colour);
}

void label(DrawingSurface& s, double x, double y, const std::string& text) {
    s.MoveTo(x, y);
    s.PrintItems({PrintItem::Text(text)});
}

// Uses the current pen and ink, so the caller sets those first. The last segment returns to the
// first vertex; the early return keeps front() from being called on an empty list.
void closedLine(DrawingSurface& s, const std::vector<TitikPermukaan>& pts) {
    if (pts.empty())
        return;
    s.MoveTo(pts.front().Mx, pts.front().My);
    for (std::size_t i = 1; i < pts.size(); ++i)
        s.DrawSegmentTo(pts[i].Mx, pts[i].My);
    s.DrawSegmentTo(pts.front().Mx, pts.front().My);
}

} // namespace

// The escapes are the UTF-8 bytes of the phi and the middle dot. A hex escape swallows every hex
// digit that follows it, so a letter from a to f must not come directly after one.
Bingkai bingkaiKontur(const CekBiaksial& load, std::vector<std::string> keterangan) {
    Bingkai b =
        biaxialFrame(load, "Kontur rencana (\xCF\x86Mnx, \xCF\x86Mny)", "Kontur nominal (Mnx, Mny)",
                     std::move(keterangan), load.phiMnPu.has_value(), "Sinar ke kapasitas pada Pu");
    b.judulX = "Momen Mnx, \xCF\x86Mnx (kN\xC2\xB7m)";
    b.judulY = "Momen Mny, \xCF\x86Mny (kN\xC2\xB7m)";
    return b;
}

// The ray's entry depends on the same three values of C that Plot_Meridian requires before it
// draws the ray.
Bingkai bingkaiMeridian(const CekBiaksial& load, std::vector<std::string> keterangan) {
    Bingkai b =
        biaxialFrame(load, "Kurva rencana (\xCF\x86Pn, \xCF\x86Mn)", "Kurva nominal (Pn, Mn)",
                     std::move(keterangan), load.phiPnC && load.phiMnxC && load.phiMnyC,
                     "Sinar beban ke titik C (radial)");
    b.judulX = "Momen lentur Mn, \xCF\x86Mn (kN\xC2\xB7m)";
    b.judulY = "Beban aksial Pn, \xCF\x86Pn (kN)";
    return b;
}

namespace {

// The capacity in the load's moment direction at its own Pu, with the load's signs.
std::optional<TitikPermukaan> kapasitasPadaPu(const CekBiaksial& load) {
    // Without a moment there is no direction: atan2(0, 0) would give 0 and put the point on the
    // Mnx axis.
    if (!load.phiMnPu || (load.Mux == 0 && load.Muy == 0))
        return std::nullopt;
    // The angle is taken in the first quadrant and the signs are put back afterwards. With Mux =
    // -30, Muy = 40 and a capacity of 100, the cosine is 0.6 and the sine 0.8, which gives (-60,
    // 80).
    const double alpha = std::atan2(std::fabs(load.Muy), std::fabs(load.Mux));
    return TitikPermukaan{load.Pu, std::copysign(*load.phiMnPu * std::cos(alpha), load.Mux),
                          std::copysign(*load.phiMnPu * std::sin(alpha), load.Muy)};
}

} // namespace

void Plot_Kontur(DrawingSurface& s, const PermukaanRencana& surface, const CekBiaksial& load,
                 const NumberStyle& style) {
    std::vector<TitikPermukaan> design = surface.kontur(load.Pu, DIRECTIONS);
    const std::optional<TitikPermukaan> K = kapasitasPadaPu(load);
    // The load's own direction is a vertex, so that along its ray the line is the exact
    // contour and the cross falls inside it exactly when the load is safe.
    if (K && design.size() == static_cast<std::size_t>(DIRECTIONS)) {
        constexpr double TURN = 2 * 3.14159265358979;
        // atan2 returns negative angles for the lower half, so these are moved up by a full turn
        // to match the sample index. The point (-60, 80) lies at 126.9 degrees: 126.9 / 2
        // truncates to 63, and it goes in just before index 64. The clamp to the last index covers
        // an angle that rounds up to the full turn.
        double theta = std::atan2(K->My, K->Mx);
        if (theta < 0)
            theta += TURN;
        const auto after =
            std::min(static_cast<std::size_t>(theta / (TURN / DIRECTIONS)), design.size() - 1);
        design.insert(design.begin() + static_cast<std::ptrdiff_t>(after) + 1, *K);
    }
    const std::vector<TitikPermukaan> nominal = surface.kontur(load.Pu, DIRECTIONS, true);
    // The largest absolute coordinate of the load and both contours, so that one symmetric square
    // range holds them.
    double R = std::max(std::fabs(load.Mux), std::fabs(load.Muy));
    for (const std::vector<TitikPermukaan>* list :
         std::initializer_list<const std::vector<TitikPermukaan>*>{&design, &nominal})
        for (const TitikPermukaan& p : *list)
            R = std::max({R, std::fabs(p.Mx), std::fabs(p.My)});
    // Written as a negation so that a NaN is replaced as well as a zero, which would collapse the
    // scale.
    if (!(R > 0))
        R = 1;
    const double e = 1.15 * R;
    // The top left corner is (-e, e), so My grows upwards. An R of 200 gives a range from -230 to
    // 230 on both axes.
    s.SetUserScale(-e, e, e, -e);
    s.ClearSurface();
    s.setInkColour(BLACK);
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.DrawSegment(-e, 0, e, 0);
    s.DrawSegment(0, e, 0, -e);
    label(s, 0.62 * e, -0.02 * e, "Mnx (kN\xC2\xB7m)");
    label(s, 0.02 * e, 0.98 * e, "Mny (kN\xC2\xB7m)");
    label(s, -0.98 * e, 0.98 * e, "Pu = " + FrmAngka(load.Pu, 0, 1, style) + " kN");

    // The nominal contour goes first, so that the thicker design line covers it where they meet.
    s.setPenStyle(PenStyle::Dotted);
    s.setInkColour(WARNA_NOMINAL);
    closedLine(s, nominal);
    s.setPenStyle(PenStyle::Solid);
    s.setPenWidth(2);
    s.setInkColour(WARNA_KONTUR);
    closedLine(s, design);
    s.setInkColour(BLACK);
    // An empty contour leaves no line, so this note under the Pu label tells the reader why.
    if (design.empty())
        label(s, -0.98 * e, 0.86 * e, "Pu di luar permukaan rencana");

    // The capacity at the load's own Pu: the radial C lies at another axial load, off this
    // contour.
    if (K) {
        s.setPenWidth(1);
        s.setPenStyle(PenStyle::Dotted);
        s.DrawSegment(0, 0, K->Mx, K->My, WARNA_SINAR);
        s.setPenStyle(PenStyle::Solid);
        s.setFillColour(WARNA_SINAR);
        s.setFillMode(FillMode::Solid);
        s.DrawCircleAt(K->Mx, K->My, 0.012 * e, WARNA_SINAR);
        // Fill is switched off again so that it does not carry over to later shapes.
        s.setFillMode(FillMode::Transparent);
    }
    // Drawn last so that neither the curves nor the capacity point hide the load.
    cross(s, load.Mux, load.Muy, 0.025 * e, 0.025 * e, verdictColour(load));
    s.setPenWidth(1);
}

void Plot_Meridian(DrawingSurface& s, const PermukaanRencana& surface, const CekBiaksial& load,
                   const NumberStyle& style) {
    // Dropping the signs folds the four quadrants into one, so alpha runs from 0 to 90 degrees. A
    // load without moment gets 0, the meridian along the x axis.
    const double alpha = std::atan2(std::fabs(load.Muy), std::fabs(load.Mux));
    std::vector<TitikMeridian> design = surface.meridian(alpha);
    const std::vector<TitikMeridian> nominal = surface.meridian(alpha, true);
    const double M = std::hypot(load.Mux, load.Muy);
    // The radial C is a vertex, between the two samples either side of the load's ray.
    if (load.phiPnC && load.phiMnxC && load.phiMnyC && (M > 0 || load.Pu != 0)) {
        // The last two members stay 0 because the drawing below reads just P and M.
        const TitikMeridian C{*load.phiPnC, std::hypot(*load.phiMnxC, *load.phiMnyC), 0, 0};
        for (std::size_t k = 0; k + 1 < design.size(); ++k) {
            // The sign tells on which side of the load's ray a vertex lies. For M = 50 and Pu =
            // 100, the vertex M = 100, P = 150 gives -2500 and the vertex M = 90, P = 200 gives
            // 1000, so the ray passes between them.
            const double sa = M * design[k].P - load.Pu * design[k].M;
            const double sb = M * design[k + 1].P - load.Pu * design[k + 1].M;
            if ((sa <= 0) == (sb <= 0))
                continue;
            // The signs differ here, so the divisor cannot be zero. In the same example t = 0.714
            // and the crossing is at M = 92.9, P = 185.7.
            const double t = sa / (sa - sb);
            const double xM = design[k].M + t * (design[k + 1].M - design[k].M);
            const double xP = design[k].P + t * (design[k + 1].P - design[k].P);
            // A positive dot product means the crossing is on the load's side of the origin; the
            // line through the ray may also cut the curve on the opposite side.
            if (M * xM + load.Pu * xP > 0) {
                design.insert(design.begin() + static_cast<std::ptrdiff_t>(k) + 1, C);
                break;
            }
        }
    }
    // Starting from zero and the load keeps the moment axis and the cross inside the picture, even
    // when both curves are empty.
    double Pmax = std::max(0.0, load.Pu), Pmin = std::min(0.0, load.Pu), Mmax = M;
    for (const std::vector<TitikMeridian>* list :
         std::initializer_list<const std::vector<TitikMeridian>*>{&design, &nominal})
        for (const TitikMeridian& p : *list) {
            Pmax = std::max(Pmax, p.P);
            Pmin = std::min(Pmin, p.P);
            Mmax = std::max(Mmax, p.M);
        }
    const double dP = Pmax - Pmin > 0 ? Pmax - Pmin : 1;
    const double dM = Mmax > 0 ? Mmax : 1;
    // With Mmax = 200, Pmax = 3000 and Pmin = -500, the view runs from -10 to 216 across and from
    // 3280 at the top to -675 at the bottom.
    s.SetUserScale(-0.05 * dM, Pmax + 0.08 * dP, Mmax + 0.08 * dM, Pmin - 0.05 * dP);
    s.ClearSurface();
    s.setInkColour(BLACK);
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.DrawSegment(-0.05 * dM, 0, Mmax + 0.08 * dM, 0);
    s.DrawSegment(0, Pmax + 0.08 * dP, 0, Pmin - 0.05 * dP);
    label(s, 0.8 * dM, -0.01 * dP, "Mn (kN\xC2\xB7m)");
    label(s, 0.01 * dM, Pmax + 0.07 * dP, "Pn (kN)");
    const double degrees = alpha * (180 / 3.14159265358979);
    label(s, 0.3 * dM, Pmax + 0.07 * dP,
          "arah momen " + FrmAngka(degrees, 0, 1, style) + " derajat dari sumbu x");

    // Unlike closedLine, this leaves the curve open, and it puts M across and P up.
    auto line = [&](const std::vector<TitikMeridian>& pts) {
        if (pts.empty())
            return;
        s.MoveTo(pts.front().M, pts.front().P);
        for (std::size_t i = 1; i < pts.size(); ++i)
            s.DrawSegmentTo(pts[i].M, pts[i].P);
    };
    s.setPenStyle(PenStyle::Dotted);
    s.setInkColour(WARNA_NOMINAL);
    line(nominal);
    s.setPenStyle(PenStyle::Solid);
    s.setPenWidth(2);
    s.setInkColour(WARNA_KONTUR);
    line(design);
    s.setInkColour(BLACK);

    if (load.phiPnC && load.phiMnxC && load.phiMnyC) {
        const double Mc = std::hypot(*load.phiMnxC, *load.phiMnyC);
        s.setPenWidth(1);
        s.setPenStyle(PenStyle::Dotted);
        s.DrawSegment(0, 0, Mc, *load.phiPnC, WARNA_SINAR);
        s.setPenStyle(PenStyle::Solid);
        s.setFillColour(WARNA_SINAR);
        s.setFillMode(FillMode::Solid);
        s.DrawCircleAt(Mc, *load.phiPnC, 0.01 * dM, WARNA_SINAR);
        s.setFillMode(FillMode::Transparent);
    }
    // The arms are 2% of each axis's own extent; a single length would look stretched, since one
    // axis is in kN·m and the other in kN.
    cross(s, M, load.Pu, 0.02 * dM, 0.02 * dP, verdictColour(load));
    s.setPenWidth(1);
}

} // namespace kolom
