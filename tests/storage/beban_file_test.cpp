/*
 * Checks the load list kept as CSV: parseBebanCsv turns text into loads or into messages naming
 * line and column, renderBebanCsv writes loads back, and readBebanFile and writeBebanFile do the
 * same on disk. Underneath, parseDelimited is tried on its own for cells, records and limits, and
 * parseLoadNumber for single numbers. A parse with errors is expected to hand out no loads; where
 * only number cells are wrong it keeps marked rows instead, which the last test follows through a
 * write and a second read.
 */
#include "storage/beban_file.h"

#include "temp_folder.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace kolom {
namespace {

// Texts left out stay empty, and the writer then forms the cell from the number; a text given is
// what gets written. This lets a case pair 1500.5 with "1500.50".
Beban load(std::string nama, double Pu, double Mu, std::string PuText = {},
           std::string MuText = {}) {
    Beban b;
    b.nama = std::move(nama);
    b.Pu = Pu;
    b.Mu = Mu;
    b.PuText = std::move(PuText);
    b.MuText = std::move(MuText);
    return b;
}

using testing::TempFolder;

TEST(BebanCsv, ReadsQuotesBomAndBothLineEnds) {
    // One text mixes the cases: a byte order mark before the header, CR LF and LF line ends, an
    // empty line that gives no load, and a last line without an end. The third load's name holds a
    // line break, so four loads come from seven physical lines.
    const std::string text = "\xEF\xBB\xBFnama,Pu,Mu\r\n"
                             "1.2D+1.6L,1500.5,-200\r\n"
                             "\"angin, kiri\",  -3e2 ,+12.25\n"
                             "\"kutip \"\"dua\"\"\nbaris\",0,0\n"
                             "\n"
                             "gempa,1E3,0.000001";
    const BebanParse p = parseBebanCsv(text);
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    ASSERT_EQ(p.loads.size(), 4u);
    EXPECT_EQ(p.loads[0].nama, "1.2D+1.6L");
    EXPECT_EQ(p.loads[0].Pu, 1500.5);
    EXPECT_EQ(p.loads[0].Mu, -200);
    EXPECT_EQ(p.loads[1].nama, "angin, kiri");
    EXPECT_EQ(p.loads[1].Pu, -300);
    EXPECT_EQ(p.loads[1].PuText, "-3e2");
    EXPECT_EQ(p.loads[1].Mu, 12.25);
    EXPECT_EQ(p.loads[2].nama, "kutip \"dua\"\nbaris");
    EXPECT_EQ(p.loads[3].Pu, 1000);
    EXPECT_EQ(p.loads[3].Mu, 0.000001);
}

TEST(BebanCsv, EmptyTextsAreEmptyLists) {
    // A text that is empty or only a byte order mark needs no header; a header alone is also an
    // empty list, with or without its line end.
    for (const char* text : {"", "\xEF\xBB\xBF", "nama,Pu,Mu\r\n", "nama,Pu,Mu"}) {
        const BebanParse p = parseBebanCsv(text);
        EXPECT_TRUE(p.errors.empty()) << text;
        EXPECT_TRUE(p.loads.empty());
    }
}

TEST(BebanCsv, RefusalsNameTheLineAndColumn) {
    struct Case {
        const char* text;
        const char* first; // the start of the first reason
    };
    const Case cases[] = {
        {"nama,P,Mu\n", "baris 1, kolom 2 (Pu): baris kepala"},
        {"nama,Pu,Mu,x\n", "baris 1, kolom 4: baris kepala"},
        {"nama,Pu,Mu\na,1,2\nb,abc,2\n", "baris 3, kolom 2 (Pu): \"abc\" bukan bilangan terhingga"},
        {"nama,Pu,Mu\na,1,\n", "baris 2, kolom 3 (Mu): kosong"},
        {"nama,Pu,Mu\na,1,inf\n", "baris 2, kolom 3 (Mu): \"inf\" bukan"},
        {"nama,Pu,Mu\na,nan,1\n", "baris 2, kolom 2 (Pu): \"nan\" bukan"},
        {"nama,Pu,Mu\na,1e999,1\n", "baris 2, kolom 2 (Pu): \"1e999\" bukan"},
        {"nama,Pu,Mu\na,\"1,5\",1\n", "baris 2, kolom 2 (Pu): \"1,5\" bukan"},
        {"nama,Pu,Mu\na,0x10,1\n", "baris 2, kolom 2 (Pu)"},
        {"nama,Pu,Mu\na,1\n", "baris 2, kolom 3 (Mu): tidak ada"},
        {"nama,Pu,Mu\na,1,2,3\n", "baris 2, kolom 4: kolom berlebih"},
        {"nama,Pu,Mu\n\"a,1,2\n", "baris 2, kolom 1 (nama): tanda kutip pembuka tidak ditutup"},
        {"nama,Pu,Mu\n\"a\"x,1,2\n", "baris 2, kolom 1 (nama): setelah tanda kutip"},
        {"nama,Pu,Mu\na\"b,1,2\n", "baris 2, kolom 1 (nama): tanda kutip hanya"},
        {"nama,Pu,Mu\ra,1,2\r", "baris 1, kolom 3 (Mu): akhir baris CR"},
        {"nama,Pu,Mu\n\"x\ny\",1,2\nb,1,?\n", "baris 4, kolom 3 (Mu)"},
        {"nama,Pu,Mu\n\xC3\x28,1,2\n", "baris 2, kolom 1 (nama): bukan teks UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BebanParse p = parseBebanCsv(c.text);
        ASSERT_FALSE(p.errors.empty());
        EXPECT_EQ(p.errors.front().rfind(c.first, 0), 0u) << p.errors.front();
        EXPECT_TRUE(p.loads.empty());
    }
}

TEST(BebanCsv, AtMostTheLimitOfLoads) {
    std::string text = "nama,Pu,Mu\n";
    for (std::size_t i = 0; i < MAX_BEBAN; ++i)
        text += "b" + std::to_string(i) + "," + std::to_string(i) + ",1.5\n";
    const BebanParse full = parseBebanCsv(text);
    ASSERT_TRUE(full.errors.empty());
    EXPECT_EQ(full.loads.size(), MAX_BEBAN);
    EXPECT_EQ(full.loads.back().Pu, static_cast<double>(MAX_BEBAN - 1));

    text += "satu lagi,1,1\n";
    const BebanParse over = parseBebanCsv(text);
    ASSERT_EQ(over.errors.size(), 1u);
    EXPECT_EQ(over.errors[0], "baris 100002, kolom 1 (nama): paling banyak 100000 beban dalam "
                              "satu berkas.");
    EXPECT_TRUE(over.loads.empty());
}

TEST(BebanCsv, ManyFaultsAreListedUpToALimitAndCounted) {
    std::string text = "nama,Pu,Mu\n";
    for (int i = 0; i < 30; ++i)
        text += "b,x,1\n";
    const BebanParse p = parseBebanCsv(text);
    // 20 messages are listed and one more counts the rest: 30 - 20 = 10.
    ASSERT_EQ(p.errors.size(), 21u);
    EXPECT_EQ(p.errors[0].rfind("baris 2, kolom 2 (Pu)", 0), 0u);
    EXPECT_EQ(p.errors.back(), "… dan 10 kesalahan lain.");
}

TEST(BebanCsv, WritesWhatItReadsBack) {
    const std::vector<Beban> loads = {
        load("biasa", 1500.5, -200, "1500.50"),
        load("angin, kiri", 0.1, 1e-7),
        load("kutip \"dua\"", -3e2, 0, "-3e2", "0"),
        load(" spasi ", 1.0 / 3, 2),
        load("", 5, 6),
    };
    const std::string text = renderBebanCsv(loads);
    // 1500.50 keeps its last zero because its text is held; 1e-7 has no text and is written as
    // 1e-07. 1.0 / 3 gets 16 digits, enough to read back the same double, which the exact
    // comparison below relies on. The name with blanks at its ends is quoted.
    EXPECT_EQ(text, "nama,Pu,Mu\r\n"
                    "biasa,1500.50,-200\r\n"
                    "\"angin, kiri\",0.1,1e-07\r\n"
                    "\"kutip \"\"dua\"\"\",-3e2,0\r\n"
                    "\" spasi \",0.3333333333333333,2\r\n"
                    ",5,6\r\n");
    const BebanParse back = parseBebanCsv(text);
    ASSERT_TRUE(back.errors.empty());
    ASSERT_EQ(back.loads.size(), loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(back.loads[i].nama, loads[i].nama);
        EXPECT_EQ(back.loads[i].Pu, loads[i].Pu);
        EXPECT_EQ(back.loads[i].Mu, loads[i].Mu);
    }
}

TEST(BebanFile, MissingIsEmptyRefusedLeavesTheFileAndWritesReplaceWhole) {
    TempFolder dir;
    const auto path = dir.path() / std::string(BEBAN_FILE_NAME);
    const BebanRead missing = readBebanFile(path);
    EXPECT_TRUE(missing.errors.empty());
    EXPECT_TRUE(missing.loads.empty());
    // Asking for a list that is not there must not create it.
    EXPECT_EQ(dir.entryCount(), 0u);

    dir.write("beban.csv", "nama,Pu,Mu\nA,1,x\n");
    const BebanRead bad = readBebanFile(path);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0], "Berkas \"beban.csv\", baris 2, kolom 3 (Mu): \"x\" bukan bilangan "
                             "terhingga (tanda desimal titik, mis. 1250.5).");
    // The refused file keeps its bytes, LF line ends included.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\nA,1,x\n");

