// Slenderness in the window: the dialog of "Kolom" → "Kelangsingan…" used through its
// widgets, "kolom.ini", the load list's Mc and δ, and the diagram's lines.

#include "draw/diagram_langsing.h"
#include "main_window_under_test.h"
#include "pdf_tools.h"
#include "recording_surface.h"
#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/kelangsingan_dialog.h"
#include "ui/picture.h"
#include "ui/surface_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kolom {
namespace {

using testing::TempFolder;

// The expected numbers rest on this column of b = 400 mm and h = 600 mm: the radii of gyration are
// 0.3·h = 180 mm about x and 0.3·b = 120 mm about y, so other dimensions here would invalidate the
// ratios, Pc and δ written out in the tests.
const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

// The constructor already runs startUp(), so a test must write default.txt, beban.csv and
// kolom.ini into the folder before it builds a Window. A second Window on the same folder stands
// for the next start of the program.
class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
    // Goes through the menu's action, found by its object name, so the menu entry and its
    // connection are tested along with the dialog. The dialog is left open on return, for the
    // caller to work through its widgets.
    KelangsinganDialog* openByMenu() {
        QMenu* kolom = w->menuKolom();
        EXPECT_EQ(kolom->title(), "&Kolom");
        QAction* action = nullptr;
        for (QAction* a : kolom->actions())
            if (a->objectName() == "actionKelangsingan")
                action = a;
        EXPECT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8("Ke&langsingan…"));
        action->trigger();
        QApplication::processEvents();
        return w->kelangsinganDialog();
    }
};

