/*
 * Pins curve rows, domain reasons and warnings of the engine against fixed numbers and message
 * starts. Most tests copy builtInDefaults(), change a field or two and run Hitung, checkDomain or
 * checkWarnings on the copy. Kurva and KurvaR are read by the same index, from pure compression
 * down to full tension, while points lists the solved rows in solving order. Inputs out of domain
 * are seen from both sides: as a list of reasons from checkDomain and as a Refusal thrown by
 * Hitung.
 */
#include "engine/domain.h"
#include "engine/hitung.h"

#include "engine/refusal.h"
#include "engine/section.h"

#include "fixtures.h"
#include <cmath>
#include <gtest/gtest.h>

namespace kolom {
namespace {

TEST(Hitung, WorkedExampleBothCurvesToOneDecimal) {
    // The window starts from it, so the tests that type into the window start there too.
    EXPECT_EQ(builtInDefaults(), testing::workedExample());
    const HasilHitung r = Hitung(testing::workedExample());
    struct Row {
        const char* label;
        double Pn, Mn, phiPn, phiMn, phi;
    };
    const Row expected[] = {
        {"Pn0", 7828.3, 0.0, 5088.4, 0.0, 0.65},
        {"PnMax dan Mn e-min", 6262.7, 393.6, 4070.7, 255.8, 0.65},
        {"--", 5156.4, 575.0, 3351.7, 373.8, 0.65},
        {"--", 4050.2, 696.5, 2632.7, 452.7, 0.65},
        {"Kondisi Balans", 2944.0, 780.4, 1913.6, 507.2, 0.65},
        {"++", 1962.7, 748.3, 1275.7, 486.4, 0.65},
        {"++", 981.3, 646.1, 637.9, 420.0, 0.65},
        {"Balok Murni", 0.0, 464.8, 0.0, 371.9, 0.80},
        {"Full tarik", -1824.6, 0.0, -1459.7, 0.0, 0.80},
    };
    // The asserts stop the test here, since the loop below would index past a shorter table.
    ASSERT_EQ(r.nTitik, 9);
    ASSERT_EQ(r.Kurva.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r.Kurva[i].label, expected[i].label);
        // 0.05 is half of the last decimal in the expected table.
        EXPECT_NEAR(r.Kurva[i].Pn, expected[i].Pn, 0.05);
        EXPECT_NEAR(r.Kurva[i].Mn, expected[i].Mn, 0.05);
        EXPECT_NEAR(r.KurvaR[i].phiPn, expected[i].phiPn, 0.05);
        EXPECT_NEAR(r.KurvaR[i].phiMn, expected[i].phiMn, 0.05);
        EXPECT_NEAR(r.KurvaR[i].phi, expected[i].phi, 1e-12);
    }
    // 0.1 · 30 MPa · 400 mm · 600 mm = 720 kN; in the table just the last two rows lie below it,
    // which is why they alone have φ = 0.80.
    EXPECT_DOUBLE_EQ(r.Pbatas, 720);
    // The balanced row sits at index 2 + nTambahan, here 2 + 2 = 4.
    EXPECT_EQ(r.Pnb, r.Kurva[4].Pn);
}

TEST(Hitung, PointsAreSolvedBalancedFirstThenTheZones) {
    const HasilHitung r = Hitung(builtInDefaults());
    std::vector<int> rows;
    for (const SolvedPoint& p : r.points)
        rows.push_back(p.row);
    // Row numbers count from 1. Rows 1 and 9, the two pure axial ends, are absent because they are
    // not solved as points.
    EXPECT_EQ(rows, (std::vector<int>{2, 5, 3, 4, 6, 7, 8}));

    DataKolom one = builtInDefaults();
    one.nTambahan = 1;
    rows.clear();
    for (const SolvedPoint& p : Hitung(one).points)
        rows.push_back(p.row);
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 3, 5, 6}));

    DataKolom none = builtInDefaults();
    none.nTambahan = 0;
    const HasilHitung z = Hitung(none);
    ASSERT_EQ(z.nTitik, 5);
    // Without extra points there are 5 rows; less the two axial ends, PnMax, balance and pure
    // bending remain.
    EXPECT_EQ(z.points.size(), 3u);
    EXPECT_EQ(z.Kurva[2].label, "Kondisi Balans");
}

TEST(Hitung, ExtraPointsDivideTheLoadRangesEvenly) {
    DataKolom one = builtInDefaults();
    one.nTambahan = 1;
    const HasilHitung r = Hitung(one);
    // n extra points split a range into n + 1 equal steps, so a single one lands on the midpoint.
    // The lower range ends at Pn = 0, hence the plain half below.
    EXPECT_NEAR(r.Kurva[2].Pn, (r.Kurva[1].Pn + r.Kurva[3].Pn) / 2, 1e-9);
    EXPECT_NEAR(r.Kurva[4].Pn, r.Kurva[3].Pn / 2, 1e-9);
    EXPECT_EQ(r.Kurva[4].label, "++");
}

