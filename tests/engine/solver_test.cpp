/*
 * Checks the search for the neutral axis depth c at which the concrete force Cc, less the summed
 * layer forces, equals the load Pn. The tests rebuild that balance and the moment from the
 * returned Solution, then try the balanced point, loads that must be refused and a section so
 * large that rounding limits the search.
 */
#include "engine/solver.h"

#include "engine/material.h"
#include "engine/refusal.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kolom {
namespace {

class SolverTest : public ::testing::Test {
protected:
    // Declared before layers, whose initialiser reads it; members are initialised in declaration
    // order.
    DataKolom d = builtInDefaults();
    std::vector<Lapis> layers = LayerTul_Rodidize(d);
};

// Signed sum: layers deeper than c count as positive, shallower ones as negative.
double layerForceSum(const Solution& s) {
    double sum = 0;
    for (const LayerResult& l : s.layers)
        sum += l.gayaLapis;
    return sum;
}

TEST_F(SolverTest, PureBendingBalancesTheBlockAgainstTheSteel) {
    const Solution s = iterasi_cariM(0, d, layers);
    EXPECT_LT(std::fabs(s.Cc - layerForceSum(s)), TOLERANSI_GAYA);
    EXPECT_GT(s.Mn, 0);
    // Moments are taken about the edge where depth is zero. The exact comparison below depends on
    // adding the terms in this order.
    double m0 = -s.Cc * s.y0;
    for (const LayerResult& l : s.layers)
        m0 += l.gayaLapis * l.yLapis;
    EXPECT_EQ(s.Mn, m0 + (0 * d.h) / 2);
    EXPECT_GT(s.passes, 10);
}

TEST_F(SolverTest, LargerLoadsGiveDeeperNeutralAxes) {
    const double PnMax = derivedQuantities(d).PnMax;
    double previous = 0;
    for (double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const Solution s = iterasi_cariM(fraction * PnMax, d, layers);
        EXPECT_GT(s.c, previous) << fraction;
        EXPECT_LT(std::fabs(s.Pn - (s.Cc - layerForceSum(s))), TOLERANSI_GAYA);
        previous = s.c;
    }
}

TEST_F(SolverTest, StrainsAreMagnitudesOnBothSidesOfTheAxis) {
    const Solution s = iterasi_cariM(1.0e6, d, layers);
    for (const LayerResult& l : s.layers) {
        EXPECT_GE(l.regLapis, 0);
        if (l.yLapis > s.c)
            EXPECT_GE(l.gayaLapis, 0);
        else
            EXPECT_LE(l.gayaLapis, 0);
        // regLapis has no sign, so the direction of the force shows only in gayaLapis.
        EXPECT_DOUBLE_EQ(std::fabs(l.gayaLapis), fSteel(l.regLapis, d.fy) * l.AsLapis);
    }
}

TEST_F(SolverTest, BalancedPointYieldsTheDeepestLayer) {
    const Solution s = Hitung_Balans(d, layers);
    // The deepest layer lies at 550, so c is 0.6 of that depth.
    EXPECT_DOUBLE_EQ(s.c, 330);
    EXPECT_NEAR(s.layers.back().gayaLapis, d.fy * layers.back().AsLapis, 1e-6);
    EXPECT_GE(s.Pn, 0);
    EXPECT_NEAR(s.Pn / 1000, 2944.0, 0.05);
}

TEST_F(SolverTest, RefusesALoadOutsideTheBracketWithTheLoadInKiloNewton) {
    DataKolom strong = d;
    strong.fy = 100000;
    const std::vector<Lapis> l = LayerTul_Rodidize(strong);
    try {
        // PnMax grows with fy, so this huge strength yields a load the bracket cannot reach.
        iterasi_cariM(derivedQuantities(strong).PnMax, strong, l);
        FAIL() << "expected a refusal";
    } catch (const Refusal& r) {
        ASSERT_EQ(r.reasons().size(), 1u);
        EXPECT_NE(r.reasons()[0].find(" kN"), std::string::npos);
        EXPECT_NE(r.reasons()[0].find("Pn = "), std::string::npos);
    }
    EXPECT_THROW(iterasi_cariM(-1e9, d, layers), Refusal);
    // Comparisons with NaN are false, so a plain range test could let it through.
    EXPECT_THROW(iterasi_cariM(std::nan(""), d, layers), Refusal);
}

TEST_F(SolverTest, HugeSectionEndsWhenTheBracketReachesDoubleResolution) {
    DataKolom big = d;
    big.b = big.h = 100000;
    big.cx = big.cy = 50;
    const std::vector<Lapis> l = LayerTul_Rodidize(big);
    const Solution s = iterasi_cariM(derivedQuantities(big).PnMax, big, l);
    EXPECT_GT(s.c, 0);
    // Bounds the search when rounding, not the force tolerance, ends it.
    EXPECT_LT(s.passes, 1200);
}

} // namespace
} // namespace kolom
