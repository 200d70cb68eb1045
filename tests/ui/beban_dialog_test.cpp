// The load list in the window: "beban.csv" at start-up, the dialog of "Beban" →
// "Daftar beban…" used by keyboard and mouse, the status line and the diagram's markers.

#include "draw/diagram_plot.h"
#include "engine/capacity.h"
#include "main_window_under_test.h"
#include "recording_surface.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/form1.h"
#include "ui/main_window.h"
#include "ui/surface_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace kolom {
namespace {

using testing::TempFolder;

// The tests write this as default.txt before a window starts. Its last line is the external load:
// the first test checks the status line against a load of 2000 and 300, so changing these numbers
// changes what several tests expect.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

// Starts from the reference style and swaps just two symbols. With "." as the grouping symbol,
// "1500,5" is a number but "3.000" becomes ambiguous, which the tests below depend on.
NumberStyle commaStyle() {
    NumberStyle s;
    s.decimalSymbol = ",";
    s.groupingSymbol = ".";
    return s;
}

// A main window running in a test's own folder. The constructor already runs the start-up, so
// default.txt and beban.csv have to be written into the folder before an object of this class is
// made. Its base collects what the window says in messages and asked; a test sets answers
// beforehand to the index of the button to be chosen.
class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir, NumberStyle style = NumberStyle::reference())
        : MainWindowUnderTest(dir.path(), style) {
        startUp();
    }
    // Finds the menu entry by its object name and then checks its text, so a renamed label fails
    // as a text mismatch and not as a missing action. The dialog is reached through the same
    // action a user triggers, not by constructing it.
    BebanDialog* openByMenu() {
        QAction* action = nullptr;
        for (QAction* a : w->menuBeban()->actions())
            if (a->objectName() == "actionDaftarBeban")
                action = a;
        EXPECT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8("&Daftar beban…"));
        action->trigger();
        // Lets the pending show and layout events run, so the caller gets a dialog whose positions
        // can already be clicked.
        QApplication::processEvents();
        return w->loadDialog();
    }
    QString status(MainWindow::StatusPart p) const { return w->statusPart(p); }
    QImage diagram() const { return w->form()->picture1()->image(); }
};

// Reads through the table's own model, so the row is the one on the screen. After a sort it
// differs from the row in loadList(), which keeps the order of the file.
QString cell(BebanDialog* d, int row, int column) {
    return d->table()->model()->index(row, column).data().toString();
}

// Looks for one pixel of exactly this colour. A marker whose pixels were all blended with the
// background would not be found, so the colour has to appear solid somewhere in the picture.
bool hasColour(const QImage& image, Rgb c) {
    const QRgb want = qRgb(c.r, c.g, c.b);
    // The mask drops the top byte, the alpha value, so the comparison does not depend on the
    // image's format.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF))
                return true;
    return false;
}

// Follows the list from the file to the three places it appears: the status line, the diagram and
// the dialog. The expected ratios are computed from the form's last result with the same check,
// not typed in as numbers, so the test holds the display to the engine and not to fixed figures.
TEST(LoadList, StartUpReadsTheFileAndTheStatusLineShowsBothParts) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n\"G2, gempa\",600,-470\r\nG3,0,0\r\n");
    Window win(dir, commaStyle());
    EXPECT_TRUE(win.messages.empty());
    // The external load (2000 kN, 300 kN·m) against the worked example's design curve.
    const KurvaRencana k(*win.w->form()->lastResult());
    const CekBeban c = k.cek(2000, 300);
    // QString::number writes a point whatever the locale, so the expected text gets its decimal
    // comma by replacement. The status line shows two decimals; the dialog's cells further down
    // show four.
    auto two = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
    EXPECT_EQ(win.status(MainWindow::StatusPart::Beban),
              QString::fromUtf8("Beban luar: D/C radial ") + two(*c.dcRadial) +
                  QString::fromUtf8(" · aksial ") + two(*c.dcAksial) +
                  QString::fromUtf8(" — AMAN"));
    EXPECT_TRUE(win.status(MainWindow::StatusPart::Beban).contains(','));
    // G2 has a negative moment and lies outside the design curve. It is the one unsafe load of the
    // three, which gives both the name after "Terburuk" and the count "1/3".
    const CekBeban g2 = k.cek(600, -470);
    EXPECT_FALSE(g2.aman);
    EXPECT_EQ(win.status(MainWindow::StatusPart::Daftar),
              QString::fromUtf8("Terburuk \"G2, gempa\" ") + two(*g2.dcRadial) +
                  QString::fromUtf8(" · 1/3 tidak aman"));
    EXPECT_TRUE(win.w->statusText().contains(win.status(MainWindow::StatusPart::Daftar)));
    // Both colours must be present because the list mixes safe and unsafe loads: G2 gives the
    // unsafe one, while G1 and G3 are safe.
    EXPECT_TRUE(hasColour(win.diagram(), WARNA_TIDAK_AMAN));
    EXPECT_TRUE(hasColour(win.diagram(), WARNA_AMAN));

    // The dialog shows every row with its ratios and verdict, in the screen's style.
    BebanDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(d->table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(d, 1, BebanModel::ColNama), "G2, gempa");
    EXPECT_EQ(cell(d, 1, BebanModel::ColMu), "-470");
    EXPECT_EQ(cell(d, 1, BebanModel::ColRadial),
              QString::number(*g2.dcRadial, 'f', 4).replace('.', ','));
    EXPECT_EQ(cell(d, 1, BebanModel::ColStatus), "TIDAK AMAN");
    EXPECT_EQ(cell(d, 0, BebanModel::ColStatus), "AMAN");
    // A load of 0 and 0 is a real load with ratio zero. It must read as a number and not as a
    // blank, which is how a row that could not be checked appears.
    EXPECT_EQ(cell(d, 2, BebanModel::ColRadial), "0,0000");

    // A recalculation refreshes the status line.
    QLineEdit* pu = win.w->form()->textField(Field::Pu);
    // Without selecting the old text first, the typed digits would be added to it instead of
    // replacing it.
    pu->selectAll();
    QTest::keyClicks(pu, "5000");
    QTest::mouseClick(win.w->form()->command1(), Qt::LeftButton);
    QApplication::processEvents();
    // A load of 5000 lies above the top of the design curve, so there is no moment capacity at
    // that level to divide by. The axial part then reads "di luar" where a ratio would stand, and
    // the verdict is unsafe.
    EXPECT_TRUE(win.status(MainWindow::StatusPart::Beban)
                    .endsWith(QString::fromUtf8("aksial di luar — TIDAK AMAN")))
        << win.status(MainWindow::StatusPart::Beban).toStdString();
}