// Selecting everything first makes the typed keys replace the old text. Real key events are used,
// not setText(), so the field reacts as it does to a user.
void retype(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A click on the box itself, at the left of its caption.
void tick(QCheckBox* box) {
    // A check box answers only to clicks on its indicator and caption. The middle of a box
    // stretched by the layout can lie beside both, and a click there would change nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
}

// The display text is compared, with the rounding and separators the user sees, not the number
// behind it.
QString cell(const BebanModel* m, int row, int column) {
    return m->index(row, column).data().toString();
}

// The joins of magnified loads drawn over the diagram: from, to and Pu of each.
std::vector<std::vector<double>> joins(const SurfaceWidget& picture) {
    // The recorded picture is replayed into a probe and its segments are picked out by colour
    // alone. In each result, index 0 is the first-order moment, 1 is Pu and 2 is the magnified
    // moment.
    RecordingSurface probe;
    picture.record().replay(probe);
    std::vector<std::vector<double>> out;
    for (const SurfaceCall& c : probe.callsOf(SurfaceOp::DrawSegment))
        if (c.colour && *c.colour == WARNA_PEMBESARAN)
            out.push_back(c.args);
    return out;
}

// One pass through the life of the settings: off by default, edited with the summary following
// each keystroke, saved by OK, applied to list and diagram, and read back by a second window. The
// steps build on each other, so the values left in the fields by one are the starting point of the
// next.
TEST(KelangsinganDialog, SettingsThroughTheWidgetsAreSavedAndApplied) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu,M1\r\nG1,2000,300,-150\r\nG2,1000,200,\r\n");
    Window win(dir);
    ASSERT_TRUE(win.messages.empty());
    EXPECT_TRUE(joins(*win.form()->picture1()).empty());
    KelangsinganDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->aktif()->isChecked());
    EXPECT_FALSE(d->lu()->isEnabled());
    EXPECT_EQ(d->kx()->text(), "1");
    EXPECT_EQ(d->betaDns()->text(), "0.6");
    EXPECT_TRUE(d->ringkasan()->text().contains("tidak diperhitungkan"));

    tick(d->aktif());
    EXPECT_TRUE(d->lu()->isEnabled());
    retype(d->lu(), "6000");
    // About x: 6000 / 180 = 33.33, magnified below M1/M2 = (33.33 − 34)/12; about y:
    // 6000 / 120 = 50 > 40.
    const QString summary = d->ringkasan()->text();
    EXPECT_TRUE(summary.contains(QString::fromUtf8("Sumbu x (Mu, h = 600 mm): k·lu/r = 33.33; "
                                                   "batas min(34 + 12·M1/M2, 40): diperbesar "
                                                   "untuk beban dengan M1/M2 < -0.056")))
        << summary.toStdString();
    // Formula (a) with Ec = 4700·√30 = 25,743 MPa and Ig = 400·600³/12 = 7.2e9 mm⁴: EI =
    // 0.4·Ec·Ig/(1 + 0.6) = 4.634e13 N·mm², and π²·EI/6000² = 12,703.64 kN.
    EXPECT_TRUE(summary.contains(QString::fromUtf8("Pc = 12,703.64 kN (βdns 0.60)")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QString::fromUtf8(
        "Sumbu y (Muy, b = 400 mm): k·lu/r = 50.00; melebihi 40: momen diperbesar")));

    // A value that is not allowed is named and keeps the dialog from closing.
    retype(d->kx(), "0");
    EXPECT_FALSE(d->buttonOk()->isEnabled());
    EXPECT_TRUE(d->masalah()->text().startsWith("kx: harus bilangan terhingga lebih besar dari 0"))
        << d->masalah()->text().toStdString();
    // While a field is refused the dialog gives no settings at all, rather than the valid ones
    // among them.
    EXPECT_FALSE(d->setelan());
    retype(d->kx(), "1");
    EXPECT_TRUE(d->buttonOk()->isEnabled());
    // 3000 / 180 = 16.67. The limit 34 + 12·M1/M2 is lowest at M1/M2 = −1, where it is 22, so
    // below 22 no load can need magnification and the summary need not mention M1/M2.
    retype(d->lu(), "3000");
    EXPECT_TRUE(
        d->ringkasan()->text().contains("16.67; tidak melebihi 22: kelangsingan diabaikan"));
    retype(d->lu(), "6000");
    // Sway about y switches off the magnification for that axis only: the ratio of 50 is still
    // shown, but the moments are used as given.
    tick(d->bergoyangY());
    EXPECT_TRUE(d->ringkasan()->text().contains("50.00; bergoyang: momen dipakai apa adanya."));
    // The second entry is formula (b), which must come back as "ei = b" in the file and as
    // RumusEI::B in the window.
    d->ei()->setCurrentIndex(1);

    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    // Compared byte by byte, so the order of the keys, the CRLF line ends and the shortest form of
    // the numbers (1, not 1.0) are part of what is checked.
    EXPECT_EQ(dir.read("kolom.ini"), "[kelangsingan]\r\naktif = ya\r\nlu = 6000\r\nkx = 1\r\n"
                                     "ky = 1\r\nbergoyang_x = tidak\r\nbergoyang_y = ya\r\n"
                                     "beta_dns = 0.6\r\nei = b\r\n");
    EXPECT_TRUE(win.w->kelangsingan().aktif);
    EXPECT_EQ(win.w->kelangsingan().ei, Kelangsingan::RumusEI::B);

    // The listed loads are checked with the magnified moments at once: (b) gives
    // Pc = 13227.15 kN, δ = 0.8 / (1 − 2000/9920.36) = 1.002 for G1; G2 has no M1, Cm = 1.
    const BebanModel* m = win.w->loadList();
    // 0.75·13227.15 = 9920.36 kN is the divisor in δ. G1 has M1/M2 = −150/300 = −0.5, so Cm = 0.6
    // − 0.4·(−0.5) = 0.8 and Mc = 1.002·300 = 300.60. For G2, δ = 1/(1 − 1000/9920.36) = 1.112.
    EXPECT_EQ(cell(m, 0, BebanModel::ColMc), "300.60");
    EXPECT_EQ(cell(m, 0, BebanModel::ColDelta), "1.002");
    EXPECT_EQ(cell(m, 1, BebanModel::ColDelta), "1.112");
    // The D/C ratio must be that of the point (Mc, Pu), not of the listed moment 200. Exact
    // equality is meant, as both sides start from the same doubles.
    EXPECT_EQ(*m->check(1)->dcRadial,
              *KurvaRencana(*win.form()->lastResult()).cek(1000, *m->pembesaran(1)->Mc).dcRadial);
    const std::vector<std::vector<double>> lines = joins(*win.form()->picture1());
    ASSERT_EQ(lines.size(), 2u);
    // The join is level: it starts at the listed moment 300 and ends at Mc, both at Pu = 2000.
    EXPECT_EQ(lines[0][0], 300);
    EXPECT_EQ(lines[0][1], 2000);
    EXPECT_EQ(lines[0][2], *m->pembesaran(0)->Mc);
    win.w->openLoadDialog();
    QTableView* t = win.w->loadDialog()->table();
    EXPECT_FALSE(t->isColumnHidden(BebanModel::ColMc));
    EXPECT_FALSE(t->isColumnHidden(BebanModel::ColDelta));
    // The header moves the section: Mc is seen at the place D/C radial has in the model's order,
    // directly after the moments, while its logical index stays as it is.
    EXPECT_EQ(t->horizontalHeader()->visualIndex(BebanModel::ColMc), BebanModel::ColRadial);
    // The window still writes the list's own columns.
    t->selectRow(1);
    QTest::mouseClick(win.w->loadDialog()->buttonHapus(), Qt::LeftButton);
    // Deleting a row saves the list at once. Mc and δ are derived from the settings and must not
    // reach the file, even while their columns are shown.
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu,M1\r\nG1,2000,300,-150\r\n");

    // The next start reads both files back.
    Window again(dir);
    // The first window is still alive here, so its settings in memory can be compared as a whole
    // with those read from the file.
    EXPECT_EQ(again.w->kelangsingan(), win.w->kelangsingan());
    EXPECT_EQ(cell(again.w->loadList(), 0, BebanModel::ColDelta), "1.002");
}

