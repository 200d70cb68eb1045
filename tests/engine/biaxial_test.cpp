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
TEST(PermukaanRencana, CrossingsNearTheStepsOfDisplacedConcreteAreAllFound) {
    struct Case {
        DataKolom d;
        double Pu, Mux, Muy;
        double dcRadial, phiPnC, phiMnPu;
    };
    DataKolom aci{450, 250, 42, 60, 25, 3, 7, 300, 30, 0.65, 0.9, 2, 0, 0};
    aci.aturan = Aturan::ACI318_19;
    DataKolom sni{400, 1105, 76, 30, 40, 5, 2, 300, 25, 0.65, 0.9, 0, 0, 0};
    sni.aturan = Aturan::SNI2847_2019;
    DataKolom high{500, 750, 73, 55, 40, 5, 3, 550, 70, 0.65, 0.9, 2, 0, 0};
    high.aturan = Aturan::SNI2847_2019;
    const Case cases[] = {
        {aci, -825.1, 188.19, 142.2, 1.876254954350, -439.758998684, 116.757851085},
        {sni, 2661.3, -907.67, -25.54, 0.567680798714, 4688.021870796, 2280.802784505},
        {high, 10105.2, -618.76, -1274.19, 1.207231505144, 8370.556895629, 1131.611612265},
    };
    for (const Case& k : cases) {
        const PermukaanRencana s(Hitung(k.d));
        SCOPED_TRACE(std::string(aturanName(k.d.aturan)) + " Pu " + std::to_string(k.Pu));
        const CekBiaksial r = s.cek(k.Pu, k.Mux, k.Muy);
        expectRel(r.dcRadial, k.dcRadial, 1e-7, "radial");
        expectRel(r.phiPnC, k.phiPnC, 1e-7, "P at C");
        expectRel(r.phiMnPu, k.phiMnPu, 1e-7, "moment at Pu");
        expectRel(r.dcMomen, std::hypot(k.Mux, k.Muy) / k.phiMnPu, 1e-7, "momen");
    }
}

TEST(PermukaanRencana, TheNearestCrossingOnEveryBranchOfTheAngleIsFound) {
    // Near a step of displaced concrete the angle has two solutions at some depths; the
    // nearest crossing of these rays lies on the branch the meridian does not follow. The
    // ratios are those of an independent dense search over angle and depth (6 digits).
    struct Case {
        Aturan aturan;
        DataKolom d;
        double Pu, Mux, Muy;
        double dcRadial;
    };
    const Case cases[] = {
        {Aturan::SNI2847_2019,
         {350, 300, 33, 47, 36, 7, 2, 550, 30, 0.65, 0.9, 0, 0, 0},
         -182.19,
         49.69,
         -77.38,
         0.267450},
        {Aturan::SNI2847_2019,
         {1000, 500, 35, 70, 32, 2, 6, 550, 28, 0.65, 0.9, 0, 0, 0},
         -2192,
         -129.9,
         -1516.79,
         1.139947},
        {Aturan::SNI2847_2019,
         {600, 400, 71, 43, 29, 7, 5, 550, 70, 0.65, 0.9, 0, 0, 0},
         -1850.5,
         -298.55,
         -545.08,
         0.765043},
        {Aturan::SNI2847_2019,
         {600, 750, 48, 56, 40, 4, 5, 500, 35, 0.65, 0.9, 0, 0, 0},
         8986.1,
         2108.1,
         -726.23,
         1.565352},
        {Aturan::ACI318_19,
         {300, 400, 39, 78, 36, 3, 6, 240, 28, 0.65, 0.9, 0, 0, 0},
         -123.6,
         126.91,
         -67.65,
         0.554079},
        {Aturan::ACI318_19,
         {300, 400, 52, 33, 19, 2, 5, 240, 17, 0.65, 0.9, 0, 0, 0},
         495.3,
         -35.03,
         30.97,
         0.633815},
        {Aturan::ACI318_19,
         {350, 300, 49, 77, 40, 6, 3, 400, 50, 0.65, 0.9, 0, 0, 0},
         -4298.1,
         -189.26,
         -231.59,
         1.131164},
        {Aturan::ACI318_19,
         {350, 750, 66, 40, 36, 5, 4, 420, 25, 0.65, 0.9, 0, 0, 0},
         5567.7,
         595.5,
         92.09,
         1.083845},
        {Aturan::ACI318_19,
         {350, 750, 66, 40, 36, 5, 4, 420, 25, 0.65, 0.9, 0, 0, 0},
         963.7,
         -199.29,
         90.97,
         0.367229},
        {Aturan::ACI318_19,
         {400, 900, 38, 69, 25, 7, 4, 240, 25, 0.65, 0.9, 0, 0, 0},
         -1265,
         86.63,
         34.3,
         0.777983},
    };
    for (const Case& k : cases) {
        DataKolom d = k.d;
        d.aturan = k.aturan;
        const PermukaanRencana s(Hitung(d));
        SCOPED_TRACE(std::string(aturanName(d.aturan)) + " " + std::to_string(d.b) + "x" +
                     std::to_string(d.h) + " Pu " + std::to_string(k.Pu));
        const CekBiaksial r = s.cek(k.Pu, k.Mux, k.Muy);
        ASSERT_TRUE(r.dcRadial && r.sudutC && r.cC);
        EXPECT_NEAR(*r.dcRadial, k.dcRadial, 1e-6);
        // C is the point of its own strain plane, on the load's ray.
        const TitikPermukaan q = s.titik(*r.sudutC, *r.cC);
        expectRel(q.P, *r.phiPnC, 1e-7, "P of the plane");
        expectRel(std::fabs(q.Mx), std::fabs(*r.phiMnxC), 1e-7, "Mx of the plane");
        expectRel(std::fabs(q.My), std::fabs(*r.phiMnyC), 1e-7, "My of the plane");
        EXPECT_NEAR(*r.dcRadial * *r.phiPnC, k.Pu, 1e-6 * (std::fabs(k.Pu) + 1));
        EXPECT_NEAR(*r.dcRadial * std::hypot(*r.phiMnxC, *r.phiMnyC), std::hypot(k.Mux, k.Muy),
                    1e-6 * std::hypot(k.Mux, k.Muy));
    }
}

