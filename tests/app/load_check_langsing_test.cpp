/*
 * Checks a list of column loads with the slenderness settings of kolom.ini switched on, off, or
 * wrong. Each test fills a temporary folder with default.txt, a load list and a kolom.ini, then
 * runs the check in process or through the batch program's command line. The resulting CSV is
 * compared cell by cell: the list's own columns come first, then the magnified moments and deltas,
 * then the capacities, ratios and status. Cells are reached by counting commas, so a change in the
 * column order shifts the counts given to the helpers below.
 */
#include "app/load_check.h"

#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n0,0\r\n";

// The folder is read afresh on each call, so its files must be written before this runs.
LoadCheckOutcome check(const TempFolder& dir) {
    return runLoadCheck(dir.path(), "beban.csv", NumberStyle::reference());
}

// The lines of a CSV after its header.
std::vector<std::string> rows(const std::string& csv) {
    // Both helpers below rely on find() giving a real position. Here the next start is worked out
    // from the newline just found, so each line, the last one too, must end in '\n'. An empty text
    // gives no rows: npos + 1 is 0, which is not below size 0.
    std::vector<std::string> out;
    std::size_t start = csv.find('\n') + 1;
    while (start < csv.size()) {
        const std::size_t end = csv.find('\n', start);
        out.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The part of a line after its n-th comma (names here hold none).
std::string after(const std::string& line, int commas) {
    // The line must hold at least that many commas. after("a,b,c", 2) moves at from 0 to 2 to 4
    // and returns "c"; a count of 0 returns the whole line.
    std::size_t at = 0;
    for (int i = 0; i < commas; ++i)
        at = line.find(',', at) + 1;
    return line.substr(at);
}

TEST(LoadCheckLangsing, MagnifiedMomentsAndDeltaAfterTheLoadsOwnColumns) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 6000\n");
    // 400 × 600, lu 6000, βdns 0.6, (a): Pc = 12703.64 kN; Pu 2000, M1/M2 = −0.5:
    // Cm = 0.8, δ = 0.8 / (1 − 2000 / 9527.73) = 1.0125, Mc = 303.76. Without M1, Cm = 1:
    // δ = 1.2657. Pu·(15 + 18 mm) = 66 kN·m governs over 10 kN·m with Cm = 1.
    dir.write("beban.csv", "nama,Pu,Mu,M1\n"
                           "tunggal,2000,300,-150\n"
                           "tanpa M1,2000,300,\n"
                           "minimum,2000,10,-5\n"
                           "ganda,2000,-300,150\n"
                           "luar,2000,500,-250\n");
    const LoadCheckOutcome out = check(dir);
    // One unsafe load, "luar", is enough for 3, though the other four pass.
    EXPECT_EQ(out.exitCode, 3);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(out.csv.substr(0, out.csv.find('\n')),
              "nama,Pu,Mu,M1,Mc,delta,phiPn_C,phiMn_C,DC_radial,phiMn_Pu,DC_aksial,status");
    const std::vector<std::string> r = rows(out.csv);
    ASSERT_EQ(r.size(), 5u) << out.csv;
    // Eleven commas precede status, the twelfth column. The fifth row is left out because it is
    // the unsafe one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after(r[i], 11), "AMAN") << r[i];
    // rfind(text, 0) == 0 holds only when the line starts with the text, so the capacities that
    // follow are not pinned here. Mc comes from the unrounded delta: 300 × 1.01255 = 303.76, while
    // the printed 1.013 would give 303.90.
    EXPECT_EQ(r[0].rfind("tunggal,2000,300,-150,303.76,1.013,", 0), 0u) << r[0];
    EXPECT_EQ(r[1].rfind("tanpa M1,2000,300,,379.71,1.266,", 0), 0u) << r[1];
    EXPECT_EQ(r[2].rfind("minimum,2000,10,-5,83.54,1.266,", 0), 0u) << r[2];
    // Double curvature: Cm = 0.4, δ held at 1, the moment checked as given.
    EXPECT_EQ(r[3].rfind("ganda,2000,-300,150,-300.00,1.000,", 0), 0u) << r[3];
    // Safe as given (500 kN·m at 2000 kN is inside), unsafe magnified to 506.27.
    EXPECT_EQ(r[4].rfind("luar,2000,500,-250,506.27,1.013", 0), 0u) << r[4];
    EXPECT_EQ(after(r[4], 11), "TIDAK AMAN");
}

TEST(LoadCheckLangsing, UnstableLoadIsUnsafeWithEmptyDelta) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    // lu 12000: 0.75·Pc = 0.75·3175.91 = 2381.93 kN about x; ky 0.5 keeps y stable.
    dir.write("kolom.ini",
              "[kelangsingan]\r\naktif = ya\r\nlu = 12000\r\nky = 0.5\r\nbeta_dns = 0.6\r\n");
    // The list has a beta_dns column in place of M1. The empty cell of "stabil" is still checked
    // with 0.6, and the two loads lie on either side of 2381.93 kN.
    dir.write("beban.csv", "nama,Pu,Mu,beta_dns\nstabil,2000,300,\nlabil,2400,300,0.6\n");
    const LoadCheckOutcome out = check(dir);
    EXPECT_EQ(out.exitCode, 3);
    const std::vector<std::string> r = rows(out.csv);
    ASSERT_EQ(r.size(), 2u) << out.csv;
    EXPECT_EQ(r[0].rfind("stabil,2000,300,,", 0), 0u) << r[0];
    // Without M1, Cm is 1, so δ = 1 / (1 − 2000 / 2381.93) ≈ 6.24. The magnified moment is then
    // about 1871 kN·m, which makes this stable load unsafe as well.
    EXPECT_EQ(after(r[0], 5).rfind("6.2", 0), 0u) << r[0];
    // Mc, δ, the radial point and both ratios do not exist; φMn at Pu does.
    EXPECT_EQ(r[1].rfind("labil,2400,300,0.6,,,,,", 0), 0u) << r[1];
    // Nine commas lead to phiMn_Pu, which must not be empty; ten lead to DC_aksial, which must be,
    // with the status right after it.
    EXPECT_NE(after(r[1], 9).substr(0, 1), ",");
    EXPECT_EQ(after(r[1], 10), ",TIDAK AMAN");
}

