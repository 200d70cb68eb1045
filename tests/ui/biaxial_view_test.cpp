// The view "Biaksial" and the load list's Muy column, through the real widgets,
// offscreen: the 3-D graph is never built there, and the view says so.

#include "draw/biaxial_plot.h"
#include "main_window_under_test.h"
#include "recording_surface.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/form1.h"
#include "ui/picture.h"
#include "ui/surface_widget.h"
#include "ui/view3d.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWheelEvent>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

// Five CRLF lines in the form the window reads at start-up. The last one, "2000,300", is the
// external load that the view's title shows as Pu = 2,000.0 kN and Mux = 300.0 while no load is
// selected.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

// The application's main window, run on a temporary folder, with a short way to the biaxial view.
// The constructor already starts it up, so a test must write default.txt and beban.csv into the
// folder before it creates a Window; files written later would miss the start-up.
class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
    // Opens the view the way a user does, by triggering the menu entry, then runs the pending
    // events so that the view has settled before it is read. The result is null when the entry is
    // missing, so callers assert on it before using it.
    BiaksialView* openByMenu() {
        QAction* action = nullptr;
        // The entry is looked up by object name, which does not depend on its caption; the caption
        // is then checked on its own.
        for (QAction* a : w->menuBeban()->actions())
            if (a->objectName() == "actionBiaksial")
                action = a;
        // An ASSERT macro returns without a value and cannot stand in a function that returns a
        // pointer, hence the EXPECT followed by an explicit return.
        EXPECT_NE(action, nullptr);
        if (!action)
            return nullptr;
        EXPECT_EQ(action->text(), QString::fromUtf8("&Biaksial…"));
        action->trigger();
        QApplication::processEvents();
        return w->biaxialView();
    }
};

// Tells whether at least one pixel has exactly this colour. The masks drop the alpha byte, so only
// red, green and blue count; a pixel blended with its background by smoothing does not match. An
// empty image gives false.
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
    // Without OpenGL there must be no 3-D widget at all: the pointer is null, a note naming OpenGL
    // takes its place, and asking for the 3-D picture gives a null picture instead of failing.
    EXPECT_FALSE(BiaksialView::openGlTersedia());
    EXPECT_EQ(view->tigaDimensi(), nullptr);
    ASSERT_NE(view->catatan3d(), nullptr);
    EXPECT_TRUE(view->catatan3d()->text().contains("OpenGL"));
    EXPECT_TRUE(view->gambar3d(QSize(10, 10)).isNull());
    // No list open: the external load of the inputs.
    EXPECT_TRUE(view->judul()->text().startsWith("Beban luar: Pu = 2,000.0 kN, Mux = 300.0"))
        << view->judul()->text().toStdString();
    // Finding the contour's colour in both images proves that the curves were really painted, not
    // only that the widgets exist.
    EXPECT_TRUE(hasColour(view->kontur()->image(), WARNA_KONTUR));
    EXPECT_TRUE(hasColour(view->meridian()->image(), WARNA_KONTUR));

    win.w->openLoadDialog();
    BebanDialog* d = win.w->loadDialog();
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(d->table()->model());
    // The table shows the list through a sorting and filtering proxy, so row 0 of the list must be
    // mapped to the proxy's index first. An index of the source model would not belong to the
    // table's model.
    d->table()->setCurrentIndex(proxy->mapFromSource(win.w->loadList()->index(0, 0)));
    QApplication::processEvents();
    const QString title = view->judul()->text();
    EXPECT_TRUE(title.startsWith("sudut: Pu = 2,100.0 kN, Mux = 320.0 kN·m, Muy = -260.0 kN·m"))
        << title.toStdString();
    const std::optional<CekBiaksial> c = win.w->loadList()->cekBiaksial(0);
    // Both optionals are tested before the lines below dereference them; an absent check or an
    // absent radial ratio ends the test here.
    ASSERT_TRUE(c && c->dcRadial);
    // The title must carry the very ratio the list computed for this row, so the expected text is
    // formatted from that value instead of being written out as a constant.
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
    // The reference curve is built afresh from the form's last result, so the list's ratio is
    // compared with an independent evaluation of the same boundary. The equality is exact because
    // both follow the same calculation.
    const KurvaRencana kurva(*win.form()->lastResult());
    EXPECT_EQ(m->check(0)->dcRadial, kurva.cek(1500, 200).dcRadial);

    // A number in Muy moves the row from the uniaxial curve to the design surface: the same Pu =
    // 1500 and Mux = 200 are now checked together with Muy = 150.
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "150"));
    const PermukaanRencana surface(*win.form()->lastResult());
    EXPECT_EQ(m->check(0)->dcRadial, surface.cek(1500, 200, 150).dcRadial);
    // For a biaxial row the list's dcAksial holds the surface's dcMomen, so the two members
    // compared here have different names on purpose.
    EXPECT_EQ(m->check(0)->dcAksial, surface.cek(1500, 200, 150).dcMomen);
    EXPECT_EQ(m->badCellCount(), 0);
    // The model accepts unreadable text and keeps it in the cell: setData still returns true, but
    // the cell is counted as bad and the row has no check until it is corrected.
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "x"));
    EXPECT_EQ(m->badCellCount(), 1);
    EXPECT_FALSE(m->check(0));
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), "-150"));
    win.press();
    // One filled Muy is enough to write the fourth column and to rename Mu to Mux in the header.
    // The file comes back with CRLF line ends although the test wrote it with LF.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mux,Muy\r\nA,1500,200,-150\r\n");
    // Emptied again: no moment about y, and the list is uniaxial once more.
    ASSERT_TRUE(m->setData(m->index(0, BebanModel::ColMuy), ""));
    EXPECT_EQ(m->check(0)->dcRadial, kurva.cek(1500, 200).dcRadial);
    win.press();
    // With the last Muy emptied the header falls back to the three-column form, so a uniaxial list
    // is saved without a trace of the column.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu\r\nA,1500,200\r\n");
}

