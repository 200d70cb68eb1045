// The design boundary and the ratios of the load check under the current rule sets:
// φ from the neutral-axis depth, and the boundary closed across the step of the
// displaced concrete.

#include "engine/capacity.h"
#include "engine/material.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kolom {
namespace {

DataKolom under(Aturan a, double fy = 400) {
    DataKolom d = builtInDefaults();
    d.aturan = a;
    d.fy = fy;
    d.phiBalok = faktorReduksiKode(a).balok;
    return d;
}

TEST(KurvaRencanaAturan, PhiOfABoundaryPointFollowsItsStrain) {
    const HasilHitung h = Hitung(under(Aturan::ACI318_19, 500));
    const KurvaRencana k(h);
    const double d = h.layers.back().yLapis;
    // Depths of εt = εty, halfway through the transition, and εt = εty + 0.003.
    struct Case {
        double epsT, phi;
    };
    for (const Case c : {Case{0.0025, 0.65}, Case{0.004, 0.775}, Case{0.0055, 0.90}}) {
        SCOPED_TRACE(c.epsT);
        const double depth = (REGANGAN_BETON * d) / (REGANGAN_BETON + c.epsT);
        const Resultant r = gayaDalam(depth, h.data, h.layers);
        EXPECT_NEAR(phiTitik(r, h), c.phi, 1e-12);
        const TitikRencana t = k.titik(depth);
        EXPECT_NEAR(t.phiPn, (r.Pn / 1000) * phiTitik(r, h), 1e-9);
        EXPECT_NEAR(t.phiMn, (r.Mn / 1000000) * phiTitik(r, h), 1e-9);
    }
    // Full tension is tension-controlled.
    EXPECT_NEAR(k.phiPnTarik(), h.Kurva.back().Pn * 0.90, 1e-9);
    EXPECT_EQ(h.KurvaR.back().phi, 0.90);
}

TEST(KurvaRencanaAturan, EveryTableRowOnTheCurveGivesOne) {
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19}) {
        for (double fy : {400.0, 500.0}) {
            for (double extra : {0.0, 2.0, 22.0}) {
                DataKolom d = under(a, fy);
                d.nTambahan = extra;
                const HasilHitung h = Hitung(d);
                const KurvaRencana k(h);
                for (std::size_t i = 1; i < h.KurvaR.size(); ++i) {
                    SCOPED_TRACE(testing::Message()
                                 << aturanName(a) << " fy " << fy << " n " << extra << " row "
                                 << i + 1 << " " << h.Kurva[i].label);
                    const CekBeban r = k.cek(h.KurvaR[i].phiPn, h.KurvaR[i].phiMn);
                    ASSERT_TRUE(r.dcRadial);
                    EXPECT_NEAR(*r.dcRadial, 1, 1e-9);
                    EXPECT_TRUE(r.aman);
                }
            }
        }
    }
}

// Every nominal load solved by the curve's own solver and reduced by the φ of its
// strain lies on the boundary. Just before a step the curve folds back over the
// branch after it; there the boundary keeps the inner branch, so such a point may
// lie outside it, never inside.
TEST(KurvaRencanaAturan, AgreesWithTheSolverOnDenseNominalLoads) {
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19}) {
        SCOPED_TRACE(std::string(aturanName(a)));
        const HasilHitung h = Hitung(under(a, 500));
        const KurvaRencana k(h);
        const double beta = Beta1(h.data.fc, h.data.aturan);
        auto justBeforeAStep = [&](double c) {
            for (const Lapis& l : h.layers)
                if (c < l.yLapis / beta && c > 0.98 * (l.yLapis / beta))
                    return true;
            return false;
        };
        const double low = -h.derived.Ast * h.data.fy;
        const double high = h.derived.PnMax;
        const int n = 5000;
        double worst = 0;
        int folded = 0;
        for (int i = 1; i < n; ++i) {
            const double Pn = low + (high - low) * i / n;
            const Solution s = iterasi_cariM(Pn, h.data, h.layers);
            const double phi = phiRegangan(s.epsT, h.data);
            const CekBeban r = k.cek((Pn / 1000) * phi, (s.Mn / 1000000) * phi);
            ASSERT_TRUE(r.dcRadial) << Pn;
            EXPECT_GT(*r.dcRadial, 1 - 1e-6) << Pn;
            if (*r.dcRadial > 1 + 1e-6 && justBeforeAStep(s.c)) {
                ++folded;
                EXPECT_LT(*r.dcRadial, 1.02) << Pn;
                continue;
            }
            worst = std::max(worst, std::fabs(*r.dcRadial - 1));
        }
        EXPECT_LT(worst, 1e-6);
        EXPECT_LT(folded, n / 50);
    }
}