    // Too large a file is refused before it is parsed.
    dir.write("beban.csv", "nama,Pu,Mu\n" + std::string(MAX_BEBAN_BYTES, '\n'));
    // The header's 11 bytes bring the file over MAX_BEBAN_BYTES. The line feeds after it hold no
    // loads, so it is the size that gets refused and not the number of loads.
    const BebanRead huge = readBebanFile(path);
    ASSERT_EQ(huge.errors.size(), 1u);
    EXPECT_EQ(huge.errors[0], "Berkas \"beban.csv\" lebih besar dari 64 MiB; daftar beban sebesar "
                              "itu tidak dibaca.");

    // A result that tests false means the write succeeded. The oversized file is replaced whole,
    // and the single entry in the folder shows that no helper file stays behind.
    ASSERT_FALSE(writeBebanFile(path, {load("A", 1, 2)}));
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nA,1,2\r\n");
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(LoadNumber, AcceptsTheScreenDecimalSymbolOnlyWhereAsked) {
    EXPECT_EQ(parseLoadNumber(" 12.5 "), 12.5);
    EXPECT_EQ(parseLoadNumber("12,5", ','), 12.5);
    EXPECT_EQ(parseLoadNumber("12.5", ','), 12.5);
    EXPECT_FALSE(parseLoadNumber("12,5"));
    EXPECT_EQ(parseLoadNumber("-.5"), -0.5);
    EXPECT_EQ(parseLoadNumber("5."), 5);
    for (const char* bad : {"", "-", ".", "1e", "1e+", "1 2", "infinity", "1.2.3", "--1"})
        EXPECT_FALSE(parseLoadNumber(bad)) << bad;
}

// Signs, exponents and the decimal symbol in every place they may stand, and what is
// beyond a double or beside the grammar.
TEST(LoadNumber, ReadsEveryFormOfTheGrammarToTheNearestDouble) {
    struct Case {
        const char* text;
        char decimal;
        std::optional<double> value;
    };
    // The last two cases differ by the bound and not by their many digits: 123456789.01 is below
    // 1e9, while 12345678901234567890.5 is about 1.2e19.
    const Case cases[] = {
        {"+1.5", '.', 1.5},
        {"+1,5", ',', 1.5},
        {"-1,25e2", ',', -125},
        {"1E+05", '.', 1e5},
        {"2.5e-3", '.', 2.5e-3},
        {"+.5", '.', 0.5},
        {"0.1", '.', 0.1},
        {"-0", '.', -0.0},
        {"\t7\t", '.', 7},
        {"1e999", '.', std::nullopt},
        {"0x10", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"+-1", '.', std::nullopt},
        {"1,5", '.', std::nullopt},
        {"1.5e", '.', std::nullopt},
        {"1.5f", '.', std::nullopt},
        // Many digits, within the bound of a load's magnitude; one beyond it is refused.
        {"123456789.0123456789012345", '.', 123456789.0123456789012345},
        {"12345678901234567890.5", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = parseLoadNumber(c.text, c.decimal);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.value);
            // -0.0 equals 0.0 in a comparison, so the sign is checked by itself.
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.value));
        }
    }
}