// No beban.csv is written here, so the two rows counted below come from the paste alone. The
// pasted header line is recognised and does not become a row, and a line with only three cells
// leaves its Muy empty without being reported as a problem.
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
    // The pair holds the moment about x first and the one about y second; the sign of Muy survives
    // the paste.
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
    // The hook stands in for the save dialog. It records each question and returns whatever answer
    // holds at that moment; since both are captured by reference, the loop only has to set answer
    // before it picks the menu entry.
    win.form()->setSaveDialogHook([&](const Form1::SaveQuestion& q) {
        questions.push_back(q);
        return answer;
    });
    BiaksialView* view = win.openByMenu();
    ASSERT_NE(view, nullptr);
    // One save through the menu. The filter text is what chooses between plain and annotated, and
    // annotated says which of the two the file must turn out to be. A null title means that no
    // caption is searched for in the bytes.
    struct Case {
        SurfaceWidget* area;
        const char* file;
        const char* filter;
        bool annotated;
        const char* suggested;
        const char* title; // of the annotated picture's caption
    };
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
        // The click goes to the top-level window's handle at the mapped position, so it travels
        // through the window's own event delivery to the plane view, as a real right-click does.
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                          c.area->mapTo(top, QPoint(30, 30)));
        QMenu* menu = view->pictureMenu();
        ASSERT_TRUE(menu->isVisible());
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << a->text();
        EXPECT_EQ(texts, QStringList({"Salin gambar", "Salin gambar beranotasi",
                                      QString::fromUtf8("Simpan gambar…")}));
        // This must be set before Return is pressed below, because the hook reads it during that
        // key press.
        answer = Form1::SaveAnswer{QString::fromStdString((dir.path() / c.file).string()),
                                   QString::fromUtf8(c.filter)};
        // A freshly opened menu has no current entry, so the first Down selects the first one and
        // the third Down reaches "Simpan gambar…". For the copy further down, two presses stop at
        // "Salin gambar beranotasi".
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
        // A PDF can carry its time of creation, so two renderings of the same picture need not
        // agree byte for byte. For that format the test settles for the file's existence and the
        // question asked.
        if (format != PictureFormat::Pdf) {
            const QByteArray want = pictureFile(expected, format);
            EXPECT_EQ(bytes, std::string(want.constData(), static_cast<std::size_t>(want.size())));
        }
        // An annotated picture has a white ground and is larger than the plot because of its
        // frame; a plain one keeps the widget's own background and its exact logical size.
        EXPECT_EQ(expected.background, c.annotated ? QColor(Qt::white) : c.area->background());
        EXPECT_EQ(expected.size == c.area->logicalSize(), !c.annotated);
        if (c.title) {
            EXPECT_NE(QString::fromStdString(bytes).indexOf(QString::fromUtf8(c.title)), -1);
        }
        // SVG keeps its text readable, so the axis titles can be searched for directly: they must
        // be there when annotated and absent when plain.
        if (format == PictureFormat::Svg) {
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
    // Images in different pixel formats do not compare equal, so the copy is brought to RGB32
    // before it is compared with the picture rendered directly.
    const QImage copied =
        qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, pictureImage(view->gambar(view->kontur(), true), 1));
    EXPECT_TRUE(mime->data("image/svg+xml").contains("Momen Mnx"));
    EXPECT_TRUE(win.messages.empty());
}

