// The include check on small trees written for each case: the layering holds
// when every include points down, and each planted wrong include is reported at
// its file and line.

#include "temp_folder.h"
#include "tools/include_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace kolom::tools {
namespace {

namespace fs = std::filesystem;
using kolom::testing::TempFolder;

using Tree = std::vector<std::pair<std::string, std::string>>; // path, text

// A tree whose every include is allowed; the cases plant one more file in it.
Tree sound() {
    // Includes that name a folder, such as recalc/run.h, are allowed here although the tree holds
    // no such file: the folder decides. The bare names check.h and temp_folder.h do exist, one
    // beside its includer and one in tests/support.
    return {
        {"engine/data.h", "#pragma once\n#include <vector>\n#include <sys/types.h>\n"},
        {"engine/data.cpp", "#include \"engine/data.h\"\n#include <cmath>\n"},
        {"report/format.h", "#include \"engine/data.h\"\n#include <string>\n"},
        {"storage/file.cpp", "#include \"report/format.h\"\n#include <unistd.h>\n"},
        {"draw/plot.h", "#include \"report/format.h\"\n"},
        {"recalc/run.cpp", "#include \"storage/file.h\"\n#include \"draw/plot.h\"\n"},
        {"ui/window.cpp",
         "#include \"recalc/run.h\"\n#include <QWidget>\n#include <QtCore/QString>\n"},
        {"app/main.cpp", "#include \"ui/window.h\"\n#include <QApplication>\n"},
        {"tests/support/temp_folder.h", "#include <filesystem>\n"},
        {"tests/engine/data_test.cpp",
         "#include \"engine/data.h\"\n#include \"temp_folder.h\"\n#include <gtest/gtest.h>\n"},
        {"bench/bench.cpp", "#include \"ui/window.h\"\n#include <benchmark/benchmark.h>\n"},
        {"fuzz/fuzz.cpp", "#include \"check.h\"\n#include \"recalc/run.h\"\n"},
        {"fuzz/check.h", "#include <cstdio>\n"},
        // Neither build output nor hidden folders are sources of the tree.
        {"build/ui/moc_window.cpp", "#include <QtCore/qmetatype.h>\n#include \"ui/window.h\"\n"},
        {".git/hooks/x.cpp", "#include <QWidget>\n"},
        // Commented out, and not in C++ sources.
        {"engine/notes.cpp", "// #include \"ui/window.h\"\n/* #include <QWidget> */\n"},
        {"docs/notes.txt", "#include \"ui/window.h\"\n"},
    };
}

// Writes the tree to a fresh folder and checks it there. The folder is removed on return, so
// callers can use the result but can no longer open the files it names.
IncludeCheck checkTree(const Tree& tree) {
    TempFolder dir;
    for (const auto& [path, text] : tree) {
        // Writing a file does not create its folders. Several entries share a folder, and creating
        // one that already exists is no error.
        fs::create_directories((dir.path() / path).parent_path());
        testing::writeFile(dir.path() / path, text);
    }
    return checkIncludes(dir.path());
}

TEST(IncludeCheck, ASoundTreePasses) {
    const IncludeCheck check = checkTree(sound());
    // Of the 17 entries, those under build/, .git/ and docs/ are not counted, which leaves 14. The
    // file engine/notes.cpp does count, although its includes are commented out.
    EXPECT_EQ(check.filesChecked, 14);
    for (const WrongInclude& w : check.wrong)
        ADD_FAILURE() << describe(w);
}

struct Planted {
    const char* what;
    std::string path;
    std::string text;
    // Counted from 1; 0 when the finding concerns the whole folder and not one include, as for
    // export/.
    int line;            // where the wrong include stands
    const char* because; // a part of the reason
};

TEST(IncludeCheck, EachPlantedWrongIncludeIsReportedAtItsLine) {
    const Planted cases[] = {
        {"engine reaches up", "engine/solver.cpp",
         "#include <cmath>\n#include \"report/format.h\"\n", 2, "report/ is not below engine/"},
        {"storage and draw are apart", "storage/plot_file.cpp", "#include \"draw/plot.h\"\n", 1,
         "draw/ is not below storage/"},
        {"draw and storage are apart", "draw/save.cpp", "#include \"storage/file.h\"\n", 1,
         "storage/ is not below draw/"},
        {"recalc reaches up", "recalc/show.cpp", "  #  include \"ui/window.h\"\n", 1,
         "ui/ is not below recalc/"},
        {"ui reaches up", "ui/start.cpp", "#include \"app/main.h\"\n", 1, "app/ is not below ui/"},
        {"Qt in a standard C++ folder", "storage/text.cpp",
         "#include <string>\n#include <QString>\n", 2, "Qt belongs in ui/ and app/ only"},
        {"Qt in a core test", "tests/engine/qt_test.cpp", "#include <QTest>\n", 1,
         "Qt belongs in ui/ and app/ only"},
        {"GoogleTest outside the tests", "report/check.cpp", "#include <gtest/gtest.h>\n", 1,
         "GoogleTest belongs in the tests only"},
        {"another library", "engine/matrix.h", "#include <Eigen/Dense>\n", 1,
         "not a header of the standard library"},
        {"a test reaches above its library", "tests/engine/report_test.cpp",
         "#include \"report/format.h\"\n", 1, "report/ is not below tests/engine/"},
        {"a bare name that is nowhere", "report/layout.cpp", "#include \"missing.h\"\n", 1,
         "no such header beside the file"},
        {"a folder without a rule", "export/svg.cpp", "#include <string>\n", 0,
         "this folder has no include rule"},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a new copy of the sound tree, so no planted file carries over
        // into the next case.
        Tree tree = sound();
        tree.emplace_back(c.path, c.text);
        const IncludeCheck check = checkTree(tree);
        // Exactly one finding: none would mean the fault was missed, two that something allowed
        // was reported as well. It must be an ASSERT, because front() below needs an element.
        ASSERT_EQ(check.wrong.size(), 1u);
        const WrongInclude& w = check.wrong.front();
        // The reported path is relative to the root of the tree, without the temporary folder's
        // name.
        EXPECT_EQ(w.file, fs::path(c.path));
        EXPECT_EQ(w.line, c.line);
        EXPECT_NE(w.reason.find(c.because), std::string::npos) << describe(w);
    }
}

// What the program prints and how it exits, as CI sees it.
std::pair<int, std::string> runChecker(const fs::path& root) {
    // The quotes keep a path with blanks in one piece. The pipe carries standard output only, so
    // 2>&1 adds the error messages to the text the tests look at.
    const std::string command =
        std::string(KOLOM_INCLUDE_CHECK_EXE) + " '" + root.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    // Reads until the program closes its output. Closing the pipe earlier could end a program that
    // is still writing and change its exit status.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    // pclose returns a wait status, not the exit code itself, so the code has to be taken out with
    // the macros below. The -1 for a command that did not exit normally matches none of the codes
    // 0, 1 and 2 expected in the test.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(IncludeCheck, TheProgramFailsOnAPlantedWrongInclude) {
    TempFolder dir;
    fs::create_directories(dir.path() / "engine");
    testing::writeFile(dir.path() / "engine/hitung.cpp", "#include \"engine/hitung.h\"\n");
    const auto [sound, soundOut] = runChecker(dir.path());
    EXPECT_EQ(sound, 0) << soundOut;
    EXPECT_NE(soundOut.find("include check: 1 files, every include allowed"), std::string::npos);

    // Replaces the file's whole text. The first line stays the allowed include, so only the added
    // second line can turn the exit code from 0 to 1.
    testing::writeFile(dir.path() / "engine/hitung.cpp",
                       "#include \"engine/hitung.h\"\n#include <QString>\n");
    const auto [wrong, wrongOut] = runChecker(dir.path());
    EXPECT_EQ(wrong, 1);
    EXPECT_NE(wrongOut.find("engine/hitung.cpp:2: includes QString; Qt belongs in ui/ and app/ "
                            "only: engine/ may include engine and the standard library"),
              std::string::npos)
        << wrongOut;

    // A root that does not exist gives 2, which keeps a check that could not run apart from one
    // that found a wrong include.
    EXPECT_EQ(runChecker(dir.path() / "absent").first, 2);
}

} // namespace
} // namespace kolom::tools
