// The window's ways out for the picture and the report: the right-click menu of
// the pictures, the "Berkas" menu, the clipboard, printing and PDF; and where
// the window and its start-up messages appear.

#include "main_window_under_test.h"
#include "pdf_tools.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/form1.h"
#include "ui/main_window.h"
#include "ui/picture.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kolom {
namespace {

using testing::TempFolder;

// Drives a main window on a temporary folder and reads back what it gives out: clipboard data,
// picture files, PDF reports, status texts and message boxes. The fixture answers the save and
// print questions through hooks, so a test sets an answer, triggers an action, then inspects the
// file and the recorded questions and messages. Fixture files must be written before the window
// starts up, and exported numbers belong to the last recalculation, not to the fields as edited
// since. The start-up and placement tests build the window without the fixture, because they need
// real message boxes or a chosen screen area.
const NumberStyle REF = NumberStyle::reference();

// The main window on a fixture folder, with its dialogs answered by the test.
class Window : public testing::MainWindowUnderTest {
public:
    // Both hooks capture this object, so it has to stay where it was built for as long as its
    // window lives.
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path(), REF) {
        // The question is recorded before the answer goes back, so a cancelled save is counted in
        // the list too.
        form()->setSaveDialogHook([this](const Form1::SaveQuestion& q) {
            questions.push_back(q);
            return answer;
        });
        // Printing is turned into writing a PDF file, which needs no printer and can be read back
        // with the PDF tools. The dialog is counted before the check for a target, so a cancelled
        // one counts as opened.
        form()->setPrintDialogHook([this](QPrinter& printer) {
            ++printDialogs;
            if (printTo.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printTo);
            return true;
        });
    }
    // Finds an action by its object name; findChild gives null for an unknown name, and the tests
    // use the result directly, so the names have to match those set in the window.
    QAction* action(const char* name) const { return w->findChild<QAction*>(name); }
    std::vector<Form1::SaveQuestion> questions;
    // Stays in force until a test replaces it, so it serves every save in between; without a value
    // the save counts as cancelled.
    std::optional<Form1::SaveAnswer> answer;
    int printDialogs = 0;
    // Empty stands for a cancelled print dialog; otherwise the PDF file that the print goes to.
    QString printTo;
};

// Only joins the names: the file need not exist, which the tests of new and of unwritable files
// rely on.
QString pathIn(const TempFolder& dir, const char* name) {
    return QString::fromStdString((dir.path() / name).string());
}

TEST(MainWindowMenus, BerkasOffersThePictureThePrintAndThePdfBeforeKeluar) {
    TempFolder dir;
    Window win(dir);
    QStringList texts;
    // Separators become "|" in the list, so that one comparison fixes the texts, their order and
    // the place of the dividing line.
    for (const QAction* a : win.w->menuBerkas()->actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(texts,
              QStringList({QString::fromUtf8("Simpan &gambar…"), QString::fromUtf8("&Cetak…"),
                           QString::fromUtf8("Simpan laporan &PDF…"), "|", "&Keluar"}));
    EXPECT_EQ(win.action("actionCetak")->shortcut(), QKeySequence(QKeySequence::Print));
}

TEST(PictureMenu, ARightClickOnEitherPictureOffersCopyAndSave) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    for (SurfaceWidget* area : {win.form()->picture1(), win.form()->picture2()}) {
        // Through the window system, as a real click arrives, so that it asks for the menu.
        QWidget* top = area->window();
        // The event goes to the top-level window, so the point inside the picture is first mapped
        // to that window's coordinates.
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                          area->mapTo(top, QPoint(20, 20)));
        QMenu* menu = win.form()->pictureMenu();
        ASSERT_TRUE(menu->isVisible()) << area->objectName().toStdString();
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << a->text();
        EXPECT_EQ(texts, QStringList({"Salin gambar", "Salin gambar beranotasi",
                                      QString::fromUtf8("Simpan gambar…")}));
        // The third item, as a person picks it: down thrice, then Enter.
        win.answer =
            Form1::SaveAnswer{pathIn(dir, "klik.svg"), "Gambar vektor SVG beranotasi (*.svg)"};
        // No item is active in a freshly opened menu, so the first Down lands on the first item
        // and the third on "Simpan gambar…".
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
        ASSERT_TRUE(dir.exists("klik.svg"));
        // rfind with start position 0 can match only at the very beginning, so this reads as
        // "starts with".
        EXPECT_EQ(dir.read("klik.svg").rfind("<?xml", 0), 0u);
        // The file is removed so that the pass for the second picture has to write its own and
        // cannot succeed on the first one's.
        std::filesystem::remove(dir.path() / "klik.svg");
    }
    // One save question for each of the two pictures: picking the item asked once, not twice.
    EXPECT_EQ(win.questions.size(), 2u);
    EXPECT_TRUE(win.messages.empty());
}

