#include "app/batch.h"

#include "deep_folder.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "storage/file_io.h"
#include "temp_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kolom {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::string exampleInputs =
    "400,600,60,60,19,4,4,400,30,0.65,0.80,1,0,0\r\n"; // one line, shortened factor

TEST(RunBatch, RecalculatesTheFolderAndRewritesTheInputsCanonically) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.messages.empty());
    // The fourteen values are laid out again as 7, 2, 2, 1 and 2 to a line, and 0.80 loses its
    // last zero.
    EXPECT_EQ(dir.read("default.txt"),
              "400,600,60,60,19,4,4\r\n400,30\r\n0.65,0.8\r\n1\r\n0,0\r\n");
    const std::string report = dir.read("Kolom.out");
    // Twelve bars follow from 4 in either direction: 2 × 4 + 2 × 4 counts the four corner bars
    // twice, so 16 − 4 = 12.
    EXPECT_NE(report.find("Tulangan 12-D19, fy 400 MPa , 4 arah-x dan 4 arah-y\r\n"),
              std::string::npos);
    // The inputs and the report; a temporary file left behind would make it three.
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(RunBatch, FailuresChangeNoFile) {
    struct Case {
        const char* what;
        const char* inputs; // nullptr: no default.txt at all
        const char* mentions;
    };
    // Values seven and eight are ny and fy: the third row has an ny of 1, the fourth an fy of
    // 100000 with an ny of 4.
    const Case cases[] = {
        {"missing", nullptr, "tidak ditemukan"},
        {"short", "400,600,50\r\n", "hanya berisi 3 dari 14 nilai"},
        {"refused", "400,600,50,50,22,4,1,400,30,0.65,0.8,2,0,0\r\n", "ny"},
        {"unreachable", "400,600,50,50,22,4,4,100000,30,0.65,0.8,2,0,0\r\n", " kN"},
        {"unknown rule set",
         "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n0,0\r\nSNI-2847\r\n",
         "aturan \"SNI-2847\" tidak dikenal; yang diizinkan: SNI2847-2019 atau ACI318-19"},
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
        // A missing default.txt is not created either, so the old report is then alone in the
        // folder.
        EXPECT_EQ(dir.entryCount(), c.inputs ? 2u : 1u);
    }
}

TEST(RunBatch, FollowsTheRuleSetOfTheSixthLineAndKeepsIt) {
    TempFolder dir;
    dir.write("default.txt",
              "400,600,60,60,19,4,4\r\n400,30\r\n0.65,0.90\r\n1\r\n0,0\r\nACI318-19\r\n");
    const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(dir.read("default.txt"),
              "400,600,60,60,19,4,4\r\n400,30\r\n0.65,0.9\r\n1\r\n0,0\r\nACI318-19\r\n");
    const std::string report = dir.read("Kolom.out");
    EXPECT_NE(report.find("\r\nAturan perhitungan : ACI 318-19\r\n"), std::string::npos);
    EXPECT_NE(report.find("Batas tarik\r\n"), std::string::npos);
    EXPECT_NE(report.find("Jumlah titik pada kurva yang ditinjau : 8 \r\n"), std::string::npos);
}

TEST(RunBatch, AnUnwritableReportLeavesTheInputsUntouched) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    // A file cannot be renamed over a folder, so a folder of this name makes replacing the report
    // fail, even for root, whom permission bits would not stop.
    std::filesystem::create_directory(dir.path() / "Kolom.out");
    const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 1);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_NE(out.messages[0].find("\"Kolom.out\""), std::string::npos);
    // The inputs are in their one-line form, so a rewrite would show here as a difference.
    EXPECT_EQ(dir.read("default.txt"), exampleInputs);
}

// What a run makes of exampleInputs. A run that starts from this text writes the same bytes back.
const std::string CANONICAL = "400,600,60,60,19,4,4\r\n400,30\r\n0.65,0.8\r\n1\r\n0,0\r\n";

// `env` goes before the program, e.g. "env -u DISPLAY ".
int runProgram(const TempFolder& dir, const std::string& args, const std::string& env = "") {
    // `timeout` is the watchdog: a program that hangs fails here instead of hanging the test.
    const std::string command = "cd '" + dir.path().string() + "' && " + env +
                                "timeout 60 '" KOLOM_BATCH_EXE "'" + args + " >out.txt 2>err.txt";
    // std::system returns a wait status, not an exit code. A shell ended by a signal gives -1
    // here, and a run cut off by timeout gives 124, so neither passes for a status the tests
    // expect. args follows the program's closing quote directly and therefore has to begin with a
    // space.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KolomBatchProgram, EndToEndInTheCurrentFolder) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    // Fourteen values on one line: read in order, said so, and the run goes on.
    EXPECT_EQ(runProgram(dir, ""), 0);
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(dir.read("err.txt"),
              "Peringatan: \"default.txt\" baris 1 berisi 14 nilai, "
              "seharusnya 7; nilai dibaca berurutan tanpa memperhatikan baris\n");
    // The rewritten file has the layout, so the next run says nothing.
    EXPECT_EQ(runProgram(dir, ""), 0);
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
    dir.write("default.txt", CANONICAL);
    // No display and no platform named: the program picks its own.
    EXPECT_EQ(runProgram(dir, " --diagram diagram.svg --pdf laporan.pdf",
                         "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "),
              0);
    EXPECT_EQ(dir.read("err.txt"), "");
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(dir.read("Kolom.out").substr(0, 25), "        Diagram Interaksi");
    const std::string svg = dir.read("diagram.svg");
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_EQ(dir.read("laporan.pdf").rfind("%PDF-", 0), 0u);

    EXPECT_EQ(runProgram(dir, " --diagram=gambar.PNG --scale 2"), 0);
    const std::string png = dir.read("gambar.PNG");
    // The width takes bytes 16 to 19 and the height 20 to 23, after the 8-byte signature and the
    // length and type of the first chunk. Stopping here keeps be32 inside the string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header's width and height, big-endian: twice the window's 471 × 519.
    auto be32 = [&](std::size_t at) {
        // The casts keep bytes of 128 and more from being sign-extended. For a width of 942 the
        // bytes are 0, 0, 3 and 174: 3 × 256 + 174 = 942.
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 942u);
    EXPECT_EQ(be32(20), 1038u);

    EXPECT_EQ(runProgram(dir, " --diagram d.pdf"), 0);
    EXPECT_EQ(dir.read("d.pdf").rfind("%PDF-", 0), 0u);

    // Plain by default, as the window draws it; annotated when asked.
    EXPECT_EQ(svg.find("Momen lentur"), std::string::npos);
    EXPECT_EQ(runProgram(dir, " --diagram beranotasi.svg --annotated"), 0);
    const std::string annotated = dir.read("beranotasi.svg");
    EXPECT_NE(annotated.find("Momen lentur"), std::string::npos);
    EXPECT_NE(annotated.find("Aturan: lama"), std::string::npos);
    EXPECT_EQ(runProgram(dir, " --annotated"), 2);
}