TEST(LoadCheckLangsing, UnmagnifiedRatiosEqualTodays) {
    TempFolder plain;
    plain.write("default.txt", workedInputs);
    const std::string loads = "nama,Pu,Mu\nG1,2000,300\nG2,600,-470\nG3,3900,260\n";
    plain.write("beban.csv", loads);
    // The result without any kolom.ini is the yardstick for the three variants below.
    const LoadCheckOutcome today = check(plain);

    // Off: the file changes nothing, not a byte.
    TempFolder off;
    off.write("default.txt", workedInputs);
    off.write("beban.csv", loads);
    off.write("kolom.ini", "[kelangsingan]\naktif = tidak\nlu = 9000\n");
    const LoadCheckOutcome offOut = check(off);
    EXPECT_EQ(offOut.csv, today.csv);
    EXPECT_EQ(offOut.exitCode, today.exitCode);
    // The report and the input file are compared too, since the check could alter them without
    // changing the CSV.
    EXPECT_EQ(off.read("Kolom.out"), plain.read("Kolom.out"));
    EXPECT_EQ(off.read("default.txt"), plain.read("default.txt"));

    // On, short or swaying: δ = 1 and the capacity columns are today's.
    for (const char* ini :
         {"[kelangsingan]\naktif = ya\nlu = 3000\n",
          "[kelangsingan]\naktif = ya\nlu = 9000\nbergoyang_x = ya\nbergoyang_y = ya\n"}) {
        SCOPED_TRACE(ini);
        TempFolder on;
        on.write("default.txt", workedInputs);
        on.write("beban.csv", loads);
        on.write("kolom.ini", ini);
        const LoadCheckOutcome onOut = check(on);
        EXPECT_EQ(onOut.exitCode, today.exitCode);
        const std::vector<std::string> a = rows(today.csv);
        const std::vector<std::string> b = rows(onOut.csv);
        // Must stop the test on failure: the loop indexes b by the size of a.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The slender list has two more columns, Mc and delta, before phiPn_C, so five commas
            // there match three in the plain list. Four commas lead to delta itself.
            EXPECT_EQ(after(b[i], 5), after(a[i], 3));
            EXPECT_EQ(after(b[i], 4).substr(0, 6), "1.000,");
        }
    }
}

