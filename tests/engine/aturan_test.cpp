// The current rule sets beside the legacy rules: β1, φ from the net tensile
// strain, the concrete displaced by bars, the tension-controlled point.

#include "engine/hitung.h"
#include "engine/material.h"
#include "engine/solver.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kolom {
namespace {

// Takes the built-in section and replaces only the rule set, fy and both reduction factors,
// because the factors are fields of the input: changing aturan alone would leave φ at the old
// values.
DataKolom worked(Aturan a, double fy = 400) {
    DataKolom d = builtInDefaults();
    d.aturan = a;
    d.fy = fy;
    d.phiKolom = faktorReduksiKode(a).kolom;
    d.phiBalok = faktorReduksiKode(a).balok;
    return d;
}

// Both curves lose 0.05 per 7 MPa and stop at 0.65, but the legacy slope starts at 30 MPa and
// meets 0.65 smoothly at 58. The current one starts at 28 and jumps at 55: the slope alone would
// give 0.85 − 0.05·27/7 = 0.657 there, while 0.65 is expected.
TEST(Beta1Aturan, CurrentCodesStepFrom28To55MPa) {
    struct Case {
        double fc, current, legacy;
    };
    const Case cases[] = {
        {20, 0.85, 0.85},
        {28, 0.85, 0.85},
        {29, 0.85 - 0.05 / 7, 0.85},
        {30, 0.85 - 0.1 / 7, 0.85},
        {35, 0.80, 0.85 - 0.25 / 7},
        {42, 0.75, 0.85 - 0.6 / 7},
        {54, 0.85 - 1.3 / 7, 0.85 - 1.2 / 7},
        {55, 0.65, 0.85 - 1.25 / 7},
        {58, 0.65, 0.85 - 1.4 / 7},
        {70, 0.65, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fc);
        EXPECT_NEAR(Beta1(c.fc, Aturan::SNI2847_2019), c.current, 1e-15);
        EXPECT_NEAR(Beta1(c.fc, Aturan::ACI318_19), c.current, 1e-15);
        EXPECT_NEAR(Beta1(c.fc, Aturan::Lama), c.legacy, 1e-15);
        // Exact equality, since the one-argument form must stay the legacy curve to the last bit.
        EXPECT_EQ(Beta1(c.fc, Aturan::Lama), Beta1(c.fc));
    }
}

TEST(PhiRegangan, CompressionControlledTransitionTensionControlled) {
    // fy = 500 MPa: εty = 0.0025; the limit is 0.005 (SNI) or 0.0055 (ACI).
    struct Case {
        double epsT, sni, aci;
    };
    // The rows at 0.0025, 0.005 and 0.0055 pin the ends of the intervals, and a negative strain
    // means the deepest bar is compressed. The infinite strains must land on a plateau;
    // interpolating them would not give a usable factor.
    const Case cases[] = {
        {-0.003, 0.65, 0.65},
        {0, 0.65, 0.65},
        {0.0025, 0.65, 0.65},
        {0.00375, 0.65 + 0.25 * 0.5, 0.65 + 0.25 * 1.25 / 3},
        {0.005, 0.90, 0.65 + 0.25 * 2.5 / 3},
        {0.0055, 0.90, 0.90},
        {0.02, 0.90, 0.90},
        {INFINITY, 0.90, 0.90},
        {-INFINITY, 0.65, 0.65},
    };
    DataKolom sni = worked(Aturan::SNI2847_2019, 500);
    DataKolom aci = worked(Aturan::ACI318_19, 500);
    EXPECT_DOUBLE_EQ(regBatasTarik(500, Aturan::SNI2847_2019), 0.005);
    EXPECT_DOUBLE_EQ(regBatasTarik(500, Aturan::ACI318_19), 0.0055);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.epsT);
        EXPECT_NEAR(phiRegangan(c.epsT, sni), c.sni, 1e-15);
        EXPECT_NEAR(phiRegangan(c.epsT, aci), c.aci, 1e-15);
    }
    // The factors come from the fields, not from constants.
    sni.phiKolom = 0.6;
    sni.phiBalok = 0.8;
    EXPECT_DOUBLE_EQ(phiRegangan(0.001, sni), 0.6);
    // Halfway through the SNI transition again, now between the changed factors: 0.6 + 0.5·(0.8 −
    // 0.6) = 0.7.
    EXPECT_DOUBLE_EQ(phiRegangan(0.00375, sni), 0.7);
    EXPECT_DOUBLE_EQ(phiRegangan(0.006, sni), 0.8);
}

