// --version and --help of both programs, run as a user would, without a window
// system: they answer on standard output, exit 0 and leave the folder alone.

#include "app/batch_args.h"
#include "app/version.h"
#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace kolom {
namespace {

using testing::TempFolder;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::size_t entries = 0; // what the folder holds besides the captured output
};

ProgramRun run(const char* program, const std::string& args) {
    TempFolder dir;
    // No display at all: an answer that needed a window would fail here.
    const std::string command = "cd '" + dir.path().string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                program + "' " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ProgramRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = dir.read("out.txt");
    r.err = dir.read("err.txt");
    r.entries = dir.entryCount() - 2;
    return r;
}

TEST(ProgramInfo, BothProgramsReportTheSameVersion) {
    const ProgramRun window = run(KOLOM_WINDOW_EXE, "--version");
    const ProgramRun batch = run(KOLOM_BATCH_EXE, "--version");
    EXPECT_EQ(window.exitCode, 0) << window.err;
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(window.out, "kolom " + std::string(KOLOM_VERSION) + "\n");
    EXPECT_EQ(batch.out, "kolom-batch " + std::string(KOLOM_VERSION) + "\n");
    EXPECT_EQ(window.err + batch.err, "");
    EXPECT_EQ(window.entries + batch.entries, 0u);
    // The project's version, as in the package: digits and dots.
    EXPECT_NE(std::string(KOLOM_VERSION).find_first_of("0123456789"), std::string::npos);
    EXPECT_EQ(std::string(KOLOM_VERSION).find_first_not_of("0123456789."), std::string::npos);
}

TEST(ProgramInfo, HelpDescribesEachProgram) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const ProgramRun window = run(KOLOM_WINDOW_EXE, flag);
        EXPECT_EQ(window.exitCode, 0) << window.err;
        EXPECT_EQ(window.out.rfind("Pemakaian: kolom [--help] [--version]\n", 0), 0u) << window.out;
        EXPECT_NE(window.out.find("--version  menampilkan versi program"), std::string::npos);
        EXPECT_NE(window.out.find("folder saat ini"), std::string::npos);
        EXPECT_EQ(window.entries, 0u);

        const ProgramRun batch = run(KOLOM_BATCH_EXE, flag);
        EXPECT_EQ(batch.exitCode, 0) << batch.err;
        EXPECT_EQ(batch.out, batchHelpText());
        EXPECT_EQ(batch.entries, 0u);
    }
    // Help wins over a version request given with it, in both programs.
    EXPECT_EQ(run(KOLOM_WINDOW_EXE, "--version --help").out.rfind("Pemakaian: kolom ", 0), 0u);
    EXPECT_EQ(run(KOLOM_BATCH_EXE, "--version --help").out, batchHelpText());
}

} // namespace
} // namespace kolom
