/*
 * Runs whole building projects from three small tables, sections, columns and forces, and checks
 * the files and exit statuses that come out. The tests of the run call runProyek() on a temporary
 * folder, while the program tests start the batch executable through the shell. Results are read
 * back as text and compared with fixed values, with the engine called directly, or with another
 * way of checking the same loads. Exit 0 stands for a finished run with all loads safe, 3 for a
 * finished run with an unsafe load, 1 for a refused or cancelled run and 2 for wrong arguments.
 */
#include "app/proyek.h"

#include "app/batch_args.h"
#include "app/load_check.h"
#include "engine/hitung.h"
#include "engine/plain_number.h"
#include "storage/gaya_tabel.h"

#include "temp_folder.h"
#include "xlsx_tabel.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace kolom {
namespace {

using testing::TempFolder;

// The order matters: K1 is section 0 and K2 section 1, and the circle test appends a third row
// that it then reads at index 2.
constexpr char PENAMPANG[] = "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,"
                             "fc,fy\n"
                             "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
                             "K2,persegi,500,500,,50,50,,19,4,4,,,,,30,400\n";
// The order differs from the force table on purpose: the summary follows this list, while
// hasil.csv follows the table. Only Story1 C2 gives an lu.
constexpr char KOLOM[] = "lantai,label,penampang,lu\n"
                         "Story2,C1,K1,\n"
                         "Story1,C1,K1,\n"
                         "Story1,C2,K2,3500\n";
// N and N-mm, compression negative, rows of two storeys mixed.
constexpr char GAYA[] = "TABLE:  Element Forces - Columns\n"
                        "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,V2,V3,"
                        "T,M2,M3\n"
                        ",,,,,,mm,N,N,N,N-mm,N-mm,N-mm\n"
                        "Story1,C1,1,U1,Combination,,0,-2000000,0,0,0,50000000,300000000\n"
                        "Story2,C1,3,U1,Combination,,0,-900000,0,0,0,10000000,100000000.4\n"
                        "Story1,C1,1,U1,Combination,,3000,-1980000,0,0,0,-40000000,-250000000\n"
                        "Story1,C2,2,ENV,Combination,Max,0,-1500000,0,0,0,30000000,100000000\n"
                        "Story1,C2,2,ENV,Combination,Max,3500,-1480000,0,0,0,20000000,80000000\n"
                        "Story1,C2,2,ENV,Combination,Min,0,-5000000,0,0,0,-30000000,-100000000\n"
                        "Story1,C2,2,ENV,Combination,Min,3500,-4980000,0,0,0,-20000000,"
                        "150000000\n";

// The file name is a parameter so that the forces can also be given as a workbook.
void isi(const TempFolder& f, const std::string& gaya = GAYA, const char* nama = "gaya.csv") {
    f.write("penampang.csv", PENAMPANG);
    f.write("kolom.csv", KOLOM);
    f.write(nama, gaya);
}

// Joins the messages, so that comparing with "" both proves there are none and prints them when
// there are some.
std::string semua(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& m : v)
        s += m + "\n";
    return s;
}

// Splits into lines and keeps the header as element 0, so load row n of the force table is element
// n + 1. A last line without '\n' is kept too.
std::vector<std::string> baris(const std::string& csv) {
    std::vector<std::string> out;
    for (std::size_t from = 0; from < csv.size();) {
        const std::size_t nl = csv.find('\n', from);
        out.push_back(csv.substr(from, nl - from));
        from = nl == std::string::npos ? csv.size() : nl + 1;
    }
    return out;
}

// Bar diameters are passed on each call, whether or not a design is asked for.
ProyekOutcome jalankan(const TempFolder& f, bool rancang = false) {
    PermintaanProyek r;
    r.folder = f.path();
    r.rancang = rancang;
    r.diameter = {16, 19, 22, 25};
    return runProyek(r);
}

