// The diagram and the section drawings, read back from a recording surface.

#include "draw/design_boundary.h"
#include "draw/diagram_plot.h"
#include "draw/section_drawings.h"
#include "engine/capacity.h"
#include "engine/geometri.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kolom {
namespace {

// The texts expected from the section drawings, such as ".8%" without a leading zero and "14" with
// a space on both sides, are those of this style; another style would need other strings.
const NumberStyle REF = NumberStyle::reference();
constexpr Rgb INK{10, 20, 30}; // an ink other than the start-up black, to see it kept

// Setters for pen, fill and ink are left out because their effect is checked through the state
// stored with each call. MoveTo, SetUserScale and ClearSurface leave no mark but stay in, since
// their place in the sequence matters: a clear after the first stroke would wipe it. SetShown and
// PrintAnchored are not listed, so tests that need them read the recording directly.
bool isDraw(SurfaceOp op) {
    return op == SurfaceOp::DrawSegment || op == SurfaceOp::DrawSegmentTo ||
           op == SurfaceOp::DrawRect || op == SurfaceOp::DrawPolygon ||
           op == SurfaceOp::DrawCircleAt || op == SurfaceOp::PrintItems ||
           op == SurfaceOp::MoveTo || op == SurfaceOp::SetUserScale ||
           op == SurfaceOp::ClearSurface;
}

// The calls that put something on the surface, or place the pen, in order.
std::vector<SurfaceCall> drawing(const RecordingSurface& s) {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : s.calls())
        if (isDraw(c.op))
            out.push_back(c);
    return out;
}

