// The design search in the window: "Rancang" → "Pilih tulangan…", the ranked table,
// the drawn layout and its ratios, "Pakai", cancelling a running search, and the
// report's page of a current search.

#include "engine/rancang.h"
#include "main_window_under_test.h"
#include "pdf_tools.h"
#include "recording_surface.h"
#include "temp_folder.h"
#include "ui/beban_model.h"
#include "ui/form1.h"
#include "ui/main_window.h"
#include "ui/rancang_dialog.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace kolom {
namespace {

using testing::TempFolder;

// The stored inputs the window starts from. The tests below rely on dia being 22, nx and ny both
// 4, and fc 30; the bar layout sits in the last three values of the first line.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";
// The same two loads as G1 and G2 in the first test's p.beban. The list has no Muy column, so
// there they carry a Muy of 0.
const std::string twoLoads = "nama,Pu,Mu\r\nG1,2000,300\r\nG2,3000,100\r\n";

// A started main window over a temporary folder, with the stored inputs and a load list already in
// place.
class Window : public testing::MainWindowUnderTest {
public:
    // Both files must exist before startUp(), which reads them. An empty loads string writes no
    // "beban.csv", which gives the window an empty load list.
    Window(const TempFolder& dir, const std::string& loads) : MainWindowUnderTest(dir.path()) {
        dir.write("default.txt", workedInputs);
        if (!loads.empty())
            dir.write("beban.csv", loads);
        startUp();
    }
    // Reaches the dialog the way a user does, through the menu entry, so the entry's wiring is
    // tested too. Each call also starts a search when there are loads to search for, which is how
    // the tests below start a second one. Returns null when the action is missing, so callers
    // assert on the result.
    RancangDialog* openByMenu() {
        EXPECT_EQ(w->menuRancang()->title(), QStringLiteral("&Rancang"));
        QAction* action = nullptr;
        for (QAction* a : w->menuRancang()->actions())
            if (a->objectName() == "actionPilihTulangan")
                action = a;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null is handed to the caller.
        EXPECT_NE(action, nullptr);
        if (!action)
            return nullptr;
        EXPECT_EQ(action->text(), QString::fromUtf8("&Pilih tulangan…"));
        action->trigger();
        QApplication::processEvents();
        return w->designDialog();
    }
};

// Lets the window's events run until the search has ended.
bool waitForSearch(RancangDialog& d, int ms = 20000) {
    // The wait is bounded by ms: a search that hangs gives false and fails the caller's assertion
    // instead of blocking the test program. QTest::qWait keeps the event loop turning between the
    // checks, which a plain sleep would not do.
    QElapsedTimer t;
    t.start();
    while (d.sedangMencari() && t.elapsed() < ms)
        QTest::qWait(5);
    // One more pass over the queue, so that events still pending when the loop ends are handled
    // before a caller reads the table or the labels.
    QApplication::processEvents();
    return !d.sedangMencari();
}

// The bars the section area shows.
std::size_t barsDrawn(const SurfaceWidget& area) {
    // Replays the area's recorded drawing into a test surface and counts the circles. Each bar is
    // drawn as one circle, so the count can be compared with a layout's jumlah.
    RecordingSurface r;
    area.record().replay(r);
    return r.callsOf(SurfaceOp::DrawCircleAt).size();
}

QString cell(const QTableWidget& t, int row, int col) {
    const QTableWidgetItem* item = t.item(row, col);
    return item ? item->text() : QString();
}

// Follows one search from the menu to the recalculated result. The expected rows come from calling
// rancang() directly on the form's record, so the test holds no fixed layouts and checks only that
// the dialog passes on and shows what the engine finds.
TEST(RancangDialogTest, ShowsTheRankedLayoutsAndPakaiFillsTheFields) {
    TempFolder dir;
    Window win(dir, twoLoads);
    RancangDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    ASSERT_TRUE(waitForSearch(*d));

    // The same rows as the search itself gives.
    PermintaanRancang p;
    p.data = win.form()->record();
    p.beban = {{"G1", 2000, 300, 0}, {"G2", 3000, 100, 0}};
    const HasilRancang expected = rancang(p);
    // The checks below need a layout that carries both loads: the rows are expected to read AMAN
    // and "Pakai" to be enabled.
    ASSERT_TRUE(expected.adaAman);
    QTableWidget* t = d->table();
    // Must stop the test on a mismatch, because the loop uses the table's row number as an index
    // into expected.baris.
    ASSERT_EQ(t->rowCount(), static_cast<int>(expected.baris.size()));
    for (int r = 0; r < t->rowCount(); ++r) {
        const BarisRancang& e = expected.baris[static_cast<std::size_t>(r)];
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(*t, r, 0), QString::number(r + 1));
        EXPECT_EQ(cell(*t, r, 1).toDouble(), e.tata.dia);
        EXPECT_EQ(cell(*t, r, 2).toInt(), e.tata.nx);
        EXPECT_EQ(cell(*t, r, 3).toInt(), e.tata.ny);
        EXPECT_EQ(cell(*t, r, 4).toInt(), e.jumlah);
        EXPECT_EQ(cell(*t, r, 9), QStringLiteral("AMAN"));
    }
    EXPECT_EQ(d->progress()->value(), d->progress()->maximum());
    EXPECT_FALSE(d->buttonBatalkan()->isEnabled());
    EXPECT_NE(d->summary()->text().indexOf("memikul semua 2 beban"), -1)
        << d->summary()->text().toStdString();