TEST(ProyekRun, WritesHasilAndRingkasanInTheTablesOrder) {
    TempFolder f;
    isi(f);
    const ProyekOutcome out = jalankan(f);
    ASSERT_EQ(semua(out.messages), "");
    const std::vector<std::string> hasil = baris(f.read("hasil.csv"));
    // The header and seven loads.
    ASSERT_EQ(hasil.size(), 8u);
    EXPECT_EQ(hasil[0], "lantai,label,penampang,kombinasi,station,Pu,Mux,Muy,phiPn_C,phiMnx_C,"
                        "phiMny_C,DC_radial,phiMn_Pu,DC_momen,status");
    // Table order; converted to kN and kN·m, three decimals.
    EXPECT_EQ(hasil[1].substr(0, 48), "Story1,C1,K1,U1,0,2000.000,300.000,50.000,2692.7");
    // 100000000.4 N-mm is 100.0000004 kN·m, which prints as 100.000.
    EXPECT_EQ(hasil[2].substr(0, 40), "Story2,C1,K1,U1,0,900.000,100.000,10.000");
    // The step type joins the combination's name, "ENV Min", so the Max and Min rows stay separate
    // loads. The station keeps the table's own unit.
    EXPECT_EQ(hasil[7].substr(0, 51), "Story1,C2,K2,ENV Min,3500,4980.000,150.000,-20.000,");
    const std::vector<std::string> ringkasan = baris(f.read("ringkasan.csv"));
    ASSERT_EQ(ringkasan.size(), 4u);
    EXPECT_EQ(ringkasan[0], "lantai,label,penampang,jumlah_beban,kombinasi_kritis,"
                            "station_kritis,DC_maks,status");
    // kolom.csv's order; the worst load is the one of the largest radial D/C.
    EXPECT_EQ(ringkasan[1].substr(0, 22), "Story2,C1,K1,1,U1,0,0.");
    // Of the two loads of this column, the one at station 0 governs, with both the larger axial
    // force and the larger moments.
    EXPECT_EQ(ringkasan[2], "Story1,C1,K1,2,U1,0,0.7427,AMAN");
    // The ratio starts with 1: the 5000 kN load exceeds the section's capacity, which makes the
    // whole run end with 3.
    EXPECT_EQ(ringkasan[3].substr(0, 26), "Story1,C2,K2,4,ENV Min,0,1");
    EXPECT_EQ(out.keluar, f.read("ringkasan.csv"));
    EXPECT_EQ(out.exitCode, 3);
}

// Every column's loads checked one by one against its section's own surface give the
// project's rows.
TEST(ProyekRun, AProjectEqualsItsColumnsCheckedOneByOne) {
    TempFolder f;
    isi(f);
    const ProyekOutcome out = jalankan(f);
    ASSERT_TRUE(out.proyek);
    const Proyek& p = *out.proyek;
    const std::vector<std::string> hasil = baris(f.read("hasil.csv"));
    for (std::size_t k = 0; k < p.kolom.size(); ++k) {
        const DataKolom& d = p.penampang.penampang[p.penampangKolom[k]].data;
        // The surface is built from the section and its data alone, independently of the project
        // run, and serves all loads of this column.
        const PermukaanRencana surf(Hitung(p.penampang.penampang[p.penampangKolom[k]].section, d));
        for (std::size_t row : p.bebanKolom[k]) {
            const BarisGaya& g = p.gaya.baris[row];
            CekBiaksial c;
            if (p.kolom[k].kelangsingan.aktif) {
                // The other end of the same combination gives M1; the larger end is M2.
                const std::size_t lain = row % 2 == 1 ? row + 1 : row - 1;
                const BarisGaya& o = p.gaya.baris[lain];
                // The axial load is the row's own, but each moment is the end value of larger
                // size, sign included. For row 5 these are Mux = 150, taken from row 6, and Muy =
                // −30, its own.
                Load b{{},
                       g.Pu,
                       std::fabs(g.Mux) >= std::fabs(o.Mux) ? g.Mux : o.Mux,
                       std::fabs(g.Muy) >= std::fabs(o.Muy) ? g.Muy : o.Muy,
                       {},
                       {},
                       {}};
                const double kx = std::min(std::fabs(g.Mux), std::fabs(o.Mux));
                const double ky = std::min(std::fabs(g.Muy), std::fabs(o.Muy));
                // End moments of equal sign bend the column in single curvature, which M1 marks as
                // negative. For row 5, −100 and 150 give M1x = +100, while −30 and −20 give M1y =
                // −20.
                b.M1x = g.Mux * o.Mux > 0 ? -kx : kx;
                b.M1y = g.Muy * o.Muy > 0 ? -ky : ky;
                c = cekLangsingBiaksial(surf, d, p.kolom[k].kelangsingan, b).cek;
            } else {
                c = surf.cek(g.Pu, g.Mux, g.Muy);
            }
            // One further on because of the header line.
            const std::string line = hasil[row + 1];
            const std::string tail = csvFixed(c.phiPnC, 2) + "," + csvFixed(c.phiMnxC, 2) + "," +
                                     csvFixed(c.phiMnyC, 2) + "," + csvFixed(c.dcRadial, 4) + "," +
                                     csvFixed(c.phiMnPu, 2) + "," + csvFixed(c.dcMomen, 4) + "," +
                                     (c.aman ? "AMAN" : "TIDAK AMAN");
            // Only the end of the line is compared, from phiPn_C on; the cells before it are the
            // load as given, not the magnified moments.
            EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
        }
    }
}