TEST(PhiRegangan, AYieldStrainBeyondTheLimitStepsWithoutDividingByZero) {
    DataKolom d = worked(Aturan::SNI2847_2019, 1200); // εty = 0.006 > 0.005
    EXPECT_EQ(phiRegangan(0.0055, d), d.phiKolom);
    EXPECT_EQ(phiRegangan(0.006, d), d.phiKolom);
    EXPECT_EQ(phiRegangan(0.0061, d), d.phiBalok);
}

// Compression positive, moments about mid-depth, stresses clipped at ±fy and the
// displaced concrete deducted from bars inside the block: the code's formulas
// written out once more, apart from the engine's passes.
struct HandPoint {
    double Pn; // kN
    double Mn; // kN·m
};

// Works in N and mm and converts at the end. It needs c > 0 and at least two layers, since it
// divides by c and by ny − 1.
HandPoint handAt(double c, const DataKolom& d) {
    // Follows the slope alone, without the step at 55 MPa, so it agrees with the current sets' β1
    // only outside the range from 55 to 56 MPa.
    const double b1 = d.fc <= 28 ? 0.85 : std::max(0.65, 0.85 - 0.05 * (d.fc - 28) / 7);
    // The block cannot be deeper than the section; for a large c the whole depth is compressed.
    const double a = std::min(b1 * c, d.h);
    const double bar = M_PI * d.dia * d.dia / 4;
    const double spacing = (d.h - 2 * d.cy) / (d.ny - 1);
    double P = 0.85 * d.fc * d.b * a;
    // The block's centre lies a/2 below the compressed face, so its arm about mid-depth is h/2 −
    // a/2.
    double M = P * (d.h - a) / 2;
    for (int i = 0; i < static_cast<int>(d.ny); ++i) {
        const double y = d.cy + i * spacing;
        // The first and last layers hold nx bars; the layers between have only the two side bars.
        const double area = (i == 0 || i == d.ny - 1 ? d.nx : 2) * bar;
        // Strain is linear from 0.003 at the compressed face to zero at depth c. For c = 330 and y
        // = 550 this gives 600·(330 − 550)/330 = −400 MPa, exactly yield for fy = 400, which is
        // what makes that depth the balanced one.
        double stress = std::clamp(ES * 0.003 * (c - y) / c, -d.fy, d.fy);
        if (y < a)
            stress -= 0.85 * d.fc;
        P += stress * area;
        // A bar below mid-depth has a negative arm, so its tension, also negative, adds to the
        // moment.
        M += stress * area * (d.h / 2 - y);
    }
    return {P / 1e3, M / 1e6};
}

// Returns the first match, so it suits labels that occur once; "--" and "++" can repeat. The label
// must exist, and the reference points into r, which has to outlive it.
const KurvaRow& rowLabelled(const HasilHitung& r, const std::string& label) {
    const auto it = std::find_if(r.Kurva.begin(), r.Kurva.end(),
                                 [&](const KurvaRow& k) { return k.label == label; });
    EXPECT_NE(it, r.Kurva.end()) << label;
    return *it;
}

// A missing label yields Kurva.size(), so callers check the result before indexing. The same index
// serves KurvaR, whose rows run parallel to Kurva.
std::size_t indexLabelled(const HasilHitung& r, const std::string& label) {
    return static_cast<std::size_t>(
        std::find_if(r.Kurva.begin(), r.Kurva.end(),
                     [&](const KurvaRow& k) { return k.label == label; }) -
        r.Kurva.begin());
}

