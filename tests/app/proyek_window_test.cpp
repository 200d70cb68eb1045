/*
 * Drives the project window through its public accessors: a folder holding penampang.csv,
 * kolom.csv and gaya.csv is opened, a worker reads and checks it, and the tests compare the shown
 * tables, pictures and messages with the results the window keeps. Opening is asynchronous, so a
 * test must wait for selesai, or until berjalan() turns false, before it reads a result. Rows are
 * addressed as shown, after sorting and filtering, while kolomDipilih() and the result vectors
 * count in kolom.csv order. The last two tests reach the window through the main window's menu and
 * check what the form, its files and its document keep.
 */
#include "app/proyek_window.h"

#include "draw/diagram_plot.h"
#include "report/number_format.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/dokumen.h"
#include "ui/form1.h"
#include "ui/main_window.h"

#include "recording_surface.h"
#include "temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kolom {
namespace {

using testing::TempFolder;

// Row order matters: the tests take permukaan[0] as the result for K1 and permukaan[1] as that for
// K2. The two sections differ in size and bar diameter, so their pictures can be told apart.
constexpr char PENAMPANG[] = "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,"
                             "fc,fy\n"
                             "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
                             "K2,persegi,500,500,,50,50,,19,4,4,,,,,30,400\n";
// This order gives the column numbers the tests use: Story2 C1 is 0, Story2 C2 is 1, Story1 C1 is
// 2 and Story1 C2 is 3. Moving a row breaks the expected kolomDipilih() values.
constexpr char KOLOM[] = "lantai,label,penampang\n"
                         "Story2,C1,K1\n"
                         "Story2,C2,K2\n"
                         "Story1,C1,K1\n"
                         "Story1,C2,K2\n";
// kN and kN-m, compression negative. Story2 C2 and Story1 C1 carry a load far past their
// capacity.
constexpr char GAYA[] = "Story,Column,Output Case,Station,P,M2,M3\n"
                        ",,,mm,kN,kN-m,kN-m\n"
                        "Story2,C1,U1,0,-800,10,50\n"
                        "Story2,C1,U2,0,-1200,20,80\n"
                        "Story2,C2,U1,0,-9000,50,300\n"
                        "Story1,C1,U1,0,-1500,30,120\n"
                        "Story1,C1,U2,0,-7000,100,400\n"
                        "Story1,C1,U3,3000,-1400,-25,-100\n"
                        "Story1,C2,U1,0,-1000,20,60\n";

// Writes a complete project. A test that needs a variant calls this first and then writes single
// files again under the same names, which replaces their content.
void isiProyek(const TempFolder& f) {
    f.write("penampang.csv", PENAMPANG);
    f.write("kolom.csv", KOLOM);
    f.write("gaya.csv", GAYA);
}

// What a picture draws, as comparable calls: kind, arguments and text.
std::vector<std::tuple<int, std::vector<double>, std::string>> gambar(const Picture& p) {
    RecordingSurface rec;
    // Replaying into a recorder turns the picture into a list of calls. Two pictures compare equal
    // only if the calls match in kind, order, text and exact coordinates, so both sides must be
    // built with the same number style and size.
    p.drawing.replay(rec);
    std::vector<std::tuple<int, std::vector<double>, std::string>> out;
    for (const SurfaceCall& c : rec.calls())
        out.emplace_back(static_cast<int>(c.op), c.args, c.text);
    return out;
}

// The project window with its messages collected.
struct Jendela {
    Jendela() : w(std::make_unique<ProyekWindow>(NumberStyle::reference())) {
        // The hook holds this object's address, so a Jendela must stay where it was built. Title
        // and text are joined with a colon, which is why the tests look for beginnings such as
        // "Proyek ditolak: ".
        w->setMessageHook([this](const QString& title, const QString& text) {
            pesan.push_back(title + ": " + text);
        });
    }
    // Opens the folder and waits for the worker's answer.
    bool buka(const std::filesystem::path& folder) {
        // The spy is connected before the folder is opened, so the answer can't slip past it.
        // wait() runs the event loop and counts only signals arriving meanwhile, so it relies on
        // selesai being emitted after buka() has returned.
        QSignalSpy spy(w.get(), &ProyekWindow::selesai);
        w->buka(folder);
        if (!spy.wait(60000))
            return false;
        // The signal's first argument says whether the project was opened. A timeout also gives
        // false, so a test expecting a refusal has to check the message as well.
        return spy.front().front().toBool();
    }
    // Reads through the filter, so row is the position on screen. It equals the kolom.csv row only
    // while nothing is sorted or hidden.
    QString sel(int row, int col) const { return w->filter()->index(row, col).data().toString(); }
    std::unique_ptr<ProyekWindow> w;
    std::vector<QString> pesan;
};

// GoogleTest builds a new fixture for each test, so no project, sorting or message carries over.
// The folder is declared before the window and therefore outlives it on destruction.
class ProyekWindowTest : public ::testing::Test {
protected:
    void SetUp() override { isiProyek(proyek); }
    TempFolder proyek;
    Jendela j;
};

TEST_F(ProyekWindowTest, ListsEveryColumnWithItsWorstLoadInKolomCsvOrder) {
    ASSERT_TRUE(j.buka(proyek.path()));
    EXPECT_TRUE(j.pesan.empty());
    ASSERT_EQ(j.w->filter()->rowCount(), 4);
    ASSERT_EQ(j.w->model()->columnCount(), ProyekModel::JumlahKolom);
    // The combination and station are those of the worst load. Story2 C1 has U1 (-800 kN, 10 and
    // 50 kN-m) and U2 (-1200 kN, 20 and 80 kN-m), and U2 is the one listed.
    const std::vector<std::vector<QString>> expected = {
        {"Story2", "C1", "K1", "U2", "0", "AMAN"},
        {"Story2", "C2", "K2", "U1", "0", "TIDAK AMAN"},
        {"Story1", "C1", "K1", "U2", "0", "TIDAK AMAN"},
        {"Story1", "C2", "K2", "U1", "0", "AMAN"},
    };
    // Must stay in the same order as the texts of an expected row, since both are walked with the
    // same index c.
    const int cols[] = {ProyekModel::Lantai,    ProyekModel::Label,   ProyekModel::Penampang,
                        ProyekModel::Kombinasi, ProyekModel::Station, ProyekModel::Status};
    for (int r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < expected[0].size(); ++c)
            EXPECT_EQ(j.sel(r, cols[c]), expected[static_cast<std::size_t>(r)][c])
                << "row " << r << " column " << cols[c];
    // The D/C shown is the summary's largest radial ratio, and the unsafe rows are tinted.
    const HasilProyek& h = *j.w->terbuka()->hasil;
    // Shown row r can be matched with ringkasan[r] only because this test neither sorts nor
    // filters.
    for (int r = 0; r < 4; ++r) {
        const RingkasanKolom& rk = h.ringkasan[static_cast<std::size_t>(r)];
        ASSERT_TRUE(rk.dcMaks);
        // UserRole carries the unrounded ratio, so it can be compared exactly; the display text
        // could not.
        EXPECT_EQ(j.w->filter()->index(r, ProyekModel::DC).data(Qt::UserRole).toDouble(),
                  *rk.dcMaks);
        // The limit itself is safe: a ratio of exactly 1.0 still counts as AMAN.
        EXPECT_EQ(rk.aman, *rk.dcMaks <= 1.0);
        const QVariant tint = j.w->filter()->index(r, ProyekModel::Label).data(Qt::BackgroundRole);
        // A row without a tint answers BackgroundRole with an invalid QVariant, so validity alone
        // separates the safe rows from the unsafe ones.
        EXPECT_EQ(tint.isValid(), !rk.aman) << "row " << r;
    }
    EXPECT_TRUE(j.w->keterangan()->text().contains("2 tidak aman"))
        << j.w->keterangan()->text().toStdString();
    EXPECT_FALSE(j.w->kemajuan()->isVisible());
}

TEST_F(ProyekWindowTest, SortsByEachColumnsOwnValue) {
    ASSERT_TRUE(j.buka(proyek.path()));
    QTableView* t = j.w->tabel();
    t->sortByColumn(ProyekModel::DC, Qt::DescendingOrder);
    // Starting from infinity lets the first row pass whatever its ratio is; after that each row
    // may equal the one above but not exceed it.
    double before = std::numeric_limits<double>::infinity();
    for (int r = 0; r < 4; ++r) {
        const double dc = j.w->filter()->index(r, ProyekModel::DC).data(Qt::UserRole).toDouble();
        EXPECT_LE(dc, before) << "row " << r;
        before = dc;
    }
    // Unsafe means a ratio above 1.0, so in descending order the two unsafe columns fill the top
    // and the two safe ones the bottom.
    EXPECT_EQ(j.sel(0, ProyekModel::Status), "TIDAK AMAN");
    EXPECT_EQ(j.sel(3, ProyekModel::Status), "AMAN");

    struct Case {
        int column;
        Qt::SortOrder order;
        std::vector<QString> firstColumn; // the column's texts from the top
    };
    // Every value here occurs twice. Only the sorted column's own texts are compared, so the order
    // among equal rows is left open.
    const Case cases[] = {
        {ProyekModel::Lantai, Qt::AscendingOrder, {"Story1", "Story1", "Story2", "Story2"}},
        {ProyekModel::Penampang, Qt::DescendingOrder, {"K2", "K2", "K1", "K1"}},
        {ProyekModel::Status, Qt::DescendingOrder, {"TIDAK AMAN", "TIDAK AMAN", "AMAN", "AMAN"}},
    };
    for (const Case& c : cases) {
        t->sortByColumn(c.column, c.order);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(j.sel(r, c.column), c.firstColumn[static_cast<std::size_t>(r)])
                << "column " << c.column << " row " << r;
    }
}

// Plain text order would put C10 before c2 and Lt10 before Lt9. The expected order compares the
// digits as numbers and lets the lower-case c2 stand between C1 and C10.
TEST_F(ProyekWindowTest, SortsLabelsByTheirNumbers) {
    TempFolder f;
    f.write("penampang.csv", PENAMPANG);
    // The file order is neither label order nor storey order, so a sort that did nothing would
    // fail both cases.
    f.write("kolom.csv", "lantai,label,penampang\nLt10,C10,K1\nLt9,c2,K1\nLt9,C1,K1\n");
    // This force table has no Station column and no row of units, and the project must open all
    // the same.
    f.write("gaya.csv", "Story,Column,Output Case,P,M2,M3\nLt10,C10,U1,-100,0,0\n"
                        "Lt9,c2,U1,-100,0,0\nLt9,C1,U1,-100,0,0\n");
    ASSERT_TRUE(j.buka(f.path()));
    struct Case {
        int column;
        std::vector<QString> fromTop;
    };
    const Case cases[] = {{ProyekModel::Label, {"C1", "c2", "C10"}},
                          {ProyekModel::Lantai, {"Lt9", "Lt9", "Lt10"}}};
    for (const Case& c : cases) {
        j.w->tabel()->sortByColumn(c.column, Qt::AscendingOrder);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(j.sel(r, c.column), c.fromTop[static_cast<std::size_t>(r)])
                << "column " << c.column << " row " << r;
    }
}

TEST_F(ProyekWindowTest, FilterKeepsOnlyTheUnsafeColumnsAndGivesThemBack) {
    ASSERT_TRUE(j.buka(proyek.path()));
    // A safe column chosen, then hidden: nothing stays shown of it.
    j.w->pilihBaris(0);
    // Story2 C1 has two loads. Checking this first makes the later count of 0 mean that the list
    // was emptied, not that it had never been filled.
    ASSERT_EQ(j.w->bebanModel()->rowCount(), 2);
    j.w->hanyaTidakAman()->setChecked(true);
    ASSERT_EQ(j.w->filter()->rowCount(), 2);
    EXPECT_FALSE(j.w->kolomDipilih());
    EXPECT_EQ(j.w->bebanModel()->rowCount(), 0);
    EXPECT_FALSE(j.w->gambarPenampang()->picture());
    // A set, because which columns remain matters here and their order does not.
    std::set<QString> shown;
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(j.sel(r, ProyekModel::Status), "TIDAK AMAN");
        shown.insert(j.sel(r, ProyekModel::Lantai) + " " + j.sel(r, ProyekModel::Label));
    }
    EXPECT_EQ(shown, (std::set<QString>{"Story2 C2", "Story1 C1"}));
    // A filtered row still names its own column when chosen.
    j.w->pilihBaris(1);
    // Shown row 1 is the second unsafe column, Story1 C1, whose place in kolom.csv is 2. Getting 1
    // here would mean that the filtered row was used as the column number.
    EXPECT_EQ(j.w->kolomDipilih(), std::optional<std::size_t>(2));
    j.w->hanyaTidakAman()->setChecked(false);
    EXPECT_EQ(j.w->filter()->rowCount(), 4);
    // The chosen column stays chosen when the other rows come back.
    EXPECT_EQ(j.w->kolomDipilih(), std::optional<std::size_t>(2));
    // The table's current index is a filter index, so it must be mapped back before it can be
    // compared with a kolom.csv row.
    EXPECT_EQ(j.w->filter()->mapToSource(j.w->tabel()->currentIndex()).row(), 2);
    EXPECT_EQ(j.w->bebanModel()->rowCount(), 3);
}

