/*
 * Loads small projects from a temporary folder and checks what comes back, either a complete
 * Proyek or a list of messages. The folder tests write a section table, a column table and a force
 * table, call muatProyek, and then look at the matched indices or search the joined messages for
 * an expected part. The parser of proyek.ini and the search for the ends of a load combination are
 * tested without a folder. The shared constants hold three tables that agree with each other, and
 * a test swaps in its own text to bring about a fault. Files must be written before muatProyek is
 * called.
 */
#include "storage/proyek.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

constexpr char PENAMPANG[] = "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,"
                             "fc,fy\n"
                             "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
                             "K2,persegi,500,500,,50,50,,19,4,4,,,,,30,400\n";
// C1 leaves its length and factors blank and C2 fills them in, so one table covers a column
// without slenderness and one with it.
constexpr char KOLOM[] = "lantai,label,penampang,lu,kx,ky,bergoyang_x,bergoyang_y\n"
                         "Story1,C1,K1,,,,,\n"
                         "Story1,C2,K2,3500,1,0.9,tidak,ya\n";
// A title, the headings and a row of units stand before the data, so the first data row, index 0
// after loading, is the fourth line of the file. C2 has an envelope whose Max and Min rows share
// one output case.
constexpr char GAYA[] = "TABLE:  Element Forces - Columns\n"
                        "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,V2,V3,"
                        "T,M2,M3\n"
                        ",,,,,,m,kN,kN,kN,kN,kN-m,kN-m\n"
                        "Story1,C1,1,U1,Combination,,0,-2000,0,0,0,50,300\n"
                        "Story1,C1,1,U1,Combination,,3,-1980,0,0,0,-40,-250\n"
                        "Story1,C2,2,ENV,Combination,Max,0,-1500,0,0,0,30,100\n"
                        "Story1,C2,2,ENV,Combination,Max,3.5,-1480,0,0,0,20,80\n"
                        "Story1,C2,2,ENV,Combination,Min,0,-3500,0,0,0,-30,-100\n"
                        "Story1,C2,2,ENV,Combination,Min,3.5,-3480,0,0,0,-20,-480\n";

void isi(const TempFolder& f, const std::string& gaya = GAYA) {
    f.write("penampang.csv", PENAMPANG);
    f.write("kolom.csv", KOLOM);
    f.write("gaya.csv", gaya);
}

// Joins the messages into one string, so a single find searches them all. Each message ends in a
// newline, the last one too, which an exact comparison has to include.
std::string semua(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& m : v)
        s += m + "\n";
    return s;
}