TEST(Delimited, TabSeparatedCellsFromASpreadsheet) {
    // With a tab as separator the comma in 1,5 is plain text. A quote that does not open its cell
    // is kept as a character here, while parseBebanCsv refuses such a cell.
    const CsvParse p = parseDelimited("a\t1,5\t2\r\n\"b\nc\"\t3\t4 \"in\"\r\n", '\t');
    ASSERT_FALSE(p.error);
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0].fields, (std::vector<std::string>{"a", "1,5", "2"}));
    EXPECT_EQ(p.records[1].line, 2u);
    EXPECT_EQ(p.records[1].fields, (std::vector<std::string>{"b\nc", "3", "4 \"in\""}));
}

// Asks twice about one text: parseLoadNumber gives the value, loadNumberProblem the reason why
// there is none. A number too small for a double becomes 0, while 1e-310 is below the normal range
// but still held. The bound of 1e9 is itself allowed and 1000000000.0001 is not; -1e308 is finite
// and so called out of bounds, 1e999 is called not finite. The text with a zero byte is built with
// its length, 3, as that byte would otherwise end it.
TEST(LoadNumber, TinyMagnitudesReadAsZeroAndHugeOnesAreRefused) {
    const struct {
        std::string text;
        std::optional<double> value;
        const char* problem; // the start of loadNumberProblem; nullptr when read
    } cases[] = {
        {"1e-400", 0.0, nullptr},
        {"-1e-400", 0.0, nullptr},
        {"0.00001e-99999", 0.0, nullptr},
        {"1e-310", 1e-310, nullptr},
        {"1e9", 1e9, nullptr},
        {"-1000000000", -1e9, nullptr},
        {"1000000000.0001", std::nullopt,
         "\"1000000000.0001\" di luar batas: besarnya paling "
         "banyak 1000000000 (kN atau kN·m)"},
        {"-1e308", std::nullopt, "\"-1e308\" di luar batas"},
        {"1e999", std::nullopt, "\"1e999\" bukan bilangan terhingga"},
        {"123456789e-400", 0.0, nullptr},
        {"1e-325", 0.0, nullptr},
        {"", std::nullopt, "kosong"},
        {std::string("1\0"
                     "2",
                     3),
         std::nullopt,
         "\"1\xE2\x90\x80"
         "2\" bukan bilangan terhingga"},
    };
    for (const auto& c : cases) {
        const std::string& text = c.text;
        SCOPED_TRACE(text);
        EXPECT_EQ(parseLoadNumber(text), c.value);
        const std::optional<std::string> problem = loadNumberProblem(text);
        if (!c.problem) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
    }
}