// One long session in a single dialog, where each step starts from the rows the step before left
// behind. After nearly each change beban.csv is read back, because the list is saved at once and
// not on closing. Inserting or reordering steps shifts the row numbers used further down.
TEST(LoadList, EditAddDeleteSortPasteAndFindTheWorstThroughTheDialog) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    EXPECT_EQ(win.status(MainWindow::StatusPart::Daftar), "");
    // The two files are default.txt and Kolom.out, which the start-up calculation writes. An empty
    // list must not create a beban.csv of its own.
    EXPECT_EQ(dir.entryCount(), 2u); // no list, no file
    BebanDialog* d = win.openByMenu();
    QTableView* t = d->table();

    // A new row waits for its two numbers: it is not a load of 0 kN and 0 kN·m.
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    ASSERT_EQ(t->model()->rowCount(), 1);
    EXPECT_EQ(cell(d, 0, BebanModel::ColNama), "Beban 1");
    EXPECT_EQ(cell(d, 0, BebanModel::ColPu), "");
    // Saved as it stands, so that nothing typed is lost; it comes back marked.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nBeban 1,,\r\n");
    // Two wrong cells come from one row: Pu and Mu are both still empty, and each counts by
    // itself.
    EXPECT_TRUE(win.status(MainWindow::StatusPart::Daftar).contains("2 sel salah"));

    // Typing into a cell like a person: select it, type, press Enter.
    auto type = [&](int row, int column, const char* text) {
        // F2 opens the editor on the current cell, and the editor then holds the keyboard focus,
        // which is how it is found. The ASSERT macros return from this lambda alone, not from the
        // test, so after a failed one the test carries on with the cell unchanged.
        t->setFocus();
        t->setCurrentIndex(t->model()->index(row, column));
        QTest::keyClick(t, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();
    };
    type(0, BebanModel::ColPu, "12x");
    EXPECT_EQ(cell(d, 0, BebanModel::ColPu), "12x");
    EXPECT_EQ(cell(d, 0, BebanModel::ColStatus), QString()); // not checked: nothing to say
    EXPECT_TRUE(t->model()->index(0, BebanModel::ColPu).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(d->problemLine()->text().contains("Baris 1, kolom Pu: \"12x\" bukan bilangan"))
        << d->problemLine()->text().toStdString();
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nBeban 1,12x,\r\n"); // the text as typed
    // Still two: "12x" took the place of one empty cell as a wrong one, and Mu has not been filled
    // in yet.
    EXPECT_TRUE(win.status(MainWindow::StatusPart::Daftar).contains("2 sel salah"));

    type(0, BebanModel::ColPu, "1500");
    type(0, BebanModel::ColMu, "200");
    type(0, BebanModel::ColNama, "Kombinasi A");
    EXPECT_FALSE(t->model()->index(0, BebanModel::ColPu).data(Qt::BackgroundRole).isValid());
    // The verdict appears once both numbers are valid. The marking of the Pu cell has gone by then
    // too, so it follows the present text and not the history of the cell.
    EXPECT_EQ(cell(d, 0, BebanModel::ColStatus), "AMAN");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nKombinasi A,1500,200\r\n");

    // Rows from a spreadsheet through the clipboard and Ctrl+V; the bad cell is named.
    QApplication::clipboard()->setText("nama\tPu\tMu\nB\t600\t-470\nC\tabc\t10\nD\t-300\t50\n");
    t->setFocus();
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(t->model()->rowCount(), 4);
    EXPECT_EQ(cell(d, 1, BebanModel::ColNama), "B");
    EXPECT_TRUE(d->problemLine()->text().contains(
        "Teks yang ditempel, baris 3, kolom Pu: \"abc\" bukan bilangan terhingga; sel ditandai di "
        "baris 3 daftar."))
        << d->problemLine()->text().toStdString();
    // The bad row is saved with its text like any other, in its place between its neighbours. Line
    // ends and separators are those of the file, not those of the clipboard.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nKombinasi A,1500,200\r\nB,600,-470\r\n"
                                     "C,abc,10\r\nD,-300,50\r\n");
    // A CSV text with quotes, by the button.
    QApplication::clipboard()->setText("\"E, angin\",100,30\r\n");
    QTest::mouseClick(d->buttonTempel(), Qt::LeftButton);
    ASSERT_EQ(t->model()->rowCount(), 5);
    // The comma inside the quotes belongs to the name. When the list is saved the name is quoted
    // again, as the next check of the file shows, so it survives the way there and back.
    EXPECT_EQ(cell(d, 4, BebanModel::ColNama), "E, angin");

    // Deleting the row with the bad cell takes it out of the file too.
    t->selectRow(2);
    QTest::keyClick(t, Qt::Key_Delete);
    ASSERT_EQ(t->model()->rowCount(), 4);
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nKombinasi A,1500,200\r\nB,600,-470\r\n"
                                     "D,-300,50\r\n\"E, angin\",100,30\r\n");

    // The worst load at one click.
    QTest::mouseClick(d->buttonTerburuk(), Qt::LeftButton);
    // Row 1 is B with 600 and -470. The button moves the table's current cell to the worst load,
    // and that is what the test reads.
    EXPECT_EQ(t->currentIndex().row(), 1);
    EXPECT_EQ(cell(d, t->currentIndex().row(), BebanModel::ColNama), "B");

    // A click on the ratio's header sorts by it, a second click the other way.
    QHeaderView* header = t->horizontalHeader();
    // Five pixels inside the section's left edge, so that the click lands on the column itself and
    // not on the border between two heads, where a header may take it as the start of a resize.
    const QPoint radial(header->sectionViewportPosition(BebanModel::ColRadial) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, radial);
    // The first click sorts upwards: "E, angin" with its small load comes first and B, the worst,
    // last. The second click turns the order round.
    EXPECT_EQ(cell(d, 0, BebanModel::ColNama), "E, angin");
    EXPECT_EQ(cell(d, 3, BebanModel::ColNama), "B");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, radial);
    EXPECT_EQ(cell(d, 0, BebanModel::ColNama), "B");
    EXPECT_FALSE(d->problemLine()->text().contains("sel bertanda"));
}

// Compares whole images. A load outside the curve must change the picture, and deleting it must
// bring back the very same pixels, so the markers may leave no trace in the scale, the pen or the
// colours of the plain diagram.
TEST(LoadList, WithNoLoadsTheDiagramIsTheFormsOwn) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    const QImage plain = win.diagram();
    BebanDialog* d = win.openByMenu();
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    // Above the cap, inside the picture.
    d->table()->model()->setData(d->table()->model()->index(0, BebanModel::ColPu), "5000");
    // The row becomes a load with this second number. Up to here Mu was empty, and an unfinished
    // row is not checked.
    d->table()->model()->setData(d->table()->model()->index(0, BebanModel::ColMu), "100");
    EXPECT_NE(win.diagram(), plain);
    EXPECT_TRUE(hasColour(win.diagram(), WARNA_TIDAK_AMAN));
    d->table()->selectRow(0);
    QTest::mouseClick(d->buttonHapus(), Qt::LeftButton);
    EXPECT_EQ(win.diagram(), plain);
    // After a deletion the file stays with its header alone. That differs from a window that never
    // had a list, where no file exists.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\n");
}

