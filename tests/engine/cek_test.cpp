// The one checker against the boundaries it chooses between: every load, plain or slender,
// uniaxial or biaxial, gets the result of the path it belongs to, to the bit.
#include "engine/cek.h"

#include "engine/refusal.h"
#include "fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace kolom {
namespace {

// Optional values compared to the bit, empty cells alike.
void expectSame(const std::optional<double>& got, const std::optional<double>& want,
                const char* what) {
    // A failed ASSERT returns from this helper alone, so an empty got is not dereferenced below
    // while the caller still compares its remaining fields. Two empty values count as equal.
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (want) {
        EXPECT_EQ(*got, *want) << what;
    }
}

// EXPECT_EQ on doubles asks for identical values, with no tolerance: the checker has to run the
// same arithmetic as the boundary, not merely an equivalent formula. A NaN on both sides would
// fail, since NaN differs from itself.
void expectSame(const CekBeban& got, const CekBeban& want) {
    EXPECT_EQ(got.Pu, want.Pu);
    EXPECT_EQ(got.Mu, want.Mu);
    expectSame(got.phiPnC, want.phiPnC, "phiPnC");
    expectSame(got.phiMnC, want.phiMnC, "phiMnC");
    expectSame(got.dcRadial, want.dcRadial, "dcRadial");
    expectSame(got.phiMnPu, want.phiMnPu, "phiMnPu");
    expectSame(got.dcAksial, want.dcAksial, "dcAksial");
    EXPECT_EQ(got.aman, want.aman);
}

// sudutC and cC are the angle and depth belonging to point C. Comparing them too means that the
// search on the surface must end at the same strain plane, not just at the same ratio.
void expectSame(const CekBiaksial& got, const CekBiaksial& want) {
    EXPECT_EQ(got.Pu, want.Pu);
    EXPECT_EQ(got.Mux, want.Mux);
    EXPECT_EQ(got.Muy, want.Muy);
    expectSame(got.phiPnC, want.phiPnC, "phiPnC");
    expectSame(got.phiMnxC, want.phiMnxC, "phiMnxC");
    expectSame(got.phiMnyC, want.phiMnyC, "phiMnyC");
    expectSame(got.dcRadial, want.dcRadial, "dcRadial");
    expectSame(got.phiMnPu, want.phiMnPu, "phiMnPu");
    expectSame(got.dcMomen, want.dcMomen, "dcMomen");
    expectSame(got.sudutC, want.sudutC, "sudutC");
    expectSame(got.cC, want.cC, "cC");
    EXPECT_EQ(got.aman, want.aman);
}

// Pu in kN and the moments in kNm, signed; the tests add the name that a Load carries.
struct Beban {
    double Pu, Mux, Muy;
};

// Inside, outside, on the axes, at the origin, in tension, with either sign.
const Beban BEBAN[] = {{2000, 300, 0},     {1500, -200, 0}, {0, 0, 0},        {-500, 50, 0},
                       {2000, 900, 0},     {0, -300, 0},    {5000, 0, 0},     {-1000, 0, 0},
                       {2000, 300, 100},   {1000, 0, -150}, {2500, 250, 250}, {-300, -40, 20},
                       {2000, -300, -100}, {500, 350, 1e-9}};

// The choice between the two boundaries is what is under test. Curve, surface and checker are
// built from one HasilHitung, so a difference in the last bit points to the path taken or to the
// steps along it.
TEST(Pemeriksa, EachLoadGetsTheResultOfItsBoundaryToTheBit) {
    for (const DataKolom& d :
         {testing::workedExample(), testing::underSni(testing::workedExample()),
          testing::underSni(testing::largestCase())}) {
        const HasilHitung h = Hitung(d);
        const KurvaRencana kurva(h);
        const PermukaanRencana permukaan(h);
        const Pemeriksa p(h);
        for (const Beban& b : BEBAN) {
            SCOPED_TRACE(std::to_string(b.Pu) + " " + std::to_string(b.Mux) + " " +
                         std::to_string(b.Muy));
            const HasilCek got = p.periksa({"", b.Pu, b.Mux, b.Muy});
            // This checker was built without a Kelangsingan, so the result carries no
            // magnification, not even one with a factor of 1.
            EXPECT_FALSE(got.pembesaran);
            // The form's rectangle is symmetric about both axes: Muy = 0 is uniaxial.
            EXPECT_EQ(got.padaKurva, b.Muy == 0);
            // The comparison with zero is exact. The last load of BEBAN has Muy = 1e-9 and must
            // therefore go to the surface, however close it lies to the uniaxial plane.
            if (b.Muy == 0) {
                // ringkasan turns the biaxial shape of the result into the CekBeban that the curve
                // returns, so that the two can be compared field by field.
                expectSame(ringkasan(got), kurva.cek(b.Pu, b.Mux));
                // The moment at C keeps the load's sign, as the surface gives it.
                if (got.cek.phiMnxC && *got.cek.phiMnxC != 0) {
                    // For the load (1500, -200, 0) the moment at C must come back negative. A
                    // moment of zero is skipped above because its sign bit says nothing about the
                    // face in compression.
                    EXPECT_EQ(std::signbit(*got.cek.phiMnxC), std::signbit(b.Mux));
                }
            } else {
                expectSame(got.cek, permukaan.cek(b.Pu, b.Mux, b.Muy));
            }
        }
    }
}

// The references come from cekLangsing and cekLangsingBiaksial called directly. The checker must
// magnify first, then choose the boundary from the magnified load.
TEST(Pemeriksa, SlenderLoadsAreMagnifiedFirstAsTheListsKindAsks) {
    const DataKolom d = testing::workedExample();
    const HasilHitung h = Hitung(d);
    const KurvaRencana kurva(h);
    const PermukaanRencana permukaan(h);
    Kelangsingan s;
    s.aktif = true;
    s.lu = 6000;
    s.ky = 1.2;
    const struct {
        Load beban;
    } cases[] = {
        {{"tunggal", 2000, 300, 0, -150, {}, {}}},    {{"minimum", 2000, 10, 0, -5, {}, {}}},
        {{"ganda", 2000, -300, 0, 150, {}, {}}},      {{"beta", 2000, 300, 0, {}, {}, 0.5}},
        {{"dua", 2000, 300, 100, -150, 50, {}}},      {{"y", 1500, 0, 120, {}, -60, 0.4}},
        {{"tidak stabil", 9000, 100, 50, {}, {}, {}}}};
    // The last argument tells the kind of the list: false is a uniaxial one, true a biaxial one.
    // dengan derives the second checker from the first for the same column.
    const Pemeriksa uniaksial(h, s, false);
    const Pemeriksa biaksial = uniaksial.dengan(s, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beban.nama);
        // The uniaxial checker gets the four loads without Muy; "dua", "y" and "tidak stabil" go
        // to the biaxial one alone.
        if (c.beban.Muy == 0) {
            const CekLangsing want = cekLangsing(kurva, d, s, c.beban);
            const HasilCek got = uniaksial.periksa(c.beban);
            ASSERT_TRUE(got.pembesaran);
            EXPECT_EQ(got.pembesaran->x.Mc, want.pembesaran.x.Mc);
            // A load counts as checked on the curve only when its magnification is stable; an
            // unstable one has no finite moment to place there.
            EXPECT_EQ(got.padaKurva, want.pembesaran.stabil());
            expectSame(ringkasan(got), want.cek);
        }
        // A biaxial list magnifies about y too: its minimum moment takes even Muy = 0 to the
        // surface.
        const CekLangsingBiaksial want = cekLangsingBiaksial(permukaan, d, s, c.beban);
        const HasilCek got = biaksial.periksa(c.beban);
        ASSERT_TRUE(got.pembesaran);
        EXPECT_EQ(got.pembesaran->y.Mc, want.pembesaran.y.Mc);
        EXPECT_FALSE(got.padaKurva);
        expectSame(got.cek, want.cek);
    }
}

