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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

const std::string workedInputs = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n2000,300\r\n";

class Window : public testing::MainWindowUnderTest {
public:
    explicit Window(const TempFolder& dir) : MainWindowUnderTest(dir.path()) { startUp(); }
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

void retype(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A click on the box itself, at the left of its caption.
void tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
}

QString cell(const BebanModel* m, int row, int column) {
    return m->index(row, column).data().toString();
}

// The joins of magnified loads drawn over the diagram: from, to and Pu of each.
std::vector<std::vector<double>> joins(const SurfaceWidget& picture) {
    RecordingSurface probe;
    picture.record().replay(probe);
    std::vector<std::vector<double>> out;
    for (const SurfaceCall& c : probe.callsOf(SurfaceOp::DrawSegment))
        if (c.colour && *c.colour == WARNA_PEMBESARAN)
            out.push_back(c.args);
    return out;
}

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
    EXPECT_TRUE(summary.contains(QString::fromUtf8("Pc = 12,703.64 kN (βdns 0.60)")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QString::fromUtf8(
        "Sumbu y (Muy, b = 400 mm): k·lu/r = 50.00; melebihi 40: momen diperbesar")));

    // A value that is not allowed is named and keeps the dialog from closing.
    retype(d->kx(), "0");
    EXPECT_FALSE(d->buttonOk()->isEnabled());
    EXPECT_TRUE(d->masalah()->text().startsWith("kx: harus bilangan terhingga lebih besar dari 0"))
        << d->masalah()->text().toStdString();
    EXPECT_FALSE(d->setelan());
    retype(d->kx(), "1");
    EXPECT_TRUE(d->buttonOk()->isEnabled());
    retype(d->lu(), "3000");
    EXPECT_TRUE(
        d->ringkasan()->text().contains("16.67; tidak melebihi 22: kelangsingan diabaikan"));
    retype(d->lu(), "6000");
    tick(d->bergoyangY());
    EXPECT_TRUE(d->ringkasan()->text().contains("50.00; bergoyang: momen dipakai apa adanya."));
    d->ei()->setCurrentIndex(1);

    QTest::mouseClick(d->buttonOk(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(dir.read("kolom.ini"), "[kelangsingan]\r\naktif = ya\r\nlu = 6000\r\nkx = 1\r\n"
                                     "ky = 1\r\nbergoyang_x = tidak\r\nbergoyang_y = ya\r\n"
                                     "beta_dns = 0.6\r\nei = b\r\n");
    EXPECT_TRUE(win.w->kelangsingan().aktif);
    EXPECT_EQ(win.w->kelangsingan().ei, Kelangsingan::RumusEI::B);

    // The listed loads are checked with the magnified moments at once: (b) gives
    // Pc = 13227.15 kN, δ = 0.8 / (1 − 2000/9920.36) = 1.002 for G1; G2 has no M1, Cm = 1.
    const BebanModel* m = win.w->loadList();
    EXPECT_EQ(cell(m, 0, BebanModel::ColMc), "300.60");
    EXPECT_EQ(cell(m, 0, BebanModel::ColDelta), "1.002");
    EXPECT_EQ(cell(m, 1, BebanModel::ColDelta), "1.112");
    EXPECT_EQ(*m->check(1)->dcRadial,
              *KurvaRencana(*win.form()->lastResult()).cek(1000, *m->pembesaran(1)->Mc).dcRadial);
    const std::vector<std::vector<double>> lines = joins(*win.form()->picture1());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0], 300);
    EXPECT_EQ(lines[0][1], 2000);
    EXPECT_EQ(lines[0][2], *m->pembesaran(0)->Mc);
    win.w->openLoadDialog();
    QTableView* t = win.w->loadDialog()->table();
    EXPECT_FALSE(t->isColumnHidden(BebanModel::ColMc));
    EXPECT_FALSE(t->isColumnHidden(BebanModel::ColDelta));
    EXPECT_EQ(t->horizontalHeader()->visualIndex(BebanModel::ColMc), BebanModel::ColRadial);
    // The window still writes the list's own columns.
    t->selectRow(1);
    QTest::mouseClick(win.w->loadDialog()->buttonHapus(), Qt::LeftButton);
    EXPECT_EQ(dir.read("beban.csv"), "nama,Pu,Mu,M1\r\nG1,2000,300,-150\r\n");