// Compares one recorded call with its expected operation, arguments, colour and pen. Arguments are
// compared with gtest's tolerance of 4 units in the last place, so an expectation may be worked
// out in a slightly different order from the drawing code.
void expectCall(const SurfaceCall& c, SurfaceOp op, std::vector<double> args, Rgb colour,
                int penWidth, PenStyle style, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(c.op, op);
    // A wrong argument count returns from this helper only, not from the calling test. It keeps
    // the loop below from indexing past the shorter list, and the colour and pen checks are then
    // skipped for that call.
    ASSERT_EQ(c.args.size(), args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        EXPECT_DOUBLE_EQ(c.args[i], args[i]) << "argument " << i;
    EXPECT_EQ(c.drawnIn, colour);
    EXPECT_EQ(c.state.penWidth, penWidth);
    EXPECT_EQ(c.state.penStyle, style);
}

// ---- Plot_KurvaINT ---------------------------------------------------------

class PlotKurvaINT : public ::testing::Test {
protected:
    // Calculated once, on first use, and shared by the tests of this fixture as a const reference.
    // A test that needs other loads copies the result and changes the copy.
    static const HasilHitung& worked() {
        static const HasilHitung h = Hitung(testing::workedExample());
        return h;
    }
    // The ink is set before the recording is cleared: the setter's own call disappears from the
    // list, but the ink stays in the surface's state. The list therefore begins with the first
    // call of Plot_KurvaINT, and INK in later calls shows that the caller's ink was used.
    static RecordingSurface plot(const HasilHitung& h) {
        RecordingSurface s;
        s.setInkColour(INK);
        s.clearCalls();
        Plot_KurvaINT(s, h);
        return s;
    }
};

// Walks through the whole recording in order, so a stroke that is added, dropped or moved fails
// here even if the picture would look the same.
TEST_F(PlotKurvaINT, WorkedExampleIsDrawnInOrderWithItsScaleColoursAndWidths) {
    const HasilHitung& h = worked();
    ASSERT_EQ(h.nTitik, 9);
    const auto& K = h.Kurva;
    const auto& R = h.KurvaR;
    // The nine rows run from the largest compression in row 1 to the largest tension in row 9,
    // with the largest moment in row 5, the balanced point. Fixing the three values to one decimal
    // first makes a changed calculation show up here and not as dozens of wrong coordinates.
    const double Pmax = K[0].Pn, Pmin = K[8].Pn, Mmax = K[4].Mn;
    EXPECT_NEAR(Pmax, 7828.3, 0.05);
    EXPECT_NEAR(Pmin, -1824.6, 0.05);
    EXPECT_NEAR(Mmax, 780.4, 0.05);
    // The load range spans both signs, 7828.3 + 1824.6 = 9652.9, while the moment range starts at
    // zero, so dM is the largest moment itself.
    const double dP = Pmax - Pmin, dM = Mmax;

    const RecordingSurface s = plot(h);
    const std::vector<SurfaceCall> d = drawing(s);
    // scale, clear, 2 axes, 3 guides, move + 8 segments, 9 × (move, print), move + 8, marker 3
    ASSERT_EQ(d.size(), 2u + 2 + 3 + 9 + 18 + 9 + 3);
    constexpr auto S = PenStyle::Solid;
    constexpr auto D = PenStyle::Dotted;
    // One cursor runs over 2 + 2 + 3 + 9 + 18 + 9 + 3 = 46 calls. Each check takes exactly one,
    // and the size assertion above keeps the indexing in bounds.
    std::size_t k = 0;
    // The margin is 5 % of each range: moments run from -39.0 to 819.4 and loads from 8310.9 at
    // the top to -2307.2 at the bottom. Passing the larger load first is what makes the load axis
    // point up.
    expectCall(d[k++], SurfaceOp::SetUserScale,
               {-0.05 * dM, Pmax + 0.05 * dP, Mmax + 0.05 * dM, Pmin - 0.05 * dP}, INK, 1, S,
               "scale, y up");
    EXPECT_EQ(d[k++].op, SurfaceOp::ClearSurface);
    expectCall(d[k++], SurfaceOp::DrawSegment, {-0.05 * dM, 0, Mmax + 0.05 * dM, 0}, INK, 1, S,
               "moment axis");
    expectCall(d[k++], SurfaceOp::DrawSegment, {0, Pmax + 0.05 * dP, 0, Pmin - 0.05 * dP}, INK, 1,
               S, "load axis");
    // This guide joins the pure compression value of row 1 to row 2, the part above the cap that
    // the solid curve leaves out.
    expectCall(d[k++], SurfaceOp::DrawSegment, {0, K[0].Pn, K[1].Mn, K[1].Pn}, INK, 1, D,
               "Po to PnMax guide");
    expectCall(d[k++], SurfaceOp::DrawSegment, {0, 0, K[1].Mn, K[1].Pn}, GREEN, 1, D,
               "origin to PnMax guide");
    expectCall(d[k++], SurfaceOp::DrawSegment, {0, 0, K[4].Mn, K[4].Pn}, GREEN, 1, D,
               "origin to the balanced point (row 5)");
    expectCall(d[k++], SurfaceOp::MoveTo, {0, K[1].Pn}, INK, 1, S, "nominal curve start");
    // Row 1 is not on the solid curve. The first segment is the flat cap, from the load axis at
    // row 2's load to row 2 itself; from i = 2 on, a segment joins row i to row i + 1 in the
    // table's numbering. The first two arguments are the pen position, so they also prove that no
    // gap opened between segments.
    for (int i = 1; i < 9; ++i)
        expectCall(d[k++], SurfaceOp::DrawSegmentTo,
                   {i == 1 ? 0 : K[i - 1].Mn, K[i == 1 ? 1 : i - 1].Pn, K[i].Mn, K[i].Pn}, INK, 1,
                   S, "nominal curve");
    // A number is a move followed by a print. The move still carries the ink and only the print is
    // blue, so the colour is set between the two.
    for (int i = 0; i < 9; ++i) {
        expectCall(d[k++], SurfaceOp::MoveTo, {K[i].Mn, K[i].Pn}, INK, 1, S, "number place");
        const SurfaceCall& p = d[k++];
        EXPECT_EQ(p.op, SurfaceOp::PrintItems);
        EXPECT_EQ(p.drawnIn, BLUE);
        ASSERT_EQ(p.items.size(), 1u);
        EXPECT_TRUE(p.items[0].isNumber);
        // A printed number keeps a leading place for its sign and a trailing space, so row 1 reads
        // " 1 ".
        std::string number = " ";
        number += std::to_string(i + 1);
        number += ' ';
        EXPECT_EQ(p.text, number);
    }
    expectCall(d[k++], SurfaceOp::MoveTo, {0, R[1].phiPn}, INK, 2, S, "reduced curve start");
    // Same shape as the nominal curve, flat cap included, but with the reduced values and pen
    // width 2. That width is what thickLine later uses to tell this curve from the nominal one.
    for (int i = 1; i < 9; ++i)
        expectCall(
            d[k++], SurfaceOp::DrawSegmentTo,
            {i == 1 ? 0 : R[i - 1].phiMn, R[i == 1 ? 1 : i - 1].phiPn, R[i].phiMn, R[i].phiPn}, INK,
            2, S, "reduced curve");
    // The marker stands at the worked example's own load, 2000 kN and 300 kN·m. Its sizes follow
    // the ranges: radius 0.018 · 780.4 = 14.0, arms of 31.2 along the moment axis and 386.1 along
    // the load axis, so that the cross looks balanced on two very different scales.
    const SurfaceCall& circle = d[k++];
    expectCall(circle, SurfaceOp::DrawCircleAt, {300, 2000, 0.018 * dM}, RED, 1, S, "marker");
    EXPECT_EQ(circle.state.fill, GREEN);
    EXPECT_EQ(circle.state.fillMode, FillMode::Solid);
    expectCall(d[k++], SurfaceOp::DrawSegment, {300 - 0.04 * dM, 2000, 300 + 0.04 * dM, 2000}, INK,
               1, S, "horizontal arm");
    expectCall(d[k++], SurfaceOp::DrawSegment, {300, 2000 + 0.04 * dP, 300, 2000 - 0.04 * dP}, INK,
               1, S, "vertical arm");

    // The curve and the marker changed width, style and colour on the way; the caller gets back a
    // solid pen of width 1 and its own ink.
    EXPECT_EQ(s.state().penWidth, 1);
    EXPECT_EQ(s.state().penStyle, PenStyle::Solid);
    EXPECT_EQ(s.state().ink, INK);
}

// One positive value is enough: (-50, 10) and (10, -5) get a marker, (0, 0) and (-50, 0) do not.
TEST_F(PlotKurvaINT, TheMarkerNeedsAPositiveLoadOrMoment) {
    struct Case {
        double Pu, Mu;
        bool drawn;
    };
    for (const Case c : {Case{0, 0, false}, Case{-50, 0, false}, Case{0, 10, true},
                         Case{-50, 10, true}, Case{10, 0, true}, Case{10, -5, true}}) {
        // Only the load of the copy changes; the curve rows remain those of the worked example, so
        // no new calculation is needed and the frame is the same in each case.
        HasilHitung h = worked();
        h.data.Pu = c.Pu;
        h.data.Mu = c.Mu;
        const RecordingSurface s = plot(h);
        const auto circles = s.callsOf(SurfaceOp::DrawCircleAt);
        EXPECT_EQ(circles.size(), c.drawn ? 1u : 0u) << c.Pu << ", " << c.Mu;
        if (c.drawn) {
            // The marker keeps the sign of the moment: for (10, -5) it is drawn at -5. The crosses
            // of Plot_Beban differ, as they use the magnitude.
            EXPECT_DOUBLE_EQ(circles[0].args[0], c.Mu);
            EXPECT_DOUBLE_EQ(circles[0].args[1], c.Pu);
        } else {
            // Without a marker the recording ends with the pen width being put back after the
            // reduced curve, and the fill mode has not been switched to solid.
            EXPECT_EQ(s.calls().back().op, SurfaceOp::SetPenWidth);
            EXPECT_EQ(s.state().fillMode, FillMode::Transparent);
        }
    }
}

// The guide to the balanced point must follow the row count and not a fixed index: with nine rows
// it ends at index 4, with five rows at index 2.
TEST_F(PlotKurvaINT, WithoutExtraPointsTheBalancedPointIsRowThree) {
    DataKolom d = builtInDefaults();
    d.nTambahan = 0;
    const HasilHitung h = Hitung(d);
    const RecordingSurface s = plot(h);
    const auto segments = s.callsOf(SurfaceOp::DrawSegment);
    // Two axes and three guides come first among the plain segments, so index 4 is the third
    // guide; its arguments 2 and 3 are the end away from the origin.
    ASSERT_GE(segments.size(), 5u);
    EXPECT_DOUBLE_EQ(segments[4].args[2], h.Kurva[2].Mn);
    EXPECT_DOUBLE_EQ(segments[4].args[3], h.Kurva[2].Pn);
    EXPECT_EQ(h.Kurva[2].label, "Kondisi Balans");
    const auto prints = s.callsOf(SurfaceOp::PrintItems);
    ASSERT_EQ(prints.size(), 5u);
    EXPECT_EQ(prints.back().text, " 5 ");
}

// A range of zero is replaced by 1 so that the scale never has zero width or height. With all rows
// zero, both axes then run over 0.05 on either side of zero.
TEST_F(PlotKurvaINT, ADegenerateCurveGetsAUnitRange) {
    HasilHitung h;
    h.nTitik = 5;
    h.Kurva.assign(5, KurvaRow{});
    h.KurvaR.assign(5, KurvaRRow{});
    const RecordingSurface flat = plot(h); // all zero: dM = dP = 0
    const SurfaceCall scale = flat.callsOf(SurfaceOp::SetUserScale).at(0);
    EXPECT_EQ(scale.args, (std::vector<double>{-0.05, 0.05, 0.05, -0.05}));

    for (auto& k : h.Kurva)
        k.Pn = 100; // dM = 0 only
    // The load range includes zero even when every row has the same positive load: dP = 100 - 0 =
    // 100, so the frame runs from 105 down to -5. The moment range is still zero and is again
    // taken as 1.
    const SurfaceCall s2 = plot(h).callsOf(SurfaceOp::SetUserScale).at(0);
    EXPECT_EQ(s2.args, (std::vector<double>{-0.05, 105, 0.05, -5}));
}

TEST_F(PlotKurvaINT, ListedLoadsAreCrossesInTheColourOfTheirVerdictAfterTheDiagram) {
    const HasilHitung& h = worked();
    // An empty list must add no call at all, not even a pen setting, so the total count is
    // compared and not just the drawing calls.
    RecordingSurface none = plot(h);
    const std::size_t before = none.calls().size();
    Plot_Beban(none, h, {});
    EXPECT_EQ(none.calls().size(), before);

    // The diagram is drawn first because the crosses rely on the scale it sets; clearing the calls
    // afterwards leaves only those of Plot_Beban to check.
    RecordingSurface s = plot(h);
    s.clearCalls();
    Plot_Beban(s, h, {{1000, -200, true}, {5000, 50, false}});
    const std::vector<SurfaceCall> d = drawing(s);
    ASSERT_EQ(d.size(), 4u);
    const double dM = h.Kurva[4].Mn;
    const double dP = h.Kurva[0].Pn - h.Kurva[8].Pn;
    // Half the size of a cross, as a share of each range: 0.011 · 780.4 = 8.6 kN·m and 0.011 ·
    // 9652.9 = 106.2 kN. The load (1000, -200) thus gets strokes from 191.4 to 208.6 along the
    // moment axis and from 893.8 to 1106.2 along the load axis.
    const double hx = 0.011 * dM, hy = 0.011 * dP;
    constexpr auto S = PenStyle::Solid;
    expectCall(d[0], SurfaceOp::DrawSegment, {200 - hx, 1000 - hy, 200 + hx, 1000 + hy}, WARNA_AMAN,
               1, S, "safe, at the moment's magnitude");
    expectCall(d[1], SurfaceOp::DrawSegment, {200 - hx, 1000 + hy, 200 + hx, 1000 - hy}, WARNA_AMAN,
               1, S, "safe, second stroke");
    expectCall(d[2], SurfaceOp::DrawSegment, {50 - hx, 5000 - hy, 50 + hx, 5000 + hy},
               WARNA_TIDAK_AMAN, 1, S, "unsafe");
    EXPECT_EQ(d[3].drawnIn, WARNA_TIDAK_AMAN);
    // Neither the scale nor the picture is touched.
    for (const SurfaceCall& c : s.calls())
        EXPECT_TRUE(c.op == SurfaceOp::DrawSegment || c.op == SurfaceOp::SetPenWidth ||
                    c.op == SurfaceOp::SetPenStyle);
}

// Loads near the largest double lie far beyond the frame: each is still drawn, at the
// frame's edge, and nothing is sized from an overflowing extent.
TEST_F(PlotKurvaINT, LoadsNearTheLargestDoubleAreDrawnWithoutOverflow) {
    const HasilHitung& h = worked();
    constexpr double BIG = 1.7976931348623157e308;
    // The huge loads come singly on each axis, on both at once and with both signs, since a
    // difference such as BIG - (-BIG) is infinite. The last case pairs a huge load with the
    // smallest positive double, so one picture holds both ends of the number range.
    const std::vector<TandaBeban> cases[] = {
        {{1000, BIG, false}, {1000, -200, true}},
        {{BIG, 0, false}, {1000, -200, true}},
        {{-BIG, BIG, false}, {BIG, -BIG, false}},
        {{-BIG, 0, false}, {5e-324, 5e-324, true}},
    };
    for (const std::vector<TandaBeban>& loads : cases) {
        SCOPED_TRACE(std::to_string(loads[0].Pu) + " " + std::to_string(loads[0].Mu));
        RecordingSurface s = plot(h);
        s.clearCalls();
        ASSERT_NO_THROW(Plot_Beban(s, h, loads));
        // Each load a cross of two strokes, or beyond the frame an arrow of three.
        const std::vector<SurfaceCall> d = drawing(s);
        // Two loads per case give four to six strokes. Fewer would mean that a load was silently
        // dropped.
        EXPECT_GE(d.size(), 2 * loads.size());
        EXPECT_LE(d.size(), 3 * loads.size());
        // An overflow need not throw: it would appear as an infinity or, after subtracting two of
        // them, as NaN in the arguments.
        for (const SurfaceCall& c : d)
            for (double v : c.args)
                EXPECT_TRUE(std::isfinite(v));
    }
}

// ---- Plot_KurvaBeban ----------------------------------------------------------

struct Titik {
    // Moment first, as on the picture's horizontal axis. TandaBeban and KurvaRencana::cek take the
    // load first, so mixing the two up swaps the axes without a compile error.
    double M, P;
};

// The thick line as drawn: the points of the pen-width-2 run, in order.
std::vector<Titik> thickLine(const RecordingSurface& s) {
    std::vector<Titik> line;
    for (const SurfaceCall& c : s.calls()) {
        // The nominal curve also consists of DrawSegmentTo calls, but at pen width 1. Changing the
        // width of the reduced curve would leave this function with an empty line.
        if (c.op != SurfaceOp::DrawSegmentTo || c.state.penWidth != 2)
            continue;
        // A segment adds its end point, and the first one adds its start as well, so 8 segments
        // give 9 points with no corner repeated.
        if (line.empty())
            line.push_back({c.args[0], c.args[1]});
        line.push_back({c.args[2], c.args[3]});
    }
    return line;
}

// A cross as read back from the picture: its centre, and the verdict that its colour tells.
struct Tanda {
    Titik at;
    bool aman;
};

// The crosses of the listed loads: two strokes each, the second the first mirrored, the
// centre midway along the first. The three strokes of an arrow are no cross.
std::vector<Tanda> crossesOf(const RecordingSurface& s) {
    // Filtering by the two verdict colours removes the axes and other strokes made in the ink.
    // What remains are the strokes of crosses and arrows in drawing order, so the strokes of one
    // mark are neighbours.
    std::vector<SurfaceCall> strokes;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::DrawSegment))
        if (c.drawnIn == WARNA_AMAN || c.drawnIn == WARNA_TIDAK_AMAN)
            strokes.push_back(c);
    std::vector<Tanda> out;
    for (std::size_t i = 0; i + 1 < strokes.size(); ++i) {
        const std::vector<double>& a = strokes[i].args;
        const std::vector<double>& b = strokes[i + 1].args;
        // Exact comparison works here because both strokes are built from the same four computed
        // numbers: left, right, low and high. The second stroke has the same left and right with
        // low and high exchanged.
        if (a[0] != b[0] || a[2] != b[2] || a[1] != b[3] || a[3] != b[1])
            continue;
        out.push_back({{(a[0] + a[2]) / 2, (a[1] + a[3]) / 2}, strokes[i].drawnIn == WARNA_AMAN});
        // Steps over the second stroke. Otherwise two equal loads, drawn as strokes a, b, a, b,
        // would also match on the middle pair b, a and count as three crosses.
        ++i;
    }
    return out;
}

