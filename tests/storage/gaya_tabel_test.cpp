/*
 * Checks how a table of column forces becomes rows of Pu, Mux and Muy, both from delimited text
 * and from XLSX workbooks. Text cases mostly go through baca, which fixes the format and the file
 * name, and then compare the parsed rows or the messages. Workbook cases build their bytes with
 * bukuKerja or arsip and hand them to bacaTabelGaya. One CSV constant feeds both routes, so a
 * sheet is held to the same values and row numbers as its text. Where a refusal is expected, the
 * place named in the message is usually part of the check.
 */
#include "storage/gaya_tabel.h"

#include "xlsx_tabel.h"

#include <gtest/gtest.h>

#include <zip.h>

namespace kolom {
namespace {

using testing::bukuKerja;
using testing::LembarUji;

// Thirteen columns: Station is the seventh, P the eighth, M2 the twelfth and M3 the last. Rows
// appended to it must keep that count of cells, or a value lands under another name.
constexpr char JUDUL[] = "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,V2,"
                         "V3,T,M2,M3\n";

// The name "gaya.csv" is only a label here, as the text is passed in directly; the refusal tests
// match it inside the messages.
TabelGaya baca(const std::string& teks, const PengaturanGaya& p = {}) {
    return bacaTabelGaya(teks, FormatTabel::Csv, p, "gaya.csv");
}

// Joining the messages lets a test compare them with "" and have gtest print each unexpected one,
// which a bare empty() check would not do.
std::string semua(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& m : v)
        s += m + "\n";
    return s;
}

// Each unit with a row whose answer is known: P = −2 of the unit, M2 = 3 and M3 = 5 of the
// moment unit.
TEST(GayaTabel, UnitsOfTheUnitsLineConvertToKiloNewtonAndKiloNewtonMetre) {
    struct Kasus {
        const char* gaya;
        const char* momen;
        double kN;  // one of the force unit
        double kNm; // one of the moment unit
    };
    // The factors are products of exact definitions: kip-in is 4.4482216152605 kN times 0.0254 m,
    // and kgf-cm is 9.80665e-3 kN times 0.01 m, so 9.80665e-5. "KN" shows that letter case does
    // not matter, and the last case that a middle dot serves as well as a hyphen.
    const Kasus kasus[] = {
        {"N", "N-mm", 1e-3, 1e-6},
        {"kN", "kN-m", 1, 1},
        {"kgf", "kgf-m", 9.80665e-3, 9.80665e-3},
        {"tonf", "tonf-m", 9.80665, 9.80665},
        {"kip", "kip-ft", 4.4482216152605, 4.4482216152605 * 0.3048},
        {"lb", "kip-in", 4.4482216152605e-3, 4.4482216152605 * 0.0254},
        {"KN", "N-m", 1, 1e-3},
        {"kN", "kN-mm", 1, 1e-3},
        {"kN", "kgf-cm", 1, 9.80665e-5},
        {"kN", "kN·m", 1, 1},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.gaya) + " " + k.momen);
        // Six empty cells bring "m" under Station; the force unit then fills P, V2 and V3, and the
        // moment unit T, M2 and M3. The data row follows the same layout.
        const std::string teks = std::string(JUDUL) + ",,,,,,m," + k.gaya + "," + k.gaya + "," +
                                 k.gaya + "," + k.momen + "," + k.momen + "," + k.momen +
                                 "\nL1,C1,1,U1,Combination,,0,-2,0,0,0,3,5\n";
        const TabelGaya t = baca(teks);
        ASSERT_EQ(semua(t.kesalahan), "");
        // An ASSERT rather than an EXPECT, because the next lines index baris[0] and must not run
        // on an empty vector.
        ASSERT_EQ(t.baris.size(), 1u);
        // Under the default settings compression is negative in the table and positive in Pu, so P
        // = -2 kip gives 2 * 4.4482216152605 kN.
        EXPECT_DOUBLE_EQ(t.baris[0].Pu, 2 * k.kN);
        EXPECT_DOUBLE_EQ(t.baris[0].Mux, 5 * k.kNm); // M3
        EXPECT_DOUBLE_EQ(t.baris[0].Muy, 3 * k.kNm); // M2
    }
}

