// The contour and the meridian views, read back from a recording surface.

#include "draw/biaxial_plot.h"
#include "draw/diagram_biaksial.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kolom {
namespace {

// The direction angle of a moment about y alone, as the meridian test uses it.
constexpr double HALF_PI = 1.57079632679489661923;

// Picks one curve out of the recording by the colour and pen style in force when each segment was
// drawn. Two curves sharing both would be counted together, so colour and style must identify a
// curve.
std::vector<SurfaceCall> linesIn(const RecordingSurface& s, Rgb colour, PenStyle style) {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : s.calls())
        if ((c.op == SurfaceOp::DrawSegmentTo || c.op == SurfaceOp::DrawSegment) &&
            c.drawnIn == colour && c.state.penStyle == style)
            out.push_back(c);
    return out;
}

// Built on the first call and then shared; the tests get it as const and read from it.
const PermukaanRencana& worked() {
    static const PermukaanRencana s(Hitung(testing::workedExample()));
    return s;
}

TEST(PlotKontur, TheDesignContourIsSolvedAtPuAndTheLoadAndItsRayAreDrawn) {
    const PermukaanRencana& s = worked();
    const CekBiaksial load = s.cek(2100, 320, -260);
    RecordingSurface r;
    Plot_Kontur(r, s, load, NumberStyle::reference());
    // 180 directions and the load's own, closed: 181 segments, each vertex at the solved
    // radius.
    const std::vector<SurfaceCall> design = linesIn(r, WARNA_KONTUR, PenStyle::Solid);
    ASSERT_EQ(design.size(), 181u);
    for (std::size_t i = 0; i < design.size(); i += 17) {
        const double x = design[i].args[2], y = design[i].args[3];
        const double alpha = std::atan2(std::fabs(y), std::fabs(x));
        EXPECT_NEAR(std::hypot(x, y), *s.momenPada(2100, alpha), 1e-9);
        EXPECT_EQ(design[i].state.penWidth, 2);
    }
    EXPECT_EQ(linesIn(r, WARNA_NOMINAL, PenStyle::Dotted).size(), 180u);
    // The ray's trace ends at the capacity at the load's own Pu, in its direction, not at
    // the radial C, which lies at another axial load; the load is a cross in the colour of
    // its verdict.
    const std::vector<SurfaceCall> ray = linesIn(r, WARNA_SINAR, PenStyle::Dotted);
    ASSERT_EQ(ray.size(), 1u);
    const double alpha = std::atan2(260.0, 320.0);
    ASSERT_TRUE(load.phiMnPu);
    EXPECT_NEAR(ray[0].args[2], *load.phiMnPu * std::cos(alpha), 1e-9);
    EXPECT_NEAR(ray[0].args[3], -*load.phiMnPu * std::sin(alpha), 1e-9);
    EXPECT_GT(std::fabs(ray[0].args[2] - *load.phiMnxC), 1);
    ASSERT_FALSE(load.aman);
    const std::vector<SurfaceCall> cross = linesIn(r, Rgb{230, 0, 0}, PenStyle::Solid);
    ASSERT_EQ(cross.size(), 2u);
    EXPECT_DOUBLE_EQ((cross[0].args[0] + cross[0].args[2]) / 2, 320);
    EXPECT_DOUBLE_EQ((cross[0].args[1] + cross[0].args[3]) / 2, -260);
}

// Whether q lies inside the closed polygon of the strokes' ends.
bool inside(const std::vector<SurfaceCall>& strokes, double qx, double qy) {
    bool in = false;
    for (const SurfaceCall& c : strokes) {
        const double ax = c.args[0], ay = c.args[1], bx = c.args[2], by = c.args[3];
        if ((ay > qy) != (by > qy) && qx < ax + (qy - ay) * (bx - ax) / (by - ay))
            in = !in;
    }
    return in;
}

// The centre of the load's cross.
std::pair<double, double> crossAt(const RecordingSurface& r, const CekBiaksial& load) {
    const Rgb colour = load.aman ? Rgb{0, 140, 0} : Rgb{230, 0, 0};
    const std::vector<SurfaceCall> cross = linesIn(r, colour, PenStyle::Solid);
    EXPECT_EQ(cross.size(), 2u);
    if (cross.empty())
        return {0, 0};
    return {(cross[0].args[0] + cross[0].args[2]) / 2, (cross[0].args[1] + cross[0].args[3]) / 2};
}