TEST_F(ProyekWindowTest, ChoosingARowShowsItsSectionDiagramAndReadOnlyLoads) {
    ASSERT_TRUE(j.buka(proyek.path()));
    EXPECT_FALSE(j.w->gambarPenampang()->picture());
    EXPECT_FALSE(j.w->tombolBiaksial()->isEnabled());
    // Ascending storeys give Story1 C1, Story1 C2, Story2 C1, Story2 C2: rows of the same storey
    // keep their kolom.csv order. Both row numbers chosen below depend on this.
    j.w->tabel()->sortByColumn(ProyekModel::Lantai, Qt::AscendingOrder);
    // Story1 C1 is the first row now, and the third column of kolom.csv.
    j.w->pilihBaris(0);
    ASSERT_EQ(j.w->kolomDipilih(), std::optional<std::size_t>(2));
    BebanKolomModel* b = j.w->bebanModel();
    ASSERT_EQ(b->rowCount(), 3);
    // Compression is negative in gaya.csv but positive as Pu, so -1500 becomes 1,500.0. Mux is
    // taken from M3 and Muy from M2: U1 with M2 = 30 and M3 = 120 shows 120.0, then 30.0. The
    // moments keep their signs, as U3 shows.
    const std::vector<std::vector<QString>> expected = {
        {"U1", "0", "1,500.0", "120.0", "30.0", "AMAN"},
        {"U2", "0", "7,000.0", "400.0", "100.0", "TIDAK AMAN"},
        {"U3", "3000", "1,400.0", "-100.0", "-25.0", "AMAN"},
    };
    const int cols[] = {BebanKolomModel::Kombinasi, BebanKolomModel::Station,
                        BebanKolomModel::Pu,        BebanKolomModel::Mux,
                        BebanKolomModel::Muy,       BebanKolomModel::Status};
    for (int r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < expected[0].size(); ++c) {
            const QModelIndex i = b->index(r, cols[c]);
            EXPECT_EQ(i.data().toString(), expected[static_cast<std::size_t>(r)][c])
                << "row " << r << " column " << cols[c];
            EXPECT_FALSE(b->flags(i) & Qt::ItemIsEditable);
        }
    EXPECT_EQ(j.w->tabelBeban()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The row's D/C is the check of that row of the force table.
    const HasilProyek& h = *j.w->terbuka()->hasil;
    // barisGaya() turns a row of this column's list into a row of the whole project's force table,
    // which is how cek is indexed. The list row used directly would pick another column's load.
    EXPECT_EQ(b->index(1, BebanKolomModel::DCRadial).data().toString().toStdString(),
              FrmAngka(*h.cek[b->barisGaya(1)].dcRadial, 0, 4, NumberStyle::reference()));

    // The pictures are those of K1: the section and its diagram with one marker per load.
    ASSERT_TRUE(j.w->gambarPenampang()->picture());
    ASSERT_TRUE(j.w->gambarDiagram()->picture());
    // There is one surface per section, not per column, so index 0 is K1, the section of the
    // chosen Story1 C1.
    const HasilHitung& k1 = h.permukaan[0]->hasil();
    // The expected markers are rebuilt from the checks. A marker's moment is the resultant of both
    // axes: 120 and 30 give about 123.7. Its last value says whether that load is safe.
    std::vector<TandaBeban> marks;
    for (std::size_t row : j.w->terbuka()->proyek->bebanKolom[2])
        marks.push_back(
            {h.cek[row].Pu, std::hypot(h.cek[row].Mux, h.cek[row].Muy), h.cek[row].aman});
    EXPECT_EQ(gambar(*j.w->gambarDiagram()->picture()),
              gambar(diagramPicture(k1, NumberStyle::reference(), marks)));
    // K2's picture is the counter-check: the section picture must equal K1's and differ from this
    // one, which shows that the comparison can tell two sections apart.
    const Picture k2 = notationPicture(h.permukaan[1]->hasil(), NumberStyle::reference(), 380);
    EXPECT_EQ(gambar(*j.w->gambarPenampang()->picture()),
              gambar(notationPicture(k1, NumberStyle::reference(), 380)));
    EXPECT_NE(gambar(*j.w->gambarPenampang()->picture()), gambar(k2));

    // "Biaksial…" shows the worst load, then the one chosen in the list.
    ASSERT_TRUE(j.w->tombolBiaksial()->isEnabled());
    // No load has been chosen in the list yet, so the view falls back to the column's worst one,
    // U2.
    j.w->bukaBiaksial();
    ASSERT_TRUE(j.w->biaksialView());
    EXPECT_TRUE(j.w->biaksialView()->isVisible());
    EXPECT_TRUE(j.w->biaksialView()->judul()->text().startsWith("Story1 C1 U2:"))
        << j.w->biaksialView()->judul()->text().toStdString();
    // Changes the current row through the selection model, as a click in the list would. Row 2 is
    // U3, and the view already open must follow without being opened again.
    j.w->tabelBeban()->selectionModel()->setCurrentIndex(
        b->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(j.w->biaksialView()->judul()->text().startsWith("Story1 C1 U3:"));
    // Another column follows in the open view, with its own worst load.
    j.w->pilihBaris(3);
    // Shown row 3 is Story2 C2 under the storey sort. The U3 chosen before belongs to the other
    // column and must not carry over; this column's only load is U1.
    EXPECT_TRUE(j.w->biaksialView()->judul()->text().startsWith("Story2 C2 U1:"))
        << j.w->biaksialView()->judul()->text().toStdString();
    j.w->biaksialView()->close();
}

// A valid project is opened first, so that a refused folder has something it could wrongly
// replace.
TEST_F(ProyekWindowTest, RefusalIsNamedAndKeepsTheShownProject) {
    ASSERT_TRUE(j.buka(proyek.path()));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        const char* named; // in the message
    };
    // The faults are an absent file, a column naming section K9 that penampang.csv lacks, and a
    // force row for Story9 C7 that kolom.csv lacks. The last text of a case is what the message
    // has to mention.
    const Case cases[] = {
        {"no kolom.csv", {{"penampang.csv", PENAMPANG}, {"gaya.csv", GAYA}}, "kolom.csv"},
        {"a section missing",
         {{"penampang.csv", PENAMPANG},
          {"kolom.csv", "lantai,label,penampang\nStory2,C1,K9\n"},
          {"gaya.csv", "Story,Column,Output Case,P,M2,M3\nStory2,C1,U1,-10,0,0\n"}},
         "K9"},
        {"a table row with no column",
         {{"penampang.csv", PENAMPANG},
          {"kolom.csv", "lantai,label,penampang\nStory2,C1,K1\n"},
          {"gaya.csv",
           "Story,Column,Output Case,P,M2,M3\nStory2,C1,U1,-10,0,0\nStory9,C7,U1,-10,0,0\n"}},
         "C7"},
    };
    for (const Case& c : cases) {
        TempFolder buruk;
        for (const auto& [name, text] : c.files)
            buruk.write(name, text);
        // Messages gather over the whole test, so they are cleared to let each case expect exactly
        // one.
        j.pesan.clear();
        EXPECT_FALSE(j.buka(buruk.path())) << c.name;
        ASSERT_EQ(j.pesan.size(), 1u) << c.name;
        EXPECT_TRUE(j.pesan[0].startsWith("Proyek ditolak: ")) << c.name;
        EXPECT_TRUE(j.pesan[0].contains(c.named)) << c.name << ": " << j.pesan[0].toStdString();
        // Folder and row count must still be those of the first project, after each refusal and
        // not just the last.
        EXPECT_EQ(j.w->terbuka()->folder, proyek.path()) << c.name;
        EXPECT_EQ(j.w->filter()->rowCount(), 4) << c.name;
    }
}

TEST_F(ProyekWindowTest, TheBarCountsTheColumnsChecked) {
    ASSERT_TRUE(j.buka(proyek.path()));
    // Every count the check sent is shown before its end is: the last is all of them.
    EXPECT_EQ(j.w->kemajuan()->maximum(), 4);
    // The value is read right after selesai, with no further wait, so the final count has to reach
    // the bar before that signal does.
    EXPECT_EQ(j.w->kemajuan()->value(), 4);
    EXPECT_EQ(j.w->kemajuan()->text(), QStringLiteral("4 dari 4 kolom"));
}

// sibuk() and berjalan() differ here: cancelling ends the busy state at once, while the worker may
// run on until berjalan() turns false.
TEST_F(ProyekWindowTest, CancelDiscardsTheRunningRead) {
    QSignalSpy spy(j.w.get(), &ProyekWindow::selesai);
    j.w->buka(proyek.path());
    EXPECT_TRUE(j.w->sibuk());
    // isHidden() asks about the widget's own state; isVisible() would also depend on its parents
    // being shown.
    EXPECT_FALSE(j.w->kemajuan()->isHidden());
    EXPECT_FALSE(j.w->tombolBatal()->isHidden());
    QTest::mouseClick(j.w->tombolBatal(), Qt::LeftButton);
    EXPECT_FALSE(j.w->sibuk());
    EXPECT_TRUE(j.w->kemajuan()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j.w->berjalan(); }, 60000));
    // Once the worker has ended, its answer may still be queued. Delivering the events first gives
    // a late selesai the chance to show up, so that the count of 0 proves something.
    QApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(j.w->terbuka());
    EXPECT_EQ(j.w->filter()->rowCount(), 0);

    // A second folder opened over a running read is the one shown.
    TempFolder lain;
    isiProyek(lain);
    // Replaces two of the three files just written, leaving a single column. One row in place of
    // four then tells which project is shown.
    lain.write("kolom.csv", "lantai,label,penampang\nStory2,C1,K1\n");
    lain.write("gaya.csv", "Story,Column,Output Case,P,M2,M3\nStory2,C1,U1,-10,0,0\n");
    j.w->buka(proyek.path());
    // Opened while the first read may still be running. The first selesai received must already be
    // the answer for this folder.
    ASSERT_TRUE(j.buka(lain.path()));
    // Waits until no worker is left and delivers what is queued, so an abandoned read that still
    // reported would have replaced the result before the checks below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j.w->berjalan(); }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(j.w->terbuka()->folder, lain.path());
    EXPECT_EQ(j.w->filter()->rowCount(), 1);
}