TEST(KolomBatchProgram, TheExportsShowTheListedLoads) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    dir.write("beban.csv", "nama,Pu,Mu\nK1,1000,100\nK2 gempa,500,900\n");
    // The folder's list: marked in the diagram, checked in the report; K2 is unsafe.
    EXPECT_EQ(runProgram(dir, " --diagram d.svg --pdf r.pdf"), 3);
    EXPECT_EQ(dir.read("out.txt"), "");
    const std::string svg = dir.read("d.svg");
    EXPECT_NE(svg.find("stroke=\"#008c00\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#e60000\""), std::string::npos);
    EXPECT_NE(dir.read("r.pdf").find("%PDF-"), std::string::npos);

    // --loads FILE: that list, and its check on standard output with its exit status.
    dir.write("lain.csv", "nama,Pu,Mu\nK3,100,10\n");
    EXPECT_EQ(runProgram(dir, " --loads lain.csv --diagram d.png"), 0);
    EXPECT_EQ(dir.read("out.txt").rfind("nama,Pu,Mu,phiPn_C", 0), 0u);
    EXPECT_NE(dir.read("out.txt").find("\nK3,100,10,"), std::string::npos);
    EXPECT_EQ(runProgram(dir, " --loads beban.csv --pdf r.pdf"), 3);
    EXPECT_NE(dir.read("out.txt").find("TIDAK AMAN"), std::string::npos);

    // A list that cannot be read stops everything, a missing --loads file too.
    const std::string report = dir.read("Kolom.out");
    dir.write("beban.csv", "nama,Pu,Mu\nK1,abc,1\n");
    EXPECT_EQ(runProgram(dir, " --pdf baru.pdf"), 1);
    EXPECT_NE(dir.read("err.txt").find("Tidak ada berkas yang diubah"), std::string::npos);
    EXPECT_EQ(runProgram(dir, " --loads tidak-ada.csv --pdf baru.pdf"), 1);
    EXPECT_NE(dir.read("err.txt").find("tidak-ada.csv"), std::string::npos);
    EXPECT_FALSE(dir.exists("baru.pdf"));
    EXPECT_EQ(dir.read("Kolom.out"), report);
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
    // The rows with status 2 are wrong by their arguments. The last row is well-formed but names a
    // folder that does not exist, hence 1; even then the report and the inputs stay.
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

// Warnings go to standard error, one a line, and the run goes on; refusals end it.
TEST(KolomBatchProgram, WarnsOfValuesReadInPartAndGoesOn) {
    // err is compared whole, so an extra or missing warning fails a row. inputs is a std::string
    // because rows build it from CANONICAL; a pointer into such a temporary would dangle. The
    // ratio of 0.39 % comes from 12 bars of 10 mm: 12 × 78.54 = 942.5 mm², divided by 400 × 600 =
    // 240000 mm². The comma row warns first and is then refused, as the 0 it was read as is
    // outside the factor's range.
    const struct {
        const char* what;
        std::string inputs;
        int exitCode;
        std::string err;
    } cases[] = {
        {"canonical", CANONICAL, 0, ""},
        {"with a byte-order mark", "\xEF\xBB\xBF" + CANONICAL, 0, ""},
        {"a sixth line", CANONICAL + "SNI2847-2019\r\n", 0, ""},
        {"letters after a number", "400,600,60,60,19,4,4\r\n400abc,30\r\n0.65,0.8\r\n1\r\n0,0\r\n",
         0, "Peringatan: fy: \"400abc\" dibaca sebagai 400 \u2014 sisa \"abc\" diabaikan\n"},
        {"a stored decimal comma", "400,600,60,60,19,4,4\r\n400,30\r\n\"0,65\",0.8\r\n1\r\n0,0\r\n",
         1,
         "Peringatan: phiKolom: \"0,65\" dibaca sebagai 0 \u2014 pemisah desimal adalah titik\n"
         "Faktor reduksi kolom: harus lebih besar dari 0 dan paling besar 1.\n"},
        {"a low reinforcement ratio", "400,600,60,60,10,4,4\r\n400,30\r\n0.65,0.8\r\n1\r\n0,0\r\n",
         0, "Peringatan: rasio tulangan \u03C1 = 0.39 % di luar 1\u20138 %\n"},
        {"a bar sticking out", "400,600,60,60,500,4,4\r\n400,30\r\n0.65,0.8\r\n1\r\n0,0\r\n", 1,
         "dia. (diameter tulangan, mm): setengahnya (250 mm) melebihi cx (60 mm): tulangan "
         "menonjol keluar penampang.\n"
         "dia. (diameter tulangan, mm): setengahnya (250 mm) melebihi cy (60 mm): tulangan "
         "menonjol keluar penampang.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", c.inputs);
        EXPECT_EQ(runProgram(dir, ""), c.exitCode);
        EXPECT_EQ(dir.read("err.txt"), c.err);
        EXPECT_EQ(dir.exists("Kolom.out"), c.exitCode == 0);
        // Compared for refused runs alone: a run that goes on may write the inputs anew, for
        // instance without the byte-order mark.
        if (c.exitCode != 0) {
            EXPECT_EQ(dir.read("default.txt"), c.inputs);
        }
    }
}

