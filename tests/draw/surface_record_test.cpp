// A picture area's kept drawing: replayed, it draws exactly what was drawn since
// the last clear, from the state in force at that clear.

#include "draw/diagram_plot.h"
#include "draw/section_drawings.h"
#include "draw/surface_record.h"
#include "engine/geometri.h"
#include "recording_surface.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace kolom {
namespace {

const NumberStyle REF = NumberStyle::reference();

// What a drawing put on the surface, with the state of each call.
std::vector<SurfaceCall> drawnFrom(const RecordingSurface& s, SurfaceOp from) {
    const std::vector<SurfaceCall>& all = s.calls();
    auto at =
        std::find_if(all.begin(), all.end(), [&](const SurfaceCall& c) { return c.op == from; });
    return {at, all.end()};
}

void expectSameCalls(const std::vector<SurfaceCall>& got, const std::vector<SurfaceCall>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].op, want[i].op);
        EXPECT_EQ(got[i].args, want[i].args);
        EXPECT_EQ(got[i].colour, want[i].colour);
        EXPECT_EQ(got[i].drawnIn, want[i].drawnIn);
        EXPECT_EQ(got[i].items, want[i].items);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].state.penWidth, want[i].state.penWidth);
        EXPECT_EQ(got[i].state.penStyle, want[i].state.penStyle);
        EXPECT_EQ(got[i].state.fill, want[i].state.fill);
        EXPECT_EQ(got[i].state.fillMode, want[i].state.fillMode);
    }
}

TEST(SurfaceRecord, AReplayDrawsTheDiagramCallForCall) {
    const HasilHitung h = Hitung(builtInDefaults());
    RecordingSurface direct;
    Plot_KurvaINT(direct, h);
    SurfaceRecord kept;
    Plot_KurvaINT(kept, h);
    EXPECT_EQ(kept.state().ink, direct.state().ink);

    RecordingSurface replayed;
    kept.replay(replayed);
    // The replay starts by setting the state of the clear, then clears and draws.
    expectSameCalls(drawnFrom(replayed, SurfaceOp::ClearSurface),
                    drawnFrom(direct, SurfaceOp::ClearSurface));
    EXPECT_EQ(replayed.state().x1, direct.state().x1);
    EXPECT_EQ(replayed.state().y2, direct.state().y2);
}

// The section drawings of other shapes hold polygons and circles of their own sizes.
TEST(SurfaceRecord, AReplayDrawsTheShapesOfSectionsCallForCall) {
    const Section l =
        sectionPoligon({{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}},
                       {{50, 50, 25}, {550, 150, 19}}, Sengkang::Ikat);
    const Section circle = sectionBulat(600, 60, 25, 8, Sengkang::Spiral);
    for (const Section* s : {&l, &circle}) {
        RecordingSurface direct, directThumb;
        SurfaceRecord kept;
        Plot_Notasi(direct, directThumb, *s, builtInDefaults(), {}, REF, 1.1);
        Plot_Notasi(kept, directThumb, *s, builtInDefaults(), {}, REF, 1.1);
        RecordingSurface replayed;
        kept.replay(replayed);
        expectSameCalls(drawnFrom(replayed, SurfaceOp::ClearSurface),
                        drawnFrom(direct, SurfaceOp::ClearSurface));
    }
}

TEST(SurfaceRecord, AClearForgetsTheEarlierDrawingButKeepsTheStateInForce) {
    const DataKolom d = builtInDefaults();
    SurfaceRecord kept;
    RecordingSurface thumbnail;
    Plot_Notasi(kept, thumbnail, d, {12, 1.9, 22}, REF); // leaves fill red, solid, a user scale
    kept.setInkColour(BLUE);
    kept.setPenWidth(3);
    kept.ClearSurface();
    EXPECT_EQ(kept.size(), 0u);
    kept.DrawCircleAt(1, 2, 3, GREEN);

    RecordingSurface replayed;
    kept.replay(replayed);
    const std::vector<SurfaceCall> drawn = drawnFrom(replayed, SurfaceOp::ClearSurface);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].op, SurfaceOp::DrawCircleAt);
    EXPECT_EQ(drawn[1].state.penWidth, 3);
    EXPECT_EQ(drawn[1].state.fill, RED);
    EXPECT_EQ(drawn[1].state.fillMode, FillMode::Solid);
    EXPECT_EQ(drawn[1].state.ink, BLUE);
    EXPECT_EQ(drawn[1].state.x1, kept.state().x1);
    // Showing and placing the area are no part of the drawing.
    EXPECT_TRUE(replayed.callsOf(SurfaceOp::SetShown).empty());
    EXPECT_TRUE(replayed.callsOf(SurfaceOp::SetPlacement).empty());
}

