/*
 * Checks how a CSV table of column sections is turned into named sections with an outline, bars,
 * ties and strengths. The tests pass text to bacaPenampang, or a path to bacaFilePenampang, and
 * look at the sections, their warnings and the refusals. Rows may place bars by a pattern of
 * counts and covers or list them by hand, and both forms are covered. A rectangle is also compared
 * with the same one taken through the default-file route. A single fault refuses the whole table,
 * so the refusal tests expect no sections beside their messages.
 */
#include "storage/penampang_file.h"

#include "engine/geometri.h"
#include "fixtures.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace kolom {
namespace {

// The rows below follow its 17 columns: nama, bentuk, b, h, D, cx, cy, selimut, dia, nx, ny, n,
// titik, batang, sengkang, fc, fy. Runs of commas are cells that the shape leaves empty.
const std::string HEADER = std::string(PENAMPANG_HEADER) + "\n";

// Calling front() on an empty vector is undefined, so a failure message on a table without errors
// goes through this instead.
std::string firstError(const HasilPenampang& h) {
    return h.kesalahan.empty() ? std::string("<none>") : h.kesalahan.front();
}

TEST(PenampangCsv, ReadsEveryShapeWithQuotesBomAndBothLineEnds) {
    // Lines end in both CRLF and LF, one line is blank, and the batang cell of L1 runs over a line
    // break inside its quotes. B2 has cells holding only a space, which count as empty, and a
    // semicolon after its last bar, which adds no further bar. The strength "+4.2e2" reads as 420.
    const std::string text =
        "\xEF\xBB\xBF" + std::string(PENAMPANG_HEADER) + "\r\n" +
        "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\r\n"
        "\"K2, bulat\",Bulat,,,500,,,60,19,,,8,,,spiral,35,420\n"
        "\n"
        "L1,poligon,,,,,,,,,,,\"0 0; 0 400; 100 400; 100 100; 400 100; 400 0\",\"50 50 19;\n"
        "350 50 19; 50 350 19\",ikat,30,400\n"
        "B2,bulat,,,400,,,,,,,, ,\"150 0 16; -150 0 16; 0 150 16; 0 -150 16;\", ,25,400\n"
        "P2,persegi,300,300,,,,,,,,,,\"-100 -100 19; 100 -100 19; 100 100 19; -100 100 19\",,30,"
        "+4.2e2\n";
    const HasilPenampang h = bacaPenampang(text);
    ASSERT_TRUE(h.kesalahan.empty()) << firstError(h);
    ASSERT_EQ(h.penampang.size(), 5u);

    const PenampangBernama& k1 = h.penampang[0];
    EXPECT_EQ(k1.nama, "K1");
    EXPECT_EQ(k1.section.bentuk, Bentuk::Persegi);
    // Four bars along each side share the four corners: 2 * 4 + 2 * 4 - 4 = 12. Seen from one side
    // they lie in four layers.
    EXPECT_EQ(k1.section.bars.size(), 12u);
    EXPECT_EQ(k1.section.layers.size(), 4u);
    EXPECT_EQ(k1.section.sengkang, Sengkang::Ikat);

    const PenampangBernama& k2 = h.penampang[1];
    EXPECT_EQ(k2.nama, "K2, bulat");
    EXPECT_EQ(k2.section.bentuk, Bentuk::Bulat);
    EXPECT_EQ(k2.section.D, 500);
    ASSERT_EQ(k2.section.bars.size(), 8u);
    // The first bar lies on the x axis at the radius D/2 less the cover: 250 - 60 = 190. The cover
    // is therefore measured to the centre of the bar.
    EXPECT_EQ(k2.section.bars[0].x, 190);
    EXPECT_EQ(k2.section.sengkang, Sengkang::Spiral);
    EXPECT_EQ(k2.data.fc, 35);
    EXPECT_EQ(k2.data.fy, 420);
    // The record has no diameter of its own to check here: for a circle b carries D, and nx, which
    // the circle does not use, stays 0.
    EXPECT_EQ(k2.data.b, 500);
    EXPECT_EQ(k2.data.dia, 19);
    EXPECT_EQ(k2.data.nx, 0);
    EXPECT_EQ(k2.selimut, 60);
    // A rectangle gives its covers as cx and cy, so the circle's cover is 0 for it.
    EXPECT_EQ(k1.selimut, 0);

    const PenampangBernama& l1 = h.penampang[2];
    EXPECT_EQ(l1.section.bentuk, Bentuk::Poligon);
    EXPECT_EQ(l1.section.outline.size(), 6u);
    EXPECT_EQ(l1.section.bars.size(), 3u);
    // An L with legs 100 mm wide: 400 * 400 less the missing 300 * 300 leaves 70000 mm2.
    EXPECT_NEAR(sifatPenampang(l1.section).Ag, 70000, 1e-9);
    // For a polygon b holds its extent in x, which here runs from 0 to 400.
    EXPECT_EQ(l1.data.b, 400);

    const PenampangBernama& b2 = h.penampang[3];
    EXPECT_EQ(b2.section.bentuk, Bentuk::Bulat);
    EXPECT_EQ(b2.section.bars.size(), 4u);
    EXPECT_EQ(b2.section.bars[1].x, -150);
    // Four equal bars on the axes mirror onto each other; the symmetry has to be found from the
    // bars, as no pattern says so.
    EXPECT_TRUE(b2.section.simetriX && b2.section.simetriY);
    EXPECT_EQ(b2.selimut, 0); // bars placed by hand follow no pattern

    const PenampangBernama& p2 = h.penampang[4];
    EXPECT_EQ(p2.section.bentuk, Bentuk::Persegi);
    EXPECT_TRUE(p2.section.layers.empty()); // no legacy layers for bars placed by hand
    EXPECT_EQ(p2.section.outline.size(), 4u);
    EXPECT_EQ(p2.section.bars[2].x, 100);
    EXPECT_EQ(p2.data.fy, 420);

    // The result points into h.penampang, so it is valid only as long as h is. The name must match
    // in full and in letter case: neither "l1" nor the beginning of "K2, bulat" finds anything.
    EXPECT_EQ(cariPenampang(h, "L1"), &h.penampang[2]);
    EXPECT_EQ(cariPenampang(h, "l1"), nullptr);
    EXPECT_EQ(cariPenampang(h, "K2"), nullptr);
}

TEST(PenampangCsv, RectangleEqualsTheSameRectangleThroughDefaultTxt) {
    // The reference goes the long way round, saved as text, parsed, and turned back into a record
    // from its field texts, so that the CSV row is compared with what a stored file gives and not
    // with the typed values.
    const DataKolom typed = testing::workedExample();
    const DefaultFileLoad stored = parseDefaultFile(saveData(typed));
    const DataKolom viaDefault = recordFromFieldTexts(stored.fieldTexts);
    const HasilPenampang h =
        bacaPenampang(HEADER + "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n");
    ASSERT_EQ(h.penampang.size(), 1u) << firstError(h);
    const PenampangBernama& p = h.penampang[0];
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::dia, Field::nx, Field::ny,
                    Field::fc, Field::fy})
        EXPECT_EQ(field(p.data, f), field(viaDefault, f)) << fieldName(f);
    // The comparisons below are exact and go bar by bar in order, so both routes must build the
    // section by the same arithmetic and number the bars alike.
    const Section a = sectionOf(viaDefault);
    const Section& b = p.section;
    EXPECT_EQ(b.outline, a.outline);
    ASSERT_EQ(b.bars.size(), a.bars.size());
    for (std::size_t k = 0; k < a.bars.size(); ++k) {
        EXPECT_EQ(b.bars[k].x, a.bars[k].x) << k;
        EXPECT_EQ(b.bars[k].y, a.bars[k].y) << k;
        EXPECT_EQ(b.bars[k].As, a.bars[k].As) << k;
        EXPECT_EQ(b.bars[k].dia, a.bars[k].dia) << k;
    }
    // The sizes are asserted before the loop because it indexes both vectors with one counter.
    ASSERT_EQ(b.layers.size(), a.layers.size());
    for (std::size_t k = 0; k < a.layers.size(); ++k) {
        EXPECT_EQ(b.layers[k].yLapis, a.layers[k].yLapis) << k;
        EXPECT_EQ(b.layers[k].AsLapis, a.layers[k].AsLapis) << k;
    }
    EXPECT_EQ(b.simetriX, a.simetriX);
    EXPECT_EQ(b.simetriY, a.simetriY);
    EXPECT_TRUE(p.peringatan.empty());
}