TEST(BebanCsv, AHugeLoadIsRefusedNamingItsCell) {
    const BebanParse p = parseBebanCsv("nama,Pu,Mu\na,1,2\nb,1e308,2\nc,3,-2e9\n");
    ASSERT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.errors[0], "baris 3, kolom 2 (Pu): \"1e308\" di luar batas: besarnya paling "
                           "banyak 1000000000 (kN atau kN·m).");
    EXPECT_EQ(p.errors[1].rfind("baris 4, kolom 3 (Mu): \"-2e9\" di luar batas", 0), 0u);
    EXPECT_TRUE(p.loads.empty());
}

// The line named is that of the bad cell, also after a quoted cell over several lines.
TEST(BebanCsv, ErrorsNameTheLineOfTheBadCell) {
    const struct {
        const char* text;
        const char* first;
    } cases[] = {
        {"nama,Pu,Mu\n\"a\nb\nc\",1,x\n", "baris 4, kolom 3 (Mu)"},
        {"nama,Pu,Mu\na,\"1\n\",2\n", "baris 2, kolom 2 (Pu)"},
        {"nama,Pu,Mu\na,\"1\",\"\n2\"\n", "baris 2, kolom 3 (Mu)"},
        {"nama,Pu,Mu\n\"a\nb\",1\n", "baris 3, kolom 3 (Mu): tidak ada"},
        {"nama,Pu,Mu\n\"a\nb\",1,2,3\n", "baris 3, kolom 4: kolom berlebih"},
        {"nama,Pu,Mu\n\"a\n\xC3\x28\",1,2\n", "baris 2, kolom 1 (nama): bukan teks UTF-8"},
        {"nama,\"Pu\n\",Mu\n", "baris 1, kolom 2 (Pu): baris kepala"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BebanParse p = parseBebanCsv(c.text);
        ASSERT_FALSE(p.errors.empty());
        EXPECT_EQ(p.errors.front().rfind(c.first, 0), 0u) << p.errors.front();
    }
}

// Control characters are shown by the symbols at U+2400 plus their code, so a tab, 09, becomes
// U+2409 (E2 90 89); DEL has its own, U+2421. The length given to string_view keeps the zero byte,
// at which a plain literal would stop.
TEST(VisibleText, ControlCharactersShowAndLongTextsAreCut) {
    EXPECT_EQ(visibleText(std::string_view("a\0b", 3)), "a\xE2\x90\x80"
                                                        "b");
    EXPECT_EQ(visibleText("x\ty\r\n\x7F"), "x\xE2\x90\x89y\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\xA1");
    EXPECT_EQ(visibleText(std::string(100, 'a'), 10), std::string(10, 'a') + "…");
    // Cut between characters, never inside one.
    EXPECT_EQ(visibleText("aaaaaaaaa\xC3\xA9zzz", 10), "aaaaaaaaa\xC3\xA9…");
    EXPECT_EQ(visibleText("short"), "short");
}

// Every text has bounds on what its parse keeps, so that the parse stays within a
// small multiple of the text's size; beyond one the text is refused.
TEST(Delimited, TheLimitsRefuseTheText) {
    const CsvLimits small{64, 3, 4};
    const struct {
        std::string text;
        const char* error; // nullptr: accepted
        std::size_t overflowLine;
    } cases[] = {
        {"a,b,c,d\ne\n\nf\n", nullptr, 0},
        {"a,b,c,d,e\n", "baris 1, kolom 5: paling banyak 4 kolom dalam satu baris.", 0},
        {",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n", "baris 1, kolom 5: paling banyak 4 kolom", 0},
        {"a\n\"b\nc\"\nd\ne\n", "baris 5: paling banyak 2 beban (dan satu baris kepala).", 5},
        {std::string(65, 'a'), "lebih besar dari 0 MiB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CsvParse p = parseDelimited(c.text, ',', small);
        EXPECT_EQ(p.overflowLine, c.overflowLine);
        if (!c.error) {
            EXPECT_FALSE(p.error) << *p.error;
            continue;
        }
        ASSERT_TRUE(p.error);
        EXPECT_EQ(p.error->rfind(c.error, 0), 0u) << *p.error;
        EXPECT_LE(p.records.size(), small.records);
    }
}

// The load list's own limits: a list of empty lines far beyond the count of loads is
// refused for its header, the first fault, before its length.
TEST(BebanCsv, ALongListOfEmptyRecordsIsRefusedForItsHeader) {
    std::string text;
    // A line holding a comma is a record of two empty cells, unlike an empty line, so these do
    // count.
    for (std::size_t i = 0; i < MAX_BEBAN + 10; ++i)
        text += ",\n";
    const BebanParse p = parseBebanCsv(text);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].rfind("baris 1, kolom 1 (nama): baris kepala", 0), 0u) << p.errors[0];
    // One header and MAX_BEBAN loads are allowed, so record MAX_BEBAN + 2 is the first too many.
    // The plain parse notes its line, while the load list above reports the header first.
    EXPECT_EQ(parseDelimited(text, ',').overflowLine, MAX_BEBAN + 2);
}