TEST(HandCheck, BalancedAndTensionControlledPointsOfTheWorkedExample) {
    // d = 550 mm; balanced c = 550·0.003/(0.003 + 0.002) = 330 mm; tension-controlled
    // c = 550·0.003/0.008 = 206.25 mm (SNI), 550·0.003/0.0085 mm (ACI, fy = 500).
    struct Case {
        Aturan aturan;
        double fy;
        const char* label;
        double c;
        double Pn, Mn, phi; // by hand, kN and kN·m to 0.01
    };
    const Case cases[] = {
        {Aturan::SNI2847_2019, 400, "Kondisi Balans", 330, 2837.79, 768.01, 0.65},
        {Aturan::SNI2847_2019, 400, "Batas tarik", 206.25, 1392.22, 693.75, 0.90},
        {Aturan::ACI318_19, 400, "Batas tarik", 206.25, 1392.22, 693.75, 0.90},
        {Aturan::SNI2847_2019, 500, "Batas tarik", 206.25, 1247.07, 758.84, 0.90},
        {Aturan::ACI318_19, 500, "Batas tarik", 550 * 0.003 / 0.0085, 1099.88, 739.16, 0.90},
        {Aturan::ACI318_19, 500, "Kondisi Balans", 300, 2499.13, 836.55, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(aturanName(c.aturan)) + " fy " + std::to_string(c.fy) + " " +
                     c.label);
        const DataKolom d = worked(c.aturan, c.fy);
        const HasilHitung r = Hitung(d);
        const HandPoint hand = handAt(c.c, d);
        // The typed numbers check handAt first, to half of their last decimal; only then is handAt
        // used at full precision to judge the engine. An error in the helper therefore cannot pass
        // unnoticed as agreement.
        EXPECT_NEAR(hand.Pn, c.Pn, 0.005);
        EXPECT_NEAR(hand.Mn, c.Mn, 0.005);
        const std::size_t i = indexLabelled(r, c.label);
        ASSERT_LT(i, r.Kurva.size());
        EXPECT_NEAR(r.Kurva[i].Pn, hand.Pn, 1e-6 * std::fabs(hand.Pn));
        EXPECT_NEAR(r.Kurva[i].Mn, hand.Mn, 1e-6 * std::fabs(hand.Mn));
        // At the balanced point the deepest bar strains by exactly the yield strain, the lower end
        // of the transition, so φ is still the column factor.
        EXPECT_DOUBLE_EQ(r.KurvaR[i].phi, c.phi);
        EXPECT_DOUBLE_EQ(r.KurvaR[i].phiPn, r.Kurva[i].Pn * c.phi);
    }
}

TEST(HitungAturan, WorkedExampleUnderEachSet) {
    for (Aturan a : ALL_ATURAN) {
        SCOPED_TRACE(std::string(aturanName(a)));
        for (double fy : {400.0, 500.0}) {
            const DataKolom d = worked(a, fy);
            const HasilHitung r = Hitung(d);
            const bool kini = a != Aturan::Lama;
            // The current sets add one row to the legacy nine, the tension-controlled point. The
            // first and last rows, pure compression and pure tension, have no entry in points,
            // hence nTitik − 2 below.
            ASSERT_EQ(r.nTitik, kini ? 10 : 9);
            ASSERT_EQ(r.Kurva.size(), static_cast<std::size_t>(r.nTitik));
            ASSERT_EQ(r.points.size(), static_cast<std::size_t>(r.nTitik - 2));
            // Descending load, "Full tarik" last, the balanced row where the legacy rules have it.
            for (std::size_t i = 1; i < r.Kurva.size(); ++i)
                EXPECT_GT(r.Kurva[i - 1].Pn, r.Kurva[i].Pn) << i;
            EXPECT_EQ(r.Kurva.back().label, "Full tarik");
            // Row numbers count from 1, so row 5 is Kurva[4]. SolvedPoint::row follows the same
            // rule, and each lookup through it subtracts one.
            EXPECT_EQ(barisBalans(r), 5);
            EXPECT_EQ(r.Kurva[4].label, "Kondisi Balans");
            // Searched by kind because points stand in the order they were solved, which need not
            // be the order of the rows.
            const auto batas = std::find_if(r.points.begin(), r.points.end(), [](const auto& p) {
                return p.kind == JenisTitik::BatasTarik;
            });
            if (!kini) {
                EXPECT_EQ(batas, r.points.end());
                continue;
            }
            ASSERT_NE(batas, r.points.end());
            const double limit = a == Aturan::ACI318_19 ? fy / ES + 0.003 : 0.005;
            EXPECT_DOUBLE_EQ(batas->solution.epsT, limit);
            // The layer table's strain of the deepest layer is that limit too.
            EXPECT_NEAR(batas->solution.layers.back().regLapis, limit, 1e-15);
            EXPECT_EQ(r.Kurva[static_cast<std::size_t>(batas->row - 1)].label, "Batas tarik");
            // Pure bending is solved last and the tension limit just before it, wherever their
            // loads place them in the table.
            EXPECT_EQ(r.points.back().kind, JenisTitik::BalokMurni);
            EXPECT_EQ(r.points[r.points.size() - 2].kind, JenisTitik::BatasTarik);
            // φ from the strain of every solved point.
            for (const SolvedPoint& p : r.points)
                EXPECT_DOUBLE_EQ(r.KurvaR[static_cast<std::size_t>(p.row - 1)].phi,
                                 phiRegangan(p.solution.epsT, d))
                    << p.row;
            EXPECT_EQ(r.KurvaR.front().phi, 0.65);
            EXPECT_EQ(r.KurvaR.back().phi, 0.90);
            // Exactly zero: the row holds the load asked for, not the small remainder an iteration
            // would leave.
            EXPECT_EQ(rowLabelled(r, "Balok Murni").Pn, 0);
        }
    }
}