// One table and the one refusal it must get, by the part of the message that names the
// place and the reason.
struct Refused {
    const char* what;
    std::string text;
    const char* part;
};

TEST(PenampangCsv, RefusesEveryBadCellNamingLineColumnAndWhy) {
    const std::string ok = "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n";
    std::string manyVertices = "\"";
    // Builds 201 points, one more than the 200 allowed. x grows by 1 each time while y follows k *
    // k % 7, so the third point is "2 4" and the fourth "3 2". The quotes around the list make it
    // one cell.
    for (int k = 0; k < 201; ++k)
        manyVertices += std::to_string(k) + " " + std::to_string(k * k % 7) + ";";
    manyVertices += "\"";
    const Refused cases[] = {
        {"empty text", "", "Tabel penampang kosong; baris 1 harus kepala tabel nama,bentuk,"},
        {"header with a column renamed",
         "nama,bentuk,b,h,D,cx,cy,cover,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n" + ok,
         "baris 1, kolom ke-8: baris 1 harus kepala tabel"},
        {"header short of fy",
         "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc\n",
         "kolom ke-17 harus fy, tertulis tidak ada"},
        {"a row short of a cell", HEADER + ok + "K2,persegi,400,600,,50,50,,22,4,4,,,,,30\n",
         "baris 3: 16 kolom; setiap baris harus 17 kolom"},
        {"unknown shape", HEADER + "K1,segitiga,400,600,,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom bentuk: \"segitiga\" tidak dikenal; yang boleh persegi, bulat atau "
         "poligon"},
        {"unknown ties", HEADER + "K1,persegi,400,600,,50,50,,22,4,4,,,,sengkang,30,400\n",
         "baris 2, kolom sengkang: \"sengkang\" tidak dikenal"},
        {"missing count", HEADER + "K1,persegi,400,600,,50,50,,22,4,,,,,,30,400\n",
         "baris 2, kolom ny: kosong; bentuk ini memerlukannya"},
        {"missing strength", HEADER + "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,\n",
         "baris 2, kolom fy: kosong"},
        {"infinite width", HEADER + "K1,persegi,inf,600,,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom b: \"inf\" bukan bilangan terhingga"},
        {"NaN strength", HEADER + "K1,persegi,400,600,,50,50,,22,4,4,,,,,nan,400\n",
         "baris 2, kolom fc: \"nan\" bukan bilangan terhingga"},
        {"overflowing number", HEADER + "K1,persegi,400,1e999,,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom h: \"1e999\" bukan bilangan terhingga"},
        {"decimal comma", HEADER + "K1,persegi,400,600,,50,50,,\"22,5\",4,4,,,,,30,400\n",
         "baris 2, kolom dia: \"22,5\" bukan bilangan terhingga (tanda desimal titik"},
        {"negative width", HEADER + "K1,persegi,-400,600,,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom b: \"-400\" di luar batas: harus lebih besar dari 0 dan paling besar "
         "100000 mm"},
        {"count not whole", HEADER + "K1,persegi,400,600,,50,50,,22,3.5,4,,,,,30,400\n",
         "baris 2, kolom nx: \"3.5\" harus bilangan bulat dari 2 sampai 100"},
        {"cover past the middle", HEADER + "K1,persegi,400,600,,200,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom cx: \"200\" harus lebih kecil dari b/2 (200 mm)"},
        {"bar past its cover", HEADER + "K1,persegi,400,600,,50,20,,50,4,4,,,,,30,400\n",
         "baris 2, kolom dia: setengahnya (25 mm) melebihi cy (20 mm)"},
        {"the form's bars overlapping", HEADER + "K1,persegi,400,600,,50,50,,22,20,4,,,,,30,400\n",
         "baris 2, kolom nx: tata letak b, h, cx, cy, dia, nx, ny: Batang ke-1 dan batang ke-5 "
         "bertumpuk"},
        {"a cell the shape does not use",
         HEADER + "K1,persegi,400,600,500,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom D: tidak dipakai untuk bentuk persegi; kosongkan isian ini (tertulis "
         "\"500\")"},
        {"a pattern cell beside batang",
         HEADER + "K1,persegi,400,600,,50,,,,,,,,\"0 0 22\",,30,400\n",
         "baris 2, kolom cx: tidak dipakai bila batang diberikan"},
        {"circle cover past the middle", HEADER + "B1,bulat,,,500,,,250,19,,,8,,,,30,400\n",
         "baris 2, kolom selimut: \"250\" harus lebih kecil dari D/2 (250 mm)"},
        {"circle bars overlapping", HEADER + "B1,bulat,,,300,,,60,25,,,24,,,,30,400\n",
         "baris 2, kolom n: tata letak D, selimut, dia, n: Batang ke-1 dan batang ke-2 bertumpuk"},
        {"circle with no bar", HEADER + "B1,bulat,,,300,,,60,25,,,0,,,,30,400\n",
         "baris 2, kolom n: \"0\" harus bilangan bulat dari 1 sampai 400"},
        {"polygon bar outside",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 0; 400 400; 0 400\","
                  "\"50 50 19; 450 50 19\",,30,400\n",
         "baris 2, kolom batang: Batang ke-2 (diameter 19 mm): pusatnya di luar"},
        {"polygon bars overlapping",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 0; 400 400; 0 400\","
                  "\"50 50 19; 60 50 19\",,30,400\n",
         "baris 2, kolom batang: Batang ke-1 dan batang ke-2 bertumpuk"},
        {"polygon crossing itself",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 400; 400 0; 0 300\","
                  "\"300 100 19\",,30,400\n",
         "baris 2, kolom titik: Garis keliling memotong dirinya sendiri"},
        {"polygon of two vertices",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 0\",\"50 0 19\",,30,400\n",
         "baris 2, kolom titik: Poligon memerlukan sedikitnya 3 titik sudut; yang diberikan 2"},
        {"polygon vertex of three numbers",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 0 1; 0 400\",\"50 50 19\",,30,400\n",
         "baris 2, kolom titik: titik ke-2 \"400 0 1\" harus dua bilangan x y (mm)"},
        {"polygon vertex not a number",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 x; 0 400\",\"50 50 19\",,30,400\n",
         "titik ke-2 \"400 x\" harus dua bilangan"},
        {"an empty vertex in the middle",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0;; 400 0; 0 400\",\"50 50 19\",,30,400\n",
         "titik ke-2 \"\" harus dua bilangan"},
        {"polygon without bars", HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 0; 0 400\",,,30,400\n",
         "baris 2, kolom batang: kosong; bentuk poligon memerlukan batang"},
        {"bar of no size",
         HEADER + "L1,poligon,,,,,,,,,,,\"0 0; 400 0; 0 400\",\"50 50 0\",,30,400\n",
         "baris 2, kolom batang: batang ke-1: diameter harus lebih besar dari 0 mm"},
        {"too many vertices",
         HEADER + "L1,poligon,,,,,,,,,,," + manyVertices + ",\"1 1 1\",,30,400\n",
         "baris 2, kolom titik: paling banyak 200 titik"},
        {"a name used twice", HEADER + ok + ok,
         "baris 3, kolom nama: \"K1\" sudah dipakai di baris 2"},
        {"no name", HEADER + ",persegi,400,600,,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom nama: kosong"},
        {"a name with a colon", HEADER + "K:1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n",
         "baris 2, kolom nama: \"K:1\" memuat \":\""},
        {"line numbers past a quoted line break",
         HEADER + "\"K\n1\",persegi,400,600,,50,50,,22,4,4,,,,,30,400\n" +
             "K2,persegi,400,600,,50,50,,22,4,4,,,,,-30,400\n",
         "baris 2, kolom nama: \"K␊1\" memuat karakter kendali"},
        {"unclosed quote", HEADER + "\"K1,persegi,400\n",
         "baris 2, kolom ke-1: tanda kutip pembuka"},
        {"quote inside a cell", HEADER + "K\"1,persegi\n",
         "baris 2, kolom ke-1: tanda kutip hanya"},
        {"not UTF-8", HEADER + "K\xff,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n",
         "bukan teks UTF-8"},
        {"too large", HEADER + std::string(MAX_PENAMPANG_BYTES, ' '), "lebih besar dari 4 MiB"},
    };
    for (const Refused& c : cases) {
        const HasilPenampang h = bacaPenampang(c.text);
        // Sound rows are dropped too: where the second row repeats the name K1, the first does not
        // survive either.
        EXPECT_TRUE(h.penampang.empty()) << c.what;
        // The whole list is searched, since one table may earn more than one message and the order
        // is not what is tested here.
        bool found = false;
        for (const std::string& m : h.kesalahan)
            found = found || m.find(c.part) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << firstError(h);
    }
}

