// The window: start-up, the fields' change and click handling, the button, and
// what the user sees when the inputs or the folder do not allow a recalculation.

#include "recording_surface.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/surface_widget.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace kolom {
namespace {

using testing::TempFolder;

// Puts a Form1 on a temporary folder, works it through its fields and button, and compares
// captions, grid cells, pixels and files with literals or with the program's own renderKolomOut
// and saveData. Fixture files have to be in the folder before startUp, which reads them,
// recalculates and shows the window. The button's caption tells the state throughout: "O K" after
// a recalculation, "Tekan untuk hitung ulang !!" when the shown results are stale or the inputs
// were refused. Messages are collected by a hook, so their number is checked as well as their
// text.
const NumberStyle REF = NumberStyle::reference();

// One window on a fixture folder, with the messages it would show collected.
class Window {
public:
    // Only constructs the form, so a test can look at it before start-up. The hook keeps a pointer
    // to this object, which therefore has to stay where it was built; the tests hold it as a local
    // variable.
    explicit Window(const TempFolder& dir, NumberStyle style = REF)
        : w(std::make_unique<Form1>(style, dir.path())) {
        w->setMessageHook([this](const QString& title, const QString& text) {
            messages.push_back(title + ": " + text);
        });
    }
    void startUp() {
        w->startUp();
        w->show();
        QApplication::processEvents();
    }
    QString caption() const { return w->command1()->text(); }
    QLineEdit* text(Field f) const { return w->textField(f); }
    void click() {
        w->command1()->click();
        QApplication::processEvents();
    }

    std::unique_ptr<Form1> w;
    std::vector<QString> messages;
};

// Differs from the built-in values in most places, so fields filled from the wrong source show up.
// The "400abc" tests that a field keeps the raw text while the record takes the leading number.
std::string fixtureFile() {
    return "300,500,40,45,19,3,5\r\n400abc,25\r\n0.7,0.85\r\n1\r\n1500,200\r\n";
}

TEST(Form1StartUp, FillsTheFieldsRecalculatesAndWritesBothFiles) {
    TempFolder dir;
    dir.write("default.txt", fixtureFile());
    Window win(dir);
    // Until startUp runs, the fields still show their control names. Those numbers do not follow
    // the order of Field: dia is Text5, but fy is Text10 and phiKolom is Text8.
    EXPECT_EQ(win.caption(), "Command1");
    EXPECT_EQ(win.text(Field::dia)->text(), "Text5");
    EXPECT_EQ(win.text(Field::fy)->objectName(), "Text10"); // fy
    EXPECT_EQ(win.text(Field::fy)->text(), "Text10");
    EXPECT_EQ(win.text(Field::phiKolom)->objectName(), "Text8"); // phiKolom
    EXPECT_EQ(win.w->windowTitle(), "Form1");
    win.startUp();

    // Listed in the order of the file, which is also the order of fieldIndex.
    const char* expected[] = {"300",    "500", "40",  "45",   "19", "3",    "5",
                              "400abc", "25",  "0.7", "0.85", "1",  "1500", "200"};
    for (Field f : ALL_FIELDS)
        EXPECT_EQ(win.text(f)->text().toStdString(), expected[fieldIndex(f)]) << fieldName(f);
    const DataKolom record{300, 500, 40, 45, 19, 3, 5, 400, 25, 0.7, 0.85, 1, 1500, 200};
    EXPECT_EQ(win.w->record(), record);
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(win.w->windowTitle(), "Diagram Interaksi Rodidize Double Simetri");
    EXPECT_TRUE(win.messages.empty());

    ASSERT_TRUE(win.w->lastResult());
    EXPECT_EQ(dir.read("Kolom.out"), renderKolomOut(*win.w->lastResult(), REF));
    EXPECT_EQ(dir.read("default.txt"), saveData(record)); // 400abc is saved as 400

    const TableGrid& g = *win.w->grid();
    // Row 0 is the header and rows 1 to 7 hold the points, so grid row 1 is Kurva[0]. The number
    // of points depends on the inputs: the built-in values give 10 rows.
    EXPECT_EQ(g.rows(), 8);
    EXPECT_EQ(g.textMatrix(0, 0), "No");
    EXPECT_EQ(g.textMatrix(7, 0), "7");
    EXPECT_EQ(g.textMatrix(1, 1).toStdString(),
              FormatPattern(win.w->lastResult()->Kurva[0].Pn, "#.0", REF));

    const SurfaceWidget& p2 = *win.w->picture2();
    // The placement is in units of which 15 make a pixel, and the geometry is rounded to the
    // nearest one: 5193.75 / 15 = 346.25 gives 346, 140 / 15 = 9.33 gives 9, and 1961.25 / 15 =
    // 130.75 gives 131.
    EXPECT_EQ(p2.state().placement, (Placement{5193.75, 140, 1961.25, 1961.25, false}));
    EXPECT_EQ(p2.geometry(), QRect(346, 9, 131, 131));
    EXPECT_TRUE(p2.isVisible());
    EXPECT_EQ(p2.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(win.w->picture1()->frameShape(), QFrame::Panel);
}

TEST(Form1StartUp, WithoutAnInputFileStartsSilentlyFromTheBuiltInValues) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    const char* expected[] = {"400", "600", "50",   "50",  "22", "4",    "4",
                              "400", "30",  "0.65", "0.8", "2",  "2000", "300"};
    for (Field f : ALL_FIELDS)
        EXPECT_EQ(win.text(f)->text().toStdString(), expected[fieldIndex(f)]) << fieldName(f);
    // A missing file is the normal first start and no error; the run then creates it from the
    // built-in values.
    EXPECT_TRUE(win.messages.empty());
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
    EXPECT_TRUE(dir.exists("Kolom.out"));
}

TEST(Form1StartUp, AShortFileKeepsItsValuesAndSaysHowManyItHeld) {
    TempFolder dir;
    dir.write("default.txt", "350,550,45\r\n");
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("\"default.txt\""));
    // The message gives the count of values found against the 14 expected. The rest come from the
    // built-in set, and the inputs are then complete enough to be recalculated and saved in full.
    EXPECT_TRUE(win.messages[0].contains("3 dari 14"));
    DataKolom expected = builtInDefaults();
    expected.b = 350;
    expected.h = 550;
    expected.cx = 45;
    EXPECT_EQ(win.w->record(), expected);
    EXPECT_EQ(win.text(Field::cy)->text(), "50");
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(dir.read("default.txt"), saveData(expected));
}