// Every cross agrees with the line it is drawn against: inside the design contour and
// inside the design meridian exactly when the load is safe, also just either side of the
// surface, where the sampled line alone would strand it on the wrong side.
TEST(PlotKontur, EveryLoadLiesOnTheSideOfBothLinesThatItsVerdictSays) {
    const PermukaanRencana& s = worked();
    for (const double deg : {0.0, 17.3, 38.9, 45.0, 61.7, 90.0})
        for (const double Pu : {-300.0, 800.0, 2100.0, 3500.0})
            for (const double f : {0.7, 0.999, 1.001, 1.3}) {
                const double a = deg * 3.14159265358979 / 180;
                const std::optional<double> M = s.momenPada(Pu, a);
                if (!M)
                    continue;
                const double Mux = f * *M * std::cos(a), Muy = -f * *M * std::sin(a);
                const CekBiaksial load = s.cek(Pu, Mux, Muy);
                SCOPED_TRACE(std::to_string(deg) + "° " + std::to_string(Pu) + " kN x" +
                             std::to_string(f));
                RecordingSurface k;
                Plot_Kontur(k, s, load, NumberStyle::reference());
                const auto [x, y] = crossAt(k, load);
                EXPECT_EQ(inside(linesIn(k, WARNA_KONTUR, PenStyle::Solid), x, y), load.aman);
                RecordingSurface m;
                Plot_Meridian(m, s, load, NumberStyle::reference());
                std::vector<SurfaceCall> line = linesIn(m, WARNA_KONTUR, PenStyle::Solid);
                // The meridian is closed along the load axis.
                SurfaceCall axis = line.front();
                axis.args = {line.back().args[2], line.back().args[3], line.front().args[0],
                             line.front().args[1]};
                line.push_back(axis);
                const auto [mx, py] = crossAt(m, load);
                EXPECT_EQ(inside(line, mx, py), load.aman);
            }
}

TEST(PlotKontur, ALoadAboveTheCapHasNoDesignContourAndSaysSo) {
    const PermukaanRencana& s = worked();
    RecordingSurface r;
    // At 1.2 times the cap no design contour exists at that load level, so the plot must print its
    // message in place of the curve.
    Plot_Kontur(r, s, s.cek(1.2 * s.phiPnMax(), 10, 10), NumberStyle::reference());
    EXPECT_TRUE(linesIn(r, WARNA_KONTUR, PenStyle::Solid).empty());
    bool said = false;
    for (const SurfaceCall& c : r.callsOf(SurfaceOp::PrintItems))
        said = said || c.text == "Pu di luar permukaan rencana";
    EXPECT_TRUE(said);
}

TEST(PlotMeridian, TheCurveOfTheLoadsDirectionFromTheTensionEndToTheCap) {
    const PermukaanRencana& s = worked();
    // With no moment about x, the direction is π/2, which is why the meridian is taken at HALF_PI
    // below.
    const CekBiaksial load = s.cek(1500, 0, 300); // about y alone
    RecordingSurface r;
    Plot_Meridian(r, s, load, NumberStyle::reference());
    const std::vector<SurfaceCall> design = linesIn(r, WARNA_KONTUR, PenStyle::Solid);
    ASSERT_GT(design.size(), 10u);
    // The last two segments: up to the corner with the cap, then along the cap to M = 0.
    const SurfaceCall& cap = design.back();
    // A last point at the cap with zero moment means the line is closed along the flat top, back
    // to the load axis.
    EXPECT_DOUBLE_EQ(cap.args[3], s.phiPnMax());
    EXPECT_DOUBLE_EQ(cap.args[2], 0);
    const std::vector<TitikMeridian> m = s.meridian(HALF_PI);
    EXPECT_DOUBLE_EQ(m.front().P, s.phiPnTarik());
    const std::vector<SurfaceCall> ray = linesIn(r, WARNA_SINAR, PenStyle::Dotted);
    ASSERT_EQ(ray.size(), 1u);
    // The horizontal axis of this view is the moment's magnitude, so the signed component at C is
    // compared without its sign.
    EXPECT_NEAR(ray[0].args[2], std::fabs(*load.phiMnyC), 1e-9);
    EXPECT_DOUBLE_EQ(ray[0].args[3], *load.phiPnC);
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

// The thick line of a diagram, its vertices in order.
std::vector<TitikMeridian> thickLineOf(const RecordingSurface& r) {
    std::vector<TitikMeridian> line;
    for (const SurfaceCall& c : r.calls())
        if (c.op == SurfaceOp::DrawSegmentTo && c.state.penWidth == 2) {
            if (line.empty())
                line.push_back({c.args[1], c.args[0], 0, 0});
            line.push_back({c.args[3], c.args[2], 0, 0});
        }
    return line;
}

// The crosses as drawn: (M, P) midway along the first of each pair of mirrored strokes.
struct Silang {
    double M, P;
    bool aman;
};
std::vector<Silang> crossesIn(const RecordingSurface& r) {
    std::vector<SurfaceCall> strokes;
    for (const SurfaceCall& c : r.callsOf(SurfaceOp::DrawSegment))
        if (c.drawnIn == WARNA_AMAN || c.drawnIn == WARNA_TIDAK_AMAN)
            strokes.push_back(c);
    std::vector<Silang> out;
    for (std::size_t i = 0; i + 1 < strokes.size(); i += 2)
        out.push_back({(strokes[i].args[0] + strokes[i].args[2]) / 2,
                       (strokes[i].args[1] + strokes[i].args[3]) / 2,
                       strokes[i].drawnIn == WARNA_AMAN});
    return out;
}

// Inside the region the line (tension end to cap) and the load axis close.
bool insideMeridian(const std::vector<TitikMeridian>& line, double M, double P) {
    bool in = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const TitikMeridian& a = line[i];
        const TitikMeridian& b = line[(i + 1) % line.size()];
        if ((a.P > P) != (b.P > P) && M < a.M + (P - a.P) * (b.M - a.M) / (b.P - a.P))
            in = !in;
    }
    return in;
}