// The byte-order mark is no value: with and without it the files are the same.
TEST(RunBatch, AByteOrderMarkReadsAsWithoutIt) {
    TempFolder plain;
    TempFolder marked;
    plain.write("default.txt", CANONICAL);
    marked.write("default.txt", "\xEF\xBB\xBF" + CANONICAL);
    EXPECT_EQ(runBatch(plain.path(), NumberStyle::reference()).exitCode, 0);
    const BatchOutcome out = runBatch(marked.path(), NumberStyle::reference());
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_EQ(marked.read("Kolom.out"), plain.read("Kolom.out"));
    EXPECT_EQ(marked.read("default.txt"), CANONICAL);
}

// What is not a regular file is refused at once and changes nothing.
TEST(KolomBatchProgram, RefusesADefaultFileThatIsNoRegularFile) {
    // Lambdas without captures convert to the plain function pointer. Opening a FIFO for reading
    // waits for a writer, and a zero device has no end, so a program that tried to read them whole
    // would run into the watchdog and end with 124 instead of 1.
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* says;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0644); }, "FIFO"},
        {"a zero device",
         [](const std::filesystem::path& f) {
             testing::makeZeroDevice(f.parent_path() / "zero");
             std::filesystem::create_symlink("zero", f);
         },
         "perangkat"},
        {"a dangling link",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("gone.txt", f); },
         "tautan simbolik ke \"gone.txt\" menunjuk ke berkas yang tidak ada"},
    };
    bool noDevice = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.make(dir.path() / "default.txt");
        // Making a device node may be forbidden. The link would then dangle and test the wrong
        // thing, so the case is left out; the skip is reported after the loop, where it no longer
        // cuts off the other cases.
        if (std::string(c.what) == "a zero device" && !dir.exists("zero")) {
            noDevice = true;
            continue;
        }
        dir.write("Kolom.out", "old report");
        EXPECT_EQ(runProgram(dir, ""), 1);
        const std::string err = dir.read("err.txt");
        EXPECT_EQ(err.rfind("Berkas \"default.txt\" tidak dapat dibaca: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(dir.read("Kolom.out"), "old report");
    }
    if (noDevice)
        GTEST_SKIP() << "the other cases passed; no device node can be made here";
}

// A sticky folder where "Kolom.out" could be replaced but "default.txt" cannot:
// the run fails, says so truly, and both files stay.
TEST(RunBatch, AStickyFolderChangesNeitherFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the two files to two users";
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    dir.write("Kolom.out", "old report");
    // In a sticky folder a file can be renamed or removed by its owner, the folder's owner or
    // root. The 0777 part lets the other user create files here.
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    // Readable and writable for the other user, so that the folder's rule and not the file's mode
    // stands in the way.
    ASSERT_EQ(::chmod((dir.path() / "default.txt").c_str(), 0666), 0);
    // The child below becomes this user, so it owns the report but not the inputs.
    ASSERT_EQ(::chown((dir.path() / "Kolom.out").c_str(), 65534, 65534), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The user goes last: once root is given up, the groups can no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const BatchOutcome out = runBatch(dir.path(), NumberStyle::reference());
        // Expectations recorded in the child would be lost with it, so it sums up its result in
        // the exit code: 0 as hoped, 3 when the identity could not be changed, 4 for a wrong
        // outcome. _exit leaves without running the exit handlers inherited from the parent.
        const bool named = out.messages.size() == 1 &&
                           out.messages[0].find("\"default.txt\"") != std::string::npos &&
                           out.messages[0].find("ber-sticky bit") != std::string::npos;
        ::_exit(out.exitCode == 1 && named ? 0 : 4);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.read("Kolom.out"), "old report");
    EXPECT_EQ(dir.read("default.txt"), CANONICAL);
    // Temporary files prepared before the failure have to be gone as well.
    EXPECT_EQ(dir.entryCount(), 2u);
}