// Under a decimal point "3,000" may be three thousand or three: the dialog names the field
// and says it is ambiguous, and does not close on it.
TEST(KelangsinganDialog, AnAmbiguousNumberIsRefusedNamingTheField) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    Window win(dir);
    KelangsinganDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    tick(d->aktif());
    retype(d->lu(), "3,000");
    EXPECT_FALSE(d->buttonOk()->isEnabled());
    EXPECT_TRUE(d->masalah()->text().startsWith("lu: \"3,000\" ambigu"))
        << d->masalah()->text().toStdString();
    EXPECT_FALSE(d->setelan());
    retype(d->lu(), "3000");
    EXPECT_TRUE(d->buttonOk()->isEnabled());
}

TEST(KelangsinganDialog, CancelWritesNothingAndOffLeavesTheListAsToday) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,2000,300\r\n");
    Window win(dir);
    KelangsinganDialog* d = win.openByMenu();
    tick(d->aktif());
    retype(d->lu(), "9000");
    // Cancel comes after valid edits that OK would have accepted, so the absence of kolom.ini
    // shows that ticking and typing alone save nothing.
    QTest::mouseClick(d->findChild<QPushButton*>("buttonBatal"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dir.exists("kolom.ini"));
    EXPECT_FALSE(win.w->kelangsingan().aktif);
    win.w->openLoadDialog();
    EXPECT_TRUE(win.w->loadDialog()->table()->isColumnHidden(BebanModel::ColMc));
    EXPECT_TRUE(win.w->loadDialog()->table()->isColumnHidden(BebanModel::ColDelta));
    // With slenderness off there is no magnification result at all, not one with δ = 1.
    EXPECT_FALSE(win.w->loadList()->pembesaran(0));
}