// A biaxial list on the interaction diagram: the exact meridian of one load's direction,
// the loads within ±2° of it marked on the side of the line their verdict says, the
// others counted in the note; the line has no spurs towards the loads' capacity points.
TEST(PlotKurvaArah, TheMeridianOfOneDirectionWithTheLoadsOfThatDirectionOnTheirSide) {
    const PermukaanRencana& s = worked();
    const double alpha = std::atan2(260.0, 320.0);
    constexpr double DEG = 3.14159265358979 / 180;
    struct Arah {
        double offset; // rad from alpha
        bool marked;
    };
    const Arah directions[] = {{0, true},          {1.5 * DEG, true},  {-1.9 * DEG, true},
                               {2.5 * DEG, false}, {-10 * DEG, false}, {-alpha, false}};
    std::vector<CekBiaksial> loads;
    std::vector<std::string> names;
    std::size_t marked = 0, others = 0;
    for (const Arah& d : directions)
        for (const double Pu : {-200.0, 1200.0, 3000.0})
            for (const double f : {0.6, 0.999, 1.001, 1.4}) {
                const double a = alpha + d.offset;
                const std::optional<double> M = s.momenPada(Pu, a);
                if (!M)
                    continue;
                loads.push_back(s.cek(Pu, f * *M * std::cos(a), -f * *M * std::sin(a)));
                names.push_back("b" + std::to_string(loads.size()));
                ++(d.marked ? marked : others);
            }
    loads.push_back(s.cek(1500, 0, 0)); // without moment: on every meridian
    names.push_back("aksial");
    ++marked;

    RecordingSurface r;
    const DiagramArah d =
        Plot_KurvaArah(r, s, alpha, loads, &names, "b1", NumberStyle::reference());
    EXPECT_DOUBLE_EQ(d.alpha, alpha);
    EXPECT_EQ(d.ditandai, marked);
    EXPECT_EQ(d.lainnya, others);

    // The thick line is the design meridian itself, vertex for vertex.
    const std::vector<TitikMeridian> exact = s.meridian(alpha);
    const std::vector<TitikMeridian> line = thickLineOf(r);
    ASSERT_EQ(line.size(), exact.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(line[i].M, exact[i].M);
        EXPECT_EQ(line[i].P, exact[i].P);
    }
    const std::vector<Silang> crosses = crossesIn(r);
    ASSERT_EQ(crosses.size(), marked);
    std::size_t safe = 0;
    for (const Silang& c : crosses) {
        SCOPED_TRACE(std::to_string(c.M) + " kNm, " + std::to_string(c.P) + " kN");
        EXPECT_EQ(insideMeridian(line, c.M, c.P), c.aman);
        safe += c.aman ? 1 : 0;
    }
    EXPECT_GT(safe, 0u);
    EXPECT_LT(safe, marked);

    std::vector<std::string> notes;
    for (const SurfaceCall& c : r.callsOf(SurfaceOp::PrintAnchored))
        notes.push_back(c.text);
    const std::string count = std::to_string(others) + " beban di arah lain";
    EXPECT_NE(std::find_if(notes.begin(), notes.end(),
                           [&](const std::string& t) { return t.find(count) == 0; }),
              notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "arah momen 39.1\xC2\xB0 (beban \xE2\x80\x9C"
                        "b1\xE2\x80\x9D)"),
              notes.end());
    EXPECT_EQ(keteranganArah(d, "b1", NumberStyle::reference()),
              "Meridian pada arah momen 39.1\xC2\xB0 (beban \xE2\x80\x9C"
              "b1\xE2\x80\x9D); " +
                  count + " (lebih dari \xC2\xB1" + "2\xC2\xB0) tidak ditandai");
}

// However many biaxial loads, the thick line stays the meridian: no zig-zag of spurs.
TEST(PlotKurvaArah, ThousandsOfLoadsLeaveTheLineAsItIs) {
    const PermukaanRencana& s = worked();
    std::vector<CekBiaksial> loads;
    for (int i = 0; i < 3000; ++i) {
        const double a = (i % 90) * 3.14159265358979 / 180;
        const double Pu = -500 + (i % 37) * 130.0;
        const double M = 50 + (i % 23) * 25.0;
        loads.push_back(s.cek(Pu, M * std::cos(a), M * std::sin(a)));
    }
    const double alpha = arahMomen(loads[bebanPenentu(loads)].Mux, loads[bebanPenentu(loads)].Muy);
    RecordingSurface r;
    Plot_KurvaArah(r, s, alpha, loads, nullptr, "", NumberStyle::reference());
    EXPECT_EQ(thickLineOf(r).size(), s.meridian(alpha).size());
    for (const Silang& c : crossesIn(r))
        EXPECT_EQ(insideMeridian(thickLineOf(r), c.M, c.P), c.aman);
}

} // namespace
} // namespace kolom