TEST(Form1StartUp, AnUnreadableFileIsReportedAndTheBuiltInValuesAreUsed) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "default.txt"); // opens, but cannot be read
    Window win(dir);
    win.startUp();
    // One message for the failed read and a second for the failed save, since a directory cannot
    // be replaced by the file either. Neither stops the recalculation or the writing of Kolom.out.
    ASSERT_EQ(win.messages.size(), 2u);
    EXPECT_TRUE(win.messages[0].contains("tidak dapat dibaca"));
    EXPECT_TRUE(win.messages[1].contains("\"default.txt\""));
    EXPECT_EQ(win.w->record(), builtInDefaults());
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_TRUE(dir.exists("Kolom.out"));
}

TEST(Form1StartUp, RefusedStoredInputsOpenWithTheFieldsAndNothingElse) {
    TempFolder dir;
    // Two values are out of range here: ny is 1 and fc is 0.
    const std::string stored = "400,600,50,50,22,4,1\r\n400,0\r\n0.65,0.8\r\n2\r\n2000,300\r\n";
    dir.write("default.txt", stored);
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("ny"));
    EXPECT_TRUE(win.messages[0].contains("fc"));
    // One bullet for each refused value, so both are reported at once and not just the first.
    EXPECT_EQ(win.messages[0].count(QStringLiteral("\u2022")), 2);
    EXPECT_EQ(win.caption(), "Tekan untuk hitung ulang !!");
    EXPECT_EQ(win.text(Field::ny)->text(), "1");
    EXPECT_EQ(win.text(Field::fc)->text(), "0");
    EXPECT_FALSE(win.w->lastResult());
    // Refused inputs write nothing: the stored file keeps its exact bytes and no report appears.
    EXPECT_EQ(dir.read("default.txt"), stored);
    EXPECT_FALSE(dir.exists("Kolom.out"));
    // The grid's header alone, not a blank box.
    EXPECT_EQ(win.w->grid()->rows(), 1);
    EXPECT_EQ(win.w->grid()->textMatrix(0, 0), "No");
    EXPECT_EQ(win.w->grid()->textMatrix(0, 2), "   Mn (kNm)");
    const SurfaceWidget& p1 = *win.w->picture1();
    // An image of the same size and format filled with the background, so equality means that
    // nothing at all was drawn.
    QImage blank(p1.image().size(), QImage::Format_RGB32);
    blank.fill(p1.background());
    EXPECT_EQ(p1.image(), blank);
}