// The table's loads follow from a few values: the cap is 0.8·7828.3 ≈ 6262.7, the "--" rows split
// the way from there to 2837.8 into thirds, and the "++" rows are two thirds and one third of
// 2837.8. The tension limit comes from its strain and is sorted in between.
TEST(HitungAturan, SniWorkedExampleToOneDecimal) {
    const HasilHitung r = Hitung(worked(Aturan::SNI2847_2019));
    struct Row {
        const char* label;
        double Pn, Mn, phi;
    };
    // The "++" row above the limit lies in the transition: εt = 0.003637.
    const Row expected[] = {
        {"Pn0", 7828.3, 0.0, 0.65},
        {"PnMax dan Mn e-min", 6262.7, 369.1, 0.65},
        {"--", 5121.0, 558.7, 0.65},
        {"--", 3979.4, 683.7, 0.65},
        {"Kondisi Balans", 2837.8, 768.0, 0.65},
        {"++", 1891.9, 735.5, 0.65 + 0.25 * (0.003637 - 0.002) / 0.003},
        {"Batas tarik", 1392.2, 693.8, 0.90},
        {"++", 945.9, 636.3, 0.90},
        {"Balok Murni", 0.0, 464.3, 0.90},
        {"Full tarik", -1824.6, 0.0, 0.90},
    };
    ASSERT_EQ(r.Kurva.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r.Kurva[i].label, expected[i].label);
        EXPECT_NEAR(r.Kurva[i].Pn, expected[i].Pn, 0.05);
        EXPECT_NEAR(r.Kurva[i].Mn, expected[i].Mn, 0.05);
        // Looser than rounding alone needs: the strain in the "++" row is given to six decimals,
        // which shifts φ by about 4e-5 at most.
        EXPECT_NEAR(r.KurvaR[i].phi, expected[i].phi, 2e-4);
    }
}

TEST(HitungAturan, TensionControlledPointBelowPureBendingStaysAboveFullTension) {
    // A lightly sized, heavily reinforced section: at εt = 0.005 the steel outpulls the block.
    DataKolom d{250, 300, 50, 50, 32, 3, 2, 400, 15, 0.65, 0.9, 1, 0, 0};
    d.aturan = Aturan::SNI2847_2019;
    const HasilHitung r = Hitung(d);
    std::vector<std::string> labels;
    for (const KurvaRow& k : r.Kurva)
        labels.push_back(k.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Pn0", "PnMax dan Mn e-min", "--", "Kondisi Balans",
                                                "++", "Balok Murni", "Batas tarik", "Full tarik"}));
    // Here c = 250·0.003/0.008 = 93.75 mm. The block gives about 254 kN and the upper bars 645 kN,
    // against 965 kN of tension in the lower ones, leaving about −66 kN.
    EXPECT_LT(r.Kurva[6].Pn, 0);
    // Pure bending lies in the transition, below the limit.
    EXPECT_GT(r.KurvaR[5].phi, 0.65);
    EXPECT_LT(r.KurvaR[5].phi, 0.90);
    std::vector<int> rows;
    for (const SolvedPoint& p : r.points)
        rows.push_back(p.row);
    // Solving order against row order: cap, balanced, "--", "++", tension limit, pure bending. The
    // last two swap rows because the limit's load is below zero, so code that pairs points with
    // rows must go through row.
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 3, 5, 7, 6}));
}