TEST(PenampangCsv, LineOfACellAfterAQuotedLineBreak) {
    const HasilPenampang h = bacaPenampang(
        HEADER + "L1,poligon,,,,,,,,,,,\"0 0;\n400 0;\n0 400\",\"50 50 19\",,30,400\n" +
        "K2,persegi,400,600,,50,50,,22,4,4,,,,,-30,400\n");
    ASSERT_EQ(h.kesalahan.size(), 1u);
    EXPECT_EQ(h.kesalahan[0].rfind("baris 5, kolom fc: \"-30\" di luar batas", 0), 0u)
        << h.kesalahan[0];
}

TEST(PenampangCsv, ManyFaultsAreCountedPastTheFirstTwenty) {
    std::string text = HEADER;
    // Each of the 30 rows has two faults, a negative fc and a negative fy, which makes 60. The
    // first 20 are kept and one closing line counts the remaining 40, so the list holds 21
    // entries.
    for (int k = 0; k < 30; ++k)
        text += "K" + std::to_string(k) + ",persegi,400,600,,50,50,,22,4,4,,,,,-30,-400\n";
    const HasilPenampang h = bacaPenampang(text);
    ASSERT_EQ(h.kesalahan.size(), 21u);
    EXPECT_EQ(h.kesalahan.back(), "\u2026 dan 40 kesalahan lainnya.");
    EXPECT_TRUE(h.penampang.empty());
}

