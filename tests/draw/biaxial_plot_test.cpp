// The contour and the meridian views, read back from a recording surface.

#include "draw/biaxial_plot.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>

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
    // 180 directions, closed: 180 segments, each vertex at the solved radius.
    const std::vector<SurfaceCall> design = linesIn(r, WARNA_KONTUR, PenStyle::Solid);
    ASSERT_EQ(design.size(), 180u);
    // Steps of 17 sample 11 vertices, from 0 to 170, spread over all four quadrants.
    for (std::size_t i = 0; i < design.size(); i += 17) {
        const double x = design[i].args[2], y = design[i].args[3];
        // The magnitudes fold a vertex into the first quadrant, so momenPada is asked for an angle
        // between 0 and π/2. A vertex at (-100, 100) is compared at π/4.
        const double alpha = std::atan2(std::fabs(y), std::fabs(x));
        EXPECT_NEAR(std::hypot(x, y), *s.momenPada(2100, alpha), 1e-9);
        EXPECT_EQ(design[i].state.penWidth, 2);
    }
    EXPECT_EQ(linesIn(r, WARNA_NOMINAL, PenStyle::Dotted).size(), 180u);
    // The ray's trace ends at C; the load is a cross in the colour of its verdict.
    const std::vector<SurfaceCall> ray = linesIn(r, WARNA_SINAR, PenStyle::Dotted);
    ASSERT_EQ(ray.size(), 1u);
    EXPECT_DOUBLE_EQ(ray[0].args[2], *load.phiMnxC);
    EXPECT_DOUBLE_EQ(ray[0].args[3], *load.phiMnyC);
    // The red expected next belongs to an unsafe load, so the verdict is settled first.
    ASSERT_FALSE(load.aman);
    const std::vector<SurfaceCall> cross = linesIn(r, Rgb{230, 0, 0}, PenStyle::Solid);
    ASSERT_EQ(cross.size(), 2u);
    // The midpoint of a stroke is the load itself, signs included: the cross must lie at -260, not
    // at its magnitude.
    EXPECT_DOUBLE_EQ((cross[0].args[0] + cross[0].args[2]) / 2, 320);
    EXPECT_DOUBLE_EQ((cross[0].args[1] + cross[0].args[3]) / 2, -260);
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