    // The first row is selected and drawn; another row draws another section.
    EXPECT_EQ(t->currentRow(), 0);
    EXPECT_EQ(barsDrawn(*d->section()), static_cast<std::size_t>(expected.baris[0].jumlah));
    EXPECT_NE(d->ratios()->text().indexOf(QString::fromUtf8("ρ = ")), -1);
    // Counted from zero, so this is the row numbered 7 in the first column. It is away from row 0,
    // which is already selected, so the click has to change the selection.
    const int pick = 6;
    const BarisRancang& chosen = expected.baris[pick];
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the table itself.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->visualRect(t->model()->index(pick, 2)).center());
    QApplication::processEvents();
    EXPECT_EQ(t->currentRow(), pick);
    EXPECT_EQ(barsDrawn(*d->section()), static_cast<std::size_t>(chosen.jumlah));
    EXPECT_NE(d->ratios()->text().indexOf(QStringLiteral("%1 D").arg(chosen.jumlah)), -1)
        << d->ratios()->text().toStdString();

    // "Pakai": the fields as if typed, the results stale until the button.
    ASSERT_TRUE(d->buttonPakai()->isEnabled());
    QTest::mouseClick(d->buttonPakai(), Qt::LeftButton);
    QApplication::processEvents();
    Form1* f = win.form();
    EXPECT_EQ(f->textField(Field::dia)->text().toDouble(), chosen.tata.dia);
    EXPECT_EQ(f->textField(Field::nx)->text().toInt(), chosen.tata.nx);
    EXPECT_EQ(f->textField(Field::ny)->text().toInt(), chosen.tata.ny);
    EXPECT_EQ(f->command1()->text(), QString::fromUtf8(CAPTION_STALE));
    // The start-up calculation used 22 and is still the last result, although the dia field
    // already holds the chosen diameter.
    EXPECT_EQ(f->lastResult()->data.dia, 22) << "nothing recalculated yet";
    win.press();
    EXPECT_EQ(f->command1()->text(), QString::fromUtf8(CAPTION_FRESH));
    EXPECT_EQ(f->lastResult()->data.dia, chosen.tata.dia);
    EXPECT_EQ(f->lastResult()->data.nx, chosen.tata.nx);
    EXPECT_EQ(f->lastResult()->data.ny, chosen.tata.ny);
    EXPECT_NE(dir.read("default.txt").find(QString::number(chosen.tata.nx).toStdString()),
              std::string::npos);
}

