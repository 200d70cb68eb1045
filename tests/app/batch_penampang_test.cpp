/*
 * Checks sections taken from a table file against load lists, first by calling the library and
 * then by running the batch program itself. The tests write a shared table and small load files to
 * a temporary folder, run the check and examine its exit code, messages, warnings and CSV text.
 * Several compare two routes to one answer: the table against default.txt, bars placed by hand
 * against a pattern, and a circle's loads against the same loads turned. The program tests go
 * through a shell and read back the captured output files.
 */
#include "app/batch_penampang.h"

#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "temp_folder.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <tuple>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string TABLE = std::string(PENAMPANG_HEADER) +
                          "\n"
                          "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
                          "B1,bulat,,,500,,,60,19,,,8,,,spiral,35,420\n"
                          "S1,persegi,400,600,,50,50,,22,4,4,,,,spiral,30,400\n"
                          "T3,persegi,400,600,,50,50,,10,2,2,,,,,30,400\n";

// Splits at newlines without yielding an empty last entry for a closing newline, so the size of
// the result is the header plus the load rows.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        // Without a further newline, end is npos; substr then clamps the count to the rest of the
        // text, and the next line ends the loop.
        out.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// Builds the request directly instead of through the argument parser, so these tests don't depend
// on it. The first argument must hold a colon, and the last one separates file from name.
BatchRequest request(const std::string& penampang, Aturan aturan, const std::string& loads) {
    BatchRequest r;
    const std::size_t colon = penampang.rfind(':');
    r.penampang = penampang.substr(0, colon);
    r.namaPenampang = penampang.substr(colon + 1);
    r.aturan = aturan;
    r.loads = loads;
    return r;
}

TEST(PenampangCheck, ARectangleOfTheTableChecksAsTheSameRectangleOfDefaultTxt) {
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19, Aturan::Lama}) {
        TempFolder dir;
        dir.write("penampang.csv", TABLE);
        dir.write("dua.csv", "nama,Pu,Mux,Muy\nsudut,1500,250,-180\nluar,1500,500,400\n"
                             "x,2000,300,0\n");
        const LoadCheckOutcome table =
            runPenampangCheck(dir.path(), request("penampang.csv:K1", a, "dua.csv"));
        EXPECT_EQ(table.exitCode, 3) << aturanName(a);
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty list here.
        EXPECT_TRUE(table.messages.empty()) << table.messages.front();
        // Neither file of the folder's own column is read or written.
        EXPECT_FALSE(dir.exists("default.txt"));
        EXPECT_FALSE(dir.exists("Kolom.out"));

        const FaktorReduksi f = faktorReduksiKode(a);
        // Written only after the table check, because the expectations above need the folder to
        // have no default.txt. It describes K1 again, with its last two values in the opposite
        // order (400,30 against 30,400) and the rule set's own reduction factors spelled out. The
        // line naming the rule set is left out for Lama.
        dir.write("default.txt",
                  "400,600,50,50,22,4,4\r\n400,30\r\n" + shortestText(f.kolom) + "," +
                      shortestText(f.balok) + "\r\n2\r\n0,0\r\n" +
                      (a == Aturan::Lama ? "" : std::string(aturanToken(a)) + "\r\n"));
        const LoadCheckOutcome folder =
            runLoadCheck(dir.path(), "dua.csv", NumberStyle::reference());
        EXPECT_EQ(folder.exitCode, 3) << aturanName(a);
        // The whole text is compared, so the two routes must agree in every printed digit, not
        // just in the verdicts.
        EXPECT_EQ(table.csv, folder.csv) << aturanName(a);
    }
}

// The cells of a CSV line.
std::vector<std::string> cellsOf(const std::string& line) {
    // Unlike lines(), this keeps an empty last cell: "a," gives two cells and an empty line gives
    // one, so column positions stay fixed.
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
        const std::size_t comma = line.find(',', from);
        cells.push_back(line.substr(from, comma - from));
        if (comma == std::string::npos)
            return cells;
        from = comma + 1;
    }
}

