/*
 * Checks the path between the bytes of "default.txt" and a DataKolom record, in both directions.
 * bacaData splits bytes into values, startupFieldTexts turns them into fourteen field texts,
 * filling gaps from the built-in defaults, and recordFromFieldTexts parses those texts into the
 * record. parseDefaultFile adds layout warnings, the rule set named on the sixth line and
 * refusals, while loadDefaultFile puts the file system in front and reports what it finds there.
 * saveData writes the bytes back. Many tests compare against one example record and its saved
 * bytes, so those two constants have to change together.
 */
#include "storage/default_file.h"

#include "temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolom {
namespace {

// Runs the chain without parseDefaultFile, so it sees neither layout warnings nor the sixth line.
// Tests use it to show what the fourteen values alone produce.
DataKolom startupRecord(const std::string& bytes) {
    return recordFromFieldTexts(startupFieldTexts(bacaData(bytes)));
}

// The order of the initialisers is the order of the values in the file: fy is the eighth value
// (400), fc the ninth (25), and Pu and Mu the last two (1000 and 150). The rule set is left at its
// default, for which saveData writes no sixth line.
const DataKolom example{300, 500, 40, 40, 16, 3, 4, 400, 25, 0.65, 0.8, 2, 1000, 150};

TEST(BacaData, LayoutsThatReadAlike) {
    // Commas and line ends separate values alike, so fourteen values on one line, five lines or
    // fourteen lines give the same sequence. Blanks around a number, quotes and exponent forms
    // such as 3e2 change nothing in the record, and whatever follows the fourteenth value ("9,9"
    // and "rest") is left out, which is why the size stays 14.
    const char* layouts[] = {
        "300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n",
        "300,500,40,40,16,3,4,400,25,0.65,0.8,2,1000,150\r\n",
        "300,500,40,40,16,3,4\n400,25\n0.65,0.8\n2\n1000,150",
        "  300,  500,40,40,16,3,4\r\n400 ,25\r\n.65,0.8\r\n2\r\n1000,150\r\n",
        "\"300\",500,40,40,16,3,4\r\n400,\"25\"\r\n0.65,0.8\r\n2\r\n1000,150,9,9\r\nrest",
        "300\r\n500\r\n40\r\n40\r\n16\r\n3\r\n4\r\n400\r\n25\r\n0.65\r\n0.8\r\n2\r\n1000\r\n150",
        "3e2,5E2,40.0,+40,16,3,4\r\n400,25\r\n0.65,0.80\r\n2\r\n1000,150\r\n",
    };
    for (const char* bytes : layouts) {
        EXPECT_EQ(bacaData(bytes).size(), 14u) << bytes;
        EXPECT_EQ(startupRecord(bytes), example) << bytes;
    }
}

TEST(BacaData, TextValuesAndEmptyValues) {
    // Quotes make a value text even when it holds digits, so "40" has isNumber false, as 12abc
    // has. The empty second line takes index 7, the place of fy, and that keeps 25 at index 8 for
    // fc.
    const std::vector<StoredValue> v =
        bacaData("300,,12abc,\"40\",16,3,4\r\n\r\n25\r\n0.65,0.8\r\n2\r\n1000,150\r\n");
    ASSERT_EQ(v.size(), 14u);
    EXPECT_TRUE(v[0].isNumber);
    EXPECT_EQ(v[1], (StoredValue{false, 0, ""}));
    EXPECT_EQ(v[2], (StoredValue{false, 0, "12abc"}));
    EXPECT_EQ(v[3], (StoredValue{false, 0, "40"}));
    EXPECT_EQ(v[7].text, ""); // the empty line is a value of its own
    EXPECT_EQ(fieldTextFor(v[2]), "12abc");
    EXPECT_EQ(fieldTextFor(v[0]), "300");
    // Text values reach the record through the field parse: 12abc gives 12 and the quoted 40 gives
    // 40. An empty value gives 0 and not the built-in default, because defaults fill in only
    // values that are absent from the end of the sequence.
    const DataKolom d = recordFromFieldTexts(startupFieldTexts(v));
    EXPECT_EQ(d.h, 0);
    EXPECT_EQ(d.cx, 12);
    EXPECT_EQ(d.cy, 40);
    EXPECT_EQ(d.fy, 0);
    EXPECT_EQ(d.fc, 25);
}

TEST(BacaData, EightValuesOnTheFirstLineShiftTheRest) {
    // Position decides the field, not the line. 400 is the eighth value and lands in fy, 25 goes
    // to fc, and the extra 30 takes the place of phiKolom. From there the values sit one field
    // late, so 1000 ends up in Mu and 150, the fifteenth, is dropped.
    const DataKolom d =
        startupRecord("300,500,40,40,16,3,4,400\r\n25,30\r\n0.65,0.8\r\n2\r\n1000,150\r\n");
    EXPECT_EQ(d.fy, 400);
    EXPECT_EQ(d.fc, 25);
    EXPECT_EQ(d.phiKolom, 30);
    EXPECT_EQ(d.Mu, 1000);
}

TEST(BacaData, ShortFileKeepsWhatWasReadAndFillsTheRestWithBuiltInValues) {
    const std::vector<StoredValue> v = bacaData("300,500,40\r\n");
    ASSERT_EQ(v.size(), 3u);
    const DataKolom d = recordFromFieldTexts(startupFieldTexts(v));
    // Starting from the built-in record and overwriting the three values read makes this test
    // follow the defaults if they change.
    DataKolom expected = builtInDefaults();
    expected.b = 300;
    expected.h = 500;
    expected.cx = 40;
    EXPECT_EQ(d, expected);
    EXPECT_TRUE(bacaData("").empty());
    // A comma at the very end of the input opens no third value. Before a line end it does: the
    // stray trailing comma case of the layout test counts eight values on its first line.
    EXPECT_EQ(bacaData("1,2,").size(), 2u);
    EXPECT_EQ(bacaData("\"unterminated").size(), 1u);
}

TEST(BacaData, FieldTextsRoundNumbersToFifteenDigits) {
    // Rounding happens when a number is turned into field text, before the record is built, so
    // digits past the fifteenth are lost at that step. Trailing zeros go too (250.0 becomes 250),
    // and 1e-3 is written out as 0.001.
    const auto texts = startupFieldTexts(bacaData("0.1234567890123456789,250.0,1e-3"));
    EXPECT_EQ(texts[0], "0.123456789012346");
    EXPECT_EQ(texts[1], "250");
    EXPECT_EQ(texts[2], "0.001");
}

TEST(SaveData, FiveCanonicalLines) {
    EXPECT_EQ(saveData(example), "300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n");
    DataKolom d = example;
    d.Pu = -100;
    // As a double, 0.1 + 0.2 is 0.30000000000000004, and fifteen significant digits write it as
    // 0.3. Saving can therefore change the last bits of a computed value; one third comes back as
    // 0.333333333333333, which is a different double.
    d.b = 0.1 + 0.2;
    d.h = 1.0 / 3;
    EXPECT_EQ(saveData(d),
              "0.3,0.333333333333333,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n-100,150\r\n");
}

TEST(SaveData, ReadsBackAsTheSameRecord) {
    // Exact equality holds here because each number has at most fifteen significant digits, and
    // such decimals survive the trip through text. A value like 1.0 / 3 would make this comparison
    // fail.
    DataKolom d{412.5, 600, 37.5, 50, 22, 4, 5, 390, 27.5, 0.65, 0.8, 3, -100, 1234.5678};
    EXPECT_EQ(startupRecord(saveData(d)), d);
    EXPECT_EQ(startupRecord(saveData(builtInDefaults())), builtInDefaults());
}

// These are the bytes saveData gives for the example record. The last line ends in CRLF as well,
// so a test gets a sixth line by appending text directly.
const std::string CANONICAL = "300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n";

// Joins the warnings in order, each with a newline, so that one string comparison checks their
// number, order and wording. An empty result means there were none.
std::string warningsOf(const DefaultFileLoad& load) {
    std::string all;
    for (const std::string& w : load.warnings())
        all += w + "\n";
    return all;
}

TEST(ParseDefaultFile, TheLayoutIsCheckedLineByLine) {
    // The tail of a line-count warning, including the newline that warningsOf appends. The table
    // below expects 7, 2, 2, 1 and 2 values on the first five lines and 1 on a sixth.
    const std::string note = "; nilai dibaca berurutan tanpa memperhatikan baris\n";
    const struct {
        const char* what;
        std::string bytes;
        std::string warnings;
        DefaultFileLoad::State state = DefaultFileLoad::State::Read;
    } cases[] = {
        {"canonical", CANONICAL, ""},
        {"without line ends after the last", CANONICAL.substr(0, CANONICAL.size() - 2), ""},
        {"LF only", "300,500,40,40,16,3,4\n400,25\n0.65,0.8\n2\n1000,150\n", ""},
        {"a sixth line of one value", CANONICAL + "SNI2847-2019\r\n", ""},
        {"one line", "300,500,40,40,16,3,4,400,25,0.65,0.8,2,1000,150\r\n",
         "\"default.txt\" baris 1 berisi 14 nilai, seharusnya 7" + note},
        {"a stray trailing comma",
         "300,500,40,40,16,3,4,\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n",
         "\"default.txt\" baris 1 berisi 8 nilai, seharusnya 7" + note +
             "fy: \"\" dibaca sebagai 0 \u2014 isian kosong\n"},
        {"a line too short", "300,500,40,40,16,3,4\r\n400\r\n0.65,0.8\r\n2\r\n1000,150\r\n",
         "\"default.txt\" baris 2 berisi 1 nilai, seharusnya 2" + note,
         DefaultFileLoad::State::Short},
        {"an empty line in between",
         "300,500,40,40,16,3,4\r\n\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n",
         "\"default.txt\" baris 2 berisi 1 nilai, seharusnya 2" + note +
             "\"default.txt\" baris 4 berisi 2 nilai, seharusnya 1" + note +
             "\"default.txt\" baris 5 berisi 1 nilai, seharusnya 2" + note +
             "\"default.txt\" baris 6 berisi 2 nilai, seharusnya 1" + note +
             "fy: \"\" dibaca sebagai 0 \u2014 isian kosong\n"},
        {"a sixth line of two values", CANONICAL + "SNI2847-2019,x\r\n",
         "\"default.txt\" baris 6 berisi 2 nilai, seharusnya 1" + note},
        {"a seventh line", CANONICAL + "ACI318-19\r\nmore\r\n",
         "\"default.txt\" baris 7 dan sesudahnya diabaikan\n"},
        {"more values on a line than are counted", std::string(200, ',') + "\r\n",
         "\"default.txt\" baris 1 berisi sedikitnya 56 nilai, seharusnya 7" + note +
             [] {
                 // 200 commas make the first fourteen values empty, so one empty-field warning is
                 // expected per field, in the order of ALL_FIELDS. The count itself is reported as
                 // "at least 56" because counting stops there.
                 std::string w;
                 for (Field f : ALL_FIELDS)
                     w += std::string(fieldName(f)) +
                          ": \"\" dibaca sebagai 0 \u2014 isian kosong\n";
                 return w;
             }()},
        {"a value not read whole",
         "300,500,40,40,16,3,4\r\n400abc,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n",
         "fy: \"400abc\" dibaca sebagai 400 \u2014 sisa \"abc\" diabaikan\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DefaultFileLoad load = parseDefaultFile(c.bytes);
        EXPECT_EQ(warningsOf(load), c.warnings);
        EXPECT_EQ(load.state, c.state);
    }
}

TEST(ParseDefaultFile, TheSixthLineIsKeptAsItStands) {
    // sixthLine tests false when the file ends after five lines. When present, it holds the line
    // without its line end but with blanks and commas untouched; trimming belongs to the reading
    // of the rule set, not to this member.
    EXPECT_FALSE(parseDefaultFile(CANONICAL).sixthLine);
    EXPECT_EQ(parseDefaultFile(CANONICAL + "SNI2847-2019\r\n").sixthLine, "SNI2847-2019");
    EXPECT_EQ(parseDefaultFile(CANONICAL + "ACI318-19").sixthLine, "ACI318-19");
    EXPECT_EQ(parseDefaultFile(CANONICAL + " whatever it says ,x\n").sixthLine,
              " whatever it says ,x");
    // The sixth line changes none of the fourteen values.
    EXPECT_EQ(recordFromFieldTexts(parseDefaultFile(CANONICAL + "ACI318-19\r\n").fieldTexts),
              example);
}

TEST(ParseDefaultFile, AByteOrderMarkIsSkipped) {
    // The three bytes are the UTF-8 byte order mark. If they were not skipped they would become
    // part of the first value, and b would no longer read as 300.
    const DefaultFileLoad load = parseDefaultFile("\xEF\xBB\xBF" + CANONICAL);
    EXPECT_EQ(load.state, DefaultFileLoad::State::Read);
    EXPECT_EQ(recordFromFieldTexts(load.fieldTexts), example);
    EXPECT_EQ(warningsOf(load), "");
}

TEST(ParseDefaultFile, AShortFileSaysHowManyValuesItHeld) {
    const DefaultFileLoad load = parseDefaultFile("350,550,45\r\n");
    EXPECT_EQ(load.state, DefaultFileLoad::State::Short);
    EXPECT_EQ(load.problem, "Berkas \"default.txt\" hanya berisi 3 dari 14 nilai.");
    EXPECT_EQ(load.values.size(), 3u);
    // values holds the three numbers found, while fieldTexts has an entry for each of the fourteen
    // fields. cy is the fourth value, beyond the end of this file, so its text comes from the
    // built-in defaults.
    EXPECT_EQ(load.fieldTexts[fieldIndex(Field::cy)], "50");
}

TEST(LoadDefaultFile, EachProblemHasItsMessage) {
    using testing::TempFolder;
    namespace fs = std::filesystem;
    // make is a plain function pointer, so the lambdas must not capture anything. CANONICAL can
    // still be used inside them because it has static storage duration.
    const struct {
        const char* what;
        void (*make)(const fs::path& dir);
        DefaultFileLoad::State state;
        const char* problem;
    } cases[] = {
        {"missing", [](const fs::path&) {}, DefaultFileLoad::State::Missing,
         "Berkas \"default.txt\" tidak ditemukan di folder kerja."},
        {"a folder", [](const fs::path& dir) { fs::create_directory(dir / "default.txt"); },
         DefaultFileLoad::State::Unreadable,
         "Berkas \"default.txt\" tidak dapat dibaca: bukan berkas biasa, melainkan folder."},
        {"a FIFO", [](const fs::path& dir) { ::mkfifo((dir / "default.txt").c_str(), 0644); },
         DefaultFileLoad::State::Unreadable,
         "Berkas \"default.txt\" tidak dapat dibaca: bukan berkas biasa, melainkan FIFO (pipa "
         "bernama)."},
        {"/dev/zero",
         [](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "default.txt"); },
         DefaultFileLoad::State::Unreadable,
         "Berkas \"default.txt\" tidak dapat dibaca: bukan berkas biasa, melainkan perangkat."},
        {"a dangling link",
         [](const fs::path& dir) { fs::create_symlink("gone.txt", dir / "default.txt"); },
         DefaultFileLoad::State::Unreadable,
         "Berkas \"default.txt\" tidak dapat dibaca: tautan simbolik ke \"gone.txt\" menunjuk ke "
         "berkas yang tidak ada."},
        {"short", [](const fs::path& dir) { testing::writeFile(dir / "default.txt", "1,2\r\n"); },
         DefaultFileLoad::State::Short, "Berkas \"default.txt\" hanya berisi 2 dari 14 nilai."},
        {"a link to a file",
         [](const fs::path& dir) {
             // The link target is relative and resolves against the folder that holds the link, so
             // real.txt has to be in the same folder. A link to a regular file is followed and
             // read, whereas the dangling link above counts as Unreadable and not as Missing.
             testing::writeFile(dir / "real.txt", CANONICAL);
             fs::create_symlink("real.txt", dir / "default.txt");
         },
         DefaultFileLoad::State::Read, ""},
    };
    // The kind of file has to be settled before its content is read: a blocking open of a FIFO
    // without a writer would hang the test, and /dev/zero has no end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder per case keeps the link, FIFO or directory named default.txt of one row out
        // of the next, where creating the same name again would fail.
        TempFolder dir;
        c.make(dir.path());
        const DefaultFileLoad load = loadDefaultFile(dir.path());
        EXPECT_EQ(load.state, c.state);
        EXPECT_EQ(load.problem, c.problem);
        // A failed load must still hand over a complete set of field texts. They give the built-in
        // record, except for a short file, where the values that were read come first.
        if (load.state != DefaultFileLoad::State::Read) {
            EXPECT_EQ(recordFromFieldTexts(load.fieldTexts),
                      c.state == DefaultFileLoad::State::Short
                          ? recordFromFieldTexts(startupFieldTexts(load.values))
                          : builtInDefaults());
        }
    }
}