TEST(GayaTabel, SignAndAxesFollowTheSettings) {
    const std::string teks = std::string(JUDUL) + "L1,C1,1,U1,Combination,,0,-100,0,0,0,20,70\n";
    struct Kasus {
        bool tekanNegatif, muxDariM3;
        double Pu, Mux, Muy;
    };
    // P = -100, M2 = 20 and M3 = 70 throughout. tekanNegatif alone decides whether the sign of P
    // flips, and muxDariM3 alone which moment goes to Mux; the other moment then goes to Muy. The
    // two moments differ so that a swap shows.
    for (const Kasus& k : {Kasus{true, true, 100, 70, 20}, Kasus{false, true, -100, 70, 20},
                           Kasus{true, false, 100, 20, 70}}) {
        PengaturanGaya p;
        p.tekanNegatif = k.tekanNegatif;
        p.muxDariM3 = k.muxDariM3;
        const TabelGaya t = baca(teks, p);
        ASSERT_EQ(t.baris.size(), 1u);
        EXPECT_EQ(t.baris[0].Pu, k.Pu);
        EXPECT_EQ(t.baris[0].Mux, k.Mux);
        EXPECT_EQ(t.baris[0].Muy, k.Muy);
    }
}

TEST(GayaTabel, WithoutAUnitsLineTheSettingsGiveTheUnits) {
    PengaturanGaya p;
    p.satuanGaya = "tonf";
    p.satuanMomen = "tonf-m";
    // The row right after the header already holds numbers, so the units must come from p: P = -1
    // tonf reads as 9.80665 kN and M3 = 2 tonf-m as twice that in kNm.
    const TabelGaya t = baca(std::string(JUDUL) + "L1,C1,1,U1,Combination,,0,-1,0,0,0,0,2\n", p);
    ASSERT_EQ(t.baris.size(), 1u);
    EXPECT_DOUBLE_EQ(t.baris[0].Pu, 9.80665);
    EXPECT_DOUBLE_EQ(t.baris[0].Mux, 2 * 9.80665);
}

TEST(GayaTabel, ColumnsAreFoundByTheirNamesAndSynonymsWhateverTheirOrder) {
    // Each header puts M3 before M2 and P, the reverse of the usual order, so a reader that went
    // by position would fail. The names also vary in case, in spaces around them and in synonym.
    const char* judul[] = {
        "story,frame,combo,m3,m2,p",
        "STORY,Label,Output Case,M3,M2,P",
        "Story, Column ,OutputCase,M3,M2,P,Other",
        "Story,Column,Load Case/Combo,M3,M2,P",
    };
    for (const char* j : judul) {
        SCOPED_TRACE(j);
        // The seventh cell "x" stands under "Other" in one header and past the last name in the
        // rest; in both places it must be ignored and not be read as a number.
        const TabelGaya t = baca(std::string(j) + "\nL1,C1,U1,7,3,-5,x\n");
        ASSERT_EQ(semua(t.kesalahan), "");
        ASSERT_EQ(t.baris.size(), 1u);
        EXPECT_EQ(t.baris[0].story, "L1");
        EXPECT_EQ(t.baris[0].kolom, "C1");
        EXPECT_EQ(t.baris[0].outputCase, "U1");
        EXPECT_EQ(t.baris[0].Pu, 5);
        EXPECT_EQ(t.baris[0].Mux, 7);
        EXPECT_EQ(t.baris[0].Muy, 3);
    }
}