// Many crosses: one kept operation per path, replayed as that path, with every cross once;
// of two crosses of different colours that may overlap, the later one is drawn later.
TEST(SurfaceRecord, ListedLoadsAreKeptAsFewPathsAndKeepTheirOverlapOrder) {
    const HasilHitung h = Hitung(builtInDefaults());
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> P(-2000, 5000);
    std::uniform_real_distribution<double> M(-600, 600);
    std::vector<TandaBeban> loads(3000);
    for (TandaBeban& b : loads) {
        b.Pu = P(rng);
        b.Mu = M(rng);
        b.aman = rng() % 3 != 0;
    }
    SurfaceRecord kept;
    Plot_KurvaINT(kept, h);
    const std::size_t diagram = kept.size();
    Plot_Beban(kept, h, loads);
    EXPECT_LT(kept.size() - diagram, loads.size() / 4);

    RecordingSurface replayed;
    kept.replay(replayed);
    RecordingSurface direct;
    Plot_KurvaINT(direct, h);
    const std::size_t before = direct.calls().size();
    Plot_Beban(direct, h, loads);
    const std::vector<SurfaceCall> got = drawnFrom(replayed, SurfaceOp::ClearSurface);
    const std::vector<SurfaceCall> want = drawnFrom(direct, SurfaceOp::ClearSurface);
    expectSameCalls(got, want);

    // Where each cross is drawn: the place of its first stroke among the marker strokes.
    std::vector<SurfaceCall> strokes(direct.calls().begin() + static_cast<std::ptrdiff_t>(before),
                                     direct.calls().end());
    strokes.erase(
        std::remove_if(strokes.begin(), strokes.end(),
                       [](const SurfaceCall& c) { return c.op != SurfaceOp::DrawSegment; }),
        strokes.end());
    ASSERT_EQ(strokes.size(), 2 * loads.size());
    auto key = [](double M, double P) {
        return std::pair{std::llround(M * 1e6), std::llround(P * 1e6)};
    };
    std::map<std::pair<long long, long long>, std::size_t> drawnAt; // by the cross's centre
    for (std::size_t i = 0; i < strokes.size(); i += 2) {
        const std::vector<double>& a = strokes[i].args;
        drawnAt.emplace(key((a[0] + a[2]) / 2, (a[1] + a[3]) / 2), i / 2);
    }
    ASSERT_EQ(drawnAt.size(), loads.size());
    // The width and height of a cross: two crosses may overlap when closer than that.
    const double hx = strokes[0].args[2] - strokes[0].args[0];
    const double hy = strokes[0].args[3] - strokes[0].args[1];
    auto place = [&](const TandaBeban& b) { return drawnAt.at(key(std::fabs(b.Mu), b.Pu)); };
    int overlapping = 0;
    for (std::size_t i = 0; i < loads.size(); ++i)
        for (std::size_t j = i + 1; j < loads.size(); ++j)
            if (loads[i].aman != loads[j].aman &&
                std::fabs(std::fabs(loads[i].Mu) - std::fabs(loads[j].Mu)) < hx &&
                std::fabs(loads[i].Pu - loads[j].Pu) < hy) {
                ++overlapping;
                EXPECT_LT(place(loads[i]), place(loads[j])) << i << " " << j;
            }
    EXPECT_GT(overlapping, 100); // the case is dense enough to show the order
}

TEST(SurfaceRecord, ARewindTakesOffWhatWasDrawnSinceTheMarkUnlessItWasClearedSince) {
    const HasilHitung hasil = Hitung(builtInDefaults());
    SurfaceRecord kept;
    Plot_KurvaINT(kept, hasil);
    RecordingSurface before;
    kept.replay(before);
    const SurfaceRecord::Mark mark = kept.mark();

    kept.setPenWidth(2);
    kept.setInkColour(BLUE);
    kept.DrawCircleAt(300, 2000, 10, BLUE);
    kept.PrintAnchored("G1", TextAnchor::MiddleLeft);
    ASSERT_TRUE(kept.rewind(mark));
    EXPECT_EQ(kept.size(), mark.ops);
    EXPECT_EQ(kept.state(), mark.state);
    RecordingSurface after;
    kept.replay(after);
    ASSERT_EQ(after.calls().size(), before.calls().size());
    for (std::size_t i = 0; i < after.calls().size(); ++i) {
        EXPECT_EQ(after.calls()[i].op, before.calls()[i].op) << i;
        EXPECT_EQ(after.calls()[i].args, before.calls()[i].args) << i;
    }

    struct Case {
        const char* what;
        bool clear;
        std::size_t drop; // operations taken off before the rewind
    };
    for (const Case c : {Case{"cleared since", true, 0}, Case{"fewer operations", false, 3}}) {
        SCOPED_TRACE(c.what);
        SurfaceRecord r;
        Plot_KurvaINT(r, hasil);
        const SurfaceRecord::Mark m = r.mark();
        if (c.clear) {
            r.ClearSurface();
            r.DrawSegment(0, 0, 1, 1);
        } else {
            r.rewind(SurfaceRecord::Mark{m.ops - c.drop, m.clears, m.state});
        }
        const std::size_t size = r.size();
        EXPECT_FALSE(r.rewind(m));
        EXPECT_EQ(r.size(), size);
    }
}

} // namespace
} // namespace kolom