// A double-curvature combination (ENV Min: M3 −100 and +150 kN·m) is magnified less than
// a single-curvature one of the same end moments.
TEST(ProyekRun, SingleCurvatureIsNegativeAsInAci) {
    Load b;
    Proyek p;
    p.gaya.baris.resize(2);
    p.gaya.baris[0].Mux = -100;
    p.gaya.baris[1].Mux = 150;
    p.gaya.baris[0].Muy = 20;
    p.gaya.baris[1].Muy = 30;
    // Row 0 asks for the load, and the pair names the rows of its two ends. About x the larger end
    // is row 1, so Mux is 150 although row 0 itself has −100.
    b = bebanUjung(p, 0, {0, 1});
    EXPECT_EQ(b.Mux, 150);
    EXPECT_EQ(b.M1x, 100); // double curvature
    EXPECT_EQ(b.Muy, 30);
    EXPECT_EQ(b.M1y, -20); // single curvature
    // Both ends are the same row, so there is no second end: the moment is the row's own and M1
    // stays empty instead of becoming 150.
    b = bebanUjung(p, 1, {1, 1});
    EXPECT_EQ(b.Mux, 150);
    EXPECT_FALSE(b.M1x);
}

TEST(ProyekRun, ExitIsZeroWhenEveryLoadIsSafe) {
    TempFolder f;
    // A table without a title line, units row, Station or Step Type; each of the three columns
    // still needs a load.
    isi(f, "Story,Column,Output Case,P,M2,M3\nStory2,C1,U1,-500,10,50\n"
           "Story1,C1,U1,-500,10,50\nStory1,C2,U1,-500,10,50\n");
    const ProyekOutcome out = jalankan(f);
    EXPECT_EQ(semua(out.messages), "");
    EXPECT_EQ(out.exitCode, 0);
}

TEST(ProyekRun, ACsvAndAnXlsxExportOfTheSameProjectGiveTheSameHasil) {
    TempFolder csv;
    isi(csv);
    // Not 1 means that the run finished and wrote its files; the fixture's unsafe loads are
    // expected here.
    ASSERT_NE(jalankan(csv).exitCode, 1);
    TempFolder xlsx;
    // The same table as a workbook, with no gaya.csv beside it, so the forces can come only from
    // the sheet.
    isi(xlsx, testing::bukuKerja({{"Element Forces - Columns", testing::barisDariCsv(GAYA)}}),
        "gaya.xlsx");
    const ProyekOutcome out = jalankan(xlsx);
    ASSERT_EQ(semua(out.messages), "");
    EXPECT_EQ(xlsx.read("hasil.csv"), csv.read("hasil.csv"));
    EXPECT_EQ(xlsx.read("ringkasan.csv"), csv.read("ringkasan.csv"));
}