// The system calls of one run, as strace sees them: each new file is flushed to
// the device before its name replaces the old one, and the folder after that,
// so that a power loss leaves the old file or the new one.
TEST(KolomBatchProgram, FlushesEachNewFileBeforeItsRenameAndTheFolderAfter) {
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    dir.write("Kolom.out", "old report");
    const std::string command =
        "cd '" + dir.path().string() +
        "' && timeout 60 strace -o trace.txt -e "
        "trace=openat,fsync,linkat,renameat,renameat2,rename '" KOLOM_BATCH_EXE "' 2>err.txt";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "strace cannot trace here: " << dir.read("err.txt");
    std::vector<std::string> calls;
    std::istringstream trace(dir.read("trace.txt"));
    for (std::string line; std::getline(trace, line);)
        calls.push_back(line);
    fs::remove(dir.path() / "trace.txt");

    const std::regex renameOnto(R"re(^rename(?:at2?)?\((\d+), "[^"]*", \d+, "([^"]+)".*= 0$)re");
    const std::regex linkFrom(
        R"re(^linkat\((\d+), "", .*= 0$|^linkat\(AT_FDCWD, "/proc/self/fd/(\d+)".*= 0$)re");
    const std::regex fsyncOf(R"re(^fsync\((\d+)\)\s*= 0$)re");
    std::set<std::string> renamed;
    std::set<std::string> folders;
    std::size_t firstRename = 0;
    std::size_t lastRename = 0;
    std::size_t journalMade = 0;
    std::set<std::string> flushedFiles; // descriptors flushed since they were opened
    std::string linkedFd;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::smatch m;
        if (std::regex_match(calls[i], m, fsyncOf)) {
            flushedFiles.insert(m[1]);
        } else if (std::regex_match(calls[i], m, linkFrom)) {
            linkedFd = m[1].matched ? m[1].str() : m[2].str();
            EXPECT_EQ(flushedFiles.count(linkedFd), 1u) << "linked before its flush: " << calls[i];
        } else if (std::regex_match(calls[i], m, renameOnto) &&
                   (m[2] == "Kolom.out" || m[2] == "default.txt")) {
            EXPECT_FALSE(linkedFd.empty()) << "renamed with no flushed file linked: " << calls[i];
            linkedFd.clear();
            renamed.insert(m[2]);
            folders.insert(m[1]);
            if (lastRename == 0)
                firstRename = i;
            lastRename = i;
        } else if (calls[i].find(replacementJournalName()) != std::string::npos &&
                   calls[i].find("O_CREAT") != std::string::npos && journalMade == 0) {
            journalMade = i;
        } else if (calls[i].find("O_TMPFILE") != std::string::npos) {
            const std::size_t eq = calls[i].rfind("= ");
            flushedFiles.erase(calls[i].substr(eq + 2));
        }
    }
    EXPECT_EQ(renamed, (std::set<std::string>{"Kolom.out", "default.txt"}));
    // Both files are in one folder: it is flushed before the renames only once the journal
    // naming them is written, never between them, and after them.
    ASSERT_GT(journalMade, 0u);
    int flushedAfter = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
        for (const std::string& folder : folders)
            if (calls[i].rfind("fsync(" + folder + ")", 0) == 0) {
                EXPECT_FALSE(i > firstRename && i < lastRename) << calls[i];
                if (i < firstRename) {
                    EXPECT_GT(i, journalMade) << calls[i];
                }
                flushedAfter += i > lastRename ? 1 : 0;
            }
    EXPECT_GE(flushedAfter, 1);
}

// Started in a folder whose absolute name exceeds PATH_MAX, the program works there.
TEST(KolomBatchProgram, WorksInAFolderBeyondPathMax) {
    TempFolder dir;
    const testing::DeepFolder deep(dir.path());
    // The usual calls refuse a name this long, so the input is put there through replaceEachFile,
    // which reaches folders by descriptor.
    ASSERT_EQ(replaceEachFile({{deep.absolute() / "default.txt", CANONICAL}}).size(), 0u);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // One level at a time, as no single name reaches that far.
        if (::chdir(dir.path().c_str()) != 0)
            ::_exit(5);
        for (const std::filesystem::path& part : deep.relative())
            if (::chdir(part.c_str()) != 0)
                ::_exit(5);
        // Opened by its short name, now that the folder is the current one, and put in place of
        // standard error for the program to inherit. The pending alarm survives execl and ends a
        // hanging program by a signal, which the parent sees as no normal exit.
        const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::alarm(60);
        ::execl(KOLOM_BATCH_EXE, KOLOM_BATCH_EXE, static_cast<char*>(nullptr));
        ::_exit(6);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // Codes 5 and 6 come from the child itself, for a folder it could not enter or a program it
    // could not start.
    EXPECT_EQ(WEXITSTATUS(status), 0) << readWholeFile(deep.absolute() / "err.txt").bytes;
    EXPECT_EQ(readWholeFile(deep.absolute() / "default.txt").bytes, CANONICAL);
    EXPECT_EQ(readWholeFile(deep.absolute() / "Kolom.out").bytes.substr(0, 25),
              "        Diagram Interaksi");
}

// Names in the folder besides those given, one a line: what a run left behind.
std::string namesBesides(const TempFolder& dir, const std::set<std::string>& expected) {
    std::string left;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (!expected.count(name))
            left += name + "\n";
    }
    return left;
}

