/*
 * Checks the geometry behind the column calculation: bar areas, layer depths and the totals
 * derived from them. Hand-worked cases pin the numbers first, then a table of sections confirms
 * that the single bars add up to the same layers and totals. Depths yLapis run from the edge at y
 * = h/2, while bar coordinates start at the section's centre, so the two meet through y = h/2 -
 * yLapis.
 */
#include "engine/section.h"

#include "fixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kolom {
namespace {

DataKolom column(double nx, double ny) {
    DataKolom d = builtInDefaults();
    d.nx = nx;
    d.ny = ny;
    return d;
}

TEST(LuasTul, UsesFifteenDigitPi) {
    // Compared exactly: the two values of pi part by only about 3e-13 at this size, which a loose
    // tolerance would hide.
    EXPECT_EQ(LuasTul(20), 314.159265358979);
    EXPECT_NE(LuasTul(20), 100 * 3.14159265358979323846);
}

TEST(LayerTul_Rodidize, OuterLayersHoldNxBarsInnerLayersTwo) {
    DataKolom d = column(3, 4);
    d.dia = 19;
    const std::vector<Lapis> layers = LayerTul_Rodidize(d);
    ASSERT_EQ(layers.size(), 4u);
    // Four layers leave three gaps between the outer depths 50 and 550, so each gap is 500 / 3.
    const double s = 500.0 / 3;
    EXPECT_DOUBLE_EQ(layers[0].yLapis, 50);
    EXPECT_DOUBLE_EQ(layers[1].yLapis, 50 + s);
    EXPECT_DOUBLE_EQ(layers[2].yLapis, 50 + 2 * s);
    EXPECT_DOUBLE_EQ(layers[3].yLapis, 550);
    const double bar = LuasTul(19);
    EXPECT_EQ(layers[0].AsLapis, bar * 3);
    EXPECT_EQ(layers[1].AsLapis, 2 * bar);
    EXPECT_EQ(layers[2].AsLapis, 2 * bar);
    EXPECT_EQ(layers[3].AsLapis, bar * 3);
    // Corner bars count once: two outer layers of 3 and two inner layers of 2 give 10.
    EXPECT_EQ(derivedQuantities(d).nTul, 10);
}

TEST(LayerTul_Rodidize, TwoLayersAndFullCapacity) {
    const std::vector<Lapis> two = LayerTul_Rodidize(column(2, 2));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].yLapis, 50);
    EXPECT_EQ(two[1].yLapis, 550);
    EXPECT_EQ(derivedQuantities(column(2, 2)).nTul, 4);
    EXPECT_EQ(derivedQuantities(column(5, 2)).nTul, 10);
    EXPECT_EQ(LayerTul_Rodidize(column(4, 100)).size(), 100u);
}

TEST(DerivedQuantities, WorkedExample) {
    const Derived q = derivedQuantities(testing::workedExample());
    EXPECT_EQ(q.Ag, 240000);
    EXPECT_EQ(q.nTul, 12);
    EXPECT_NEAR(q.Ast, 4561.593, 5e-4);
    // rho is a percentage: 4561.593 / 240000 * 100 = 1.9007.
    EXPECT_NEAR(q.rho, 1.9007, 5e-5);
    EXPECT_NEAR(q.Po, 7828316.4, 0.05);
    EXPECT_EQ(q.PnMax, 0.8 * q.Po);
}

// Every bar on the perimeter of the nx × ny grid, centred on the origin, the layers'
// areas made of them, and the outer bars at the covers.
TEST(SectionOf, BarsLieOnThePerimeterAndMakeTheLayers) {
    struct Case {
        double b, h, cx, cy, nx, ny;
    };
    const Case cases[] = {
        {400, 600, 50, 50, 4, 4}, {300, 700, 45, 55, 3, 6}, {500, 500, 60, 60, 5, 2},
        {250, 900, 40, 70, 2, 9}, {800, 400, 65, 45, 7, 3},
    };
    for (const Case& c : cases) {
        DataKolom d = testing::workedExample();
        d.b = c.b, d.h = c.h, d.cx = c.cx, d.cy = c.cy, d.nx = c.nx, d.ny = c.ny;
        SCOPED_TRACE(::testing::PrintToString(std::vector<double>{c.b, c.h, c.nx, c.ny}));
        const Section s = sectionOf(d);
        EXPECT_EQ(s.b, c.b);
        EXPECT_EQ(s.h, c.h);
        EXPECT_EQ(static_cast<double>(s.bars.size()), derivedQuantities(d).nTul);
        ASSERT_EQ(s.layers.size(), static_cast<std::size_t>(c.ny));
        double sumX = 0, sumY = 0;
        for (std::size_t i = 0; i < s.layers.size(); ++i) {
            double area = 0;
            // Collects the bars at this layer's depth; the tolerance absorbs rounding from the
            // change of origin.
            for (const Tulangan& t : s.bars)
                if (std::fabs(t.y - (c.h / 2 - s.layers[i].yLapis)) < 1e-9)
                    area += t.As;
            EXPECT_NEAR(area, s.layers[i].AsLapis, 1e-9) << "layer " << i + 1;
        }
        for (const Tulangan& t : s.bars) {
            // A bar qualifies by lying on either pair of faces, so corner bars meet both
            // conditions.
            const bool onFace = std::fabs(std::fabs(t.x) - (c.b / 2 - c.cx)) < 1e-9 ||
                                std::fabs(std::fabs(t.y) - (c.h / 2 - c.cy)) < 1e-9;
            EXPECT_TRUE(onFace) << t.x << ", " << t.y;
            EXPECT_EQ(t.As, LuasTul(d.dia));
            sumX += t.x;
            sumY += t.y;
        }
        EXPECT_NEAR(sumX, 0, 1e-9);
        EXPECT_NEAR(sumY, 0, 1e-9);
        // One overload takes the bars of the section, the other the record alone. The exact
        // comparisons demand identical doubles from both routes.
        const Derived counted = derivedQuantities(s, d), typed = derivedQuantities(d);
        EXPECT_EQ(counted.nTul, typed.nTul);
        EXPECT_EQ(counted.Ast, typed.Ast);
        EXPECT_EQ(counted.rho, typed.rho);
        EXPECT_EQ(counted.PnMax, typed.PnMax);
    }
}

} // namespace
} // namespace kolom