TEST(PenampangCheck, TheFormsBarsPlacedByHandCheckAsThePattern) {
    TempFolder dir;
    // R1 spells out K1's pattern in coordinates from the centre. The outer bars lie at 400/2 - 50
    // = 150 and 600/2 - 50 = 250. Four bars along the height are 500/3 apart, giving ±250 and
    // ±83.33; four along the width are 300/3 = 100 apart, giving ±150 and ±50. Corners are shared,
    // so there are 12 bars rather than 16.
    dir.write("penampang.csv",
              TABLE + "R1,persegi,400,600,,,,,,,,,,\"-150 -250 22; -150 -83.333333333333 22; "
                      "-150 83.333333333333 22; -150 250 22; -50 -250 22; -50 250 22; 50 -250 22; "
                      "50 250 22; 150 -250 22; 150 -83.333333333333 22; 150 83.333333333333 22; "
                      "150 250 22\",,30,400\n");
    dir.write("dua.csv", "nama,Pu,Mux,Muy\nsudut,1500,250,-180\nluar,1500,500,400\n"
                         "x,2000,300,0\ntarik,-500,100,20\n");
    const LoadCheckOutcome pattern =
        runPenampangCheck(dir.path(), request("penampang.csv:K1", Aturan::SNI2847_2019, "dua.csv"));
    const LoadCheckOutcome byHand =
        runPenampangCheck(dir.path(), request("penampang.csv:R1", Aturan::SNI2847_2019, "dua.csv"));
    ASSERT_TRUE(byHand.messages.empty()) << byHand.messages.front();
    EXPECT_EQ(byHand.exitCode, pattern.exitCode);
    const std::vector<std::string> a = lines(pattern.csv), b = lines(byHand.csv);
    // A header and four loads. Fixing the count keeps the loop below from passing on missing rows.
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 1; i < a.size(); ++i) {
        const std::vector<std::string> ca = cellsOf(a[i]), cb = cellsOf(b[i]);
        ASSERT_EQ(ca.size(), cb.size());
        EXPECT_EQ(ca.back(), cb.back()) << a[i] << "\n" << b[i];
        // The typed 83.333333333333 is not exactly 250/3, so a ratio may round to the neighbouring
        // fourth decimal. That is a difference of 0.0001, which 2e-4 admits with room for the
        // conversion to double.
        for (std::size_t k : {7u, 9u}) // DC_radial, DC_momen: to the last printed digit
            EXPECT_NEAR(std::stod(ca[k]), std::stod(cb[k]), 2e-4) << a[i] << "\n" << b[i];
    }
}

TEST(PenampangCheck, AUniaxialListIsWrittenWithBothMoments) {
    TempFolder dir;
    dir.write("penampang.csv", TABLE);
    dir.write("satu.csv", "nama,Pu,Mu\nsumbu x,0,-300\n");
    const LoadCheckOutcome out =
        runPenampangCheck(dir.path(), request("penampang.csv:K1", Aturan::Lama, "satu.csv"));
    EXPECT_EQ(out.exitCode, 0);
    // The single Mu becomes Mux, keeping its sign, and Muy is filled in as 0. With Pu = 0 both
    // ratios come to 300/371.85 = 0.8068.
    EXPECT_EQ(out.csv, std::string(LOAD_CHECK_HEADER_BIAKSIAL) +
                           "\nsumbu x,0,-300,0,0.00,-371.85,0.00,0.8068,371.85,0.8068,AMAN\n");
}