TEST(BebanFile, AFolderOrAMissingFileIsToldApart) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "sub");
    // The path ends in a slash and still has to be recognised as a folder. The exists flag
    // separates the outcomes: a folder is there and gives an error, a missing file is not there
    // and gives none.
    const BebanRead folder = readBebanFile(dir.path() / "sub/");
    EXPECT_TRUE(folder.exists);
    ASSERT_EQ(folder.errors.size(), 1u);
    EXPECT_NE(folder.errors[0].find("melainkan folder"), std::string::npos) << folder.errors[0];
    const BebanRead missing = readBebanFile(dir.path() / "tidak-ada.csv");
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.errors.empty());
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

TEST(BebanCsvKelangsingan, OptionalColumnsInAnyOrderWithEmptyCells) {
    // beta_dns stands before M1 here, so cells must be matched by the header's names and not by a
    // fixed position. An empty or blank cell leaves the optional empty, which is not the same as
    // 0.
    const BebanParse p = parseBebanCsv("nama,Pu,Mu,beta_dns,M1\n"
                                       "a,2000,300,0.5,-150\n"
                                       "b,1000,-200,,100\n"
                                       "c,500,50, , \n");
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(p.adaM1x);
    EXPECT_TRUE(p.adaBetaDns);
    EXPECT_FALSE(p.adaM1y);
    ASSERT_EQ(p.loads.size(), 3u);
    EXPECT_EQ(p.loads[0].M1x, -150.0);
    EXPECT_EQ(p.loads[0].betaDns, 0.5);
    EXPECT_EQ(p.loads[1].M1x, 100.0);
    EXPECT_FALSE(p.loads[1].betaDns);
    EXPECT_FALSE(p.loads[2].M1x);
    EXPECT_FALSE(p.loads[2].betaDns);

    const BebanParse plain = parseBebanCsv("nama,Pu,Mu\na,1,2\n");
    EXPECT_FALSE(plain.adaM1x || plain.adaBetaDns);
    EXPECT_FALSE(plain.loads.front().M1x);
}

