/*
 * Pins the stress-block factor, the steel stress and the full-width compression block to
 * hand-computed values, with arguments at and past the ends of their ranges.
 */
#include "engine/material.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

TEST(Beta1, PlateausAndSlope) {
    struct Case {
        double fc, beta;
    };
    // The slope loses 0.05 per 7 above 30, so 35 gives 0.85 − 0.05·5/7 = 0.8142857.
    for (const Case& c : {Case{20, 0.85}, Case{30, 0.85}, Case{35, 0.8142857142857143},
                          Case{44, 0.75}, Case{70, 0.65}, Case{0, 0.85}, Case{-5, 0.85}}) {
        EXPECT_NEAR(Beta1(c.fc), c.beta, 1e-15) << "fc = " << c.fc;
    }
    // The slope meets the lower plateau here: 0.85 − 0.05·28/7 = 0.65.
    EXPECT_NEAR(Beta1(58), 0.65, 1e-15);
}

TEST(FSteel, ElasticUpToYieldStrainThenPlastic) {
    struct Case {
        double reg, stress;
    };
    for (const Case& c : {Case{0, 0}, Case{0.001, 200}, Case{0.002, 400}, Case{0.01, 400}})
        EXPECT_DOUBLE_EQ(fSteel(c.reg, 400), c.stress) << "reg = " << c.reg;
    EXPECT_EQ(fSteel(0.5, 0), 0);
}

TEST(BlokDesakRodidize, FullWidthBlockClampedAtSectionDepth) {
    const Blok shallow = BlokDesakRodidize(100, 600, 400, 30);
    EXPECT_DOUBLE_EQ(shallow.Cc, 1020000);
    EXPECT_DOUBLE_EQ(shallow.y0, 50);
    const Blok deep = BlokDesakRodidize(700, 600, 400, 30);
    // The depth 700 is cut to 600: 0.85·30·400·600 = 6120000.
    EXPECT_DOUBLE_EQ(deep.Cc, 6120000);
    EXPECT_DOUBLE_EQ(deep.y0, 300);
    const Blok none = BlokDesakRodidize(0, 600, 400, 30);
    EXPECT_EQ(none.Cc, 0);
    EXPECT_EQ(none.y0, 0);
}

} // namespace
} // namespace kolom