// An export target that is, or leads to, a file the run reads or writes would
// overwrite it: wrong usage, and nothing is written.
TEST(KolomBatchProgram, ExportTargetsThatAreTheRunsOwnFilesAreWrongUsage) {
    const struct {
        const char* what;
        void (*make)(const fs::path& dir);
        const char* args;
        const char* says;
    } cases[] = {
        {"a link to the inputs",
         [](const fs::path& d) { fs::create_symlink("default.txt", d / "x.pdf"); }, " --pdf x.pdf",
         "Opsi --pdf: \"x.pdf\" menunjuk ke \"default.txt\""},
        {"a link to the report",
         [](const fs::path& d) { fs::create_symlink("Kolom.out", d / "x.svg"); },
         " --diagram x.svg", "Opsi --diagram: \"x.svg\" menunjuk ke \"Kolom.out\""},
        {"a chain of links to the load list",
         [](const fs::path& d) {
             fs::create_symlink("beban.csv", d / "y.pdf");
             fs::create_symlink("y.pdf", d / "x.pdf");
         },
         " --pdf x.pdf", "menunjuk ke \"beban.csv\""},
        {"a hard link of the --loads file",
         [](const fs::path& d) { fs::create_hard_link(d / "L.csv", d / "x.png"); },
         " --loads L.csv --diagram x.png", "menunjuk ke berkas beban --loads"},
        {"the --loads file itself, not there yet", [](const fs::path&) {},
         " --loads r.pdf --pdf r.pdf", "menunjuk ke berkas beban --loads"},
        {"a link through a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             fs::create_symlink("../default.txt", d / "sub" / "x.pdf");
         },
         " --pdf sub/x.pdf", "menunjuk ke \"default.txt\""},
        {"one target twice", [](const fs::path&) {}, " --diagram x.pdf --pdf x.pdf",
         "Opsi --diagram dan --pdf menunjuk ke berkas yang sama"},
        {"one target twice by two names",
         [](const fs::path& d) { fs::create_directory(d / "sub"); },
         " --diagram sub/../x.pdf --pdf x.pdf", "menunjuk ke berkas yang sama"},
        {"one target twice through a link",
         [](const fs::path& d) { fs::create_symlink("x.pdf", d / "y.pdf"); },
         " --diagram y.pdf --pdf x.pdf", "menunjuk ke berkas yang sama"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", exampleInputs);
        dir.write("Kolom.out", "old report");
        dir.write("beban.csv", "nama,Pu,Mu\nK1,1000,100\n");
        dir.write("L.csv", "nama,Pu,Mu\nK2,10,1\n");
        c.make(dir.path());
        std::set<std::string> before = {"out.txt", "err.txt"};
        for (const auto& e : fs::directory_iterator(dir.path()))
            before.insert(e.path().filename().string());
        EXPECT_EQ(runProgram(dir, c.args), 2);
        const std::string err = dir.read("err.txt");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("Pemakaian: kolom-batch"), std::string::npos) << err;
        EXPECT_EQ(dir.read("out.txt"), "");
        EXPECT_EQ(dir.read("default.txt"), exampleInputs);
        EXPECT_EQ(dir.read("Kolom.out"), "old report");
        EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\nK1,1000,100\n");
        EXPECT_EQ(dir.read("L.csv"), "nama,Pu,Mu\nK2,10,1\n");
        EXPECT_EQ(namesBesides(dir, before), "");
    }
}

// What is meant for standard output and cannot reach it is a failure, said on
// standard error; a closed standard output never lends its number to a file.
TEST(KolomBatchProgram, StandardOutputThatIsLostIsAFailure) {
    const struct {
        const char* what;
        const char* args;
        const char* redirect;
        int status;
        const char* says; // on standard error; nullptr: nothing
        bool written;     // whether "Kolom.out" is then the new report
    } cases[] = {
        {"a full device", " --loads L.csv", " >/dev/full 2>err.txt", 1,
         "Keluaran standar tidak dapat ditulis: No space left on device", true},
        {"a full device and a long list", " --loads panjang.csv", " >/dev/full 2>err.txt", 1,
         "Keluaran standar tidak dapat ditulis: No space left on device", true},
        {"a full device and an export", " --loads L.csv --diagram d.svg", " >/dev/full 2>err.txt",
         1, "Keluaran standar tidak dapat ditulis: No space left on device", true},
        {"the help on a full device", " --help", " >/dev/full 2>err.txt", 1,
         "Keluaran standar tidak dapat ditulis", false},
        {"a closed output", " --loads L.csv", " >&- 2>err.txt", 1,
         "Keluaran standar tertutup: hasilnya tidak dapat ditulis. Tidak ada berkas yang diubah.",
         false},
        {"a closed output with an export", " --loads L.csv --pdf r.pdf", " >&- 2>err.txt", 1,
         "Keluaran standar tertutup", false},
        {"a closed output that is not needed", "", " >&- 2>err.txt", 0, nullptr, true},
        {"closed output and error", "", " >&- 2>&-", 0, nullptr, true},
        {"a closed input", " --loads L.csv", " <&- >out.txt 2>err.txt", 0, nullptr, true},
    };
    std::string longList = "nama,Pu,Mu\n";
    for (int i = 0; i < 2000; ++i)
        longList += "G" + std::to_string(i) + ",1000,100\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", CANONICAL);
        dir.write("Kolom.out", "old report");
        dir.write("L.csv", "nama,Pu,Mu\nG1,1000,100\n");
        dir.write("panjang.csv", longList);
        const std::string command = "cd '" + dir.path().string() +
                                    "' && timeout 60 '" KOLOM_BATCH_EXE "'" + std::string(c.args) +
                                    c.redirect;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const std::string err = dir.exists("err.txt") ? dir.read("err.txt") : "";
        if (c.says) {
            EXPECT_NE(err.find(c.says), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
        // The report is whole and the inputs untouched by anything meant for a stream.
        const std::string report = dir.read("Kolom.out");
        EXPECT_EQ(report != "old report", c.written);
        if (c.written) {
            EXPECT_EQ(report.substr(0, 25), "        Diagram Interaksi");
            EXPECT_EQ(report.find("nama,Pu,Mu"), std::string::npos);
        }
        EXPECT_EQ(dir.read("default.txt"), CANONICAL);
        EXPECT_FALSE(dir.exists("r.pdf"));
    }
}

// Runs the program in a folder whose absolute name exceeds PATH_MAX, reached one level
// at a time; returns its exit status, its standard error in `err`.
int runInDeepFolder(const TempFolder& dir, const testing::DeepFolder& deep,
                    const std::vector<std::string>& args, std::string& err) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.path().c_str()) != 0)
            ::_exit(5);
        for (const std::filesystem::path& part : deep.relative())
            if (::chdir(part.c_str()) != 0)
                ::_exit(5);
        const int fd = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::alarm(60);
        std::vector<char*> argv{const_cast<char*>(KOLOM_BATCH_EXE)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KOLOM_BATCH_EXE, argv.data());
        ::_exit(6);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    err = readWholeFile(deep.absolute() / "err.txt").bytes;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A load list that is a folder, or that is not there, is refused; also where the