// Off the axes the meridian runs along a step over a range of angles, the bar held at the
// block's edge with part of its concrete displaced, and beside the step (or just past the
// bracket that holds the meridian's own crossing) a sliver of the patch may hold a nearer
// crossing; a step may run almost along the meridian; near the cap the angle may swing so
// far that one depth holds two branches, and near the tension end the meridian runs almost
// along the angle at one depth. Values from an independent search that traces the
// direction's zero over a grid of angle and depth and solves the steps on their own, or where
// its grid is too coarse for the sliver, from its evaluation of the plane found (9 digits).
TEST(PermukaanRencana, TheMeridianAlongAStepAndAcrossAFoldIsSolvedOnTheSurface) {
    const struct {
        const char* what;
        Aturan aturan;
        DataKolom d;
        double Pu, Mux, Muy;
        double dcRadial;
    } rays[] = {
        // clang-format off
        {"a sliver 0.09 mm beside a step", Aturan::SNI2847_2019,
         {400, 250, 56, 49, 40, 2, 5, 550, 50, 0.65, 0.9, 0, 0, 0}, 416.04, 356.98, 254.36, 2.195467333},
        {"a sliver 1.1 mm beside a step", Aturan::ACI318_19,
         {300, 500, 78, 66, 29, 7, 5, 500, 70, 0.65, 0.9, 0, 0, 0}, 3342.43, 146.30, 172.93, 0.727058450},
        {"the angle swinging below the cap", Aturan::SNI2847_2019,
         {300, 997, 79, 59, 19, 5, 4, 500, 17, 0.65, 0.9, 0, 0, 0}, 1992.14, 111.89, 24.52, 0.616164253},
        {"past the stored corners, below the cap", Aturan::ACI318_19,
         {300, 600, 80, 44, 36, 2, 4, 300, 17, 0.65, 0.9, 0, 0, 0}, 2585.17, 131.23, 28.5, 1.010165659},
        {"a crossing just before the curve joins a step", Aturan::SNI2847_2019,
         {300, 824, 42, 60, 40, 6, 2, 420, 30, 0.65, 0.9, 0, 0, 0}, 2198.03, 156.81, 23.63, 0.347082316},
        {"a sliver just past the bracket's end", Aturan::SNI2847_2019,
         {400, 750, 59, 51, 16, 3, 5, 550, 35, 0.65, 0.9, 0, 0, 0}, 71.55, 170.47, 79.06, 0.508578400},
        {"a curve leaving a step 0.3 mm below its crossing", Aturan::ACI318_19,
         {800, 750, 41, 40, 32, 2, 6, 550, 28, 0.65, 0.9, 0, 0, 0}, 3681.6, 509, 770.39, 0.674249904},
        {"a sliver 0.04 mm inside a step", Aturan::SNI2847_2019,
         {618, 987, 80, 57, 29, 5, 3, 550, 28, 0.65, 0.9, 0, 0, 0}, 5456.75, 697.32, 405.94, 0.732661877},
        {"a patch curve 0.1° beside a step's strip", Aturan::SNI2847_2019,
         {500, 300, 64, 43, 40, 4, 7, 240, 70, 0.65, 0.9, 0, 0, 0}, -1435.7, 740.69, 125.56, 1.745519686},
        {"a bracket with a step met by two fixed-point passes", Aturan::ACI318_19,
         {250, 250, 36, 34, 32, 5, 4, 240, 60, 0.65, 0.9, 0, 0, 0}, 1589.38, 206.76, 87.67, 1.580961047},
        {"a sliver where two steps cross", Aturan::SNI2847_2019,
         {250, 250, 73, 37, 13, 6, 5, 400, 70, 0.65, 0.9, 0, 0, 0}, 762.61, 117.42, 50.01, 1.665880516},
        // clang-format on
    };
    for (const auto& k : rays) {
        SCOPED_TRACE(k.what);
        DataKolom d = k.d;
        d.aturan = k.aturan;
        const PermukaanRencana s(Hitung(d));
        const CekBiaksial r = s.cek(k.Pu, k.Mux, k.Muy);
        expectRel(r.dcRadial, k.dcRadial, 1e-8, "radial");
        ASSERT_TRUE(r.sudutC && r.cC);
        // C is the point of its own strain plane.
        const TitikPermukaan q = s.titik(*r.sudutC, *r.cC);
        expectRel(q.P, *r.phiPnC, 1e-9, "P of the plane");
        expectRel(std::hypot(q.Mx, q.My), std::hypot(*r.phiMnxC, *r.phiMnyC), 1e-9,
                  "M of the plane");
    }
    // A crossing on a step's ramp 0.15° off the meridian's angles in its bracket: C is a mix
    // of the step's two sides there, so it is held to the reference's own strip solve.
    {
        DataKolom d{800, 250, 46, 64, 36, 2, 2, 550, 20, 0.65, 0.9, 0, 0, 0};
        d.aturan = Aturan::SNI2847_2019;
        expectRel(PermukaanRencana(Hitung(d)).cek(105.73, 27.25, 28.78).dcRadial, 0.254354648, 1e-7,
                  "radial on a ramp beside the bracket");
    }
    // The least moment at Pu in the load's direction.
    const struct {
        const char* what;
        Aturan aturan;
        DataKolom d;
        double Pu, Mux, Muy;
        double phiMnPu;
    } levels[] = {
        // clang-format off
        {"on a step", Aturan::SNI2847_2019,
         {400, 250, 56, 49, 40, 2, 5, 550, 50, 0.65, 0.9, 0, 0, 0}, 416.04, 356.98, 254.36, 197.169279290},
        {"a sliver 0.03 mm beside a step", Aturan::SNI2847_2019,
         {1000, 250, 57, 40, 25, 5, 4, 240, 35, 0.65, 0.9, 0, 0, 0}, 1787, 134.1, 319.1, 476.363762503},
        {"a step running along the meridian", Aturan::SNI2847_2019,
         {1000, 250, 55, 35, 32, 5, 5, 300, 50, 0.65, 0.9, 0, 0, 0}, 2617.6, 9.25, 34.39, 898.532477185},
        {"a fold near the tension end", Aturan::ACI318_19,
         {1000, 250, 59, 79, 36, 5, 5, 420, 40, 0.65, 0.9, 0, 0, 0}, -6095, 95.56, 443.16, 29.870860511},
        {"a fold near the tension end", Aturan::ACI318_19,
         {1000, 250, 59, 79, 36, 5, 5, 420, 40, 0.65, 0.9, 0, 0, 0}, -6080, 95.56, 443.16, 36.471263939},
        {"a fold near the tension end", Aturan::ACI318_19,
         {1000, 250, 59, 79, 36, 5, 5, 420, 40, 0.65, 0.9, 0, 0, 0}, -6035, 95.56, 443.16, 55.857082435},
        {"a fold near the tension end", Aturan::SNI2847_2019,
         {600, 250, 48, 80, 25, 7, 3, 400, 20, 0.65, 0.9, 0, 0, 0}, -2768.71, 50.51, 130.4, 16.145607828},
        {"a fold near the tension end", Aturan::Lama,
         {300, 750, 41, 58, 36, 5, 7, 240, 17, 0.65, 0.8, 0, 0, 0}, -3691.25, 49.98, 370.5, 30.003484852},
        // clang-format on
    };
    for (const auto& k : levels) {
        SCOPED_TRACE(std::string(k.what) + " at Pu " + std::to_string(k.Pu));
        DataKolom d = k.d;
        d.aturan = k.aturan;
        const PermukaanRencana s(Hitung(d));
        expectRel(s.momenPada(k.Pu, std::atan2(k.Muy, k.Mux)), k.phiMnPu, 1e-8, "moment at Pu");
        expectRel(s.cek(k.Pu, k.Mux, k.Muy).phiMnPu, k.phiMnPu, 1e-8, "moment at Pu of the check");
    }
}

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