TEST(KelangsinganDialog, SettingsThatAreOffChangeNothingShown) {
    const std::string loads = "nama,Pu,Mu,M1\r\nG1,2000,300,-150\r\nG2,3900,260,\r\n";
    TempFolder plain;
    plain.write("default.txt", workedInputs);
    plain.write("beban.csv", loads);
    TempFolder off;
    off.write("default.txt", workedInputs);
    off.write("beban.csv", loads);
    // The values would matter greatly if they were used: k·lu/r about x would be 2·9000/180 = 100.
    // Only "aktif = tidak" keeps them from having an effect.
    off.write("kolom.ini", "[kelangsingan]\naktif = tidak\nlu = 9000\nkx = 2\n");
    Window a(plain);
    Window b(off);
    // The SVG text is compared whole, so one more element or a shifted coordinate is enough to
    // fail.
    EXPECT_EQ(pictureFile(a.form()->shownPicture(), PictureFormat::Svg),
              pictureFile(b.form()->shownPicture(), PictureFormat::Svg));
    EXPECT_EQ(a.w->statusText(), b.w->statusText());
    EXPECT_EQ(plain.read("Kolom.out"), off.read("Kolom.out"));
    EXPECT_EQ(plain.read("default.txt"), off.read("default.txt"));
    // Every column is compared, including those the dialog hides, since the model answers for
    // hidden ones too.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < BebanModel::ColumnCount; ++col)
            EXPECT_EQ(cell(a.w->loadList(), row, col), cell(b.w->loadList(), row, col));
    // Turned on, the diagram changes.
    Kelangsingan on = b.w->kelangsingan();
    // The control for the comparisons above: the same lu and kx, now switched on, must show in the
    // picture. Without it the test would also pass if the settings were never read.
    on.aktif = true;
    b.w->setKelangsingan(on);
    EXPECT_NE(pictureFile(a.form()->shownPicture(), PictureFormat::Svg),
              pictureFile(b.form()->shownPicture(), PictureFormat::Svg));
}

// "OK" sets the section's keys only: comments, other sections and other lines stay,
// and a dialog closed without a change writes nothing at all.
TEST(KelangsinganDialog, OkKeepsEveryOtherLineAndWritesNothingUnchanged) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string text = "; gedung A, kolom K3\r\n[proyek]\r\nnama = Gedung A\r\n"
                             "[kelangsingan]\r\naktif = ya\r\nlu = 4000\r\n; akhir\r\n";
    dir.write("kolom.ini", text);
    Window win(dir);
    ASSERT_TRUE(win.messages.empty());
    const FileStamp before = stampOf(dir.path() / "kolom.ini");
    KelangsinganDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dir.read("kolom.ini"), text);
    EXPECT_EQ(stampOf(dir.path() / "kolom.ini"), before);

    d = win.openByMenu();
    retype(d->lu(), "4500");
    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dir.read("kolom.ini"), "; gedung A, kolom K3\r\n[proyek]\r\nnama = Gedung A\r\n"
                                     "[kelangsingan]\r\naktif = ya\r\nlu = 4500\r\n; akhir\r\n");
    EXPECT_TRUE(win.messages.empty());
}

// Settings another program wrote while the window was open are not overwritten: the
// window says so and takes them up.
TEST(KelangsinganDialog, AFileChangedByAnotherProgramIsReloadedNotOverwritten) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsingan]\r\naktif = ya\r\nlu = 4000\r\n");
    Window win(dir);
    KelangsinganDialog* d = win.openByMenu();
    ASSERT_NE(d, nullptr);
    const std::string other = "; dari program lain\n[kelangsingan]\naktif = ya\nlu = 7000\n";
    dir.write("kolom.ini", other);
    retype(d->lu(), "4500");
    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dir.read("kolom.ini"), other);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains("sudah diubah program lain"))
        << win.messages[0].toStdString();
    EXPECT_TRUE(win.messages[0].contains("dimuat ulang")) << win.messages[0].toStdString();
    EXPECT_EQ(win.w->kelangsingan().lu, 7000);
    EXPECT_TRUE(win.w->statusText().contains("kolom.ini diubah program lain"))
        << win.w->statusText().toStdString();
    // From the file as now read, the next change is written.
    d = win.openByMenu();
    EXPECT_EQ(d->lu()->text(), "7000");
    retype(d->lu(), "5000");
    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dir.read("kolom.ini"),
              "; dari program lain\n[kelangsingan]\naktif = ya\nlu = 5000\n");
    EXPECT_EQ(win.messages.size(), 1u);
}