// The plane views in the window carry what the exported pictures have: tick values on round
// steps, the axis titles and the legend, framed around the unchanged plot.
TEST(BiaksialView, ThePlaneViewsShowTickValuesAndALegend) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mux,Muy\nsudut,2100,320,-260\n");
    Window win(dir);
    BiaksialView* view = win.openByMenu();
    ASSERT_NE(view, nullptr);
    // A plane view with the exact texts its frame must print. The byte escapes are UTF-8: \xCF\x86
    // is the Greek phi and \xC2\xB7 the middle dot of kN·m.
    struct Case {
        SurfaceWidget* area;
        std::vector<const char*> words;
    };
    const Case cases[] = {
        {view->kontur(),
         {"Momen Mnx, \xCF\x86Mnx (kN\xC2\xB7m)", "Kontur rencana (\xCF\x86Mnx, \xCF\x86Mny)",
          "Sinar ke kapasitas pada Pu"}},
        {view->meridian(),
         {"Beban aksial Pn, \xCF\x86Pn (kN)", "Kurva rencana (\xCF\x86Pn, \xCF\x86Mn)",
          "Sinar beban ke titik C (radial)"}},
    };
    for (const Case& c : cases) {
        // The frame is replayed onto a recording surface, which keeps the drawing calls, so the
        // texts are compared as strings and not hunted for among pixels.
        RecordingSurface frame;
        view->bingkai(c.area).replay(frame);
        std::vector<std::string> texts;
        int numbers = 0;
        for (const SurfaceCall& call : frame.calls())
            if (call.op == SurfaceOp::PrintAnchored || call.op == SurfaceOp::PrintItems) {
                texts.push_back(call.text);
                // A text counts as a tick value when it is not empty and holds nothing but digits,
                // separators and a minus: "2,000" adds one, "Beban aman" adds nothing.
                numbers += !call.text.empty() &&
                           call.text.find_first_not_of("0123456789,.-") == std::string::npos;
            }
        for (const char* w : c.words)
            EXPECT_NE(std::find(texts.begin(), texts.end(), w), texts.end())
                << w << " in " << ::testing::PrintToString(texts);
        EXPECT_GE(numbers, 6);
        // The external load of the inputs, safe.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Beban aman"), texts.end());
        // The plot sits inside its frame, which is drawn around it.
        const QWidget* holder = c.area->parentWidget();
        EXPECT_GT(holder->width(), c.area->width());
        EXPECT_GT(holder->height(), c.area->height());
        EXPECT_TRUE(c.area->isVisible());
    }
}

