/*
 * Exercises the moment magnification of slender columns, from the section properties of one axis
 * up to the final verdict against the design curve and surface. Most tests build a braced column
 * on one shared worked example, magnify a load about one axis and compare with literals worked out
 * by hand. The later ones run the whole chain: each axis is magnified on its own, stability is
 * judged over both axes, and the magnified moments go on to the ordinary capacity check. Lengths
 * are in mm, forces in kN and moments in kN·m.
 */
#include "engine/kelangsingan.h"

#include "engine/refusal.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace kolom {
namespace {

using RumusEI = Kelangsingan::RumusEI;

// Leaves the effective length factor, βdns and both sway flags at their defaults. The expected
// values rest on that: k·lu/r is plain lu/r here, and a test that wants sway sets it itself.
Kelangsingan braced(double lu, RumusEI ei = RumusEI::A) {
    Kelangsingan s;
    s.aktif = true;
    s.lu = lu;
    s.ei = ei;
    return s;
}

Load uniaxial(double Pu, double Mux, std::optional<double> M1x = std::nullopt) {
    Load b;
    b.Pu = Pu;
    b.Mux = Mux;
    b.M1x = M1x;
    return b;
}

// The tolerance scales with the size of the expected value, and fabs keeps it positive for
// negative moments such as −195.90. An expected value of zero would leave no tolerance at all.
void expectRelative(double actual, double expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << "expected " << expected;
}

// The worked example, 400 × 600 with 12-D22 (bar area 380.13 mm²), fc 30, βdns 0.6.
// About x (d = h = 600): r = 180, Ig = 400·600³/12 = 7.2e9 mm⁴, the layers at 250 and
// 83.33 mm from the centroid hold 4 and 2 bars: Ise = 380.13·(2·4·250² + 2·2·83.33²).
// About y (d = b = 400): r = 120, Ig = 600·400³/12 = 3.2e9 mm⁴, bars at 150 and 50 mm:
// Ise = 380.13·(2·2·(150² + 50²) + 2·2·150²). Ec = 4700·√30 = 25742.96 MPa.
TEST(KelangsinganSumbu, SectionPropertiesPerAxis) {
    const DataKolom d = testing::workedExample();
    const Kelangsingan s = braced(6000);
    const SumbuKolom x = sumbuKolom(s, d, Sumbu::X);
    const SumbuKolom y = sumbuKolom(s, d, Sumbu::Y);
    EXPECT_EQ(x.dimensi, 600);
    EXPECT_EQ(y.dimensi, 400);
    expectRelative(x.r, 180);
    expectRelative(y.r, 120);
    expectRelative(x.klr, 6000.0 / 180);
    expectRelative(y.klr, 50);
    expectRelative(x.Ig, 7.2e9);
    expectRelative(y.Ig, 3.2e9);
    // The literals carry ten digits, hence the wider 1e-8. They use the unrounded bar area π·22²/4
    // = 380.1327 mm²; the rounded 380.13 would be off by about 7e-6 and fail.
    expectRelative(x.Ise, 200625597.5, 1e-8);
    expectRelative(y.Ise, 72225215.11, 1e-8);
    expectRelative(modulusBeton(30), 25742.9602027, 1e-10);
}

// M1 carries the curvature in its sign, negative for single and positive for double, and is empty
// when unknown. EI is in N·mm² and Pc in kN. Formula A is 0.4·Ec·Ig / (1 + βdns); B is (0.2·Ec·Ig
// + Es·Ise) / (1 + βdns).
struct HandCase {
    const char* name;
    Sumbu sumbu;
    RumusEI ei;
    double lu, Pu, M2;
    std::optional<double> M1;
    double EI, Pc, Cm, delta, Mc;
};

// Worked apart from the engine, step by step as the code writes the method.
const HandCase HAND_CASES[] = {
    {"x, single curvature, (a)", Sumbu::X, RumusEI::A, 6000, 2000, 300, -150, 4.633732836e13,
     12703.64167, 0.8, 1.0125474392, 303.7642317592},
    {"x, single curvature, (b)", Sumbu::X, RumusEI::B, 6000, 2000, 300, -150, 4.824686387e13,
     13227.15167, 0.8, 1.0020109241, 300.6032772152},
    {"x, double curvature, (a)", Sumbu::X, RumusEI::A, 8000, 4000, 300, 150, 4.633732836e13,
     7145.798437, 0.4, 1.5770341559, 473.1102467684},
    {"y, single curvature, (a)", Sumbu::Y, RumusEI::A, 4500, 2000, 120, -60, 2.059436816e13,
     10037.44527, 0.8, 1.0894312052, 130.7317446216},
    // A negative M2 keeps its sign; M1 positive is double curvature whatever that sign.
    {"y, double curvature, (b)", Sumbu::Y, RumusEI::B, 6000, 3000, -120, 60, 1.932533597e13,
     5298.150582, 0.4, 1.6325226540, -195.9027184746},
    {"y, M1 missing, (b)", Sumbu::Y, RumusEI::B, 4500, 2000, 120, std::nullopt, 1.932533597e13,
     9418.934367, 1.0, 1.3949290498, 167.3914859707},
};

// The first case runs: Pc = π²·EI/lu² = 12703.6 kN, Cm = 0.6 + 0.4·0.5 = 0.8, δ = 0.8 / (1 −
// 2000/(0.75·12703.6)) = 1.01255, Mc = 300·δ = 303.76.
TEST(KelangsinganPembesaran, HandWorkedPerAxis) {
    const DataKolom d = testing::workedExample();
    for (const HandCase& c : HAND_CASES) {
        SCOPED_TRACE(c.name);
        const PembesaranSumbu p =
            perbesarSumbu(braced(c.lu, c.ei), d, c.sumbu, c.Pu, c.M2, c.M1, 0.6);
        EXPECT_TRUE(p.diperbesar);
        EXPECT_TRUE(p.stabil);
        // Every M2 in the table is above its minimum moment, so Cm comes from the end moments. The
        // closest is 120 against 3000 kN · 27 mm = 81 kN·m.
        EXPECT_FALSE(p.minimumMenentukan);
        expectRelative(p.EI, c.EI, 1e-8);
        expectRelative(p.Pc, c.Pc, 1e-8);
        expectRelative(p.Cm, c.Cm, 1e-12);
        // Both optionals are dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(p.delta && p.Mc);
        expectRelative(*p.delta, c.delta);
        expectRelative(*p.Mc, c.Mc);
    }
}

// A 400 × 500 column: r = 150 mm about x, so k·lu/r is lu/150 exactly.
DataKolom column500() {
    DataKolom d = testing::workedExample();
    d.h = 500;
    return d;
}

// The limit is 34 + 12·M1/M2, held at 40: M1 = 150 gives 43 and so 40. A missing M1 gets 22, the
// same as the ratio −1.
struct LimitCase {
    const char* name;
    std::optional<double> M1; // against M2 = 200
    double limit;
};

TEST(KelangsinganBatas, NeglectedUpToTheLimitAndMagnifiedAboveIt) {
    const LimitCase cases[] = {
        {"single curvature, 34 + 12·(−0.5)", -100, 28},
        {"double curvature, 34 + 12·0.5 = 40", 100, 40},
        {"double curvature above 40 is held at 40", 150, 40},
        {"equal end moments, single curvature", -200, 22},
        {"no M1", std::nullopt, 22},
    };
    const DataKolom d = column500();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts k·lu/r exactly on the limit, which still counts as neglected. One millimetre more,
        // 4201/150 = 28.007 in the first case, must switch magnification on.
        const double lu = c.limit * 150;
        const PembesaranSumbu at = perbesarSumbu(braced(lu), d, Sumbu::X, 1000, 200, c.M1, 0.6);
        EXPECT_EQ(at.batas, c.limit);
        EXPECT_EQ(sumbuKolom(braced(lu), d, Sumbu::X).klr, c.limit);
        EXPECT_FALSE(at.diperbesar);
        EXPECT_EQ(at.delta, 1.0);
        EXPECT_EQ(at.Mc, 200.0);
        const PembesaranSumbu above =
            perbesarSumbu(braced(lu + 1), d, Sumbu::X, 1000, 200, c.M1, 0.6);
        EXPECT_TRUE(above.diperbesar);
        // Cm has no lower bound of its own: M1 = 150 gives 0.6 − 0.4·0.75 = 0.3.
        expectRelative(above.Cm, c.M1 ? 0.6 - 0.4 * (*c.M1 / 200) : 1.0, 1e-12);
        EXPECT_GT(above.Pc, 0);
    }
    EXPECT_EQ(batasKelangsingan(-1.0), 22);
    EXPECT_EQ(batasKelangsingan(1.0), 40);
    EXPECT_EQ(batasKelangsingan(0.0), 34);
}