    // The next start reads both files back.
    Window again(dir);
    EXPECT_EQ(again.w->kelangsingan(), win.w->kelangsingan());
    EXPECT_EQ(cell(again.w->loadList(), 0, BebanModel::ColDelta), "1.002");
}

TEST(KelangsinganDialog, CancelWritesNothingAndOffLeavesTheListAsToday) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu\r\nG1,2000,300\r\n");
    Window win(dir);
    KelangsinganDialog* d = win.openByMenu();
    tick(d->aktif());
    retype(d->lu(), "9000");
    QTest::mouseClick(d->findChild<QPushButton*>("buttonBatal"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dir.exists("kolom.ini"));
    EXPECT_FALSE(win.w->kelangsingan().aktif);
    win.w->openLoadDialog();
    EXPECT_TRUE(win.w->loadDialog()->table()->isColumnHidden(BebanModel::ColMc));
    EXPECT_TRUE(win.w->loadDialog()->table()->isColumnHidden(BebanModel::ColDelta));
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
    off.write("kolom.ini", "[kelangsingan]\naktif = tidak\nlu = 9000\nkx = 2\n");
    Window a(plain);
    Window b(off);
    EXPECT_EQ(pictureFile(a.form()->shownPicture(), PictureFormat::Svg),
              pictureFile(b.form()->shownPicture(), PictureFormat::Svg));
    EXPECT_EQ(a.w->statusText(), b.w->statusText());
    EXPECT_EQ(plain.read("Kolom.out"), off.read("Kolom.out"));
    EXPECT_EQ(plain.read("default.txt"), off.read("default.txt"));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < BebanModel::ColumnCount; ++col)
            EXPECT_EQ(cell(a.w->loadList(), row, col), cell(b.w->loadList(), row, col));
    // Turned on, the diagram changes.
    Kelangsingan on = b.w->kelangsingan();
    on.aktif = true;
    b.w->setKelangsingan(on);
    EXPECT_NE(pictureFile(a.form()->shownPicture(), PictureFormat::Svg),
              pictureFile(b.form()->shownPicture(), PictureFormat::Svg));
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

TEST(KelangsinganDialog, ReportHasAPageOfTheMagnification) {
    TempFolder dir;
    dir.write("default.txt", workedInputs);
    dir.write("beban.csv", "nama,Pu,Mu,M1\r\nG1,2000,300,-150\r\nG2,4200,100,\r\n");
    Window win(dir);
    auto pdf = [&](const char* name) {
        const QString file = QString::fromStdString((dir.path() / name).string());
        win.form()->setSaveDialogHook([&](const Form1::SaveQuestion& q) {
            return std::optional<Form1::SaveAnswer>({file, q.filters.value(0)});
        });
        win.form()->saveReportPdf();
        return file;
    };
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
    EXPECT_TRUE(page.contains(QRegularExpression("G1 +2,000.00 +300.00 +-0.500 +28.0 +0.800 +"
                                                 "12,703.64 +1.013 +303.76")))
        << page.toStdString();
    // 4200 kN · 33 mm = 138.6 kN·m governs over 100, with Cm = 1.
    EXPECT_TRUE(page.contains(QRegularExpression("G2 +4,200.00 +138.60 \\(min\\) +– +22.0 +1.000")))
        << page.toStdString();
    EXPECT_FALSE(testing::pdfText(before, 0).output.contains("Kelangsingan"));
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

} // namespace
} // namespace kolom