// The run counts its columns through the callback, up to their total; a callback that says
// stop ends the run without a complete result, and nothing is written.
TEST(ProyekRun, ReportsTheColumnsDoneAndStopsWhenAsked) {
    TempFolder f;
    isi(f);
    // With three threads the columns may finish in any order, yet the count must still arrive as
    // 1, 2, 3. The callback pushes to a vector without a lock, so its calls must not overlap.
    for (unsigned utas : {1u, 3u}) {
        SCOPED_TRACE(std::to_string(utas) + " utas");
        std::vector<std::size_t> selesai;
        std::size_t total = 0;
        PermintaanProyek r;
        r.folder = f.path();
        r.utas = utas;
        r.kemajuan = [&](std::size_t n, std::size_t semua) {
            selesai.push_back(n);
            total = semua;
            return true;
        };
        EXPECT_EQ(runProyek(r).exitCode, 3);
        EXPECT_EQ(total, 3u);
        EXPECT_EQ(selesai, (std::vector<std::size_t>{1, 2, 3}));
    }
    f.write("hasil.csv", "lama\n");
    // The runs above wrote this file. It is removed so that its absence at the end shows that the
    // stopped run did not write it.
    std::filesystem::remove(f.path() / "ringkasan.csv");
    std::size_t dipanggil = 0;
    PermintaanProyek r;
    r.folder = f.path();
    r.utas = 1;
    // Returns true on the first call and false on the second. With one thread the third column is
    // then never reported, hence exactly two calls.
    r.kemajuan = [&](std::size_t, std::size_t) { return ++dipanggil < 2; };
    const ProyekOutcome out = runProyek(r);
    EXPECT_EQ(dipanggil, 2u);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.keluar, "");
    EXPECT_EQ(semua(out.messages),
              "Pemeriksaan proyek dibatalkan.\nTidak ada berkas yang diubah.\n");
    EXPECT_EQ(f.read("hasil.csv"), "lama\n");
    EXPECT_FALSE(f.exists("ringkasan.csv"));
}

// A refused project writes nothing, and keeps the files of the last run.
TEST(ProyekRun, ARefusedProjectChangesNoFile) {
    struct Kasus {
        const char* nama;
        std::string gaya;
        const char* pesan;
        // Cases that leave this out use the normal column list, so the fault lies in their force
        // table alone.
        std::string kolom = KOLOM;
    };
    const std::string j = "Story,Column,Output Case,P,M2,M3\n";
    const std::string ok = "Story2,C1,U1,-1,0,0\nStory1,C1,U1,-1,0,0\nStory1,C2,U1,-1,0,0\n";
    const Kasus kasus[] = {
        {"a section missing", j + ok, "\"K7\" tidak ada di \"penampang.csv\"",
         "lantai,label,penampang\nStory2,C1,K1\nStory1,C1,K7\nStory1,C2,K2\n"},
        {"a negative station",
         "Story,Column,Output Case,Station,P,M2,M3\nStory2,C1,U1,0,-1,0,0\n"
         "Story1,C1,U1,-2,-1,0,0\nStory1,C2,U1,0,-1,0,0\n",
         "kolom \"Station\": \"-2\" negatif"},
        {"a row with no column", j + ok + "Story9,C1,U1,-1,0,0\n", "Story \"Story9\""},
        {"a column with no rows", j + "Story2,C1,U1,-1,0,0\nStory1,C1,U1,-1,0,0\n",
         "label \"C2\" tidak mempunyai beban"},
        {"a bad number", j + ok + "Story1,C1,U2,-1,zero,0\n", "\"zero\" bukan bilangan"},
        {"a repeated load", j + ok + "Story1,C1,U1,-2,0,0\n", "sudah ada di baris 3"},
        {"a non-finite load", j + ok + "Story1,C1,U3,-1,inf,0\n", "\"inf\" bukan bilangan"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        TempFolder f;
        isi(f, k.gaya);
        f.write("kolom.csv", k.kolom);
        f.write("hasil.csv", "lama\n");
        // Counted after the fixture is complete, so any extra file left behind by the refused run
        // shows up as a difference.
        const std::size_t entries = f.entryCount();
        const ProyekOutcome out = jalankan(f);
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_EQ(out.keluar, "");
        EXPECT_NE(semua(out.messages).find(k.pesan), std::string::npos) << semua(out.messages);
        // The assurance that nothing changed comes last, after the reasons.
        EXPECT_EQ(out.messages.back(), "Tidak ada berkas yang diubah.");
        EXPECT_EQ(f.read("hasil.csv"), "lama\n");
        EXPECT_FALSE(f.exists("ringkasan.csv"));
        EXPECT_EQ(f.entryCount(), entries);
    }
}

TEST(ProyekRun, DesignByGroupCarriesEveryLoadOfEveryColumnOfTheType) {
    TempFolder f;
    // K1 serves two columns, so one design has to carry both. The Story1 load is larger in axial
    // force and both moments, and is the one expected as critical.
    isi(f, "Story,Column,Output Case,P,M2,M3\nStory2,C1,U1,-1500,10,150\n"
           "Story1,C1,U1,-2500,40,320\nStory1,C2,U1,-1000,10,50\n");
    const ProyekOutcome out = jalankan(f, true);
    ASSERT_EQ(out.exitCode, 0) << semua(out.messages);
    const std::vector<std::string> r = baris(f.read("rancang.csv"));
    // The header and one line for each of the two section types, not for each of the three
    // columns.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "penampang,bentuk,dia,nx,ny,n,jumlah,Ast,rho,DC_maks,kolom_kritis,"
                    "beban_kritis,status");
    EXPECT_EQ(r[1].substr(0, 11), "K1,persegi,");
    EXPECT_NE(r[1].find(",Story1 C1,U1,AMAN"), std::string::npos) << r[1];
    EXPECT_EQ(r[2].substr(0, 11), "K2,persegi,");
    // With a design asked for, standard output carries rancang.csv instead of the summary;
    // hasil.csv is still written.
    EXPECT_EQ(out.keluar, f.read("rancang.csv"));
    EXPECT_TRUE(f.exists("hasil.csv"));
}