// Keys that the file holds outside its section would leave δ = 1 unseen: the window says
// which file and line.
TEST(KelangsinganDialog, KeysOutsideTheSectionAreToldAtStartUp) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsigan]\naktif = ya\nlu = 9000\n");
    Window win(dir);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains(
        "Berkas \"kolom.ini\", baris 2, kunci \"aktif\": di luar bagian [kelangsingan]"))
        << win.messages[0].toStdString();
    EXPECT_FALSE(win.w->kelangsingan().aktif);
}

// A uniaxial list buckles about the weak axis too: with lu = 9000, 0.75·Pc is about
// 1882 kN about y and 4234 kN about x, so 3000 kN is unstable in both list forms. The
// form's own load is magnified as the list's are.
TEST(KelangsinganDialog, AUniaxialListIsCheckedForStabilityAboutBothAxes) {
    for (const char* list : {"nama,Pu,Mu\nG1,3000,100\nG2,1000,100\n",
                             "nama,Pu,Mux,Muy\nG1,3000,100,0\nG2,1000,100,0\n"}) {
        SCOPED_TRACE(list);
        TempFolder dir;
        dir.write("default.txt", workedInputs);
        dir.write("beban.csv", list);
        dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 9000\n");
        Window win(dir);
        ASSERT_TRUE(win.messages.empty());
        const BebanModel* m = win.w->loadList();
        EXPECT_EQ(cell(m, 0, BebanModel::ColStatus), "TIDAK AMAN");
        EXPECT_EQ(cell(m, 0, BebanModel::ColMc), "");
        EXPECT_TRUE(cell(m, 0, BebanModel::ColDelta).startsWith("tidak stabil") ||
                    cell(m, 0, BebanModel::ColDeltaY) == "tidak stabil")
            << cell(m, 0, BebanModel::ColDelta).toStdString();
        EXPECT_EQ(cell(m, 1, BebanModel::ColStatus), "AMAN");
        // The form's load, 2000 kN and 300 kN·m, is checked as slender too: above 1882 kN.
        EXPECT_TRUE(win.w->statusText().contains("Beban luar (tidak stabil): D/C radial di luar"))
            << win.w->statusText().toStdString();
    }
}

TEST(KelangsinganDialog, RefusedFileIsNamedAndLeftAlone) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = -1\n");
    Window win(dir);
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_TRUE(win.messages[0].contains(
        "Berkas \"kolom.ini\", baris 3, kunci \"lu\": \"-1\" harus bilangan terhingga"))
        << win.messages[0].toStdString();
    EXPECT_FALSE(win.w->kelangsingan().aktif);
    EXPECT_EQ(dir.read("kolom.ini"), "[kelangsingan]\naktif = ya\nlu = -1\n");
}

TEST(KelangsinganDialog, RefusedFileIsKeptAsideBeforeTheFirstSave) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    const std::string refused = "[kelangsingan]\naktif = ya\nlu = 4000\nkx = 0\n";
    dir.write("kolom.ini", refused);
    Window win(dir);
    Kelangsingan s;
    s.aktif = true;
    s.lu = 5000;
    // This is the first save after the refusal. The user's text has to be copied aside before
    // kolom.ini is replaced, otherwise it would be lost.
    win.w->setKelangsingan(s);
    const std::string aside =
        "kolom.ditolak-" + QDate::currentDate().toString(Qt::ISODate).toStdString() + ".ini";
    EXPECT_EQ(dir.read(aside), refused);
    EXPECT_NE(dir.read("kolom.ini"), refused);
    ASSERT_FALSE(win.messages.empty());
    EXPECT_TRUE(win.messages.back().contains(QString::fromStdString(aside)))
        << win.messages.back().toStdString();
    // Later saves replace the new file only.
    s.lu = 6000;
    // The name kept aside holds only the date, so a second copy made the same day would overwrite
    // the refused text with the settings saved just before.
    win.w->setKelangsingan(s);
    EXPECT_EQ(dir.read(aside), refused);
}