TEST(PenampangCsv, TooManySectionsAreRefused) {
    std::string text = HEADER;
    for (std::size_t k = 0; k <= MAX_PENAMPANG; ++k)
        text += "K" + std::to_string(k) + ",bulat,,,500,,,60,19,,,8,,,,30,400\n";
    const HasilPenampang h = bacaPenampang(text);
    ASSERT_EQ(h.kesalahan.size(), 1u);
    EXPECT_EQ(h.kesalahan[0], "baris 1002: paling banyak 1000 penampang (dan satu baris kepala).");
}

// Few bars are a matter of advice and not a fault: both sections are returned, each with its own
// warning. T3 leaves sengkang empty, which counts as ties, so its advice speaks of 4 bars where
// the spiral of S5 is held to 6.
TEST(PenampangCsv, WarningsOfSoundSectionsAreKeptWithThem) {
    const HasilPenampang h = bacaPenampang(HEADER + "S5,bulat,,,500,,,60,25,,,5,,,spiral,30,400\n" +
                                           "T3,bulat,,,300,,,50,25,,,3,,,,30,400\n");
    ASSERT_EQ(h.penampang.size(), 2u) << firstError(h);
    EXPECT_EQ(h.penampang[0].peringatan,
              std::vector<std::string>{
                  "kolom berspiral dengan 5 batang tulangan: sedikitnya 6 batang dianjurkan"});
    EXPECT_EQ(
        h.penampang[1].peringatan,
        std::vector<std::string>{
            "kolom bersengkang ikat dengan 3 batang tulangan: sedikitnya 4 batang dianjurkan"});
}