TEST(BebanCsvBiaksial, TheMuyColumnIsReadAndWrittenBack) {
    // The Mux column lands in Mu, and Muy has a number and a text of its own, so -1e1 is written
    // back as it was.
    const BebanParse p = parseBebanCsv("nama,Pu,Mux,Muy\r\nsudut,1500,-120.5,80\r\nb,0,0,-1e1\r\n");
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(p.adaMuy);
    ASSERT_EQ(p.loads.size(), 2u);
    EXPECT_EQ(p.loads[0].Mu, -120.5);
    EXPECT_EQ(p.loads[0].Muy, 80);
    EXPECT_EQ(p.loads[1].Muy, -10);
    EXPECT_EQ(p.loads[1].MuyText, "-1e1");
    EXPECT_EQ(renderBebanCsv(p.loads, p.adaMuy),
              "nama,Pu,Mux,Muy\r\nsudut,1500,-120.5,80\r\nb,0,0,-1e1\r\n");
    // A biaxial list whose moments about y are all zero keeps its header.
    const BebanParse zero = parseBebanCsv("nama,Pu,Mux,Muy\nA,1,2,0\n");
    // Passing adaMuy is what keeps the column: zero cells alone could not tell this list from a
    // uniaxial one.
    EXPECT_EQ(renderBebanCsv(zero.loads, zero.adaMuy), "nama,Pu,Mux,Muy\r\nA,1,2,0\r\n");
}

TEST(BebanCsvBiaksial, AUniaxialListMeansNoMomentAboutY) {
    const BebanParse p = parseBebanCsv("nama,Pu,Mu\nA,1,2\n");
    ASSERT_TRUE(p.errors.empty());
    EXPECT_FALSE(p.adaMuy);
    EXPECT_EQ(p.loads[0].Muy, 0);
    EXPECT_EQ(renderBebanCsv(p.loads, p.adaMuy), "nama,Pu,Mu\r\nA,1,2\r\n");
    // A load given a moment about y in the window makes the list biaxial.
    std::vector<Beban> loads = p.loads;
    // A nonzero Muy brings the column even without the flag. No text was set beside it, so the 5
    // is formed from the number.
    loads[0].Muy = 5;
    EXPECT_EQ(renderBebanCsv(loads), "nama,Pu,Mux,Muy\r\nA,1,2,5\r\n");
}

