/*
 * Tests KurvaRencana::cek, which gives a load two ratios, one along the ray from the origin and
 * one at constant axial load, plus a safe or unsafe verdict. Expected values come from four
 * directions: the rows of the calculated table, nominal loads solved by iterasi_cariM, a dense
 * polygon of the boundary, and bisection on the curve itself. The polygon and bisection helpers
 * sample the curve through titik, cMax and the end values, so they test the search in cek and not
 * the curve's own formula. Random loads come from fixed seeds, so a failing load can be
 * reproduced.
 */
#include "engine/capacity.h"

#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>

namespace kolom {
namespace {

// Hitung runs once, on first use; the tests that call this share one read-only result.
const HasilHitung& worked() {
    static const HasilHitung r = Hitung(builtInDefaults());
    return r;
}

// The radial ratio by brute force against a dense polygon of the boundary.
struct Polygon {
    std::vector<std::pair<double, double>> pts; // (M, P), tension end first, cap top last
};

// Uniform in depth, and geometric towards full tension, where a weak steel puts the
// whole tension branch within the first few uniform steps.
Polygon densePolygon(const HasilHitung& h, const KurvaRencana& k, int n) {
    std::vector<double> depths;
    // Both loops leave out the ends: depth 0 and cMax come in as the exact tension and cap points
    // below.
    for (int i = 1; i < n; ++i)
        depths.push_back(k.cMax() * i / n);
    // The exponent i / n takes the depth from just under cMax down to almost 1e-12 of it; halfway,
    // at i = n / 2, it is 1e-6 of cMax.
    for (int i = 1; i < n; ++i)
        depths.push_back(k.cMax() * std::pow(1e-12, static_cast<double>(i) / n));
    // The two series interleave. Unsorted, neighbouring points would not be neighbours on the
    // curve, and the segments between them would cut across the section.
    std::sort(depths.begin(), depths.end());
    Polygon poly;
    poly.pts.push_back({0, k.phiPnTarik()});
    for (double c : depths) {
        const TitikRencana t = k.titik(c);
        poly.pts.push_back({t.phiMn, t.phiPn});
    }
    // The last two points form the flat cap: from its corner with the curve back to the axis at
    // the same axial load.
    poly.pts.push_back({k.phiMnMax(), k.phiPnMax()});
    poly.pts.push_back({0, k.phiPnMax()});
    (void)h;
    return poly;
}

// Returns the load's length over the distance to the boundary on the same ray, so above 1 means
// outside. The load must not be the origin, where the direction would be 0 / 0. The polygon covers
// only one sign of moment, hence the absolute value.
std::optional<double> bruteRadial(const Polygon& poly, double Pu, double Mu) {
    const double M = std::fabs(Mu);
    const double len = std::hypot(M, Pu);
    const double dM = M / len;
    const double dP = Pu / len;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < poly.pts.size(); ++i) {
        const auto [m1, p1] = poly.pts[i];
        const auto [m2, p2] = poly.pts[i + 1];
        // The cross product of ray direction and vertex: its sign tells the side of the ray. With
        // direction (0.6, 0.8) the vertex M 3, P 4 gives 0.6 * 4 - 0.8 * 3 = 0 and lies on the
        // ray.
        const double s1 = dM * p1 - dP * m1;
        const double s2 = dM * p2 - dP * m2;
        // A zero at one end still counts, so a ray through a vertex is not lost. Equal values,
        // including two zeros for a segment along the ray, are skipped because the division below
        // would have a zero divisor.
        if ((s1 < 0 && s2 < 0) || (s1 > 0 && s2 > 0) || s1 == s2)
            continue;
        // The side value is linear along the segment: with s1 = 2 and s2 = -6 the crossing lies at
        // t = 2 / 8 = 0.25.
        const double t = s1 / (s1 - s2);
        const double distance = dM * (m1 + t * (m2 - m1)) + dP * (p1 + t * (p2 - p1));
        // The test above works on the whole line, so a crossing behind the origin shows up as a
        // negative distance and is dropped. Of the others the nearest counts, which matters where
        // the curve folds back.
        if (distance > 0)
            nearest = std::min(nearest, distance);
    }
    if (!std::isfinite(nearest))
        return std::nullopt;
    return len / nearest;
}

TEST(KurvaRencana, WorkedExampleLoadsRadialAndAxial) {
    const HasilHitung& h = worked();
    const KurvaRencana k(h);
    const std::vector<KurvaRRow>& R = h.KurvaR;
    const double cap = R[1].phiPn; // φ·PnMax
    const double tension = R.back().phiPn;
    EXPECT_NEAR(k.phiPnMax(), cap, 1e-12 * cap);
    EXPECT_NEAR(k.phiMnMax(), R[1].phiMn, 1e-9 * R[1].phiMn);
    EXPECT_EQ(k.phiPnTarik(), tension);

    struct Case {
        const char* what;
        double Pu, Mu;
        std::optional<double> radial; // empty: no value
        std::optional<double> axial;
        bool aman;
    };
    // Halfway along the chord between two neighbouring rows; the curve bulges beyond it, so this
    // load must be safe.
    const double mid6 = (R[5].phiMn + R[6].phiMn) / 2;
    const double midP6 = (R[5].phiPn + R[6].phiPn) / 2;
    const Case cases[] = {
        {"origin", 0, 0, 0.0, 0.0, true},
        {"balanced table point", R[4].phiPn, R[4].phiMn, 1.0, 1.0, true},
        {"pure bending table point", 0, R[7].phiMn, 1.0, 1.0, true},
        {"cap, no moment", 3000, 0, 3000 / cap, 0.0, true},
        {"cap level itself", cap, 0, 1.0, 0.0, true},
        {"cap corner", cap, R[1].phiMn, 1.0, 1.0, true},
        {"on the cap, half way", cap, R[1].phiMn / 2, 1.0, 0.5, true},
        {"pure tension", tension, 0, 1.0, 0.0, true},
        {"half the tension", tension / 2, 0, 0.5, 0.0, true},
        {"above the cap", cap + 1, 0, (cap + 1) / cap, std::nullopt, false},
        {"above the cap with moment", 4500, 100, std::nullopt, std::nullopt, false},
        {"below the tension end", tension - 1, 0, (tension - 1) / tension, std::nullopt, false},
        {"negative moment equals positive", R[4].phiPn, -R[4].phiMn, 1.0, 1.0, true},
        {"unsafe beside the balanced point", R[4].phiPn, R[4].phiMn * 1.01, std::nullopt, 1.01,
         false},
        {"safe beside the balanced point", R[4].phiPn, R[4].phiMn * 0.99, std::nullopt, 0.99, true},
        {"chord midpoint is inside", midP6, mid6, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CekBeban r = k.cek(c.Pu, c.Mu);
        EXPECT_EQ(r.aman, c.aman);
        ASSERT_TRUE(r.dcRadial.has_value());
        // An empty expectation only leaves the number unchecked; the ratio must exist in every
        // case, as asserted above.
        if (c.radial) {
            EXPECT_NEAR(*r.dcRadial, *c.radial, 1e-9);
        }
        // An empty axial value means one of two things, told apart by the case's name: with
        // "above" or "below" in it the level of Pu misses the boundary and cek must give no value;
        // otherwise nothing is checked. Renaming a case can therefore change what it tests.
        if (c.axial) {
            ASSERT_TRUE(r.dcAksial.has_value());
            EXPECT_NEAR(*r.dcAksial, *c.axial, 1e-9);
        } else if (std::string(c.what).find("above") != std::string::npos ||
                   std::string(c.what).find("below") != std::string::npos) {
            EXPECT_FALSE(r.dcAksial.has_value());
            EXPECT_FALSE(r.phiMnPu.has_value());
        }
        // The verdict must follow from the radial ratio with its tolerance, so a load on the
        // boundary stays safe when rounding puts its ratio slightly over 1.
        EXPECT_EQ(*r.dcRadial <= 1 + TOLERANSI_RASIO, r.aman);
    }
    // Between two table points the boundary bulges outwards.
    for (std::size_t i = 1; i + 1 < R.size(); ++i) {
        SCOPED_TRACE(i);
        const double P = (R[i].phiPn + R[i + 1].phiPn) / 2;
        const double M = (R[i].phiMn + R[i + 1].phiMn) / 2;
        const CekBeban r = k.cek(P, M);
        ASSERT_TRUE(r.dcRadial);
        EXPECT_LT(*r.dcRadial, 1 - 1e-6);
        EXPECT_TRUE(r.aman);
    }
}

TEST(KurvaRencana, EveryTableRowOnTheCurveGivesOne) {
    for (double extra : {0.0, 2.0, 5.0, 22.0}) {
        DataKolom d = builtInDefaults();
        d.nTambahan = extra;
        const HasilHitung h = Hitung(d);
        const KurvaRencana k(h);
        // Row 1 (Po) lies above the cap, outside the design boundary.
        for (std::size_t i = 1; i < h.KurvaR.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "nTambahan " << extra << ", row " << i + 1);
            const CekBeban r = k.cek(h.KurvaR[i].phiPn, h.KurvaR[i].phiMn);
            ASSERT_TRUE(r.dcRadial);
            EXPECT_NEAR(*r.dcRadial, 1, 1e-9);
            EXPECT_TRUE(r.aman);
            ASSERT_TRUE(r.phiPnC);
            // The added 1 makes the tolerance absolute near zero axial load, as in pure bending,
            // and relative for large loads: 3000 allows about 3e-6.
            EXPECT_NEAR(*r.phiPnC, h.KurvaR[i].phiPn, 1e-9 * (1 + std::fabs(*r.phiPnC)));
            // In pure tension the moment is zero, so the ratio at constant Pu is 0 and not 1.
            if (h.KurvaR[i].phiMn > 0) {
                ASSERT_TRUE(r.dcAksial);
                EXPECT_NEAR(*r.dcAksial, 1, 1e-9);
            }
        }
    }
}

// With Pu = 0 the ray runs along the moment axis, which is also the level of constant Pu, so both
// methods must meet the same boundary point.
TEST(KurvaRencana, ZeroAxialLoadIsTheSameInBothMethods) {
    const KurvaRencana k(worked());
    for (double Mu : {1.0, 200.0, 371.9, 500.0, -250.0}) {
        SCOPED_TRACE(Mu);
        const CekBeban r = k.cek(0, Mu);
        ASSERT_TRUE(r.dcRadial && r.dcAksial && r.phiMnC && r.phiMnPu);
        EXPECT_NEAR(*r.dcRadial, *r.dcAksial, 1e-12 * *r.dcRadial);
        EXPECT_NEAR(*r.phiMnC, *r.phiMnPu, 1e-12 * *r.phiMnPu);
        EXPECT_EQ(*r.phiPnC, 0);
    }
}

// Nominal loads across the whole range, solved by the curve's own solver and reduced
// as its rows are, all lie on the boundary.
TEST(KurvaRencana, AgreesWithTheSolverOnDenseNominalLoads) {
    const HasilHitung& h = worked();
    const KurvaRencana k(h);
    // From all steel yielding in tension up to the capped nominal load; the loop leaves out both
    // ends.
    const double low = -h.derived.Ast * h.data.fy;
    const double high = h.derived.PnMax;
    const int n = 20000;
    double worst = 0;
    for (int i = 1; i < n; ++i) {
        const double Pn = low + (high - low) * i / n;
        const Solution s = iterasi_cariM(Pn, h.data, h.layers);
        // φ here depends on the axial load and Pbatas, not on the strain, and must be the one the
        // table rows use, or the points would leave the boundary.
        const double phi = phiLama(Pn / 1000, h.Pbatas, h.data);
        const double P = (Pn / 1000) * phi;
        const double M = (s.Mn / 1000000) * phi;
        const CekBeban r = k.cek(P, M);
        ASSERT_TRUE(r.dcRadial && r.dcAksial) << Pn;
        // One figure holds the worst error of both ratios, so a deviation is reported once and not
        // for thousands of loads.
        worst = std::max({worst, std::fabs(*r.dcRadial - 1), std::fabs(*r.dcAksial - 1)});
    }
    EXPECT_LT(worst, 1e-6);
}

// Sections whose design curve turns back on itself and sections at the limits of what
// the recalculation accepts: checks end, and agree with a dense polygon.
TEST(KurvaRencana, ExtremeSectionsAgreeWithADensePolygon) {
    struct Case {
        const char* what;
        DataKolom d;
        // The solver's force tolerance is absolute: in a tiny section its table rows
        // lie off the boundary by more than the boundary's own error.
        bool exactTable = true;
    };
    auto with = [](auto change) {
        DataKolom d = builtInDefaults();
        change(d);
        return d;
    };
    const Case cases[] = {
        {"worked", builtInDefaults()},
        {"largest", with([](DataKolom& d) {
             d.ny = 100;
             d.nTambahan = 22;
         })},
        {"design load turns back", with([](DataKolom& d) {
             // With φ falling from 0.95 to 0.2, φ·Pn can drop while Pn still grows, so one ray or
             // level of Pu may meet the curve more than once.
             d.phiKolom = 0.2;
             d.phiBalok = 0.95;
         })},
        {"tiny section", with([](DataKolom& d) {
             d.b = 0.4;
             d.h = 0.6;
             d.cx = 0.05;
             d.cy = 0.05;
             d.dia = 0.022;
         }),
         false},
        {"huge section", with([](DataKolom& d) {
             // The tiny section's proportions, a million times larger: width 0.4 becomes 4e5 and
             // cover 0.05 becomes 5e4.
             d.b = 4e5;
             d.h = 6e5;
             d.cx = 5e4;
             d.cy = 5e4;
             d.dia = 2.2e4;
         })},
        {"weak steel, strong concrete", with([](DataKolom& d) {
             d.fy = 1e-3;
             d.fc = 200;
         })},
        {"strong steel", with([](DataKolom& d) { d.fy = 600; })},
        {"weak concrete", with([](DataKolom& d) { d.fc = 1e-3; })},
        {"no reduction", with([](DataKolom& d) {
             d.phiKolom = 1;
             d.phiBalok = 1;
         })},
    };
    // One generator runs through all the cases, so adding or moving a case changes the loads of
    // those after it.
    std::mt19937_64 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HasilHitung h = Hitung(c.d);
        const KurvaRencana k(h);
        const Polygon poly = densePolygon(h, k, 20000);
        std::uniform_real_distribution<double> P(1.2 * k.phiPnTarik(), 1.2 * k.phiPnMax());
        std::uniform_real_distribution<double> M(-1.5 * k.phiMnMax(), 1.5 * k.phiMnMax());
        for (int i = 0; i < 300; ++i) {
            const double Pu = P(rng);
            // Moments reach 1.5 * 1.5 = 2.25 times the largest capacity on both sides, so the
            // symmetry in the sign of Mu is tested too.
            const double Mu = M(rng) * 1.5;
            const CekBeban r = k.cek(Pu, Mu);
            const std::optional<double> b = bruteRadial(poly, Pu, Mu);
            // Both must agree on whether the ray meets the boundary at all before the numbers are
            // compared.
            ASSERT_EQ(r.dcRadial.has_value(), b.has_value()) << Pu << " " << Mu;
            if (b) {
                EXPECT_NEAR(*r.dcRadial, *b, 1e-6 * *b) << Pu << " " << Mu;
            }
        }
        for (std::size_t i = 1; i < h.KurvaR.size(); ++i) {
            const CekBeban r = k.cek(h.KurvaR[i].phiPn, h.KurvaR[i].phiMn);
            ASSERT_TRUE(r.dcRadial);
            EXPECT_NEAR(*r.dcRadial, 1, c.exactTable ? 1e-9 : 1e-4) << "row " << i + 1;
        }
    }
}