TEST(Proyek, TheFolderIsReadAndEveryRowMatchedToItsColumn) {
    TempFolder f;
    isi(f);
    const MuatProyek m = muatProyek(f.path());
    // Has to be an ASSERT, because the next line dereferences proyek, which is empty when the
    // folder is refused.
    ASSERT_TRUE(m.proyek) << semua(m.kesalahan);
    const Proyek& p = *m.proyek;
    EXPECT_EQ(p.namaGaya, "gaya.csv");
    EXPECT_EQ(p.pengaturan.aturan, Aturan::SNI2847_2019);
    ASSERT_EQ(p.kolom.size(), 2u);
    // These are indices into the data rows of the force table: the two rows of C1 come first, then
    // the four of C2, with Max and Min together.
    EXPECT_EQ(p.bebanKolom[0], (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(p.bebanKolom[1], (std::vector<std::size_t>{2, 3, 4, 5}));
    EXPECT_EQ(p.penampangKolom, (std::vector<std::size_t>{0, 1}));
    EXPECT_FALSE(p.kolom[0].kelangsingan.aktif);
    EXPECT_TRUE(p.kolom[1].kelangsingan.aktif);
    EXPECT_EQ(p.kolom[1].kelangsingan.lu, 3500);
    EXPECT_EQ(p.kolom[1].kelangsingan.ky, 0.9);
    EXPECT_TRUE(p.kolom[1].kelangsingan.bergoyangY);
    // Each section takes the project's rule set with its code factors.
    EXPECT_EQ(p.penampang.penampang[0].data.aturan, Aturan::SNI2847_2019);
    EXPECT_EQ(p.penampang.penampang[0].data.phiKolom, 0.65);
    EXPECT_EQ(p.penampang.penampang[0].data.phiBalok, 0.9);
}

// The value under [lain] would be refused under [proyek], so loading succeeds only if other
// sections are passed over. The line ends are CRLF here and plain newlines in the tables.
TEST(Proyek, TheIniChoosesTheTableItsSignItsAxesAndTheRules) {
    TempFolder f;
    isi(f);
    // gaya.csv is there, but the ini names another table.
    f.write("kolom-gaya.txt", std::string(GAYA));
    f.write("proyek.ini", "; komentar\r\n[lain]\r\ntekan = apa saja\r\n[proyek]\r\n"
                          "aturan = ACI318-19\r\ngaya = kolom-gaya.txt\r\ntekan = positif\r\n"
                          "Mux = M2\r\n");
    const MuatProyek m = muatProyek(f.path());
    ASSERT_TRUE(m.proyek) << semua(m.kesalahan);
    EXPECT_EQ(m.proyek->namaGaya, "kolom-gaya.txt");
    EXPECT_EQ(m.proyek->pengaturan.aturan, Aturan::ACI318_19);
    // With tekan = positif the sign in the table is kept: P = -2000 stays -2000.
    EXPECT_EQ(m.proyek->gaya.baris[0].Pu, -2000);
    // The first row has M2 = 50 and M3 = 300, so 50 shows that Mux was taken from M2.
    EXPECT_EQ(m.proyek->gaya.baris[0].Mux, 50);
}

TEST(Proyek, ProyekIniRefusesWhatItDoesNotKnow) {
    struct Kasus {
        const char* teks;
        const char* pesan;
    };
    const Kasus kasus[] = {
        {"[proyek]\naturan = SNI\n", "baris 2, kunci \"aturan\": \"SNI\" tidak dikenal"},
        {"[proyek]\ntekan = bawah\n", "\"bawah\" harus negatif atau positif"},
        {"[proyek]\nMux = M1\n", "\"M1\" harus M3 atau M2"},
        {"[proyek]\nsatuan_gaya = ton\n", "satuan \"ton\" tidak dikenal"},
        {"[proyek]\nsatuan_momen = kNm\n", "satuan \"kNm\" tidak dikenal"},
        {"[proyek]\ngaya = ../gaya.csv\n", "harus nama berkas di dalam folder proyek"},
        {"[proyek]\ngaya = /etc/passwd\n", "harus nama berkas di dalam folder proyek"},
        {"[proyek]\nwarna = merah\n", "kunci \"warna\": tidak dikenal"},
        {"[proyek]\naturan\n", "baris 2: baris harus berbentuk kunci = nilai"},
        {"[proyek]\ntekan = negatif\ntekan = positif\n", "baris 3, kunci \"tekan\": diberikan"},
        {"[proyek\n", "judul bagian"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.teks);
        const PengaturanParse p = parseProyekIni(k.teks);
        EXPECT_NE(semua(p.kesalahan).find(k.pesan), std::string::npos) << semua(p.kesalahan);
    }
    // The counterpart to the refusals: a rule set and a force unit that are accepted, without a
    // message.
    EXPECT_TRUE(parseProyekIni("[proyek]\naturan = lama\nsatuan_gaya = kgf\n").kesalahan.empty());
}

// Every refusal of the project named; the whole project is refused.
TEST(Proyek, EveryFaultOfTheFolderIsNamed) {
    struct Kasus {
        const char* nama;
        std::string kolom;
        std::string gaya;
        std::string pesan;
    };
    const std::string j = "Story,Column,Output Case,Step Type,Station,P,M2,M3\n";
    const std::string k = "lantai,label,penampang\nL1,C1,K1\n";
    // The repeated load differs in spelling, "Max" and 0 against "max" and 0.0, yet counts as the
    // same: the step type is compared without regard to case and the station as a number. The
    // message quotes the later row as it was written.
    const Kasus kasus[] = {
        {"a table row with no column", k, j + "L1,C1,U1,,0,-1,0,0\nL2,C1,U1,,0,-1,0,0\n",
         "Tabel gaya \"gaya.csv\" baris 3: Story \"L2\" Column \"C1\" tidak ada di \"kolom.csv\"."},
        {"a column with no rows", k + "L1,C2,K1\n", j + "L1,C1,U1,,0,-1,0,0\n",
         "\"kolom.csv\" baris 3: kolom lantai \"L1\" label \"C2\" tidak mempunyai beban"},
        {"a section missing", "lantai,label,penampang\nL1,C1,K9\n", j + "L1,C1,U1,,0,-1,0,0\n",
         "\"kolom.csv\" baris 2, kolom \"penampang\": \"K9\" tidak ada di \"penampang.csv\"."},
        {"a number that does not parse", k, j + "L1,C1,U1,,0,-1,0,x\n",
         "baris 2, kolom \"M3\": \"x\" bukan bilangan"},
        {"NaN", k, j + "L1,C1,U1,,0,NaN,0,0\n", "baris 2, kolom \"P\": \"NaN\" bukan bilangan"},
        {"a repeated load", k, j + "L1,C1,U1,Max,0,-1,0,0\nL1,C1,U1,max,0.0,-2,0,0\n",
         "baris 3: Story \"L1\" Column \"C1\", Output Case \"U1\", Step Type \"max\", Station "
         "\"0.0\" sudah ada di baris 2."},
        {"a negative station", k, j + "L1,C1,U1,,-1,-1,0,0\n",
         "baris 2, kolom \"Station\": \"-1\" negatif"},
        {"a column twice", k + "L1,C1,K2\n", j + "L1,C1,U1,,0,-1,0,0\n",
         "\"kolom.csv\" baris 3: kolom lantai \"L1\" label \"C1\" sudah ada di baris 2."},
        {"a bad lu", "lantai,label,penampang,lu\nL1,C1,K1,-5\n", j + "L1,C1,U1,,0,-1,0,0\n",
         "\"kolom.csv\" baris 2, kolom \"lu\""},
        {"a bad sway", "lantai,label,penampang,lu,bergoyang_x\nL1,C1,K1,3000,mungkin\n",
         j + "L1,C1,U1,,0,-1,0,0\n", "kolom \"bergoyang_x\": \"mungkin\" harus ya atau tidak"},
        {"a missing header column", "lantai,penampang\nL1,K1\n", j,
         "\"kolom.csv\" baris 1: kolom \"label\" tidak ada pada baris judul."},
    };
    for (const Kasus& c : kasus) {
        SCOPED_TRACE(c.nama);
        // Made anew for each case, so no case works on the TempFolder of the one before.
        TempFolder f;
        f.write("penampang.csv", PENAMPANG);
        f.write("kolom.csv", c.kolom);
        f.write("gaya.csv", c.gaya);
        const MuatProyek m = muatProyek(f.path());
        EXPECT_FALSE(m.proyek);
        EXPECT_NE(semua(m.kesalahan).find(c.pesan), std::string::npos) << semua(m.kesalahan);
    }
}

TEST(Proyek, MissingFilesAreNamed) {
    TempFolder f;
    // Compared whole, not searched: a folder that does not exist gives this one message and none
    // about the files inside it.
    EXPECT_EQ(semua(muatProyek(f.path() / "tidak-ada").kesalahan),
              "Folder proyek \"" + (f.path() / "tidak-ada").string() + "\" tidak ditemukan.\n");
    // The folder exists but is empty, and all three missing tables are named in one run instead of
    // stopping at the first.
    const MuatProyek m = muatProyek(f.path());
    EXPECT_FALSE(m.proyek);
    const std::string s = semua(m.kesalahan);
    EXPECT_NE(s.find("Berkas \"penampang.csv\" tidak ada"), std::string::npos) << s;
    EXPECT_NE(s.find("Berkas \"kolom.csv\" tidak ada"), std::string::npos) << s;
    EXPECT_NE(s.find("gaya.csv, gaya.txt atau gaya.xlsx"), std::string::npos) << s;
}

// Each of the 120 rows has an x for P and gives one message. Fifty are kept and one line counts
// the others, 120 − 50 = 70. C1 and C2 end up without a usable load, but the total shows that no
// message about that is added.
TEST(Proyek, FiftyRefusalsAreNamedAndTheRestCounted) {
    TempFolder f;
    std::string gaya = "Story,Column,Output Case,P,M2,M3\n";
    for (int i = 0; i < 120; ++i)
        gaya += "L1,C1,U" + std::to_string(i) + ",x,0,0\n";
    isi(f, gaya);
    const MuatProyek m = muatProyek(f.path());
    ASSERT_EQ(m.kesalahan.size(), MAX_KESALAHAN_DISEBUT + 1);
    EXPECT_NE(m.kesalahan[49].find("baris 51,"), std::string::npos);
    EXPECT_EQ(m.kesalahan.back(), "… dan 70 kesalahan lain.");
}

TEST(Proyek, TheEndsOfACombinationAreItsSmallestAndLargestStation) {
    TabelGaya g;
    // Appends one row, so the order of the calls below gives the row indices that the expectations
    // use.
    auto baris = [&](const char* kasus, const char* step, std::optional<double> station) {
        BarisGaya b;
        b.outputCase = kasus;
        b.stepType = step;
        b.station = station;
        g.baris.push_back(b);
    };
    baris("U1", "", 1.5);
    baris("U1", "", 0);
    baris("U1", "", 3);
    baris("ENV", "Max", 3);
    baris("ENV", "Min", 0);
    baris("ENV", "Max", 0);
    baris("U2", "", std::nullopt);
    // The result runs parallel to the list of rows passed in. The list is 0 to 6 in order, so u[i]
    // belongs to row i.
    const std::vector<UjungBeban> u = ujungBeban(g, {0, 1, 2, 3, 4, 5, 6});
    ASSERT_EQ(u.size(), 7u);
    // The stations of U1 are 1.5, 0 and 3 in rows 0, 1 and 2. All three rows get the same ends,
    // row 1 at the bottom and row 2 at the top, whatever their order in the table.
    for (std::size_t i : {0, 1, 2}) {
        EXPECT_EQ(u[i].bawah, 1u);
        EXPECT_EQ(u[i].atas, 2u);
    }
    // Max and Min are separate groups although both belong to ENV: the Max rows are 3 and 5, with
    // the Min row between them.
    EXPECT_EQ(u[3].bawah, 5u);
    EXPECT_EQ(u[3].atas, 3u);
    EXPECT_EQ(u[4].bawah, 4u); // Min has only one station
    EXPECT_EQ(u[4].atas, 4u);
    // A row without a station is its own end.
    EXPECT_EQ(u[6].bawah, 6u);
}

} // namespace
} // namespace kolom