// "Pakai" is one edit of the three fields: one undo gives all three back as they were.
TEST(RancangDialogTest, PakaiIsOneEditToUndo) {
    TempFolder dir;
    Window win(dir, twoLoads);
    Form1* f = win.form();
    const Field fields[] = {Field::dia, Field::nx, Field::ny};
    std::vector<QString> before;
    for (Field x : fields)
        before.push_back(f->textField(x)->text());
    RancangDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitForSearch(*d));
    ASSERT_TRUE(d->buttonPakai()->isEnabled());
    QTest::mouseClick(d->buttonPakai(), Qt::LeftButton);
    QApplication::processEvents();
    // The action's text names the step that would be undone, so this shows that "Pakai" is on top
    // of the undo stack before it is triggered.
    ASSERT_EQ(win.w->undoAction()->text(), "&Urungkan pakai tulangan");
    win.w->undoAction()->trigger();
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(f->textField(fields[i])->text(), before[i]) << i;
    EXPECT_EQ(f->record(), f->lastResult()->data);
    // Nothing is left to undo after one step. Had the three fields been recorded as separate
    // edits, two would remain and the action would still be enabled.
    EXPECT_FALSE(win.w->undoAction()->isEnabled());
}

// A first, real search fills the table. The search function is then replaced by one that cannot
// finish by itself, so the cancelling does not depend on how fast the machine is.
TEST(RancangDialogTest, CancelStopsARunningSearchAndTheWindowStaysResponsive) {
    TempFolder dir;
    Window win(dir, twoLoads);
    RancangDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitForSearch(*d));
    const int rowsBefore = d->table()->rowCount();
    ASSERT_GT(rowsBefore, 0);

    // A search that only ends when it is told to stop.
    std::atomic<bool> running{false};
    // Stands in for the engine and keeps its contract: report progress through k, and when k
    // returns false, stop and return a result with dibatalkan set. The reported step i % 1000
    // stays below the total of 1000 however long the loop runs.
    d->setPencari([&](const PermintaanRancang&, const KemajuanRancang& k) {
        running = true;
        HasilRancang h;
        for (std::size_t i = 1;; ++i) {
            if (!k(i % 1000, 1000)) {
                h.dibatalkan = true;
                return h;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    win.openByMenu();
    EXPECT_TRUE(d->sedangMencari());
    EXPECT_TRUE(d->buttonBatalkan()->isEnabled());
    EXPECT_FALSE(d->buttonPakai()->isEnabled());
    QElapsedTimer t;
    t.start();
    // The search runs beside the window, so both its start and the first movement of the bar have
    // to be waited for, up to 5 seconds.
    while ((!running || d->progress()->value() == 0) && t.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_GT(d->progress()->value(), 0) << "the bar follows the search";
    // The window answers while the search runs: a typed value arrives at once.
    QLineEdit* fc = win.form()->textField(Field::fc);
    fc->setFocus();
    fc->selectAll();
    QTest::keyClicks(fc, QStringLiteral("35"));
    EXPECT_EQ(win.form()->record().fc, 35);
    EXPECT_TRUE(d->sedangMencari());

    QTest::mouseClick(d->buttonBatalkan(), Qt::LeftButton);
    ASSERT_TRUE(waitForSearch(*d, 5000));
    EXPECT_NE(d->summary()->text().indexOf("dibatalkan"), -1) << d->summary()->text().toStdString();
    EXPECT_EQ(d->table()->rowCount(), rowsBefore) << "the last finished search stays shown";
    EXPECT_FALSE(d->buttonBatalkan()->isEnabled());

    // Closing the dialog stops a search as well.
    win.openByMenu();
    EXPECT_TRUE(d->sedangMencari());
    d->close();
    // The search function refers to the local flag running, so the search has to end before this
    // test returns.
    EXPECT_TRUE(waitForSearch(*d, 5000));
}

// Three ways to end without a usable layout, each in its own folder and window. An empty list
// starts no search, an overload still fills the table, and refused inputs leave it empty.
TEST(RancangDialogTest, TellsWhenNothingCanBeSearchedOrNothingCarriesTheLoads) {
    {
        TempFolder dir;
        Window win(dir, "");
        RancangDialog* d = win.openByMenu();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->sedangMencari());
        EXPECT_NE(d->summary()->text().indexOf("Daftar beban kosong"), -1);
        EXPECT_EQ(d->table()->rowCount(), 0);
        EXPECT_FALSE(d->buttonPakai()->isEnabled());
    }
    {
        TempFolder dir;
        // Ten times G1 of the usual list (2000 and 300), more than any layout in this section
        // carries. The table then still offers JUMLAH_PILIHAN rows, marked TIDAK AMAN.
        Window win(dir, "nama,Pu,Mu\r\nG1,20000,3000\r\n");
        RancangDialog* d = win.openByMenu();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(waitForSearch(*d));
        EXPECT_NE(d->summary()->text().indexOf("penampang terlalu kecil"), -1);
        ASSERT_EQ(d->table()->rowCount(), static_cast<int>(JUMLAH_PILIHAN));
        for (int r = 0; r < d->table()->rowCount(); ++r)
            EXPECT_EQ(cell(*d->table(), r, 9), QStringLiteral("TIDAK AMAN"));
    }
    {
        // Typed inputs outside the domain: the reasons, no rows.
        TempFolder dir;
        Window win(dir, twoLoads);
        win.form()->textField(Field::h)->setText(QStringLiteral("0"));
        RancangDialog* d = win.openByMenu();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(waitForSearch(*d));
        EXPECT_NE(d->summary()->text().indexOf("ditolak"), -1)
            << d->summary()->text().toStdString();
        EXPECT_EQ(d->table()->rowCount(), 0);
    }
}

TEST(RancangDialogTest, ALayoutThatDoesNotCarryEveryLoadCannotBeUsed) {
    TempFolder dir;
    Window win(dir, "nama,Pu,Mu\r\nG1,20000,3000\r\n");
    RancangDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitForSearch(*d));
    ASSERT_GT(d->table()->rowCount(), 0);
    // Kept to show that neither selecting nor double-clicking a row changes the field. The caption
    // staying fresh confirms that no input was edited.
    const QString dia = win.form()->textField(Field::dia)->text();
    for (int r = 0; r < d->table()->rowCount(); ++r) {
        SCOPED_TRACE(r);
        d->table()->selectRow(r);
        EXPECT_FALSE(d->buttonPakai()->isEnabled());
        EXPECT_TRUE(d->buttonPakai()->toolTip().contains("tidak memikul semua beban"));
        // Nor by a double click on the row.
        const QRect at = d->table()->visualItemRect(d->table()->item(r, 1));
        QTest::mouseDClick(d->table()->viewport(), Qt::LeftButton, {}, at.center());
        EXPECT_EQ(win.form()->textField(Field::dia)->text(), dia);
        EXPECT_EQ(win.form()->command1()->text(), CAPTION_FRESH);
    }
}

TEST(RancangDialogTest, ABiaxialListIsSearchedAgainstTheSurface) {
    TempFolder dir;
    Window win(dir, "nama,Pu,Mux,Muy\r\nA,1500,150,250\r\nB,2500,60,40\r\n");
    RancangDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    // Allows three times the default wait for the search over both axes.
    ASSERT_TRUE(waitForSearch(*d, 60000));
    PermintaanRancang p;
    p.data = win.form()->record();
    p.beban = {{"A", 1500, 150, 250}, {"B", 2500, 60, 40}};
    const HasilRancang expected = rancang(p);
    ASSERT_TRUE(expected.adaAman);
    ASSERT_EQ(d->table()->rowCount(), static_cast<int>(expected.baris.size()));
    for (int r = 0; r < d->table()->rowCount(); ++r) {
        const BarisRancang& e = expected.baris[static_cast<std::size_t>(r)];
        EXPECT_EQ(cell(*d->table(), r, 1).toDouble(), e.tata.dia) << r;
        EXPECT_EQ(cell(*d->table(), r, 2).toInt(), e.tata.nx) << r;
        EXPECT_EQ(cell(*d->table(), r, 3).toInt(), e.tata.ny) << r;
        // The ratio is compared as displayed text, so the expected value goes through FrmAngka
        // with the reference style.
        EXPECT_EQ(cell(*d->table(), r, 7),
                  QString::fromStdString(FrmAngka(*e.dcMaks, 0, 4, NumberStyle::reference())))
            << r;
    }
    // Without Muy the same list needs less: the moments about y were checked.
    PermintaanRancang flat = p;
    for (Load& b : flat.beban)
        b.Muy = 0;
    EXPECT_LT(rancang(flat).baris.front().Ast, expected.baris.front().Ast);
}

TEST(RancangDialogTest, TheReportHasThePageWhileTheSearchIsCurrent) {
    TempFolder dir;
    Window win(dir, twoLoads);
    MainWindow& w = *win.w;
    EXPECT_EQ(w.currentDesign(), nullptr);
    RancangDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitForSearch(*d));
    ASSERT_NE(w.currentDesign(), nullptr);

    const HasilHitung& hasil = *win.form()->lastResult();
    // Two reports of the same result with the same fixed date, differing only in the design
    // passed, so an extra page can come only from the search.
    const QByteArray with =
        reportPdf(hasil, NumberStyle::reference(), QDate(2026, 1, 2), {}, w.currentDesign());
    const QByteArray without = reportPdf(hasil, NumberStyle::reference(), QDate(2026, 1, 2));
    dir.write("with.pdf", with.toStdString());
    dir.write("without.pdf", without.toStdString());
    // Reads the count after "Pages:" in the tool's output, or gives -1 when it is absent. If both
    // readings fail, the comparison below is -1 against 0, so it fails too.
    const auto pages = [&](const char* name) {
        const QString info =
            testing::pdfInfo(QString::fromStdString((dir.path() / name).string())).output;
        const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
        return at < 0 ? -1 : info.mid(at + 6).trimmed().section('\n', 0, 0).trimmed().toInt();
    };
    EXPECT_EQ(pages("with.pdf"), pages("without.pdf") + 1);
    const QString page2 =
        testing::pdfText(QString::fromStdString((dir.path() / "with.pdf").string()), 2).output;
    EXPECT_NE(page2.indexOf("Rancangan tulangan"), -1) << page2.toStdString();
    const BarisRancang& best = w.currentDesign()->hasil.baris.front();
    EXPECT_NE(
        page2.indexOf(QString::fromStdString(FrmAngka(best.Ast, 0, 1, NumberStyle::reference()))),
        -1)
        << page2.toStdString();

    // Taking a layout and recalculating keeps the search current: it chose the layout.
    QTest::mouseClick(d->buttonPakai(), Qt::LeftButton);
    win.press();
    EXPECT_NE(w.currentDesign(), nullptr);
    // Another concrete, or another list, makes it stale.
    win.form()->textField(Field::fc)->setText(QStringLiteral("35"));
    win.press();
    // The design is not thrown away when it goes stale: with fc back at 30 and recalculated, it is
    // current again without a new search.
    EXPECT_EQ(w.currentDesign(), nullptr);
    win.form()->textField(Field::fc)->setText(QStringLiteral("30"));
    win.press();
    EXPECT_NE(w.currentDesign(), nullptr);
    w.loadList()->addRow();
    // The list had two loads, so the added row has index 2. Changing the list makes the design
    // stale without pressing the button.
    w.loadList()->setData(w.loadList()->index(2, BebanModel::ColPu), QStringLiteral("100"));
    w.loadList()->setData(w.loadList()->index(2, BebanModel::ColMu), QStringLiteral("10"));
    EXPECT_EQ(w.loadList()->loads().size(), 3u);
    EXPECT_EQ(w.currentDesign(), nullptr);
}

} // namespace
} // namespace kolom