// A row with one column too many refuses the whole file, unlike a cell that is not a number, which
// is loaded and marked. The refused file must survive start-up, a recalculation and the first
// save, the last by being renamed. The test also puts a file under the name the rename would use
// first.
TEST(LoadList, ARefusedFileIsNamedKeptAndMovedAsideBeforeTheListIsFirstSaved) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string bad = "nama,Pu,Mu\nA,1,2\nB,1,2,3\n";
    dir.write("beban.csv", bad);
    // The name of the file kept aside carries the day in ISO form, so the test builds the same
    // text from the current date.
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // A name taken by an earlier refusal is never replaced.
    const std::string earlier = "beban.ditolak-" + today + ".csv";
    dir.write(earlier, "earlier");
    Window win(dir);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains(
        "Berkas \"beban.csv\", baris 3, kolom 4: kolom berlebih; setiap baris harus berisi "
        "nama,Pu,Mu."))
        << win.messages[0].toStdString();
    EXPECT_TRUE(win.messages[0].contains("beban.ditolak-<tanggal>.csv"));
    EXPECT_EQ(win.w->loadList()->rowCount(), 0);
    EXPECT_EQ(dir.read("beban.csv"), bad);
    // A recalculation does not save the list, so the refused file still stands under its own name
    // afterwards.
    QTest::mouseClick(win.w->form()->command1(), Qt::LeftButton);
    EXPECT_EQ(dir.read("beban.csv"), bad);

    // The first save, of an unfinished row too, keeps the refused file aside first.
    BebanDialog* d = win.openByMenu();
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    // The plain name for today is taken by the file written above, so the next free one gets the
    // suffix "-2".
    const std::string moved = "beban.ditolak-" + today + "-2.csv";
    EXPECT_EQ(dir.read(moved), bad);
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nBeban 1,,\r\n");
    QAbstractItemModel* m = d->table()->model();
    m->setData(m->index(0, BebanModel::ColPu), "100");
    m->setData(m->index(0, BebanModel::ColMu), "20");
    // Two more edits have been saved by now. The file kept aside is still the refused original, so
    // moving happens once and later saves do not touch it.
    EXPECT_EQ(dir.read(moved), bad);
    EXPECT_EQ(dir.read(earlier), "earlier");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nBeban 1,100,20\r\n");
    ASSERT_EQ(win.messages.size(), 2u);
    EXPECT_TRUE(win.messages[1].contains(QString::fromStdString("\"" + moved + "\"")))
        << win.messages[1].toStdString();
    EXPECT_TRUE(win.messages[1].contains(QString::fromStdString(dir.path().string())));
    // The new name is told twice: in a message with the folder's path, and in the dialog's problem
    // line, where it can still be read afterwards.
    EXPECT_TRUE(d->problemLine()->text().contains(QString::fromStdString(moved)));
    // Later saves replace the new list only.
    m->setData(m->index(0, BebanModel::ColMu), "30");
    EXPECT_EQ(dir.read(moved), bad);
    EXPECT_EQ(dir.entryCount(), 5u); // default.txt, Kolom.out, beban.csv and the two kept
    EXPECT_EQ(win.messages.size(), 2u);
}

// Where "." groups thousands, "3.000" may mean 3 or 3000: the cell is refused, not read as 3.
TEST(LoadList, AnAmbiguousThousandsDotIsRefusedUnderADecimalComma) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n");
    Window win(dir, commaStyle());
    BebanDialog* d = win.openByMenu();
    QAbstractItemModel* m = d->table()->model();
    m->setData(m->index(0, BebanModel::ColPu), "3.000");
    // Kept as typed, but so that the file never reads it as a number.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nG1,3.000 (ambigu),100\r\n");
    // The message has to say that the text is unclear and also offer "3000", the spelling that
    // would be accepted, so that the user can put it right without guessing.
    EXPECT_TRUE(d->problemLine()->text().contains("tidak jelas"))
        << d->problemLine()->text().toStdString();
    EXPECT_TRUE(d->problemLine()->text().contains("3000"))
        << d->problemLine()->text().toStdString();
    // Written as meant, it is taken.
    m->setData(m->index(0, BebanModel::ColPu), "3000");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nG1,3000,100\r\n");
    // The screen's decimal comma is read as such, but the file is written with a point: "3,5"
    // typed becomes "3.5" saved. The file does not depend on the style of the screen, or its
    // commas would clash with the separators.
    m->setData(m->index(0, BebanModel::ColPu), "3,5");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nG1,3.5,100\r\n");
}

TEST(LoadList, ARefusedFileThatCannotBeMovedIsNotOverwritten) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permission bits do not bind";
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string bad = "nama,Pu,Mu\nB,1,2,3\n";
    dir.write("beban.csv", bad);
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    // Without the write bit on the folder, nothing in it can be renamed or created. The file
    // beban.csv itself could still be written through its own bits, so finding it unchanged shows
    // that the program held back after the failed move.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    QApplication::clipboard()->setText("X,10,5\n");
    QTest::mouseClick(d->buttonTempel(), Qt::LeftButton);
    // Given back before the checks, so that the folder can be read and removed whatever their
    // outcome.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dir.read("beban.csv"), bad);
    EXPECT_TRUE(d->problemLine()->text().contains("tidak dapat dipindahkan"))
        << d->problemLine()->text().toStdString();
    EXPECT_TRUE(win.status(MainWindow::StatusPart::Daftar).contains("tidak tersimpan"));
}

// The table shows a sorted view over a list that keeps its own order. The test sorts, then edits
// and deletes through the view, and reads the file each time: a row of the view has to be
// translated to the row of the list before anything is changed.
TEST(LoadList, SortingSortsTheViewAndTheFileKeepsTheUsersOrderAndNumbers) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string listed = "nama,Pu,Mu\r\nC,1000,100\r\nA,600,-470\r\nB,3000,200\r\n";
    dir.write("beban.csv", listed);
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    QTableView* t = d->table();
    QHeaderView* header = t->horizontalHeader();
    auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    // Joins each shown name with its number from the vertical header. "A2B3C1" therefore means
    // that the rows are shown as A, B, C and that their places in the list are 2, 3 and 1.
    auto names = [&] {
        QString out;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            out += cell(d, r, BebanModel::ColNama) +
                   t->model()->headerData(r, Qt::Vertical).toString();
        return out;
    };
    // Each name with the number it has in the list.
    clickHeader(BebanModel::ColNama);
    EXPECT_EQ(names(), "A2B3C1");
    clickHeader(BebanModel::ColNama);
    EXPECT_EQ(names(), "C1B3A2");
    clickHeader(BebanModel::ColPu);
    // By Pu upwards: A with 600, C with 1000, B with 3000. This order is by value; the edit and
    // the deletion that follow are made in it.
    EXPECT_EQ(names(), "A2C1B3");
    EXPECT_EQ(dir.read("beban.csv"), listed);

    // An edit and a delete in the sorted view reach the load they were made on.
    t->model()->setData(t->model()->index(0, BebanModel::ColMu), "-400");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nC,1000,100\r\nA,600,-400\r\nB,3000,200\r\n");
    // Row 1 of this view is C, though C is the first load of the list. Without the translation the
    // deletion would hit A, which is row 1 of the list.
    t->selectRow(1);
    d->deleteSelected();
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nA,600,-400\r\nB,3000,200\r\n");
    // The worst load is found in the sorted view too.
    QTest::mouseClick(d->buttonTerburuk(), Qt::LeftButton);
    EXPECT_EQ(cell(d, t->currentIndex().row(), BebanModel::ColNama), "A");

    // A third click on the header gives the list's own order back.
    clickHeader(BebanModel::ColPu);
    clickHeader(BebanModel::ColPu);
    // The earlier sort by Pu was the first click on this head, so the two here are the second,
    // which turns the order round, and the third, which lifts it.
    EXPECT_EQ(names(), "A1B2");
}