// The arrows of loads beyond the frame: shaft (tail to head) and two barbs from the head.
struct Panah {
    // The tail is the inner end of the shaft and the head the end nearest the frame's edge, so
    // head minus tail gives the direction shown to the reader.
    Titik tail, head;
    bool aman;
};
std::vector<Panah> arrowsOf(const RecordingSurface& s) {
    std::vector<SurfaceCall> strokes;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::DrawSegment))
        if (c.drawnIn == WARNA_AMAN || c.drawnIn == WARNA_TIDAK_AMAN)
            strokes.push_back(c);
    std::vector<Panah> out;
    // Looks for three strokes in a row where the second and third both start at the end of the
    // first. A cross cannot match, since its second stroke starts at the left end of the first and
    // not at its right end.
    for (std::size_t i = 0; i + 2 < strokes.size(); ++i) {
        const std::vector<double>& a = strokes[i].args;
        const std::vector<double>& b = strokes[i + 1].args;
        const std::vector<double>& c = strokes[i + 2].args;
        if (b[0] == a[2] && b[1] == a[3] && c[0] == a[2] && c[1] == a[3]) {
            out.push_back({{a[0], a[1]}, {a[2], a[3]}, strokes[i].drawnIn == WARNA_AMAN});
            // Together with the loop's own step this moves past all three strokes, so a barb is
            // not tried as the shaft of another arrow.
            i += 2;
        }
    }
    return out;
}

// Where a point lies against the region that the line and the load axis close, in
// coordinates divided by the frame's extent so that both axes weigh alike.
enum class Letak { Dalam, Tepi, Luar };

// First tests the distance to each edge, then counts how many edges a ray towards larger moments
// crosses; an odd count means inside. Example with dM = dP = 1 and the line (0,-1), (1,0), (0,1):
// from (0.5, 0) the ray meets only the edge from (1,0) to (0,1), one crossing, so the result is
// Dalam.
Letak letak(const std::vector<Titik>& line, Titik q, double dM, double dP) {
    std::vector<Titik> poly;
    for (const Titik& t : line)
        poly.push_back({t.M / dM, t.P / dP});
    const Titik p{q.M / dM, q.P / dP};
    bool inside = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Titik a = poly[i];
        const Titik b = poly[(i + 1) % poly.size()]; // the last edge runs along the load axis
        const double ux = b.M - a.M, uy = b.P - a.P;
        const double len2 = ux * ux + uy * uy;
        // The nearest point of the edge to p, as a fraction from a to b, clamped so that it stays
        // on the edge. Two equal neighbouring points give an edge of length zero; t is then 0 and
        // the distance is measured to a.
        const double t =
            len2 > 0 ? std::clamp(((p.M - a.M) * ux + (p.P - a.P) * uy) / len2, 0.0, 1.0) : 0;
        // The tolerance is a billionth of the frame, because the coordinates were divided by its
        // extent. Returning at once matters: for a point on an edge the crossing count would
        // depend on rounding.
        if (std::hypot(a.M + t * ux - p.M, a.P + t * uy - p.P) <= 1e-9)
            return Letak::Tepi;
        // Comparing with > at both ends counts a corner level with the point once and not twice.
        // It also rules out horizontal edges, so the division by uy cannot be by zero.
        if ((a.P > p.P) != (b.P > p.P) && p.M < a.M + (p.P - a.P) * ux / uy)
            inside = !inside;
    }
    return inside ? Letak::Dalam : Letak::Luar;
}

// The scale as it was set. For the diagram y1 is the top and the larger load, so heights are y1 -
// y2 while widths are x2 - x1.
struct Frame {
    double x1, y1, x2, y2;
};

Frame frameOf(const RecordingSurface& s) {
    const SurfaceCall c = s.callsOf(SurfaceOp::SetUserScale).at(0);
    return {c.args[0], c.args[1], c.args[2], c.args[3]};
}

// The reduction factors are inputs of their own, so changing the code alone would calculate the
// new code with the old factors. All three fields have to change together.
DataKolom under(DataKolom d, Aturan a) {
    d.aturan = a;
    d.phiKolom = faktorReduksiKode(a).kolom;
    d.phiBalok = faktorReduksiKode(a).balok;
    return d;
}

