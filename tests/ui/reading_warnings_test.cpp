// How the window says that values were read in part or not at all: the field is
// tinted and carries the warning as its tooltip, and the status line lists every
// warning. The start-up reads "default.txt" through the same loader as the
// batch runner, with the same messages.

#include "deep_folder.h"
#include "main_window_under_test.h"
#include "storage/default_file.h"
#include "storage/file_io.h"
#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string CANONICAL = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

class Window : public testing::MainWindowUnderTest {
public:
    using MainWindowUnderTest::MainWindowUnderTest;
    QLineEdit* text(Field f) const { return form()->textField(f); }
    QString status() const { return w->statusPart(MainWindow::StatusPart::Peringatan); }
    // Selects the field's text and types over it, as a person would.
    void type(Field f, const QString& t) {
        QLineEdit* e = text(f);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
        QApplication::processEvents();
    }
    void click() { press(); }
};

std::vector<Field> markedFields(const Form1& form) {
    std::vector<Field> marked;
    for (Field f : ALL_FIELDS)
        if (form.isFieldMarked(f))
            marked.push_back(f);
    return marked;
}

TEST(ReadingWarnings, StoredValuesReadInPartAreMarkedAndListed) {
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4,\r\n400abc,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    Window win(dir.path());
    win.startUp();
    // The stray comma gives an empty fy and shifts the rest by one.
    EXPECT_EQ(markedFields(*win.form()), (std::vector<Field>{Field::fy, Field::fc}));
    const QString status = win.status();
    EXPECT_TRUE(
        status.contains(QStringLiteral("\"default.txt\" baris 1 berisi 8 nilai, seharusnya 7")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("fy: \"\" dibaca sebagai 0 \u2014 isian kosong")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(
        QStringLiteral("fc: \"400abc\" dibaca sebagai 400 \u2014 sisa \"abc\" diabaikan")))
        << status.toStdString();
    // The rule set in use leads the line.
    EXPECT_EQ(win.w->statusText(),
              QStringLiteral("Aturan: lama") + QString::fromUtf8(STATUS_SEPARATOR) + status);
    EXPECT_EQ(win.text(Field::fc)->toolTip(),
              QStringLiteral("fc: \"400abc\" dibaca sebagai 400 \u2014 sisa \"abc\" diabaikan"));
    EXPECT_NE(win.text(Field::fc)->palette().color(QPalette::Base),
              win.text(Field::b)->palette().color(QPalette::Base));
    EXPECT_TRUE(win.text(Field::b)->toolTip().isEmpty());

    // However long the list, the window keeps the form's width.
    TempFolder quiet;
    quiet.write("default.txt", CANONICAL);
    Window plain(quiet.path());
    plain.startUp();
    EXPECT_EQ(win.w->size(), plain.w->size());
}

// "0,65" typed where a comma is the decimal sign reads as 0: said at once, and refused.
TEST(ReadingWarnings, ADecimalCommaTypedIsMarkedAndTheFactorRefused) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    Window win(dir.path());
    win.startUp();
    EXPECT_TRUE(win.status().isEmpty());
    EXPECT_TRUE(markedFields(*win.form()).empty());
    const std::string report = dir.read("Kolom.out");

    win.type(Field::phiKolom, QStringLiteral("0,65"));
    EXPECT_EQ(markedFields(*win.form()), (std::vector<Field>{Field::phiKolom}));
    const QString partial = QStringLiteral("phiKolom: \"0,65\" dibaca sebagai 0 \u2014 pemisah "
                                           "desimal adalah titik; tulis angka saja, dengan titik "
                                           "sebagai tanda desimal, misalnya 27.5");
    EXPECT_EQ(win.status(), partial);
    win.click();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_EQ(win.messages[0],
              QStringLiteral("Perhitungan ditolak: Perhitungan ulang tidak dilakukan:\n\u2022 ") +
                  partial);
    EXPECT_NE(win.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(dir.read("Kolom.out"), report);

    win.type(Field::phiKolom, QStringLiteral("0.65"));
    EXPECT_TRUE(markedFields(*win.form()).empty());
    EXPECT_TRUE(win.text(Field::phiKolom)->toolTip().isEmpty());
    EXPECT_TRUE(win.status().isEmpty());
    win.click();
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
}

// Under a decimal point (en_US) a comma that may group thousands is ambiguous, and a
// number read only in part is not what was typed: neither is computed nor saved.
TEST(ReadingWarnings, UnderADecimalPointAmbiguousAndPartialTextsAreRefused) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    Window win(dir.path());
    win.startUp();
    const std::string inputs = dir.read("default.txt");
    const std::string report = dir.read("Kolom.out");
    const struct {
        Field field;
        const char* typed;
        const char* says;
    } cases[] = {
        {Field::Pu, "3,000", "Pu: \"3,000\" ambigu: koma di sini dapat berarti pemisah ribuan"},
        {Field::Mu, "1,250,000", "Mu: \"1,250,000\" ambigu"},
        {Field::fc, "30,5", "fc: \"30,5\" dibaca sebagai 30"},
        {Field::b, "400mm", "b: \"400mm\" dibaca sebagai 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typedBack = win.text(c.field)->text();
        win.type(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(markedFields(*win.form()), (std::vector<Field>{c.field}));
        EXPECT_TRUE(win.text(c.field)->toolTip().startsWith(QString::fromUtf8(c.says)))
            << win.text(c.field)->toolTip().toStdString();
        win.messages.clear();
        win.click();
        ASSERT_EQ(win.messages.size(), 1u);
        EXPECT_TRUE(win.messages[0].startsWith("Perhitungan ditolak"));
        EXPECT_TRUE(win.messages[0].contains(QString::fromUtf8(c.says)))
            << win.messages[0].toStdString();
        EXPECT_EQ(dir.read("default.txt"), inputs);
        EXPECT_EQ(dir.read("Kolom.out"), report);
        win.type(c.field, typedBack);
    }
    win.type(Field::Pu, QStringLiteral("3000"));
    win.messages.clear();
    win.click();
    EXPECT_TRUE(win.messages.empty());
    EXPECT_EQ(win.form()->record().Pu, 3000);
}

// In a locale whose decimal symbol is a comma the form reads the comma, refuses a "."
// that may group thousands, and computes nothing from a text read only in part.
TEST(ReadingWarnings, UnderADecimalCommaTheFormComputesOnlyWithTheValuesMeant) {
    NumberStyle comma;
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    TempFolder dir;
    // Values as "default.txt" holds them, with "." also where it could group thousands.
    dir.write("default.txt", "400,600,50,50,22,4,4\r\n400,27.125\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    Window win(dir.path(), comma);
    win.startUp();
    EXPECT_EQ(win.text(Field::fc)->text(), QStringLiteral("27.125"));
    EXPECT_EQ(win.form()->record().fc, 27.125);
    EXPECT_TRUE(win.messages.empty());
    EXPECT_TRUE(win.status().isEmpty());
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    // Typed again, the same text may mean 27125.
    win.type(Field::fc, QStringLiteral("27.1255"));
    win.type(Field::fc, QStringLiteral("27.125"));
    EXPECT_EQ(markedFields(*win.form()), (std::vector<Field>{Field::fc}));

    win.type(Field::fc, QStringLiteral("30,5"));
    EXPECT_TRUE(markedFields(*win.form()).empty());
    EXPECT_EQ(win.form()->record().fc, 30.5);
    win.click();
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(dir.read("default.txt"),
              "400,600,50,50,22,4,4\r\n400,30.5\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    const std::string report = dir.read("Kolom.out");

    const struct {
        Field field;
        const char* typed;
        const char* message;
    } refused[] = {
        {Field::Pu, "3.000",
         "Pu: \"3.000\" ambigu: titik di sini dapat berarti pemisah ribuan atau tanda desimal; "
         "tulis 3000 bila yang dimaksud ribuan, atau 3,000 bila desimal"},
        {Field::Mu, "2OO",
         "Mu: \"2OO\" dibaca sebagai 2 \u2014 sisa \"OO\" diabaikan; tulis angka saja, dengan "
         "koma sebagai tanda desimal, misalnya 27,5"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        const QString typedBack = win.text(c.field)->text();
        win.type(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(markedFields(*win.form()), (std::vector<Field>{c.field}));
        EXPECT_EQ(win.text(c.field)->toolTip(), QString::fromUtf8(c.message));
        win.messages.clear();
        win.click();
        ASSERT_EQ(win.messages.size(), 1u);
        EXPECT_EQ(win.messages[0], QStringLiteral("Perhitungan ditolak: Perhitungan ulang tidak "
                                                  "dilakukan:\n\u2022 ") +
                                       QString::fromUtf8(c.message));
        EXPECT_EQ(win.form()->command1()->text(), CAPTION_STALE);
        EXPECT_EQ(dir.read("Kolom.out"), report);
        win.type(c.field, typedBack);
    }
    win.type(Field::Pu, QStringLiteral("3.900,5"));
    win.messages.clear();
    win.click();
    EXPECT_TRUE(win.messages.empty());
    EXPECT_EQ(win.form()->record().Pu, 3900.5);
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
}

TEST(ReadingWarnings, UnusualInputsAreWarnedAfterTheRecalculation) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL);
    Window win(dir.path());
    win.startUp();
    win.type(Field::dia, QStringLiteral("10"));
    win.click();
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_TRUE(win.messages.empty());
    EXPECT_EQ(win.status(), QString::fromUtf8("rasio tulangan \u03C1 = 0.39 % di luar 1\u20138 %"));
    win.type(Field::dia, QStringLiteral("22"));
    win.click();
    EXPECT_TRUE(win.status().isEmpty());
}

// A one-line file is read in order, said so after the start-up, and once the
// button has rewritten the file in its layout that is no longer said.
TEST(ReadingWarnings, TheLayoutWarningLastsUntilTheFileIsRewritten) {
    TempFolder dir;
    dir.write("default.txt", "400,600,50,50,22,4,4,400,30,0.65,0.8,2,2000,300\r\n");
    Window win(dir.path());
    win.startUp();
    EXPECT_EQ(win.status(), QStringLiteral("\"default.txt\" baris 1 berisi 14 nilai, seharusnya 7; "
                                           "nilai dibaca berurutan tanpa memperhatikan baris"));
    EXPECT_TRUE(markedFields(*win.form()).empty());
    EXPECT_EQ(dir.read("default.txt"), CANONICAL);
    win.click();
    EXPECT_TRUE(win.status().isEmpty());
}

TEST(ReadingWarnings, AByteOrderMarkReadsAsWithoutIt) {
    TempFolder plain;
    TempFolder marked;
    plain.write("default.txt", CANONICAL);
    marked.write("default.txt", "\xEF\xBB\xBF" + CANONICAL);
    Window a(plain.path());
    Window b(marked.path());
    a.startUp();
    b.startUp();
    EXPECT_EQ(b.form()->record(), a.form()->record());
    EXPECT_TRUE(b.messages.empty());
    EXPECT_TRUE(b.status().isEmpty());
    EXPECT_EQ(marked.read("Kolom.out"), plain.read("Kolom.out"));
}

// Content after the five lines that names no rule set is warned about and ignored:
// the report is the one of the five lines alone.
TEST(ReadingWarnings, TrailingContentThatIsNoRuleSetIsIgnored) {
    TempFolder plain;
    TempFolder trailing;
    plain.write("default.txt", CANONICAL);
    trailing.write("default.txt", CANONICAL + "999,abc\r\nmore text\r\n");
    Window a(plain.path());
    Window b(trailing.path());
    a.startUp();
    b.startUp();
    EXPECT_TRUE(b.messages.empty());
    EXPECT_EQ(b.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(trailing.read("Kolom.out"), plain.read("Kolom.out"));
    EXPECT_EQ(trailing.read("default.txt"), CANONICAL);
    EXPECT_TRUE(b.status().contains(
        QStringLiteral("\"default.txt\" baris 6 bukan nama aturan perhitungan dan diabaikan")))
        << b.status().toStdString();
}

// Decimal commas would shift the values into other fields: nothing is computed or
// written, and the message names the file, the line and how to write it.
TEST(ReadingWarnings, DecimalCommasInTheFileAreRefusedNamingTheLine) {
    TempFolder dir;
    const std::string bytes = "400,600,50,50,22,4,4\r\n400,30\r\n0,65;0,8\r\n2\r\n2000,300\r\n";
    dir.write("default.txt", bytes);
    Window win(dir.path());
    win.startUp();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains(QStringLiteral(
        "Berkas \"default.txt\" memakai koma sebagai tanda desimal: baris 3 \"0,65;0,8\" "
        "seharusnya 0.65,0.8")))
        << win.messages[0].toStdString();
    EXPECT_NE(win.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(dir.read("default.txt"), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Kolom.out"));
}

TEST(ReadingWarnings, TheSixthLineIsKeptForTheRuleSet) {
    TempFolder dir;
    dir.write("default.txt", CANONICAL + "SNI2847-2019\r\n");
    Window win(dir.path());
    win.startUp();
    EXPECT_EQ(win.form()->storedSixthLine(), "SNI2847-2019");
    EXPECT_TRUE(win.status().isEmpty());
}

// Start-up problems are the loader's messages, with what the window does about them.
TEST(ReadingWarnings, StartUpProblemsAreReportedNotTakenForAFirstRun) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* says;
        bool saveRefused = true; // false: the save creates the file the link names
    } cases[] = {
        {"a dangling link",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("gone.txt", f); },
         "Berkas \"default.txt\" tidak dapat dibaca: tautan simbolik ke \"gone.txt\" menunjuk ke "
         "berkas yang tidak ada. Nilai bawaan dipakai untuk semua isian.",
         false},
        {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0644); },
         "Berkas \"default.txt\" tidak dapat dibaca: bukan berkas biasa, melainkan FIFO (pipa "
         "bernama). Nilai bawaan dipakai untuk semua isian."},
        {"a zero device",
         [](const std::filesystem::path& f) {
             testing::makeZeroDevice(f.parent_path() / "zero");
             std::filesystem::create_symlink("zero", f);
         },
         "Berkas \"default.txt\" tidak dapat dibaca: bukan berkas biasa, melainkan perangkat. "
         "Nilai bawaan dipakai untuk semua isian."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.make(dir.path() / "default.txt");
        if (std::string(c.what) == "a zero device" && !dir.exists("zero"))
            GTEST_SKIP() << "no device node can be made here";
        Window win(dir.path());
        ::alarm(60); // a watchdog: a start-up that blocks ends the test program
        win.startUp();
        ::alarm(0);
        ASSERT_EQ(win.messages.size(), c.saveRefused ? 2u : 1u);
        EXPECT_EQ(win.messages[0], QStringLiteral("Berkas masukan: ") + QString::fromUtf8(c.says));
        EXPECT_EQ(win.form()->record(), builtInDefaults());
        // What the link leads to is replaced only if it is a regular file or none.
        if (c.saveRefused) {
            EXPECT_TRUE(win.messages[1].contains(
                QStringLiteral("\"default.txt\" tidak dapat ditulis: bukan berkas biasa")))
                << win.messages[1].toStdString();
        } else {
            EXPECT_EQ(dir.read("gone.txt"), saveData(builtInDefaults()));
        }
        EXPECT_EQ(std::filesystem::is_regular_file(dir.path() / "default.txt"), !c.saveRefused);
    }
}

TEST(ReadingWarnings, AFolderBeyondPathMaxWorks) {
    TempFolder dir;
    const testing::DeepFolder deep(dir.path());
    ASSERT_TRUE(replaceEachFile({{deep.absolute() / "default.txt", CANONICAL}}).empty());
    Window win(deep.absolute());
    win.startUp();
    EXPECT_TRUE(win.messages.empty());
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(readWholeFile(deep.absolute() / "Kolom.out").bytes.substr(0, 25),
              "        Diagram Interaksi");
}

} // namespace
} // namespace kolom