// Runs a table of changes, noting the file after each, then walks the same states backwards and
// forwards. The file is the witness throughout: undo and redo must save the list just as the
// changes themselves do.
TEST(LoadList, UndoAndRedoOfAddDeletePasteAndEditByKeys) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string listed = "nama,Pu,Mu\r\nG1,1000,100\r\nG2,600,-470\r\nG3,0,0\r\n";
    dir.write("beban.csv", listed);
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    QTableView* t = d->table();
    // Focus goes to the table before each key, because the shortcuts are meant for it and a button
    // clicked in between may have taken the focus.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        t->setFocus();
        QTest::keyClick(t, k, mods);
        QApplication::processEvents();
    };
    auto undo = [&] { key(Qt::Key_Z); };
    auto redo = [&] { key(Qt::Key_Y); };

    struct Step {
        const char* what;
        std::function<void()> act;
        std::string after;
    };
    const Step steps[] = {
        {"delete two rows",
         [&] {
             // Select without Clear adds the third row to the first, so the selection has a gap.
             // Deleting both is a single step of the history, and undoing it must put each back in
             // its own place, not next to each other at the end.
             t->selectRow(0);
             t->selectionModel()->select(t->model()->index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
             key(Qt::Key_Delete, Qt::NoModifier);
         },
         "nama,Pu,Mu\r\nG2,600,-470\r\n"},
        {"paste",
         [&] {
             QApplication::clipboard()->setText("P1\t5\t6\nP2\t7\t8\n");
             key(Qt::Key_V);
         },
         "nama,Pu,Mu\r\nG2,600,-470\r\nP1,5,6\r\nP2,7,8\r\n"},
        {"edit", [&] { t->model()->setData(t->model()->index(0, BebanModel::ColPu), "650"); },
         "nama,Pu,Mu\r\nG2,650,-470\r\nP1,5,6\r\nP2,7,8\r\n"},
        {"add and fill",
         [&] {
             // Three steps of the history: the new row, then each of its two numbers. The row is
             // the fourth, hence its suggested name "Beban 4".
             QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
             t->model()->setData(t->model()->index(3, BebanModel::ColPu), "1");
             t->model()->setData(t->model()->index(3, BebanModel::ColMu), "2");
         },
         "nama,Pu,Mu\r\nG2,650,-470\r\nP1,5,6\r\nP2,7,8\r\nBeban 4,1,2\r\n"},
    };
    std::vector<std::string> states{listed};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(dir.read("beban.csv"), s.after);
        states.push_back(s.after);
    }
    // Back through every state, the file following; the add-and-fill took three steps.
    const std::size_t undos[] = {3, 1, 1, 1};
    // The newest step is undone first, so the counts run opposite to the table of steps. There are
    // five states with the starting one: for i = 0 three undos lead to states[3], and for i = 3
    // the last undo leads to states[0], the file as it was at the start.
    for (std::size_t i = 0; i < std::size(undos); ++i) {
        for (std::size_t k = 0; k < undos[i]; ++k)
            undo();
        EXPECT_EQ(dir.read("beban.csv"), states[states.size() - 2 - i]) << "undo " << i;
    }
    EXPECT_EQ(t->model()->rowCount(), 3);
    EXPECT_EQ(cell(d, 2, BebanModel::ColNama), "G3");
    // The history is now used up at its beginning. Six redos follow because 3 + 1 + 1 + 1 steps
    // were undone.
    EXPECT_FALSE(d->buttonUrungkan()->isEnabled());
    // And forward again.
    for (int k = 0; k < 6; ++k)
        redo();
    EXPECT_EQ(dir.read("beban.csv"), states.back());
    EXPECT_FALSE(d->buttonUlangi()->isEnabled());
    // A paste's problems go with the paste.
    QApplication::clipboard()->setText("Q\tx\t1\n");
    key(Qt::Key_V);
    EXPECT_TRUE(d->problemLine()->text().contains("Teks yang ditempel"));
    undo();
    EXPECT_FALSE(d->problemLine()->text().contains("Teks yang ditempel"));
    EXPECT_EQ(dir.read("beban.csv"), states.back());
    // A new change after an undo drops what could have been redone.
    undo();
    // The undo before this took back the last number of "Beban 4", which could still have been
    // redone. Adding a row starts a new branch, so that redo is gone.
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    EXPECT_FALSE(d->buttonUlangi()->isEnabled());
    QTest::mouseClick(d->buttonUrungkan(), Qt::LeftButton);
    // There were four rows, the button made five, and undoing it gives four again.
    EXPECT_EQ(t->model()->rowCount(), 4);
}

// Uses the model alone, without a window. Each text would be split wrongly if the separator were
// sought anywhere but in the first line with content, outside its quotes: a tab in a later name,
// say, must not turn a comma text into a tab text.
TEST(LoadList, APastesSeparatorIsDecidedByItsFirstLine) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"tabs", "A\t1\t2\nB\t3\t4\n", {"A", "B"}},
        {"a tab in a later cell of a CSV text", "A,1,2\n\"B\tC\",3,4\n", {"A", "B\tC"}},
        {"blank lines before a tab-separated first line", "\n\nA\t1\t2\n", {"A"}},
        {"semicolons", "A;1;2\nB;3;4\n", {"A", "B"}},
        {"a semicolon inside the quotes of a CSV text", "\"A;B\",1,2\n", {"A;B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BebanModel m(NumberStyle::reference());
        // An empty result means that the paste had nothing to report, so a wrong split that left
        // bad cells would already fail here, before the names are compared.
        EXPECT_TRUE(m.paste(QString::fromUtf8(c.text)).isEmpty());
        ASSERT_EQ(m.rowCount(), static_cast<int>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(m.nama(static_cast<int>(i)), QString::fromUtf8(c.names[i]));
    }
}

// With semicolons between the cells, a comma is free to be the decimal sign: "1500,5" becomes
// 1500.5. The values compare exactly because halves and quarters have an exact binary form.
TEST(LoadList, SemicolonsWithDecimalCommasAreRowsOfNumbers) {
    BebanModel m(commaStyle());
    EXPECT_TRUE(m.paste(QStringLiteral("B1;1500,5;200,25\r\nB2;1600;-210,5\r\n")).isEmpty());
    const std::vector<Beban> loads = m.loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].nama, "B1");
    EXPECT_EQ(loads[0].Pu, 1500.5);
    EXPECT_EQ(loads[0].Mu, 200.25);
    EXPECT_EQ(loads[1].Mu, -210.5);
}