// folder's name is too long for the system to look a name up in one go.
TEST(KolomBatchProgram, ALoadListThatIsAFolderOrMissingIsRefused) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    fs::create_directory(dir.path() / "sub");
    EXPECT_EQ(runProgram(dir, " --loads sub/"), 1);
    EXPECT_EQ(dir.read("err.txt"), "Berkas \"sub\" tidak dapat dibaca: bukan berkas biasa, "
                                   "melainkan folder.\nTidak ada berkas yang diubah.\n");
    EXPECT_EQ(runProgram(dir, " --loads sub --pdf r.pdf"), 1);
    EXPECT_NE(dir.read("err.txt").find("melainkan folder"), std::string::npos);
    EXPECT_FALSE(dir.exists("Kolom.out"));
    EXPECT_FALSE(dir.exists("r.pdf"));
    // A file named as a folder is no list either, however it is reached.
    dir.write("U.csv", "nama,Pu,Mu\nK1,100,10\n");
    for (const char* args :
         {" --loads U.csv/", " --loads U.csv// --diagram d.svg", " --rancang --loads U.csv/"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(runProgram(dir, args), 1);
        EXPECT_NE(dir.read("err.txt").find("\"U.csv/"), std::string::npos) << dir.read("err.txt");
        EXPECT_EQ(dir.read("out.txt"), "");
        EXPECT_FALSE(dir.exists("Kolom.out"));
    }

    const testing::DeepFolder deep(dir.path());
    ASSERT_TRUE(replaceEachFile({{deep.absolute() / "default.txt", CANONICAL}}).empty());
    std::string err;
    EXPECT_EQ(runInDeepFolder(dir, deep, {"--loads", "tidak-ada.csv"}, err), 1);
    EXPECT_EQ(err, "Berkas beban \"tidak-ada.csv\" tidak ditemukan.\n");
    EXPECT_EQ(runInDeepFolder(dir, deep, {"--loads", "tidak-ada.csv", "--diagram", "d.svg"}, err),
              1);
    EXPECT_EQ(err, "Berkas beban \"tidak-ada.csv\" tidak ditemukan.\n");
    EXPECT_FALSE(readWholeFile(deep.absolute() / "Kolom.out").exists);
    ASSERT_TRUE(
        replaceEachFile({{deep.absolute() / "L.csv", "nama,Pu,Mu\nG1,1000,100\n"}}).empty());
    EXPECT_EQ(runInDeepFolder(dir, deep, {"--loads", "L.csv"}, err), 0) << err;
    EXPECT_NE(readWholeFile(deep.absolute() / "out.txt").bytes.find("\nG1,1000,100,"),
              std::string::npos);
}

// The texts of a list reach standard error whole and visible, huge loads are refused
// by their place, and a magnitude too small for a double reads as 0.
TEST(KolomBatchProgram, LoadListTextsAndMagnitudes) {
    const struct {
        const char* what;
        std::string list;
        int status;
        const char* says; // on standard error, or on standard output for status 0
    } cases[] = {
        {"a NUL in a cell",
         std::string("nama,Pu,Mu\nG1,10\0"
                     "00,1\n",
                     22),
         1,
         "baris 2, kolom 2 (Pu): \"10\xE2\x90\x80"
         "00\" bukan bilangan terhingga"},
        {"a huge load", "nama,Pu,Mu\nG1,1000,100\nG2,1e308,1\n", 1,
         "baris 3, kolom 2 (Pu): \"1e308\" di luar batas: besarnya paling banyak 1000000000"},
        {"a quoted name over lines", "nama,Pu,Mu\n\"G1\nkiri\nbawah\",1000,1OO\n", 1,
         "baris 4, kolom 3 (Mu): \"1OO\""},
        {"a tiny load", "nama,Pu,Mu\nG1,1e-400,0\n", 0, "\nG1,1e-400,0,,,0.0000,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", CANONICAL);
        dir.write("L.csv", c.list);
        EXPECT_EQ(runProgram(dir, " --loads L.csv"), c.status);
        const std::string shown = dir.read(c.status == 0 ? "out.txt" : "err.txt");
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    }
}

// Loads at the bound are drawn with finite coordinates only.
TEST(KolomBatchProgram, LoadsAtTheBoundDrawFiniteCoordinates) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    dir.write("L.csv", "nama,Pu,Mu\nG1,1e9,-1e9\nG2,-1e9,1e9\nG3,1000,100\n");
    EXPECT_EQ(runProgram(dir, " --loads L.csv --diagram d.svg"), 3);
    const std::string svg = dir.read("d.svg");
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    for (const char* bad : {"inf", "nan", "INF", "NAN"})
        EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
}

// While another program writes the folder, a run waits a few seconds, then fails
// with "folder sedang dipakai" and changes nothing.
TEST(KolomBatchProgram, AFolderInUseIsToldAndLeftAlone) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    dir.write("Kolom.out", "old report");
    {
        const FolderLock other(dir.path());
        ASSERT_TRUE(other.held());
        EXPECT_EQ(runProgram(dir, " --pdf r.pdf"), 1);
    }
    const std::string err = dir.read("err.txt");
    EXPECT_NE(err.find("folder sedang dipakai"), std::string::npos) << err;
    EXPECT_EQ(dir.read("default.txt"), exampleInputs);
    EXPECT_EQ(dir.read("Kolom.out"), "old report");
    EXPECT_EQ(namesBesides(dir, {"default.txt", "Kolom.out", "out.txt", "err.txt"}), "");
    // Readers holding locks on the files hold up nothing.
    const int report = ::open((dir.path() / "Kolom.out").c_str(), O_RDONLY);
    const int inputs = ::open((dir.path() / "default.txt").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(report, LOCK_SH), 0);
    ASSERT_EQ(::flock(inputs, LOCK_SH), 0);
    EXPECT_EQ(runProgram(dir, " --pdf r.pdf"), 0) << dir.read("err.txt");
    ::close(report);
    ::close(inputs);
    EXPECT_EQ(dir.read("default.txt"), CANONICAL);
    EXPECT_EQ(namesBesides(dir, {"default.txt", "Kolom.out", "out.txt", "err.txt", "r.pdf"}), "");
}

