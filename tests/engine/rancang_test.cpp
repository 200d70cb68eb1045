/*
 * Checks the reinforcement search against an exhaustive reference: bruteForce computes every
 * admissible layout under every load, ranks the results, and expectBestOfAll requires rancang to
 * return the same leading rows with one thread and with four. The ratios helper chooses between
 * the uniaxial boundary and the design surface per load, so the reference follows the rule of the
 * load list. Further tests pin the admissibility limits at their edges, the order of the
 * candidates, the ring layouts of circular sections, the progress callback and the refusals. Rows
 * are compared for exact equality, so search and reference must evaluate a layout identically.
 */
#include "engine/rancang.h"

#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/kelangsingan.h"
#include "engine/refusal.h"
#include "engine/section.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace kolom {
namespace {

DataKolom worked() {
    return builtInDefaults();
}

// Only the sides and covers change; materials, rules and the typed bars remain those of the
// defaults. The search replaces the typed bars by each candidate's.
DataKolom section(double b, double h, double cx, double cy) {
    DataKolom d = worked();
    d.b = b;
    d.h = h;
    d.cx = cx;
    d.cy = cy;
    return d;
}

// Names the loads B1, B2 and so on in list order and sets Muy to 0.
std::vector<Load> uniaxial(const std::vector<std::pair<double, double>>& loads) {
    std::vector<Load> out;
    for (const auto& [Pu, Mu] : loads)
        out.push_back({"B" + std::to_string(out.size() + 1), Pu, Mu, 0});
    return out;
}

// Every layout of the section checked against every load, no pruning: the
// layouts as the search must see them.
struct Brute {
    TataTulangan tata;
    int jumlah;
    double Ast;
    double dc; // +∞ where a load's ray meets no boundary
    // Index into the load list of the load with the largest ratio; on a tie the earliest load
    // keeps it.
    std::size_t kritis;
    bool aman;
};

// The radial ratio of every load, as the load list checks it: a biaxial list's load with no
// moment about y (once magnified) on a section mirrored about y on the uniaxial boundary.
std::vector<std::optional<double>> ratios(const HasilHitung& h, const std::vector<Load>& loads,
                                          bool biaxial,
                                          const std::optional<Kelangsingan>& slender) {
    std::vector<std::optional<double>> out;
    const KurvaRencana k(h);
    auto onCurve = [&](double Mux, double Muy) {
        // The uniaxial boundary answers only for pure bending about x, so the section must be
        // mirrored about y. A negative Mux additionally needs the mirror about x, because only
        // then do both signs share one capacity. The comparison with 0 is exact: the smallest Muy
        // sends the load to the surface.
        return Muy == 0 && h.section.simetriY && (Mux >= 0 || h.section.simetriX);
    };
    if (biaxial) {
        const PermukaanRencana s(h);
        for (const Load& b : loads) {
            if (slender) {
                const CekLangsingBiaksial c = cekLangsingBiaksial(s, h.data, *slender, b);
                const PembesaranBeban& m = c.pembesaran;
                // Stability is asked first because the magnified moments are dereferenced right
                // after it. An unstable load keeps the ratio of the slender check itself, which
                // may be empty.
                out.push_back(m.stabil() && onCurve(*m.x.Mc, *m.y.Mc)
                                  ? k.cek(b.Pu, *m.x.Mc).dcRadial
                                  : c.cek.dcRadial);
            } else {
                out.push_back(onCurve(b.Mux, b.Muy) ? k.cek(b.Pu, b.Mux).dcRadial
                                                    : s.cek(b.Pu, b.Mux, b.Muy).dcRadial);
            }
        }
    } else {
        for (const Load& b : loads)
            out.push_back(slender ? cekLangsing(k, h.data, *slender, b).cek.dcRadial
                                  : k.cek(b.Pu, b.Mux).dcRadial);
    }
    return out;
}

// Serves as the reference by walking a fixed grid of 2 to 30 bars per side for each diameter,
// keeping what kelayakan admits. Nothing is skipped for being heavier or for failing an earlier
// load.
std::vector<Brute> bruteForce(const PermintaanRancang& p, bool biaxial = false) {
    std::vector<Brute> out;
    for (double dia : p.diameter)
        for (int nx = 2; nx <= 30; ++nx)
            for (int ny = 2; ny <= 30; ++ny) {
                const TataTulangan t{dia, nx, ny};
                if (!kelayakan(p.data, t).layak())
                    continue;
                const HasilHitung h = Hitung(denganTata(p.data, t));
                // The ratio starts at minus infinity so that the first load always replaces it,
                // even with a ratio of 0.
                Brute b{t,
                        static_cast<int>(h.derived.nTul),
                        h.derived.Ast,
                        -std::numeric_limits<double>::infinity(),
                        0,
                        true};
                // Slenderness settings that are present but not active are passed on as none, so
                // the moments stay as given.
                const std::vector<std::optional<double>> r =
                    ratios(h, p.beban, biaxial,
                           p.kelangsingan && p.kelangsingan->aktif ? p.kelangsingan : std::nullopt);
                for (std::size_t i = 0; i < r.size(); ++i) {
                    // A load without a ratio counts as infinitely overloaded. That makes the
                    // layout unsafe and ranks it behind every layout with a finite ratio when the
                    // ratio comes first in the order.
                    const double dc = r[i] ? *r[i] : std::numeric_limits<double>::infinity();
                    // The strict comparison keeps the first of equal ratios, which settles the
                    // index of the critical load.
                    if (dc > b.dc) {
                        b.dc = dc;
                        b.kritis = i;
                    }
                    b.aman = b.aman && dc <= 1 + TOLERANSI_RASIO;
                }
                out.push_back(b);
            }
    return out;
}

// Orders by steel area, then number of bars, then ratio, and finally by diameter and nx, so that
// equal candidates do not change places between runs.
auto rankKey(const Brute& b) {
    return std::make_tuple(b.Ast, b.jumlah, b.dc, b.tata.dia, b.tata.nx);
}

void expectRow(const BarisRancang& row, const Brute& b, std::size_t rank) {
    SCOPED_TRACE("peringkat " + std::to_string(rank + 1));
    EXPECT_EQ(row.tata, b.tata);
    EXPECT_EQ(row.jumlah, b.jumlah);
    EXPECT_EQ(row.Ast, b.Ast);
    // A row may lack its ratio only where the reference is infinite, the case of a load whose ray
    // meets no boundary.
    ASSERT_TRUE(row.dcMaks || std::isinf(b.dc));
    if (row.dcMaks) {
        EXPECT_EQ(*row.dcMaks, b.dc);
    }
    EXPECT_EQ(row.bebanKritis, b.kritis);
    EXPECT_EQ(row.aman, b.aman);
}

struct SmallCase {
    const char* name;
    DataKolom data;
    std::vector<double> diameter;
    std::vector<std::pair<double, double>> loads;
};

void expectBestOfAll(PermintaanRancang p, bool biaxial) {
    const std::vector<Brute> all = bruteForce(p, biaxial);
    // One thread, and more than the machine may have: the same rows.
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        p.utas = threads;
        const HasilRancang got = rancang(p);
        // The candidate count must match before the rows are compared, since a layout missed by
        // either side would shift every later rank. The number computed may be smaller, because
        // the search prunes.
        ASSERT_EQ(got.calon, all.size());
        ASSERT_FALSE(all.empty());
        EXPECT_LE(got.dihitung, got.calon);
        EXPECT_FALSE(got.dibatalkan);

        std::vector<Brute> feasible;
        std::copy_if(all.begin(), all.end(), std::back_inserter(feasible),
                     [](const Brute& b) { return b.aman; });
        ASSERT_FALSE(feasible.empty());
        std::sort(feasible.begin(), feasible.end(),
                  [](const Brute& a, const Brute& b) { return rankKey(a) < rankKey(b); });
        ASSERT_TRUE(got.adaAman);
        // The search returns at most JUMLAH_PILIHAN rows, and fewer when fewer layouts are
        // feasible.
        ASSERT_EQ(got.baris.size(), std::min(feasible.size(), JUMLAH_PILIHAN));
        for (std::size_t i = 0; i < got.baris.size(); ++i)
            expectRow(got.baris[i], feasible[i], i);
        // The public comparison must agree with the order returned: no row may be better than the
        // one before it.
        for (std::size_t i = 1; i < got.baris.size(); ++i)
            EXPECT_FALSE(lebihBaik(got.baris[i], got.baris[i - 1])) << "baris " << i;
    }
}