TEST(PictureMenu, CopyPutsTheShownPictureOnTheClipboardAsImageAndSvg) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    // Emptied first, so that whatever is found afterwards was put there by this copy.
    QApplication::clipboard()->clear();
    win.form()->copyPicture();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    ASSERT_TRUE(mime->hasImage());
    // QImage counts images of different pixel formats as unequal, so the clipboard's image is
    // brought to RGB32 before the comparison.
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32),
              pictureImage(win.form()->shownPicture(), 1));
    const QByteArray svg = mime->data("image/svg+xml");
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_TRUE(svg.contains("<path"));
}

TEST(SavePicture, TheChosenKindDecidesTheFileAndAnUnknownExtensionIsRefused) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    struct Case {
        // What the user typed, with or without an extension; "dua" with a PNG kind has to arrive
        // on disk as "dua.png", while "empat.PNG" keeps its capitals.
        const char* name;
        const char* filter;
        const char* written;
        const char* starts;
        // The plain picture is 471 pixels wide, so 2× gives 942 and 4× gives 1884. The annotated
        // 2× picture has no fixed width here; it only has to exceed 943, and so be wider than the
        // plain one at the same scale. 0 skips the check.
        int width; // for PNG: more than the plain width when annotated
        bool annotated;
    };
    const Case cases[] = {
        {"satu.png", "Gambar PNG (*.png)", "satu.png", "\x89PNG", 471, false},
        {"dua", "Gambar PNG 2× (*.png)", "dua.png", "\x89PNG", 942, false},
        {"empat.PNG", "Gambar PNG 4× (*.png)", "empat.PNG", "\x89PNG", 1884, false},
        {"catatan", "Gambar PNG 2× beranotasi (*.png)", "catatan.png", "\x89PNG", 943, true},
        {"vektor", "Gambar vektor SVG beranotasi (*.svg)", "vektor.svg", "<?xml", 0, true},
        {"polos", "Gambar vektor SVG polos (*.svg)", "polos.svg", "<?xml", 0, false},
        {"dokumen", "Dokumen PDF beranotasi (*.pdf)", "dokumen.pdf", "%PDF-", 0, true},
        {"dokpolos", "Dokumen PDF polos (*.pdf)", "dokpolos.pdf", "%PDF-", 0, false},
        // The name wins, and its kind's default: SVG annotated, PNG plain.
        {"nama.svg", "Gambar PNG 2× (*.png)", "nama.svg", "<?xml", 0, true},
        {"nama.png", "Gambar vektor SVG polos (*.svg)", "nama.png", "\x89PNG", 471, false},
    };
    // The window stays the same for all the cases, each of which writes a name of its own, so no
    // case can read the file of another.
    for (const Case& c : cases) {
        win.answer = Form1::SaveAnswer{pathIn(dir, c.name), QString::fromUtf8(c.filter)};
        win.action("actionSimpanGambar")->trigger();
        const std::string bytes = dir.read(c.written);
        EXPECT_EQ(bytes.rfind(c.starts, 0), 0u) << c.written;
        if (c.width && !c.annotated) {
            EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(bytes)).width(), c.width)
                << c.written;
        }
        if (c.width && c.annotated) {
            EXPECT_GT(QImage::fromData(QByteArray::fromStdString(bytes)).width(), c.width)
                << c.written;
        }
        // The first byte tells the kinds apart: "<" for SVG, "%" for PDF. The axis title "Momen
        // lentur" occurs in the annotated SVG and is absent from the plain one, and it can be
        // searched for in the bytes directly.
        if (c.starts[0] == '<') {
            EXPECT_EQ(bytes.find("Momen lentur") != std::string::npos, c.annotated) << c.written;
        }
        if (c.starts[0] == '%') {
            // The words of a PDF need not stand readable in its bytes, so the text is extracted by
            // the tool first.
            const testing::ToolRun text = testing::pdfText(pathIn(dir, c.written));
            EXPECT_EQ(text.output.contains("Momen lentur"), c.annotated) << c.written;
        }
    }
    EXPECT_TRUE(win.messages.empty());
    // The first eight cases go through eight different kinds, one for each filter the dialog
    // offers.
    EXPECT_EQ(win.questions.front().filters.size(), 8);

    // The number of entries is the measure for the three failing saves below: none of them may
    // leave a file behind, not even an empty or partly written one.
    const std::size_t before = dir.entryCount();
    // The chosen PNG kind does not rescue the name: an extension outside the three is refused,
    // neither replaced nor added to.
    win.answer = Form1::SaveAnswer{pathIn(dir, "gambar.bmp"), "Gambar PNG (*.png)"};
    win.action("actionSimpanGambar")->trigger();
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("\"gambar.bmp\""));
    EXPECT_TRUE(win.messages[0].contains(".png, .svg atau .pdf"));
    EXPECT_EQ(dir.entryCount(), before);

    win.answer.reset(); // cancelled
    win.action("actionSimpanGambar")->trigger();
    EXPECT_EQ(dir.entryCount(), before);

    // The extension is fine but the folder is missing, so this one fails on writing. It is the
    // second message in all, which also shows that the cancelled save before it said nothing.
    win.answer = Form1::SaveAnswer{pathIn(dir, "tidak-ada/gambar.png"), "Gambar PNG (*.png)"};
    win.action("actionSimpanGambar")->trigger();
    ASSERT_EQ(win.messages.size(), 2u);
    EXPECT_TRUE(win.messages[1].contains("gambar.png"));
}