// The biaxial table above covers instability on the surface; here the list is uniaxial. Without a
// magnified moment there is no ray to the boundary, hence no ratio and no point C.
TEST(Pemeriksa, AnUnstableLoadIsUnsafeWithOnlyTheMomentAtPu) {
    const HasilHitung h = Hitung(testing::workedExample());
    Kelangsingan s;
    s.aktif = true;
    s.lu = 6000;
    const HasilCek got = Pemeriksa(h, s, false).periksa({"", 9000, 100, 0});
    ASSERT_TRUE(got.pembesaran);
    EXPECT_FALSE(got.pembesaran->stabil());
    EXPECT_FALSE(got.cek.aman);
    EXPECT_FALSE(got.cek.dcRadial);
    EXPECT_FALSE(got.cek.phiPnC);
    // The moment capacity at Pu depends on Pu alone, so the unmagnified 100 kNm serves for asking
    // the reference.
    expectSame(got.cek.phiMnPu, KurvaRencana(h).cek(9000, 100).phiMnPu, "phiMnPu");
}

// In a section without this mirror, bending about x generally brings a moment about y as well, so
// the uniaxial curve does not describe Muy = 0. Each load of BEBAN must take the surface, the
// origin included.
TEST(Pemeriksa, ASectionWithoutTheMirrorAboutYChecksMuyZeroOnTheSurface) {
    DataKolom d;
    d.fc = 30;
    d.fy = 420;
    d.nTambahan = 2;
    d.aturan = Aturan::SNI2847_2019;
    const HasilHitung h = Hitung(testing::ellSection(), d);
    const PermukaanRencana permukaan(h);
    const Pemeriksa p(h);
    for (const Beban& b : BEBAN) {
        SCOPED_TRACE(std::to_string(b.Pu) + " " + std::to_string(b.Mux));
        const HasilCek got = p.periksa({"", b.Pu, b.Mux, b.Muy});
        EXPECT_FALSE(got.padaKurva);
        expectSame(got.cek, permukaan.cek(b.Pu, b.Mux, b.Muy));
    }
}