TEST(KelangsinganPembesaran, MissingM1AndEqualEndMomentsTakeCmOne) {
    const DataKolom d = testing::workedExample();
    // With M1 = −300 against M2 = 300 the formula itself gives 0.6 + 0.4 = 1; without M1 the same
    // value has to be assumed.
    for (const std::optional<double> M1 : {std::optional<double>(), std::optional<double>(-300)}) {
        const PembesaranSumbu p = perbesarSumbu(braced(6000), d, Sumbu::X, 2000, 300, M1, 0.6);
        EXPECT_EQ(p.Cm, 1.0);
        EXPECT_EQ(p.batas, 22);
        expectRelative(*p.delta, 1 / (1 - 2000 / (0.75 * 12703.64167)), 1e-8);
    }
}

TEST(KelangsinganPembesaran, MinimumMomentGovernsWithCmOne) {
    // Pu·(15 + 0.03·600) = 2000 kN · 33 mm = 66 kN·m about x, 2000 · 27 mm = 54 about y.
    const DataKolom d = testing::workedExample();
    // M2 = 10 is below the minimum of 66, so the ratio −5/10, which would give Cm = 0.8, is
    // dropped and Cm becomes 1. Mc is then 66·1.26568 = 83.535.
    const PembesaranSumbu x = perbesarSumbu(braced(6000), d, Sumbu::X, 2000, 10, -5, 0.6);
    EXPECT_TRUE(x.minimumMenentukan);
    expectRelative(x.M2min, 66);
    EXPECT_EQ(x.Cm, 1.0);
    expectRelative(*x.delta, 1.2656842990);
    expectRelative(*x.Mc, 83.5351637338);
    // A moment of zero takes the minimum too, in the positive direction.
    const PembesaranSumbu y = perbesarSumbu(braced(4500), d, Sumbu::Y, 2000, 0, std::nullopt, 0.6);
    expectRelative(y.M2min, 54);
    EXPECT_GT(*y.Mc, 54);
    // Just above the minimum the end moments count again.
    const PembesaranSumbu over = perbesarSumbu(braced(6000), d, Sumbu::X, 2000, 70, -35, 0.6);
    EXPECT_FALSE(over.minimumMenentukan);
    expectRelative(over.Cm, 0.8, 1e-12);
}