TEST(LoadDefaultFile, AHugeFileIsReadOnlyUpToItsBound) {
    testing::TempFolder dir;
    const std::filesystem::path file = dir.path() / "default.txt";
    testing::writeFile(file, CANONICAL);
    // Truncating to a larger size keeps the canonical text at the front and extends the file
    // behind it.
    ASSERT_EQ(::truncate(file.c_str(), off_t{1} << 30), 0); // the rest a sparse gigabyte of zeros
    const DefaultFileLoad load = loadDefaultFile(dir.path());
    // The fourteen values are there; the zeros after them are no value of interest.
    EXPECT_EQ(load.state, DefaultFileLoad::State::Read);
    EXPECT_EQ(recordFromFieldTexts(load.fieldTexts), example);
    // The test must stop here if there are no file warnings, since the next check indexes the
    // first one. Later entries are left unchecked.
    ASSERT_FALSE(load.fileWarnings.empty());
    EXPECT_EQ(load.fileWarnings[0],
              "Berkas \"default.txt\" lebih besar dari 1 MiB; hanya 1 MiB pertama yang dibaca");
}

TEST(BarisAturan, OnlyACurrentSetWritesASixthLine) {
    // The untouched copy stands for the old rules, which are saved by writing no name; the other
    // two sets add their name and a CRLF after the same five lines.
    DataKolom d = example;
    EXPECT_EQ(saveData(d), CANONICAL);
    d.aturan = Aturan::SNI2847_2019;
    EXPECT_EQ(saveData(d), CANONICAL + "SNI2847-2019\r\n");
    d.aturan = Aturan::ACI318_19;
    EXPECT_EQ(saveData(d), CANONICAL + "ACI318-19\r\n");
}