// Whichever way a run checks loads (--loads, or the folder's list with an export),
// one unsafe load makes its exit status 3, and all safe 0; the files are written.
TEST(KolomBatchProgram, EveryRunThatChecksLoadsExitsThreeWhenOneIsUnsafe) {
    struct Case {
        const char* list;
        int status;
    };
    const Case lists[] = {
        {"nama,Pu,Mu\nK1,1000,100\n", 0},
        {"nama,Pu,Mu\nK1,1000,100\nK2,500,900\n", 3},
        {"nama,Pu,Mux,Muy\nK1,1000,100,50\n", 0},
        {"nama,Pu,Mux,Muy\nK1,1000,100,50\nK2,500,900,300\n", 3},
    };
    const char* runs[] = {" --loads beban.csv", " --diagram d.svg", " --pdf r.pdf",
                          " --diagram d.png --pdf r.pdf", " --loads beban.csv --pdf r.pdf"};
    for (const char* ini : {"", "[kelangsingan]\naktif = ya\nlu = 3000\n"}) {
        for (const Case& c : lists) {
            for (const char* args : runs) {
                SCOPED_TRACE(std::string(ini) + c.list + args);
                TempFolder dir;
                dir.write("default.txt", CANONICAL);
                dir.write("beban.csv", c.list);
                if (*ini != '\0')
                    dir.write("kolom.ini", ini);
                EXPECT_EQ(runProgram(dir, args), c.status) << dir.read("err.txt");
                EXPECT_TRUE(dir.exists("Kolom.out"));
            }
        }
    }
}

// The settings file's messages reach the terminal with its control characters made
// visible, and keys outside its section are warned of with the file and the line.
TEST(KolomBatchProgram, SettingsMessagesAreSafeForATerminalAndNameTheLine) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    dir.write("beban.csv", "nama,Pu,Mu\nK1,1000,100\n");
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = \x1b]0;judul\x07\x1b[2J\n");
    for (const char* args : {" --loads beban.csv", " --pdf r.pdf", " --rancang"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(runProgram(dir, args), 1);
        const std::string err = dir.read("err.txt");
        EXPECT_NE(err.find("kunci \"lu\": \"\u241b]0;judul\u2407\u241b[2J\""), std::string::npos)
            << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos);
        EXPECT_EQ(err.find('\x07'), std::string::npos);
    }
    // On a real terminal, too: nothing of the file reaches it as a control sequence.
    const std::string onTerminal = "cd '" + dir.path().string() +
                                   "' && timeout 60 script -qec \"'" KOLOM_BATCH_EXE
                                   "' --loads beban.csv\" /dev/null >tty.txt 2>&1";
    ASSERT_EQ(std::system(onTerminal.c_str()) == -1, false);
    const std::string tty = dir.read("tty.txt");
    EXPECT_NE(tty.find("\u241b]0;judul\u2407"), std::string::npos) << tty;
    EXPECT_EQ(tty.find('\x1b'), std::string::npos);
    EXPECT_EQ(tty.find('\x07'), std::string::npos);
    fs::remove(dir.path() / "tty.txt");

    dir.write("kolom.ini", "\xEF\xBB\xBF\xEF\xBB\xBF[kelangsingan]\naktif = ya\nlu = 9000\n");
    for (const char* args : {" --loads beban.csv", " --diagram d.svg"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(runProgram(dir, args), 0);
        const std::string err = dir.read("err.txt");
        EXPECT_NE(err.find("Peringatan: Berkas \"kolom.ini\", baris 2, kunci \"aktif\": di luar "
                           "bagian [kelangsingan]"),
                  std::string::npos)
            << err;
    }
}

// In a sticky folder another user's lock, which this user may not remove, holds up no
// run; where another user has taken every name this user's lock could have, the run
// says whose they are instead of asking to remove a file it cannot.
TEST(KolomBatchProgram, AnotherUsersLockInAStickyFolderHoldsUpNoRun) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of another user";
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    ASSERT_EQ(::chmod((dir.path() / "default.txt").c_str(), 0666), 0);
    auto plant = [&](const std::string& name, uid_t uid) {
        testing::writeFile(dir.path() / name, "");
        ASSERT_EQ(::chown((dir.path() / name).c_str(), uid, uid), 0);
        ASSERT_EQ(::chmod((dir.path() / name).c_str(), 0600), 0);
    };
    plant(std::string(FOLDER_LOCK_NAME), 65534);
    plant(".kolom-0.lock", 65534);
    EXPECT_EQ(runProgram(dir, " --diagram d.svg"), 0) << dir.read("err.txt");
    EXPECT_EQ(dir.read("default.txt"), CANONICAL);
    EXPECT_TRUE(dir.exists("d.svg"));

    // The user nobody finds each of its names taken by root.
    for (int n = 1; n <= FOLDER_LOCK_NAMES; ++n)
        plant(".kolom-65534" + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".lock", 0);
    const std::string command = "cd '" + dir.path().string() +
                                "' && setpriv --reuid=65534 --regid=65534 --clear-groups "
                                "timeout 60 '" KOLOM_BATCH_EXE "' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = dir.read("err.txt");
    EXPECT_NE(err.find("\".kolom-65534.lock\" milik \"root\" (uid 0)"), std::string::npos) << err;
    EXPECT_EQ(err.find("hapus berkas itu bila"), std::string::npos) << err;
}

