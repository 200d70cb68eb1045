/*
 * Checks the settings file in both directions: text to settings, settings to text, and the same
 * through a real file. Parsing and rendering are tested on strings first, then the reading and
 * writing functions on a temporary folder. The rule that runs through the refusals is that one
 * error voids the whole file: the caller gets the messages and default settings, never a mixture.
 */
#include "storage/kolom_ini.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

TEST(KolomIni, MissingKeysAndFileTakeTheDefaults) {
    EXPECT_EQ(parseKolomIni("").kelangsingan, Kelangsingan{});
    EXPECT_EQ(parseKolomIni("[lain]\nx = 1\n").kelangsingan, Kelangsingan{});
    // Packs the tolerated variations into one text: a byte order mark, CRLF line ends, both
    // comment signs, capitals in section and value, spaces around or missing at the equals sign,
    // and an unknown section. kx is not given and must keep its default.
    const KolomIniParse p = parseKolomIni("\xEF\xBB\xBF; setelan kolom\r\n"
                                          "[Kelangsingan]\r\n"
                                          "  aktif = Ya\r\n"
                                          "lu=4500\r\n"
                                          "# k arah y saja\r\n"
                                          "ky = 0.85\r\n"
                                          "\r\n"
                                          "[lain]\r\n"
                                          "apa = saja\r\n");
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    Kelangsingan expected;
    expected.aktif = true;
    expected.lu = 4500;
    expected.ky = 0.85;
    EXPECT_EQ(p.kelangsingan, expected);

    TempFolder folder;
    // The folder is empty, so the file is missing; that counts as defaults and not as an error.
    const KolomIniRead read = readKolomIni(folder.path() / KOLOM_INI_FILE_NAME);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(read.kelangsingan, Kelangsingan{});
}

TEST(KolomIni, RoundTripOfEverySetting) {
    Kelangsingan s;
    s.aktif = true;
    s.lu = 3250.5;
    s.kx = 0.8;
    s.ky = 1.2;
    // The two directions get different values, so mixing up their keys would break the round trip.
    s.bergoyangX = true;
    s.bergoyangY = false;
    s.betaDns = 0.45;
    s.ei = Kelangsingan::RumusEI::B;
    const std::string text = renderKolomIni(s);
    // Pins key order, line ends and the short number form: 3250.5 without padding zeros.
    EXPECT_EQ(text, "[kelangsingan]\r\naktif = ya\r\nlu = 3250.5\r\nkx = 0.8\r\nky = 1.2\r\n"
                    "bergoyang_x = ya\r\nbergoyang_y = tidak\r\nbeta_dns = 0.45\r\nei = b\r\n");
    const KolomIniParse back = parseKolomIni(text);
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(back.kelangsingan, s);

    TempFolder folder;
    const auto path = folder.path() / KOLOM_INI_FILE_NAME;
    // The result is false when the write succeeded.
    ASSERT_FALSE(writeKolomIni(path, s));
    // The literal name ties the constant to the name users see on disk.
    EXPECT_EQ(folder.read("kolom.ini"), text);
    EXPECT_EQ(folder.entryCount(), 1u);
    EXPECT_EQ(readKolomIni(path).kelangsingan, s);
}

TEST(KolomIni, BadValuesAreRefusedNamingTheLineAndKey) {
    struct Case {
        const char* text;
        const char* first;
    };
    const Case cases[] = {
        {"[kelangsingan]\naktif = mungkin\n", "baris 2, kunci \"aktif\": \"mungkin\" bukan"},
        {"[kelangsingan]\n\nlu = -5\n", "baris 3, kunci \"lu\": \"-5\" harus"},
        {"[kelangsingan]\nlu = 4,5\n", "baris 2, kunci \"lu\": \"4,5\" bukan bilangan"},
        {"[kelangsingan]\nkx = 0\n", "baris 2, kunci \"kx\": \"0\" harus"},
        {"[kelangsingan]\nky = nan\n", "baris 2, kunci \"ky\""},
        {"[kelangsingan]\nbeta_dns = 1.5\n", "baris 2, kunci \"beta_dns\": \"1.5\" harus"},
        {"[kelangsingan]\nei = c\n", "baris 2, kunci \"ei\": \"c\" bukan"},
        {"[kelangsingan]\nbergoyang_y = \n", "baris 2, kunci \"bergoyang_y\""},
        {"[kelangsingan]\nlu = 1\nlu = 2\n", "baris 3, kunci \"lu\": sudah ada di baris 2"},
        {"[kelangsingan]\npanjang = 1\n", "baris 2, kunci \"panjang\": kunci tidak dikenal"},
        {"[kelangsingan]\nlu 4000\n", "baris 2: harus berbentuk kunci = nilai"},
        {"[kelangsingan\n", "baris 1: judul bagian"},
        {"[kelangsingan]\nlu = 4\xFF\n", "baris 2: bukan teks UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const KolomIniParse p = parseKolomIni(c.text);
        ASSERT_FALSE(p.errors.empty());
        EXPECT_EQ(p.errors.front().rfind(c.first, 0), 0u) << p.errors.front();
        // Valid settings before the error are dropped too: in the duplicate case lu = 1 was fine,
        // yet lu stays at its default.
        EXPECT_EQ(p.kelangsingan, Kelangsingan{});
    }
}

TEST(KolomIni, RefusedFileIsNamedAndLeftAsItWas) {
    TempFolder folder;
    folder.write("kolom.ini", "[kelangsingan]\naktif = ya\nkx = -1\n");
    const KolomIniRead read = readKolomIni(folder.path() / KOLOM_INI_FILE_NAME);
    ASSERT_EQ(read.errors.size(), 1u);
    // Reading from disk puts the file name before the parser's line and key.
    EXPECT_EQ(read.errors.front(), "Berkas \"kolom.ini\", baris 3, kunci \"kx\": \"-1\" harus "
                                   "bilangan terhingga lebih besar dari 0.");
    EXPECT_FALSE(read.kelangsingan.aktif);
    EXPECT_EQ(folder.read("kolom.ini"), "[kelangsingan]\naktif = ya\nkx = -1\n");

    // One byte over the limit. The content would be a single comment line, so only the size can
    // cause the error.
    folder.write("kolom.ini", std::string(MAX_KOLOM_INI_BYTES + 1, ';'));
    EXPECT_FALSE(readKolomIni(folder.path() / KOLOM_INI_FILE_NAME).errors.empty());
}

} // namespace
} // namespace kolom
