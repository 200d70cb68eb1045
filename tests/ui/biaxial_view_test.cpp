// The view "Biaksial" and the load list's Muy column, through the real widgets,
// offscreen: the 3-D graph is never built there, and the view says so.

#include "draw/biaxial_plot.h"
#include "main_window_under_test.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/form1.h"
#include "ui/picture.h"
#include "ui/surface_widget.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

// Drives the real main window over a temporary folder and reads back what a user would get: label
// texts, drawn pixels, list cells, saved files and the clipboard. The folder's files have to be
// written before a Window is built, because its constructor already runs start-up. Expected values
// come either from literals or from calling the program's own check and picture functions
// directly. Several tests end by requiring that no message was shown.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
    // Returns null when the menu lacks the action, so callers have to assert on the result. The
    // checks inside are EXPECT with a plain return because gtest's ASSERT macros work only in
    // functions returning void.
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
    // Only the low 24 bits are compared, so the alpha byte of the image's format plays no part.
    // One matching pixel is enough, and an empty image gives false.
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
    // The table shows the list through a sorting proxy, so a row of the list has to be mapped
    // before it can be selected; row 0 of the list need not be row 0 on the screen.
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(d->table()->model());
    d->table()->setCurrentIndex(proxy->mapFromSource(win.w->loadList()->index(0, 0)));
    QApplication::processEvents();
    const QString title = view->judul()->text();
    EXPECT_TRUE(title.startsWith("sudut: Pu = 2,100.0 kN, Mux = 320.0 kN·m, Muy = -260.0 kN·m"))
        << title.toStdString();
    const std::optional<CekBiaksial> c = win.w->loadList()->cekBiaksial(0);
    // Both the check and its ratio are optional; stopping here keeps the dereferences below valid.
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
    // The file's header said Mu, yet the column is titled Mux.
    EXPECT_EQ(m->headerData(BebanModel::ColMu, Qt::Horizontal).toString(),
              QString::fromUtf8("Mux (kN·m)"));
    EXPECT_EQ(m->headerData(BebanModel::ColMuy, Qt::Horizontal).toString(),
              QString::fromUtf8("Muy (kN·m)"));
    // A uniaxial list shows an empty Muy and keeps its uniaxial check.
    EXPECT_EQ(m->index(0, BebanModel::ColMuy).data().toString(), "");
    // The column's inputs do not change in this test, so the curve built here is still the right
    // reference near the end, after the button has been pressed.
    const KurvaRencana kurva(*win.form()->lastResult());
    EXPECT_EQ(m->check(0)->dcRadial, kurva.cek(1500, 200).dcRadial);

    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "150"));
    const PermukaanRencana surface(*win.form()->lastResult());
    EXPECT_EQ(m->check(0)->dcRadial, surface.cek(1500, 200, 150).dcRadial);
    // With a moment about both axes the row's dcAksial carries the surface's dcMomen; the names
    // differ on the two sides.
    EXPECT_EQ(m->check(0)->dcAksial, surface.cek(1500, 200, 150).dcMomen);
    EXPECT_EQ(m->badCellCount(), 0);
    // Text that is no number is still accepted into the cell. It is then counted as bad and the
    // row has no check until the cell is corrected.
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "x"));
    EXPECT_EQ(m->badCellCount(), 1);
    EXPECT_FALSE(m->check(0));
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "-150"));
    win.press();
    // One filled Muy is enough to save four columns and to rename Mu to Mux in the header. Lines
    // end in CR LF although the file was read with bare LF.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mux,Muy\r\nA,1500,200,-150\r\n");
    // Emptied again: no moment about y, and the list is uniaxial once more.
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), ""));
    EXPECT_EQ(m->check(0)->dcRadial, kurva.cek(1500, 200).dcRadial);
    win.press();
    // With no Muy left the file goes back to three columns and the old header.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nA,1500,200\r\n");
}

TEST(BiaksialView, APasteOfFourColumnsFillsMuy) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    BebanModel* m = win.w->loadList();
    // The header line names the columns and does not become a load, so three lines give two rows.
    // The last line has only three cells, which is no problem: its Muy stays empty.
    const QStringList problems = m->paste("nama,Pu,Mux,Muy\nB,1000,100,-50\nC,800,90\n");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, BebanModel::ColMuy).data().toString(), "-50");
    EXPECT_EQ(m->index(1, BebanModel::ColMuy).data().toString(), "");
    // The moments are an optional pair, Mux first and Muy second.
    ASSERT_TRUE(m->momen(0));
    EXPECT_EQ(m->momen(0)->second, -50);
}