TEST_F(ProyekWindowTest, ClosingWhileReadingWaitsForTheWorker) {
    j.w->buka(proyek.path());
    // Destroys the window in the middle of a read. The test passes if the destructor returns
    // without a crash or a hang, so there is nothing to compare afterwards.
    j.w.reset();
    SUCCEED();
}

TEST_F(ProyekWindowTest, ACircleWithItsWarningOpensAndShowsItsRing) {
    TempFolder bulat;
    // A round section fills D, selimut, n and sengkang, and leaves b, h, cx, cy, nx and ny blank.
    bulat.write("penampang.csv",
                "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n"
                "B60,bulat,,,600,,,60,13,,,6,,,spiral,30,400\n");
    bulat.write("kolom.csv", "lantai,label,penampang\nStory1,C9,B60\n");
    bulat.write("gaya.csv", "Story,Column,Output Case,P,M2,M3\nStory1,C9,U1,-900,40,-30\n");
    ASSERT_TRUE(j.buka(bulat.path()));
    // The reading's warnings are told, and the project opens all the same.
    ASSERT_EQ(j.pesan.size(), 1u);
    EXPECT_TRUE(j.pesan[0].startsWith("Proyek: peringatan: ")) << j.pesan[0].toStdString();
    EXPECT_TRUE(j.pesan[0].contains("B60")) << j.pesan[0].toStdString();
    j.w->pilihBaris(0);
    ASSERT_TRUE(j.w->gambarPenampang()->picture());
    const HasilHitung& hasil = j.w->terbuka()->hasil->permukaan[0]->hasil();
    EXPECT_EQ(gambar(*j.w->gambarPenampang()->picture()),
              gambar(notationPicture(hasil, NumberStyle::reference(), 380)));
    // With M2 = 40 and M3 = -30 the swap of axes and the kept sign both show: Mux is -30.0 and Muy
    // is 40.0.
    EXPECT_EQ(j.w->bebanModel()->index(0, BebanKolomModel::Mux).data().toString(), "-30.0");
    EXPECT_EQ(j.w->bebanModel()->index(0, BebanKolomModel::Muy).data().toString(), "40.0");
}

