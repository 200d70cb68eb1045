// The view "Biaksial" and the load list's Muy column, through the real widgets,
// offscreen: the 3-D graph is never built there, and the view says so.

#include "draw/biaxial_plot.h"
#include "main_window_under_test.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/surface_widget.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
    BiaksialView* openByMenu() {
        QAction* action = nullptr;
        for (QAction* a : w->menuBeban()->actions())
            if (a->objectName() == "actionBiaksial")
                action = a;
        EXPECT_NE(action, nullptr);
        if (!action)
            return nullptr;
        EXPECT_EQ(action->text(), QString::fromUtf8("&Biaksial…"));
        action->trigger();
        QApplication::processEvents();
        return w->biaxialView();
    }
};

bool hasColour(const QImage& image, Rgb c) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (qRgb(c.r, c.g, c.b) & 0xFFFFFF))
                return true;
    return false;
}

TEST(BiaksialView, ShowsTheExternalLoadThenTheSelectedOneAndANoteInPlaceOf3D) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mux,Muy\nsudut,2100,320,-260\nlurus,1500,200,0\n");
    Window win(dir);
    BiaksialView* view = win.openByMenu();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(BiaksialView::openGlTersedia());
    EXPECT_EQ(view->tigaDimensi(), nullptr);
    ASSERT_NE(view->catatan3d(), nullptr);
    EXPECT_TRUE(view->catatan3d()->text().contains("OpenGL"));
    EXPECT_TRUE(view->gambar3d(QSize(10, 10)).isNull());
    // No list open: the external load of the inputs.
    EXPECT_TRUE(view->judul()->text().startsWith("Beban luar: Pu = 2,000.0 kN, Mux = 300.0"))
        << view->judul()->text().toStdString();
    EXPECT_TRUE(hasColour(view->kontur()->image(), WARNA_KONTUR));
    EXPECT_TRUE(hasColour(view->meridian()->image(), WARNA_KONTUR));

    win.w->openLoadDialog();
    BebanDialog* d = win.w->loadDialog();
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(d->table()->model());
    d->table()->setCurrentIndex(proxy->mapFromSource(win.w->loadList()->index(0, 0)));
    QApplication::processEvents();
    const QString title = view->judul()->text();
    EXPECT_TRUE(title.startsWith("sudut: Pu = 2,100.0 kN, Mux = 320.0 kN·m, Muy = -260.0 kN·m"))
        << title.toStdString();
    const std::optional<CekBiaksial> c = win.w->loadList()->cekBiaksial(0);
    ASSERT_TRUE(c && c->dcRadial);
    EXPECT_TRUE(title.contains(
        QString::fromStdString(FrmAngka(*c->dcRadial, 0, 4, NumberStyle::reference()))));
    // The list's row carries the biaxial verdict.
    EXPECT_EQ(win.w->loadList()->check(0)->aman, c->aman);
    EXPECT_EQ(win.w->loadList()->check(0)->dcRadial, c->dcRadial);
    EXPECT_TRUE(win.messages.empty());
}

TEST(BiaksialView, TheMuyColumnIsEditedCheckedAndSaved) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\nA,1500,200\n");
    Window win(dir);
    BebanModel* m = win.w->loadList();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->headerData(BebanModel::ColMu, Qt::Horizontal).toString(),
              QString::fromUtf8("Mux (kN·m)"));
    EXPECT_EQ(m->headerData(BebanModel::ColMuy, Qt::Horizontal).toString(),
              QString::fromUtf8("Muy (kN·m)"));
    // A uniaxial list shows an empty Muy and keeps its uniaxial check.
    EXPECT_EQ(m->index(0, BebanModel::ColMuy).data().toString(), "");
    const KurvaRencana kurva(*win.form()->lastResult());
    EXPECT_EQ(m->check(0)->dcRadial, kurva.cek(1500, 200).dcRadial);

    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "150"));
    const PermukaanRencana surface(*win.form()->lastResult());
    EXPECT_EQ(m->check(0)->dcRadial, surface.cek(1500, 200, 150).dcRadial);
    EXPECT_EQ(m->check(0)->dcAksial, surface.cek(1500, 200, 150).dcMomen);
    EXPECT_EQ(m->badCellCount(), 0);
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "x"));
    EXPECT_EQ(m->badCellCount(), 1);
    EXPECT_FALSE(m->check(0));
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "-150"));
    win.press();
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mux,Muy\r\nA,1500,200,-150\r\n");
    // Emptied again: no moment about y, and the list is uniaxial once more.
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), ""));
    EXPECT_EQ(m->check(0)->dcRadial, kurva.cek(1500, 200).dcRadial);
    win.press();
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nA,1500,200\r\n");
}

TEST(BiaksialView, APasteOfFourColumnsFillsMuy) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    BebanModel* m = win.w->loadList();
    const QStringList problems = m->paste("nama,Pu,Mux,Muy\nB,1000,100,-50\nC,800,90\n");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, BebanModel::ColMuy).data().toString(), "-50");
    EXPECT_EQ(m->index(1, BebanModel::ColMuy).data().toString(), "");
    ASSERT_TRUE(m->momen(0));
    EXPECT_EQ(m->momen(0)->second, -50);
}

} // namespace
} // namespace kolom
