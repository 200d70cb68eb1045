/*
 * Checks the layout search behind --rancang at three levels: parsing its arguments, calling it in
 * process on a folder or on a row of a section table, and running the batch program through a
 * shell. Tests that run a search first fill a temporary folder with sections, loads and settings,
 * then read back an exit status, CSV rows and messages. The statuses tie the tests together: 0
 * when some layout carries the loads, 3 when none does although the table is still produced, 2 for
 * bad arguments or an absent or empty load list, and 1 for input that is refused. Several tests
 * also compare default.txt with what was written, because a search must leave the typed layout
 * alone.
 */
#include "app/rancang.h"

#include "app/batch_args.h"
#include "engine/plain_number.h"
#include "storage/kolom_ini.h"
#include "storage/penampang_file.h"
#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace kolom {
namespace {

using testing::TempFolder;

// The file form of the worked column, with the typed layout 22,4,4 on its first line. Tests
// compare default.txt with this text byte for byte, so the CRLF endings count.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n0,0\r\n";
// A vector copy of the list, because the run functions take their sizes as a vector.
const std::vector<double> allSizes(DIAMETER_ULIR.begin(), DIAMETER_ULIR.end());

// Splits at each newline and keeps a carriage return if there is one. A newline at the end adds no
// empty row, so a header and ten rows give 11 entries, and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Accepted forms come first, then refusals, each matched by a fragment of its message so that the
// rest of the wording may change.
TEST(RancangArguments, ParsesTheSearchAndItsSizes) {
    const ParsedArguments p = parseBatchArguments({"--rancang", "--diameter", "16,19,22.5"});
    ASSERT_TRUE(p.request) << p.error;
    EXPECT_TRUE(p.request->rancang);
    EXPECT_EQ(p.request->diameter, (std::vector<double>{16, 19, 22.5}));
    // Covers the joined "=" spelling and another option standing before --rancang.
    const ParsedArguments q = parseBatchArguments({"--loads=a.csv", "--rancang", "--diameter=25"});
    ASSERT_TRUE(q.request) << q.error;
    EXPECT_EQ(q.request->diameter, std::vector<double>{25});
    // Without --diameter the optional stays empty, which a caller can tell apart from a list of
    // sizes.
    EXPECT_FALSE(parseBatchArguments({"--rancang"}).request->diameter);

    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // A missing value and an empty one give the same message, quoting "". A malformed list is
    // quoted back whole, so "16,,19" appears as typed and not just its empty item. Zero, negative
    // and infinite sizes are refused as not being positive numbers.
    const Case wrong[] = {
        {{"--diameter", "16"}, "hanya berlaku bersama --rancang"},
        {{"--rancang", "--diameter"}, "bukan \"\""},
        {{"--rancang", "--diameter="}, "bukan \"\""},
        {{"--rancang", "--diameter", "16,,19"}, "\"16,,19\""},
        {{"--rancang", "--diameter", "16,"}, "\"16,\""},
        {{"--rancang", "--diameter", "16;19"}, "dipisah koma"},
        {{"--rancang", "--diameter", "0,16"}, "bilangan positif"},
        {{"--rancang", "--diameter", "-16"}, "bilangan positif"},
        {{"--rancang", "--diameter", "inf"}, "bilangan positif"},
        {{"--rancang", "--diameter", "16 mm"}, "\"16 mm\""},
        {{"--rancang", "--diameter=16", "--diameter=19"}, "lebih dari sekali"},
        {{"--rancang", "--pdf", "a.pdf"}, "tidak dapat digabung"},
        {{"--rancang", "--diagram", "a.svg"}, "tidak dapat digabung"},
    };
    // A refusal has to do both: leave the request empty and fill in the error.
    for (const Case& c : wrong) {
        const ParsedArguments r = parseBatchArguments(c.args);
        EXPECT_FALSE(r.request) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(RancangRun, PrintsTheRankedLayoutsAndKeepsTheTypedLayout) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    // The first name contains a comma, so it must be read as one quoted field here and quoted
    // again in the output rows.
    dir.write("beban.csv", "nama,Pu,Mu\r\n\"tetap, hidup\",2000,300\r\nG2,3000,100\r\n");
    const RancangOutcome out =
        runRancang(dir.path(), std::nullopt, {16, 19}, NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.messages.empty());
    const std::vector<std::string> rows = lines(out.csv);
    // A header and ten ranked layouts.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], RANCANG_HEADER);
    // 12 D16 is the lightest that carries both; Ast = 12·π/4·16².
    EXPECT_EQ(rows[1].substr(0, 22), "1,16,3,5,12,2412.7,1.0");
    // The first column is the rank and must equal the row's index. The compared length is the
    // digits plus the comma, so row 10 is checked against "10," and not just "1". Since a layout
    // carries both loads, no unsafe row may appear among the ten.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(rows[i].substr(0, std::to_string(i).size() + 1), std::to_string(i) + ",");
        EXPECT_TRUE(rows[i].ends_with(",AMAN"));
        EXPECT_TRUE(rows[i].find(",G2,") != std::string::npos ||
                    rows[i].find(",\"tetap, hidup\",") != std::string::npos);
    }
    // The recalculation ran on the typed layout, which stays in the inputs.
    EXPECT_EQ(dir.read("default.txt"), workedInputs);
    // The best layout is 12 D16, so finding 12-D22 shows which of the two was recalculated.
    EXPECT_NE(dir.read("Kolom.out").find("12-D22"), std::string::npos);
}

// Builds the result by hand, without a search, so that the rounding, quoting and blank cells of
// the CSV can be pinned exactly.
TEST(RancangRun, NumberFormsOfTheTable) {
    HasilRancang h;
    h.adaAman = false;
    BarisRancang a;
    a.tata = {12.7, 3, 2};
    a.jumlah = 6;
    // Chosen just under a rounding step: one decimal gives 760.0, where 760.05 would be the
    // border.
    a.Ast = 760.04999;
    // The double nearest to 1.005 lies slightly below it, so two decimals print 1.00 and not 1.01.
    a.rho = 1.005;
    // Four decimals print 1.0000 although the ratio is just above 1, so the printed ratio alone
    // cannot tell the verdict.
    a.dcMaks = 1.00004999;
    // A zero-based index into the loads: 1 selects the second one, whose quotes are doubled in the
    // CSV.
    a.bebanKritis = 1;
    BarisRancang b = a;
    // An absent ratio becomes an empty cell, not a zero.
    b.dcMaks.reset();
    b.bebanKritis = 7; // not in the list: no name
    h.baris = {a, b};
    EXPECT_EQ(rancangCsv(h, {{"A", 1, 1, 0}, {"B \"x\"", 1, 1, 0}}),
              std::string(RANCANG_HEADER) +
                  "\n1,12.7,3,2,6,760.0,1.00,1.0000,\"B \"\"x\"\"\",TIDAK AMAN\n"
                  "2,12.7,3,2,6,760.0,1.00,,,TIDAK AMAN\n");
    // The note depends on two things. Rows without a safe one mean the section is too small, no
    // rows at all mean that no layout met the limits, and once a safe layout is flagged there is
    // no note.
    const std::vector<std::string> notes = rancangNotes(h);
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes[0].find("penampang terlalu kecil"), std::string::npos);
    h.baris.clear();
    EXPECT_NE(rancangNotes(h).at(0).find("memenuhi batas"), std::string::npos);
    h.adaAman = true;
    EXPECT_TRUE(rancangNotes(h).empty());
}