// Loads along rays all around the boundary, at ratios on both sides of 1 and close to it.
std::vector<TandaBeban> loadsAround(const KurvaRencana& k) {
    std::vector<TandaBeban> loads;
    // 26 directions from -89 to 86 degrees, so the load axis itself is not hit; it gets its own
    // loads at the end. The factors 1000 and 100 stretch the directions because loads in kN are
    // much larger than moments in kN·m.
    for (int deg = -89; deg <= 89; deg += 7) {
        const double a = deg * 3.14159265358979 / 180;
        const CekBeban ray = k.cek(1000 * std::sin(a), 100 * std::cos(a));
        // Where the check reports no boundary point for a direction there is nothing to scale, so
        // that ray adds no loads. The expected number of crosses must therefore come from the size
        // of the returned list.
        if (!ray.phiPnC)
            continue;
        // Scaling both parts of the boundary point by f keeps the load on its ray. The factors
        // 0.999999 and 1.000001 are what detects a line that only nearly follows the boundary; the
        // verdict is asked anew for each load and not assumed from f.
        for (double f : {0.5, 0.99, 0.999999, 1.0, 1.000001, 1.01, 1.6}) {
            const double Pu = f * *ray.phiPnC;
            // The step of 7 makes degrees alternate between odd and even, so the sign of the
            // moment changes from one ray to the next.
            const double Mu = (deg % 2 == 0 ? -1 : 1) * f * *ray.phiMnC; // both signs of moment
            loads.push_back({Pu, Mu, k.cek(Pu, Mu).aman});
        }
    }
    for (double f : {0.999, 1.001}) { // on the load axis, at the cap and at the tension end
        loads.push_back({f * k.phiPnMax(), 0, k.cek(f * k.phiPnMax(), 0).aman});
        loads.push_back({f * k.phiPnTarik(), 0, k.cek(f * k.phiPnTarik(), 0).aman});
    }
    return loads;
}

// Requires one cross per load, each on the side of the drawn line that its colour claims. It needs
// a recording in which no expected load became an arrow, because arrows are not counted.
void expectMarkersOnTheirSide(const RecordingSurface& s, std::size_t count) {
    const std::vector<Titik> line = thickLine(s);
    // Straight chords between table rows would give only a handful of points. More than 50 shows
    // that the refined boundary was drawn.
    ASSERT_GT(line.size(), 50u);
    const Frame f = frameOf(s);
    const double dM = f.x2 - f.x1, dP = f.y1 - f.y2;
    const std::vector<Tanda> marks = crossesOf(s);
    ASSERT_EQ(marks.size(), count);
    for (const Tanda& m : marks) {
        SCOPED_TRACE(std::to_string(m.at.P) + " kN, " + std::to_string(m.at.M) + " kNm");
        const Letak where = letak(line, m.at, dM, dP);
        // A load exactly on the line counts as satisfied, so a safe cross may be inside or on the
        // edge, whereas an unsafe one must be strictly outside.
        if (m.aman)
            EXPECT_NE(where, Letak::Luar);
        else
            EXPECT_EQ(where, Letak::Luar);
        // Inside the frame, none cut off.
        EXPECT_GT(m.at.M, f.x1);
        EXPECT_LT(m.at.M, f.x2);
        EXPECT_LT(m.at.P, f.y1);
        EXPECT_GT(m.at.P, f.y2);
    }
}

// With an empty list the reduced curve stays the chords between rows and the frame is not widened,
// so both functions must record the same calls with identical arguments.
TEST(PlotKurvaBeban, WithoutLoadsTheDiagramIsThatOfPlotKurvaINT) {
    const HasilHitung h = Hitung(testing::workedExample());
    RecordingSurface a, b;
    Plot_KurvaINT(a, h);
    Plot_KurvaBeban(b, h, KurvaRencana(h), {});
    ASSERT_EQ(a.calls().size(), b.calls().size());
    for (std::size_t i = 0; i < a.calls().size(); ++i) {
        EXPECT_EQ(a.calls()[i].op, b.calls()[i].op) << i;
        EXPECT_EQ(a.calls()[i].args, b.calls()[i].args) << i;
        EXPECT_EQ(a.calls()[i].drawnIn, b.calls()[i].drawnIn) << i;
    }
}

// An extent whose scale overflows (a subnormal moment span) cannot be met by any chord: the
// refinement stops within its bound, and the line still runs from the tension end to the cap.
TEST(PlotKurvaBeban, ADegenerateExtentEndsTheBoundaryLine) {
    const HasilHitung h = Hitung(testing::workedExample());
    const KurvaRencana k(h);
    // These extents are so small that dividing by them overflows to infinity, first on one axis at
    // a time and then on both.
    for (const auto& [dM, dP] : {std::pair{1e-320, 1.0}, {1.0, 1e-320}, {5e-324, 5e-324}}) {
        SCOPED_TRACE(std::to_string(dM) + " " + std::to_string(dP));
        const std::vector<TitikGaris> line = garisRencana(k, dM, dP, {});
        // The line may contain more points than the boundary's corners but not fewer, even when
        // refinement gives up early.
        ASSERT_GE(line.size(), k.simpul().size());
        EXPECT_EQ(line.front().M, k.simpul().front().phiMn);
        EXPECT_EQ(line.back().P, k.simpul().back().phiPn);
    }
}

// The verdicts measure against the exact boundary, which bulges out between the table's
// rows: the drawn line must be that boundary, so that no cross contradicts its colour.
TEST(PlotKurvaBeban, ASafeLoadLiesInsideTheLineAndAnUnsafeOneOutside) {
    // Without extra points the table has few rows, so its chords cut well inside the curved
    // boundary. That opens the gap in which the load below lies.
    DataKolom sni = under(testing::workedExample(), Aturan::SNI2847_2019);
    sni.nTambahan = 0;
    const HasilHitung h = Hitung(sni);
    const KurvaRencana k(h);
    // At a ratio of 0.991 the load is within the boundary by less than one percent, close enough
    // to fall between the chord and the true curve.
    const CekBeban near = k.cek(3090.7, 386.2);
    ASSERT_TRUE(near.aman);
    EXPECT_NEAR(*near.dcRadial, 0.991, 0.0005);
    RecordingSurface s;
    Plot_KurvaBeban(s, h, k, {{3090.7, 386.2, true}});
    const Frame f = frameOf(s);
    const Titik at{386.2, 3090.7};
    EXPECT_EQ(letak(thickLine(s), at, f.x2 - f.x1, f.y1 - f.y2), Letak::Dalam);
    // The rows' chords, as the diagram without loads draws them, leave it outside.
    RecordingSurface rows;
    Plot_KurvaINT(rows, h);
    EXPECT_EQ(letak(thickLine(rows), at, f.x2 - f.x1, f.y1 - f.y2), Letak::Luar);

    struct Case {
        const char* what;
        DataKolom d;
    };
    // The other sections vary what shapes the boundary: a wide, shallow section, a small one with
    // four bars, and one with many layers.
    DataKolom wide = testing::workedExample();
    wide.b = 1000;
    wide.h = 300;
    DataKolom small = testing::workedExample();
    small.b = 200;
    small.h = 200;
    small.cx = small.cy = 40;
    small.nx = small.ny = 2;
    small.dia = 16;
    DataKolom many = testing::largestCase();
    many.nTambahan = 3;
    for (const Case& c : {Case{"worked", testing::workedExample()}, Case{"1000 x 300", wide},
                          Case{"200 x 200", small}, Case{"100 layers", many}}) {
        for (Aturan a : ALL_ATURAN) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::string(aturanName(a)));
            const HasilHitung r = Hitung(under(c.d, a));
            const KurvaRencana kr(r);
            // The ratios go up to 1.6 of the boundary, which still lies within the widened frame.
            // So the number of crosses must equal the number of loads, with no arrow among them.
            const std::vector<TandaBeban> loads = loadsAround(kr);
            RecordingSurface rs;
            Plot_KurvaBeban(rs, r, kr, loads);
            expectMarkersOnTheirSide(rs, loads.size());
        }
    }
}