TEST(GayaTabel, TheLoadNameCarriesTheStepTypeAndTheStationIsKept) {
    // A title line comes before the header, so the header has to be searched for and not taken
    // from the first row. Max and Min turn one combination into two load names, while an empty
    // step type adds nothing, not even a space.
    const TabelGaya t = baca("TABLE:  Element Forces - Columns\n" + std::string(JUDUL) +
                             "L1,C1,1,ENV,Combination,Max,0,-1,0,0,0,0,0\n"
                             "L1,C1,1,ENV,Combination,Min,3.5,-1,0,0,0,0,0\n"
                             "L1,C1,1,U1,Combination,,1.75,-1,0,0,0,0,0\n");
    ASSERT_EQ(semua(t.kesalahan), "");
    ASSERT_EQ(t.baris.size(), 3u);
    EXPECT_EQ(t.baris[0].nama(), "ENV Max");
    EXPECT_EQ(t.baris[1].nama(), "ENV Min");
    EXPECT_EQ(t.baris[2].nama(), "U1");
    // The station is held twice: as the text that was written and as the number parsed from it.
    EXPECT_EQ(t.baris[1].stationText, "3.5");
    EXPECT_EQ(t.baris[1].station, 3.5);
    EXPECT_EQ(t.baris[2].baris, 5u); // the title and the header come first
}

TEST(GayaTabel, TabsQuotesAndLineEndsOfSpreadsheetExports) {
    const std::string tsv = "Story\tColumn\tOutput Case\tP\tM2\tM3\r\nL1\tC1\tU1\t-1\t2\t3\r\n";
    // The same tab-separated text is read under both formats, so Csv has to recognise tabs as the
    // separator too. The CRLF must not stay on the last cell of a line, or "M3" and "3" would not
    // be understood.
    for (const FormatTabel f : {FormatTabel::Tsv, FormatTabel::Csv}) {
        const TabelGaya t = bacaTabelGaya(tsv, f, {}, "gaya.txt");
        ASSERT_EQ(semua(t.kesalahan), "");
        ASSERT_EQ(t.baris.size(), 1u);
        EXPECT_EQ(t.baris[0].Mux, 3);
    }
    // A byte order mark left in place would become part of the name "Story". In the quoted cells
    // the comma is text, and a doubled quote stands for one quote.
    const TabelGaya q = baca("\xEF\xBB\xBFStory,Column,Output Case,P,M2,M3\n"
                             "\"Lantai 1, atas\",C1,\"1.2D+1.6L \"\"a\"\"\",-1,2,3\n");
    ASSERT_EQ(semua(q.kesalahan), "");
    ASSERT_EQ(q.baris.size(), 1u);
    EXPECT_EQ(q.baris[0].story, "Lantai 1, atas");
    EXPECT_EQ(q.baris[0].outputCase, "1.2D+1.6L \"a\"");
}