// Gives 0 when the tool's output has no page count, so the caller's comparison fails. The check
// inside is an EXPECT because an ASSERT returns without a value and cannot stand in a function
// that returns one.
int pdfPages(const QString& file) {
    const testing::ToolRun info = testing::pdfInfo(file);
    EXPECT_TRUE(info.started) << "pdfinfo is missing: scripts/setup.sh installs poppler-utils";
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info.output);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

TEST(Report, PrintingAndThePdfGiveTheReportOfTheLastRecalculation) {
    TempFolder dir;
    Window win(dir);
    win.startUp();

    win.action("actionCetak")->trigger(); // the dialog cancelled
    EXPECT_EQ(win.printDialogs, 1);
    // The folder holds two entries by now, before any export; the cancelled print must not add a
    // third.
    EXPECT_EQ(dir.entryCount(), 2u);

    win.printTo = pathIn(dir, "cetak.pdf");
    win.action("actionCetak")->trigger();
    // Three pages without a load list; a list adds one, as the test with beban.csv shows.
    EXPECT_EQ(pdfPages(win.printTo), 3);
    EXPECT_TRUE(testing::pdfText(win.printTo, 1).output.contains("Halaman 1 dari 3"));

    // Typed without an extension; the report has to be saved as "laporan.pdf".
    win.answer = Form1::SaveAnswer{pathIn(dir, "laporan"), "Dokumen PDF (*.pdf)"};
    win.action("actionSimpanLaporanPdf")->trigger();
    ASSERT_TRUE(dir.exists("laporan.pdf"));
    EXPECT_EQ(pdfPages(pathIn(dir, "laporan.pdf")), 3);
    const QString first = testing::pdfText(pathIn(dir, "laporan.pdf"), 1).output;
    EXPECT_TRUE(first.contains(QString::fromUtf8("Kolom 400 × 600 mm, 12 D22")));
    // The Indonesian locale is named outright, since the default locale in these tests is C and
    // would give English month names.
    EXPECT_TRUE(
        first.contains(QLocale(QLocale::Indonesian).toString(QDate::currentDate(), "d MMMM yyyy")));
    EXPECT_EQ(win.questions.back().filters, QStringList{"Dokumen PDF (*.pdf)"});
    EXPECT_TRUE(win.messages.empty());

    // Edited but not recalculated: the report stays that of the shown results.
    win.form()->textField(Field::b)->setText("450");
    win.answer = Form1::SaveAnswer{pathIn(dir, "lagi.pdf"), "Dokumen PDF (*.pdf)"};
    win.action("actionSimpanLaporanPdf")->trigger();
    // The b field holds 450 at this point, yet the report still says 400: it is made from the last
    // result, not from the fields.
    EXPECT_TRUE(testing::pdfText(pathIn(dir, "lagi.pdf"), 1)
                    .output.contains(QString::fromUtf8("Kolom 400 × 600 mm")));
}