// The menu item opens the project beside the form; neither the form's folder nor the
// project's gains or changes a file.
TEST(ProyekMenu, OpensAProjectBesideTheFormAndWritesNothing) {
    TempFolder kolom;
    kolom.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    MainWindow main(NumberStyle::reference(), kolom.path());
    std::vector<QString> pesan;
    // Both windows report to this one collector, so an empty list at the end covers the form and
    // the project window together.
    auto collect = [&](const QString& title, const QString& text) {
        pesan.push_back(title + ": " + text);
    };
    main.setMessageHook(collect);
    // Has to be written before startUp(), which fills the form's load list from it; the single row
    // is checked below.
    kolom.write("beban.csv", "nama,Pu,Mu\n1.4D,1200,80\n");
    main.startUp();
    QApplication::processEvents();
    ASSERT_EQ(main.loadList()->rowCount(), 1);
    // Every file of the form's folder, its bytes and when it was written.
    auto isi = [&] {
        // Keeps the bytes and the write time by file name. A file rewritten with identical content
        // would still be noticed by its time.
        std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> m;
        for (const auto& e : std::filesystem::directory_iterator(kolom.path()))
            m[e.path().filename().string()] = {testing::readFile(e.path()),
                                               std::filesystem::last_write_time(e.path())};
        return m;
    };
    // Taken after startUp(), so that only what the project window causes is compared.
    const auto sebelum = isi();
    // Makes sure the snapshot really holds the form's files; two empty maps would compare equal
    // too.
    ASSERT_TRUE(sebelum.count("default.txt"));
    ASSERT_TRUE(sebelum.count("beban.csv"));

    TempFolder proyek;
    isiProyek(proyek);
    ProyekWindow* dibuat = nullptr;
    // The callback hands over the window so that the test can set its hooks. The folder hook
    // supplies the path to open, so trigger() does not depend on anyone choosing a folder.
    pasangProyek(main, NumberStyle::reference(), [&](ProyekWindow& w) {
        dibuat = &w;
        w.setMessageHook(collect);
        w.setFolderHook([&] { return proyek.path(); });
    });
    QAction* buka = main.findChild<QAction*>("actionBukaProyek");
    ASSERT_TRUE(buka);
    // front() on an empty list is undefined, so the menu must be known to have an entry before the
    // next line.
    ASSERT_FALSE(main.menuBerkas()->actions().isEmpty());
    EXPECT_EQ(main.menuBerkas()->actions().front(), buka);
    EXPECT_EQ(buka->text(), "Buka &proyek\u2026");

    buka->trigger();
    ASSERT_TRUE(dibuat);
    EXPECT_TRUE(dibuat->isVisible());
    // The project window is a descendant of the main window, as findChildren() shows below, and
    // still has to be a top-level window of its own.
    EXPECT_TRUE(dibuat->isWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dibuat->terbuka().has_value(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dibuat->berjalan(); }, 60000));
    dibuat->pilihBaris(1);
    dibuat->bukaBiaksial();
    QApplication::processEvents();
    // Row 1 is Story2 C2, which has one load in gaya.csv.
    EXPECT_EQ(dibuat->bebanModel()->rowCount(), 1);

    // A second use opens the same window again.
    buka->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dibuat->berjalan(); }, 60000));
    // Triggering twice must leave one project window under the main window; a second one would be
    // counted here.
    EXPECT_EQ(main.findChildren<ProyekWindow*>().size(), 1);

    // The streamed part is evaluated only if the expectation fails, and then pesan holds at least
    // one entry, so front() is valid.
    EXPECT_TRUE(pesan.empty()) << pesan.front().toStdString();
    EXPECT_TRUE(isi() == sebelum);
    EXPECT_EQ(main.loadList()->rowCount(), 1);
    // The three input files are all the project folder may hold after opening, choosing a row and
    // showing the biaxial view.
    EXPECT_EQ(proyek.entryCount(), 3u);
    EXPECT_EQ(proyek.read("gaya.csv"), GAYA);
}