TEST(KelangsinganPembesaran, DeltaIsAtLeastOne) {
    // Double curvature, small load: Cm / (1 − Pu/0.75Pc) = 0.4 / 0.627 < 1.
    const DataKolom d = testing::workedExample();
    const PembesaranSumbu p = perbesarSumbu(braced(8000), d, Sumbu::X, 2000, 300, 150, 0.6);
    // The flag tells that the slenderness limit was passed, 8000/180 = 44.4 against 40, not that
    // the moment grew.
    EXPECT_TRUE(p.diperbesar);
    expectRelative(p.Cm, 0.4, 1e-12);
    EXPECT_EQ(p.delta, 1.0);
    EXPECT_EQ(p.Mc, 300.0);
    // A tensile load never magnifies, nor flips the sign.
    const PembesaranSumbu t =
        perbesarSumbu(braced(8000), d, Sumbu::X, -500, -40, std::nullopt, 0.6);
    // The formula alone would give 1 / (1 + 500/5359) = 0.915 and shrink the moment.
    EXPECT_EQ(t.delta, 1.0);
    EXPECT_EQ(t.Mc, -40.0);
}

TEST(KelangsinganPembesaran, UnstableAtAndAboveThreeQuartersOfPc) {
    const DataKolom d = testing::workedExample();
    const Kelangsingan s = braced(12000);
    // Pc does not depend on Pu, so a small load serves to fetch it. Taking the engine's own double
    // matters, because the loads below sit on the limit or one representable step beside it, and a
    // rounded literal would miss it.
    const double Pc = perbesarSumbu(s, d, Sumbu::X, 100, 300, -150, 0.6).Pc;
    expectRelative(Pc, 12703.64167 / 4, 1e-8);
    const double limit = 0.75 * Pc;
    // At the limit the denominator 1 − Pu/(0.75·Pc) is zero, and beyond it negative. Neither may
    // yield a δ or an Mc, so both stay empty.
    for (const double Pu : {limit, std::nextafter(limit, 1e9), limit * 1.5}) {
        const PembesaranSumbu p = perbesarSumbu(s, d, Sumbu::X, Pu, 300, -150, 0.6);
        EXPECT_FALSE(p.stabil) << Pu;
        EXPECT_FALSE(p.delta) << Pu;
        EXPECT_FALSE(p.Mc) << Pu;
    }
    const PembesaranSumbu below =
        perbesarSumbu(s, d, Sumbu::X, std::nextafter(limit, 0.0), 300, -150, 0.6);
    EXPECT_TRUE(below.stabil);
    ASSERT_TRUE(below.delta);
    EXPECT_TRUE(std::isfinite(*below.delta));
    // One step below the limit the denominator is about 1e-16, so δ is huge yet finite.
    EXPECT_GT(*below.delta, 1e10);
}