TEST(BebanCsvBiaksial, RefusalsNameTheBiaxialColumns) {
    struct Case {
        const char* text;
        const char* first;
    };
    // In these cases the third header cell settles which header is asked for: Mux wants Muy after
    // it, Mu wants no Muy, and another name or none gets both choices. Upper and lower case count
    // as different. Once the list is biaxial, messages about its rows call the third column Mux.
    const Case cases[] = {
        {"nama,Pu,Mux\n", "baris 1, kolom 4: baris kepala harus \"nama,Pu,Mux,Muy\""},
        {"nama,Pu,Mux,My\n", "baris 1, kolom 4: baris kepala harus \"nama,Pu,Mux,Muy\""},
        {"nama,Pu,Mu,Muy\n", "baris 1, kolom 4: baris kepala harus \"nama,Pu,Mu\", tanpa"},
        // A header of neither kind names both.
        {"nama,Pu,Muy,Mux\n",
         "baris 1, kolom 3 (Mu): baris kepala harus \"nama,Pu,Mu\" atau \"nama,Pu,Mux,Muy\"."},
        {"NAMA,PU,MUX,MUY\n",
         "baris 1, kolom 1 (nama): baris kepala harus \"nama,Pu,Mu\" atau \"nama,Pu,Mux,Muy\"."},
        {"nama,Pu\n",
         "baris 1, kolom 3 (Mu): baris kepala harus \"nama,Pu,Mu\" atau \"nama,Pu,Mux,Muy\"."},
        {"nama,Pu,Mux,Muy,Muy\n", "baris 1, kolom 5: baris kepala harus"},
        {"nama,Pu,Mux,Muy\na,1,2\n", "baris 2, kolom 4 (Muy): tidak ada; setiap baris harus "
                                     "berisi nama,Pu,Mux,Muy."},
        {"nama,Pu,Mux,Muy\na,1,2,x\n", "baris 2, kolom 4 (Muy): \"x\" bukan bilangan"},
        {"nama,Pu,Mux,Muy\na,1,,3\n", "baris 2, kolom 3 (Mux): kosong"},
        {"nama,Pu,Mux,Muy\na,1,2,3,4\n", "baris 2, kolom 5: kolom berlebih"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BebanParse p = parseBebanCsv(c.text);
        ASSERT_FALSE(p.errors.empty());
        EXPECT_EQ(p.errors.front().rfind(c.first, 0), 0u) << p.errors.front();
        EXPECT_TRUE(p.loads.empty());
    }
}

TEST(BebanCsvKelangsingan, RefusalsNameTheLineAndColumn) {
    struct Case {
        const char* text;
        const char* first;
    };
    // M1 may not exceed Mu in size, signs aside: -201 against 200 is refused. beta_dns is refused
    // outside its range, here at 1.2 and -0.1. A uniaxial list takes M1 but not M1y, a biaxial one
    // M1y but not plain M1. In the last case 4 is held against the Muy of 3.
    const Case cases[] = {
        {"nama,Pu,Mu,M2\n", "baris 1, kolom 4: baris kepala"},
        {"nama,Pu,Mu,M1,M1\n", "baris 1, kolom 5: baris kepala"},
        {"nama,Pu,Mu,M1\na,1,2\n", "baris 2, kolom 4 (M1): tidak ada"},
        {"nama,Pu,Mu,M1\na,1,2,3,4\n", "baris 2, kolom 5: kolom berlebih"},
        {"nama,Pu,Mu,M1\na,1,200,x\n", "baris 2, kolom 4 (M1): \"x\" bukan bilangan"},
        {"nama,Pu,Mu,M1\na,1,200,-201\n", "baris 2, kolom 4 (M1): |-201| melebihi |Mu|"},
        {"nama,Pu,Mu,beta_dns\na,1,2,1.2\n", "baris 2, kolom 4 (beta_dns): \"1.2\" di luar"},
        {"nama,Pu,Mu,beta_dns\na,1,2,-0.1\n", "baris 2, kolom 4 (beta_dns)"},
        {"nama,Pu,Mu,M1y\n", "baris 1, kolom 4: baris kepala"},
        {"nama,Pu,Mux,Muy,M1\n", "baris 1, kolom 5: baris kepala"},
        {"nama,Pu,Mux,Muy,M1y\na,1,2,3,4\n", "baris 2, kolom 5 (M1y): |4| melebihi |Muy|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BebanParse p = parseBebanCsv(c.text);
        ASSERT_FALSE(p.errors.empty());
        EXPECT_EQ(p.errors.front().rfind(c.first, 0), 0u) << p.errors.front();
        EXPECT_TRUE(p.loads.empty());
    }
}

TEST(BebanCsvKelangsingan, BiaxialListHasBothEndMoments) {
    const std::string text = "nama,Pu,Mux,Muy,M1y,M1x\r\na,2000,300,-100,50,-150\r\n";
    const BebanParse p = parseBebanCsv(text);
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(p.adaM1x && p.adaM1y && p.adaMuy);
    EXPECT_EQ(p.loads[0].M1x, -150.0);
    EXPECT_EQ(p.loads[0].M1y, 50.0);
    // The columns were read as M1y, M1x and are written as M1x, M1y, each value staying with its
    // name.
    EXPECT_EQ(renderBebanCsv(p.loads, p.adaMuy),
              "nama,Pu,Mux,Muy,M1x,M1y\r\na,2000,300,-100,-150,50\r\n");
}

TEST(BebanCsvKelangsingan, WritesTheColumnsAsReadAndOnlyWhenUsed) {
    const std::string text = "nama,Pu,Mu,M1,beta_dns\r\na,2000,300,-1.50e2,0.50\r\nb,1,2,,\r\n";
    const BebanParse p = parseBebanCsv(text);
    ASSERT_TRUE(p.errors.empty());
    // One load with a value is enough for a column; b then gets empty cells in it.
    EXPECT_EQ(renderBebanCsv(p.loads), text);
    std::vector<Beban> loads = p.loads;
    // Clearing the number is enough to drop the column; the 0.50 held as text does not bring it
    // back.
    loads[0].betaDns.reset();
    EXPECT_EQ(renderBebanCsv(loads), "nama,Pu,Mu,M1\r\na,2000,300,-1.50e2\r\nb,1,2,\r\n");
    loads[0].M1x.reset();
    EXPECT_EQ(renderBebanCsv(loads), "nama,Pu,Mu\r\na,2000,300\r\nb,1,2\r\n");
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

// Where only cells of Pu, Mu or Muy are wrong, every line is kept with the wrong cells
// marked and their texts as written; the file itself is still refused for the checks.
TEST(BebanCsvRows, BadCellsKeepEveryLineAndTheirTexts) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t rows;      // 0: a fault no marked cell can hold
        std::size_t badRow;    // from 0
        std::size_t badColumn; // 0 Pu, 1 Mu, 2 Muy
        const char* badText;
    };
    // A missing last cell counts as an empty Mu and can be marked. An extra cell has no field to
    // sit in, and a bad slenderness value gets no mark, so both cases leave no rows, the last one
    // even though its bad Pu alone could be marked.
    const Case cases[] = {
        {"a word", "nama,Pu,Mu\nA,1,2\nB,abc,3\nC,4,5\n", 3, 1, 0, "abc"},
        {"a missing last cell", "nama,Pu,Mu\nA,1,2\nB,7\n", 2, 1, 1, ""},
        {"biaxial", "nama,Pu,Mux,Muy\nA,1,2,3\nB,1,2,x y\n", 2, 1, 2, "x y"},
        {"beyond the magnitude", "nama,Pu,Mu\nA,1e300,2\n", 1, 0, 0, "1e300"},
        {"an extra cell", "nama,Pu,Mu\nA,1,2\nB,1,2,3\n", 0, 0, 0, ""},
        {"a bad slenderness value", "nama,Pu,Mu,beta_dns\nA,1,2,5\nB,x,1,\n", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BebanParse p = parseBebanCsv(c.text);
        EXPECT_FALSE(p.errors.empty());
        EXPECT_TRUE(p.loads.empty());
        ASSERT_EQ(p.rows.size(), c.rows);
        if (c.rows == 0) {
            EXPECT_TRUE(p.cellErrors.empty());
            continue;
        }
        ASSERT_FALSE(p.cellErrors.empty());
        EXPECT_EQ(p.cellErrors[0].rfind("baris " + std::to_string(c.badRow + 2), 0), 0u)
            << p.cellErrors[0];
        for (std::size_t i = 0; i < p.rows.size(); ++i)
            EXPECT_EQ(p.rows[i].terbaca(), i != c.badRow) << i;
        const Beban& bad = p.rows[c.badRow];
        EXPECT_TRUE(bad.unread[c.badColumn]);
        const std::string& text = c.badColumn == 0   ? bad.PuText
                                  : c.badColumn == 1 ? bad.MuText
                                                     : bad.MuyText;
        EXPECT_EQ(text, c.badText);
        // Written back, the same lines and the same marks come back.
        const BebanParse again = parseBebanCsv(renderBebanCsv(p.rows));
        // The missing cell is written as an empty one (B,7,) and so is marked again. In the
        // biaxial case no flag is passed; the Muy of 3 in row A is enough to bring the column
        // back, without which x y would have no place.
        ASSERT_EQ(again.rows.size(), p.rows.size());
        for (std::size_t i = 0; i < p.rows.size(); ++i) {
            EXPECT_EQ(again.rows[i].nama, p.rows[i].nama);
            EXPECT_EQ(again.rows[i].unread, p.rows[i].unread);
            EXPECT_EQ(again.rows[i].PuText, p.rows[i].PuText);
            EXPECT_EQ(again.rows[i].MuText, p.rows[i].MuText);
        }
    }
}

} // namespace
} // namespace kolom