// A run killed between the renames of its files leaves its journal and the old files'
// second names; the next holder of the folder's lock puts the old set back whole, and
// the next run writes its own set whole.
TEST(KolomBatchProgram, AKillBetweenTheRenamesIsUndoneByTheNextHolder) {
    const std::string otherInputs = "400,600,60,60,19,4,4\r\n400,35\r\n0.65,0.8\r\n1\r\n500,50\r\n";
    TempFolder fresh;
    fresh.write("default.txt", otherInputs);
    ASSERT_EQ(runProgram(fresh, " --diagram d.svg"), 0);
    for (int renames = 0; renames <= 3; ++renames) {
        SCOPED_TRACE(std::to_string(renames) + " renames");
        TempFolder dir;
        dir.write("default.txt", CANONICAL);
        ASSERT_EQ(runProgram(dir, " --diagram d.svg"), 0);
        dir.write("default.txt", otherInputs);
        const std::string report = dir.read("Kolom.out");
        const std::string svg = dir.read("d.svg");
        ASSERT_NE(report, fresh.read("Kolom.out"));
        ASSERT_NE(svg, fresh.read("d.svg"));
        const int status =
            runProgram(dir, " --diagram d.svg",
                       "KOLOM_UJI_BUNUH_SETELAH_GANTI=" + std::to_string(renames) + " ");
        EXPECT_EQ(status, 128 + SIGKILL);
        EXPECT_TRUE(dir.exists(replacementJournalName()));
        // A write elsewhere in the folder sweeps strays, but keeps the unfinished set's
        // old files: it takes the lock and so puts the set back first.
        ASSERT_TRUE(replaceEachFile({{dir.path() / "lain.txt", "x"}}).empty());
        EXPECT_EQ(dir.read("Kolom.out"), report);
        EXPECT_EQ(dir.read("default.txt"), otherInputs);
        EXPECT_EQ(dir.read("d.svg"), svg);
        EXPECT_EQ(namesBesides(
                      dir, {"default.txt", "Kolom.out", "d.svg", "lain.txt", "out.txt", "err.txt"}),
                  "");
        ASSERT_EQ(runProgram(dir, " --diagram d.svg"), 0);
        EXPECT_EQ(dir.read("Kolom.out"), fresh.read("Kolom.out"));
        EXPECT_EQ(dir.read("default.txt"), fresh.read("default.txt"));
        EXPECT_EQ(dir.read("d.svg"), fresh.read("d.svg"));
    }
}

// Fifty runs at once in one folder take turns: each one writes, or waits in vain
// and says so; the files are whole and nothing is left behind.
TEST(KolomBatchProgram, FiftyRunsAtOnceTakeTurns) {
    TempFolder dir;
    dir.write("default.txt", exampleInputs);
    const std::string command = "cd '" + dir.path().string() +
                                "' && for i in $(seq 50); do (timeout 60 '" KOLOM_BATCH_EXE
                                "' --diagram d$i.svg 2>e$i.txt; echo $? >s$i.txt) & done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const TempFolder reference;
    reference.write("default.txt", CANONICAL);
    ASSERT_EQ(runProgram(reference, ""), 0);
    std::set<std::string> expected = {"default.txt", "Kolom.out"};
    for (int i = 1; i <= 50; ++i) {
        const std::string n = std::to_string(i);
        const std::string status = dir.read("s" + n + ".txt");
        const std::string err = dir.read("e" + n + ".txt");
        EXPECT_TRUE(status == "0\n" ||
                    (status == "1\n" && err.find("folder sedang dipakai") != std::string::npos))
            << "run " << n << ": " << status << err;
        expected.insert({"s" + n + ".txt", "e" + n + ".txt"});
        if (status == "0\n")
            expected.insert("d" + n + ".svg");
    }
    EXPECT_EQ(dir.read("Kolom.out"), reference.read("Kolom.out"));
    EXPECT_EQ(dir.read("default.txt"), CANONICAL);
    EXPECT_EQ(namesBesides(dir, expected), "");
}

// Exports killed at random moments leave their temporary files and the lock at
// most until the next run, which sweeps them even though it exports nothing.
TEST(KolomBatchProgram, KilledExportsLeaveNothingTheNextRunKeeps) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    ASSERT_EQ(runProgram(dir, " --diagram x.svg"), 0);
    const std::string report = dir.read("Kolom.out");
    const std::string svg = dir.read("x.svg");
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 150000);
    for (int kill = 0; kill < 25; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.path().c_str()) != 0)
                ::_exit(5);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::alarm(60);
            ::execl(KOLOM_BATCH_EXE, KOLOM_BATCH_EXE, "--diagram", "x.svg",
                    static_cast<char*>(nullptr));
            ::_exit(6);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Each file is one whole version; strays are only ours.
        EXPECT_EQ(dir.read("Kolom.out"), report);
        EXPECT_EQ(dir.read("x.svg"), svg);
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            const bool ours = name == "default.txt" || name == "Kolom.out" || name == "x.svg" ||
                              name == "out.txt" || name == "err.txt" || name == folderLockName() ||
                              name == replacementJournalName() ||
                              name.rfind(temporaryPrefix("x.svg"), 0) == 0 ||
                              name.rfind(temporaryPrefix("Kolom.out"), 0) == 0 ||
                              name.rfind(temporaryPrefix("default.txt"), 0) == 0;
            EXPECT_TRUE(ours) << name;
        }
    }
    // A temporary file as a kill between its link and its rename leaves it.
    dir.write(temporaryPrefix("x.svg") + "0123456789ab", svg.substr(0, 100));
    ASSERT_EQ(runProgram(dir, ""), 0);
    EXPECT_EQ(namesBesides(dir, {"default.txt", "Kolom.out", "x.svg", "out.txt", "err.txt"}), "");
}

} // namespace
} // namespace kolom