TEST(KelangsinganDialog, ReportHasAPageOfTheMagnification) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu,M1\r\nG1,2000,300,-150\r\nG2,4200,100,\r\n");
    Window win(dir);
    // The hook answers the question for a file name in place of a dialog. It refers to the local
    // "file", which lives only until the lambda returns, so each call installs its own hook before
    // saving.
    auto pdf = [&](const char* name) {
        const QString file = QString::fromStdString((dir.path() / name).string());
        win.form()->setSaveDialogHook([&](const Form1::SaveQuestion& q) {
            return std::optional<Form1::SaveAnswer>({file, q.filters.value(0)});
        });
        win.form()->saveReportPdf();
        return file;
    };
    // Saved while slenderness is off, as the baseline for the page count and for the absence of
    // the heading.
    const QString before = pdf("sebelum.pdf");
    const QString pagesBefore = testing::pdfInfo(before).output;

    Kelangsingan s;
    s.aktif = true;
    s.lu = 6000;
    win.w->setKelangsingan(s);
    const QString after = pdf("sesudah.pdf");
    // Page 1 the inputs, page 2 the listed loads, page 3 the magnification.
    const QString page = testing::pdfText(after, 3).output;
    EXPECT_TRUE(page.contains("Kelangsingan kolom: pembesaran momen")) << page.toStdString();
    EXPECT_TRUE(page.contains("lu = 6000 mm, kx = 1, ky = 1")) << page.toStdString();
    EXPECT_TRUE(page.contains("33.33")) << page.toStdString();
    EXPECT_TRUE(page.contains("50.00")) << page.toStdString();
    // In the order of the row: Pu, M2, M1/M2 = −0.5, limit 34 − 6 = 28, Cm = 0.8, Pc, δ = 0.8/(1 −
    // 2000/(0.75·12703.64)) = 1.013 and Mc = 303.76. The " +" between them allows for the varying
    // number of spaces in text taken from a PDF.
    EXPECT_TRUE(page.contains(QRegularExpression("G1 +2,000.00 +300.00 +-0.500 +28.0 +0.800 +"
                                                 "12,703.64 +1.013 +303.76")))
        << page.toStdString();
    // 4200 kN · 33 mm = 138.6 kN·m governs over 100, with Cm = 1.
    EXPECT_TRUE(page.contains(QRegularExpression("G2 +4,200.00 +138.60 \\(min\\) +– +22.0 +1.000")))
        << page.toStdString();
    EXPECT_FALSE(testing::pdfText(before, 0).output.contains("Kelangsingan"));
    // Despite the name this is a number: the lambda is called on the spot with the text for the
    // later report.
    const int pagesOf = [&](const QString& info) {
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(info)
            .captured(1)
            .toInt();
    }(testing::pdfInfo(after).output);
    EXPECT_EQ(pagesOf, QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                               .match(pagesBefore)
                               .captured(1)
                               .toInt() +
                           1);
}

// kolom-batch beside this program when it was copied there with it, else the one built.
QString batchProgram() {
    // The fallback path is fixed when the tests are built, so a test program moved to another
    // machine needs kolom-batch next to it.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/kolom-batch");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(KOLOM_BATCH_EXE);
}

// The CSV kolom-batch --loads writes for the folder, by column name, one map per load.
std::vector<std::map<QString, QString>> batchLoads(const TempFolder& dir) {
    QProcess batch;
    // The working folder is the test's own, so that the relative name "beban.csv" and the inputs
    // and settings beside it are those the window uses.
    batch.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    batch.start(batchProgram(), {"--loads", "beban.csv"});
    EXPECT_TRUE(batch.waitForFinished(60000));
    const QStringList lines =
        QString::fromUtf8(batch.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    std::vector<std::map<QString, QString>> out;
    // Returning no rows leaves it to the callers' ASSERT_EQ on the size to stop before a row is
    // indexed.
    if (lines.isEmpty())
        return out;
    const QStringList head = lines.front().split(',');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A plain split is enough as long as no name in the test lists holds a comma or quotes.
        // value(k) yields an empty string for a cell missing at the end of a line.
        const QStringList cells = lines[i].split(',');
        std::map<QString, QString> row;
        for (qsizetype k = 0; k < head.size(); ++k)
            row[head[k]] = cells.value(k);
        out.push_back(row);
    }
    return out;
}