TEST(Form1Button, ARefusalKeepsTheLastResultsAndTheFiles) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    // Taken before the refusal, to be compared with afterwards. Row 9 is the last of the ten grid
    // rows, so a grid that was cut short would be noticed too.
    const std::string report = dir.read("Kolom.out");
    const QImage diagram = win.w->picture1()->image();
    const QImage thumb = win.w->picture2()->image();
    const QString cell = win.w->grid()->textMatrix(9, 2);

    win.text(Field::ny)->setText("101"); // ny beyond the layer capacity
    win.click();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("ny"));
    EXPECT_EQ(win.caption(), "Tekan untuk hitung ulang !!");
    EXPECT_EQ(win.w->picture1()->image(), diagram);
    EXPECT_EQ(win.w->picture2()->image(), thumb);
    EXPECT_EQ(win.w->grid()->rows(), 10);
    EXPECT_EQ(win.w->grid()->textMatrix(9, 2), cell);
    EXPECT_EQ(dir.read("Kolom.out"), report);
    // The refused 101 must not reach the file, which still holds the inputs of the last good run.
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
    EXPECT_EQ(win.w->lastResult()->data, builtInDefaults());

    win.text(Field::ny)->setText("4");
    win.click();
    EXPECT_EQ(win.caption(), "O K");
    // Still the one message from the refusal; the good run added none.
    EXPECT_EQ(win.messages.size(), 1u);
}

TEST(Form1Button, AFileThatCannotBeWrittenStillShowsTheResults) {
    TempFolder dir;
    // A directory under the report's name makes that single write fail, even for a user whom
    // permission bits do not bind.
    std::filesystem::create_directory(dir.path() / "Kolom.out");
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("\"Kolom.out\""));
    EXPECT_FALSE(win.messages[0].contains("default.txt"));
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(win.w->grid()->rows(), 10);
    // The two files are written independently: losing the report does not keep the inputs from
    // being saved.
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
}

TEST(Form1Button, AReadOnlyFolderNamesBothFilesAndKeepsTheOldOnes) {
    // A superuser can write despite the mode set below, so the failure this test needs would not
    // happen.
    if (!testing::permissionsAreEnforced())
        GTEST_SKIP() << "permission bits do not bind this user";
    TempFolder dir;
    dir.write("default.txt", saveData(builtInDefaults()));
    // Both files have to exist before the folder loses its write permission. The mode is changed
    // on the folder alone, so the test expects a save that needs to create an entry there, not one
    // that overwrites the old file in place.
    dir.write("Kolom.out", "old report");
    ::chmod(dir.path().c_str(), 0555);
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("\"Kolom.out\""));
    EXPECT_TRUE(win.messages[0].contains("\"default.txt\""));
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(win.w->grid()->rows(), 10);
    EXPECT_EQ(dir.read("Kolom.out"), "old report");
}

TEST(Form1Button, RecalculatesEvenWhenTheCaptionSaysOK) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    // Both files are spoiled behind the window's back. Only a real recalculation and save can
    // restore them, as the inputs and the caption have not changed.
    dir.write("Kolom.out", "overwritten?");
    dir.write("default.txt", "x");
    win.click();
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(dir.read("Kolom.out"), renderKolomOut(*win.w->lastResult(), REF));
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
}

// ---- change handling, typed key by key --------------------------------------

struct Typed {
    Field field;
    const char* keys; // typed after selecting the whole text
    // What the record must hold afterwards, whether or not the caption changes.
    double stored;
    // Whether the caption must ask for a recalculation once the last key has been typed.
    bool stale;
};

// gtest finds this by its name and uses it to describe a failing case; otherwise it would print
// the raw bytes of the struct.
void PrintTo(const Typed& t, std::ostream* os) {
    *os << fieldName(t.field) << " typed \"" << t.keys << '"';
}

class Form1Fields : public ::testing::TestWithParam<Typed> {};