TEST(Hitung, ReductionFactorMovesLinearlyBelowPbatas) {
    DataKolom five = builtInDefaults();
    five.nTambahan = 5;
    const HasilHitung r = Hitung(five);
    ASSERT_EQ(r.nTitik, 15);
    // With five extra points balance is at index 7 and the "++" rows fill 8 to 12. The last one
    // carries Pnb / 6 = 2944.0 / 6 = 490.7 kN.
    const KurvaRow& last = r.Kurva[12];
    EXPECT_EQ(last.label, "++");
    EXPECT_NEAR(last.Pn, 490.7, 0.05);
    EXPECT_LT(last.Pn, r.Pbatas);
    EXPECT_NEAR(r.KurvaR[12].phi, 0.8 - last.Pn * 0.15 / 720, 1e-12);
    EXPECT_NEAR(r.KurvaR[12].phi, 0.70, 0.005);
    // At Pn = 0 the linear rule gives 0.8, and the tension row is held there instead of rising
    // further with negative Pn.
    EXPECT_EQ(r.KurvaR[13].phi, 0.8);
    EXPECT_EQ(r.KurvaR[14].phi, 0.8);
}

TEST(Hitung, LargestCaseFillsTheTables) {
    const HasilHitung r = Hitung(testing::largestCase());
    // 49 = 5 + 2 · 22, so this also fixes 22 as an accepted nTambahan; 23 is refused further down.
    EXPECT_EQ(r.nTitik, 49);
    EXPECT_EQ(r.points.size(), 47u);
    EXPECT_EQ(r.points.front().solution.layers.size(), 100u);
}

// One altered input with the reasons it must give, in order; a label listed twice means two
// separate reasons.
struct DomainCase {
    const char* what;
    DataKolom d;
    std::vector<std::string> fields; // each reason starts with the field's label
};

// The parameter is a plain function pointer, so the lambdas passed in cannot capture; they use
// INFINITY and NAN rather than a local variable.
DataKolom with(void (*edit)(DataKolom&)) {
    DataKolom d = builtInDefaults();
    edit(d);
    return d;
}

TEST(CheckDomain, NamesEveryOffendingField) {
    const double inf = INFINITY;
    // The cover limits depend on other fields: cy = 300 fails because it must stay below h/2 =
    // 600/2, and cx = 250 lies beyond b/2 = 200.
    const DomainCase cases[] = {
        {"valid", builtInDefaults(), {}},
        {"b zero", with([](DataKolom& d) { d.b = 0; }), {"b ("}},
        {"h negative", with([](DataKolom& d) { d.h = -600; }), {"h ("}},
        {"dia fy fc",
         with([](DataKolom& d) {
             d.dia = 0;
             d.fy = -1;
             d.fc = 0;
         }),
         {"dia.", "fy", "fc"}},
        {"cy at h/2", with([](DataKolom& d) { d.cy = 300; }), {"cy"}},
        {"cx zero", with([](DataKolom& d) { d.cx = 0; }), {"cx"}},
        {"cx beyond b/2", with([](DataKolom& d) { d.cx = 250; }), {"cx"}},
        {"nx one", with([](DataKolom& d) { d.nx = 1; }), {"nx"}},
        {"nx fraction", with([](DataKolom& d) { d.nx = 2.5; }), {"nx"}},
        {"nx 101", with([](DataKolom& d) { d.nx = 101; }), {"nx"}},
        {"ny 101", with([](DataKolom& d) { d.ny = 101; }), {"ny"}},
        {"nTambahan 23", with([](DataKolom& d) { d.nTambahan = 23; }), {"Titik tambahan"}},
        {"nTambahan -1", with([](DataKolom& d) { d.nTambahan = -1; }), {"Titik tambahan"}},
        {"infinite load", with([](DataKolom& d) { d.Pu = INFINITY; }), {"Pu"}},
        {"nan factor", with([](DataKolom& d) { d.phiKolom = NAN; }), {"Faktor reduksi kolom"}},
        {"factors outside (0, 1]",
         with([](DataKolom& d) {
             d.phiKolom = -5;
             d.phiBalok = 7;
             // The negative Pu adds no reason: tension is a valid load.
             d.Pu = -1;
         }),
         {"Faktor reduksi kolom", "Faktor reduksi balok"}},
        {"factor zero, as \"0,65\" reads",
         with([](DataKolom& d) { d.phiKolom = 0; }),
         {"Faktor reduksi kolom"}},
        {"factors of exactly 1", with([](DataKolom& d) { d.phiKolom = d.phiBalok = 1; }), {}},
        {"bar sticking out of both covers",
         with([](DataKolom& d) { d.dia = 500; }),
         {"dia.", "dia."}},
        {"bar sticking out across the depth",
         with([](DataKolom& d) {
             d.cy = 30;
             // The radius of 31 mm exceeds cy = 30 but not cx = 50, so one reason is due. A
             // diameter of 100 gives a radius equal to both covers and passes.
             d.dia = 62;
         }),
         {"dia."}},
        {"bar flush with the faces", with([](DataKolom& d) { d.dia = 100; }), {}},
    };
    for (const DomainCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> reasons = checkDomain(c.d);
        ASSERT_EQ(reasons.size(), c.fields.size());
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the wording free.
        for (std::size_t i = 0; i < reasons.size(); ++i)
            EXPECT_EQ(reasons[i].rfind(c.fields[i], 0), 0u) << reasons[i];
    }
    DataKolom all = builtInDefaults();
    for (Field f : ALL_FIELDS)
        field(all, f) = inf;
    // The total is tied to ALL_FIELDS and its checks; a change to either may move it.
    EXPECT_EQ(checkDomain(all).size(), 14u);
}