// A current set has six fixed rows plus one "--" and one "++" row per added step, so MAX_TAMBAHAN
// steps must fill MAX_TITIK exactly. The number of layers adds no rows.
TEST(HitungAturan, LargestCaseFillsAllFiftyRows) {
    DataKolom d = worked(Aturan::ACI318_19);
    d.ny = 100;
    d.nTambahan = MAX_TAMBAHAN;
    const HasilHitung r = Hitung(d);
    EXPECT_EQ(r.nTitik, MAX_TITIK);
    EXPECT_EQ(r.Kurva.size(), static_cast<std::size_t>(MAX_TITIK));
    EXPECT_EQ(r.points.size(), 48u);
}

TEST(DisplacedConcrete, ALayerInsideTheBlockCarriesItsStressLessTheConcretes) {
    const DataKolom d = worked(Aturan::SNI2847_2019);
    const std::vector<Lapis> layers = LayerTul_Rodidize(d);
    const Solution s = Hitung_Balans(d, layers);
    // The block depth is rebuilt from the solved c with the same set's β1, so the test sorts
    // layers by the edge that the solver used.
    const double a = Beta1(d.fc, d.aturan) * s.c;
    int inside = 0;
    for (const LayerResult& l : s.layers) {
        const double steel = fSteel(l.regLapis, d.fy);
        if (l.yLapis < a) {
            ++inside;
            // Layer forces count tension as positive, so a compressed layer is negative, and
            // fSteel supplies a magnitude. The deduction shrinks the compression.
            EXPECT_DOUBLE_EQ(l.gayaLapis, -(steel - 0.85 * d.fc) * l.AsLapis) << l.yLapis;
        } else {
            EXPECT_DOUBLE_EQ(std::fabs(l.gayaLapis), steel * l.AsLapis) << l.yLapis;
        }
    }
    // Proves that the branch for layers inside the block was really taken.
    EXPECT_EQ(inside, 2);
    // Under the legacy rules the same layers carry their full steel stress.
    DataKolom lama = d;
    lama.aturan = Aturan::Lama;
    // The temporary Solution lives for the whole loop because the range is a direct member of it;
    // a layers() accessor returning a reference would not keep it alive.
    for (const LayerResult& l : Hitung_Balans(lama, layers).layers)
        EXPECT_DOUBLE_EQ(std::fabs(l.gayaLapis), fSteel(l.regLapis, d.fy) * l.AsLapis);
}

class BarAtTheBlocksEdge : public ::testing::Test {
protected:
    DataKolom d = worked(Aturan::SNI2847_2019);
    std::vector<Lapis> layers = LayerTul_Rodidize(d);
    double beta = Beta1(d.fc, d.aturan);
    double r = d.dia / 2;
    // The depths at which the block's edge reaches the second layer's bars, their centres
    // and their far side.
    double enter = (layers[1].yLapis - r) / beta;
    double centre = layers[1].yLapis / beta;
    double leave = (layers[1].yLapis + r) / beta;
};

TEST_F(BarAtTheBlocksEdge, TheForcesAreContinuousWhereTheBlockRunsOverABar) {
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::Lama}) {
        DataKolom rules = d;
        rules.aturan = a;
        for (double c : {enter, centre, leave}) {
            SCOPED_TRACE(std::string(aturanName(a)) + " c " + std::to_string(c));
            const Resultant lo = gayaDalam(std::nextafter(c, 0.0), rules, layers);
            const Resultant hi = gayaDalam(std::nextafter(c, 1e9), rules, layers);
            EXPECT_NEAR(lo.Pn, hi.Pn, 1e-6);
            EXPECT_NEAR(lo.Mn, hi.Mn, 1e-3);
        }
    }
}