// A cell of the window as the batch writes it: no thousands separators, "di luar" and
// "tidak stabil" as empty.
QString asBatch(const BebanModel* m, int row, int column) {
    QString s = cell(m, row, column);
    s.remove(',');
    return s == "di luar" || s.startsWith("tidak stabil") ? QString() : s;
}

// With slenderness on, a biaxial list is magnified about both axes and checked against the
// surface exactly as kolom-batch checks its file: a load without Muy gets the minimum moment
// about y too, and one that is unstable about y is unsafe.
TEST(KelangsinganDialog, ABiaxialListIsMagnifiedAboutBothAxesAsKolomBatchChecksIt) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 6000\n");
    dir.write("beban.csv", "nama,Pu,Mux,Muy,M1x,M1y,beta_dns\n"
                           "sudut,2100,320,-260,-160,130,\n"
                           "tanpa Muy,1500,200,0,100,,\n"
                           "ganda,900,250,200,125,100,0.3\n"
                           "tinggi,5200,40,30,,,\n");
    Window win(dir);
    ASSERT_TRUE(win.messages.empty());
    const BebanModel* m = win.w->loadList();
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_TRUE(m->biaksial());
    const std::vector<std::map<QString, QString>> batch = batchLoads(dir);
    ASSERT_EQ(batch.size(), 4u);
    struct Pair {
        const char* batch;
        int column;
    };
    const Pair pairs[] = {{"Mcx", BebanModel::ColMc},           {"Mcy", BebanModel::ColMcy},
                          {"delta_x", BebanModel::ColDelta},    {"delta_y", BebanModel::ColDeltaY},
                          {"DC_radial", BebanModel::ColRadial}, {"DC_momen", BebanModel::ColAksial},
                          {"status", BebanModel::ColStatus}};
    for (int row = 0; row < 4; ++row)
        for (const Pair& p : pairs)
            EXPECT_EQ(asBatch(m, row, p.column), batch[row].at(p.batch))
                << cell(m, row, BebanModel::ColNama).toStdString() << " " << p.batch;
    // What makes the list's check biaxial shows: the load without Muy has a magnified
    // moment about y, and the high load is unstable about y.
    EXPECT_NE(cell(m, 1, BebanModel::ColMcy), "");
    EXPECT_EQ(cell(m, 3, BebanModel::ColDeltaY), "tidak stabil");
    EXPECT_EQ(cell(m, 3, BebanModel::ColStatus), "TIDAK AMAN");

    // The dialog shows both axes, named by axis, after the moments.
    win.w->openLoadDialog();
    QTableView* t = win.w->loadDialog()->table();
    QStringList shown;
    for (int visual = 0; visual < BebanModel::ColumnCount; ++visual) {
        const int logical = t->horizontalHeader()->logicalIndex(visual);
        if (!t->isColumnHidden(logical))
            shown << m->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown.mid(0, 9), QStringList({"Nama", "Pu (kN)", "Mux (kN·m)", "Muy (kN·m)",
                                            "Mcx (kN·m)", "δx", "Mcy (kN·m)", "δy", "D/C radial"}));

    // Each stable load whose moments grew is joined on the diagram from its first-order
    // moments' magnitude to its magnified one ("ganda" is not magnified, "tinggi" unstable).
    // The diagram of a biaxial list is the meridian of the chosen load's direction, which
    // marks that load with its join.
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(t->model());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        t->setCurrentIndex(proxy->mapFromSource(m->index(i, 0)));
        QApplication::processEvents();
        const std::vector<std::vector<double>> lines = joins(*win.form()->picture1());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0][0], std::hypot(m->pembesaran(i)->M2, m->pembesaranY(i)->M2));
        EXPECT_EQ(lines[0][1], m->check(i)->Pu);
        EXPECT_DOUBLE_EQ(lines[0][2], std::hypot(*m->pembesaran(i)->Mc, *m->pembesaranY(i)->Mc));
        EXPECT_DOUBLE_EQ(lines[0][0], i == 0 ? std::hypot(320.0, 260.0) : 200);
    }

    // Typed through the table: emptying the last Muy makes the list uniaxial, so the y
    // columns go and the loads are magnified about x only, as the saved file is checked.
    QApplication::setActiveWindow(win.w->loadDialog());
    t->setFocus();
    for (int row : {0, 1, 2, 3}) {
        const QModelIndex at = static_cast<const QSortFilterProxyModel*>(t->model())
                                   ->mapFromSource(m->index(row, BebanModel::ColMuy));
        t->setCurrentIndex(at);
        QTest::keyClick(t, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor->parentWidget() == t->viewport());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_FALSE(m->biaksial()) << dir.read("beban.csv");
    EXPECT_TRUE(t->isColumnHidden(BebanModel::ColMcy));
    EXPECT_FALSE(t->isColumnHidden(BebanModel::ColMc));
    EXPECT_EQ(m->headerData(BebanModel::ColMc, Qt::Horizontal).toString(), "Mc (kN·m)");
    const std::vector<std::map<QString, QString>> uniaxial = batchLoads(dir);
    ASSERT_EQ(uniaxial.size(), 4u);
    for (int row = 0; row < 4; ++row) {
        // Only "tinggi" keeps its axis y: it buckles about it, with no moment about y.
        EXPECT_EQ(m->pembesaranY(row).has_value(), row == 3);
        EXPECT_EQ(asBatch(m, row, BebanModel::ColMc), uniaxial[row].at("Mc"));
        EXPECT_EQ(asBatch(m, row, BebanModel::ColRadial), uniaxial[row].at("DC_radial"));
        EXPECT_EQ(asBatch(m, row, BebanModel::ColStatus), uniaxial[row].at("status"));
    }
}