// One table for the whole contract of a run: its status, its message, whether CSV is returned and
// whether the recalculation wrote Kolom.out.
TEST(RancangRun, ExitStatusesAndWhatTheyChange) {
    struct Case {
        const char* what;
        const char* loads;                         // beban.csv; nullptr: none
        // With nullopt the run looks for beban.csv in the folder. The distinction matters on
        // failure: an absent beban.csv gives 2, an absent named file gives 1.
        std::optional<std::filesystem::path> file; // --loads
        std::vector<double> sizes;
        int exitCode;
        const char* mentions; // in the messages; "" for none
        // Whether Kolom.out must exist afterwards. It does for statuses 0 and 3, even when no
        // layout was admissible, and not when the loads could not be used.
        bool recalculated;
    };
    const Case cases[] = {
        {"carried", "nama,Pu,Mu\nG,1000,100\n", std::nullopt, allSizes, 0, "", true},
        {"biaxial list carried",
         "nama,Pu,Mux,Muy\nG,1000,100,80\n",
         std::nullopt,
         {16, 19},
         0,
         "",
         true},
        {"biaxial list beyond the section", "nama,Pu,Mux,Muy\nG,3000,600,600\n", std::nullopt,
         allSizes, 3, "penampang terlalu kecil", true},
        {"too much for the section", "nama,Pu,Mu\nG,20000,3000\n", std::nullopt, allSizes, 3,
         "penampang terlalu kecil", true},
        {"no admissible layout: bars too thick",
         "nama,Pu,Mu\nG,1000,100\n",
         std::nullopt,
         {120},
         3,
         "memenuhi batas",
         true},
        {"empty list", "nama,Pu,Mu\n", std::nullopt, allSizes, 2, "sedikitnya satu beban", false},
        {"no list at all", nullptr, std::nullopt, allSizes, 2, "\"beban.csv\"", false},
        {"named list missing", nullptr, std::filesystem::path("x.csv"), allSizes, 1,
         "tidak ditemukan", false},
        {"refused list", "nama,Pu,Mu\nG,1000,abc\n", std::nullopt, allSizes, 1, "Mu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", workedInputs);
        if (c.loads)
            dir.write("beban.csv", c.loads);
        const RancangOutcome out =
            runRancang(dir.path(), c.file, c.sizes, NumberStyle::reference());
        EXPECT_EQ(out.exitCode, c.exitCode);
        std::string all;
        for (const std::string& m : out.messages)
            all += m + "\n";
        // An empty string means that no message at all is allowed, not that the text is left
        // unchecked.
        if (*c.mentions) {
            EXPECT_NE(all.find(c.mentions), std::string::npos) << all;
        } else {
            EXPECT_EQ(all, "");
        }
        EXPECT_EQ(dir.exists("Kolom.out"), c.recalculated);
        // Status 3 still returns CSV, as a table of unsafe layouts or, with bars of 120, at least
        // something that is not empty. Only 1 and 2 return nothing.
        EXPECT_EQ(out.csv.empty(), c.exitCode != 0 && c.exitCode != 3);
        EXPECT_EQ(dir.read("default.txt"), workedInputs);
    }
}