// Loads beyond the curve's extent widen the frame up to LIPAT_BINGKAI of that extent each
// way; a load farther out is an arrow at the frame's edge pointing towards it, with its
// name, so that a magnified moment of 1e15 kN·m cannot shrink the curve to a line.
TEST(PlotKurvaBeban, TheFrameCoversTheLoadsWithinAMultipleOfTheCurveAndPointsAtTheOthers) {
    DataKolom small = testing::workedExample();
    small.b = small.h = 200;
    small.cx = small.cy = 40;
    small.nx = small.ny = 2;
    // With its own load at zero the section's marker is not drawn, leaving the listed loads as the
    // only marks of interest.
    small.Pu = small.Mu = 0;
    const HasilHitung h = Hitung(small);
    const KurvaRencana k(h);
    // Starting from zero makes the ranges include the origin, the same way the diagram takes its
    // own.
    double cPmax = 0, cPmin = 0, cMmax = 0;
    for (const KurvaRow& r : h.Kurva) {
        cPmax = std::max(cPmax, r.Pn);
        cPmin = std::min(cPmin, r.Pn);
        cMmax = std::max(cMmax, r.Mn);
    }
    const double cdP = cPmax - cPmin;
    struct Case {
        double Pu, Mu;
        bool beyond;
    };
    const Case cases[] = {
        {0.5 * cPmax, 0.3 * cMmax, false},       // inside the curve
        {cPmax + 0.5 * cdP, 0.2 * cMmax, false}, // above, within the multiple
        {0.3 * cPmax, -1.8 * cMmax, false},      // right, within (magnitude counts)
        {0.3 * cPmax, 1.9e15, true},             // a magnified moment near 0.75·Pc
        {cPmax + 5 * cdP, 0.2 * cMmax, true},    // far above
        {cPmin - 3 * cdP, 0, true},              // far below, on the load axis
        {cPmax + 4 * cdP, 40 * cMmax, true},     // beyond a corner
        {0.2 * cPmax, 1e300, true},
    };
    std::vector<TandaBeban> loads;
    // Counts the loads that must appear as crosses, here the first three; the other five must
    // become arrows.
    std::size_t within = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        loads.push_back({c.Pu, c.Mu, k.cek(c.Pu, c.Mu).aman, "beban " + std::to_string(i + 1)});
        within += c.beyond ? 0 : 1;
    }
    RecordingSurface s;
    Plot_KurvaBeban(s, h, k, loads);
    const Frame f = frameOf(s);
    // The frame holds the curve and the near loads, and no more than the multiple allows.
    const double Pmax = cPmax + LIPAT_BINGKAI * cdP;
    const double Pmin = cPmin - LIPAT_BINGKAI * cdP;
    const double Mmax = cMmax + LIPAT_BINGKAI * cMmax;
    // Loads lie far above, far below and far to the right, so the frame reaches its limit on all
    // three sides. Its height is then (1 + 2 · LIPAT_BINGKAI) times the curve's, but its width
    // only (1 + LIPAT_BINGKAI) times, because moments are drawn by magnitude and nothing lies to
    // the left.
    const double dP = Pmax - Pmin, dM = Mmax;
    // The usual margin of 5 % is added after widening and is taken from the widened range. The
    // tolerance scales with that range, as the sums behind it round differently here and in the
    // drawing.
    EXPECT_NEAR(f.y1, Pmax + 0.05 * dP, 1e-9 * dP);
    EXPECT_NEAR(f.y2, Pmin - 0.05 * dP, 1e-9 * dP);
    EXPECT_NEAR(f.x2, Mmax + 0.05 * dM, 1e-9 * dM);
    expectMarkersOnTheirSide(s, within);

    const std::vector<Panah> arrows = arrowsOf(s);
    ASSERT_EQ(arrows.size(), std::size(cases) - within);
    std::vector<std::string> names;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::PrintAnchored))
        names.push_back(c.text);
    // Advances only for loads beyond the frame, which works because arrows are drawn in the order
    // of the list.
    std::size_t a = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!cases[i].beyond)
            continue;
        SCOPED_TRACE(i);
        const Panah& p = arrows.at(a++);
        // The head inside the frame, close to its edge; the shaft points towards the load.
        EXPECT_GT(p.head.M, f.x1);
        EXPECT_LT(p.head.M, f.x2);
        EXPECT_LT(p.head.P, f.y1);
        EXPECT_GT(p.head.P, f.y2);
        // Distance from the head to the nearest of the right, top and bottom edges, as a share of
        // the frame. The left edge is not considered, since a magnitude cannot lie beyond it.
        const double edge =
            std::min({(f.x2 - p.head.M) / (f.x2 - f.x1), (f.y1 - p.head.P) / (f.y1 - f.y2),
                      (p.head.P - f.y2) / (f.y1 - f.y2)});
        EXPECT_LT(edge, 0.03);
        const double ux = (p.head.M - p.tail.M) / (f.x2 - f.x1);
        const double uy = (p.head.P - p.tail.P) / (f.y1 - f.y2);
        const double vx = (std::fabs(cases[i].Mu) - p.head.M) / (f.x2 - f.x1);
        const double vy = (cases[i].Pu - p.head.P) / (f.y1 - f.y2);
        // A positive product means that the shaft and the direction to the load differ by less
        // than 90 degrees. Both are divided by the frame's extent, so the angle is the one seen on
        // a square picture.
        EXPECT_GT(ux * vx + uy * vy, 0);
        EXPECT_FALSE(p.aman);
        EXPECT_NE(std::find(names.begin(), names.end(), "beban " + std::to_string(i + 1)),
                  names.end());
    }
}

// ---- section drawings -------------------------------------------------------

DataKolom section(double b, double h, double nx, double ny) {
    // The remaining fields are the built-in ones, and the numbers below depend on them: bar
    // centres 50 mm from the faces (x = ±150 for b = 400) and a diameter of 22.
    DataKolom d = builtInDefaults();
    d.b = b;
    d.h = h;
    d.nx = nx;
    d.ny = ny;
    return d;
}

// Equality compares the doubles exactly, so expected positions must be ones that the drawing
// reproduces to the last bit, such as multiples of 125.
struct Bar {
    double x, y;
    friend bool operator==(const Bar&, const Bar&) = default;
};

// Reads back the bar centres in drawing order and checks the look of each disc on the way. It
// suits rectangular sections with 22 mm bars; in a round section the concrete and the cover line
// are circles too, so the shape tests read them separately.
std::vector<Bar> discs(const RecordingSurface& s) {
    std::vector<Bar> out;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::DrawCircleAt)) {
        EXPECT_EQ(c.drawnIn, RED);
        EXPECT_EQ(c.state.fill, RED);
        EXPECT_EQ(c.state.fillMode, FillMode::Solid);
        EXPECT_EQ(c.state.penWidth, 1);
        EXPECT_DOUBLE_EQ(c.args[2], 11); // dia / 2
        out.push_back({c.args[0], c.args[1]});
    }
    return out;
}

// Scale, clear, the concrete outline and the cover line as both drawings begin.
void expectOutline(const std::vector<SurfaceCall>& d, double S, double b, double h, double ex,
                   double ey) {
    ASSERT_GE(d.size(), 4u);
    // S is the longer side. For 600 the frame reaches 0.54 · 600 = 324 to each side of the centre,
    // 24 beyond the concrete. Here the smaller y comes first, so y grows downward, unlike in the
    // diagram.
    expectCall(d[0], SurfaceOp::SetUserScale, {-0.54 * S, -0.54 * S, 0.54 * S, 0.54 * S}, BLACK, 1,
               PenStyle::Solid, "scale, y down");
    EXPECT_EQ(d[1].op, SurfaceOp::ClearSurface);
    expectCall(d[2], SurfaceOp::DrawRect, {-b / 2, h / 2, b / 2, -h / 2}, BLACK, 2, PenStyle::Solid,
               "concrete outline");
    EXPECT_EQ(d[2].state.fill, WHITE);
    EXPECT_EQ(d[2].state.fillMode, FillMode::Solid);
    expectCall(d[3], SurfaceOp::DrawRect, {-ex, ey, ex, -ey}, BLUE, 1, PenStyle::Solid,
               "cover line");
    EXPECT_EQ(d[3].state.fill, WHITE);
}

TEST(PlotPenampang, FourByFiveShowsFourteenBarsOnThePerimeterAndTheRatio) {
    RecordingSurface p2;
    Plot_Penampang(p2, section(400, 600, 4, 5), {14, 2.2175, 22}, REF);
    EXPECT_EQ(p2.calls().front().op, SurfaceOp::SetShown);
    EXPECT_EQ(p2.calls().front().args, std::vector<double>{1});
    const std::vector<SurfaceCall> d = drawing(p2);
    // The cover line runs along the outer side of the bars: 400/2 - 50 + 11 = 161 across and 600/2
    // - 50 + 11 = 261 down.
    expectOutline(d, 600, 400, 600, 161, 261);

    // columns outside, layers inside; x = -150, -50, 50, 150; y = -250 … 250 by 125
    std::vector<Bar> expected;
    // The order of the loops is part of the expectation, since the lists are compared element by
    // element. Of the 4 · 5 = 20 grid points the 2 · 3 inner ones are skipped, leaving 14.
    for (double x : {-150.0, -50.0, 50.0, 150.0})
        for (double y : {-250.0, -125.0, 0.0, 125.0, 250.0})
            if (x == -150 || x == 150 || y == -250 || y == 250)
                expected.push_back({x, y});
    EXPECT_EQ(discs(p2), expected);
    EXPECT_EQ(expected.size(), 14u);

    // The ratio is printed after the bars, so no disc is painted over it.
    const SurfaceCall& last = d.back();
    EXPECT_EQ(last.op, SurfaceOp::PrintItems);
    EXPECT_EQ(last.args, (std::vector<double>{-60, -35}));
    EXPECT_EQ(last.text, "2.2%");
    EXPECT_EQ(p2.state().penWidth, 1);
    EXPECT_EQ(p2.state().fill, RED);
}