// The same text reaches the model by two ways, and both must give the same reason. A paste returns
// its notes, while typing returns none, so the reasons of the bad cells are added to the notes and
// all are checked alike.
TEST(LoadList, AnAmbiguousNumberIsCalledAmbiguousWhereverItComesFrom) {
    struct Case {
        const char* what;
        std::function<QStringList(BebanModel&)> enter;
    };
    const Case cases[] = {
        {"pasted", [](BebanModel& m) { return m.paste(QStringLiteral("B1;3.000;200\n")); }},
        {"typed",
         [](BebanModel& m) {
             // Mu is filled first, so that Pu is the single bad cell left and the count of one
             // holds for the typed case as well.
             m.addRow();
             m.setData(m.index(0, BebanModel::ColMu), "200");
             m.setData(m.index(0, BebanModel::ColPu), "3.000");
             return QStringList();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BebanModel m(commaStyle());
        QStringList notes = c.enter(m);
        notes << m.badCellReasons();
        ASSERT_EQ(m.badCellCount(), 1);
        for (const QString& n : notes) {
            EXPECT_TRUE(n.contains("\"3.000\" ambigu")) << n.toStdString();
            EXPECT_TRUE(n.contains("3000")) << n.toStdString();
            EXPECT_FALSE(n.contains("bukan bilangan terhingga")) << n.toStdString();
        }
    }
}

// Adding a row has to open its name cell for typing straight away. The test presses nothing in
// between and finds the editor by the focus.
TEST(LoadList, AfterTambahTypingGoesIntoTheNewRow) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n");
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    EXPECT_TRUE(d->table()->isAncestorOf(editor));
    // No text is selected first, yet the name ends up as "K1" alone. The suggested name must
    // therefore give way to the first key.
    QTest::keyClicks(editor, "K1");
    QTest::keyClick(editor, Qt::Key_Tab);
    // Tab closes one editor and opens that of the next cell, so the widget with the focus is asked
    // for again each time; the pointer from before must not be used any more.
    QTest::keyClicks(QApplication::focusWidget(), "1500");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "200");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(d, 1, BebanModel::ColNama), "K1");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nG1,1000,100\r\nK1,1500,200\r\n");
}

// The same bad cell, "2OO" with two letters O, is met three times: on accepting the dialog, on
// rejecting it and on closing the window. Each asks once, and the answer decides whether closing
// goes on and what becomes of the row.
TEST(LoadList, ClosingWithCellsThatAreNotNumbersAsksNamingThem) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string listed = "nama,Pu,Mu\r\nG1,1000,100\r\n";
    dir.write("beban.csv", listed);
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    QAbstractItemModel* m = d->table()->model();
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    m->setData(m->index(1, BebanModel::ColPu), "1500");
    m->setData(m->index(1, BebanModel::ColMu), "2OO");
    const std::string withBad = listed + "Beban 2,1500,2OO\r\n";
    EXPECT_EQ(dir.read("beban.csv"), withBad);

    // The dialog: "Perbaiki" keeps it open at the cell.
    win.answers = {0};
    d->accept();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(win.asked.size(), 1u);
    EXPECT_TRUE(win.asked[0].text.contains("Baris 2, kolom Mux: \"2OO\" bukan bilangan"))
        << win.asked[0].text.toStdString();
    // After "Perbaiki" the current cell is the bad one itself, so that the user can correct it at
    // once.
    EXPECT_EQ(d->table()->currentIndex().row(), 1);
    EXPECT_EQ(d->table()->currentIndex().column(), static_cast<int>(BebanModel::ColMu));
    // "Tutup, perbaiki nanti" closes with the row kept and the file as it was.
    win.answers = {2};
    d->reject();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(win.w->loadList()->rowCount(), 2);
    EXPECT_EQ(dir.read("beban.csv"), withBad);

    // The window: "Perbaiki" keeps it open and shows the cell; "Simpan tanpa baris yang
    // salah" saves the rest.
    win.answers = {0};
    EXPECT_FALSE(win.w->close());
    EXPECT_TRUE(d->isVisible());
    // Three questions so far, one from accept, one from reject and one from the window. This shows
    // that rejecting the dialog does not slip past the check.
    ASSERT_EQ(win.asked.size(), 3u);
    EXPECT_TRUE(win.asked[2].text.contains("Baris 2, kolom Mux"));
    EXPECT_EQ(win.asked[2].answers[1], "Simpan tanpa baris yang salah");
    win.answers = {1};
    // Answer 1 removes the row from the list as well as from the file, so both are back to G1
    // alone and the window may close.
    EXPECT_TRUE(win.w->close());
    EXPECT_EQ(dir.read("beban.csv"), listed);
    EXPECT_EQ(win.w->loadList()->rowCount(), 1);

    // After a restart nothing unfinished shows as a load.
    Window again(dir);
    EXPECT_EQ(again.w->loadList()->rowCount(), 1);
}

// The row has a Pu but no Mu, so it counts as unfinished. Answer 1 in the dialog deletes it, and
// closing the window then has no reason to ask: the count of questions stays at one.
TEST(LoadList, HapusBarisYangSalahRemovesTheUnfinishedRowsOnClosingTheDialog) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton);
    QAbstractItemModel* m = d->table()->model();
    m->setData(m->index(0, BebanModel::ColPu), "1500");
    win.answers = {1};
    d->accept();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(win.w->loadList()->rowCount(), 0);
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\n");
    // Nothing left to ask about.
    EXPECT_TRUE(win.w->close());
    EXPECT_EQ(win.asked.size(), 1u);
}