TEST(KurvaRencanaAturan, LoadsNearTheBoundaryWhereTheBlockCrossesABarAreCheckedExactly) {
    const HasilHitung h = Hitung(under(Aturan::SNI2847_2019));
    const KurvaRencana k(h);
    const double beta = Beta1(h.data.fc, h.data.aturan);
    const double r = h.data.dia / 2;
    const double y = h.layers[1].yLapis;
    // The boundary is one curve across the bar: no gap at the block's edge.
    for (double c : {(y - r) / beta, y / beta, (y + r) / beta}) {
        const TitikRencana below = k.titik(c * (1 - 1e-12));
        const TitikRencana above = k.titik(c * (1 + 1e-12));
        EXPECT_NEAR(below.phiPn, above.phiPn, 1e-6);
        EXPECT_NEAR(below.phiMn, above.phiMn, 1e-6);
    }
    // Points of the boundary while the edge crosses the bar are on it; just inside a load is
    // safe, just outside it is not.
    for (int i = 1; i < 20; ++i) {
        const double c = (y - r + (2 * r * i) / 20) / beta;
        SCOPED_TRACE(c);
        const TitikRencana t = k.titik(c);
        const CekBeban on = k.cek(t.phiPn, t.phiMn);
        ASSERT_TRUE(on.dcRadial);
        EXPECT_NEAR(*on.dcRadial, 1, 1e-9);
        EXPECT_TRUE(k.cek(0.999 * t.phiPn, 0.999 * t.phiMn).aman);
        EXPECT_FALSE(k.cek(1.001 * t.phiPn, 1.001 * t.phiMn).aman);
        const CekBeban level = k.cek(t.phiPn, 0.5 * t.phiMn);
        ASSERT_TRUE(level.phiMnPu);
        EXPECT_NEAR(*level.phiMnPu, t.phiMn, 1e-9 * t.phiMn);
    }
}

TEST(KurvaRencanaAturan, RandomLoadsAgreeWithADensePolygon) {
    std::mt19937_64 rng(11);
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19}) {
        for (double fy : {400.0, 500.0}) {
            SCOPED_TRACE(std::string(aturanName(a)) + " fy " + std::to_string(fy));
            DataKolom d = under(a, fy);
            d.ny = 7;
            const HasilHitung h = Hitung(d);
            const KurvaRencana k(h);
            // Depth samples, the cap and the tension end; across a step the neighbouring
            // samples are joined by a straight segment, as the boundary is.
            std::vector<std::pair<double, double>> pts{{0, k.phiPnTarik()}};
            const int n = 40000;
            for (int i = 1; i < n; ++i) {
                const TitikRencana t = k.titik(k.cMax() * i / n);
                pts.push_back({t.phiMn, t.phiPn});
            }
            pts.push_back({k.phiMnMax(), k.phiPnMax()});
            pts.push_back({0, k.phiPnMax()});
            std::uniform_real_distribution<double> P(1.2 * k.phiPnTarik(), 1.2 * k.phiPnMax());
            std::uniform_real_distribution<double> M(0, 1.5 * k.phiMnMax());
            for (int i = 0; i < 200; ++i) {
                const double Pu = P(rng);
                const double Mu = M(rng);
                const double len = std::hypot(Mu, Pu);
                double nearest = INFINITY;
                for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
                    const auto [m1, p1] = pts[j];
                    const auto [m2, p2] = pts[j + 1];
                    const double s1 = Mu * p1 - Pu * m1;
                    const double s2 = Mu * p2 - Pu * m2;
                    if ((s1 < 0 && s2 < 0) || (s1 > 0 && s2 > 0) || s1 == s2)
                        continue;
                    const double f = s1 / (s1 - s2);
                    const double dist =
                        (Mu * (m1 + f * (m2 - m1)) + Pu * (p1 + f * (p2 - p1))) / len;
                    if (dist > 0)
                        nearest = std::min(nearest, dist);
                }
                const CekBeban r = k.cek(Pu, Mu);
                ASSERT_TRUE(r.dcRadial) << Pu << " " << Mu;
                EXPECT_NEAR(*r.dcRadial, len / nearest, 1e-5 * len / nearest) << Pu << " " << Mu;
            }
        }
    }
}

} // namespace
} // namespace kolom
