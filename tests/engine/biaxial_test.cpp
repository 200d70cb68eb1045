// The design surface under moments about both axes: what it must agree with.

#include "engine/biaxial.h"
#include "engine/refusal.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace kolom {
namespace {

constexpr double HALF_PI = 1.57079632679489661923;

void expectRel(std::optional<double> actual, std::optional<double> expected, double tol,
               const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (!actual)
        return;
    EXPECT_NEAR(*actual, *expected, tol * std::max(1.0, std::fabs(*expected))) << what;
}

DataKolom withRules(DataKolom d, Aturan a) {
    d.aturan = a;
    if (a != Aturan::Lama) {
        d.phiKolom = faktorReduksiKode(a).kolom;
        d.phiBalok = faktorReduksiKode(a).balok;
    }
    return d;
}

// The section turned a quarter turn: bending about y becomes bending about x.
DataKolom turned(DataKolom d) {
    std::swap(d.b, d.h);
    std::swap(d.nx, d.ny);
    std::swap(d.cx, d.cy);
    return d;
}

// Random sections whose balanced load is a compression, in the domain of the inputs.
std::vector<DataKolom> randomSections(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    auto whole = [&](int lo, int hi) {
        return double(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    std::vector<DataKolom> out;
    while (static_cast<int>(out.size()) < count) {
        DataKolom d = testing::workedExample();
        d.b = std::round(uniform(250, 900));
        d.h = std::round(uniform(250, 900));
        d.cx = std::round(uniform(40, 70));
        d.cy = std::round(uniform(40, 70));
        d.dia = whole(13, 29);
        d.nx = whole(2, 6);
        d.ny = whole(2, 6);
        d.fy = whole(300, 500);
        d.fc = whole(20, 70);
        d.nTambahan = whole(0, 3);
        const std::vector<Lapis> layers = LayerTul_Rodidize(d);
        const double cb = (600 / (600 + d.fy)) * layers.back().yLapis;
        const DataKolom t = turned(d);
        const std::vector<Lapis> tl = LayerTul_Rodidize(t);
        const double tcb = (600 / (600 + t.fy)) * tl.back().yLapis;
        if (gayaDalam(cb, d, layers).Pn > 0 && gayaDalam(tcb, t, tl).Pn > 0)
            out.push_back(d);
    }
    return out;
}

struct Load {
    double P, M;
};

std::vector<Load> randomLoads(const KurvaRencana& k, unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.3, 1.3);
    std::vector<Load> out;
    for (int i = 0; i < count; ++i) {
        const double P =
            u(rng) > -0.3 ? std::fabs(u(rng)) * k.phiPnMax() : -std::fabs(u(rng)) * -k.phiPnTarik();
        out.push_back(Load{P, u(rng) * k.phiMnMax() * 1.8});
    }
    return out;
}

// With one moment zero, both ratios are those of the uniaxial boundary about that axis.
TEST(PermukaanRencana, OneMomentZeroGivesTheUniaxialRatiosAboutThatAxis) {
    for (Aturan a : ALL_ATURAN) {
        unsigned seed = 11;
        for (const DataKolom& base : randomSections(7 + static_cast<unsigned>(a), 6)) {
            const DataKolom d = withRules(base, a);
            const HasilHitung h = Hitung(d);
            const HasilHitung ht = Hitung(turned(d));
            const PermukaanRencana s(h);
            const KurvaRencana kx(h), ky(ht);
            SCOPED_TRACE(std::string(aturanName(a)) + " b " + std::to_string(d.b) + " h " +
                         std::to_string(d.h) + " nx " + std::to_string(d.nx) + " ny " +
                         std::to_string(d.ny) + " fc " + std::to_string(d.fc));
            for (const Load& l : randomLoads(kx, ++seed, 12)) {
                const CekBeban ux = kx.cek(l.P, l.M);
                const CekBiaksial bx = s.cek(l.P, l.M, 0);
                expectRel(bx.dcRadial, ux.dcRadial, 1e-9, "radial about x");
                expectRel(bx.dcMomen, ux.dcAksial, 1e-9, "momen about x");
                expectRel(bx.phiPnC, ux.phiPnC, 1e-9, "C about x");
                EXPECT_EQ(bx.aman, ux.aman);
            }
            for (const Load& l : randomLoads(ky, ++seed, 12)) {
                const CekBeban uy = ky.cek(l.P, l.M);
                const CekBiaksial by = s.cek(l.P, 0, l.M);
                expectRel(by.dcRadial, uy.dcRadial, 1e-9, "radial about y");
                expectRel(by.dcMomen, uy.dcAksial, 1e-9, "momen about y");
                expectRel(by.phiMnyC ? std::optional<double>(std::fabs(*by.phiMnyC)) : std::nullopt,
                          uy.phiMnC, 1e-9, "C about y");
                EXPECT_EQ(by.aman, uy.aman);
            }
        }
    }
}

// Heavily reinforced sections whose balanced resultant is a tension about an axis or
// an oblique plane. Under the legacy rules φ follows the balanced load's magnitude there
// as about x, so a tensile or small compressive load keeps phiBalok or the transition.
// Values from an independent strain-compatibility solution of the same surface.
TEST(PermukaanRencana, ABalancedResultantInTensionKeepsTheLegacyFactor) {
    struct Case {
        DataKolom d;
        double Pu, Mux, Muy;
        double dcRadial, phiMnPu;
    };
    const DataKolom a{300, 300, 61, 78, 32, 5, 7, 420, 28, 0.65, 0.8, 0, 0, 0};
    const DataKolom b{250, 500, 40, 40, 32, 3, 6, 550, 20, 0.65, 0.8, 0, 0, 0};
    const DataKolom c{600, 300, 45, 45, 36, 7, 2, 500, 25, 0.65, 0.8, 0, 0, 0};
    const Case cases[] = {
        {a, -227.6, 111.25, -131.44, 0.755816766392, 226.925509184},
        {a, -200, 50, 80, 0.388661569919, 239.982167778},
        {a, 100, 60, 90, 0.575841813139, 208.416306596},
        {a, 300, 140, 40, 0.851466900876, 171.760118585},
        {b, -200, 50, 80, 0.291138008924, 320.498798897},
        {b, 100, 60, 90, 0.432510907497, 254.533140192},
        {c, -200, 50, 80, 0.164073059054, 597.476795578},
        {c, 100, 60, 90, 0.226033659266, 561.074440999},
    };
    for (const Case& k : cases) {
        const HasilHitung h = Hitung(k.d);
        const PermukaanRencana s(h);
        SCOPED_TRACE("b " + std::to_string(k.d.b) + " Pu " + std::to_string(k.Pu) + " Mux " +
                     std::to_string(k.Mux) + " Muy " + std::to_string(k.Muy));
        const CekBiaksial r = s.cek(k.Pu, k.Mux, k.Muy);
        expectRel(r.dcRadial, k.dcRadial, 1e-7, "radial");
        expectRel(r.phiMnPu, k.phiMnPu, 1e-7, "moment at Pu");
        // Bent about one axis, the turned section's uniaxial boundary.
        const KurvaRencana ky(Hitung(turned(k.d)));
        const CekBeban uy = ky.cek(k.Pu, k.Muy);
        const CekBiaksial by = s.cek(k.Pu, 0, k.Muy);
        expectRel(by.dcRadial, uy.dcRadial, 1e-9, "radial about y");
        expectRel(by.dcMomen, uy.dcAksial, 1e-9, "momen about y");
        const CekBeban ux = KurvaRencana(h).cek(k.Pu, k.Mux);
        const CekBiaksial bx = s.cek(k.Pu, k.Mux, 0);
        expectRel(bx.dcRadial, ux.dcRadial, 1e-9, "radial about x");
        expectRel(bx.dcMomen, ux.dcAksial, 1e-9, "momen about x");
    }
}

// Off the axes, where bars enter the block the meridian runs along each step over a
// range of depths, and the ray may cross it three times within one stored cell; the
// nearest crossing counts. A moment direction far from the stored meridians must still
// find its moment at Pu. Values from an independent strain-compatibility solution.
DataKolom worked(Aturan a) {
    return withRules(testing::workedExample(), a);
}

TEST(PermukaanRencana, TheSignOfEitherMomentChangesNothingButTheSignsAtC) {
    for (Aturan a : ALL_ATURAN) {
        const PermukaanRencana s(Hitung(worked(a)));
        SCOPED_TRACE(std::string(aturanName(a)));
        const Load loads[] = {{1500, 250}, {3000, 80}, {-500, 60}, {400, 500}};
        for (const Load& l : loads) {
            const double Muy = 0.7 * l.M;
            const CekBiaksial base = s.cek(l.P, l.M, Muy);
            ASSERT_TRUE(base.dcRadial);
            for (const auto& [fx, fy] : {std::pair{-1.0, 1.0}, {1.0, -1.0}, {-1.0, -1.0}}) {
                const CekBiaksial c = s.cek(l.P, fx * l.M, fy * Muy);
                expectRel(c.dcRadial, base.dcRadial, 1e-12, "radial");
                expectRel(c.dcMomen, base.dcMomen, 1e-12, "momen");
                expectRel(c.phiPnC, base.phiPnC, 1e-12, "P at C");
                expectRel(c.phiMnxC, fx * *base.phiMnxC, 1e-12, "Mx at C");
                expectRel(c.phiMnyC, fy * *base.phiMnyC, 1e-12, "My at C");
                EXPECT_EQ(c.aman, base.aman);
            }
        }
    }
}

TEST(PermukaanRencana, TheOriginTheCapAndTheTensionEnd) {
    for (Aturan a : ALL_ATURAN) {
        const HasilHitung h = Hitung(worked(a));
        const PermukaanRencana s(h);
        const KurvaRencana k(h);
        SCOPED_TRACE(std::string(aturanName(a)));
        EXPECT_EQ(s.phiPnMax(), k.phiPnMax());
        EXPECT_EQ(s.phiPnTarik(), k.phiPnTarik());

        const CekBiaksial origin = s.cek(0, 0, 0);
        EXPECT_EQ(origin.dcRadial, 0.0);
        EXPECT_FALSE(origin.phiPnC);
        EXPECT_EQ(origin.dcMomen, 0.0);
        EXPECT_TRUE(origin.aman);

        const CekBiaksial above = s.cek(1.2 * s.phiPnMax(), 0, 0);
        expectRel(above.dcRadial, 1.2, 1e-12, "above the cap");
        EXPECT_EQ(above.phiPnC, s.phiPnMax());
        EXPECT_FALSE(above.phiMnPu);
        EXPECT_FALSE(above.dcMomen);
        EXPECT_FALSE(above.aman);
        // A small moment under a load above the cap meets the cap itself.
        const CekBiaksial onCap = s.cek(1.1 * s.phiPnMax(), 5, 5);
        expectRel(onCap.phiPnC, s.phiPnMax(), 1e-12, "on the cap");
        EXPECT_FALSE(onCap.sudutC);

        const CekBiaksial pulled = s.cek(0.5 * s.phiPnTarik(), 0, 0);
        expectRel(pulled.dcRadial, 0.5, 1e-12, "half the tension end");
        EXPECT_TRUE(pulled.aman);
        const CekBiaksial below = s.cek(1.01 * s.phiPnTarik(), 1, 1);
        EXPECT_FALSE(below.phiMnPu);
        EXPECT_FALSE(below.aman);

        // At the cap level the moment is that of the corner, in every direction.
        const std::optional<double> atCap = s.momenPada(s.phiPnMax(), 0.6);
        ASSERT_TRUE(atCap);
        EXPECT_GT(*atCap, 0);
    }
}

TEST(PermukaanRencana, AValueThatIsNotFiniteIsRefusedByName) {
    const PermukaanRencana s(Hitung(testing::workedExample()));
    const double inf = std::numeric_limits<double>::infinity();
    try {
        s.cek(0, 1, inf);
        FAIL() << "no refusal";
    } catch (const Refusal& e) {
        ASSERT_EQ(e.reasons().size(), 1u);
        EXPECT_EQ(e.reasons()[0], "Muy: harus berupa bilangan terhingga.");
    }
    EXPECT_THROW(s.cek(std::nan(""), 0, 0), Refusal);
}

// The worked example bent about y alone, at its balanced point, by hand: the turned
// layers at depths 50 (4 bars), 150 (2), 250 (2) and 350 (4) from the face x = b/2,
// cb = 600/(600 + 400)·350 = 210, a = 0.85·210.
TEST(PermukaanRencana, WorkedExampleUnderMuyAtItsBalancedPointByHand) {
    const double bar = 22.0 * 22.0 / 4 * 3.14159265358979;
    const double c = 210, a = 0.85 * c;
    const double Cc = 0.85 * 30 * a * 600;
    double P = Cc, M = Cc * (200 - a / 2);
    const std::pair<double, int> layers[] = {{50, 4}, {150, 2}, {250, 2}, {350, 4}};
    for (const auto& [depth, count] : layers) {
        const double strain = 0.003 * (c - depth) / c;
        const double stress = std::clamp(200000 * strain, -400.0, 400.0);
        P += stress * count * bar;
        M += stress * count * bar * (200 - depth);
    }
    EXPECT_NEAR(P / 1000, 2774.49, 0.01);
    EXPECT_NEAR(M / 1e6, 495.79, 0.01);

    const PermukaanRencana s(Hitung(testing::workedExample()));
    const TitikPermukaan t = s.titik(HALF_PI, c);
    EXPECT_NEAR(t.P, 0.65 * P / 1000, 1e-6);
    EXPECT_NEAR(t.My, 0.65 * M / 1e6, 1e-6);
    EXPECT_NEAR(t.Mx, 0, 1e-9);
    const CekBiaksial onIt = s.cek(0.65 * P / 1000, 0, 0.65 * M / 1e6);
    expectRel(onIt.dcRadial, 1.0, 1e-9, "on the surface");
    expectRel(onIt.dcMomen, 1.0, 1e-9, "on the surface at Pu");
    expectRel(onIt.cC, c, 1e-6, "the balanced depth");
}

// The neutral axis of a rectangle bent off its axes is not turned as far as the moment:
// setting the two equal puts the capacity's moment in another direction.
TEST(PermukaanRencana, TheNeutralAxisAngleIsSolvedNotSetToTheMomentAngle) {
    for (Aturan a : ALL_ATURAN) {
        DataKolom d = worked(a);
        d.b = 300;
        d.h = 800;
        const PermukaanRencana s(Hitung(d));
        SCOPED_TRACE(std::string(aturanName(a)));
        const double Pu = 1200, Mux = 300, Muy = 300;
        const double alpha = std::atan2(Muy, Mux);
        const CekBiaksial c = s.cek(Pu, Mux, Muy);
        ASSERT_TRUE(c.sudutC && c.cC);
        const double degrees = 180 / 3.14159265358979;
        EXPECT_GT(std::fabs(*c.sudutC - alpha) * degrees, 5);
        // C lies on the ray, and the moment of its strain plane points along it.
        const TitikPermukaan atC = s.titik(*c.sudutC, *c.cC);
        EXPECT_NEAR(std::atan2(atC.My, atC.Mx), alpha, 1e-8);
        expectRel(*c.phiMnyC / *c.phiMnxC, Muy / Mux, 1e-9, "C on the ray");
        expectRel(*c.phiPnC / std::hypot(*c.phiMnxC, *c.phiMnyC), Pu / std::hypot(Mux, Muy), 1e-9,
                  "C on the ray");
        // The plane at the moment's own angle and the same depth bends elsewhere.
        const TitikPermukaan naive = s.titik(alpha, *c.cC);
        EXPECT_GT(std::fabs(std::atan2(naive.My, naive.Mx) - alpha) * degrees, 5);
    }
}

// The contour at Pu against a dense sampling of neutral-axis angles, each plane solved
// to Pu by halving its depth alone; and C of the radial check lies on the contour of its
// own axial load.
TEST(PermukaanRencana, AgreesWithADenseSamplingOfTheSurface) {
    for (Aturan a : ALL_ATURAN) {
        for (const DataKolom& base : randomSections(100 + static_cast<unsigned>(a), 3)) {
            const DataKolom d = withRules(base, a);
            const PermukaanRencana s(Hitung(d));
            SCOPED_TRACE(std::string(aturanName(a)) + " b " + std::to_string(d.b) + " h " +
                         std::to_string(d.h));
            for (double level : {-0.3, 0.1, 0.45, 0.8}) {
                const double Pu = level > 0 ? level * s.phiPnMax() : -level * s.phiPnTarik();
                // Points (direction, radius) of the sampled contour.
                std::vector<std::pair<double, double>> ring;
                const int N = 3000;
                for (int i = 0; i <= N; ++i) {
                    const double t = HALF_PI * i / N;
                    double lo = 1e-6, hi = 3 * std::hypot(d.b, d.h);
                    for (int k = 0; k < 200 && hi - lo > 1e-12 * hi; ++k) {
                        const double m = (lo + hi) / 2;
                        (s.titik(t, m).P > Pu ? hi : lo) = m;
                    }
                    const TitikPermukaan p = s.titik(t, (lo + hi) / 2);
                    ring.emplace_back(std::atan2(p.My, p.Mx), std::hypot(p.Mx, p.My));
                }
                for (double alpha : {0.2, 0.7, 1.1, 1.45}) {
                    const std::optional<double> m = s.momenPada(Pu, alpha);
                    ASSERT_TRUE(m);
                    double sampled = 0;
                    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                        const auto [a0, r0] = ring[i];
                        const auto [a1, r1] = ring[i + 1];
                        if ((a0 - alpha) * (a1 - alpha) <= 0 && a0 != a1) {
                            sampled = r0 + (r1 - r0) * (alpha - a0) / (a1 - a0);
                            break;
                        }
                    }
                    EXPECT_NEAR(*m, sampled, 1e-4 * sampled) << "Pu " << Pu << " alpha " << alpha;
                    const CekBiaksial c =
                        s.cek(Pu, *m * 1.3 * std::cos(alpha), *m * 0.9 * std::sin(alpha));
                    ASSERT_TRUE(c.phiPnC);
                    const double beta = std::atan2(std::fabs(*c.phiMnyC), std::fabs(*c.phiMnxC));
                    if (*c.phiPnC < s.phiPnMax() * (1 - 1e-9)) {
                        expectRel(s.momenPada(*c.phiPnC, beta), std::hypot(*c.phiMnxC, *c.phiMnyC),
                                  1e-7, "C on the surface");
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

// Loads at either end of the range of a double, on and off the axes, get a finite ratio
// that scales with the load.
TEST(PermukaanRencana, LoadsAtTheEndsOfTheRangeOfADoubleKeepTheirDirection) {
    for (Aturan a : ALL_ATURAN) {
        const PermukaanRencana s(Hitung(worked(a)));
        SCOPED_TRACE(std::string(aturanName(a)));
        const double values[] = {0, 4.9e-324, -1e-300, 1e-300, 1, -1e300, 1e300, 1.7e308};
        for (double P : values)
            for (double x : values)
                for (double y : values) {
                    if (P == 0 && x == 0 && y == 0)
                        continue;
                    const CekBiaksial c = s.cek(P, x, y);
                    ASSERT_TRUE(c.dcRadial) << P << " " << x << " " << y;
                    EXPECT_TRUE(std::isfinite(*c.dcRadial) || std::fabs(P) > 1e307 ||
                                std::fabs(x) > 1e307 || std::fabs(y) > 1e307)
                        << P << " " << x << " " << y;
                }
        // A ray within a hair of the tension axis still has C on it.
        const CekBiaksial hair = s.cek(-50019552, 1, 1);
        ASSERT_TRUE(hair.phiPnC && hair.phiMnxC && hair.dcRadial);
        EXPECT_NEAR(*hair.phiMnxC / *hair.phiPnC, 1 / -50019552.0, 1e-15);
        EXPECT_NEAR(*hair.dcRadial, -50019552 / s.phiPnTarik(), 1e-6 * *hair.dcRadial);
        // The same direction at any size: the ratio scales with it.
        const CekBiaksial unit = s.cek(-1, 0.001, 0.0005);
        const CekBiaksial tiny = s.cek(-1e-300, 1e-303, 5e-304);
        ASSERT_TRUE(unit.dcRadial && tiny.dcRadial);
        EXPECT_NEAR(*tiny.dcRadial / *unit.dcRadial, 1e-300, 1e-308);
    }
}

} // namespace
} // namespace kolom