// The grey elements of an SVG file (the joins and their circles), as written.
QStringList greyElements(const QByteArray& svg) {
    // The attributes hold the coordinates too, so two equal lists mean the same joins at the same
    // places, drawn in the same order.
    QStringList out;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        QStringList attributes;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attributes << a.name().toString() + "=" + a.value().toString();
        if (attributes.join(' ').contains("stroke=#6e6e6e"))
            out << xml.name().toString() + " " + attributes.join(' ');
    }
    return out;
}

// kolom-batch --diagram draws the joins of the magnified loads as the window does, for a
// uniaxial and a biaxial list.
TEST(KelangsinganDialog, KolomBatchDrawsTheJoinsOfMagnifiedLoadsAsTheWindow) {
    const char* lists[] = {"nama,Pu,Mu,M1\nG1,2000,300,-150\nG2,1000,200,\n",
                           "nama,Pu,Mux,Muy,M1x,M1y\nsudut,2100,320,-260,-160,130\n"
                           "tanpa Muy,1500,200,0,100,\n"};
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        TempFolder dir;
        dir.write("default.txt", workedInputs);
        dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 6000\n");
        dir.write("beban.csv", list);
        Window win(dir);
        ASSERT_TRUE(win.messages.empty());
        const QStringList shown =
            greyElements(pictureFile(win.form()->shownPicture(), PictureFormat::Svg));
        EXPECT_EQ(static_cast<std::size_t>(shown.size()), joins(*win.form()->picture1()).size() * 2)
            << shown.join('\n').toStdString();
        QProcess batch;
        batch.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        batch.start(batchProgram(), {"--diagram", "diagram.svg"});
        ASSERT_TRUE(batch.waitForFinished(60000));
        // Its exit status tells the window's verdict on the list.
        bool allSafe = true;
        for (int i = 0; i < win.w->loadList()->rowCount(); ++i)
            allSafe = allSafe && win.w->loadList()->check(i) && win.w->loadList()->check(i)->aman;
        EXPECT_EQ(batch.exitCode(), allSafe ? 0 : 3) << batch.readAllStandardError().toStdString();
        const std::string file = dir.read("diagram.svg");
        EXPECT_EQ(greyElements(QByteArray::fromStdString(file)), shown);
    }
}

} // namespace
} // namespace kolom