// Runs the same loads three times in one folder, and only kolom.ini changes between the runs:
// absent, valid, then unreadable.
TEST(RancangRun, FollowsTheSlendernessSettingsOfTheFolder) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    // B leaves its M1 cell blank, which must be accepted beside a row that fills it.
    dir.write("beban.csv", "nama,Pu,Mu,M1\r\nA,2500,330,-200\r\nB,3300,100,\r\n");
    const RancangOutcome plain =
        runRancang(dir.path(), std::nullopt, allSizes, NumberStyle::reference());
    ASSERT_EQ(plain.exitCode, 0);
    Kelangsingan s;
    s.aktif = true;
    s.lu = 7000;
    s.ky = 0.7; // B at 3300 kN stays stable about y
    // The write reports failure through a value that tests true, so false here means the settings
    // are in place for the next run.
    ASSERT_FALSE(writeKolomIni(dir.path() / KOLOM_INI_FILE_NAME, s));
    const RancangOutcome slender =
        runRancang(dir.path(), std::nullopt, allSizes, NumberStyle::reference());
    ASSERT_EQ(slender.exitCode, 0);
    // The magnified moments need a heavier first layout.
    const std::vector<std::string> a = lines(plain.csv);
    const std::vector<std::string> b = lines(slender.csv);
    // Guards the indexing of row 1 below, since row 0 is the header.
    ASSERT_GT(a.size(), 1u);
    ASSERT_GT(b.size(), 1u);
    // Reads the sixth column, the steel area: "1,16,3,5,12,2412.7,..." gives 2412.7. Splitting at
    // bare commas works because the load name, which may be quoted, comes after it.
    auto ast = [](const std::string& row) {
        std::istringstream in(row);
        std::string cell;
        for (int i = 0; i < 6; ++i)
            std::getline(in, cell, ',');
        return std::stod(cell);
    };
    EXPECT_GT(ast(b[1]), ast(a[1]));

    // Settings that cannot be read stop the run; it does not go on as if slenderness were switched
    // off.
    dir.write(std::string(KOLOM_INI_FILE_NAME), "[kelangsingan]\r\nlu = abc\r\n");
    const RancangOutcome refused =
        runRancang(dir.path(), std::nullopt, allSizes, NumberStyle::reference());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.csv.empty());
}