TEST(KelangsinganPembesaran, SwayDirectionKeepsTheGivenMoments) {
    const DataKolom d = testing::workedExample();
    Kelangsingan s = braced(12000);
    // About y, 12000/120 = 100 is far past the limit, yet a sway axis is not magnified here and
    // its moment of 100 passes through. The load as a whole is still unstable, because x alone is
    // enough for that.
    s.bergoyangY = true;
    const PembesaranBeban p =
        perbesarBeban(s, d, {{}, 3000, 300, 100, -150, -50, std::nullopt}, true);
    EXPECT_TRUE(p.x.diperbesar);
    EXPECT_FALSE(p.x.stabil);
    EXPECT_TRUE(p.y.bergoyang);
    EXPECT_FALSE(p.y.diperbesar);
    EXPECT_TRUE(p.y.stabil);
    EXPECT_EQ(p.y.delta, 1.0);
    EXPECT_EQ(p.y.Mc, 100.0);
    EXPECT_FALSE(p.stabil());
}

TEST(KelangsinganPembesaran, LoadBetaDnsOverridesTheDefault) {
    const DataKolom d = testing::workedExample();
    Kelangsingan s = braced(6000);
    // Differs from the load's 0.6 so that the two sources can be told apart. EI goes with 1/(1 +
    // βdns), hence the factor 1.6/1.2 when the load gives none.
    s.betaDns = 0.2;
    const PembesaranBeban own = perbesarBeban(s, d, {{}, 2000, 300, 0, -150, {}, 0.6}, false);
    expectRelative(own.x.EI, 4.633732836e13, 1e-8);
    const PembesaranBeban byDefault = perbesarBeban(s, d, {{}, 2000, 300, 0, -150, {}, {}}, false);
    expectRelative(byDefault.x.EI, 4.633732836e13 * 1.6 / 1.2, 1e-8);
    // The weak axis is checked for its stability only, with no moment of the load.
    EXPECT_EQ(own.y.M2, 0);
    EXPECT_TRUE(own.y.stabil);
}

TEST(KelangsinganPembesaran, RefusesWhatIsNoLoad) {
    const DataKolom d = testing::workedExample();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row breaks a single rule: Pu, M2 and M1 must be finite, M1 may not exceed M2 in size
    // (150 against 100), and βdns must lie within 0 to 1.
    struct Bad {
        double Pu, M2;
        std::optional<double> M1;
        double beta;
    };
    for (const Bad& b :
         {Bad{nan, 100, {}, 0.6}, Bad{100, INFINITY, {}, 0.6}, Bad{100, 100, nan, 0.6},
          Bad{100, 100, -150, 0.6}, Bad{100, 100, {}, -0.1}, Bad{100, 100, {}, 1.5}}) {
        EXPECT_THROW(perbesarSumbu(braced(6000), d, Sumbu::X, b.Pu, b.M2, b.M1, b.beta), Refusal);
    }
}