TEST(ProyekRun, TheWorkbookHoldsBothTablesWithTheUnsafeRowsColoured) {
    TempFolder f;
    isi(f);
    // Built by hand because jalankan() has no way to ask for a workbook.
    PermintaanProyek r;
    r.folder = f.path();
    r.xlsx = f.path() / "hasil.xlsx";
    const ProyekOutcome out = runProyek(r);
    ASSERT_EQ(out.exitCode, 3) << semua(out.messages);
    const SelXlsx sel = bacaSelXlsx(f.read("hasil.xlsx"));
    ASSERT_EQ(semua(sel.kesalahan), "");
    // The first sheet is the summary, its cells as the CSV has them.
    const std::vector<std::string> ringkasan = baris(f.read("ringkasan.csv"));
    ASSERT_EQ(sel.baris.size(), ringkasan.size());
    // The cells are joined with commas again, so that a row can be searched for as it stands in
    // the CSV.
    std::string sheet;
    for (const std::vector<std::string>& row : sel.baris) {
        for (std::size_t c = 0; c < row.size(); ++c)
            sheet += (c ? "," : "") + row[c];
        sheet += "\n";
    }
    // Stops before the ratio, whose digits in the workbook are not pinned here.
    EXPECT_NE(sheet.find("Story1,C2,K2,4,ENV Min,0,"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("TIDAK AMAN"), std::string::npos);
}

TEST(ProyekArgs, ProyekAndItsWorkbookAreOptionsOfTheirOwn) {
    struct Kasus {
        std::vector<std::string> args;
        const char* error; // empty: accepted
    };
    const Kasus kasus[] = {
        {{"--proyek", "gedung"}, ""},
        {{"--proyek", "gedung", "--rancang", "--diameter", "16,19"}, ""},
        {{"--proyek=gedung", "--xlsx", "hasil.xlsx"}, ""},
        {{"--proyek"}, "Opsi --proyek memerlukan nama berkas."},
        {{"--xlsx", "a.xlsx"}, "Opsi --xlsx hanya berlaku bersama --proyek."},
        {{"--proyek", "g", "--xlsx", "a.csv"}, "Opsi --xlsx: berkas \"a.csv\" harus berakhiran"},
        {{"--proyek", "g", "--loads", "b.csv"}, "Opsi --proyek tidak dapat digabung"},
        {{"--proyek", "g", "--diagram", "d.svg"}, "Opsi --proyek tidak dapat digabung"},
        {{"--proyek", "g", "--pdf", "laporan.pdf", "--rancang"}, ""},
        {{"--proyek", "g", "--proyek", "h"}, "Opsi --proyek diberikan lebih dari sekali."},
    };
    for (const Kasus& k : kasus) {
        // Names the case by its first two arguments, or by one if there is no second.
        SCOPED_TRACE(k.args[0] + (k.args.size() > 1 ? " " + k.args[1] : ""));
        const ParsedArguments p = parseBatchArguments(k.args);
        // An accepted list must give a request with a project; a refused one gives no request and
        // an error.
        if (std::string(k.error).empty()) {
            ASSERT_TRUE(p.request) << p.error;
            EXPECT_TRUE(p.request->proyek);
        } else {
            EXPECT_FALSE(p.request);
            // Only the start of the error is compared, so the tables may hold shortened messages.
            EXPECT_EQ(p.error.rfind(k.error, 0), 0u) << p.error;
        }
    }
}

// Runs the batch program with dir as the current folder. args must start with a space, and both
// output files are overwritten by each call. timeout ends a run that hangs after 60 seconds, and
// its own status then fails the test instead of stalling it.
int program(const TempFolder& dir, const std::string& args) {
    const std::string command = "cd '" + dir.path().string() +
                                "' && timeout 60 '" KOLOM_BATCH_EXE "'" + args +
                                " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProyekProgram, ExitStatusesAndTheSummaryOnStandardOutput) {
    TempFolder dir;
    // The project gets a subfolder, so that out.txt and err.txt of the runs stay outside it.
    std::filesystem::create_directory(dir.path() / "gedung");
    TempFolder unused;
    for (const auto& [name, bytes] :
         {std::pair<const char*, const char*>{"penampang.csv", PENAMPANG},
          {"kolom.csv", KOLOM},
          {"gaya.csv", GAYA}})
        testing::writeFile(dir.path() / "gedung" / name, bytes);
    EXPECT_EQ(program(dir, " --proyek gedung"), 3);
    EXPECT_EQ(dir.read("out.txt"), testing::readFile(dir.path() / "gedung" / "ringkasan.csv"));
    EXPECT_EQ(dir.read("err.txt"), "");
    // Wrong arguments give 2, while the damaged project below gives 1.
    EXPECT_EQ(program(dir, " --proyek gedung --xlsx x.csv"), 2);
    // Drops the required column "penampang" from the header; the other two files stay valid.
    testing::writeFile(dir.path() / "gedung" / "kolom.csv", "lantai,label\n");
    EXPECT_EQ(program(dir, " --proyek gedung"), 1);
    EXPECT_NE(dir.read("err.txt").find("kolom \"penampang\" tidak ada"), std::string::npos);
    EXPECT_EQ(dir.read("out.txt"), "");
}

TEST(ProyekProgram, TheReportNamesTheRulesTheFilesTheStoreysTheTypesAndTheUnsafeLoads) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "gedung");
    for (const auto& [name, bytes] :
         {std::pair<const char*, const char*>{"penampang.csv", PENAMPANG},
          {"kolom.csv", KOLOM},
          {"gaya.csv", GAYA}})
        testing::writeFile(dir.path() / "gedung" / name, bytes);
    ASSERT_EQ(program(dir, " --proyek gedung --pdf laporan.pdf"), 3) << dir.read("err.txt");
    EXPECT_EQ(dir.read("out.txt"), testing::readFile(dir.path() / "gedung" / "ringkasan.csv"));
    // Needs pdftotext and sha256sum on the machine. The checksum is computed outside the program,
    // so the one printed in the report is checked against an independent value.
    const std::string command = "cd '" + dir.path().string() +
                                "' && pdftotext -layout laporan.pdf teks.txt && sha256sum "
                                "gedung/kolom.csv > sha.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = dir.read("teks.txt");
    for (const std::string& expected :
         {std::string("Pemeriksaan kolom proyek gedung"), std::string("Aturan: SNI 2847:2019"),
          std::string("22.4"), dir.read("sha.txt").substr(0, 64), std::string("Lantai Story2"),
          std::string("Lantai Story1"), std::string("Penampang K1 \u2014 2 kolom, 3 beban"),
          std::string("Penampang K2 \u2014 1 kolom, 4 beban"), std::string("Beban tidak aman (2)"),
          std::string("Halaman 6 dari 6")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// A project's rows equal its columns checked one by one through --penampang, each load as
// the conversion gives it.
TEST(ProyekProgram, AProjectEqualsItsColumnsCheckedOneByOneThroughPenampang) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "gedung");
    // No lu column here: the loads are checked as they stand, row by row, and the list given to
    // --loads below carries no end moments.
    const std::string kolom = "lantai,label,penampang\nStory2,C1,K1\nStory1,C1,K1\nStory1,C2,K2\n";
    for (const auto& [name, bytes] :
         {std::pair<const char*, std::string>{"penampang.csv", PENAMPANG},
          {"kolom.csv", kolom},
          {"gaya.csv", GAYA}})
        testing::writeFile(dir.path() / "gedung" / name, bytes);
    ASSERT_EQ(program(dir, " --proyek gedung"), 3) << dir.read("err.txt");
    const std::vector<std::string> hasil =
        baris(testing::readFile(dir.path() / "gedung" / "hasil.csv"));
    // Loaded again in this process to get the converted loads and the rows of each column.
    // hasil.csv would not do as a source, since it rounds to three decimals.
    const MuatProyek m = muatProyek(dir.path() / "gedung");
    ASSERT_TRUE(m.proyek);
    const Proyek& p = *m.proyek;
    for (std::size_t k = 0; k < p.kolom.size(); ++k) {
        SCOPED_TRACE(p.kolom[k].lantai + " " + p.kolom[k].label);
        std::string list = "nama,Pu,Mux,Muy\n";
        for (std::size_t row : p.bebanKolom[k]) {
            const BarisGaya& g = p.gaya.baris[row];
            list += "r" + std::to_string(row) + "," + shortestText(g.Pu) + "," +
                    shortestText(g.Mux) + "," + shortestText(g.Muy) + "\n";
        }
        dir.write("L.csv", list);
        // The section is chosen as file:name. The rules are named outright so that both ways check
        // by the same ones.
        const int status =
            program(dir, " --penampang gedung/penampang.csv:" + p.kolom[k].penampang +
                             " --aturan SNI2847-2019 --loads L.csv");
        // Safe and unsafe both mean that the check finished; any other status leaves no list to
        // compare.
        ASSERT_TRUE(status == 0 || status == 3) << dir.read("err.txt");
        const std::vector<std::string> one = baris(dir.read("out.txt"));
        ASSERT_EQ(one.size(), p.bebanKolom[k].size() + 1);
        for (std::size_t i = 0; i < p.bebanKolom[k].size(); ++i) {
            // The cells after Muy: the capacities, the ratios and the verdict.
            auto tail = [](const std::string& line, int skip) {
                // Skips cells by counting commas; the line must hold at least that many.
                std::size_t at = 0;
                for (int c = 0; c < skip; ++c)
                    at = line.find(',', at) + 1;
                return line.substr(at);
            };
            // hasil.csv has eight cells before the capacities, from lantai to Muy, and the load
            // list has four, from nama to Muy.
            EXPECT_EQ(tail(hasil[p.bebanKolom[k][i] + 1], 8), tail(one[i + 1], 4));
        }
    }
}