TEST_P(Form1Fields, StoresEveryParseAndMarksStaleOnlyWhenTheTestPasses) {
    const Typed t = GetParam();
    TempFolder dir;
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.caption(), "O K");
    QLineEdit* e = win.text(t.field);
    e->setFocus();
    // With the whole text selected, the first key replaces it in one change, so the field does not
    // pass through an empty text on the way.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    // Typing no keys would leave the old text in place, so the empty case needs a Delete of the
    // selection.
    if (*t.keys == '\0')
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, t.keys);
    EXPECT_EQ(e->text().toStdString(), t.keys);
    // The value is stored even when it fails the field's test; only the caption depends on that
    // test.
    EXPECT_EQ(field(win.w->record(), t.field), t.stored);
    EXPECT_EQ(win.caption(), t.stale ? "Tekan untuk hitung ulang !!" : "O K");
}

// The cases show each field's own threshold: b and cx must exceed 0, nx and ny must exceed 1,
// while phiKolom and nTambahan mark stale even at 0. They also show the parsing: blanks are
// skipped ("2 5" is 25), reading stops at the first foreign character ("12abc" is 12, "1,5" is 1),
// and text without a number is 0. Since each key is a change of its own, "04" passes through 0
// before it becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Table, Form1Fields,
    ::testing::Values(Typed{Field::b, "0", 0, false}, Typed{Field::b, "04", 4, true},
                      Typed{Field::h, "-600", -600, false}, Typed{Field::cx, "0", 0, false},
                      Typed{Field::cx, "-5", -5, false}, Typed{Field::cx, "7", 7, true},
                      Typed{Field::cy, "2 5", 25, true}, Typed{Field::dia, "0", 0, false},
                      Typed{Field::nx, "1", 1, false}, Typed{Field::nx, "2", 2, true},
                      Typed{Field::ny, "1", 1, false}, Typed{Field::ny, "3", 3, true},
                      Typed{Field::phiKolom, "0", 0, true}, Typed{Field::phiBalok, "abc", 0, true},
                      Typed{Field::nTambahan, "", 0, true}, Typed{Field::fy, "12abc", 12, true},
                      Typed{Field::fc, ".65", 0.65, true}, Typed{Field::fc, ".", 0, false},
                      Typed{Field::fc, "1,5", 1, true}, Typed{Field::Pu, "-50", -50, false},
                      Typed{Field::Mu, "-3", -3, false}, Typed{Field::Mu, "1.5e3", 1500, true},
                      Typed{Field::Pu, "-", 0, false}));

TEST(Form1FieldsSequence, DeletingAFigureAtATimePassesThroughEachShorterNumber) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    QLineEdit* b = win.text(Field::b);
    b->setText("300");
    win.click();
    ASSERT_EQ(win.caption(), "O K");
    std::vector<std::pair<double, QString>> seen;
    // Qt calls slots in the order they were connected, so the form's own handler has already
    // updated the record and the caption when this one reads them.
    QObject::connect(b, &QLineEdit::textChanged,
                     [&] { seen.emplace_back(win.w->record().b, win.caption()); });
    b->setFocus();
    // Backspace removes the figure left of the cursor, which therefore has to stand at the end.
    QTest::keyClick(b, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(b, Qt::Key_Backspace);
    const QString stale = "Tekan untuk hitung ulang !!";
    // The text runs from 300 through 30 and 3 to empty, which reads as 0. That last value fails
    // the test for b, but the caption stays stale from the steps before: a failing value never
    // turns it back to "O K".
    const std::vector<std::pair<double, QString>> expected = {{30, stale}, {3, stale}, {0, stale}};
    EXPECT_EQ(seen, expected);
}

TEST(Form1FieldsSequence, ZeroLeavesTheCaptionAndTheNextFigureMarksStale) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    QLineEdit* b = win.text(Field::b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(b, "0");
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(win.w->record().b, 0);
    // The text is now "04", which reads as 4 and passes the test.
    QTest::keyClicks(b, "4");
    EXPECT_EQ(win.w->record().b, 4);
    EXPECT_EQ(win.caption(), "Tekan untuk hitung ulang !!");
}

// ---- clicks -------------------------------------------------------------------

int redPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == QColor(255, 0, 0);
    return n;
}