// A paste has the file's limits: beyond them it is refused whole, named, and adds
// nothing; a huge magnitude marks its cell as the file refuses it.
TEST(LoadList, APasteHasTheLimitsOfTheFile) {
    std::string lines;
    // Two lines beyond the limit. Each line holds two numbers and no name, which would be a valid
    // load, so nothing but the number of lines can be at fault.
    for (std::size_t i = 0; i < MAX_BEBAN + 2; ++i)
        lines += "1,2\n";
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"too many lines", lines, "paling banyak 100000 beban"},
        {"too many columns", std::string(1 << 20, ','), "kolom 17: paling banyak 16 kolom"},
        {"too large", std::string(MAX_BEBAN_BYTES + 1, '\n'), "lebih besar dari 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new model, so that a row count of zero proves the paste added nothing,
        // not even the lines before the limit was reached.
        BebanModel model(NumberStyle::reference());
        const QStringList problems = model.paste(QString::fromStdString(c.text));
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].startsWith("Teks yang ditempel, ")) << problems[0].toStdString();
        EXPECT_TRUE(problems[0].contains(c.says)) << problems[0].toStdString();
        EXPECT_EQ(model.rowCount(), 0);
    }
    BebanModel model(NumberStyle::reference());
    model.paste("G1,1e308,1\nG2,1e9,-1e9\n");
    ASSERT_EQ(model.rowCount(), 2);
    // 1e308 is a finite number but above the bound of 1e9, so it is marked and its row is left out
    // of loads(). G2 has exactly 1e9 and -1e9: the bound itself is allowed, for either sign.
    EXPECT_EQ(model.badCellCount(), 1);
    EXPECT_EQ(model.loads().size(), 1u);
    EXPECT_EQ(model.badCellReasons().join("\n").toStdString(),
              "Baris 1, kolom Pu: \"1e308\" di luar batas: besarnya paling banyak 1000000000 "
              "(kN atau kN·m).");
    // A bad cell after a name over two lines is named by its own line, visibly.
    const QStringList problems = model.paste(QString::fromUtf8("\"G3\nkiri\",1\0"
                                                               "2,5\n",
                                                               16));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(
        QString::fromUtf8("Teks yang ditempel, baris 2, kolom Pu: \"1\xE2\x90\x80"
                          "2\" bukan bilangan")))
        << problems[0].toStdString();
}

// Sends the header the event that a resting mouse would cause, which avoids waiting for the
// tooltip delay. sendEvent returns after the event was handled, so the text can be read
// immediately.
QString headerTip(BebanDialog* d, int column) {
    QHeaderView* header = d->table()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &help);
    return QToolTip::text();
}

// Keeps apart two reasons for a missing ratio. A load above the curve has been checked and reads
// "di luar" in the axial column, while a row without numbers has not been checked and stays blank.
// A dash is used for neither, since it would not say which of them applies.
TEST(LoadList, TheHeadsExplainEachRatioAndAMissingRatioReadsDiLuar) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    // Far above the cap: a radial ratio, no axial one; a bad cell: no check at all.
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\nterlalu tinggi,20000,10\r\n");
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    struct Case {
        int column;
        std::vector<const char*> words;
    };
    const Case cases[] = {
        {BebanModel::ColPu, {"kN", "tekan positif"}},
        {BebanModel::ColMu, {"kN·m", "besarnya"}},
        {BebanModel::ColRadial, {"|OL| / |OC|", "eksentrisitas tetap", "lebih dari 1"}},
        {BebanModel::ColAksial, {"|Mu| / φMn(Pu)", "beban aksial yang sama", "\"di luar\""}},
        {BebanModel::ColStatus, {"AMAN", "D/C radial paling besar 1"}},
    };
    for (const Case& c : cases) {
        const QString tip = headerTip(d, c.column);
        for (const char* w : c.words)
            EXPECT_TRUE(tip.contains(QString::fromUtf8(w)))
                << c.column << ": " << tip.toStdString();
    }
    EXPECT_EQ(cell(d, 1, BebanModel::ColAksial), "di luar");
    EXPECT_NE(cell(d, 1, BebanModel::ColRadial), "di luar");
    QTest::mouseClick(d->buttonTambah(), Qt::LeftButton); // a row without numbers
    for (int row = 0; row < d->table()->model()->rowCount(); ++row)
        for (int col = 0; col < BebanModel::ColumnCount; ++col)
            EXPECT_FALSE(cell(d, row, col).contains(QString::fromUtf8("–"))) << row << "," << col;
    EXPECT_EQ(cell(d, 2, BebanModel::ColRadial), QString());
}

// A first line is taken for heads when none of its number cells holds a number; one valid number
// makes it a load with a bad cell. The file's own header is skipped without a note, because
// nothing in it needs explaining, while foreign heads are named so that a load lost by mistake
// would be noticed.
TEST(LoadList, APastedHeaderRowIsSkippedWithANote) {
    struct Case {
        const char* what;
        const char* text;
        int rows;
        bool note; // the first line is named as skipped heads
    };
    const Case cases[] = {
        {"a spreadsheet's heads", "Kombinasi\tP (kN)\tM (kN·m)\nA\t100\t10\n", 1, true},
        {"heads of Pu and Mu alone", "P,M\n100,10\n200,20\n", 2, true},
        {"the file's own header", "nama,Pu,Mu\nA,100,10\n", 1, false},
        {"a first load", "A\t100\t10\nB\t200\t20\n", 2, false},
        {"a first load with one bad number", "A\tabc\t10\n", 1, false},
        {"heads further down are data", "A,100,10\nnama,P,M\n", 2, false},
        {"a first load separated by semicolons", "B1;1500,5;200\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BebanModel m(NumberStyle::reference());
        const QStringList problems = m.paste(QString::fromUtf8(c.text));
        EXPECT_EQ(m.rowCount(), c.rows);
        EXPECT_EQ(problems.join('\n').contains("dibaca sebagai judul kolom dan dilewati"), c.note)
            << problems.join('\n').toStdString();
    }
}

// The notes of a paste belong to its rows. Deleting the bad row or undoing the paste has to clear
// them, or the problem line would speak of cells that no longer exist.
TEST(LoadList, WhatAPasteSaidGoesWhenItsRowsGo) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    BebanDialog* d = win.openByMenu();
    QTableView* t = d->table();
    d->pasteText(QStringLiteral("Kombinasi\tP\tM\nA\t1000\t100\nB\tabc\t10\n"));
    ASSERT_EQ(t->model()->rowCount(), 2);
    // Two notes from one paste: the skipped heads, named with their words, and the cell "abc".
    // Both have to disappear when the second row goes, although the row A from the same paste
    // stays.
    QString note = d->problemLine()->text();
    EXPECT_TRUE(note.contains("baris 1 (Kombinasi, P, M) dibaca sebagai judul kolom"))
        << note.toStdString();
    EXPECT_TRUE(note.contains("\"abc\"")) << note.toStdString();

    // The row with the bad cell deleted by key: no word of it, nor of the paste, stays.
    t->setFocus();
    t->selectRow(1);
    QTest::keyClick(t, Qt::Key_Delete);
    ASSERT_EQ(t->model()->rowCount(), 1);
    note = d->problemLine()->text();
    EXPECT_FALSE(note.contains("abc")) << note.toStdString();
    EXPECT_FALSE(note.contains("judul kolom")) << note.toStdString();

    // Undoing a paste takes its rows and its words away too.
    d->pasteText(QStringLiteral("C\txyz\t5\n"));
    EXPECT_TRUE(d->problemLine()->text().contains("xyz"));
    QTest::mouseClick(d->buttonUrungkan(), Qt::LeftButton);
    EXPECT_EQ(t->model()->rowCount(), 1);
    EXPECT_FALSE(d->problemLine()->text().contains("xyz"))
        << d->problemLine()->text().toStdString();
}