TEST(KelangsinganCek, UnmagnifiedLoadsCheckAsToday) {
    const DataKolom d = testing::workedExample();
    const HasilHitung hasil = Hitung(d);
    const KurvaRencana kurva(hasil);
    // Short, or swaying about both axes: δ = 1 and the check is the one without slenderness.
    Kelangsingan sway = braced(12000);
    sway.bergoyangX = true;
    sway.bergoyangY = true;
    // For the short column 3000/180 = 16.7 about x, below even the lowest limit of 22, so M1 has
    // no influence.
    for (const Kelangsingan& s : {braced(3000), sway}) {
        for (const Load& b : {uniaxial(2000, 300), uniaxial(600, -470), uniaxial(3900, 260, 100)}) {
            const CekLangsing c = cekLangsing(kurva, d, s, b);
            const CekBeban today = kurva.cek(b.Pu, b.Mux);
            EXPECT_EQ(c.pembesaran.x.delta, 1.0);
            // Exact equality is meant: a δ of exactly 1 leaves the moment unchanged to the last
            // bit, so both checks get the same input.
            EXPECT_EQ(c.cek.dcRadial, today.dcRadial);
            EXPECT_EQ(c.cek.dcAksial, today.dcAksial);
            EXPECT_EQ(c.cek.phiPnC, today.phiPnC);
            EXPECT_EQ(c.cek.aman, today.aman);
        }
    }
}

TEST(KelangsinganCek, MagnifiedMomentIsChecked) {
    const DataKolom d = testing::workedExample();
    const KurvaRencana kurva(Hitung(d));
    const CekLangsing c = cekLangsing(kurva, d, braced(6000), uniaxial(2000, 300, -150));
    const CekBeban magnified = kurva.cek(2000, 303.7642317592);
    EXPECT_EQ(c.cek.Mu, *c.pembesaran.x.Mc);
    expectRelative(*c.cek.dcRadial, *magnified.dcRadial, 1e-9);
    expectRelative(*c.cek.dcAksial, *magnified.dcAksial, 1e-9);

    // Unstable: unsafe with no ratios, the design moment at Pu still there.
    const CekLangsing u = cekLangsing(kurva, d, braced(20000), uniaxial(3000, 300, -150));
    EXPECT_FALSE(u.pembesaran.stabil());
    EXPECT_FALSE(u.cek.aman);
    EXPECT_FALSE(u.cek.dcRadial);
    EXPECT_FALSE(u.cek.dcAksial);
    EXPECT_TRUE(u.cek.phiMnPu);
}

// A uniaxial list buckles about the weak axis as the same loads with Muy = 0 do: a load
// between 0.75·Pc about y and 0.75·Pc about x is unstable, and unsafe, in both forms.
TEST(KelangsinganCek, AUniaxialLoadIsUnstableAboutTheWeakAxisToo) {
    const DataKolom d = testing::workedExample();
    const HasilHitung hasil = Hitung(d);
    const KurvaRencana kurva(hasil);
    const PermukaanRencana permukaan(hasil);
    const Kelangsingan s = braced(9000);
    // βdns must match the default that the checks below use, since one load sits exactly on
    // 0.75·PcY. Here Pc is about 5646 kN about x and 2509 about y, so the loads are roughly 941,
    // 3058 and 1882 kN.
    const double PcX = perbesarSumbu(s, d, Sumbu::X, 100, 300, std::nullopt, 0.6).Pc;
    const double PcY = perbesarSumbu(s, d, Sumbu::Y, 100, 0, std::nullopt, 0.6).Pc;
    // Without this order the middle load would not lie between the two limits and the cases would
    // prove nothing.
    ASSERT_LT(PcY, PcX); // b = 400 < h = 600
    struct Case {
        double Pu;
        bool stable;
    };
    for (const Case& c : {Case{0.5 * 0.75 * PcY, true}, Case{0.75 * (PcY + PcX) / 2, false},
                          Case{0.75 * PcY, false}}) {
        SCOPED_TRACE(c.Pu);
        const CekLangsing u = cekLangsing(kurva, d, s, uniaxial(c.Pu, 30));
        Load b = uniaxial(c.Pu, 30);
        b.Muy = 0;
        const CekLangsingBiaksial bi = cekLangsingBiaksial(permukaan, d, s, b);
        EXPECT_EQ(u.pembesaran.stabil(), c.stable);
        EXPECT_EQ(bi.pembesaran.stabil(), c.stable);
        EXPECT_EQ(u.pembesaran.y.stabil, c.stable);
        if (!c.stable) {
            EXPECT_FALSE(u.cek.aman);
            EXPECT_FALSE(bi.cek.aman);
            EXPECT_FALSE(u.cek.dcRadial);
        }
        EXPECT_EQ(u.cek.aman, bi.cek.aman);
    }
}