TEST(PenampangFile, ReadsAFileAndNamesItInEveryRefusal) {
    testing::TempFolder folder;
    // Messages repeat the path as it was passed in, so the expected texts are put together from
    // this same string.
    const std::string path = (folder.path() / "penampang.csv").string();
    // The file has not been written yet. Unlike kolom.ini, where a missing file means defaults, a
    // missing table is an error.
    EXPECT_EQ(firstError(bacaFilePenampang(path)),
              "Berkas penampang \"" + path + "\" tidak ditemukan.");
    folder.write("penampang.csv", HEADER + "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n");
    const HasilPenampang read = bacaFilePenampang(path);
    ASSERT_EQ(read.penampang.size(), 1u) << firstError(read);
    folder.write("penampang.csv", HEADER + "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,-1\n");
    // The file's name is put before the message that the text parser gives, which keeps its own
    // line and column.
    EXPECT_EQ(firstError(bacaFilePenampang(path))
                  .rfind("Berkas penampang \"" + path + "\": baris 2, kolom fy:", 0),
              0u);
    // The blanks alone fill the limit, so with the header in front the file is over it.
    folder.write("penampang.csv", HEADER + std::string(MAX_PENAMPANG_BYTES, ' '));
    EXPECT_NE(firstError(bacaFilePenampang(path)).find("lebih besar dari 4 MiB"),
              std::string::npos);
    // A folder exists under its path but is no file to read, so the message must differ from the
    // one for a missing file.
    std::filesystem::create_directory(folder.path() / "folder.csv");
    EXPECT_NE(firstError(bacaFilePenampang((folder.path() / "folder.csv").string()))
                  .find("tidak dapat dibaca"),
              std::string::npos);
}

} // namespace
} // namespace kolom