TEST(BarisAturan, RoundTripsAndLeavesTheFourteenValuesAlone) {
    // Looping over ALL_ATURAN means that a set added to that list is tested here too, and fails
    // unless saveData and the parser agree on how its line is written.
    for (Aturan a : ALL_ATURAN) {
        SCOPED_TRACE(std::string(aturanName(a)));
        DataKolom d = example;
        d.aturan = a;
        const std::string bytes = saveData(d);
        const BacaanAturan read = parseDefaultFile(bytes).aturan;
        EXPECT_FALSE(read.refused()) << read.refusal;
        EXPECT_EQ(read.aturan, a);
        // A reader of the fourteen values alone gets the legacy record.
        EXPECT_EQ(startupRecord(bytes), example);
    }
}

TEST(BacaAturan, WhereTheLineStandsAndHowItMayBeWritten) {
    struct Case {
        std::string bytes;
        Aturan expected;
    };
    const Case cases[] = {
        {CANONICAL, Aturan::Lama},
        {CANONICAL + "\r\n", Aturan::Lama},
        {CANONICAL + "   \r\nACI318-19\r\n", Aturan::Lama}, // only the sixth line counts
        {CANONICAL + "SNI2847-2019", Aturan::SNI2847_2019},
        {CANONICAL + "  ACI318-19\t \r\n", Aturan::ACI318_19},
        {"300,500,40,40,16,3,4\n400,25\n0.65,0.8\n2\n1000,150\nACI318-19\n", Aturan::ACI318_19},
        {"\xEF\xBB\xBF" + CANONICAL + "SNI2847-2019\r\n", Aturan::SNI2847_2019},
        // Fourteen values on fewer lines: the sixth line is still the one that names the set.
        {"300,500,40,40,16,3,4,400,25,0.65,0.8,2,1000,150\r\n\r\n\r\n\r\n\r\nACI318-19\r\n",
         Aturan::ACI318_19},
        // One value a line: the sixth line holds nx, no rule set.
        {"300\r\n500\r\n40\r\n40\r\n16\r\n3\r\n4\r\n400\r\n25\r\n0.65\r\n0.8\r\n2\r\n1000\r\n150"
         "\r\nACI318-19\r\n",
         Aturan::Lama},
        {"300,500,40\r\n", Aturan::Lama}, // a short file has no rule line
        {"", Aturan::Lama},
    };
    for (const Case& c : cases) {
        const BacaanAturan read = parseDefaultFile(c.bytes).aturan;
        EXPECT_FALSE(read.refused()) << c.bytes << read.refusal;
        EXPECT_EQ(read.aturan, c.expected) << c.bytes;
    }
}

