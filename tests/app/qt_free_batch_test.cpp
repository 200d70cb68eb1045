// kolom-batch loads Qt only where a run needs it, and writes what the runner with Qt
// writes, byte for byte, under every locale the number style is tested with.

#include "app/batch_qt.h"
#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string WORKED = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

struct ChildRun {
    int status = -1;
    std::string maps; // the libraries mapped at its exit
};

// Runs `program args` in the folder with only the given locale variables (and PATH).
ChildRun runIn(const TempFolder& dir, const char* program, const std::string& env,
               const std::string& args = "") {
    // Only the program preloads the library: the watchdog would write the maps after it.
    const std::string command = "cd '" + dir.path().string() +
                                "' && timeout 60 env -i PATH=\"$PATH\" "
                                "LD_PRELOAD='" KOLOM_MAPS_AT_EXIT "' KOLOM_MAPS_FILE=maps.txt " +
                                env + " '" + program + "'" + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ChildRun r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.maps = dir.read("maps.txt");
    return r;
}

bool holdsQt(const std::string& maps) {
    return maps.find("libQt6") != std::string::npos;
}

LocaleEnvironment parse(const std::string& env) {
    LocaleEnvironment e;
    std::size_t at = 0;
    while (at < env.size()) {
        std::size_t end = env.find(' ', at);
        if (end == std::string::npos)
            end = env.size();
        const std::string item = env.substr(at, end - at);
        const std::size_t eq = item.find('=');
        const std::string name = item.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
        if (name == "LC_ALL")
            e.lcAll = value;
        else if (name == "LC_MESSAGES")
            e.lcMessages = value;
        else if (name == "LANG")
            e.lang = value;
        else if (name == "LANGUAGE")
            e.language = value;
        else if (name == "LC_NUMERIC")
            e.lcNumeric = value;
        at = end + 1;
    }
    return e;
}

// The report and the rewritten inputs of kolom-batch and of the runner with Qt agree
// under each environment; Qt is mapped only where the locale is not C and the table made
// from Qt's data at build time cannot tell the number conventions.
TEST(QtFreeBatch, WritesWhatTheRunnerWithQtWritesUnderEveryTestedLocale) {
    struct Case {
        const char* env;
        bool c; // Qt takes the system locale for C
    };
    const Case cases[] = {
        {"", true},
        {"LANG=C", true},
        {"LANG=POSIX", true},
        {"LC_ALL=C", true},
        {"LC_ALL=POSIX LANG=de_DE.UTF-8", true},
        {"LANG=C.UTF-8", true},
        {"LANG=C.utf8", true},
        {"LANG=C LANGUAGE=de", true},
        {"LANGUAGE=de", true},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=C", true},
        {"LANG=C LC_NUMERIC=de_DE.UTF-8", true},
        {"LANG=C.UTF-8 LANGUAGE=de", false},
        {"LANG=C LC_MESSAGES=de_DE", false},
        {"LANG=de_DE.UTF-8", false},
        {"LANG=de_DE LC_NUMERIC=C", false},
        {"LANG=en_US.UTF-8", false},
        {"LANG=id_ID.UTF-8", false},
        {"LANG=fr_FR.UTF-8", false},
        {"LC_ALL=ps_AF", false},
        {"LC_ALL=fa_IR", false},
        {"LC_ALL=ar_EG", false},
        {"LC_ALL=ckb_IQ", false},
        {"LC_ALL=he_IL", false},
        {"LC_ALL=ur_PK", false},
        {"LANG=de", false},
        {"LANG=de_CH.UTF-8", false},
        {"LANG=sv_SE.UTF-8", false},
        {"LANG=en_IN.UTF-8", false},
        {"LANG=pt_BR.UTF-8", false},
        {"LANG=ru_RU.UTF-8", false},
        {"LANG=zh_CN.UTF-8", false},
        {"LANG=hi_IN", false},
        {"LANG=en_US.UTF-8 LANGUAGE=en_US:en", false},
        {"LANG=de_DE.UTF-8 LANGUAGE=fr", false},
        {"LANG=sr_RS@latin", false},
        {"LANG=xx_YY.UTF-8", false},
        {"LANG=id_ID.UTF-8 LC_NUMERIC=de_CH.UTF-8", false},
    };
    std::string reportInC;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        EXPECT_EQ(meansCLocale(parse(c.env)), c.c);
        TempFolder plain;
        TempFolder withQt;
        plain.write("default.txt", WORKED);
        withQt.write("default.txt", WORKED);
        const ChildRun a = runIn(plain, KOLOM_BATCH_EXE, c.env);
        const ChildRun b = runIn(withQt, KOLOM_BATCH_WITH_QT_EXE, c.env);
        ASSERT_EQ(a.status, 0) << plain.read("err.txt");
        ASSERT_EQ(b.status, 0) << withQt.read("err.txt");
        EXPECT_EQ(plain.read("Kolom.out"), withQt.read("Kolom.out"));
        EXPECT_EQ(plain.read("default.txt"), withQt.read("default.txt"));
        EXPECT_EQ(plain.read("err.txt"), withQt.read("err.txt"));
        ASSERT_FALSE(a.maps.empty());
        EXPECT_NE(a.maps.find("kolom-batch"), std::string::npos);
        const bool known = c.c || tableNumberStyle(parse(c.env));
        EXPECT_EQ(holdsQt(a.maps), !known) << a.maps;
        EXPECT_TRUE(holdsQt(b.maps));
        if (std::string(c.env).empty()) {
            reportInC = plain.read("Kolom.out");
        } else if (std::string(c.env) == "LANG=de_DE.UTF-8") {
            EXPECT_NE(plain.read("Kolom.out"), reportInC); // the style did change
        }
    }
}