TEST(PlotPenampang, ARatioBelowOnePercentHasNoLeadingZero) {
    RecordingSurface p2;
    Plot_Penampang(p2, section(400, 600, 2, 2), {4, 0.83, 22}, REF);
    EXPECT_EQ(discs(p2).size(), 4u);
    EXPECT_EQ(p2.callsOf(SurfaceOp::PrintItems).at(0).text, ".8%");
}

TEST(GbrTul, DrawsOneRedDiscOfTheBarDiameter) {
    RecordingSurface p2;
    // The fill mode is set by the test beforehand, and the checks below cover colour, pen and
    // size. The last argument of gbrTul is a diameter, so 22 gives a radius of 11.
    p2.setFillMode(FillMode::Solid);
    gbrTul(p2, 12, -34, 22);
    const auto c = p2.callsOf(SurfaceOp::DrawCircleAt);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].args, (std::vector<double>{12, -34, 11}));
    EXPECT_EQ(c[0].drawnIn, RED);
    EXPECT_EQ(c[0].state.fill, RED);
    EXPECT_EQ(c[0].state.penWidth, 1);
}

TEST(PlotNotasi, FourByFiveWithSpacingLabelBarLineAndTitle) {
    RecordingSurface p1, p2;
    Plot_Notasi(p1, p2, section(400, 600, 4, 5), {14, 2.2175, 22}, REF);
    const std::vector<SurfaceCall> d = drawing(p1);
    expectOutline(d, 600, 400, 600, 161, 261);
    EXPECT_EQ(discs(p1).size(), 14u);

    // disc (1,1), its segment, disc (1,2), its segment, the label
    ASSERT_GE(d.size(), 10u);
    EXPECT_EQ(d[4].op, SurfaceOp::DrawCircleAt);
    // With y downward, adding the radius gives the lower side of the bar at -250, that is -239.
    // The stroke is two diameters long, 44, and the label starts one diameter in.
    expectCall(d[5], SurfaceOp::DrawSegment, {-150, -250 + 11, -150 + 44, -250 + 11}, BLACK, 1,
               PenStyle::Solid, "under the first layer's bar");
    EXPECT_EQ(d[6].op, SurfaceOp::DrawCircleAt);
    expectCall(d[7], SurfaceOp::DrawSegment, {-150, -125 - 11, -150 + 44, -125 - 11}, BLACK, 1,
               PenStyle::Solid, "over the second layer's bar");
    expectCall(d[8], SurfaceOp::MoveTo, {-150 + 22, -125 - 11}, BLACK, 1, PenStyle::Solid,
               "label place");
    EXPECT_EQ(d[9].op, SurfaceOp::PrintItems);
    // The distance between bar centres, (600 - 2 · 50) / 4 = 125, although the two strokes stand
    // at the bars' facing sides, 103 apart.
    EXPECT_EQ(d[9].text, "125.0");

    const auto prints = p1.callsOf(SurfaceOp::PrintItems);
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[1].args, (std::vector<double>{-60, -10}));
    // Numbers and texts are separate items, and the spaces around 14 and 22 come from number
    // printing. That explains the two spaces before the bracket: one from the number and one from
    // " (".
    const std::vector<PrintItem> barLine = {PrintItem::Number(14),   PrintItem::Text("- D"),
                                            PrintItem::Number(22),   PrintItem::Text(" ("),
                                            PrintItem::Text("2.2%"), PrintItem::Text(")")};
    EXPECT_EQ(prints[1].items, barLine);
    EXPECT_EQ(prints[1].text, " 14 - D 22  (2.2%)");
    EXPECT_EQ(prints[2].args, (std::vector<double>{-60, -325}));
    EXPECT_EQ(prints[2].text, "Kolom  400(b) x  600(h)");
    EXPECT_EQ(prints[2].items.size(), 1u);

    // The small picture is only hidden, with nothing drawn or cleared on it.
    ASSERT_EQ(p2.calls().size(), 1u);
    EXPECT_EQ(p2.calls()[0].op, SurfaceOp::SetShown);
    EXPECT_EQ(p2.calls()[0].args, std::vector<double>{0});
}

TEST(PlotNotasi, TheBarLineNamesTheBarOfItsCountAndRatio) {
    DataKolom d = section(400, 600, 4, 5);
    d.dia = 25; // typed since the recalculation of 14-D22
    RecordingSurface p1, p2;
    // The bar line must describe one calculation: 14 bars and 2.2 % belong to the 22 mm bar, so
    // that diameter is printed with them. The discs follow the current input of 25 and get a
    // radius of 12.5.
    Plot_Notasi(p1, p2, d, {14, 2.2175, 22}, REF);
    EXPECT_EQ(p1.callsOf(SurfaceOp::PrintItems)[1].text, " 14 - D 22  (2.2%)");
    EXPECT_EQ(p1.callsOf(SurfaceOp::DrawCircleAt)[0].args[2], 12.5);
    // Without a recalculation the record's bar is named.
    RecordingSurface q1, q2;
    Plot_Notasi(q1, q2, d, {}, REF);
    EXPECT_EQ(q1.callsOf(SurfaceOp::PrintItems)[1].text, " 0 - D 25  (.0%)");
}

TEST(PlotNotasi, TwoLayersAreLabelledWithTheClearDepthBetweenCovers) {
    RecordingSurface p1, p2;
    Plot_Notasi(p1, p2, section(400, 600, 2, 2), {4, 0.83, 22}, REF);
    EXPECT_EQ(discs(p1).size(), 4u);
    const auto prints = p1.callsOf(SurfaceOp::PrintItems);
    ASSERT_EQ(prints.size(), 3u);
    // Two layers leave one gap, so the spacing is the whole distance between the bar centres: 600
    // - 2 · 50 = 500.
    EXPECT_EQ(prints[0].text, "500.0");
    EXPECT_EQ(prints[1].text, " 4 - D 22  (.8%)");
}

TEST(PlotNotasi, AWideSectionScalesByItsWidthAndPutsTheTitleAboveTheTopFace) {
    RecordingSurface p1, p2;
    DataKolom d = section(600, 400, 4, 4);
    d.cy = 60;
    Plot_Notasi(p1, p2, d, {12, 1.9, 22}, REF);
    EXPECT_EQ(p1.callsOf(SurfaceOp::SetUserScale).at(0).args,
              (std::vector<double>{-324, -324, 324, 324}));
    const auto prints = p1.callsOf(SurfaceOp::PrintItems);
    // The title stands half a cover distance above the top face: -(400/2 + 60/2) = -230 here, and
    // -(600/2 + 50/2) = -325 for the section 600 deep.
    EXPECT_EQ(prints.back().args, (std::vector<double>{-60, -230}));
    EXPECT_EQ(prints.front().text, "93.3"); // (400 - 120) / 3
}

// Each call's operation, arguments and text, to compare two recordings call by call.
std::vector<std::tuple<SurfaceOp, std::vector<double>, std::string>>
trace(const RecordingSurface& s) {
    // Colour and pen state are left out, so equal traces mean the same calls at the same places
    // with the same texts, not the same look.
    std::vector<std::tuple<SurfaceOp, std::vector<double>, std::string>> out;
    for (const SurfaceCall& c : s.calls())
        out.emplace_back(c.op, c.args, c.text);
    return out;
}