// The project and its chosen column are the window's document's; opening one forgets what the
// form could undo.
TEST(ProyekMenu, TheChosenColumnIsKeptInTheWindowsDocument) {
    TempFolder kolom;
    kolom.write("default.txt", "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    MainWindow main(NumberStyle::reference(), kolom.path());
    std::vector<QString> pesan;
    main.setMessageHook(
        [&](const QString& title, const QString& text) { pesan.push_back(title + ": " + text); });
    main.startUp();
    // Makes one undoable edit. The count of 1 has to be established first, or the later 0 would
    // not show that opening the project cleared the stack.
    main.form()->textField(Field::fc)->setText("35");
    main.form()->commitFields();
    Dokumen& doc = *main.dokumen();
    ASSERT_EQ(doc.undoStack()->count(), 1);

    TempFolder proyek;
    isiProyek(proyek);
    ProyekWindow* dibuat = nullptr;
    pasangProyek(main, NumberStyle::reference(), [&](ProyekWindow& w) {
        dibuat = &w;
        w.setFolderHook([&] { return proyek.path(); });
    });
    main.findChild<QAction*>("actionBukaProyek")->trigger();
    ASSERT_TRUE(dibuat);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dibuat->terbuka().has_value(); }, 60000));
    EXPECT_EQ(doc.proyek(), proyek.path());
    EXPECT_EQ(doc.undoStack()->count(), 0);
    // Forgetting the undo steps must not undo them: the edited value stays in the form.
    EXPECT_EQ(main.form()->textField(Field::fc)->text(), "35");
    dibuat->pilihBaris(1);
    // Two empty optionals compare equal, so a chosen column is required before the comparison with
    // the document's row.
    ASSERT_TRUE(dibuat->kolomDipilih());
    EXPECT_EQ(doc.barisProyek(), dibuat->kolomDipilih());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dibuat->berjalan(); }, 60000));
    EXPECT_TRUE(pesan.empty());
}

} // namespace
} // namespace kolom