TEST(Form1Clicks, AClickInADimensionFieldShowsTheNotationAndTheButtonBringsTheDiagramBack) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    const QImage diagram = win.w->picture1()->image();
    EXPECT_TRUE(win.w->picture2()->isVisible());

    QTest::mouseClick(win.text(Field::b), Qt::LeftButton);
    // The click alone makes the caption stale although no value changed, because the diagram is no
    // longer on show.
    EXPECT_EQ(win.caption(), "Tekan untuk hitung ulang !!");
    EXPECT_FALSE(win.w->picture2()->isVisible());
    const QImage notation = win.w->picture1()->image();
    EXPECT_NE(notation, diagram);
    EXPECT_GT(redPixels(notation), 12 * 100); // twelve discs of some 200 pixels each

    win.click();
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_TRUE(win.w->picture2()->isVisible());
    // Nothing was edited, so the diagram must come back identical, pixel for pixel.
    EXPECT_EQ(win.w->picture1()->image(), diagram);
}

TEST(Form1Clicks, EverySixFieldsShowTheNotationOnEveryClickButNotTheDiaField) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    const QImage diagram = win.w->picture1()->image();
    QTest::mouseClick(win.text(Field::dia), Qt::LeftButton); // dia
    QTest::mouseClick(win.text(Field::fy), Qt::LeftButton);  // fy
    EXPECT_EQ(win.caption(), "O K");
    EXPECT_EQ(win.w->picture1()->image(), diagram);
    // A double click counts as a click for the fields that show the notation.
    QTest::mouseDClick(win.text(Field::h), Qt::LeftButton);
    EXPECT_EQ(win.caption(), "Tekan untuk hitung ulang !!");
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::nx, Field::ny}) {
        // Brings the diagram and "O K" back before each field; otherwise the notation left by the
        // previous one would satisfy the checks.
        win.click();
        QTest::mouseClick(win.text(f), Qt::LeftButton);
        EXPECT_EQ(win.caption(), "Tekan untuk hitung ulang !!") << fieldName(f);
        EXPECT_FALSE(win.w->picture2()->isVisible());
        EXPECT_NE(win.w->picture1()->image(), diagram);
    }
}

TEST(Form1Clicks, TheNotationShowsTheEditedLayout) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    QTest::mouseClick(win.text(Field::nx), Qt::LeftButton);
    const int twelve = redPixels(win.w->picture1()->image());
    win.text(Field::nx)->setText("2"); // nx: 4 → 2, eight bars
    // The new value alone does not give the picture wanted here; a click in the field draws the
    // notation for the layout as typed.
    QTest::mouseClick(win.text(Field::nx), Qt::LeftButton);
    const int eight = redPixels(win.w->picture1()->image());
    // The discs keep their size, so the red area is proportional to the number of bars: 2 rows of
    // 4 and 2 more on each side make 12, and with nx = 2 they make 8. The tolerance of half a bar
    // allows for pixel rounding.
    EXPECT_NEAR(eight * 12.0 / twelve, 8, 0.5);
}

// The bar line describes one recalculation, count, diameter and ratio alike, while the
// bars themselves follow the typed layout.
TEST(Form1Clicks, TheNotationsBarLineIsThatOfTheLastRecalculation) {
    TempFolder dir;
    Window win(dir);
    win.startUp(); // the built-in column: 12-D22
    // Typed but not recalculated, so the record and the last result now disagree on purpose.
    win.text(Field::dia)->setText("25");
    win.text(Field::nx)->setText("6");
    QTest::mouseClick(win.text(Field::b), Qt::LeftButton);
    RecordingSurface shown;
    // The picture keeps its drawing calls; replaying them lets the test read texts and radii
    // instead of pixels.
    win.w->picture1()->record().replay(shown);
    const std::vector<SurfaceCall> prints = shown.callsOf(SurfaceOp::PrintItems);
    ASSERT_EQ(prints.size(), 3u);
    // The ratio is steel area over gross area: 12 bars of 22 mm are 4562 mm², and divided by 400 ×
    // 600 that is 1.9%.
    EXPECT_EQ(prints[1].text, " 12 - D 22  (1.9%)");
    const std::vector<SurfaceCall> discs = shown.callsOf(SurfaceOp::DrawCircleAt);
    ASSERT_EQ(discs.size(), 16u); // 6 + 6 + 2 + 2 bars of the typed layout
    // The third argument is the radius, half of the typed diameter of 25.
    EXPECT_EQ(discs[0].args[2], 12.5);

    win.click();
    QTest::mouseClick(win.text(Field::b), Qt::LeftButton);
    // The surface adds replayed calls to those it already has, so without clearing, index 1 would
    // still be the old bar line. The new one gives 16 bars of 25 mm, 7854 mm², or 3.3%.
    shown.clearCalls();
    win.w->picture1()->record().replay(shown);
    EXPECT_EQ(shown.callsOf(SurfaceOp::PrintItems)[1].text, " 16 - D 25  (3.3%)");
}