// The radial ratio by plain bisection on the boundary itself, from the bracket a dense
// sampling finds: a check of the solver's 1e-9, independent of its own search.
std::optional<double> bisectedRadial(const KurvaRencana& k, double Pu, double Mu) {
    const double M = std::fabs(Mu);
    const double len = std::hypot(M, Pu);
    const double dM = M / len;
    const double dP = Pu / len;
    auto side = [&](const TitikRencana& t) { return dM * t.phiPn - dP * t.phiMn; };
    // Starts at full tension, depth 0, and the loop below runs up to cMax itself, so the samples
    // leave no gap before the cap's corner.
    std::vector<TitikRencana> pts{{0, k.phiPnTarik(), 0}};
    const int n = 4000;
    for (int i = 1; i <= n; ++i)
        pts.push_back(k.titik(k.cMax() * i / n));
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        TitikRencana lo = pts[i];
        TitikRencana hi = pts[i + 1];
        // Zero counts with the positive side, so a sample exactly on the ray does not open two
        // brackets for one crossing.
        if ((side(lo) < 0) == (side(hi) < 0))
            continue;
        // Stops when no double lies between the ends. The pass limit is needed for the first
        // bracket: it starts at depth 0, where halving could go on for over a thousand passes.
        for (int pass = 0; pass < 200 && hi.c - lo.c > 0; ++pass) {
            const double c = lo.c + (hi.c - lo.c) / 2;
            if (c == lo.c || c == hi.c)
                break;
            // The midpoint replaces the end on its own side of the ray, which keeps the crossing
            // between lo and hi.
            const TitikRencana m = k.titik(c);
            ((side(m) < 0) == (side(lo) < 0) ? lo : hi) = m;
        }
        const double distance = dM * lo.phiMn + dP * lo.phiPn;
        if (distance > 0)
            nearest = std::min(nearest, distance);
    }
    // The cap, a straight segment at φ·PnMax.
    if (dP > 0) {
        // Distance at which the ray reaches the cap's level: with dP = 0.8 and a cap of 4000 it is
        // 5000, where the moment is 0.6 * 5000 = 3000. It counts only if that is no more than the
        // corner's moment.
        const double t = k.phiPnMax() / dP;
        if (t * dM <= k.phiMnMax())
            nearest = std::min(nearest, t);
    }
    if (!std::isfinite(nearest))
        return std::nullopt;
    return len / nearest;
}