TEST(LoadCheckLangsing, BadSettingsAreRefusedAndWriteNothing) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    // A report from an earlier run, put there to show that a refusal does not overwrite it.
    dir.write("Kolom.out", "old report");
    dir.write("beban.csv", "nama,Pu,Mu\na,1,2\n");
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nei = c\n");
    const LoadCheckOutcome out = check(dir);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.csv, "");
    ASSERT_EQ(out.messages.size(), 2u);
    EXPECT_EQ(out.messages[0], "Berkas \"kolom.ini\", baris 3, kunci \"ei\": \"c\" bukan nilai "
                               "yang boleh; harus a atau b.");
    EXPECT_EQ(out.messages[1], "Tidak ada berkas yang diubah.");
    EXPECT_EQ(dir.read("Kolom.out"), "old report");
    EXPECT_EQ(dir.read("kolom.ini"), "[kelangsingan]\naktif = ya\nei = c\n");
}

TEST(LoadCheckLangsing, BiaxialListMagnifiesBothAxes) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 4500\n");
    // About x 4500/180 = 25 ≤ 28: as given; about y 4500/120 = 37.5: δ = 1.089, Mcy = 130.73.
    dir.write("beban.csv", "nama,Pu,Mux,Muy,M1x,M1y\nG1,2000,200,120,-100,-60\n"
                           "G2,2000,200,120,,\n");
    const LoadCheckOutcome out = check(dir);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(out.csv.substr(0, out.csv.find('\n')),
              "nama,Pu,Mux,Muy,M1x,M1y,Mcx,Mcy,delta_x,delta_y,phiPn_C,phiMnx_C,phiMny_C,"
              "DC_radial,phiMn_Pu,DC_momen,status");
    const std::vector<std::string> r = rows(out.csv);
    ASSERT_EQ(r.size(), 2u) << out.csv;
    EXPECT_EQ(r[0].rfind("G1,2000,200,120,-100,-60,200.00,130.73,1.000,1.089,", 0), 0u) << r[0];
    // Without M1 the limit is 22 about both axes: both are magnified with Cm = 1.
    EXPECT_EQ(r[1].rfind("G2,2000,200,120,,,", 0), 0u) << r[1];
    // Eight commas lead to delta_x. G1 has 1.000 there with the same Pu and moments, so only the
    // missing M1x makes the difference.
    EXPECT_NE(after(r[1], 8).substr(0, 5), "1.000") << r[1];
}

// Runs the batch program through the shell inside the folder and returns its exit status, or −1 if
// the shell did not exit normally. args follows the quoted program path directly, so it must begin
// with a space. Each run overwrites out.txt and err.txt; read them before the next call.
int runProgram(const TempFolder& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.path().string() + "' && '" KOLOM_BATCH_EXE "'" + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KolomBatchLangsing, LoadsAndExportsReadTheSettingsEndToEnd) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 6000\n");
    dir.write("a.csv", "nama,Pu,Mu,M1\nG1,2000,300,-150\n");
    const std::string start = "nama,Pu,Mu,M1,Mc,delta,phiPn_C,phiMn_C,DC_radial,phiMn_Pu,DC_aksial,"
                              "status\nG1,2000,300,-150,303.76,1.013,";
    EXPECT_EQ(runProgram(dir, " --loads a.csv"), 0);
    // Kept in a variable because the next run replaces out.txt.
    const std::string alone = dir.read("out.txt");
    EXPECT_EQ(alone.substr(0, start.size()), start);
    // The exports check the same way and print the same CSV.
    EXPECT_EQ(runProgram(dir, " --pdf r.pdf --loads a.csv"), 0);
    EXPECT_EQ(dir.read("out.txt"), alone);
    EXPECT_TRUE(dir.exists("r.pdf"));

    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nkx = x\n");
    // A new PDF name, since r.pdf already exists and could not show that nothing was written.
    EXPECT_EQ(runProgram(dir, " --pdf s.pdf --loads a.csv"), 1);
    EXPECT_FALSE(dir.exists("s.pdf"));
    EXPECT_NE(dir.read("err.txt").find("baris 3, kunci \"kx\""), std::string::npos);
    EXPECT_EQ(runProgram(dir, " --loads a.csv"), 1);
    EXPECT_EQ(dir.read("out.txt"), "");

    EXPECT_EQ(runProgram(dir, " --help"), 0);
    EXPECT_NE(dir.read("out.txt").find("\"kolom.ini\""), std::string::npos);
}

} // namespace
} // namespace kolom