TEST_F(BarAtTheBlocksEdge, HalfTheBarIsDisplacedWhenTheEdgeMeetsItsCentre) {
    // The displaced concrete is the layer's force less the same layer's steel alone, which
    // the legacy rules give where their β1 is the same: so for concrete up to 28 MPa.
    DataKolom soft = d;
    soft.fc = 25;
    DataKolom bare = soft;
    bare.aturan = Aturan::Lama;
    ASSERT_EQ(Beta1(soft.fc, soft.aturan), Beta1(bare.fc, bare.aturan));
    const double b1 = Beta1(soft.fc, soft.aturan);
    const std::vector<Lapis> one{layers[1]};
    auto displaced = [&](double a) {
        return gayaDalam(a / b1, bare, one).Pn - gayaDalam(a / b1, soft, one).Pn;
    };
    const double y = layers[1].yLapis;
    const double bar = 0.85 * soft.fc * layers[1].AsLapis;
    EXPECT_NEAR(displaced((y - r) * (1 - 1e-9)), 0, 1e-9 * bar);
    EXPECT_NEAR(displaced(y), bar / 2, 1e-9 * bar);
    EXPECT_NEAR(displaced((y + r) * (1 + 1e-9)), bar, 1e-9 * bar);
    // A quarter of the diameter in: the segment of height r/2, (2π/3 − √3/2)/(2π) of the bar.
    const double quarter = (2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2) / (2 * std::numbers::pi);
    EXPECT_NEAR(displaced(y - r / 2), quarter * bar, 1e-9 * bar);
}

TEST_F(BarAtTheBlocksEdge, ALoadWhileTheEdgeCrossesABarIsSolvedOnTheSurface) {
    const double from = gayaDalam(enter, d, layers).Pn;
    const double to = gayaDalam(leave, d, layers).Pn;
    ASSERT_LT(from, to);
    for (double fraction : {0.01, 0.5, 0.99}) {
        SCOPED_TRACE(fraction);
        const double P = from + fraction * (to - from);
        const Solution s = iterasi_cariM(P, d, layers);
        EXPECT_LT(s.passes, 200);
        EXPECT_GT(s.c, enter);
        EXPECT_LT(s.c, leave);
        const Resultant at = gayaDalam(s.c, d, layers);
        EXPECT_NEAR(at.Pn, P, 1e-3);
        EXPECT_NEAR(at.Mn, s.Mn, 0.1);
    }
}

// Sections whose balanced resultant is a tension: little concrete against heavy steel.
TEST(HitungAturan, ABalancedPointInTensionKeepsItsSign) {
    struct Case {
        DataKolom d;
        double Pn, Mn; // kN, kN·m, the balanced row; NAN: only the signs and sums are checked
    };
    const Case cases[] = {
        {{632, 168, 27, 40, 22, 8, 5, 520, 45, 0.65, 0.8, 0, -2836.404, 0}, -35.6, 175.7},
        {{250, 150, 30, 30, 25, 3, 3, 500, 20, 0.65, 0.9, 2, 0, 0}, NAN, NAN},
        {{300, 200, 40, 40, 32, 4, 2, 550, 25, 0.65, 0.9, 1, 0, 0}, NAN, NAN},
    };
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19}) {
        for (const Case& c : cases) {
            DataKolom d = c.d;
            d.aturan = a;
            SCOPED_TRACE(std::string(aturanName(a)) + " h " + std::to_string(d.h));
            const HasilHitung r = Hitung(d);
            const int row = barisBalans(r);
            const KurvaRow& k = r.Kurva[static_cast<std::size_t>(row - 1)];
            ASSERT_EQ(k.label, "Kondisi Balans");
            if (!std::isnan(c.Pn)) {
                EXPECT_NEAR(k.Pn, c.Pn, 0.05);
                EXPECT_NEAR(k.Mn, c.Mn, 0.05);
            }
            const Solution& s = r.points[1].solution;
            ASSERT_EQ(r.points[1].kind, JenisTitik::Balans);
            // The row is the section's resultant at the balanced depth ...
            const Resultant at = gayaDalam(s.c, d, r.layers);
            EXPECT_LT(at.Pn, 0);
            EXPECT_NEAR(s.Pn, at.Pn, 1e-6 * std::fabs(at.Pn));
            EXPECT_NEAR(s.Mn, at.Mn, 1e-6 * std::fabs(at.Mn));
            // ... and the report's steel total, Cc − Pn, is the sum of the layer forces.
            double sum = 0;
            for (const LayerResult& l : s.layers)
                sum += l.gayaLapis;
            EXPECT_NEAR(s.Cc - s.Pn, sum, 1e-6 * std::fabs(sum));
        }
    }
    // The legacy rules mirror a balanced point in tension into compression.
    int inTension = 0;
    for (const Case& c : cases) {
        const HasilHitung r = Hitung(c.d);
        const Solution& s = r.points[1].solution;
        const Resultant at = gayaDalam(s.c, c.d, r.layers);
        inTension += at.Pn < 0 ? 1 : 0;
        EXPECT_EQ(s.Pn, std::fabs(at.Pn));
        EXPECT_NEAR(s.Mn, at.Mn + c.d.h * (std::fabs(at.Pn) - at.Pn) / 2, 1e-6 * std::fabs(s.Mn));
    }
    EXPECT_GT(inTension, 0);
}