// A circle in a project: checked on its own surface, and designed over rings of bars.
TEST(ProyekRun, ACircularSectionTypeIsCheckedAndDesignedAsACircle) {
    TempFolder f;
    f.write("penampang.csv",
            std::string(PENAMPANG) + "B1,bulat,,,600,,,60,22,,,8,,,spiral,30,400\n");
    f.write("kolom.csv", "lantai,label,penampang\nL1,C1,B1\nL1,C2,K1\n");
    // Without a units row the numbers are taken as kN and kN·m.
    f.write("gaya.csv", "Story,Column,Output Case,P,M2,M3\nL1,C1,U1,-2000,60,80\n"
                        "L1,C2,U1,-1000,10,50\n");
    const ProyekOutcome out = jalankan(f, true);
    ASSERT_EQ(out.exitCode, 0) << semua(out.messages);
    ASSERT_TRUE(out.proyek && out.hasil);
    const PenampangBernama& b = out.proyek->penampang.penampang[2];
    ASSERT_EQ(b.section.bentuk, Bentuk::Bulat);
    // M3 = 80 is passed as Mux and M2 = 60 as Muy, the same mapping as in the tables above.
    const CekBiaksial c = PermukaanRencana(Hitung(b.section, b.data)).cek(2000, 80, 60);
    const std::string line = baris(f.read("hasil.csv"))[1];
    EXPECT_NE(line.find("," + csvFixed(c.dcRadial, 4) + ","), std::string::npos) << line;
    const std::vector<std::string> r = baris(f.read("rancang.csv"));
    // K2 has no column here and gets no line. The rest follow the section table, K1 before B1,
    // although kolom.csv names B1 first.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].substr(0, 11), "K1,persegi,");
    EXPECT_EQ(r[2].substr(0, 9), "B1,bulat,");
    // A ring: n is given, nx and ny are not.
    EXPECT_NE(r[2].find(",,,"), std::string::npos) << r[2];
}

} // namespace
} // namespace kolom