// The load check and the exports: the CSV needs no Qt and no fonts, the diagram and the PDF
// load both.
// The names the table holds, and those it leaves to Qt.
TEST(QtFreeBatch, TheTableTellsOnlyWhatQtWouldTakeFromTheSameName) {
    const std::optional<NumberStyle> de = tableNumberStyle(parse("LANG=de_DE.UTF-8"));
    ASSERT_TRUE(de);
    EXPECT_EQ(de->decimalSymbol, ",");
    EXPECT_EQ(de->groupingSymbol, ".");
    EXPECT_EQ(tableNumberStyle(parse("LANG=en_US.UTF-8 LANGUAGE=en_US:en")),
              NumberStyle::reference());
    for (const char* env :
         {"LANG=sr_RS@latin", "LANG=xx_YY", "LANG=de_DE LANGUAGE=fr", "LANG=de_DE LC_NUMERIC=fr_FR",
          "LC_ALL=de_DE.UTF-8 LANGUAGE=en:de", "LANG=.UTF-8"}) {
        SCOPED_TRACE(env);
        EXPECT_FALSE(tableNumberStyle(parse(env)));
    }
    EXPECT_EQ(tableNumberStyle(parse("LC_ALL=de_DE.UTF-8 LC_NUMERIC=fr_FR")), de);
}

TEST(QtFreeBatch, OnlyTheExportsLoadQt) {
    struct Case {
        const char* args;
        bool qt;
        int status; // G2 is unsafe: 3 wherever the list is checked
    };
    const Case cases[] = {
        {"", false, 0},           {" --loads beban.csv", false, 3}, {" --help", false, 0},
        {" --version", false, 0}, {" --diagram d.svg", true, 3},    {" --pdf r.pdf", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TempFolder dir;
        dir.write("default.txt", WORKED);
        dir.write("beban.csv", "nama,Pu,Mu\r\nG1,2000,300\r\nG2,5000,50\r\n");
        const ChildRun r =
            runIn(dir, KOLOM_BATCH_EXE, "LC_ALL=C QT_QPA_PLATFORM=offscreen", c.args);
        EXPECT_EQ(r.status, c.status) << dir.read("err.txt");
        ASSERT_FALSE(r.maps.empty());
        EXPECT_EQ(holdsQt(r.maps), c.qt);
        // Fonts are looked for only where text is drawn.
        EXPECT_EQ(r.maps.find("libfontconfig") != std::string::npos, c.qt);
    }
}

} // namespace
} // namespace kolom
