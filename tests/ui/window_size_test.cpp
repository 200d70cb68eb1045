// The window that grows: the form at its designed layout as the least size, the diagram taking
// the room of a larger window, the load dialog beside the form with every column and the size
// the user gave it, and the biaxial views filling their window.

#include "main_window_under_test.h"
#include "recording_surface.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/form1.h"
#include "ui/main_window.h"
#include "ui/surface_widget.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
    void resizeTo(QSize size) {
        w->resize(size);
        QApplication::processEvents();
    }
};

// Where each control of the form lies relative to the diagram's right edge.
std::vector<std::pair<QString, QRect>> besideDiagram(const Form1& f) {
    std::vector<std::pair<QString, QRect>> out;
    const int edge = f.picture1()->geometry().right();
    for (QWidget* c : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c != f.picture1() && c != f.picture2())
            out.emplace_back(c->objectName(), c->geometry().translated(-edge, 0));
    return out;
}

TEST(WindowSize, TheDiagramTakesTheRoomAndTheControlsKeepTheirLayoutBesideIt) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    MainWindow& w = *win.w;
    Form1& f = *w.form();
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(f.size(), QSize(668, 534));
    EXPECT_EQ(f.picture1()->geometry(), QRect(3, 6, 475, 523));
    const auto designed = besideDiagram(f);
    const QPoint thumbnail = f.picture2()->pos() - QPoint(f.picture1()->geometry().right(), 0);
    const QSize least = w.size();

    struct Case {
        const char* what;
        QSize grow;
    };
    const Case cases[] = {{"wider and taller", {600, 400}},
                          {"wider only", {300, 0}},
                          {"taller only", {0, 250}},
                          {"back to the least size", {0, 0}},
                          {"smaller than the least: held at the least", {-200, -100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win.resizeTo(least + c.grow);
        const QSize grown = c.grow.expandedTo(QSize(0, 0));
        EXPECT_EQ(f.size(), QSize(668, 534) + grown);
        EXPECT_EQ(f.picture1()->geometry(), QRect(QPoint(3, 6), QSize(475, 523) + grown));
        EXPECT_EQ(besideDiagram(f), designed);
        EXPECT_EQ(f.picture2()->pos() - QPoint(f.picture1()->geometry().right(), 0), thumbnail);
        // The drawing fills the larger picture: its persistent image follows the area.
        EXPECT_EQ(f.picture1()->image().size(), f.picture1()->logicalSize());
    }

    // The recalculation draws into the grown diagram and the button still works.
    win.resizeTo(least + QSize(500, 300));
    win.press();
    EXPECT_EQ(f.command1()->text(), CAPTION_FRESH);
    EXPECT_EQ(f.picture1()->logicalSize(), QSize(471, 519) + QSize(500, 300));
}

TEST(WindowSize, MaximisedTheWindowFillsTheScreen) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    win.w->showMaximized();
    QApplication::processEvents();
    const QRect screen = win.w->screen()->availableGeometry();
    EXPECT_GT(win.w->width(), 668);
    // The form takes what the menu and status bars leave.
    EXPECT_GT(win.w->form()->picture1()->width(), screen.width() - 668 + 475 - 20);
}

TEST(LoadDialogSize, ShowsEveryColumnAndRemembersTheSizeTheUserGaveIt) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mux,Muy\r\nB1,2000,300,50\r\n");
    {
        Window win(dir);
        win.w->openLoadDialog();
        QApplication::processEvents();
        BebanDialog* d = win.w->loadDialog();
        ASSERT_TRUE(d);
        QTableView* t = d->table();
        const int room = d->screen()->availableGeometry().width();
        ASSERT_LE(d->columnsWidth(), room);
        // Every column, the verdict last, lies inside the table's viewport.
        const int status = t->horizontalHeader()->sectionViewportPosition(BebanModel::ColStatus) +
                           t->horizontalHeader()->sectionSize(BebanModel::ColStatus);
        EXPECT_LE(status, t->viewport()->width());
        EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
        EXPECT_GE(d->width(), d->columnsWidth());

        // Slenderness on shows Mc and δ of both axes: the dialog widens with them, as far as
        // the screen allows.
        const int narrow = d->columnsWidth();
        Kelangsingan k;
        k.aktif = true;
        k.lu = 3000;
        win.w->setKelangsingan(k);
        QApplication::processEvents();
        EXPECT_GT(d->columnsWidth(), narrow);
        EXPECT_EQ(d->width(), std::min(d->columnsWidth(), room));

        d->resize(d->width() + 40, 520);
        d->accept();
        QApplication::processEvents();
    }
    Window again(dir);
    again.w->openLoadDialog();
    QApplication::processEvents();
    EXPECT_EQ(again.w->loadDialog()->height(), 520);
}

TEST(LoadDialogPlace, TheWindowMakesRoomWhenBothFitSideBySide) {
    const QRect screen(0, 0, 1600, 900);
    struct Case {
        const char* what;
        QRect window;
        QSize size;
        std::optional<QPoint> want;
    };
    const Case cases[] = {
        {"room on the right already", QRect(100, 50, 670, 580), QSize(800, 460), std::nullopt},
        {"room on the left already", QRect(900, 50, 670, 580), QSize(800, 460), std::nullopt},
        {"centred: the window goes left", QRect(465, 60, 670, 580), QSize(800, 460), QPoint(0, 60)},
        {"too wide for both", QRect(300, 60, 670, 580), QSize(1000, 460), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(roomBeside(c.window, c.size, screen), c.want);
    }
}

TEST(BiaksialViewSize, MaximisedItsViewsFillTheWindow) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    win.w->openBiaxialView();
    BiaksialView* v = win.w->biaxialView();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->windowFlags() & Qt::WindowMaximizeButtonHint);
    v->resize(1800, 1000);
    QApplication::processEvents();
    for (const char* name : {"biaksialKontur", "biaksialMeridian"}) {
        SCOPED_TRACE(name);
        const auto* view = v->findChild<SurfaceWidget*>(name);
        ASSERT_TRUE(view);
        EXPECT_GT(view->width(), 500);
        EXPECT_GT(view->height(), 700);
        EXPECT_EQ(view->image().size(), view->logicalSize());
    }
}

} // namespace
} // namespace kolom