TEST(KurvaRencana, RadialRatioIsExactToOneInABillion) {
    for (const DataKolom& d : {builtInDefaults(), [] {
                                   DataKolom l = builtInDefaults();
                                   l.ny = 100;
                                   l.nTambahan = 22;
                                   return l;
                               }()}) {
        const HasilHitung h = Hitung(d);
        const KurvaRencana k(h);
        std::mt19937_64 rng(11);
        std::uniform_real_distribution<double> P(1.2 * k.phiPnTarik(), 1.2 * k.phiPnMax());
        std::uniform_real_distribution<double> M(0, 1.5 * k.phiMnMax());
        for (int i = 0; i < 200; ++i) {
            const double Pu = P(rng);
            const double Mu = M(rng);
            const CekBeban r = k.cek(Pu, Mu);
            const std::optional<double> b = bisectedRadial(k, Pu, Mu);
            // Rays in all drawn directions must meet the boundary, so a missing value on either
            // side is a failure here.
            ASSERT_TRUE(r.dcRadial && b);
            EXPECT_NEAR(*r.dcRadial, *b, 1e-9 * *b) << Pu << " " << Mu;
        }
    }
}

TEST(KurvaRencana, NonFiniteLoadsAreRefusedByName) {
    const KurvaRencana k(worked());
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double Pu, Mu;
        const char* names;
    };
    // The last case has both loads non-finite: the refusal must name both, Pu first, and not stop
    // at the first.
    for (const Case& c : {Case{nan, 1, "Pu"}, Case{1, inf, "Mu"}, Case{-inf, nan, "Pu Mu"}}) {
        try {
            k.cek(c.Pu, c.Mu);
            // Reached only if cek returned without throwing.
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal& e) {
            std::string all;
            // Each reason must begin with the load's two-letter name; joining these checks their
            // number and order as well.
            for (const std::string& reason : e.reasons())
                all += reason.substr(0, 2) + " ";
            EXPECT_EQ(all, std::string(c.names) + " ");
        }
    }
    // Huge but finite loads get a ratio, not a hang.
    const CekBeban r = k.cek(1e300, -1e300);
    ASSERT_TRUE(r.dcRadial);
    // The capacity is in the thousands at most, so the ratio stays far above 1e290. Squaring 1e300
    // would overflow a double, so the length cannot be a plain root of squares.
    EXPECT_GT(*r.dcRadial, 1e290);
    EXPECT_FALSE(r.aman);
}

} // namespace
} // namespace kolom