// These functions report a wrong value, so false means accepted. A length of zero is allowed but a
// factor k of zero is not, and βdns includes both ends of 0 to 1.
TEST(KelangsinganSetelan, ValueDomains) {
    EXPECT_FALSE(salahLu(0));
    EXPECT_FALSE(salahLu(4000));
    EXPECT_TRUE(salahLu(-1));
    EXPECT_TRUE(salahLu(INFINITY));
    EXPECT_FALSE(salahK(0.5));
    EXPECT_TRUE(salahK(0));
    EXPECT_TRUE(salahK(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(salahBetaDns(0));
    EXPECT_FALSE(salahBetaDns(1));
    EXPECT_TRUE(salahBetaDns(1.01));
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

TEST(KelangsinganBiaksial, EachAxisIsMagnifiedOnItsOwnBeforeTheSurfaceCheck) {
    const DataKolom d = testing::workedExample();
    const HasilHitung hasil = Hitung(d);
    const PermukaanRencana permukaan(hasil);
    Kelangsingan s;
    s.aktif = true;
    s.lu = 4500;
    // About x: 4500/180 = 25 ≤ 28 (M1/M2 = −0.5): neglected. About y: 4500/120 = 37.5 > 28:
    // Cm = 0.8, δ = 1.0894312052 (the hand case above), Mcy = 130.73.
    Load b;
    b.Pu = 2000;
    b.Mux = 200;
    b.Muy = 120;
    b.M1x = -100;
    b.M1y = -60;
    const CekLangsingBiaksial c = cekLangsingBiaksial(permukaan, d, s, b);
    EXPECT_FALSE(c.pembesaran.x.diperbesar);
    EXPECT_EQ(c.pembesaran.x.Mc, 200.0);
    ASSERT_TRUE(c.pembesaran.y.Mc);
    EXPECT_NEAR(*c.pembesaran.y.delta, 1.0894312052, 1e-9);
    const CekBiaksial expected = permukaan.cek(2000, 200, *c.pembesaran.y.Mc);
    EXPECT_EQ(c.cek.dcRadial, expected.dcRadial);
    EXPECT_EQ(c.cek.dcMomen, expected.dcMomen);
    EXPECT_EQ(c.cek.aman, expected.aman);
    // Guards against a check that ignores δ: the magnified 130.73 must use up more capacity than
    // the plain 120.
    EXPECT_GT(*c.cek.dcRadial, *permukaan.cek(2000, 200, 120).dcRadial);

    // Unstable about y alone: unsafe, no radial point, the design moment at Pu kept.
    s.lu = 14000;
    // Without sway, x would be unstable as well: 0.75·Pc is about 1750 kN at this length, under
    // the load of 2000. The flag leaves y as the sole cause.
    s.bergoyangX = true;
    const CekLangsingBiaksial u = cekLangsingBiaksial(permukaan, d, s, b);
    EXPECT_TRUE(u.pembesaran.x.stabil);
    EXPECT_FALSE(u.pembesaran.y.stabil);
    EXPECT_FALSE(u.cek.aman);
    EXPECT_FALSE(u.cek.dcRadial);
    EXPECT_TRUE(u.cek.phiMnPu);
}

} // namespace
} // namespace kolom