TEST(Report, PrintingToAFileOffersTheWorkingFolder) {
    TempFolder dir;
    Window win(dir);
    win.startUp();
    // If the process ran in the window's folder, a path taken from the current directory would
    // look right as well and the test would prove nothing.
    ASSERT_NE(std::filesystem::current_path(), dir.path());
    QString offered;
    // Takes the place of the fixture's own print hook, so this dialog is not counted in
    // printDialogs.
    win.form()->setPrintDialogHook([&](QPrinter& printer) {
        // The toolkit's own dialog, as the user sees it.
        QPrintDialog dialog(&printer);
        // If the field is not found, the offered name stays empty and the comparison below fails.
        if (const auto* file = dialog.findChild<QLineEdit*>("filename"))
            offered = file->text();
        return false;
    });
    win.action("actionCetak")->trigger();
    EXPECT_EQ(offered, pathIn(dir, "Laporan Kolom.pdf"));
    EXPECT_EQ(dir.entryCount(), 2u); // nothing printed
}

TEST(ListedLoads, TheExportedDiagramAndTheReportShowTheListOfTheWindow) {
    TempFolder dir;
    // Written before the window is made, so that start-up finds the list. One load lies inside the
    // design curve and one outside, to get both marker colours.
    dir.write("beban.csv", "nama,Pu,Mu\nK1 lantai 1,3000,200\nK2 gempa,1000,600\n");
    Window win(dir);
    win.w->startUp();
    win.w->show();
    QApplication::processEvents();
    ASSERT_TRUE(win.messages.empty());
    const HasilHitung& h = *win.form()->lastResult();
    // The verdicts are worked out here from the window's own result, and the two asserts make sure
    // that the fixture really has one load of each kind.
    const KurvaRencana kurva(h);
    const CekBeban safe = kurva.cek(3000, 200);
    const CekBeban unsafe = kurva.cek(1000, 600);
    ASSERT_TRUE(safe.aman);
    ASSERT_FALSE(unsafe.aman);

    // The window's picture, markers included, is the diagram made without it.
    const std::vector<TandaBeban> marks{{3000, 200, true}, {1000, 600, false}};
    // Compared pixel by pixel, so a marker that is missing, shifted or of the wrong colour shows
    // up.
    EXPECT_EQ(pictureImage(win.form()->shownPicture(), 1),
              pictureImage(diagramPicture(h, REF, marks), 1));
    const QByteArray svg = pictureFile(win.form()->shownPicture(), PictureFormat::Svg);
    // One path per colour, holding both strokes of its cross.
    for (const char* colour : {"stroke=\"#008c00\"", "stroke=\"#e60000\""}) {
        EXPECT_EQ(svg.count(colour), 1) << colour;
        // The colour stands ahead of its path in the file, so the next "<path" after it is the
        // cross drawn in that colour.
        const qsizetype at = svg.indexOf(colour);
        const qsizetype path = svg.indexOf("<path", at);
        ASSERT_GE(path, 0);
        const QByteArray d = svg.mid(path, svg.indexOf("/>", path) - path);
        // Each stroke begins with a move command M. The first follows the quote that opens the
        // path data, a later one follows a space, so both spellings are counted: two moves, two
        // strokes.
        EXPECT_EQ(d.count(" M") + d.count("\"M"), 2) << d.toStdString();
    }

    win.answer = Form1::SaveAnswer{pathIn(dir, "laporan.pdf"), "Dokumen PDF (*.pdf)"};
    win.action("actionSimpanLaporanPdf")->trigger();
    const QString file = pathIn(dir, "laporan.pdf");
    // The three pages of the plain report and one for the loads, which is inserted as page 2; the
    // listing of "Kolom.out" therefore begins on page 3.
    EXPECT_EQ(pdfPages(file), 4);
    const QString loads = testing::pdfText(file, 2).output;
    EXPECT_TRUE(loads.contains("Pemeriksaan beban terhadap kurva rencana (2 beban)"));
    // The columns are matched with one or more spaces between them, since the extracted text pads
    // them to the layout. The ratios are formatted from the curve's own check, so the report has
    // to agree with it.
    EXPECT_TRUE(loads.contains(QRegularExpression(
        "1 +K1 lantai 1 +3,000.00 +200.00 +" +
        QString::fromStdString(FrmAngka(*safe.dcRadial, 0, 4, REF)) + " +" +
        QString::fromStdString(FrmAngka(*safe.dcAksial, 0, 4, REF)) + " +AMAN")));
    EXPECT_TRUE(loads.contains(QRegularExpression("2 +K2 gempa .* TIDAK AMAN")));
    EXPECT_TRUE(testing::pdfText(file, 3).output.contains("Isi berkas \"Kolom.out\""));
}