// The signed resultant can be compared under the legacy rules too, because this section's balanced
// load is a compression and is not mirrored.
TEST(GayaDalamAturan, MatchesTheSolvedPointsUnderEverySet) {
    for (Aturan a : ALL_ATURAN) {
        SCOPED_TRACE(std::string(aturanName(a)));
        const DataKolom d = worked(a);
        const HasilHitung r = Hitung(d);
        for (const SolvedPoint& p : r.points) {
            const Resultant at = gayaDalam(p.solution.c, d, r.layers);
            // A bisected point meets its load within the solver's force tolerance.
            EXPECT_NEAR(at.Pn, p.solution.Pn, TOLERANSI_GAYA + 1e-9 * std::fabs(p.solution.Pn))
                << p.row;
            EXPECT_NEAR(at.Mn, p.solution.Mn, 0.1) << p.row;
        }
    }
}

// Each set is one value: its own id, a distinct name, and a token that names it again
// (none for the legacy rules, whose file has no sixth line).
TEST(RuleSetValue, EverySetIsOneValueWithItsNameAndToken) {
    struct Case {
        Aturan a;
        const char* name;
        const char* token;
        bool current;
    };
    const Case cases[] = {{Aturan::Lama, "lama", "", false},
                          {Aturan::SNI2847_2019, "SNI 2847:2019", "SNI2847-2019", true},
                          {Aturan::ACI318_19, "ACI 318-19", "ACI318-19", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuleSet& r = ruleSet(c.a);
        EXPECT_EQ(r.id, c.a);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.token, c.token);
        // Only the current sets can be found again by token; the legacy one gives no result, so a
        // caller has to handle the empty optional.
        EXPECT_EQ(aturanFromToken(c.token), c.current ? std::optional<Aturan>(c.a) : std::nullopt);
        // The switches go together: both current sets turn on φ by strain, displaced concrete, the
        // extra point and the name in the report, and turn off the absolute value at balance. A
        // set mixing them would fail here.
        EXPECT_EQ(r.phi == AturanPhi::ReganganTarik, c.current);
        EXPECT_EQ(r.betonTergeser, c.current);
        EXPECT_EQ(r.titikBatasTarik, c.current);
        EXPECT_EQ(r.namedInReport, c.current);
        EXPECT_EQ(r.balansMutlak, !c.current);
        EXPECT_EQ(r.faktorPnMax, 0.8);
        // Only ACI ties the limit to fy: 500/200000 + 0.003 = 0.0055. The legacy set also answers
        // 0.005, although it adds no point there.
        EXPECT_EQ(r.regBatasTarik(500), c.a == Aturan::ACI318_19 ? 500 / 200000.0 + 0.003 : 0.005);
    }
}

} // namespace
} // namespace kolom