TEST(RancangSearch, MatchesCheckingEveryLayout) {
    const std::vector<SmallCase> cases = {
        {"worked example, its own load", worked(), {16, 19, 22, 25}, {{2000, 300}}},
        {"worked example, every size, mixed list",
         worked(),
         {DIAMETER_ULIR.begin(), DIAMETER_ULIR.end()},
         {{2000, 300}, {3500, 120}, {-300, 150}, {500, 420}, {0, 250}, {4200, 0}}},
        {"small square, sizes out of order",
         section(300, 300, 45, 45),
         {22, 13, 19, 16},
         {{900, 90}, {-200, 40}, {1500, 20}}},
        {"wide shallow section, pure moments",
         section(700, 350, 60, 55),
         {19, 25, 29},
         {{0, 180}, {0, -260}}},
        {"under SNI rules",
         [] {
             DataKolom d = worked();
             d.aturan = Aturan::SNI2847_2019;
             d.phiBalok = 0.9;
             return d;
         }(),
         {16, 19, 22},
         {{2500, 250}, {800, 330}}},
    };
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectBestOfAll({c.data, c.diameter, uniaxial(c.loads)}, false);
    }
}

// Biaxial loads go against the design surface, those without Muy against the uniaxial
// boundary: a list with a load that has Muy, or one marked biaxial although every Muy is 0.
TEST(RancangSearch, BiaxialLoadsMatchCheckingEveryLayoutOnTheSurface) {
    struct Case {
        const char* name;
        DataKolom data;
        std::vector<double> diameter;
        std::vector<Load> loads;
        // Marks a list as biaxial even though each Muy is 0; the third case needs it, while the
        // others are recognised by a load with Muy.
        bool marked = false;
    };
    const std::vector<Case> cases = {
        {"worked example, skew moments",
         worked(),
         {16, 19, 22, 25},
         {{"A", 2000, 200, 150}, {"B", 1200, 0, 250}, {"C", 3000, 80, -80}},
         false},
        {"wide section bent about its weak axis",
         section(700, 350, 60, 55),
         {19, 25, 29},
         {{"Y", 800, 20, 300}, {"X", 500, 150, 0}},
         false},
        {"a biaxial list without moments about y",
         section(300, 300, 45, 45),
         {13, 16, 19, 22},
         {{"P", 900, 90, 0}, {"T", -200, 40, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PermintaanRancang p{c.data, c.diameter, c.loads};
        p.biaksial = c.marked;
        expectBestOfAll(p, true);
    }
    // Muy bends about y, the strong axis of this section, and is never left out: the same
    // moment about x needs more steel, none at all needs less.
    PermintaanRancang aboutY{section(700, 350, 60, 55), {19, 25, 29}, {{"Y", 800, 0, 350}}};
    // The section is 700 wide and 350 deep, so a moment about y works on the 700 mm side and one
    // about x on the 350 mm side. The same 350 kN·m therefore costs more steel about x, which
    // would not show if Muy were dropped or swapped.
    PermintaanRancang aboutX = aboutY;
    aboutX.beban = {{"X", 800, 350, 0}};
    PermintaanRancang none = aboutY;
    none.beban = {{"P", 800, 0, 0}};
    PermintaanRancang moreAboutY = aboutY;
    moreAboutY.beban = {{"Y", 800, 0, 500}};
    const HasilRancang y = rancang(aboutY);
    const HasilRancang x = rancang(aboutX);
    const HasilRancang n = rancang(none);
    const HasilRancang more = rancang(moreAboutY);
    ASSERT_TRUE(y.adaAman && x.adaAman && n.adaAman && more.adaAman);
    EXPECT_GT(x.baris.front().Ast, y.baris.front().Ast);
    EXPECT_GT(more.baris.front().Ast, n.baris.front().Ast);
}

// A slender column: each layout's moments are magnified (formula B depends on the bars)
// before the check, as the load list does.
TEST(RancangSearch, SlenderColumnsAreCheckedWithMagnifiedMoments) {
    Kelangsingan a;
    a.aktif = true;
    a.lu = 7000;
    a.ky = 0.7; // B at 3300 kN stays stable about y
    // Starts from the settings of a, so the length and the active flag are shared and only the EI
    // formula and the two k factors differ.
    Kelangsingan b = a;
    b.ei = Kelangsingan::RumusEI::B;
    b.kx = 1.2;
    b.ky = 0.9;
    struct Case {
        const char* name;
        Kelangsingan s;
        std::vector<Load> loads;
        bool biaxial;
    };
    const std::vector<Case> cases = {
        {"uniaxial, EI of the gross section",
         a,
         {{"A", 2500, 330, 0, -200.0}, {"B", 3300, 100}},
         false},
        {"uniaxial, EI with the bars", b, {{"A", 2500, 330, 0, -100.0}, {"B", 3300, 100}}, false},
        {"biaxial, EI with the bars",
         b,
         {{"A", 1500, 120, 90, 40.0, 30.0, 0.5}, {"B", 2200, 40, 30}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PermintaanRancang p{worked(), {16, 19, 22, 25}, c.loads};
        p.biaksial = c.biaxial;
        p.kelangsingan = c.s;
        expectBestOfAll(p, c.biaxial);
        // Magnified moments need at least as much steel, here more.
        PermintaanRancang plain = p;
        // The same request without slenderness gives the steel for the unmagnified moments, and
        // the comparison is strict: a search that ignored the settings would return equal areas.
        plain.kelangsingan.reset();
        EXPECT_GT(rancang(p).baris.front().Ast, rancang(plain).baris.front().Ast);
    }
    // Settings that are not aktif magnify nothing.
    PermintaanRancang off{worked(), {16, 19}, {{"A", 1800, 150}}};
    Kelangsingan idle = a;
    idle.aktif = false;
    off.kelangsingan = idle;
    PermintaanRancang none = off;
    none.kelangsingan.reset();
    EXPECT_EQ(rancang(off).baris.front().Ast, rancang(none).baris.front().Ast);
}

TEST(RancangSearch, NoLayoutCarriesTheListThenTheLeastOverloaded) {
    PermintaanRancang p{section(300, 300, 45, 45),
                        {13, 16, 19, 22, 25},
                        uniaxial({{1500, 60}, {9000, 10}, {200, 400}})};
    const HasilRancang got = rancang(p);
    std::vector<Brute> all = bruteForce(p);
    // More layouts than rows are needed, otherwise the cut of the list after JUMLAH_PILIHAN would
    // go untested.
    ASSERT_GT(all.size(), JUMLAH_PILIHAN);
    ASSERT_TRUE(std::none_of(all.begin(), all.end(), [](const Brute& b) { return b.aman; }));
    std::sort(all.begin(), all.end(), [](const Brute& a, const Brute& b) {
        // With nothing feasible the largest ratio leads the order, and the usual key only
        // separates layouts that are equally overloaded.
        return std::tuple_cat(std::make_tuple(a.dc), rankKey(a)) <
               std::tuple_cat(std::make_tuple(b.dc), rankKey(b));
    });
    EXPECT_FALSE(got.adaAman);
    ASSERT_EQ(got.baris.size(), JUMLAH_PILIHAN);
    for (std::size_t i = 0; i < got.baris.size(); ++i)
        expectRow(got.baris[i], all[i], i);
    EXPECT_EQ(got.dihitung, got.calon) << "without a feasible layout every one is computed";
}

TEST(RancangSearch, RanksEqualAreasByBarCount) {
    // 16 D16 and 4 D32 have the same area; the four bars come first.
    PermintaanRancang p{section(500, 500, 50, 50), {16, 32}, uniaxial({{100, 10}})};
    const HasilRancang got = rancang(p);
    ASSERT_TRUE(got.adaAman);
    // Finds the first D32 row. The D16 row is looked up with its count as well, because other D16
    // layouts may be listed too. 16·16² and 4·32² are both 4096, hence the equal areas.
    const auto d32 = std::find_if(got.baris.begin(), got.baris.end(),
                                  [](const BarisRancang& r) { return r.tata.dia == 32; });
    const auto d16 = std::find_if(got.baris.begin(), got.baris.end(), [](const BarisRancang& r) {
        return r.tata.dia == 16 && r.jumlah == 16;
    });
    ASSERT_NE(d32, got.baris.end());
    ASSERT_NE(d16, got.baris.end());
    EXPECT_EQ(d32->Ast, d16->Ast);
    // Both iterators point into the same vector, so the smaller one is the earlier row.
    EXPECT_LT(d32, d16);
}

// Spacing, ratio and cover at their limits: a value that meets a limit in the typed
// decimals is admitted although binary arithmetic may miss it by a rounding.
TEST(RancangAdmissibility, LimitsAtTheirEdges) {
    struct Spacing {
        double side, cover, dia;
        int n;
    };
    // side = 2·cover + (n − 1)·(max(40, 1.5·dia) + dia) exactly, in decimals.
    const std::vector<Spacing> atLimit = {
        {400, 50, 10, 7},     // exact in binary too
        {198.2, 40.1, 19, 3}, // computes to 39.99999999999999
        {256.4, 55.7, 29, 3}, // 1.5·dia governs; computes to 43.499999999999986
        {132.2, 41.1, 10, 2}, // computes to 39.999999999999986
        {250, 45, 32, 3},
    };
    // In the first row 2·50 + 6·(40 + 10) = 400, so seven D10 bars just fit. Each row is tried
    // along both sides, with the other side 1000 mm long so that it cannot govern.
    for (const Spacing& s : atLimit) {
        SCOPED_TRACE(std::to_string(s.side) + " / " + std::to_string(s.cover) + " D" +
                     std::to_string(s.dia));
        // Across the width (nx), then down the depth (ny), the other face roomy.
        DataKolom across = section(s.side, 1000, s.cover, 60);
        DataKolom down = section(1000, s.side, 60, s.cover);
        for (auto [d, tata, x] : {std::tuple{across, TataTulangan{s.dia, s.n, 2}, true},
                                  {down, TataTulangan{s.dia, 2, s.n}, false}}) {
            EXPECT_TRUE(kelayakan(d, tata).jarakX && kelayakan(d, tata).jarakY);
            DataKolom closer = d;
            (x ? closer.b : closer.h) -= 0.001;
            // Taking 0.001 mm off the side must already refuse the layout. With seven D10 bars
            // each of the six gaps loses only about 0.00017 mm, so the tolerance that absorbs
            // rounding has to be smaller still.
            const Kelayakan k = kelayakan(closer, tata);
            EXPECT_FALSE(x ? k.jarakX : k.jarakY);
            TataTulangan more = tata;
            (x ? more.nx : more.ny) += 1;
            EXPECT_FALSE(kelayakan(d, more).layak());
        }
    }

    // ρ at 1 % and 8 % of a square whose side follows from the bar area; a
    // millionth beyond is out.
    struct Ratio {
        double rho, dia;
        int nx, ny;
        double cover;
    };
    for (const Ratio& r : {Ratio{1, 10, 2, 2, 30}, Ratio{1, 19, 3, 3, 50}, Ratio{8, 25, 2, 2, 20},
                           Ratio{8, 13, 2, 2, 10}}) {
        SCOPED_TRACE("rho " + std::to_string(r.rho) + " D" + std::to_string(r.dia));
        const TataTulangan t{r.dia, r.nx, r.ny};
        // The bar area depends on the layout alone, so it can be taken before the side is known.
        const double Ast = derivedQuantities(denganTata(worked(), t)).Ast;
        // ρ in percent is 100·Ast/side², solved here for the side. Four D10 bars have 314.16 mm²,
        // so 1 % needs a side of about 177.25 mm.
        const double side = std::sqrt(Ast * 100 / r.rho);
        const DataKolom at = section(side, side, r.cover, r.cover);
        const double computed = derivedQuantities(denganTata(at, t)).rho;
        EXPECT_NEAR(computed, r.rho, 1e-12);
        EXPECT_TRUE(kelayakan(at, t).rho);
        // At the lower limit a larger side thins the ratio out of range; at the upper limit a
        // smaller side pushes it over. A millionth on the side moves ρ by about two millionths.
        const double beyond = r.rho == 1 ? side * 1.000001 : side / 1.000001;
        EXPECT_FALSE(kelayakan(section(beyond, beyond, r.cover, r.cover), t).rho);
        EXPECT_TRUE(kelayakan(at, t).layak()) << "the test section must be admissible otherwise";
    }

    // Bars inside the section: the cover strictly above half the diameter.
    for (auto [cx, cy, ok] : {std::tuple{11.0, 50.0, false},
                              {50.0, 11.0, false},
                              {11.000001, 11.000001, true},
                              {10.0, 50.0, false}}) {
        // Half of D22 is 11 mm, so a cover of exactly 11 is refused in either direction and
        // 11.000001 in both is accepted.
        SCOPED_TRACE(std::to_string(cx) + " / " + std::to_string(cy));
        EXPECT_EQ(kelayakan(section(400, 600, cx, cy), {22, 3, 3}).selimut, ok);
    }
}

TEST(RancangAdmissibility, CandidatesAreExactlyTheAdmissibleLayoutsLightestFirst) {
    const DataKolom d = worked();
    const std::vector<double> sizes(DIAMETER_ULIR.begin(), DIAMETER_ULIR.end());
    const std::vector<TataTulangan> got = calonTata(d, sizes);
    std::size_t expected = 0;
    // Counts the admissible layouts up to the engine's own limits, MAX_NX and MAX_LAPIS,
    // independently of the order in which calonTata returns them.
    for (double dia : sizes)
        for (int nx = 2; nx <= MAX_NX; ++nx)
            for (int ny = 2; ny <= MAX_LAPIS; ++ny)
                expected += kelayakan(d, {dia, nx, ny}).layak() ? 1 : 0;
    EXPECT_EQ(got.size(), expected);
    for (std::size_t i = 1; i < got.size(); ++i) {
        const double a = derivedQuantities(denganTata(d, got[i - 1])).Ast;
        const double b = derivedQuantities(denganTata(d, got[i])).Ast;
        EXPECT_LE(a, b) << i;
    }
    // A section narrower than two bars at the least spacing has none.
    EXPECT_TRUE(calonTata(section(120, 120, 40, 40), sizes).empty());
}

TEST(RancangBulat, RingsOfSixBarsUpToWhatTheSpacingAllows) {
    // The cover runs to the bar centres, so the ring radius is 250 − 60 = 190 mm.
    const PenampangBulat s{500, 60, Sengkang::Spiral};
    // 19 mm bars on a ring of radius 190: six make ρ = 0.87 %, twenty leave 40.4 mm between
    // neighbours along the chord, twenty-one 37.6 mm.
    struct Case {
        int n;
        bool rho, jarak, jumlah;
    };
    const Case cases[] = {
        {5, true, false, false}, {6, false, true, true},  {7, true, true, true},
        {20, true, true, true},  {21, true, false, true},
    };
    for (const Case& c : cases) {
        // A ring layout leaves nx and ny at 0 and carries its number of bars in n.
        const KelayakanBulat k = kelayakanBulat(s, {19, 0, 0, c.n});
        EXPECT_EQ(k.rho, c.rho) << c.n;
        EXPECT_EQ(k.jarak, c.jarak) << c.n;
        EXPECT_EQ(k.jumlah, c.jumlah) << c.n;
        EXPECT_TRUE(k.selimut) << c.n;
    }
    // Neighbouring bar centres are a chord of 2·190·sin(π/n) apart, and the clear distance is that
    // less one diameter. For n = 20 it is 59.44 − 19 = 40.44 mm.
    EXPECT_NEAR(jarakBersihCincin(500, 60, 20, 19), 380 * std::sin(PI / 20) - 19, 1e-12);
    // 9.5 mm is exactly half of the 19 mm bar, so the cover limit is strict for rings as well.
    EXPECT_FALSE(kelayakanBulat({500, 9.5, Sengkang::Ikat}, {19, 0, 0, 8}).selimut);

    const std::vector<double> sizes(DIAMETER_ULIR.begin(), DIAMETER_ULIR.end());
    const std::vector<TataTulangan> got = calonTataBulat(s, sizes);
    std::vector<TataTulangan> expected;
    for (double dia : sizes)
        for (int n = 1; n <= 400; ++n)
            if (kelayakanBulat(s, {dia, 0, 0, n}).layak())
                expected.push_back({dia, 0, 0, n});
    ASSERT_EQ(got.size(), expected.size());
    // The expected layouts are all different, so equal sizes together with each of them being
    // found mean that the two lists hold the same layouts.
    for (const TataTulangan& t : expected)
        EXPECT_NE(std::find(got.begin(), got.end(), t), got.end()) << t.dia << " " << t.n;
    // n·dia² is proportional to the steel area, so the common factor π/4 can be left out of the
    // comparison.
    for (std::size_t i = 1; i < got.size(); ++i)
        EXPECT_LE(got[i - 1].n * got[i - 1].dia * got[i - 1].dia,
                  got[i].n * got[i].dia * got[i].dia)
            << i;
    const auto d19 =
        std::count_if(got.begin(), got.end(), [](const TataTulangan& t) { return t.dia == 19; });
    EXPECT_EQ(d19, 14); // n = 7 … 20
    EXPECT_EQ(sectionTata(s, got.front()).bars.size(), static_cast<std::size_t>(got.front().n));
    EXPECT_EQ(sectionTata(s, got.front()).sengkang, Sengkang::Spiral);
}

TEST(RancangBulat, MatchesCheckingEveryRingOnTheSurface) {
    DataKolom d = worked();
    d.aturan = Aturan::SNI2847_2019;
    const PenampangBulat circle{500, 60, Sengkang::Spiral};
    PermintaanRancang p{d, {16, 19, 22}, uniaxial({{3000, 150}, {1200, 280}, {200, 200}})};
    // The third load gets a moment about y, so the list mixes loads checked on the surface with
    // loads that may use the uniaxial boundary.
    p.beban[2].Muy = -120;
    // A circular section in the request makes the search go through rings; the rectangle's sides
    // in the data then play no part in the reference sections.
    p.bulat = circle;
    std::vector<Brute> feasible;
    const std::vector<TataTulangan> rings = calonTataBulat(circle, p.diameter);
    for (const TataTulangan& t : rings) {
        const HasilHitung h = Hitung(sectionTata(circle, t), d);
        Brute b{t, t.n, h.derived.Ast, -std::numeric_limits<double>::infinity(), 0, true};
        const std::vector<std::optional<double>> r = ratios(h, p.beban, true, std::nullopt);
        for (std::size_t i = 0; i < r.size(); ++i) {
            const double dc = r[i] ? *r[i] : std::numeric_limits<double>::infinity();
            if (dc > b.dc) {
                b.dc = dc;
                b.kritis = i;
            }
            b.aman = b.aman && dc <= 1 + TOLERANSI_RASIO;
        }
        if (b.aman)
            feasible.push_back(b);
    }
    // The order of the rectangular search without nx, which is 0 in every ring layout and could
    // not separate two of them.
    std::sort(feasible.begin(), feasible.end(), [](const Brute& a, const Brute& b) {
        return std::make_tuple(a.Ast, a.jumlah, a.dc, a.tata.dia) <
               std::make_tuple(b.Ast, b.jumlah, b.dc, b.tata.dia);
    });
    ASSERT_GT(feasible.size(), JUMLAH_PILIHAN);
    const HasilRancang got = rancang(p);
    EXPECT_EQ(got.calon, rings.size());
    ASSERT_TRUE(got.adaAman);
    ASSERT_EQ(got.baris.size(), JUMLAH_PILIHAN);
    for (std::size_t i = 0; i < got.baris.size(); ++i)
        expectRow(got.baris[i], feasible[i], i);
    // The spiral's factors: φ 0.75 and the cap at 0.85·Po.
    const HasilHitung best = Hitung(sectionTata(circle, got.baris[0].tata), d);
    EXPECT_EQ(best.data.phiKolom, 0.75);
    EXPECT_EQ(best.derived.PnMax, 0.85 * best.derived.Po);
}

TEST(RancangBulat, RefusesWhatItCannotSearch) {
    PermintaanRancang p{worked(), {16, 19}, uniaxial({{1000, 100}})};
    struct Case {
        const char* name;
        PenampangBulat bulat;
        Aturan aturan;
        const char* says;
    };
    const Case cases[] = {
        {"the legacy rules", {500, 60, Sengkang::Ikat}, Aturan::Lama, "Aturan lama hanya untuk"},
        {"cover past the middle",
         {500, 250, Sengkang::Ikat},
         Aturan::SNI2847_2019,
         "selimut (dari muka"},
        {"no diameter", {0, 60, Sengkang::Ikat}, Aturan::ACI318_19, "D (diameter penampang bulat"},
    };
    for (const Case& c : cases) {
        // One request is reused for all cases, so both the circle and the rules are set anew each
        // time. In the second case the cover equals half the diameter, which would leave a ring of
        // radius 0.
        p.bulat = c.bulat;
        p.data.aturan = c.aturan;
        try {
            rancang(p);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const Refusal& e) {
            ASSERT_FALSE(e.reasons().empty());
            // Only the first reason is searched, so the expected message must lead the list.
            EXPECT_NE(e.reasons().front().find(c.says), std::string::npos)
                << c.name << ": " << e.reasons().front();
        }
    }
}

TEST(RancangSearch, ProgressCanStopTheSearch) {
    PermintaanRancang p{
        worked(), {DIAMETER_ULIR.begin(), DIAMETER_ULIR.end()}, uniaxial({{1e6, 1e6}})};
    std::size_t calls = 0;
    std::size_t total = 0;
    // The callback must see the count rise by one per call. It returns false at the third, which
    // ends the search with three layouts computed. No layout carries the load of 1e6, so pruning
    // cannot end it sooner.
    const HasilRancang got = rancang(p, [&](std::size_t done, std::size_t all) {
        ++calls;
        total = all;
        EXPECT_EQ(done, calls);
        return done < 3;
    });
    EXPECT_TRUE(got.dibatalkan);
    EXPECT_EQ(calls, 3u);
    EXPECT_EQ(total, got.calon);
    EXPECT_EQ(got.dihitung, 3u);
    EXPECT_LE(got.baris.size(), 3u);

    // Uninterrupted, the last call reports the whole count even when pruning stops early.
    std::pair<std::size_t, std::size_t> last;
    // A light load has feasible layouts early in the list, so the search can stop before the
    // heavier ones, yet the final call must still report all of them.
    p.beban = uniaxial({{1000, 100}});
    const HasilRancang all = rancang(p, [&](std::size_t done, std::size_t n) {
        last = {done, n};
        return true;
    });
    EXPECT_FALSE(all.dibatalkan);
    EXPECT_EQ(last.first, all.calon);
    EXPECT_EQ(last.second, all.calon);
}

TEST(RancangSearch, RefusesWhatItCannotSearch) {
    struct Case {
        const char* name;
        PermintaanRancang p;
        const char* says;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"no sizes", {worked(), {}, uniaxial({{1, 1}})}, "kosong"},
        {"a size of zero", {worked(), {16, 0}, uniaxial({{1, 1}})}, "Diameter tulangan"},
        {"a load not a number", {worked(), {16}, uniaxial({{1, 1}, {nan, 1}})}, "Beban ke-2"},
        {"a section without width", {section(0, 600, 50, 50), {16}, uniaxial({{1, 1}})}, "b ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rancang(c.p);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal& e) {
            // The reasons are joined because a refusal can hold several and the expected one need
            // not be first.
            std::string all;
            for (const std::string& r : e.reasons())
                all += r + "\n";
            EXPECT_NE(all.find(c.says), std::string::npos) << all;
        }
    }
    // The typed layout does not count: a bar too thick for the cover is no refusal.
    DataKolom thick = worked();
    // A 200 mm bar and a single bar across would fail as a layout of their own, but the search
    // puts each candidate's diameter and counts in their place.
    thick.dia = 200;
    thick.nx = 1;
    EXPECT_NO_THROW(rancang({thick, {16}, uniaxial({{1000, 100}})}));
}

} // namespace
} // namespace kolom