TEST(PenampangCheck, RefusalsNameTheirCauseAndGiveExitOne) {
    struct Case {
        const char* what;
        std::string penampang;
        Aturan aturan;
        std::string table;
        std::string ini;
        const char* part;
    };
    // In the duplicate case the first K1 row is well formed, yet the table is refused as a whole,
    // so one bad row blocks its other sections too. The last case shows that the folder's
    // kolom.ini still matters when the section comes from a table.
    const Case cases[] = {
        {"no such name", "penampang.csv:X", Aturan::SNI2847_2019, TABLE, "",
         "Tabel \"penampang.csv\" tidak memuat penampang \"X\"; yang ada: K1, B1, S1, T3."},
        {"no such table", "lain.csv:K1", Aturan::SNI2847_2019, TABLE, "",
         "lain.csv\" tidak ditemukan."},
        {"a refused table", "penampang.csv:K1", Aturan::SNI2847_2019,
         TABLE + "K1,bulat,,,500,,,60,19,,,8,,,,35,420\n", "",
         "baris 6, kolom nama: \"K1\" sudah dipakai di baris 2"},
        {"the legacy rules for a circle", "penampang.csv:B1", Aturan::Lama, TABLE, "",
         "Penampang \"B1\" (bulat): aturan lama hanya untuk penampang persegi"},
        {"slenderness on", "penampang.csv:K1", Aturan::SNI2847_2019, TABLE,
         "[kelangsingan]\naktif = ya\nlu = 4000\n", "belum didukung bersama --penampang"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("penampang.csv", c.table);
        dir.write("L.csv", "nama,Pu,Mu\nA,2000,300\n");
        if (!c.ini.empty())
            dir.write("kolom.ini", c.ini);
        const LoadCheckOutcome out =
            runPenampangCheck(dir.path(), request(c.penampang, c.aturan, "L.csv"));
        EXPECT_EQ(out.exitCode, 1) << c.what;
        EXPECT_TRUE(out.csv.empty()) << c.what;
        // Must stop the test when it fails, because front() below needs at least one message.
        ASSERT_FALSE(out.messages.empty()) << c.what;
        EXPECT_NE(out.messages.front().find(c.part), std::string::npos)
            << c.what << ": " << out.messages.front();
    }
}

TEST(PenampangCheck, TheSectionsWarningsAreNamedByIt) {
    TempFolder dir;
    dir.write("penampang.csv", TABLE);
    dir.write("L.csv", "nama,Pu,Mu\nA,100,10\n");
    const LoadCheckOutcome out =
        runPenampangCheck(dir.path(), request("penampang.csv:T3", Aturan::SNI2847_2019, "L.csv"));
    EXPECT_EQ(out.exitCode, 0) << (out.messages.empty() ? "" : out.messages.front());
    // T3 has four 10 mm bars: 4 × 78.54 = 314.16 mm² over 400 × 600 = 240000 mm² is 0.13 %. A
    // warning leaves the exit code at 0 and travels apart from the messages.
    EXPECT_EQ(out.warnings,
              std::vector<std::string>{
                  "penampang \"T3\": rasio tulangan \u03C1 = 0.13 % di luar 1\u20138 %"});
}

// B1 has eight evenly spaced bars, so turning it by 2π/8, or 45 degrees, maps the section onto
// itself. Turning the moment vector by that angle keeps its size M and must leave the ratios
// unchanged, although Mux and Muy differ.
TEST(PenampangCheck, TurningACirclesLoadsByTheBarSpacingChangesNothing) {
    TempFolder dir;
    dir.write("penampang.csv", TABLE);
    std::string loads = "nama,Pu,Mux,Muy\n", turned = loads;
    const double turn = 2 * PI / 8;
    // The first entry names the tuple type, which the bare braces after it take on. The loads span
    // high compression, moderate compression and tension, at angles in radians that are not
    // multiples of the bar spacing.
    for (const auto& [Pu, M, a] : {std::tuple{2500.0, 250.0, 0.3},
                                   {800.0, 330.0, 1.1},
                                   {-300.0, 120.0, 2.0},
                                   {4000.0, 40.0, 4.0}}) {
        loads += "L," + shortestText(Pu) + "," + shortestText(M * std::cos(a)) + "," +
                 shortestText(M * std::sin(a)) + "\n";
        turned += "L," + shortestText(Pu) + "," + shortestText(M * std::cos(a + turn)) + "," +
                  shortestText(M * std::sin(a + turn)) + "\n";
    }
    dir.write("a.csv", loads);
    dir.write("b.csv", turned);
    const BatchRequest r = request("penampang.csv:B1", Aturan::ACI318_19, "a.csv");
    BatchRequest rt = r;
    rt.loads = "b.csv";
    const LoadCheckOutcome a = runPenampangCheck(dir.path(), r);
    const LoadCheckOutcome b = runPenampangCheck(dir.path(), rt);
    ASSERT_TRUE(a.messages.empty()) << a.messages.front();
    EXPECT_EQ(a.exitCode, b.exitCode);
    // The ratios, four decimals and the verdict, are the columns from DC_radial on, less φMn.
    auto ratios = [](const std::string& csv) {
        std::vector<std::string> out;
        std::size_t at = csv.find('\n') + 1;
        while (at < csv.size()) {
            const std::size_t end = csv.find('\n', at);
            const std::string line = csv.substr(at, end - at);
            std::vector<std::string> cells;
            for (std::size_t from = 0;;) {
                const std::size_t comma = line.find(',', from);
                cells.push_back(line.substr(from, comma - from));
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
            out.push_back(cells.at(1) + " " + cells.at(7) + " " + cells.at(9) + " " + cells.at(10));
            at = end + 1;
        }
        return out;
    };
    EXPECT_EQ(ratios(a.csv), ratios(b.csv)) << a.csv << b.csv;
    // Two empty lists would also compare equal, so the count proves that four loads were really
    // compared.
    EXPECT_EQ(ratios(a.csv).size(), 4u);
}

TEST(HitungPenampang, TakesTheCodesReductionFactorsOfTheRuleSet) {
    const HasilPenampang table = bacaPenampang(TABLE);
    ASSERT_TRUE(table.kesalahan.empty());
    const DataKolom d = dataPenampang(*cariPenampang(table, "B1"), Aturan::SNI2847_2019);
    EXPECT_EQ(d.aturan, Aturan::SNI2847_2019);
    EXPECT_EQ(d.phiKolom, 0.75); // a spiral
    EXPECT_EQ(d.phiBalok, 0.9);
    const DataKolom k = dataPenampang(*cariPenampang(table, "K1"), Aturan::ACI318_19);
    EXPECT_EQ(k.phiKolom, 0.65);
    EXPECT_EQ(k.fc, 30);
    // The computed result carries the same input data that dataPenampang builds, so both calls
    // must apply the rule set in the same way.
    EXPECT_EQ(hitungPenampang(*cariPenampang(table, "K1"), Aturan::ACI318_19).data, k);

    // A spiral rectangle takes the spiral's factors and cap; with ties the same bars the
    // tied ones, and the lower capacity.
    const HasilHitung spiral = hitungPenampang(*cariPenampang(table, "S1"), Aturan::SNI2847_2019);
    const HasilHitung tied = hitungPenampang(*cariPenampang(table, "K1"), Aturan::SNI2847_2019);
    EXPECT_EQ(spiral.data.phiKolom, 0.75);
    EXPECT_EQ(spiral.derived.PnMax, 0.85 * spiral.derived.Po);
    EXPECT_EQ(tied.derived.PnMax, 0.8 * tied.derived.Po);
    EXPECT_NEAR(spiral.derived.Po, tied.derived.Po, 1e-6 * tied.derived.Po);
    // The spiral gains twice, through the factor and through the cap: 0.75 × 0.85 = 0.6375 of Po
    // against 0.65 × 0.8 = 0.52 for ties, with Po practically equal.
    EXPECT_GT(PermukaanRencana(spiral).phiPnMax(), PermukaanRencana(tied).phiPnMax());
}

// Runs the program inside the temporary folder, so relative names in args resolve there. The text
// in args must start with a space, as it is appended straight after the quoted program path, and
// the shell splits it into words. Each run overwrites out.txt and err.txt, so they must be read
// before the next one. A run stopped by the time limit shows up as timeout's own status 124, and
// -1 means that the shell did not exit normally.
int runProgram(const TempFolder& dir, const std::string& args) {
    const std::string command = "cd '" + dir.path().string() +
                                "' && timeout 60 '" KOLOM_BATCH_EXE "'" + args +
                                " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KolomBatchPenampang, ExitStatusesAndFilesOfTheProgram) {
    TempFolder dir;
    // A folder whose name holds ':' reaches its table: the name follows the last one.
    std::filesystem::create_directory(dir.path() / "a:b");
    dir.write("a:b/penampang.csv", TABLE);
    // A table under a .pdf name lets --pdf point at the section table itself with an acceptable
    // suffix. That must be refused as wrong usage before anything is written over it.
    dir.write("a:b/t.pdf", TABLE);
    dir.write("aman.csv", "nama,Pu,Mu\nA,2000,300\n");
    dir.write("L.csv", "nama,Pu,Mu\nA,2000,300\nB,1000,900\n");
    struct Case {
        const char* args;
        int status;
        const char* err; // a part of standard error
    };
    // Status 0 is a check that every load passes, 3 a completed check with a load that fails, 1 a
    // refusal of the section and 2 wrong usage. The load in aman.csv passes for K1 but not for the
    // circle B1, hence 0 and 3 for one file.
    const Case cases[] = {
        {" --penampang a:b/penampang.csv:K1 --aturan SNI2847-2019 --loads aman.csv", 0, ""},
        {" --penampang a:b/penampang.csv:K1 --aturan=ACI318-19 --loads L.csv", 3, ""},
        {" --penampang=a:b/penampang.csv:B1 --aturan lama --loads L.csv", 1, "aturan lama hanya"},
        {" --penampang=a:b/penampang.csv:B1 --aturan SNI2847-2019 --loads aman.csv", 3, ""},
        {" --penampang a:b/penampang.csv:T3 --aturan SNI2847-2019 --loads aman.csv", 0,
         "Peringatan: penampang \"T3\": rasio tulangan"},
        {" --penampang a:b/penampang.csv:K1 --aturan SNI --loads L.csv", 2,
         "Opsi --aturan menerima SNI2847-2019, ACI318-19 atau lama, bukan \"SNI\"."},
        {" --penampang a:b/penampang.csv: --aturan lama --loads L.csv", 2, "BERKAS:NAMA"},
        {" --penampang a:b/penampang.csv:K1 --loads L.csv", 2, "memerlukan --aturan"},
        {" --aturan lama --loads L.csv", 2, "hanya berlaku bersama --penampang"},
        {" --penampang a:b/penampang.csv:K1 --aturan lama", 2, "memerlukan --loads BERKAS"},
        {" --penampang a:b/penampang.csv:K1 --aturan lama --rancang", 2, "memerlukan --loads"},
        {" --penampang a:b/t.pdf:K1 --aturan lama --loads L.csv --pdf a:b/t.pdf", 2,
         "\"a:b/t.pdf\" menunjuk ke tabel penampang --penampang"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runProgram(dir, c.args), c.status) << c.args;
        EXPECT_NE(dir.read("err.txt").find(c.err), std::string::npos)
            << c.args << ": " << dir.read("err.txt");
    }
    // Compared after the whole series, so a run that altered either input table is caught here.
    EXPECT_EQ(dir.read("a:b/penampang.csv"), TABLE);
    EXPECT_EQ(dir.read("a:b/t.pdf"), TABLE);
    EXPECT_FALSE(dir.exists("default.txt"));
    EXPECT_FALSE(dir.exists("Kolom.out"));

    // The exports: the diagram and the report of the section, with the check on standard
    // output, still without the folder's own files.
    EXPECT_EQ(runProgram(dir, " --penampang a:b/penampang.csv:K1 --aturan SNI2847-2019 --loads "
                              "L.csv --diagram d.svg --pdf r.pdf"),
              3);
    // sizeof counts the header's closing null, making the prefix one character longer than the
    // header, just enough to take in the newline.
    EXPECT_EQ(dir.read("out.txt").substr(0, sizeof LOAD_CHECK_HEADER_BIAKSIAL),
              std::string(LOAD_CHECK_HEADER_BIAKSIAL) + "\n");
    // Only the opening bytes are checked, enough to tell that an export of the right format was
    // written even though the check ended with status 3.
    EXPECT_EQ(dir.read("d.svg").substr(0, 5), "<?xml");
    EXPECT_EQ(dir.read("r.pdf").substr(0, 5), "%PDF-");
    EXPECT_FALSE(dir.exists("default.txt"));
    EXPECT_FALSE(dir.exists("Kolom.out"));
    // A refused section writes no export.
    EXPECT_EQ(runProgram(dir, " --penampang a:b/penampang.csv:B1 --aturan lama --diagram e.svg"),
              1);
    EXPECT_FALSE(dir.exists("e.svg"));
}

} // namespace
} // namespace kolom