TEST(CheckWarnings, UnusualRatiosAndOverlappingBarsAreNamedNotRefused) {
    struct Case {
        const char* what;
        DataKolom d;
        std::vector<std::string> starts;
    };
    const Case cases[] = {
        {"the defaults", builtInDefaults(), {}},
        {"ratio below 1 %",
         with([](DataKolom& d) { d.dia = 10; }),
         {"rasio tulangan \u03C1 = 0.39 %"}},
        {"ratio above 8 %",
         with([](DataKolom& d) {
             // Bars run around the perimeter: 2 · 10 + 2 · 8 = 36 of 1256.6 mm² in 240000 mm² give
             // 18.85 %. The clear gap in x is 300/9 − 40 = −6.7 mm; in y it is 500/9 − 40 > 0, so
             // no third message.
             d.nx = 10;
             d.ny = 10;
             d.dia = 40;
         }),
         {"rasio tulangan \u03C1 = 18.85 %", "jarak bersih tulangan arah-x negatif (-6.7 mm)"}},
        {"bars overlapping across the depth",
         with([](DataKolom& d) {
             // The clear gap is 500/29 − 22 = −4.8 mm, and the 64 bars also push the ratio above 8
             // %.
             d.ny = 30;
             d.dia = 22;
         }),
         {"rasio tulangan", "jarak bersih tulangan arah-y negatif (-4.8 mm)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An input that only warns must pass the domain check, or Hitung would refuse it.
        EXPECT_TRUE(checkDomain(c.d).empty());
        const std::vector<std::string> warnings = checkWarnings(c.d);
        ASSERT_EQ(warnings.size(), c.starts.size());
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_EQ(warnings[i].rfind(c.starts[i], 0), 0u) << warnings[i];
    }
}

// The ratio is that of the bars in the section checked: the inputs' own section gives the
// same messages, a section with fewer bars a lower ratio.
TEST(CheckWarnings, TheRatioCountsTheBarsOfTheSection) {
    const DataKolom d = testing::workedExample();
    EXPECT_EQ(checkWarnings(sectionOf(d), d), checkWarnings(d));
    Section four = sectionOf(d);
    // The bars at (0, 0) and (10, 10) are closer than their diameter, yet the ratio is the sole
    // message expected: spacing is not judged from these positions.
    four.bars = {
        four.bars.front(), four.bars.back(), {0, 0, four.bars[0].As}, {10, 10, four.bars[0].As}};
    // 4 bars of 22 mm in 400 × 600: 4 · 380.13 / 240000 = 0.63 %
    EXPECT_EQ(checkWarnings(four, d),
              std::vector<std::string>{"rasio tulangan \u03C1 = 0.63 % di luar 1\u20138 %"});
    const HasilHitung h = Hitung(d);
    EXPECT_EQ(h.derived.nTul, static_cast<double>(h.section.bars.size()));
}

TEST(Hitung, RefusesOutOfDomainInputsWithEveryReason) {
    DataKolom d = builtInDefaults();
    d.ny = 0;
    d.nTambahan = 30;
    try {
        Hitung(d);
        // Reached only when Hitung returns without throwing.
        FAIL();
    } catch (const Refusal& r) {
        EXPECT_EQ(r.reasons().size(), 2u);
    }
}

TEST(Hitung, ExtremeInputsFinishOrAreRefused) {
    DataKolom huge = builtInDefaults();
    huge.b = huge.h = 100000;
    EXPECT_EQ(Hitung(huge).nTitik, 9);

    DataKolom strong = builtInDefaults();
    strong.fy = 100000;
    EXPECT_THROW(Hitung(strong), Refusal);

    DataKolom overflow = builtInDefaults();
    // Each value is finite, but b · h = 1e400 exceeds the range of a double; the overflow must end
    // in a Refusal, not in infinite results.
    overflow.b = overflow.h = 1e200;
    overflow.cx = overflow.cy = 1e199;
    EXPECT_THROW(Hitung(overflow), Refusal);
}

} // namespace
} // namespace kolom