// Each refusal names what is wrong, and where.
TEST(GayaTabel, FaultsAreRefusedByRowAndColumn) {
    struct Kasus {
        std::string teks;
        std::string pesan;
    };
    const std::string j = "Story,Column,Output Case,Station,P,M2,M3\n";
    // The first case pins the whole message; the others pin the part with the place and the
    // reason. Row 1 is the header, so a bad unit or value right below it is reported in row 2.
    // "1e999" is refused because it overflows a double, and "nan" because it is not finite. A unit
    // must match a known spelling: "kNm" without a separator is refused.
    const Kasus kasus[] = {
        {"Story,Column,Output Case,P,M2\nL1,C1,U1,1,2\n",
         "Tabel gaya \"gaya.csv\" baris 1: kolom \"M3\" tidak ada pada baris judul kolom."},
        {"Column,Combo,P,M2,M3\n", "kolom \"Story\" tidak ada"},
        {"Story,Output Case,P,M2,M3\n", "kolom \"Column\" tidak ada"},
        {"Story,Column,P,M2,M3\n", "kolom \"Output Case\" tidak ada"},
        {"Story,Column,Output Case,M2,M3\n", "kolom \"P\" tidak ada"},
        {"Story,Column,Output Case,M3,P\n", "kolom \"M2\" tidak ada"},
        {j + ",,,m,kN,kN-m,kNm\n", "baris 2, kolom \"M3\": satuan \"kNm\" tidak dikenal"},
        {j + ",,,m,ton,kN-m,kN-m\n", "baris 2, kolom \"P\": satuan \"ton\" tidak dikenal"},
        {j + "L1,C1,U1,0,abc,1,1\n", "baris 2, kolom \"P\": \"abc\" bukan bilangan"},
        {j + "L1,C1,U1,0,nan,1,1\n", "baris 2, kolom \"P\": \"nan\" bukan bilangan"},
        {j + "L1,C1,U1,0,1,1,\n", "baris 2, kolom \"M3\": kosong"},
        {j + "L1,C1,U1,0,1,1e999,1\n", "baris 2, kolom \"M2\": \"1e999\" bukan bilangan"},
        {j + "L1,C1,U1,-0.5,1,1,1\n", "baris 2, kolom \"Station\": \"-0.5\" negatif"},
        {j + "L1,,U1,0,1,1,1\n", "baris 2, kolom \"Column\": kosong"},
        {"", "tidak memuat baris judul kolom"},
        {"\xFF\xFE", "bukan teks UTF-8"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.teks);
        const TabelGaya t = baca(k.teks);
        // A refused table yields no rows at all, so a caller cannot go on with part of the data.
        EXPECT_TRUE(t.baris.empty());
        EXPECT_NE(semua(t.kesalahan).find(k.pesan), std::string::npos) << semua(t.kesalahan);
    }
    PengaturanGaya p;
    p.satuanMomen = "kNm";
    // The text is a sound header alone, so the complaint can come only from the settings; it names
    // the setting and not a row.
    EXPECT_NE(semua(baca(j, p).kesalahan).find("satuan_momen = \"kNm\" tidak dikenal"),
              std::string::npos);
}

TEST(GayaTabel, EveryBadRowIsNamedNotOnlyTheFirst) {
    const TabelGaya t = baca("Story,Column,Output Case,P,M2,M3\nL1,C1,U1,x,1,1\n"
                             "L1,C1,U2,1,1,1\nL1,C1,U3,1,y,1\n");
    // Rows 2 and 4 are bad and row 3 between them is sound: parsing goes on after a fault, and the
    // sound row adds no message.
    ASSERT_EQ(t.kesalahan.size(), 2u);
    EXPECT_NE(t.kesalahan[0].find("baris 2"), std::string::npos);
    EXPECT_NE(t.kesalahan[1].find("baris 4"), std::string::npos);
}

// Row 1 is the title, row 2 the header, row 3 the units, and rows 4 to 6 the data. The workbook
// tests build their sheets from this same text, so a change to the row order also moves the
// indices and row numbers they use.
const char* const CSV_TABEL = "TABLE:  Element Forces - Columns\n"
                              "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,"
                              "V2,V3,T,M2,M3\n"
                              ",,,,,,mm,N,N,N,N-mm,N-mm,N-mm\n"
                              "Story2,C1,12,DL,LinearStatic,,0,-1234567.5,0,0,0,1.5e6,-2.5e7\n"
                              "Story2,C1,12,ENV,Combination,Max,3000,-1000,0,0,0,2,3\n"
                              "Story1,C2,13,ENV,Combination,Min,0,250,0,0,0,-4,5\n";

// Returns void because the ASSERT macros of gtest need that. A failed ASSERT leaves only this
// helper, not the calling test. Values are compared exactly, as both routes start from the same
// decimal texts.
void samaBaris(const TabelGaya& a, const TabelGaya& b) {
    ASSERT_EQ(a.baris.size(), b.baris.size());
    for (std::size_t i = 0; i < a.baris.size(); ++i) {
        EXPECT_EQ(a.baris[i].baris, b.baris[i].baris);
        EXPECT_EQ(a.baris[i].story, b.baris[i].story);
        EXPECT_EQ(a.baris[i].kolom, b.baris[i].kolom);
        EXPECT_EQ(a.baris[i].nama(), b.baris[i].nama());
        EXPECT_EQ(a.baris[i].station, b.baris[i].station);
        EXPECT_EQ(a.baris[i].Pu, b.baris[i].Pu);
        EXPECT_EQ(a.baris[i].Mux, b.baris[i].Mux);
        EXPECT_EQ(a.baris[i].Muy, b.baris[i].Muy);
    }
}