TEST(RuleSetSwitch, TheStatusTheListThePictureAndTheReportNameTheSetOfTheirNumbers) {
    TempFolder dir;
    dir.write("beban.csv", "nama,Pu,Mu\nK1,3000,200\n");
    Window win(dir);
    win.startUp();
    win.w->openLoadDialog();
    // The same label is read before and after the switch and the recalculation, so its text has to
    // be updated in place.
    const QLabel* note = win.w->loadDialog()->resultLine();
    EXPECT_EQ(note->text(), "Rasio D/C dari perhitungan terakhir, aturan lama.");
    auto status = [&] { return win.w->statusPart(MainWindow::StatusPart::Aturan); };
    auto svgOfWindow = [&] {
        return QString::fromUtf8(pictureFile(win.form()->shownPicture(), PictureFormat::Svg));
    };
    // Saves a report and returns what follows "Aturan perhitungan" on its first page. Without such
    // a line the result is an empty string, which matches none of the expected names.
    auto reportLine = [&](const char* name) {
        win.answer = Form1::SaveAnswer{pathIn(dir, name), "Dokumen PDF (*.pdf)"};
        win.action("actionSimpanLaporanPdf")->trigger();
        const QRegularExpressionMatch m = QRegularExpression("Aturan perhitungan +([^\\n]+)")
                                              .match(testing::pdfText(pathIn(dir, name), 1).output);
        return m.captured(1).trimmed();
    };
    // The legacy picture names its rules in the file only; it shows what the window shows.
    EXPECT_TRUE(svgOfWindow().contains("<title>Diagram Interaksi, aturan lama</title>"));
    EXPECT_FALSE(svgOfWindow().contains("Aturan: "));

    // A switch is a change of the inputs: every result still names the rules it came from.
    win.w->aturanAction(Aturan::SNI2847_2019)->trigger();
    // Choosing a set does not recalculate: the button shows the stale caption and the numbers
    // remain those of the old rules until it is pressed.
    EXPECT_EQ(win.form()->command1()->text(), CAPTION_STALE);
    EXPECT_EQ(status(), QString::fromUtf8("Hasil: aturan lama · dipilih: SNI 2847:2019"));
    EXPECT_TRUE(note->text().startsWith("Rasio D/C dari perhitungan terakhir, aturan lama."));
    EXPECT_TRUE(note->text().contains("Masukan sudah berubah"));
    EXPECT_TRUE(svgOfWindow().contains("<title>Diagram Interaksi, aturan lama</title>"));
    EXPECT_EQ(reportLine("sebelum.pdf"), "lama");

    // Only the recalculation moves the results to the chosen set; from here the status, the note,
    // the picture and the report all have to change their name together.
    win.press();
    EXPECT_EQ(status(), "Aturan: SNI 2847:2019");
    EXPECT_EQ(note->text(), "Rasio D/C dari perhitungan terakhir, aturan SNI 2847:2019.");
    EXPECT_TRUE(svgOfWindow().contains("<title>Diagram Interaksi, aturan SNI 2847:2019</title>"));
    // A current code's picture says so where it is pasted; the PNG file also in its text.
    EXPECT_TRUE(svgOfWindow().contains("Aturan: SNI 2847:2019"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(pictureFile(win.form()->shownPicture(), PictureFormat::Png)));
    EXPECT_EQ(png.text("Title"), "Diagram Interaksi, aturan SNI 2847:2019");
    // The verdict for the marker is taken from the window's list, as the test does not fix whether
    // this load passes under the new rules.
    EXPECT_EQ(pictureImage(diagramPicture(*win.form()->lastResult(), REF,
                                          {{3000, 200, win.w->loadList()->check(0)->aman}}),
                           1),
              pictureImage(win.form()->shownPicture(), 1));
    EXPECT_EQ(reportLine("sesudah.pdf"), "SNI 2847:2019");

    // The notation drawing has no results to name.
    QTest::mouseClick(win.form()->textField(Field::b), Qt::LeftButton);
    // The click into the b field has replaced the diagram by the notation drawing, so the title
    // drops its rule set although results exist.
    EXPECT_TRUE(svgOfWindow().contains("<title>Diagram Interaksi</title>"));
}

TEST(Report, WithoutAResultThereIsNothingToPrintAndNoDialogOpens) {
    TempFolder dir;
    // Complete but not computable: the first line ends in 1, where the computable inputs of the
    // start-up test have 4. The window starts with a refusal and without a result.
    dir.write("default.txt", "400,600,50,50,22,4,1\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n");
    Window win(dir);
    win.startUp();
    ASSERT_EQ(win.messages.size(), 1u); // the refusal
    // With a target set, the hook would print if it were asked, so a count of zero means that the
    // dialog was not opened at all.
    win.printTo = pathIn(dir, "cetak.pdf");
    win.action("actionCetak")->trigger();
    win.action("actionSimpanLaporanPdf")->trigger();
    EXPECT_EQ(win.printDialogs, 0);
    EXPECT_TRUE(win.questions.empty());
    // The refusal at start-up, then one message for the print and one for the PDF.
    ASSERT_EQ(win.messages.size(), 3u);
    EXPECT_TRUE(win.messages[1].contains("Belum ada hasil"));
    EXPECT_TRUE(win.messages[2].contains("Belum ada hasil"));
}

TEST(MainWindowStart, StartUpMessagesAppearOverTheShownWindowWithEveryControlFilled) {
    struct Case {
        const char* what;
        std::string defaultTxt;
        std::string bebanCsv; // empty: none
        // A fragment of each expected message, in the order in which the boxes open: what concerns
        // default.txt comes before what concerns beban.csv.
        std::vector<const char*> messages;
        // Whether start-up ends with results. Input that is only short or a refused load list does
        // not prevent them; an unknown rule set or inputs that cannot be computed do.
        bool computed;
    };
    // A full set of 14 values: 7 + 2 + 2 + 1 + 2 over five lines. The counts in the messages
    // follow from it: "350,550,45" gives 3 of 14, and a full first line plus "400,0" gives 7 + 2 =
    // 9 of 14.
    const std::string five = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";
    const Case cases[] = {
        {"a short default.txt", "350,550,45\r\n", "", {"3 dari 14"}, true},
        {"a refused beban.csv", five, "nama,Pu,Mu\nA,1,2,3\n", {"kolom berlebih"}, true},
        {"both", "350,550,45\r\n", "nama,Pu,Mu\nA,x,2\n", {"3 dari 14", "bukan bilangan"}, true},
        {"an unknown rule set", five + "ACI318-14\r\n", "", {"tidak dikenal"}, false},
        {"inputs that cannot be computed",
         "400,600,50,50,22,4,1\r\n400,0\r\n",
         "",
         {"9 dari 14", "tidak dilakukan"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.write("default.txt", c.defaultTxt);
        if (!c.bebanCsv.empty())
            dir.write("beban.csv", c.bebanCsv);
        // The plain window without message hooks, so that its start-up opens real message boxes.
        MainWindow w(REF, dir.path());
        std::vector<QString> seen;
        // Each message box the start-up opens, looked at while it waits for the user.
        std::function<void()> look = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // No box is up yet, so it looks again in 10 ms. The timer keeps working while a
                // box waits, because a modal box runs an event loop of its own.
                QTimer::singleShot(10, look);
                return;
            }
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(box->parentWidget()->window(), &w);
            // A field that start-up has not filled yet would still show a placeholder beginning
            // with "Text"; none may be visible behind the message.
            for (Field f : ALL_FIELDS)
                EXPECT_FALSE(w.form()->textField(f)->text().startsWith("Text"))
                    << w.form()->textField(f)->objectName().toStdString();
            EXPECT_NE(w.form()->command1()->text(), "Command1");
            EXPECT_EQ(w.form()->grid()->textMatrix(0, 0), "No");
            // The first row is the heading, so more than one row means that results are listed.
            // They have to be there already while the message is open.
            EXPECT_EQ(w.form()->grid()->rows() > 1, c.computed);
            EXPECT_TRUE(w.statusText().startsWith("Aturan: "));
            EXPECT_EQ(w.windowTitle(), CAPTION_WINDOW);
            seen.push_back(box->text());
            // Closing the box lets start-up go on, so the text is noted first.
            box->close();
            // Looks again only while another message is expected. A timer left running after the
            // last one would refer to this pass's window and list when they are already gone.
            if (seen.size() < c.messages.size())
                QTimer::singleShot(0, look);
        };
        // Queued before the start, because start() does not return until its boxes are closed and
        // nothing after it could close them.
        QTimer::singleShot(0, look);
        w.start();
        // An ASSERT, since the loop below uses the same index for both lists.
        ASSERT_EQ(seen.size(), c.messages.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i].contains(c.messages[i])) << seen[i].toStdString();
        EXPECT_EQ(w.form()->command1()->text(), c.computed ? CAPTION_FRESH : CAPTION_STALE);
    }
}