// Both plane views offer the diagram's right-click menu: copy plain or annotated, and save,
// annotated where the chosen kind asks for it.
TEST(BiaksialView, EachPlaneViewIsCopiedAndSavedPlainOrAnnotatedByItsMenu) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mux,Muy\nsudut,2100,320,-260\n");
    Window win(dir);
    std::vector<Form1::SaveQuestion> questions;
    std::optional<Form1::SaveAnswer> answer;
    // Takes the place of the file dialog. The answer is captured by reference, so each case below
    // sets it before the menu entry is chosen.
    win.form()->setSaveDialogHook([&](const Form1::SaveQuestion& q) {
        questions.push_back(q);
        return answer;
    });
    BiaksialView* view = win.openByMenu();
    ASSERT_NE(view, nullptr);
    struct Case {
        SurfaceWidget* area;
        const char* file;
        const char* filter;
        // Must agree with the filter: it is the chosen filter that decides between plain and
        // annotated, while this flag says which of the two to expect.
        bool annotated;
        const char* suggested;
        const char* title; // of the annotated picture's caption
    };
    // A title is given only for SVG cases, where the caption can be found as text in the file. The
    // suggested name ends in .png even when the user then picks another format.
    const Case cases[] = {
        {view->kontur(), "kontur.svg", "Gambar vektor SVG beranotasi (*.svg)", true,
         "Kontur Biaksial.png", "Kontur Mnx–Mny pada Pu = 2,000.0 kN"},
        {view->kontur(), "kontur-polos.svg", "Gambar vektor SVG polos (*.svg)", false,
         "Kontur Biaksial.png", nullptr},
        {view->meridian(), "meridian.pdf", "Dokumen PDF beranotasi (*.pdf)", true,
         "Meridian Biaksial.png", nullptr},
        {view->meridian(), "meridian.svg", "Gambar vektor SVG beranotasi (*.svg)", true,
         "Meridian Biaksial.png", "Meridian P–M pada arah momen 0.0° dari sumbu x"},
        {view->meridian(), "meridian.png", "Gambar PNG (*.png)", false, "Meridian Biaksial.png",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QWidget* top = c.area->window();
        // The click is sent to the window, not to the widget, because Qt makes the context menu
        // event out of window-level mouse input. The point therefore has to be mapped from the
        // view to the window.
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                          c.area->mapTo(top, QPoint(30, 30)));
        QMenu* menu = view->pictureMenu();
        ASSERT_TRUE(menu->isVisible());
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << a->text();
        // The order matters as well as the texts, since the entries below are reached by counting
        // key presses.
        EXPECT_EQ(texts, QStringList({"Salin gambar", "Salin gambar beranotasi",
                                      QString::fromUtf8("Simpan gambar…")}));
        answer = Form1::SaveAnswer{QString::fromStdString((dir.path() / c.file).string()),
                                   QString::fromUtf8(c.filter)};
        // Nothing is highlighted when the menu opens, so the first Down reaches entry one and the
        // third reaches the save entry.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(dir.exists(c.file));
        EXPECT_EQ(questions.back().suggestedName, QString::fromUtf8(c.suggested));
        EXPECT_EQ(questions.back().filters.size(), 8);
        const std::string bytes = dir.read(c.file);
        // The same file as the view's picture made directly, in the chosen form.
        const Picture expected = view->gambar(c.area, c.annotated);
        const PictureFormat format = *pictureFormatFor(c.file);
        // A PDF commonly carries its creation time, so two renderings of one picture need not have
        // equal bytes; for that format only the file's existence is checked.
        if (format != PictureFormat::Pdf) {
            const QByteArray want = pictureFile(expected, format);
            EXPECT_EQ(bytes, std::string(want.constData(), static_cast<std::size_t>(want.size())));
        }
        EXPECT_EQ(expected.background, c.annotated ? QColor(Qt::white) : c.area->background());
        // Compares two truths: a plain picture has exactly the view's logical size, and an
        // annotated one must differ from it because of its frame.
        EXPECT_EQ(expected.size == c.area->logicalSize(), !c.annotated);
        if (c.title) {
            EXPECT_NE(QString::fromStdString(bytes).indexOf(QString::fromUtf8(c.title)), -1);
        }
        if (format == PictureFormat::Svg) {
            // One loop serves both views, whose axes differ, so either axis caption counts. A
            // plain SVG must contain neither.
            EXPECT_EQ(QString::fromStdString(bytes).contains("Beban aksial Pn") ||
                          QString::fromStdString(bytes).contains("Momen Mnx"),
                      c.annotated);
        }
    }

    // Copied annotated: the framed picture, as image and as SVG.
    QApplication::clipboard()->clear();
    QWidget* top = view->kontur()->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                      view->kontur()->mapTo(top, QPoint(30, 30)));
    QTest::keyClick(view->pictureMenu(), Qt::Key_Down);
    QTest::keyClick(view->pictureMenu(), Qt::Key_Down);
    QTest::keyClick(view->pictureMenu(), Qt::Key_Return);
    QApplication::processEvents();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime && mime->hasImage());
    // Images of different pixel formats do not compare equal, so the copy is brought to RGB32
    // first.
    const QImage copied =
        qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, pictureImage(view->gambar(view->kontur(), true), 1));
    EXPECT_TRUE(mime->data("image/svg+xml").contains("Momen Mnx"));
    EXPECT_TRUE(win.messages.empty());
}

} // namespace
} // namespace kolom