TEST(GayaTabelXlsx, TheSheetReadsAsTheSameTableAsItsCsvExport) {
    const TabelGaya csv = baca(CSV_TABEL);
    ASSERT_EQ(semua(csv.kesalahan), "");
    ASSERT_EQ(csv.baris.size(), 3u);
    // -1234567.5 N, with the sign turned and divided by 1000. Checking one known value first keeps
    // the comparison from passing on two equally wrong tables.
    EXPECT_DOUBLE_EQ(csv.baris[0].Pu, 1234.5675);
    for (const bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        // The wanted sheet stands second, behind one with unrelated text, so it has to be found by
        // its name. Both ways of storing strings in a workbook, shared and inline, must give the
        // same rows.
        const std::string xlsx =
            bukuKerja({{"Catatan", {{"bukan tabel ini"}}},
                       {"Element Forces - Columns", testing::barisDariCsv(CSV_TABEL)}},
                      inlineStrings);
        const TabelGaya t = bacaTabelGaya(xlsx, FormatTabel::Xlsx, {}, "gaya.xlsx");
        ASSERT_EQ(semua(t.kesalahan), "");
        samaBaris(csv, t);
    }
    // Without the named sheet the first one is read.
    const std::string pertama =
        bukuKerja({{"Sheet1", testing::barisDariCsv(CSV_TABEL)}, {"Lain", {{"x"}}}});
    samaBaris(csv, bacaTabelGaya(pertama, FormatTabel::Xlsx, {}, "gaya.xlsx"));
}

TEST(GayaTabelXlsx, ABadRowIsNamedByTheSheetsOwnRowNumber) {
    std::vector<std::vector<std::string>> rows = testing::barisDariCsv(CSV_TABEL);
    // Indices count from zero: rows[4] is sheet row 5, the ENV Max row, and cell 7 is P. The
    // title, header and units rows count towards the number in the message.
    rows[4][7] = "banyak";
    const TabelGaya t =
        bacaTabelGaya(bukuKerja({{"Sheet1", rows}}), FormatTabel::Xlsx, {}, "gaya.xlsx");
    ASSERT_EQ(t.kesalahan.size(), 1u);
    EXPECT_EQ(t.kesalahan[0],
              "Tabel gaya \"gaya.xlsx\" baris 5, kolom \"P\": \"banyak\" bukan bilangan "
              "terhingga (tanda desimal titik).");
}

// A zip archive of one part, its bytes.
std::string arsip(const std::string& nama, const std::string& isi, bool sandi) {
    // libzip writes to a path here, so the archive is made in a temporary folder and read back as
    // bytes.
    testing::TempFolder tmp;
    const std::string path = (tmp.path() / "a.zip").string();
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE, &err);
    // The last argument 0 leaves the buffer with the caller. libzip reads it only when the archive
    // is closed, so isi must stay alive until zip_close.
    zip_source_t* s = zip_source_buffer(z, isi.data(), isi.size(), 0);
    const zip_int64_t i = zip_file_add(z, nama.c_str(), s, 0);
    if (sandi)
        zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, "rahasia");
    // The archive is written at this point; reading the path any earlier would find no finished
    // file.
    zip_close(z);
    return testing::readFile(path);
}

