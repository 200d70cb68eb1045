// The frame of an annotated diagram: round tick values, ticks and their values where the
// plot's scale puts them, titles, legend and caption, read back from a recording.

#include "draw/diagram_annotated.h"
#include "draw/diagram_plot.h"
#include "draw/surface_record.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kolom {
namespace {

const NumberStyle REF = NumberStyle::reference();

TEST(TickValues, AreRoundStepsCoveringTheRange) {
    struct Case {
        double from, to;
        int count;
        std::vector<double> want;
    };
    // The count steers the step but does not fix how many values come back: 0 to 1 with 4 gives
    // five values, a quarter apart. For -39.5 to 819.5 with 6, an even split would be about 143;
    // the step is 200, and the first multiple inside the range is 0. A range given from high to
    // low still yields rising values.
    const Case cases[] = {
        {-39.5, 819.5, 6, {0, 200, 400, 600, 800}},
        {8216, -2200, 8, {-2000, 0, 2000, 4000, 6000, 8000}},
        {0, 1, 4, {0, 0.25, 0.5, 0.75, 1}},
        {0.013, 0.097, 4, {0.025, 0.05, 0.075}},
        {-5, 5, 2, {-5, 0, 5}},
        {3, 3, 5, {}},   // empty range
        {0, NAN, 5, {}}, // no range at all
    };
    for (const Case& c : cases) {
        const std::vector<double> got = nilaiTik(c.from, c.to, c.count);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(got.size(), c.want.size()) << c.from << " " << c.to;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-12) << c.from << " " << c.to << " #" << i;
    }
    // The decimals are as many as the step needs: 2.5 needs one and 0.25 two, while 200 needs
    // none.
    for (const auto& [step, decimals] :
         std::vector<std::pair<double, int>>{{200, 0}, {2.5, 1}, {0.25, 2}, {0.02, 2}, {1e-3, 3}})
        EXPECT_EQ(desimalTik(step), decimals) << step;
}

// The value a tick's position stands for on the plot's scale.
double valueAt(double pixel, double start, double length, double from, double to) {
    // Linear between the two ends: the start pixel gives from, and start plus length gives to. A
    // falling scale, as on the load axis, works without a special case.
    return from + (pixel - start) / length * (to - from);
}

TEST(DiagramFrame, TicksAndTheirValuesLieWhereThePlotsScalePutsThem) {
    const HasilHitung hasil = Hitung(builtInDefaults());
    // The curve is drawn first to obtain the scale it sets; the frame must put its ticks by that
    // same scale or they would not match the curve.
    SurfaceRecord plot;
    Plot_KurvaINT(plot, hasil);
    const SurfaceState& st = plot.state();
    const SkalaPlot k{st.x1, st.y1, st.x2, st.y2};
    const Bingkai b = bingkaiKurva(true, true, {"Kolom 400 × 600 mm", "Aturan: lama"});
    const TataLetakBingkai t = tataLetakBingkai(471, 519, b);
    EXPECT_GT(t.lebar, t.kiri + t.lebarPlot);
    EXPECT_GT(t.tinggi, t.atas + t.tinggiPlot);

    RecordingSurface s(REF);
    Plot_Bingkai(s, t, k, b, REF);
    const double bottom = t.atas + t.tinggiPlot;
    int across = 0, up = 0;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::PrintAnchored)) {
        const double x = c.args[0], y = c.args[1];
        std::string digits = c.text;
        // Large values carry a thousands comma, so 10,000 must become 10000 before strtod reads
        // it.
        std::erase(digits, ',');
        char* end = nullptr;
        const double v = std::strtod(digits.c_str(), &end);
        // A text counts as a tick value when strtod consumes all of it. "Kolom 400" stops at its
        // first letter and is passed over.
        if (digits.empty() || *end != '\0')
            continue; // a title, the caption or the legend
        // The anchor tells the axes apart: moment values hang centred below the plot, load values
        // end to the left of it.
        if (c.anchor == TextAnchor::TopCentre) {
            ++across;
            EXPECT_GT(y, bottom);
            EXPECT_NEAR(valueAt(x, t.kiri, t.lebarPlot, k.x1, k.x2), v, 1e-9 * 1000) << c.text;
        } else {
            ASSERT_EQ(c.anchor, TextAnchor::MiddleRight) << c.text;
            ++up;
            EXPECT_LT(x, t.kiri);
            EXPECT_NEAR(valueAt(y, t.atas, t.tinggiPlot, k.y1, k.y2), v, 1e-9 * 10000) << c.text;
        }
    }
    // The worked example spans about 800 kN·m and 10,000 kN.
    EXPECT_GE(across, 4);
    EXPECT_GE(up, 5);
    // Every tick mark sits under or beside its value.
    int marks = 0;
    // A vertical segment that starts on the plot's lower edge is a moment tick. Their number must
    // equal that of the moment values.
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::DrawSegment))
        if (c.args[0] == c.args[2] && c.args[1] == bottom)
            ++marks;
    EXPECT_EQ(marks, across);

    std::vector<std::string> texts;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::PrintAnchored))
        texts.push_back(c.text);
    // These are compared as whole strings, so the legend entries and axis titles must match
    // exactly.
    for (const char* want : {"Kolom 400 × 600 mm", "Aturan: lama", "Momen lentur Mn, φMn (kN·m)",
                             "Beban aksial Pn, φPn (kN)", "Kurva nominal (Pn, Mn)",
                             "Kurva rencana (φPn, φMn)", "Beban aman", "Beban tidak aman"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
}

TEST(DiagramFrame, TheLegendNamesOnlyWhatThePlotShows) {
    struct Case {
        bool external, listed;
        bool wantExternal, wantLoads;
    };
    // The case with both flags set is the one drawn in the test above. The external load is
    // recognised by its text, the listed loads by a cross in the safe colour.
    for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                         Case{false, true, false, true}}) {
        const Bingkai b = bingkaiKurva(c.external, c.listed, {});
        bool external = false, loads = false;
        for (const EntriLegenda& e : b.legenda) {
            external = external || e.teks == "Beban luar (Pu, Mu)";
            loads = loads || (e.tanda == EntriLegenda::Tanda::Silang && e.warna == WARNA_AMAN);
        }
        EXPECT_EQ(external, c.wantExternal);
        EXPECT_EQ(loads, c.wantLoads);
    }
}

} // namespace
} // namespace kolom
