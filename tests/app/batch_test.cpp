#include "app/batch.h"

#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string exampleInputs =
    "400,600,60,60,19,4,4,400,30,0.65,0.80,1,0,0\r\n"; // one line, shortened factor

TEST(RunBatch, RecalculatesTheFolderAndRewritesTheInputsCanonically) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(dir.read("default.txt"),
              "400,600,60,60,19,4,4\r\n400,30\r\n0.65,0.8\r\n1\r\n0,0\r\n");
    const std::string report = dir.read("Kolom.out");
    EXPECT_NE(report.find("Tulangan 12-D19, fy 400 MPa , 4 arah-x dan 4 arah-y\r\n"),
              std::string::npos);
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(RunBatch, FailuresChangeNoFile) {
    struct Case {
        const char* what;
        const char* inputs; // nullptr: no default.txt at all
        const char* mentions;
    };
    const Case cases[] = {
        {"missing", nullptr, "tidak ditemukan"},
        {"short", "400,600,50\r\n", "hanya berisi 3 dari 14 nilai"},
        {"refused", "400,600,50,50,22,4,1,400,30,0.65,0.8,2,0,0\r\n", "ny"},
        {"unreachable", "400,600,50,50,22,4,4,100000,30,0.65,0.8,2,0,0\r\n", " kN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        if (c.inputs)
            dir.write("default.txt", c.inputs);
        dir.write("Kolom.out", "old report");
        const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
        EXPECT_EQ(out.exitCode, 1);
        ASSERT_FALSE(out.messages.empty());
        EXPECT_NE(out.messages[0].find(c.mentions), std::string::npos) << out.messages[0];
        EXPECT_EQ(dir.read("Kolom.out"), "old report");
        if (c.inputs) {
            EXPECT_EQ(dir.read("default.txt"), c.inputs);
        }
        EXPECT_EQ(dir.entryCount(), c.inputs ? 2u : 1u);
    }
}

TEST(RunBatch, AnUnwritableReportLeavesTheInputsUntouched) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    std::filesystem::create_directory(dir.path() / "Kolom.out");
    const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 1);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_NE(out.messages[0].find("\"Kolom.out\""), std::string::npos);
    EXPECT_EQ(dir.read("default.txt"), exampleInputs);
}

// `env` goes before the program, e.g. "env -u DISPLAY ".
int runProgram(const TempFolder& dir, const std::string& args, const std::string& env = "") {
    const std::string command = "cd '" + dir.path().string() + "' && " + env +
                                "'" KOLOM_BATCH_EXE "'" + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KolomBatchProgram, EndToEndInTheCurrentFolder) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    EXPECT_EQ(runProgram(dir, ""), 0);
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(dir.read("err.txt"), "");
    EXPECT_EQ(dir.read("Kolom.out").substr(0, 25), "        Diagram Interaksi");

    EXPECT_EQ(runProgram(dir, " extra"), 2);
    EXPECT_NE(dir.read("err.txt").find("kolom-batch"), std::string::npos);

    dir.write("default.txt", "1,2,3\r\n");
    EXPECT_EQ(runProgram(dir, ""), 1);
    EXPECT_NE(dir.read("err.txt").find("default.txt"), std::string::npos);
    EXPECT_EQ(dir.read("default.txt"), "1,2,3\r\n");
}

TEST(KolomBatchProgram, ExportsTheDiagramAndTheReportWithoutADisplay) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    // No display and no platform named: the program picks its own.
    EXPECT_EQ(runProgram(dir, " --diagram diagram.svg --pdf laporan.pdf",
                         "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "),
              0);
    EXPECT_EQ(dir.read("err.txt"), "");
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(dir.read("Kolom.out").substr(0, 25), "        Diagram Interaksi");
    const std::string svg = dir.read("diagram.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_EQ(dir.read("laporan.pdf").rfind("%PDF-", 0), 0u);

    EXPECT_EQ(runProgram(dir, " --diagram=gambar.PNG --scale 2"), 0);
    const std::string png = dir.read("gambar.PNG");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header's width and height, big-endian: twice the window's 471 × 519.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 942u);
    EXPECT_EQ(be32(20), 1038u);

    EXPECT_EQ(runProgram(dir, " --diagram d.pdf"), 0);
    EXPECT_EQ(dir.read("d.pdf").rfind("%PDF-", 0), 0u);
}

TEST(KolomBatchProgram, ExportRefusalsChangeNoFile) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    dir.write("Kolom.out", "old report");
    struct Case {
        const char* args;
        int status;
        const char* mentions;
    };
    const Case cases[] = {
        {" --diagram diagram.bmp", 2, "\"diagram.bmp\""},
        {" --diagram diagram", 2, ".svg, .pdf atau .png"},
        {" --pdf laporan.txt", 2, ".pdf"},
        {" --diagram d.svg --scale 2", 2, "--scale"},
        {" --diagram d.png --scale 3", 2, "1, 2 atau 4"},
        {" --diagram no-such-folder/d.svg", 1, "d.svg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runProgram(dir, c.args), c.status) << c.args;
        EXPECT_NE(dir.read("err.txt").find(c.mentions), std::string::npos)
            << c.args << ": " << dir.read("err.txt");
        EXPECT_EQ(dir.read("Kolom.out"), "old report") << c.args;
        EXPECT_EQ(dir.read("default.txt"), exampleInputs) << c.args;
    }
    EXPECT_FALSE(dir.exists("diagram.bmp"));

    dir.write("default.txt", "1,2,3\r\n");
    EXPECT_EQ(runProgram(dir, " --pdf laporan.pdf"), 1);
    EXPECT_NE(dir.read("err.txt").find("default.txt"), std::string::npos);
    EXPECT_FALSE(dir.exists("laporan.pdf"));
}

} // namespace
} // namespace kolom
