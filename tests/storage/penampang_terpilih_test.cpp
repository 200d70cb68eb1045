// The section chosen in the window, kept in "penampang.txt" as a row of the section table:
// read back, it is the same section to the last bit.

#include "engine/geometri.h"
#include "storage/penampang_file.h"
#include "storage/penampang_terpilih.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

// Each section is written to text, parsed again and looked up by its name. The doubles are
// compared with EXPECT_EQ, not EXPECT_NEAR, so a writer that rounds a coordinate in its last digit
// fails here.
TEST(PenampangTerpilih, ACircleAndAnLReadBackAsTheyWereWritten) {
    DataKolom d;
    d.fc = 32.5;
    d.fy = 420;
    // The two strips of this L, 600 × 200 and 200 × 400, have their common centroid at (220, 220),
    // off both axes of the figure.
    const std::vector<Titik2> l = {{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}};
    struct Case {
        const char* what;
        Section s;
    };
    const Case cases[] = {
        // A cover that is no whole number puts the bars where no short decimal reaches.
        {"spiral circle", sectionBulat(600, 62.3, 25, 12, Sengkang::Spiral)},
        {"tied circle", sectionBulat(450, 55, 19, 7, Sengkang::Ikat)},
        {"L of mixed bars",
         sectionPoligon(l, {{60, 60, 25}, {540.5, 60, 19}, {60, 540, 16}, {140.25, 140, 22}},
                        Sengkang::Ikat)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = teksPenampangTerpilih(c.s, d);
        const HasilPenampang h = bacaPenampang(text);
        // The streamed operands are evaluated only when the assertion fails, so front() is not
        // reached on an empty list.
        ASSERT_TRUE(h.kesalahan.empty()) << h.kesalahan.front() << "\n" << text;
        const PenampangBernama* p = cariPenampang(h, NAMA_PENAMPANG_TERPILIH);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->section.bentuk, c.s.bentuk);
        EXPECT_EQ(p->section.sengkang, c.s.sengkang);
        EXPECT_EQ(p->section.D, c.s.D);
        EXPECT_EQ(p->section.outline, c.s.outline);
        // Sizes are asserted before the loop, which indexes both bar lists by the same k.
        ASSERT_EQ(p->section.bars.size(), c.s.bars.size());
        for (std::size_t k = 0; k < c.s.bars.size(); ++k) {
            EXPECT_EQ(p->section.bars[k].x, c.s.bars[k].x) << k;
            EXPECT_EQ(p->section.bars[k].y, c.s.bars[k].y) << k;
            EXPECT_EQ(p->section.bars[k].dia, c.s.bars[k].dia) << k;
        }
        EXPECT_EQ(p->data.fc, 32.5);
        EXPECT_EQ(p->data.fy, 420);
    }
}

TEST(PenampangTerpilih, TheRowIsWrittenAsTheTableHasIt) {
    DataKolom d;
    d.fc = 30;
    d.fy = 400;
    const std::string header =
        "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\r\n";
    // Coordinates are written from the centroid, which for this triangle lies at 400/3 = 133.33 on
    // both axes: corner 0 becomes -133.33, corner 400 becomes 266.67 and the bar at 50 becomes
    // -83.33.
    Section tri = sectionPoligon({{0, 0}, {400, 0}, {0, 400}}, {{50, 50, 16}}, Sengkang::Ikat);
    // The point lists stay in quotes although they hold no comma.
    EXPECT_EQ(teksPenampangTerpilih(tri, d),
              header + "terpilih,poligon,,,,,,,,,,,\"-133.33333333333331 -133.33333333333331; "
                       "266.6666666666667 -133.33333333333331; -133.33333333333331 "
                       "266.6666666666667\",\"-83.33333333333331 -83.33333333333331 16\",ikat,"
                       "30,400\r\n");
    // With no bars the batang field is a quoted empty string, unlike the unused columns, which
    // have nothing between their commas.
    Section empty = tri;
    empty.bars.clear();
    EXPECT_EQ(teksPenampangTerpilih(empty, d),
              header + "terpilih,poligon,,,,,,,,,,,\"-133.33333333333331 -133.33333333333331; "
                       "266.6666666666667 -133.33333333333331; -133.33333333333331 "
                       "266.6666666666667\",\"\",ikat,30,400\r\n");
    // The bars stand on a radius of 400/2 − 50 = 150, a quarter turn apart. The row keeps D and
    // the finished bar positions; selimut, dia and n stay blank, as do the corner points. The tiny
    // remainders near zero are written out too.
    EXPECT_EQ(teksPenampangTerpilih(sectionBulat(400, 50, 16, 4, Sengkang::Spiral), d),
              header + "terpilih,bulat,,,400,,,,,,,,,\"150 0 16; 2.42331686164888e-13 150 16; -150 "
                       "4.84663372329776e-13 16; -6.936883677559094e-13 -150 16\",spiral,30,"
                       "400\r\n");
}

} // namespace
} // namespace kolom
