#include "engine/section.h"

#include "fixtures.h"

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
    EXPECT_EQ(LuasTul(20), 314.159265358979);
    EXPECT_NE(LuasTul(20), 100 * 3.14159265358979323846);
}

TEST(LayerTul_Rodidize, OuterLayersHoldNxBarsInnerLayersTwo) {
    DataKolom d = column(3, 4);
    d.dia = 19;
    const std::vector<Lapis> layers = LayerTul_Rodidize(d);
    ASSERT_EQ(layers.size(), 4u);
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
    EXPECT_NEAR(q.rho, 1.9007, 5e-5);
    EXPECT_NEAR(q.Po, 7828316.4, 0.05);
    EXPECT_EQ(q.PnMax, 0.8 * q.Po);
}

} // namespace
} // namespace kolom