// The bars drawn are the section's: moved, removed or added bars are drawn where they are,
// in the section's order, inside the section's outline.
TEST(SectionDrawings, DrawEveryBarOfTheSectionWhereItIs) {
    // This record describes the regular grid of 14 bars and is passed along with sections that
    // differ from it. A drawing that rebuilt the bars from the record would fail every case below.
    const DataKolom d = section(400, 600, 4, 5);
    struct Case {
        const char* what;
        Section s;
    };
    // Builds a section by hand from its size, its four corners around the centre and any list of
    // bars, without the grid rules of the inputs.
    const auto outline = [](double b, double h, std::vector<Tulangan> bars) {
        Section s;
        s.b = b;
        s.h = h;
        s.outline = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
        s.bars = std::move(bars);
        return s;
    };
    const Case cases[] = {
        {"bars off the grid, out of order",
         outline(400, 600,
                 {{-120.5, 33.25, 380}, {150, -250, 380}, {0, 0, 380}, {-150, 250, 380}})},
        {"two bars only", outline(400, 600, {{-100, -200, 380}, {100, 200, 380}})},
        {"a wider outline",
         outline(700, 600, {{-300, -250, 380}, {-300, -100, 380}, {300, 0, 380}})},
        {"no bars", outline(400, 600, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Bar> expected;
        for (const Tulangan& t : c.s.bars)
            expected.push_back({t.x, t.y});
        RecordingSurface thumb, p1, p2;
        Plot_Penampang(thumb, c.s, d, {14, 2.2175, 22}, REF);
        Plot_Notasi(p1, p2, c.s, d, {14, 2.2175, 22}, REF);
        for (const RecordingSurface* r : {&thumb, &p1}) {
            EXPECT_EQ(discs(*r), expected);
            const auto rects = r->callsOf(SurfaceOp::DrawRect);
            ASSERT_EQ(rects.size(), 2u);
            EXPECT_EQ(rects[0].args,
                      (std::vector<double>{-c.s.b / 2, c.s.h / 2, c.s.b / 2, -c.s.h / 2}));
        }
        // The spacing label stands between the first two bars, over the second one.
        const auto segments = p1.callsOf(SurfaceOp::DrawSegment);
        // One stroke belongs to each of the first two bars, so a section without bars must give
        // none rather than read past its list.
        ASSERT_EQ(segments.size(), std::min<std::size_t>(c.s.bars.size(), 2));
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Tulangan& t = c.s.bars[k];
            const double y = k == 0 ? t.y + 11 : t.y - 11;
            EXPECT_EQ(segments[k].args, (std::vector<double>{t.x, y, t.x + 44, y}));
        }
        // The title takes its sizes from the section: the wider outline must read 700, not the
        // record's 400.
        EXPECT_EQ(p1.callsOf(SurfaceOp::PrintItems).back().text,
                  "Kolom " + SignedNumber(c.s.b) + "(b) x " + SignedNumber(c.s.h) + "(h)");
    }
}

// Drawing the inputs is drawing their section, call for call, also where the bar
// centres are not whole millimetres.
TEST(SectionDrawings, TheInputsAreDrawnAsTheirSection) {
    struct Case {
        double b, h, cx, cy, nx, ny, dia;
    };
    // Fractional covers, sizes and odd bar counts give centres that cannot be stored exactly. The
    // traces are compared without tolerance, so both ways of drawing must get their positions by
    // the same arithmetic.
    const Case cases[] = {
        {400, 600, 50, 50, 4, 5, 22},         {300, 700, 47.3, 52.9, 3, 6, 19},
        {555.5, 433.3, 61.7, 38.1, 7, 9, 16}, {250, 900, 40, 70, 2, 13, 25},
        {800, 400, 65, 45, 11, 3, 13},
    };
    for (const Case& c : cases) {
        DataKolom d = section(c.b, c.h, c.nx, c.ny);
        d.cx = c.cx, d.cy = c.cy, d.dia = c.dia;
        SCOPED_TRACE(::testing::PrintToString(std::vector<double>{c.b, c.h, c.nx, c.ny}));
        const Section s = sectionOf(d);
        RecordingSurface a, b, a1, a2, b1, b2;
        Plot_Penampang(a, d, {12, 1.9, 22}, REF);
        Plot_Penampang(b, s, d, {12, 1.9, 22}, REF);
        Plot_Notasi(a1, a2, d, {12, 1.9, 22}, REF);
        Plot_Notasi(b1, b2, s, d, {12, 1.9, 22}, REF);
        EXPECT_EQ(trace(a), trace(b));
        EXPECT_EQ(trace(a1), trace(b1));
        EXPECT_EQ(trace(a2), trace(b2));
        // Two equal traces would also result if both drawings left out the same bars, so the discs
        // are compared with the section itself as well.
        const auto circles = a.callsOf(SurfaceOp::DrawCircleAt);
        ASSERT_EQ(circles.size(), s.bars.size());
        for (std::size_t k = 0; k < circles.size(); ++k)
            EXPECT_EQ(circles[k].args, (std::vector<double>{s.bars[k].x, s.bars[k].y, c.dia / 2}));
    }
}

TEST(SectionDrawings, WithoutASpacingOnlyTheOutlineAndCoverLineAreDrawn) {
    struct Case {
        double b, h, nx, ny;
    };
    // One bar in a direction leaves no gap to divide by, a section of zero size has no room
    // between its covers, and 1e12 columns are far too many to draw one by one. Each must end in
    // no bars rather than in a division by zero or an endless loop.
    for (const Case c : {Case{400, 600, 1, 4}, Case{400, 600, 4, 1}, Case{400, 600, 0, 0},
                         Case{0, 0, 4, 4}, Case{400, 600, 1e12, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.b << " x " << c.h << ", " << c.nx << " x " << c.ny);
        RecordingSurface p1, p2, thumb;
        const DataKolom d = section(c.b, c.h, c.nx, c.ny);
        Plot_Notasi(p1, p2, d, {}, REF);
        Plot_Penampang(thumb, d, {}, REF);
        for (const RecordingSurface* s : {&p1, &thumb}) {
            EXPECT_TRUE(s->callsOf(SurfaceOp::DrawCircleAt).empty());
            EXPECT_EQ(s->callsOf(SurfaceOp::DrawRect).size(), 2u);
            EXPECT_TRUE(s->callsOf(SurfaceOp::DrawSegment).empty());
            // A division by zero gaps would not stop the program but pass an infinity or NaN on to
            // the surface; this loop would catch it.
            for (const SurfaceCall& call : s->calls())
                for (double a : call.args)
                    EXPECT_TRUE(std::isfinite(a));
        }
        EXPECT_EQ(p1.callsOf(SurfaceOp::PrintItems).size(), 2u); // bar line and title only
    }
}

TEST(SectionDrawings, ADimensionBeyondEveryNumberClearsTheSurfaceOnly) {
    // Each length is made infinite in turn, since any one of them is enough to spoil the scale,
    // the outline or the bar positions.
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::dia}) {
        SCOPED_TRACE(fieldName(f));
        DataKolom d = section(400, 600, 4, 4);
        field(d, f) = INFINITY;
        RecordingSurface p1, p2, thumb;
        Plot_Notasi(p1, p2, d, {12, 1.9, 22}, REF);
        Plot_Penampang(thumb, d, {12, 1.9, 22}, REF);
        for (const RecordingSurface* s : {&p1, &thumb}) {
            EXPECT_EQ(s->callsOf(SurfaceOp::ClearSurface).size(), 1u);
            for (const SurfaceCall& call : s->calls())
                EXPECT_TRUE(call.op == SurfaceOp::ClearSurface || call.op == SurfaceOp::SetShown);
        }
        // Visibility is still switched as for a normal drawing, so the thumbnail appears as a
        // cleared surface while the second picture of the notation stays hidden.
        EXPECT_FALSE(p2.state().shown);
        EXPECT_TRUE(thumb.state().shown);
    }
}

// ---- shapes other than the form's rectangle -----------------------------------

// The frame a drawing set, as x1, y1, x2, y2.
std::vector<double> userScaleOf(const RecordingSurface& s) {
    // The count is checked without stopping the test, and a missing scale returns an empty list,
    // which the caller must test for before indexing.
    const auto scales = s.callsOf(SurfaceOp::SetUserScale);
    EXPECT_EQ(scales.size(), 1u);
    return scales.empty() ? std::vector<double>{} : scales[0].args;
}