// Runs the program inside the folder and returns its exit status, or -1 if it did not exit
// normally. The arguments are joined directly to the quoted program path, so they must begin with
// a space. Both output files are overwritten by each run, so read them before the next one.
int runProgram(const TempFolder& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.path().string() + "' && '" KOLOM_BATCH_EXE "'" + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where the slender column buckles under a load whatever its bars, the search says so;
// a section merely too small for the load is told as before.
TEST(KolomBatchRancang, WhereEveryLayoutBucklesItSaysUnstable) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("a.csv", "nama,Pu,Mu\r\nG1,2000,300\r\n");
    // The same load and sizes succeed without this file in ExitStatusesEndToEnd, so the length
    // alone makes every layout fail here.
    dir.write("kolom.ini", "[kelangsingan]\r\naktif = ya\r\nlu = 40000\r\n");
    EXPECT_EQ(runProgram(dir, " --rancang --loads a.csv --diameter 16,19,22"), 3);
    const std::string err = dir.read("err.txt");
    EXPECT_NE(err.find("tidak stabil"), std::string::npos) << err;
    EXPECT_EQ(err.find("terlalu kecil"), std::string::npos) << err;
    EXPECT_NE(dir.read("out.txt").find(",TIDAK AMAN\n"), std::string::npos);
    // Stable again, and still too weak: not told as unstable.
    dir.write("b.csv", "nama,Pu,Mu\r\nG1,30000,3000\r\n");
    dir.write("kolom.ini", "[kelangsingan]\r\naktif = ya\r\nlu = 500\r\n");
    EXPECT_EQ(runProgram(dir, " --rancang --loads b.csv --diameter 16,19,22"), 3);
    EXPECT_NE(dir.read("err.txt").find("penampang terlalu kecil"), std::string::npos)
        << dir.read("err.txt");
}

TEST(KolomBatchRancang, ExitStatusesEndToEnd) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("a.csv", "nama,Pu,Mu\r\nG1,2000,300\r\n");
    dir.write("b.csv", "nama,Pu,Mu\r\nG1,30000,3000\r\n");
    dir.write("e.csv", "nama,Pu,Mu\r\n");

    EXPECT_EQ(runProgram(dir, " --rancang --loads a.csv --diameter 16,19,22"), 0);
    // The sizeof counts the header's terminating null, which makes room for the newline compared
    // here. This holds only while the header is a character array, not a pointer.
    EXPECT_EQ(dir.read("out.txt").substr(0, sizeof RANCANG_HEADER),
              std::string(RANCANG_HEADER) + "\n");
    EXPECT_EQ(lines(dir.read("out.txt")).size(), 11u);
    EXPECT_EQ(dir.read("err.txt"), "");
    EXPECT_EQ(runProgram(dir, " --loads=b.csv --rancang"), 3);
    EXPECT_NE(dir.read("err.txt").find("penampang terlalu kecil"), std::string::npos);
    EXPECT_NE(dir.read("out.txt").find(",TIDAK AMAN\n"), std::string::npos);
    // An empty list must leave standard output empty, so that a caller never mistakes a refusal
    // for a table.
    EXPECT_EQ(runProgram(dir, " --rancang --loads e.csv"), 2);
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(runProgram(dir, " --rancang --diameter 16,x"), 2);
    // Each size multiplies the layouts: past the limit the search is refused unstarted.
    std::string many;
    // Gives the 51 sizes from 10 to 60, one more than the limit.
    for (int d = 10; d < 61; ++d)
        many += (many.empty() ? "" : ",") + std::to_string(d);
    EXPECT_EQ(runProgram(dir, " --rancang --loads a.csv --diameter " + many), 2);
    EXPECT_NE(dir.read("err.txt").find("paling banyak 50 diameter, bukan 51"), std::string::npos)
        << dir.read("err.txt");
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(runProgram(dir, " --help"), 0);
    EXPECT_NE(dir.read("out.txt").find("--rancang"), std::string::npos);
    EXPECT_EQ(dir.read("default.txt"), workedInputs);
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

// K1 and B1 can be searched. The others are there to be refused: B2 lists its bars one by one, L1
// is a polygon, and S1 is K1 with a spiral.
const std::string TABEL =
    std::string(PENAMPANG_HEADER) +
    "\n"
    "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
    "B1,bulat,,,500,,,60,19,,,8,,,spiral,35,420\n"
    "B2,bulat,,,400,,,,,,,,,\"150 0 16; -150 0 16; 0 150 16; 0 -150 16\",,25,400\n"
    "L1,poligon,,,,,,,,,,,\"0 0; 400 0; 0 400\",\"50 50 16\",,30,400\n"
    "S1,persegi,400,600,,50,50,,22,4,4,,,,spiral,30,400\n";

// A request for one named row of the table, with its loads in L.csv. The sizes are not set here
// because the tests pass them to the run separately.
BatchRequest dariTabel(const std::string& nama, Aturan aturan) {
    BatchRequest r;
    r.penampang = "penampang.csv";
    r.namaPenampang = nama;
    r.aturan = aturan;
    r.loads = "L.csv";
    r.rancang = true;
    return r;
}