// The recorded drawing of the diagram, read back call by call.
RecordingSurface replayed(const Window& win) {
    // The drawing kept by the picture is played into a recorder, which gives the calls with their
    // texts and their positions in user coordinates. The checks can then compare loads directly,
    // with no reading of pixels.
    RecordingSurface s;
    win.w->form()->picture1()->record().replay(s);
    return s;
}

// Collects the texts printed at an anchor. In these diagrams the name beside the chosen load is
// printed that way, so an empty result means that no load is marked.
std::vector<std::string> anchoredTexts(const RecordingSurface& s) {
    std::vector<std::string> out;
    for (const SurfaceCall& c : s.callsOf(SurfaceOp::PrintAnchored))
        out.push_back(c.text);
    return out;
}

// The choice in the table and the picture are linked: the current row puts a name and a ring on
// the diagram, and a marker under the mouse names its load. The test follows one load through a
// click, a key, a sort and a deletion.
TEST(LoadList, TheChosenLoadIsMarkedWithItsNameAndAMarkerNamesItsLoadOnHover) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n\"G2\ngempa\",600,-470\r\n");
    Window win(dir);
    EXPECT_TRUE(anchoredTexts(replayed(win)).empty());
    BebanDialog* d = win.openByMenu();
    QTableView* t = d->table();

    // A click on the second row, as a person makes it.
    const QRect second = t->visualRect(t->model()->index(1, BebanModel::ColNama));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, second.center());
    QApplication::processEvents();
    EXPECT_EQ(d->currentLoad(), 1);
    RecordingSurface s = replayed(win);
    // The name has a line break in the file but is printed on one line, with a blank in its place.
    EXPECT_EQ(anchoredTexts(s), std::vector<std::string>{"G2 gempa"});
    const std::vector<SurfaceCall> rings = s.callsOf(SurfaceOp::DrawCircleAt);
    ASSERT_FALSE(rings.empty());
    // The moment of the load is -470, but the marker stands at +470, since the diagram plots the
    // size of the moment. The hover below has to aim at the positive side for the same reason.
    EXPECT_DOUBLE_EQ(rings.back().args[0], 470); // around the marker, at |Mu|
    EXPECT_DOUBLE_EQ(rings.back().args[1], 600);

    // Another row moves the mark; a sort keeps it on the same load.
    QTest::keyClick(t, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(anchoredTexts(replayed(win)), std::vector<std::string>{"G1"});
    // G1 and G2 change places in the view here. The mark stays with G1, so it has to be tied to
    // the load and not to the row number on the screen.
    t->sortByColumn(BebanModel::ColRadial, Qt::DescendingOrder);
    QApplication::processEvents();
    EXPECT_EQ(anchoredTexts(replayed(win)), std::vector<std::string>{"G1"});

    // Hovering a marker names its load and ratios; beside the markers nothing shows.
    SurfaceWidget* area = win.w->form()->picture1();
    const SurfaceState& st = area->record().state();
    const QSize size = area->logicalSize();
    // Turns a moment and an axial load into a pixel of the widget, by linear interpolation between
    // the corners of the user scale. P = y1 gives the top edge and P = y2 the bottom, so the
    // upward axis needs no separate treatment. The contents rectangle adds the offset of the
    // frame.
    auto pixelOf = [&](double M, double P) {
        return area->contentsRect().topLeft() +
               QPoint(static_cast<int>(std::lround((M - st.x1) / (st.x2 - st.x1) * size.width())),
                      static_cast<int>(std::lround((P - st.y1) / (st.y2 - st.y1) * size.height())));
    };
    auto hover = [&](QPoint at) {
        // The former tip is dismissed first, and a tip that is not visible counts as an empty
        // text, so that one hover does not report the words of another.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(pixelOf(300, 4000)), QString());
    // Aims two pixels to the right of the marker's centre and one above it: the mouse need not hit
    // the exact point.
    const QString tip = hover(pixelOf(470, 600) + QPoint(2, -1));
    EXPECT_TRUE(tip.contains("G2")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("D/C radial")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("TIDAK AMAN")) << tip.toStdString();
    EXPECT_TRUE(hover(pixelOf(100, 1000)).contains("G1"));

    // Deleting the chosen load takes its mark away.
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Delete);
    QApplication::processEvents();
    // Another row may become the current one after the deletion and carry a mark of its own. The
    // test therefore asks that G1 is gone, not that no name is left.
    for (const std::string& text : anchoredTexts(replayed(win)))
        EXPECT_NE(text, "G1");
}

TEST(LoadDialogPlace, BesideTheWindowElseLeftOfItElseRightOfTheDiagram) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect window, keep, available;
        QSize size;
        QPoint want;
    };
    // The window's right edge is at 100 + 670 = 770, and 770 + 700 fits into 1920, so the dialog
    // goes there. In the second case it would end at 2570, so it goes to 1200 - 700 = 500. In the
    // third neither side has room, and x is held at 1024 - 700 = 324. In the last the height is
    // held at 1080 - 460 = 620.
    const Case cases[] = {
        {"room on the right", QRect(100, 50, 670, 580), QRect(103, 80, 475, 520), screen,
         QSize(700, 460), QPoint(770, 50)},
        {"room on the left only", QRect(1200, 50, 670, 580), QRect(1203, 80, 475, 520), screen,
         QSize(700, 460), QPoint(500, 50)},
        {"no room: over the form's fields", QRect(0, 0, 670, 580), QRect(3, 30, 475, 520),
         QRect(0, 0, 1024, 768), QSize(700, 460), QPoint(324, 0)},
        {"kept on the screen's height", QRect(100, 700, 670, 580), QRect(103, 730, 475, 520),
         screen, QSize(700, 460), QPoint(770, 620)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = besidePlace(c.window, c.keep, c.size, c.available);
        EXPECT_EQ(at, c.want);
        EXPECT_TRUE(c.available.contains(QRect(at, c.size)));
    }
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

// One bad cell in "beban.csv" no longer empties the list: every row is loaded, the bad
// cell marked as a paste marks it and named, its row left out of the checks; the first
// edit keeps every row, the bad cell as written, and a restart marks it again.
TEST(LoadListFile, ABadCellLoadsEveryRowAndKeepsItsText) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\nG2,15OO,200\r\nG3,500,900\r\n");
    Window win(dir);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("Berkas \"beban.csv\", baris 3, kolom 2 (Pu): "
                                         "\"15OO\" bukan bilangan"))
        << win.messages[0].toStdString();
    const BebanModel* m = win.w->loadList();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->index(1, BebanModel::ColPu).data().toString(), "15OO");
    EXPECT_TRUE(m->index(1, BebanModel::ColPu).data(Qt::BackgroundRole).isValid());
    // No check exists for the row with the bad cell, but its neighbours on both sides have theirs:
    // one wrong cell does not stop the others.
    EXPECT_FALSE(m->check(1));
    EXPECT_TRUE(m->check(0));
    EXPECT_EQ(m->index(2, BebanModel::ColStatus).data().toString(), "TIDAK AMAN");
    EXPECT_EQ(m->badCellCount(), 1);

    BebanDialog* d = win.openByMenu();
    QAbstractItemModel* view = d->table()->model();
    view->setData(view->index(0, BebanModel::ColMu), "120");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nG1,1000,120\r\nG2,15OO,200\r\nG3,500,900\r\n");
    // The three are default.txt, Kolom.out and beban.csv. A file with a bad cell is not a refused
    // one, so no copy is put aside when it is saved.
    EXPECT_EQ(dir.entryCount(), 3u); // nothing moved aside

    Window again(dir);
    EXPECT_EQ(again.w->loadList()->rowCount(), 3);
    EXPECT_EQ(again.w->loadList()->badCellCount(), 1);
}