// A circle of bars on a ring and an L are drawn as they stand, +y up on the picture whose y
// grows downward, each bar at its own size, every part inside the frame.
TEST(SectionShapes, CircleAndLAreDrawnAsTheyStandInsideTheirFrame) {
    // The L's long legs on the left and at the bottom, given clockwise.
    const std::vector<Titik2> l = {{0, 0}, {0, 600}, {200, 600}, {200, 200}, {600, 200}, {600, 0}};
    // Positions are in the same coordinates as the corners, followed by the diameter. The section
    // is then moved to its centroid: (120000 · 100 + 80000 · 400) / 200000 = 220 in both
    // directions, so the drawing's x runs from -220 to 380.
    const std::vector<BatangDiberikan> lBars = {
        {50, 50, 25}, {150, 550, 19}, {550, 150, 19}, {150, 150, 25}, {50, 300, 16}};
    struct Case {
        const char* what;
        Section s;
        double aspect;
        // where the frame is centred in picture coordinates: the middle of the outline's extent
        double midX, midY;
        std::string barLine, title, ratio;
    };
    // The mixed bars of the L have no common diameter, so its bar line gives the count alone. Its
    // ratio follows from the bar areas: 1750 mm² over 200000 mm² is 0.875 %, printed as .9%.
    const Case cases[] = {
        {"spiral circle, square picture", sectionBulat(600, 60, 25, 8, Sengkang::Spiral), 1, 0, 0,
         " 8 - D 25  (1.4%)", "Kolom bulat  600(D), spiral", "1.4%"},
        {"tied circle, tall picture", sectionBulat(500, 50, 19, 6, Sengkang::Ikat), 1.1, 0, 0,
         " 6 - D 19  (.9%)", "Kolom bulat  500(D)", ".9%"},
        // The L's centroid is 220 mm in from both outer faces; its extent runs to 380.
        {"L of mixed bars", sectionPoligon(l, lBars, Sengkang::Ikat), 1.1, 80, -80,
         " 5 batang (.9%)", "Kolom poligon  600(b) x  600(h)", ".9%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface thumb, p1, p2;
        // The record and the result name 14 bars of 22 mm in a 400 x 600 section. None of that may
        // appear in the texts, which have to come from the shape.
        const DataKolom unused = section(400, 600, 4, 5);
        Plot_Penampang(thumb, c.s, unused, {14, 2.2175, 22}, REF);
        Plot_Notasi(p1, p2, c.s, unused, {14, 2.2175, 22}, REF, c.aspect);
        EXPECT_FALSE(p2.state().shown);
        EXPECT_TRUE(thumb.state().shown);
        for (const RecordingSurface* r : {&thumb, &p1}) {
            // The thumbnail is drawn without an aspect and so stays square; only the notation gets
            // a taller frame.
            const double k = r == &thumb ? 1 : c.aspect;
            const std::vector<double> frame = userScaleOf(*r);
            ASSERT_EQ(frame.size(), 4u);
            // For the L this is 0.6 · 600 = 360, so x runs from 80 - 360 = -280 to 440 and holds
            // the extent of -220 to 380. With the aspect of 1.1, y reaches 396 to each side of
            // -80.
            const double half = 0.6 * std::max(c.s.b, c.s.h);
            EXPECT_DOUBLE_EQ(frame[0], c.midX - half);
            EXPECT_DOUBLE_EQ(frame[2], c.midX + half);
            EXPECT_DOUBLE_EQ(frame[1], c.midY - half * k);
            EXPECT_DOUBLE_EQ(frame[3], c.midY + half * k);
            // Inside this lambda r is the radius of the part being placed and hides the surface
            // pointer of the loop.
            const auto within = [&](double x, double y, double r) {
                return x - r >= frame[0] && x + r <= frame[2] && y - r >= frame[1] &&
                       y + r <= frame[3];
            };

            // The concrete first, filled white at pen width 2, then the bars over it.
            const std::vector<SurfaceCall> d = drawing(*r);
            ASSERT_GE(d.size(), 3u);
            const SurfaceCall& concrete = d[2];
            EXPECT_EQ(concrete.state.fill, WHITE);
            EXPECT_EQ(concrete.state.fillMode, FillMode::Solid);
            EXPECT_EQ(concrete.state.penWidth, 2);
            EXPECT_EQ(concrete.drawnIn, BLACK);
            EXPECT_TRUE(r->callsOf(SurfaceOp::DrawRect).empty());
            std::vector<SurfaceCall> circles = r->callsOf(SurfaceOp::DrawCircleAt);
            if (c.s.bentuk == Bentuk::Bulat) {
                EXPECT_EQ(concrete.op, SurfaceOp::DrawCircleAt);
                EXPECT_EQ(concrete.args, (std::vector<double>{0, 0, c.s.D / 2}));
                // The cover line touches the outer side of the bars.
                ASSERT_GE(circles.size(), 2u);
                const double ring = std::hypot(c.s.bars[0].x, c.s.bars[0].y);
                EXPECT_DOUBLE_EQ(circles[1].args[2], ring + c.s.bars[0].dia / 2);
                EXPECT_EQ(circles[1].drawnIn, BLUE);
                EXPECT_EQ(circles[1].state.penWidth, 1);
                // The first two circles are the concrete and the cover line. Removing them leaves
                // the bars alone, so circle i matches bar i below.
                circles.erase(circles.begin(), circles.begin() + 2);
            } else {
                EXPECT_EQ(concrete.op, SurfaceOp::DrawPolygon);
                std::vector<double> corners;
                for (const Titik2& t : c.s.outline) {
                    // Corners are handed over as one flat list of x, y pairs. The sign of y is
                    // turned because the section measures y upward and the picture downward.
                    corners.push_back(t.x);
                    corners.push_back(-t.y);
                    EXPECT_TRUE(within(t.x, -t.y, 0)) << t.x << ", " << t.y;
                }
                EXPECT_EQ(concrete.args, corners);
            }
            ASSERT_EQ(circles.size(), c.s.bars.size());
            for (std::size_t i = 0; i < circles.size(); ++i) {
                const Tulangan& t = c.s.bars[i];
                EXPECT_EQ(circles[i].args, (std::vector<double>{t.x, -t.y, t.dia / 2})) << i;
                EXPECT_EQ(circles[i].drawnIn, RED);
                EXPECT_EQ(circles[i].state.fill, RED);
                EXPECT_TRUE(within(t.x, -t.y, t.dia / 2)) << i;
            }
        }
        // A circle's first bar is on +x, the next counter-clockwise: above it on the picture.
        if (c.s.bentuk == Bentuk::Bulat) {
            // Indices 0 and 1 are again the concrete and the cover line, so the first bar is at 2
            // and the second at 3. A negative y is above the centre, which shows that the picture
            // is not mirrored.
            const auto circles = thumb.callsOf(SurfaceOp::DrawCircleAt);
            EXPECT_GT(circles[2].args[0], 0);
            EXPECT_DOUBLE_EQ(circles[2].args[1], 0);
            EXPECT_LT(circles[3].args[1], 0);
        }
        EXPECT_EQ(thumb.callsOf(SurfaceOp::PrintItems).at(0).text, c.ratio);
        const auto prints = p1.callsOf(SurfaceOp::PrintItems);
        ASSERT_EQ(prints.size(), 2u);
        EXPECT_EQ(prints[0].text, c.barLine);
        EXPECT_EQ(prints[1].text, c.title);
        EXPECT_TRUE(p1.callsOf(SurfaceOp::DrawSegment).empty()); // no layer spacing
    }
}

// A shape whose outline or bars hold no number has no place in a frame: the surface is
// cleared and nothing is drawn.
TEST(SectionShapes, AnUnplaceableShapeClearsTheSurfaceOnly) {
    Section circle = sectionBulat(600, 60, 25, 8, Sengkang::Ikat);
    // One bar without a position is enough to give up the whole drawing, even though the outline
    // and the other seven bars could be placed.
    circle.bars[3].x = NAN;
    Section polygon = sectionPoligon({{0, 0}, {400, 0}, {400, 400}}, {}, Sengkang::Ikat);
    polygon.outline[1].y = INFINITY;
    Section empty;
    empty.bentuk = Bentuk::Bulat;
    // One shape fails through a bar, one through a corner, and the last is a round section with
    // nothing but its kind filled in.
    for (const Section& s : {circle, polygon, empty}) {
        RecordingSurface thumb, p1, p2;
        Plot_Penampang(thumb, s, section(400, 600, 4, 5), {}, REF);
        Plot_Notasi(p1, p2, s, section(400, 600, 4, 5), {}, REF, 1.1);
        for (const RecordingSurface* r : {&thumb, &p1}) {
            EXPECT_EQ(r->callsOf(SurfaceOp::ClearSurface).size(), 1u);
            for (const SurfaceCall& call : r->calls())
                EXPECT_TRUE(call.op == SurfaceOp::ClearSurface || call.op == SurfaceOp::SetShown);
        }
    }
}

} // namespace
} // namespace kolom