TEST(MainWindowPlacement, AWindowThatFitsIsCentredAsItIs) {
    TempFolder dir;
    MainWindow w(REF, dir.path());
    // Taken before the placing, so that the comparison below shows that the window kept its
    // natural size.
    const QSize natural = w.sizeHint();
    w.placeOn(QRect(0, 0, 1920, 1040), QMargins(4, 30, 4, 4));
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.scroller());
    EXPECT_EQ(w.size(), natural);
    // Centred up to the frame, which the window system may add around it.
    const QPoint off = w.geometry().center() - QRect(0, 0, 1920, 1040).center();
    // The tolerances are the frame's side and top margins, 4 and 30 pixels.
    EXPECT_LE(std::abs(off.x()), 4);
    EXPECT_LE(std::abs(off.y()), 30);
    EXPECT_EQ(w.form()->size(), QSize(668, 534));
}

TEST(MainWindowPlacement, OnASmallScreenTheTitleBarStaysOnItAndTheFormScrolls) {
    TempFolder dir;
    MainWindow w(REF, dir.path());
    // Messages are dropped, since a real box would wait for a user and stop the test.
    w.form()->setMessageHook([](const QString&, const QString&) {});
    // 1024 × 768 at 150 %, a task bar of 40 pixels at the bottom.
    const QRect available(0, 0, 683, 485);
    const QMargins frame(4, 30, 4, 4);
    // The form is 668 × 534. Its width with the frame is 668 + 8 = 676 and would fit into 683, but
    // the height leaves only 485 − 34 = 451 for menu bar and form together, so the form has to
    // scroll.
    w.placeOn(available, frame);
    w.show();
    w.startUp();
    QApplication::processEvents();

    EXPECT_EQ(w.pos(), available.topLeft()); // the frame's corner: the title bar is on screen
    // width() and height() leave out the frame, so its margins are added before comparing with the
    // screen.
    EXPECT_LE(w.width() + frame.left() + frame.right(), available.width());
    EXPECT_LE(w.height() + frame.top() + frame.bottom(), available.height());
    ASSERT_TRUE(w.scroller());
    // The form keeps its full size and is moved behind the viewport, not squeezed into it.
    EXPECT_EQ(w.form()->size(), QSize(668, 534));
    EXPECT_TRUE(w.menuBar()->isVisible());

    // The button, reached by scrolling, lies inside the window.
    QPushButton* button = w.form()->command1();
    w.scroller()->ensureWidgetVisible(button);
    const QRect inWindow(button->mapTo(&w, QPoint(0, 0)), button->size());
    EXPECT_TRUE(
        w.scroller()
            ->viewport()
            ->geometry()
            .translated(w.scroller()->pos())
            .contains(QRect(w.scroller()->mapFrom(&w, inWindow.topLeft()), inWindow.size())));
    EXPECT_TRUE(w.rect().contains(inWindow));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), "O K");
}

} // namespace
} // namespace kolom
