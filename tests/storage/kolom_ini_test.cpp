/*
 * Checks the reading, rendering and in-place updating of the [kelangsingan] settings in kolom.ini.
 * The tests run the text functions on strings and the file functions in a temporary folder.
 * Reading gives settings together with errors and warnings, and an error puts the settings back to
 * their defaults. A file read also gives a stamp, which a later write takes, so that a file
 * changed in between is refused and not overwritten. Update tests compare whole texts, because
 * bytes outside the changed keys must survive.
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
    // Mixes what an editor may leave behind: a byte order mark, both comment signs, CRLF, indented
    // keys, spaces around "=" or none, and capitals in the section name and the value. kx is not
    // given and must stay at its default beside the ky that is.
    const KolomIniParse p = parseKolomIni("\xEF\xBB\xBF; setelan kolom\r\n"
                                          "[Kelangsingan]\r\n"
                                          "  aktif = Ya\r\n"
                                          "lu=4500\r\n"
                                          "# k arah y saja\r\n"
                                          "ky = 0.85\r\n"
                                          "\r\n"
                                          "[lain]\r\n"
                                          "apa = saja\r\n");
    // The streamed p.errors.front() is evaluated only when the assertion fails, that is, when
    // there is an error to show.
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    Kelangsingan expected;
    expected.aktif = true;
    expected.lu = 4500;
    expected.ky = 0.85;
    EXPECT_EQ(p.kelangsingan, expected);

    TempFolder folder;
    // Nothing was written to the folder: a file that does not exist counts as default settings,
    // not as an error.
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
    s.bergoyangX = true;
    s.bergoyangY = false;
    s.betaDns = 0.45;
    s.ei = Kelangsingan::RumusEI::B;
    const std::string text = renderKolomIni(s);
    // A fresh rendering writes all eight keys in this order with CRLF, and numbers in their short
    // form, 3250.5 and not 3250.500000.
    EXPECT_EQ(text, "[kelangsingan]\r\naktif = ya\r\nlu = 3250.5\r\nkx = 0.8\r\nky = 1.2\r\n"
                    "bergoyang_x = ya\r\nbergoyang_y = tidak\r\nbeta_dns = 0.45\r\nei = b\r\n");
    const KolomIniParse back = parseKolomIni(text);
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(back.kelangsingan, s);

    TempFolder folder;
    const auto path = folder.path() / KOLOM_INI_FILE_NAME;
    // The result is an optional failure, so false means that the write succeeded.
    ASSERT_FALSE(writeKolomIni(path, s));
    EXPECT_EQ(folder.read("kolom.ini"), text);
    // One entry in the folder shows that no temporary file stays behind after a write.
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
        // Only the start of the first message is compared, so the wording after the place and the
        // offending value may change freely.
        EXPECT_EQ(p.errors.front().rfind(c.first, 0), 0u) << p.errors.front();
        // One bad line discards the sound ones too: in the case with lu twice, not even the first
        // value is kept.
        EXPECT_EQ(p.kelangsingan, Kelangsingan{});
    }
}

TEST(KolomIni, RefusedFileIsNamedAndLeftAsItWas) {
    TempFolder folder;
    folder.write("kolom.ini", "[kelangsingan]\naktif = ya\nkx = -1\n");
    const KolomIniRead read = readKolomIni(folder.path() / KOLOM_INI_FILE_NAME);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors.front(), "Berkas \"kolom.ini\", baris 3, kunci \"kx\": \"-1\" harus "
                                   "bilangan terhingga lebih besar dari 0.");
    EXPECT_FALSE(read.kelangsingan.aktif);
    EXPECT_EQ(folder.read("kolom.ini"), "[kelangsingan]\naktif = ya\nkx = -1\n");

    // A line of semicolons is a plain comment, so only its length, one byte over the limit, can be
    // the reason for the refusal.
    folder.write("kolom.ini", std::string(MAX_KOLOM_INI_BYTES + 1, ';'));
    EXPECT_FALSE(readKolomIni(folder.path() / KOLOM_INI_FILE_NAME).errors.empty());
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

// The other fields keep their defaults, so an update has to write no keys but aktif and lu, unless
// the old text already holds another one.
Kelangsingan slender(double lu) {
    Kelangsingan s;
    s.aktif = true;
    s.lu = lu;
    return s;
}

// Only the keys of [kelangsingan] change; every other byte of the file stays.
TEST(KolomIniUpdate, ChangesOnlyTheKeysOfTheSection) {
    struct Case {
        const char* what;
        const char* old;
        Kelangsingan s;
        const char* expected;
    };
    // A key that is absent and at its default is not added, which is why kx never appears in the
    // first five results. A key that is present keeps its line: kx = 2 becomes kx = 1. New keys go
    // after the last key of the section, before a blank line, with the line end the file uses, or
    // CRLF where the text has none.
    const Case cases[] = {
        {"value replaced, comment and other section kept",
         "; proyek gedung A\r\n[umum]\r\nnama = A\r\n[kelangsingan]\r\naktif = ya\r\n"
         "lu = 3000\r\n# catatan\r\n[lain]\r\nx=1\r\n",
         slender(4500),
         "; proyek gedung A\r\n[umum]\r\nnama = A\r\n[kelangsingan]\r\naktif = ya\r\n"
         "lu = 4500\r\n# catatan\r\n[lain]\r\nx=1\r\n"},
        {"missing key added after the section's last key, LF kept",
         "[kelangsingan]\naktif = tidak\n\n[lain]\nlu = 9\n", slender(5000),
         "[kelangsingan]\naktif = ya\nlu = 5000\n\n[lain]\nlu = 9\n"},
        {"no section: added at the end, after a last line without its end", "; hanya catatan",
         slender(5000), "; hanya catatan\r\n[kelangsingan]\r\naktif = ya\r\nlu = 5000\r\n"},
        {"a value that reads the same keeps its spelling",
         "\xEF\xBB\xBF[Kelangsingan]\r\nAKTIF=YA\r\nlu = 3000.0\r\n", slender(3000),
         "\xEF\xBB\xBF[Kelangsingan]\r\nAKTIF=YA\r\nlu = 3000.0\r\n"},
        {"the key of another section is not the section's",
         "[lain]\r\nlu = 1\r\n[kelangsingan]\r\n", slender(2000),
         "[lain]\r\nlu = 1\r\n[kelangsingan]\r\naktif = ya\r\nlu = 2000\r\n"},
        {"back to a default: the key's line stays, with the default",
         "[kelangsingan]\r\naktif = ya\r\nkx = 2\r\n", slender(3000),
         "[kelangsingan]\r\naktif = ya\r\nkx = 1\r\nlu = 3000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string updated = updateKolomIni(c.old, c.s);
        EXPECT_EQ(updated, c.expected);
        // The updated text is parsed again, because unchanged spellings such as "lu = 3000.0" must
        // still give the settings that were asked for.
        const KolomIniParse back = parseKolomIni(updated);
        EXPECT_TRUE(back.errors.empty());
        EXPECT_EQ(back.kelangsingan, c.s);
    }
}

TEST(KolomIniUpdate, WritesNothingWhenNothingChangedAndNeverOverAnotherWriter) {
    TempFolder dir;
    const std::string text = "; catatan\r\n[kelangsingan]\r\naktif = ya\r\nlu = 3000\r\n";
    dir.write("kolom.ini", text);
    const std::filesystem::path path = dir.path() / "kolom.ini";
    const KolomIniRead read = readKolomIni(path);
    ASSERT_TRUE(read.stamp.exists);
    // The same settings are handed back with the stamp they were read under; that is no failure,
    // and the file is not touched.
    EXPECT_FALSE(writeKolomIni(path, read.kelangsingan, read.stamp));
    EXPECT_EQ(stampOf(path), read.stamp); // not even replaced by the same bytes

    // Changed by another program since it was read: refused, whatever it now holds.
    dir.write("kolom.ini", text);
    // The file holds the same text as when it was read, so comparing contents would miss the other
    // program's write; the stamp has to tell.
    const std::optional<FileFailure> stale = writeKolomIni(path, slender(4000), read.stamp);
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->action, FileFailure::Action::Changed);
    EXPECT_EQ(stale->message(), "Berkas \"kolom.ini\" sudah diubah program lain sejak dibaca; "
                                "berkas itu tidak ditimpa.");
    EXPECT_EQ(dir.read("kolom.ini"), text);
    // Removed, or made where none was read, counts alike.
    std::filesystem::remove(path);
    // The stamp says that a file was there. Its removal is a change as well, and the refused write
    // must not create the file anew.
    EXPECT_TRUE(writeKolomIni(path, slender(4000), read.stamp));
    EXPECT_FALSE(dir.exists("kolom.ini"));
    // Taken while the file is missing, this stamp stands for "no file"; a file that appears
    // afterwards must not be overwritten.
    const FileStamp none = readKolomIni(path).stamp;
    dir.write("kolom.ini", text);
    EXPECT_TRUE(writeKolomIni(path, slender(4000), none));
    EXPECT_EQ(dir.read("kolom.ini"), text);

    // Reading again gives a current stamp, and with it the same settings that were refused before
    // are written.
    const FileStamp now = readKolomIni(path).stamp;
    EXPECT_FALSE(writeKolomIni(path, slender(4000), now));
    EXPECT_EQ(dir.read("kolom.ini"), "; catatan\r\n[kelangsingan]\r\naktif = ya\r\nlu = 4000\r\n");
}

// Keys that are read nowhere leave the settings at their defaults: said, with the line.
TEST(KolomIni, KeysOutsideTheSectionAreWarnedOf) {
    struct Case {
        const char* what;
        const char* text;
        const char* warning; // empty: none
    };
    // aktif under a misspelt header draws a warning, while nama in [lain] beside a proper section
    // draws none. Only the first byte order mark is skipped; a second would hide the header from
    // the reader, so it gets a warning of its own.
    const Case cases[] = {
        {"no header", "aktif = ya\nlu = 3000\n",
         "baris 1, kunci \"aktif\": di luar bagian [kelangsingan]"},
        {"misspelt header", "[kelangsigan]\naktif = ya\n",
         "baris 2, kunci \"aktif\": di luar bagian [kelangsingan]"},
        {"doubled BOM", "\xEF\xBB\xBF\xEF\xBB\xBF[kelangsingan]\naktif = ya\n",
         "baris 1: tanda urutan bita (BOM) kedua"},
        {"another section's own keys", "[lain]\nnama = x\n[kelangsingan]\naktif = ya\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KolomIniParse p = parseKolomIni(c.text);
        // These texts are well formed, so what is said about them is a warning and not an error
        // that would refuse the file.
        EXPECT_TRUE(p.errors.empty());
        if (*c.warning == '\0') {
            EXPECT_TRUE(p.warnings.empty());
            continue;
        }
        ASSERT_FALSE(p.warnings.empty());
        EXPECT_EQ(p.warnings[0].rfind(c.warning, 0), 0u) << p.warnings[0];
    }
    TempFolder dir;
    dir.write("kolom.ini", "aktif = ya\n");
    const KolomIniRead read = readKolomIni(dir.path() / "kolom.ini");
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0].rfind("Berkas \"kolom.ini\", baris 1, kunci \"aktif\"", 0), 0u);
}

// ESC, BEL and the like reach a terminal only as their visible symbols.
TEST(KolomIni, MessagesShowControlCharactersVisibly) {
    // The control characters stand once in a value and twice in a key, since messages quote both.
    // Each of the three lines is faulty, which gives three errors.
    const KolomIniParse p =
        parseKolomIni("[kelangsingan]\nlu = 1\x1b[2J\x07\nkx\x1b = 1\n\x1b[31mx\x07 = 2\n");
    ASSERT_EQ(p.errors.size(), 3u);
    for (const std::string& e : p.errors) {
        SCOPED_TRACE(e);
        // Without the cast, the bytes of the UTF-8 symbols could be negative where char is signed
        // and would wrongly count as below 0x20.
        for (char c : e)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f);
    }
    // The symbol is the control code added to U+2400: ESC, 0x1b, shows as U+241B and BEL, 0x07, as
    // U+2407. The printable "[2J" stays as it is.
    EXPECT_NE(p.errors[0].find("\"1\u241b[2J\u2407\""), std::string::npos) << p.errors[0];
}

} // namespace
} // namespace kolom