TEST(Pemeriksa, ANegativeMomentGoesToTheSurfaceWithoutTheMirrorAboutX) {
    // The rectangle with its mirror about x taken away, as a T with its flange up would
    // have it: the uniaxial boundary checks |Mu| and would answer for the other face.
    HasilHitung h = Hitung(testing::underSni(testing::workedExample()));
    // The flag is changed after Hitung, so outline and bars are still symmetric. That is enough
    // here, because the test looks at the path chosen and not at the capacities.
    h.section.simetriX = false;
    const Pemeriksa p(h);
    EXPECT_TRUE(p.periksa({"", 2000, 300, 0}).padaKurva);
    EXPECT_FALSE(p.periksa({"", 2000, -300, 0}).padaKurva);
    EXPECT_FALSE(p.periksa({"", 2000, 300, 10}).padaKurva);
}

TEST(Pemeriksa, RefusesValuesThatAreNotFiniteByTheirNames) {
    const Pemeriksa p(Hitung(testing::workedExample()));
    const double nan = std::nan("");
    const struct {
        Load beban;
        const char* nama;
    } cases[] = {
        {{"", nan, 100, 0}, "Pu"}, {{"", 1000, INFINITY, 0}, "Mu"}, {{"", 1000, 100, nan}, "Muy"}};
    for (const auto& c : cases) {
        try {
            p.periksa(c.beban);
            // Reached when periksa returns instead of throwing. ADD_FAILURE does not leave the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.nama;
        } catch (const Refusal& e) {
            // front() on an empty vector is undefined, so the list has to be known non-empty
            // first.
            ASSERT_FALSE(e.reasons().empty());
            EXPECT_NE(e.reasons().front().find(c.nama), std::string::npos) << e.reasons().front();
        }
    }
}

// Nothing is checked before the threads start, so a surface built on first use is asked for by
// several threads at once. Muy = 80 sends the plain loads to the surface as well.
TEST(Pemeriksa, CheckersOfOneColumnShareOneSurfaceBuiltOnceAcrossThreads) {
    const HasilHitung h = Hitung(testing::underSni(testing::workedExample()));
    const Pemeriksa p(h);
    Kelangsingan s;
    s.aktif = true;
    s.lu = 4000;
    const Pemeriksa slender = p.dengan(s);
    const PermukaanRencana alone(h);
    // Sized before the threads start: each thread writes its own element, so the results need no
    // lock and the vector does not move.
    std::vector<CekBiaksial> got(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] {
            // Even indices use the plain checker, odd ones the slender. The halved index pairs
            // them on one load: 4 and 5 both get Pu = 1200.
            const Pemeriksa& mine = i % 2 == 0 ? p : slender;
            got[i] = mine.periksa({"", 1000.0 + 100 * (i / 2), 200, 80}).cek;
        });
    // Joining orders the threads' writes before the reads below.
    for (std::thread& t : threads)
        t.join();
    // Equality of the two handles shows that one surface is shared; equal results alone would not.
    EXPECT_EQ(p.permukaanBersama(), slender.permukaanBersama());
    for (std::size_t i = 0; i < got.size(); i += 2)
        expectSame(got[i], alone.cek(1000.0 + 100 * (i / 2), 200, 80));
}

} // namespace
} // namespace kolom