// A list that another program (or a second window) replaced since it was read is not
// overwritten by the next edit: the window says so and shows the file's list.
TEST(LoadListFile, AFileChangedByAnotherWriterIsReloadedNotOverwritten) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n");
    Window win(dir);
    Window second(dir);
    // The second window is told that the folder is already open elsewhere, but it still loads the
    // list and may change it. The first window hears nothing yet, which is why its next save has
    // to look at the file.
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_TRUE(second.messages[0].contains("Jendela Kolom lain sudah membuka folder"))
        << second.messages[0].toStdString();
    EXPECT_TRUE(win.messages.empty());

    // The second window adds a load; the first, still with the old list, edits another.
    second.w->loadList()->setData(second.w->loadList()->index(0, BebanModel::ColMu), "110");
    const std::string others = dir.read("beban.csv");
    ASSERT_EQ(others, "nama,Pu,Mu\r\nG1,1000,110\r\n");
    BebanDialog* d = win.openByMenu();
    QAbstractItemModel* view = d->table()->model();
    view->setData(view->index(0, BebanModel::ColPu), "1200");
    EXPECT_EQ(dir.read("beban.csv"), others);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("sudah diubah program lain"))
        << win.messages[0].toStdString();
    // The edit to 1200 is given up with the old list, and the window now shows the other writer's
    // 110. The user has to make the edit again, this time on rows that match the file.
    EXPECT_EQ(win.w->loadList()->index(0, BebanModel::ColMu).data().toString(), "110");
    EXPECT_TRUE(win.w->statusText().contains("beban.csv diubah program lain"));
    // Now from the file as it is, the next edit is written.
    view->setData(view->index(0, BebanModel::ColPu), "1200");
    // Holds both changes, the 1200 of this window and the 110 of the other, so neither writer's
    // work is lost.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nG1,1200,110\r\n");

    // Replaced whole by another program (a new inode), and removed: the same.
    dir.write("lain.csv", "nama,Pu,Mu\r\nX,1,2\r\n");
    std::filesystem::rename(dir.path() / "lain.csv", dir.path() / "beban.csv");
    // The file now has another list under the same name. The edit is again dropped in favour of
    // what is on the disk, and the list shows X.
    view->setData(view->index(0, BebanModel::ColPu), "1300");
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nX,1,2\r\n");
    EXPECT_EQ(win.w->loadList()->nama(0), "X");
}

// "Buka daftar beban…" takes any CSV file as the list, which becomes the folder's
// beban.csv; "Simpan daftar beban sebagai…" writes the list, bad cells as typed, elsewhere.
TEST(LoadListFile, OpenAndSaveAsAnyCsvFile) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,1000,100\r\n");
    const TempFolder elsewhere;
    elsewhere.write("proyek.csv", "nama,Pu,Mux,Muy\nP1,800,90,40\nP2,x,1,1\n");
    Window win(dir);
    std::deque<QString> names;
    std::vector<std::pair<bool, QString>> asked;
    // Stands in for the file dialog: it notes whether a name for saving or for opening is wanted
    // and hands out the next one from the queue. An empty queue gives an empty name, which means
    // that the user cancelled.
    win.w->setFileNameHook([&](bool save, const QString& suggested) {
        asked.push_back({save, suggested});
        const QString n = names.empty() ? QString() : names.front();
        if (!names.empty())
            names.pop_front();
        return n;
    });
    auto trigger = [&](const char* objectName, const char* text) {
        // Leaves the lambda as soon as the action has been triggered, so the failure after the
        // loop is reached just when the menu has no entry of that name.
        for (QAction* a : win.w->menuBeban()->actions())
            if (a->objectName() == objectName) {
                EXPECT_EQ(a->text(), QString::fromUtf8(text));
                a->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << objectName;
    };
    // Cancelled: nothing changes.
    trigger("actionBukaDaftarBeban", "B&uka daftar beban…");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].first);
    EXPECT_EQ(win.w->loadList()->rowCount(), 1);

    names = {QString::fromStdString((elsewhere.path() / "proyek.csv").string())};
    trigger("actionBukaDaftarBeban", "B&uka daftar beban…");
    ASSERT_EQ(win.w->loadList()->rowCount(), 2);
    // The four heads with Mux and Muy make the list biaxial. From then on beban.csv is written
    // with four columns as well, and with CR LF although the opened file had bare line feeds.
    EXPECT_TRUE(win.w->loadList()->biaksial());
    EXPECT_EQ(win.w->loadList()->badCellCount(), 1);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("\"proyek.csv\", baris 3"))
        << win.messages[0].toStdString();
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mux,Muy\r\nP1,800,90,40\r\nP2,x,1,1\r\n");

    names = {QString::fromStdString((elsewhere.path() / "salinan.csv").string())};
    trigger("actionSimpanDaftarBeban", "&Simpan daftar beban sebagai…");
    EXPECT_TRUE(asked.back().first);
    // The copy is byte for byte what beban.csv holds, the unfinished "x" included.
    EXPECT_EQ(elsewhere.read("salinan.csv"), dir.read("beban.csv"));

    // A file that is refused as a whole leaves the list as it was, and says why.
    elsewhere.write("rusak.csv", "Pu;Mu\n1;2\n");
    // The file written above separates its cells with semicolons. A paste accepts that, but a list
    // file is refused for it, and the two rows from before stay.
    names = {QString::fromStdString((elsewhere.path() / "rusak.csv").string())};
    trigger("actionBukaDaftarBeban", "B&uka daftar beban…");
    EXPECT_EQ(win.w->loadList()->rowCount(), 2);
    ASSERT_EQ(win.messages.size(), 2u);
    EXPECT_TRUE(win.messages[1].contains("Daftar beban tidak diubah"))
        << win.messages[1].toStdString();
}

} // namespace
} // namespace kolom