TEST(BacaAturan, AnUnknownNameIsRefusedNamingItAndTheAllowedOnes) {
    struct Case {
        std::string bytes;
        std::string name;
    };
    // Names are matched exactly, including case, and the whole line is taken as one name, so two
    // valid names joined by a comma are refused. The old rules have no name either: "lama" is
    // refused, since they are chosen by leaving the line blank. In the message a long name is cut
    // to 40 characters plus "...".
    const Case cases[] = {
        {CANONICAL + "SNI 2847:2019\r\n", "SNI 2847:2019"},
        {CANONICAL + "sni2847-2019\r\n", "sni2847-2019"},
        {CANONICAL + "lama\r\n", "lama"},
        {CANONICAL + "ACI318-14", "ACI318-14"},
        {CANONICAL + "SNI2847-2019,ACI318-19\r\n", "SNI2847-2019,ACI318-19"},
        {CANONICAL + std::string(100, 'x'), std::string(40, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BacaanAturan read = parseDefaultFile(c.bytes).aturan;
        ASSERT_TRUE(read.refused());
        // A refusal still carries the old rule set as its value, so callers must ask refused()
        // first; looking at aturan alone would make a refused file look like one without a sixth
        // line.
        EXPECT_EQ(read.aturan, Aturan::Lama);
        EXPECT_EQ(read.refusal, "Berkas \"default.txt\", baris 6: aturan \"" + c.name +
                                    "\" tidak dikenal; yang diizinkan: SNI2847-2019 atau "
                                    "ACI318-19, atau baris ini kosong untuk aturan lama.");
    }
}

// A sixth line that does not start with a letter is no rule set: content left from another
// layout, ignored with a warning as the lines after it are.
TEST(BacaAturan, ASixthLineThatIsNoWordIsIgnoredWithAWarning) {
    const std::string ignored =
        "\"default.txt\" baris 6 bukan nama aturan perhitungan dan diabaikan\n";
    const std::string later = "\"default.txt\" baris 7 dan sesudahnya diabaikan\n";
    struct Case {
        std::string bytes;
        std::string warnings;
    };
    // The first character after leading blanks decides. A digit, a minus sign, a quote or a comma
    // makes the line ignorable, even when a valid name stands inside the quotes. The ignored
    // warning replaces the value count warning: "999,abc" holds two values, yet no count is
    // reported.
    const Case cases[] = {
        {CANONICAL + "999,abc\r\nmore text\r\nand more\r\n", ignored + later},
        {CANONICAL + "7\r\n", ignored},
        {CANONICAL + "  -1.5\r\n", ignored},
        {CANONICAL + "\"SNI2847-2019\"\r\n", ignored},
        {CANONICAL + ",,,\r\n", ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const DefaultFileLoad load = parseDefaultFile(c.bytes);
        EXPECT_FALSE(load.refused()) << load.refusal();
        EXPECT_EQ(load.aturan.aturan, Aturan::Lama);
        EXPECT_EQ(load.state, DefaultFileLoad::State::Read);
        EXPECT_EQ(warningsOf(load), c.warnings);
        EXPECT_EQ(recordFromFieldTexts(load.fieldTexts), example);
    }
    // A word stays a rule set, or a refusal when it names none.
    EXPECT_EQ(parseDefaultFile(CANONICAL + "ACI318-19\r\n9,9\r\n").aturan.aturan,
              Aturan::ACI318_19);
    // This line starts with a letter, so it is taken as a name and refused; the same two parts in
    // the other order, "999,abc", are merely ignored above.
    EXPECT_TRUE(parseDefaultFile(CANONICAL + "abc,999\r\n").aturan.refused());
}

TEST(ParseDefaultFile, DecimalCommasAreRefusedNamingTheFileAndTheLines) {
    const std::string tail = ". Di berkas ini tanda desimal adalah titik dan nilai dipisah koma.";
    struct Case {
        std::string bytes;
        std::string refusal; // empty: read as today
    };
    const Case cases[] = {
        {"300,500,40,40,16,3,4\r\n400,25\r\n0,65;0,8\r\n2\r\n1000,150\r\n",
         "Berkas \"default.txt\" memakai koma sebagai tanda desimal: baris 3 \"0,65;0,8\" "
         "seharusnya 0.65,0.8" +
             tail},
        {"300;500;40;40;16;3;4\r\n400;27,5\r\n0,65;0,8\r\n2\r\n1000;150,5\r\n",
         "Berkas \"default.txt\" memakai koma sebagai tanda desimal: baris 2 \"400;27,5\" "
         "seharusnya 400,27.5; baris 3 \"0,65;0,8\" seharusnya 0.65,0.8; baris 5 "
         "\"1000;150,5\" seharusnya 1000,150.5" +
             tail},
        {"300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2,5\r\n1000,150\r\n",
         "Berkas \"default.txt\" memakai koma sebagai tanda desimal: baris 4 \"2,5\" "
         "seharusnya 2.5" +
             tail},
        {"300,500,40,40,16,3,4\r\n400 27,5\r\n0.65,0.8\r\n2\r\n1000,150\r\n",
         "Berkas \"default.txt\" memakai koma sebagai tanda desimal: baris 2 \"400 27,5\" "
         "seharusnya 400,27.5" +
             tail},
        // Extra values in the "." layout are read on as today.
        {"300,500,40,40,16,3,4,5\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n", ""},
        {"300,500,40,40,16,3,4\r\n400;25\r\n0.65,0.8\r\n2\r\n1000,150\r\n", ""},
        {CANONICAL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const DefaultFileLoad load = parseDefaultFile(c.bytes);
        EXPECT_EQ(load.refusal(), c.refusal);
    }
}

// The fourteen values are a sequence: a file grouped into other lines reads them in order,
// even where one of its lines looks like a number with a decimal comma ("1000,150" on the
// line of the one extra-point count). Each line off the layout is warned about.
TEST(ParseDefaultFile, ValuesGroupedIntoOtherLinesAreReadInOrder) {
    // Builds one line-count warning from the line number, the count found and the count the layout
    // expects, with the newline warningsOf adds.
    auto off = [](int line, int count, int expected) {
        return "\"default.txt\" baris " + std::to_string(line) + " berisi " +
               std::to_string(count) + " nilai, seharusnya " + std::to_string(expected) +
               "; nilai dibaca berurutan tanpa memperhatikan baris\n";
    };
    struct Case {
        std::string bytes;
        std::string warnings;
    };
    const Case cases[] = {
        {"300,500,40,40,16,3,4,400\r\n25,0.65\r\n0.8,2\r\n1000,150\r\n",
         off(1, 8, 7) + off(4, 2, 1)},
        {"300,500\r\n40,40\r\n16,3\r\n4,400\r\n25,0.65\r\n0.8,2\r\n1000,150\r\n",
         off(1, 2, 7) + off(4, 2, 1) + off(6, 2, 1)},
        {"300,500\r\n40,40\r\n16,3\r\n4,400\r\n25,0.65\r\n0.8,2\r\n1000,150\r\nrest\r\n",
         off(1, 2, 7) + off(4, 2, 1) + off(6, 2, 1) +
             "\"default.txt\" baris 8 dan sesudahnya diabaikan\n"},
        {"300,500,40\r\n40,16,3,4\r\n400,25,0.65,0.8,2\r\n1000,150\r\n",
         off(1, 3, 7) + off(2, 4, 2) + off(3, 5, 2) + off(4, 2, 1)},
        {"300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2,1000\r\n150\r\n",
         off(4, 2, 1) + off(5, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const DefaultFileLoad load = parseDefaultFile(c.bytes);
        EXPECT_FALSE(load.refused()) << load.refusal();
        EXPECT_EQ(load.state, DefaultFileLoad::State::Read);
        EXPECT_EQ(recordFromFieldTexts(load.fieldTexts), example);
        EXPECT_EQ(warningsOf(load), c.warnings);
    }
}

} // namespace
} // namespace kolom