TEST(RancangPenampang, ARectangleOfTheTableSearchesAsTheFolder) {
    TempFolder dir;
    dir.write("penampang.csv", TABEL);
    dir.write("L.csv", "nama,Pu,Mu\nG1,2000,300\nG2,3000,150\n");
    const RancangOutcome table =
        runRancangPenampang(dir.path(), dariTabel("K1", Aturan::SNI2847_2019), allSizes);
    ASSERT_EQ(table.exitCode, 0) << (table.messages.empty() ? "" : table.messages.front());
    // The table run must neither need nor create the folder's own input file.
    EXPECT_FALSE(dir.exists("default.txt"));
    // Restates row K1 in the folder's format, where 400,30 is in the reverse order of the table's
    // 30,400. The last line names the same rule as the request; without that match the two CSV
    // texts could not be expected to agree.
    dir.write("default.txt",
              "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n0,0\r\nSNI2847-2019\r\n");
    const RancangOutcome folder =
        runRancang(dir.path(), std::filesystem::path("L.csv"), allSizes, NumberStyle::reference());
    EXPECT_EQ(table.csv, folder.csv);
}

TEST(RancangPenampang, ACircleSearchesRingsOfBars) {
    TempFolder dir;
    dir.write("penampang.csv", TABEL);
    dir.write("L.csv", "nama,Pu,Mux,Muy\nG1,2500,150,100\nG2,800,200,0\n");
    const RancangOutcome out =
        runRancangPenampang(dir.path(), dariTabel("B1", Aturan::ACI318_19), {16, 19, 22});
    ASSERT_EQ(out.exitCode, 0) << (out.messages.empty() ? "" : out.messages.front());
    const std::vector<std::string> rows = lines(out.csv);
    ASSERT_EQ(rows.size(), 1 + JUMLAH_PILIHAN);
    EXPECT_EQ(rows[0], RANCANG_HEADER_BULAT);

    // The first row is the engine's best ring of the same circle.
    PermintaanRancang p;
    // Repeats row B1 by hand: its materials replace the defaults, and the circle of 500 with 60
    // and a spiral is set below.
    p.data = builtInDefaults();
    p.data.fc = 35;
    p.data.fy = 420;
    p.data.aturan = Aturan::ACI318_19;
    p.diameter = {16, 19, 22};
    p.beban = {{"G1", 2500, 150, 100}, {"G2", 800, 200, 0}};
    // Set because the load file has both Mux and Muy columns.
    p.biaksial = true;
    p.bulat = PenampangBulat{500, 60, Sengkang::Spiral};
    // Copied by value, since the result that owns the rows is gone after this statement.
    const BarisRancang best = rancang(p).baris.front();
    // A search from position 0 that must return 0 is a test for a prefix. A ring fills both count
    // columns with the same number, so 8 bars of 19 would begin "1,19,8,8,".
    EXPECT_EQ(rows[1].rfind("1," + shortestText(best.tata.dia) + "," + std::to_string(best.tata.n) +
                                "," + std::to_string(best.tata.n) + ",",
                            0),
              0u)
        << rows[1];
}

// Each case differs in what stops it. Aturan::Lama stops the circle B1 but not the rectangle K1,
// which gets as far as its empty load list and so ends with 2 instead of 1. The unknown name X is
// reported as missing from the table, whatever the rule.
TEST(RancangPenampang, RefusesWhatItCannotSearch) {
    struct Case {
        const char* nama;
        Aturan aturan;
        std::string loads;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"L1", Aturan::SNI2847_2019, "nama,Pu,Mu\nG,100,10\n", 1, "bukan poligon atau batang"},
        {"B2", Aturan::SNI2847_2019, "nama,Pu,Mu\nG,100,10\n", 1, "bukan poligon atau batang"},
        {"S1", Aturan::ACI318_19, "nama,Pu,Mu\nG,100,10\n", 1, "persegi berspiral belum didukung"},
        {"B1", Aturan::Lama, "nama,Pu,Mu\nG,100,10\n", 1, "Aturan lama hanya untuk"},
        {"X", Aturan::Lama, "nama,Pu,Mu\nG,100,10\n", 1, "tidak memuat penampang \"X\""},
        {"K1", Aturan::Lama, "nama,Pu,Mu\n", 2, "sedikitnya satu beban"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("penampang.csv", TABEL);
        dir.write("L.csv", c.loads);
        const RancangOutcome out =
            runRancangPenampang(dir.path(), dariTabel(c.nama, c.aturan), allSizes);
        EXPECT_EQ(out.exitCode, c.exitCode) << c.nama;
        EXPECT_TRUE(out.csv.empty()) << c.nama;
        // An assertion that ends the test, because front() on an empty list would be undefined.
        ASSERT_FALSE(out.messages.empty()) << c.nama;
        EXPECT_NE(out.messages.front().find(c.says), std::string::npos)
            << c.nama << ": " << out.messages.front();
    }
}

} // namespace
} // namespace kolom