// The 3-D view's handling through a real scene and camera: a left-drag turns it, the wheel
// zooms, another button leaves it; the tick labels follow the user's number style on round
// steps that cover the range.
TEST(BiaksialView, TheThreeDViewTurnsWithALeftDragAndZoomsWithTheWheel) {
    // A scene and its camera work without a graph widget, which lets the handling be tested where
    // the graph itself cannot be built.
    Q3DScene scene;
    PutarTetikus turn;
    turn.setScene(&scene);
    Q3DCamera* camera = scene.activeCamera();
    camera->setCameraPosition(10, 20, 100);
    // Hands a mouse event straight to the handler for its type. As in Qt's own events, a move
    // names no button of its own and carries the pressed ones in held, so a move with an empty
    // held is plain hovering.
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            turn.mousePressEvent(&e, at);
        else if (type == QEvent::MouseMove)
            turn.mouseMoveEvent(&e, at);
        else
            turn.mouseReleaseEvent(&e, at);
    };
    // One press, move and release that starts at (100, 100) and travels by the given offset; turns
    // says whether the camera may react.
    struct Drag {
        Qt::MouseButton button;
        QPoint by;
        bool turns;
    };
    for (const Drag& d : {Drag{Qt::LeftButton, {50, 0}, true}, Drag{Qt::LeftButton, {0, 25}, true},
                          Drag{Qt::RightButton, {60, 30}, false}}) {
        const float x = camera->xRotation(), y = camera->yRotation();
        mouse(QEvent::MouseButtonPress, {100, 100}, d.button, d.button);
        mouse(QEvent::MouseMove, QPoint(100, 100) + d.by, Qt::NoButton, d.button);
        mouse(QEvent::MouseButtonRelease, QPoint(100, 100) + d.by, d.button, Qt::NoButton);
        EXPECT_EQ(camera->xRotation() != x || camera->yRotation() != y, d.turns) << d.by.x();
        // The direction matters as well as the change: a drag to the right must raise the x
        // rotation and a drag downwards the y rotation.
        if (d.turns && d.by.x() != 0) {
            EXPECT_GT(camera->xRotation(), x);
        }
        if (d.turns && d.by.y() != 0) {
            EXPECT_GT(camera->yRotation(), y);
        }
    }
    // A move after the release turns nothing.
    const float x = camera->xRotation();
    mouse(QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(camera->xRotation(), x);

    const float zoom = camera->zoomLevel();
    // Qt gives wheel angles in eighths of a degree, so 120 is one notch of an ordinary wheel. One
    // notch in followed by two events of two notches out must end below the zoom it started from.
    QWheelEvent in(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    turn.wheelEvent(&in);
    EXPECT_GT(camera->zoomLevel(), zoom);
    QWheelEvent out(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    turn.wheelEvent(&out);
    turn.wheelEvent(&out);
    EXPECT_LT(camera->zoomLevel(), zoom);

    // Round ends at most one step beyond the range, the step 1, 2, 2.5 or 5 times a power
    // of ten, and the decimals that show it.
    struct Range {
        double lo, hi;
        int decimals;
    };
    for (const Range& r : {Range{-731.4, 731.4, 0}, Range{-1262.2, 6183.9, 0},
                           Range{0.013, 0.087, 2}, Range{-3.3e6, 2.1e7, 0}}) {
        SCOPED_TRACE(r.hi);
        const SumbuBulat b = sumbuBulat(r.lo, r.hi);
        const double step = (b.max - b.min) / b.segmen;
        EXPECT_LE(b.min, r.lo);
        EXPECT_GE(b.max, r.hi);
        EXPECT_GT(b.min, r.lo - step);
        EXPECT_LT(b.max, r.hi + step);
        // Divides the step by its power of ten, leaving a value from 1 up to 10. A step of 250 has
        // a logarithm of about 2.4, rounded down to 2, and 250 / 100 gives 2.5, which is allowed;
        // 300 would give 3 and fail.
        const double mantissa = step / std::pow(10, std::floor(std::log10(step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 2.5) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
            << mantissa;
        // The lower end must itself be a multiple of the step, so that the ticks fall on round
        // values and pass through zero where the range does. The tolerance scales with the step
        // because the ranges differ by many powers of ten.
        EXPECT_NEAR(std::remainder(b.min, step), 0, 1e-9 * step);
        EXPECT_EQ(b.desimal, r.decimals);
        EXPECT_GE(b.segmen, 3);
        EXPECT_LE(b.segmen, 12);
    }
    NumberStyle indonesian = NumberStyle::reference();
    indonesian.decimalSymbol = ",";
    indonesian.groupingSymbol = ".";
    EXPECT_EQ(AngkaSumbu3D(indonesian, 0).teks(-2000), QString("-2.000"));
    EXPECT_EQ(AngkaSumbu3D(indonesian, 1).teks(2.5), QString("2,5"));
    // A tiny negative value left over from rounding must print as "0" and not as "-0".
    EXPECT_EQ(AngkaSumbu3D(NumberStyle::reference(), 0).teks(-1e-12), QString("0"));
}

// With a biaxial list the window's diagram is the meridian of the chosen load's moment
// direction: it names that load and counts the unmarked, and follows the choice.
TEST(BiaksialView, TheDiagramOfABiaxialListFollowsTheChosenLoadsDirection) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mux,Muy\nsudut,2100,320,-260\nlurus,1500,200,0\n"
                           "dekat,1800,300,-250\n");
    Window win(dir);
    // Replays what the form's diagram last recorded and joins its anchored texts with a bar, so
    // each check below can search one string. It records anew at every call and so sees the
    // diagram as it is at that moment.
    auto notes = [&] {
        RecordingSurface probe;
        win.form()->picture1()->record().replay(probe);
        QStringList out;
        for (const SurfaceCall& c : probe.callsOf(SurfaceOp::PrintAnchored))
            out << QString::fromStdString(c.text);
        return out.join('|');
    };
    // None chosen: the governing load, the worst radial ratio.
    EXPECT_TRUE(notes().contains(QString::fromUtf8("(beban \u201Csudut\u201D)")))
        << notes().toStdString();
    // The directions follow from Muy / Mux: sudut lies at about -39.1 degrees, dekat at about
    // -39.8 and lurus at 0. Dekat is close enough to be marked on sudut's meridian, so only lurus
    // is counted as lying elsewhere.
    EXPECT_TRUE(notes().contains("1 beban di arah lain")) << notes().toStdString();
    win.w->openLoadDialog();
    BebanDialog* d = win.w->loadDialog();
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(d->table()->model());
    d->table()->setCurrentIndex(proxy->mapFromSource(win.w->loadList()->index(1, 0)));
    QApplication::processEvents();
    EXPECT_TRUE(
        notes().contains(QString::fromUtf8("arah momen 0.0\u00B0 (beban \u201Clurus\u201D)")))
        << notes().toStdString();
    // Seen from lurus at 0 degrees both other loads point elsewhere, so the count rises from 1 to
    // 2 with the choice.
    EXPECT_TRUE(notes().contains("2 beban di arah lain")) << notes().toStdString();
    // Exported annotated, the frame names the meridian and its direction.
    const QString svg =
        QString::fromUtf8(pictureFile(win.form()->annotatedShownPicture(), PictureFormat::Svg));
    // The searched text stops after the opening quotation mark and the load's name, written as
    // UTF-8 bytes.
    for (const char* w :
         {"Meridian rencana (", "Meridian pada arah momen 0.0\xC2\xB0 (beban \xE2\x80\x9Clurus"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(svg.contains("Garis bantu"));
    EXPECT_TRUE(win.messages.empty());
}

} // namespace
} // namespace kolom