TEST(GayaTabelXlsx, WhatIsNotAReadableWorkbookIsRefusedWithAMessage) {
    struct Kasus {
        std::string bytes;
        std::string pesan;
    };
    const std::string xml = "<?xml version=\"1.0\"?><workbook><sheets/></workbook>";
    const std::string rusak = bukuKerja({{"Sheet1", {{"a"}}}});
    // The cases go from bytes that are no zip, through a workbook cut in half, which loses the
    // directory at the end of a zip, to sound archives whose one part is encrypted, misnamed,
    // malformed or carries a DOCTYPE. Each needs its own message.
    const Kasus kasus[] = {
        {"bukan zip sama sekali", "bukan berkas XLSX"},
        {"", "bukan berkas XLSX"},
        {rusak.substr(0, rusak.size() / 2), "bukan berkas XLSX"},
        {arsip("xl/workbook.xml", xml, true), "terenkripsi"},
        {arsip("xl/workbook.xml", xml, false), "tidak memuat lembar"},
        {arsip("xl/lain.xml", xml, false), "\"xl/workbook.xml\" tidak ada"},
        {arsip("xl/workbook.xml", "<workbook><sheets>", false), "bukan XML yang sah"},
        {arsip("xl/workbook.xml", "<!DOCTYPE w [<!ENTITY a \"aaaaaaaa\">]><workbook>&a;</workbook>",
               false),
         "DOCTYPE"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.pesan);
        const TabelGaya t = bacaTabelGaya(k.bytes, FormatTabel::Xlsx, {}, "gaya.xlsx");
        EXPECT_TRUE(t.baris.empty());
        ASSERT_FALSE(t.kesalahan.empty());
        // rfind with position 0 matches only at the start, so this checks a prefix: a fault of the
        // whole workbook names the file and no row.
        EXPECT_EQ(t.kesalahan[0].rfind("Tabel gaya \"gaya.xlsx\": ", 0), 0u) << t.kesalahan[0];
        EXPECT_NE(t.kesalahan[0].find(k.pesan), std::string::npos) << t.kesalahan[0];
    }
}

// A sheet whose cells stand far to the right holds every cell before them: past the cap it
// is refused before it takes the memory.
TEST(GayaTabelXlsx, ASheetOfTooManyCellsIsRefused) {
    // With the cap of 4194304 named in the message, the division gives 256 full rows, and the 2
    // added make 258 rows of 16384 cells, or 4227072. Only the last cell of a row holds text, yet
    // the empty ones before it count.
    std::vector<std::vector<std::string>> rows(MAX_XLSX_SEL / 16384 + 2);
    for (std::vector<std::string>& r : rows) {
        r.resize(16384);
        r.back() = "x";
    }
    const TabelGaya t =
        bacaTabelGaya(bukuKerja({{"Sheet1", rows}}), FormatTabel::Xlsx, {}, "gaya.xlsx");
    ASSERT_EQ(t.kesalahan.size(), 1u);
    EXPECT_NE(t.kesalahan[0].find("lebih dari 4194304 sel"), std::string::npos) << t.kesalahan[0];
}

TEST(GayaTabel, CellsFarPastTheHeaderAreNotKept) {
    std::string line = "Story,Column,Output Case,P,M2,M3";
    for (std::size_t i = 0; i < 3 * MAX_SEL_REKAMAN; ++i)
        line += ",";
    // Cells beyond MAX_SEL_REKAMAN are dropped without a fault. The second record must still be
    // number 2, and the table still reads because its named columns stand at the front.
    const std::vector<RekamanTeks> r = pecahRekaman(line + "\nL1,C1,U1,-1,0,0\n", ',');
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].sel.size(), MAX_SEL_REKAMAN);
    EXPECT_EQ(r[1].nomor, 2u);
    EXPECT_EQ(baca(line + "\nL1,C1,U1,-1,0,0\n").baris.size(), 1u);
}

// The extension is compared without regard to case, and "txt" counts as Csv, which also reads
// tabs.
TEST(GayaTabel, TheFileNameSaysTheFormat) {
    EXPECT_EQ(formatDariNama("a/gaya.XLSX"), FormatTabel::Xlsx);
    EXPECT_EQ(formatDariNama("gaya.tsv"), FormatTabel::Tsv);
    EXPECT_EQ(formatDariNama("gaya.txt"), FormatTabel::Csv);
    EXPECT_EQ(formatDariNama("gaya.csv"), FormatTabel::Csv);
}

} // namespace
} // namespace kolom
