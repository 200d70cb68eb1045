/*
 * Checks lists of loads against the capacity of a column without slenderness settings, first
 * through runLoadCheck and then through the batch program. A test writes the section inputs and a
 * list into a temporary folder, runs the check and compares the CSV text, the messages and the
 * exit status. The header of the list decides between the uniaxial and the biaxial check. The exit
 * status sums up the run: 0 when the loads are safe, 3 when one is not, 1 when the input is
 * refused and 2 for a wrong command line.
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

// The ratios can be traced by hand: 3000 / 4070.72 = 0.7370 for pure compression, 300 / 371.85 =
// 0.8068 for pure bending and −1000 / −1459.71 = 0.6851 for pure tension. A zero load has no
// direction, so its radial point is blank and its ratio 0. A name holding a comma keeps its quotes
// in the output.
TEST(LoadCheck, WritesOneLinePerLoadAndTheExitStatusOfTheVerdicts) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("aman.csv", "nama,Pu,Mu\n"
                          "nol,0,0\n"
                          "\"tekan, murni\",3000,0\n"
                          "lentur,0,-300\n"
                          "tarik,-1000,0\n");
    const LoadCheckOutcome safe = runLoadCheck(dir.path(), "aman.csv", NumberStyle::reference());
    EXPECT_EQ(safe.exitCode, 0);
    EXPECT_TRUE(safe.messages.empty());
    const std::string expected = std::string(LOAD_CHECK_HEADER) +
                                 "\n"
                                 "nol,0,0,,,0.0000,371.85,0.0000,AMAN\n"
                                 "\"tekan, murni\",3000,0,4070.72,0.00,0.7370,416.41,0.0000,AMAN\n"
                                 "lentur,0,-300,0.00,371.85,0.8068,371.85,0.8068,AMAN\n";
    EXPECT_EQ(safe.csv.substr(0, expected.size()), expected);
    EXPECT_NE(safe.csv.find("\ntarik,-1000,0,-1459.71,0.00,0.6851,"), std::string::npos)
        << safe.csv;
    // Besides returning the CSV, the check leaves the usual report in the folder.
    EXPECT_NE(dir.read("Kolom.out").find("Diagram Interaksi"), std::string::npos);

    // The first two loads bracket the boundary at one axial force, 500 kN·m inside and 520
    // outside. The other two lie beyond the axial range on either side, where no moment capacity
    // exists at that Pu and the last two numeric columns stay blank.
    dir.write("campur.csv", "nama,Pu,Mu\n"
                            "dalam,1913.6,500\n"
                            "luar,1913.6,520\n"
                            "di atas tutup,5000,10\n"
                            "di bawah tarik,-1500,0\n");
    const LoadCheckOutcome mixed = runLoadCheck(dir.path(), "campur.csv", NumberStyle::reference());
    EXPECT_EQ(mixed.exitCode, 3);
    EXPECT_NE(mixed.csv.find("\ndalam,1913.6,500,"), std::string::npos);
    // Each pattern ties a verdict to its load through the name that starts the next line. The
    // comma before AMAN matters: without it the text would match TIDAK AMAN as well.
    EXPECT_NE(mixed.csv.find(",AMAN\nluar,1913.6,520,"), std::string::npos);
    // The radial point lies on the line from the origin to the load: 5000 / 4070.72 = 1.2283, and
    // 10 / 1.2283 = 8.14.
    EXPECT_NE(
        mixed.csv.find(",TIDAK AMAN\ndi atas tutup,5000,10,4070.72,8.14,1.2283,,,TIDAK AMAN\n"),
        std::string::npos)
        << mixed.csv;
    EXPECT_NE(mixed.csv.find("\ndi bawah tarik,-1500,0,-1459.71,0.00,1.0276,,,TIDAK AMAN\n"),
              std::string::npos)
        << mixed.csv;
}

// The Muy column in the header selects the biaxial check, even for loads whose Muy is 0. Three
// capacity cells are then blank for the zero load instead of two, and the moment at the radial
// point keeps the sign of the load, −371.85 where the uniaxial list prints 371.85.
TEST(LoadCheck, AListWithMuyIsCheckedAgainstTheBiaxialSurface) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("dua.csv", "nama,Pu,Mux,Muy\n"
                         "nol,0,0,0\n"
                         "sumbu x,0,-300,0\n"
                         "sudut,1500,250,-180\n"
                         "luar,1500,500,400\n");
    const LoadCheckOutcome out = runLoadCheck(dir.path(), "dua.csv", NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 3);
    EXPECT_TRUE(out.messages.empty());
    const std::string expected = std::string(LOAD_CHECK_HEADER_BIAKSIAL) +
                                 "\n"
                                 "nol,0,0,0,,,,0.0000,371.85,0.0000,AMAN\n"
                                 // about x alone: the uniaxial ratios, signs kept at C
                                 "sumbu x,0,-300,0,0.00,-371.85,0.00,0.8068,371.85,0.8068,AMAN\n";
    EXPECT_EQ(out.csv.substr(0, expected.size()), expected) << out.csv;
    EXPECT_NE(out.csv.find("\nsudut,1500,250,-180,"), std::string::npos) << out.csv;
    EXPECT_NE(out.csv.find(",AMAN\nluar,1500,500,400,"), std::string::npos) << out.csv;
    // The first three loads are shown to be safe above, so this verdict can only belong to the
    // last one.
    EXPECT_NE(out.csv.find(",TIDAK AMAN\n"), std::string::npos) << out.csv;

    // The same loads without the column keep the uniaxial header and lines.
    dir.write("satu.csv", "nama,Pu,Mu\nsumbu x,0,-300\n");
    const LoadCheckOutcome one = runLoadCheck(dir.path(), "satu.csv", NumberStyle::reference());
    EXPECT_EQ(one.csv, std::string(LOAD_CHECK_HEADER) +
                           "\nsumbu x,0,-300,0.00,371.85,0.8068,371.85,0.8068,AMAN\n");
}

// The sixth line of the inputs names the rule set. It must change the result, 0.90 × 464.26 =
// 417.83 and 300 / 417.83 = 0.7180, and must still be in default.txt after the run.
TEST(LoadCheck, FollowsTheRuleSetOfTheInputFile) {
    TempFolder dir;
    dir.write("default.txt",
              "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n0,0\r\nSNI2847-2019\r\n");
    dir.write("beban.csv", "nama,Pu,Mu\n"
                           "lentur,0,-300\n"
                           "tekan,3000,0\n");
    const LoadCheckOutcome out = runLoadCheck(dir.path(), "beban.csv", NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 0);
    // Pure bending is tension-controlled: φ = 0.90 of Mn = 464.26 kN·m.
    EXPECT_NE(out.csv.find("\nlentur,0,-300,0.00,417.83,0.7180,417.83,0.7180,AMAN\n"),
              std::string::npos)
        << out.csv;
    EXPECT_NE(out.csv.find("\ntekan,3000,0,4070.72,0.00,0.7370,"), std::string::npos) << out.csv;
    EXPECT_NE(dir.read("default.txt").find("\r\nSNI2847-2019\r\n"), std::string::npos);
}

// A refusal has to come before any output, whichever file causes it. Each case therefore starts
// with an old report and reads both it and the inputs back unchanged.
TEST(LoadCheck, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        const char* inputs;
        const char* loads; // nullptr: no loads file
        const char* mentions;
    };
    const Case cases[] = {
        {"bad cell", workedInputs.c_str(), "nama,Pu,Mu\na,1,2\nb,1,x\n",
         "\"beban.csv\", baris 3, kolom 3 (Mu)"},
        {"bad header", workedInputs.c_str(), "name,Pu,Mu\n", "baris 1, kolom 1 (nama)"},
        {"missing loads", workedInputs.c_str(), nullptr, "tidak ditemukan"},
        {"refused inputs", "400,600,50,50,22,4,1\r\n400,30\r\n0.65,0.8\r\n2\r\n0,0\r\n",
         "nama,Pu,Mu\na,1,2\n", "ny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", c.inputs);
        dir.write("Kolom.out", "old report");
        if (c.loads)
            dir.write("beban.csv", c.loads);
        const LoadCheckOutcome out =
            runLoadCheck(dir.path(), "beban.csv", NumberStyle::reference());
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_EQ(out.csv, "");
        // Stops the test here if there are no messages, since the first one is read next.
        ASSERT_FALSE(out.messages.empty());
        EXPECT_NE(out.messages[0].find(c.mentions), std::string::npos) << out.messages[0];
        EXPECT_EQ(dir.read("Kolom.out"), "old report");
        EXPECT_EQ(dir.read("default.txt"), c.inputs);
    }
}

// Runs the program inside the folder so that it finds the files by their plain names. Both streams
// are captured there and overwritten by each run, so a test must read them before the next call.
int runProgram(const TempFolder& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.path().string() + "' && '" KOLOM_BATCH_EXE "'" + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KolomBatchLoads, ExitStatusesEndToEnd) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("a.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n");
    // G1 is the load that passes in a.csv, so the status 3 for this list must come from G2.
    dir.write("b.csv", "nama,Pu,Mu\r\nG1,1000,100\r\nG2,1000,1000\r\n");
    // The text nan must be refused as a cell and not taken for a number, since no comparison with
    // it could give a meaningful verdict.
    dir.write("c.csv", "nama,Pu,Mu\r\nG1,1000,nan\r\n");

    EXPECT_EQ(runProgram(dir, " --loads a.csv"), 0);
    const std::string start = std::string(LOAD_CHECK_HEADER) + "\nG1,";
    EXPECT_EQ(dir.read("out.txt").substr(0, start.size()), start);
    EXPECT_EQ(dir.read("err.txt"), "");

    // The list is named with an equals sign here and after a space elsewhere; both forms must
    // work.
    EXPECT_EQ(runProgram(dir, " --loads=b.csv"), 3);
    EXPECT_NE(dir.read("out.txt").find("\nG2,1000,1000,"), std::string::npos);

    EXPECT_EQ(runProgram(dir, " --loads c.csv"), 1);
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_NE(dir.read("err.txt").find("baris 2, kolom 3 (Mu)"), std::string::npos);

    // With no file name after the option, the run ends as a usage error, apart from the status 1
    // of a bad list.
    EXPECT_EQ(runProgram(dir, " --loads"), 2);
    EXPECT_EQ(dir.read("out.txt"), "");

    EXPECT_EQ(runProgram(dir, " --help"), 0);
    EXPECT_NE(dir.read("out.txt").find("--loads BERKAS"), std::string::npos);
}

} // namespace
} // namespace kolom