// ---- layout -------------------------------------------------------------------

TEST(Form1Layout, FixedWindowWithTheDesignedControlsAndTabOrder) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    Form1& f = *win.w;
    EXPECT_EQ(f.size(), QSize(668, 534));
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.picture1()->geometry(), QRect(3, 6, 475, 523));
    EXPECT_EQ(f.command1()->geometry(), QRect(483, 507, 181, 25));
    EXPECT_EQ(f.grid()->objectName(), "MSFlexGrid1");
    EXPECT_EQ(f.grid()->pos(), QPoint(483, 363));

    // The titles are compared exactly, including the spelling "kolomn" and the blank at the end of
    // "Titik tambahan ".
    const std::pair<const char*, const char*> frames[] = {
        {"Frame1", "Dimensi Kolom"},
        {"Frame2", "Beton Penutup"},
        {"Frame3", "Dia. Tulangan dan Jumlah"},
        {"Frame4", "Faktor Reduksi (kolomn-balok)"},
        {"Frame5", "Material"},
        {"Frame6", "Titik tambahan "},
        {"Frame7", "Plot Beban Luar (Pu - Mu)"}};
    for (const auto& [name, title] : frames) {
        const auto* box = f.findChild<QGroupBox*>(name);
        ASSERT_TRUE(box) << name;
        EXPECT_EQ(box->title(), title);
    }
    EXPECT_EQ(f.findChild<QLabel*>("Label2")->text(), "h - tinggi  (mm)");
    EXPECT_EQ(f.findChild<QLabel*>("Label4")->text(), "cy  (mm)");
    EXPECT_EQ(f.findChild<QLabel*>("Label1")->parentWidget()->objectName(), "Frame1");
    const QLineEdit* t12 = f.findChild<QLineEdit*>("Text12");
    EXPECT_EQ(t12, f.textField(Field::nTambahan));
    EXPECT_EQ(t12->geometry(), QRect(86, 12, 89, 22));
    EXPECT_EQ(t12->parentWidget()->objectName(), "Frame6");

    EXPECT_EQ(f.focusWidget(), f.textField(Field::b));
    // The designed tab order, which follows neither the names nor the order of Field. The pictures
    // and the grid take part in it too.
    const char* order[] = {"Text1",  "Text2",    "Text10",      "Text11", "Picture1", "Picture2",
                           "Text12", "Command1", "MSFlexGrid1", "Text13", "Text14",   "Text9",
                           "Text8",  "Text4",    "Text3",       "Text6",  "Text7",    "Text5"};
    std::vector<std::string> visited;
    QWidget* w = f.textField(Field::b);
    // The focus chain is a ring that also holds labels and frames, so widgets that Tab cannot
    // reach are passed over. The walk ends after 18 names; with fewer reachable widgets it would
    // go round again and the repeated names would fail the comparison.
    while (visited.size() < std::size(order)) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            visited.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(visited, std::vector<std::string>(std::begin(order), std::end(order)));
}

TEST(Form1Locale, TheScreenFollowsTheLocaleWhileFieldsAndFileKeepTheFullStop) {
    TempFolder dir;
    NumberStyle comma;
    // The two symbols are swapped against the reference style, so output that ignores the given
    // style is noticed.
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    Window win(dir, comma);
    win.startUp();
    EXPECT_EQ(win.text(Field::phiKolom)->text(), "0.65");
    // The decimal comma is used, but no grouping full stop appears in 7828,3: this column's format
    // does not group digits.
    EXPECT_EQ(win.w->grid()->textMatrix(1, 1), "7828,3");
    // The inputs file is written without regard to the style, so it can be read back under another
    // locale; the report does follow the style.
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
    EXPECT_EQ(dir.read("Kolom.out"), renderKolomOut(*win.w->lastResult(), comma));
}

} // namespace
} // namespace kolom
