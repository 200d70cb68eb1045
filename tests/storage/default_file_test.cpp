#include "storage/default_file.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

DataKolom startupRecord(const std::string& bytes) {
    return recordFromFieldTexts(startupFieldTexts(bacaData(bytes)));
}

const DataKolom example{300, 500, 40, 40, 16, 3, 4, 400, 25, 0.65, 0.8, 2, 1000, 150};

TEST(BacaData, LayoutsThatReadAlike) {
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
    const DataKolom d = recordFromFieldTexts(startupFieldTexts(v));
    EXPECT_EQ(d.h, 0);
    EXPECT_EQ(d.cx, 12);
    EXPECT_EQ(d.cy, 40);
    EXPECT_EQ(d.fy, 0);
    EXPECT_EQ(d.fc, 25);
}

TEST(BacaData, EightValuesOnTheFirstLineShiftTheRest) {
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
    DataKolom expected = builtInDefaults();
    expected.b = 300;
    expected.h = 500;
    expected.cx = 40;
    EXPECT_EQ(d, expected);
    EXPECT_TRUE(bacaData("").empty());
    EXPECT_EQ(bacaData("1,2,").size(), 2u);
    EXPECT_EQ(bacaData("\"unterminated").size(), 1u);
}

TEST(BacaData, FieldTextsRoundNumbersToFifteenDigits) {
    const auto texts = startupFieldTexts(bacaData("0.1234567890123456789,250.0,1e-3"));
    EXPECT_EQ(texts[0], "0.123456789012346");
    EXPECT_EQ(texts[1], "250");
    EXPECT_EQ(texts[2], "0.001");
}

TEST(SaveData, FiveCanonicalLines) {
    EXPECT_EQ(saveData(example), "300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n");
    DataKolom d = example;
    d.Pu = -100;
    d.b = 0.1 + 0.2;
    d.h = 1.0 / 3;
    EXPECT_EQ(saveData(d),
              "0.3,0.333333333333333,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n-100,150\r\n");
}

TEST(SaveData, ReadsBackAsTheSameRecord) {
    DataKolom d{412.5, 600, 37.5, 50, 22, 4, 5, 390, 27.5, 0.65, 0.8, 3, -100, 1234.5678};
    EXPECT_EQ(startupRecord(saveData(d)), d);
    EXPECT_EQ(startupRecord(saveData(builtInDefaults())), builtInDefaults());
}

const std::string fiveLines = "300,500,40,40,16,3,4\r\n400,25\r\n0.65,0.8\r\n2\r\n1000,150\r\n";

TEST(BarisAturan, OnlyACurrentSetWritesASixthLine) {
    DataKolom d = example;
    EXPECT_EQ(saveData(d), fiveLines);
    d.aturan = Aturan::SNI2847_2019;
    EXPECT_EQ(saveData(d), fiveLines + "SNI2847-2019\r\n");
    d.aturan = Aturan::ACI318_19;
    EXPECT_EQ(saveData(d), fiveLines + "ACI318-19\r\n");
}

TEST(BarisAturan, RoundTripsAndLeavesTheFourteenValuesAlone) {
    for (Aturan a : ALL_ATURAN) {
        SCOPED_TRACE(std::string(aturanName(a)));
        DataKolom d = example;
        d.aturan = a;
        const std::string bytes = saveData(d);
        const BacaanAturan read = bacaAturan(bytes);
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
        {fiveLines, Aturan::Lama},
        {fiveLines + "\r\n", Aturan::Lama},
        {fiveLines + "   \r\nACI318-19\r\n", Aturan::Lama}, // only the sixth line counts
        {fiveLines + "SNI2847-2019", Aturan::SNI2847_2019},
        {fiveLines + "  ACI318-19\t \r\n", Aturan::ACI318_19},
        {"300,500,40,40,16,3,4\n400,25\n0.65,0.8\n2\n1000,150\nACI318-19\n", Aturan::ACI318_19},
        {"300,500,40,40,16,3,4,400,25,0.65,0.8,2,1000,150\r\nSNI2847-2019\r\n",
         Aturan::SNI2847_2019},
        {"300\r\n500\r\n40\r\n40\r\n16\r\n3\r\n4\r\n400\r\n25\r\n0.65\r\n0.8\r\n2\r\n1000\r\n150"
         "\r\nACI318-19\r\n",
         Aturan::ACI318_19},
        {"300,500,40\r\n", Aturan::Lama}, // a short file has no rule line
        {"", Aturan::Lama},
    };
    for (const Case& c : cases) {
        const BacaanAturan read = bacaAturan(c.bytes);
        EXPECT_FALSE(read.refused()) << c.bytes << read.refusal;
        EXPECT_EQ(read.aturan, c.expected) << c.bytes;
    }
}

TEST(BacaAturan, AnUnknownNameIsRefusedNamingItAndTheAllowedOnes) {
    struct Case {
        std::string bytes;
        std::string name;
        int line;
    };
    const Case cases[] = {
        {fiveLines + "SNI 2847:2019\r\n", "SNI 2847:2019", 6},
        {fiveLines + "sni2847-2019\r\n", "sni2847-2019", 6},
        {fiveLines + "lama\r\n", "lama", 6},
        {fiveLines + "ACI318-14", "ACI318-14", 6},
        {"300,500,40,40,16,3,4,400,25,0.65,0.8,2,1000,150\r\n7\r\n", "7", 2},
        {fiveLines + std::string(100, 'x'), std::string(40, 'x') + "...", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BacaanAturan read = bacaAturan(c.bytes);
        ASSERT_TRUE(read.refused());
        EXPECT_EQ(read.aturan, Aturan::Lama);
        EXPECT_EQ(read.refusal, "Berkas \"default.txt\", baris " + std::to_string(c.line) +
                                    ": aturan \"" + c.name +
                                    "\" tidak dikenal; yang diizinkan: SNI2847-2019 atau "
                                    "ACI318-19, atau baris ini kosong untuk aturan lama.");
    }
}

} // namespace
} // namespace kolom
