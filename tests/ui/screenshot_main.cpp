// Renders the main window in a fresh folder (built-in inputs) to PNG files:
// <out>/screenshot.png after start-up, menu-berkas.png with the "Berkas" menu
// open, menu-beban.png with the "Beban" menu open, menu-sunting.png with the "Sunting" menu
// open after an edit, menu-gambar.png with the
// pictures' right-click menu open, notasi.png
// after a click into the b field, peringatan.png with "27,5" typed into the fc
// field, marked and named in the status line, and with fc back at 30 and a pasted
// load list beban.png and its dialog dialog_beban.png with the worst load chosen and
// ringed on the diagram beban-sorot.png, the annotated diagram as its SVG renders
// gambar-beranotasi.png, "Simpan gambar…" under id_ID dialog-simpan-id.png, sorted by the radial
// ratio dialog_beban_urut.png, SNI 2847:2019 chosen with a typed beam factor but not yet
// recalculated aturan-dipilih.png, recalculated under it with the menu "Aturan" open
// aturan.png, its exported picture gambar-sni.png, and the question on closing with
// typed inputs tutup.png; under a decimal comma, "3.000" typed into Pu, koma.png; and
// with slenderness on the dialog kelangsingan.png, the diagram kelangsingan-diagram.png
// and the list kelangsingan-beban.png, biaxial kelangsingan-beban-biaksial.png. On a scaled screen
// the names end in @<ratio>x, e.g. screenshot@2x.png. The biaxial contour and meridian are also
// written annotated (biaksial-kontur-beranotasi.png, biaksial-meridian-beranotasi.png). The menu
// "Penampang" open (menu-penampang.png), a spiral circle and an L chosen in their dialogs
// (penampang-bulat-dialog.png, penampang-bulat-notasi.png, penampang-poligon-dialog.png),
// recalculated (penampang-bulat.png, penampang-L.png), and their reports for the script
// (laporan-bulat.pdf, laporan-L.pdf).

#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/form1.h"
#include "ui/kelangsingan_dialog.h"
#include "ui/main_window.h"
#include "ui/penampang_dialog.h"
#include "ui/picture.h"
#include "ui/rancang_dialog.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSvgRenderer>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The window with an open menu painted over it where it would appear.
QPixmap withMenu(QWidget& window, QMenu& menu) {
    QPixmap shot = window.grab();
    QPainter p(&shot);
    p.drawPixmap(window.mapFromGlobal(menu.pos()), menu.grab());
    p.end();
    return shot;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    // The window's remembered sizes go to a folder of this run, never the user's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    if (argc != 2) {
        std::fprintf(stderr, "pemakaian: kolom-screenshot <folder-keluaran>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];

    const kolom::testing::TempFolder work;
    int status = 0;
    {
        kolom::MainWindow window(kolom::NumberStyle::reference(), work.path());
        window.form()->setMessageHook([&](const QString& title, const QString& text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
            status = 1;
        });
        window.setQuestionHook([&](const kolom::Question& q) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(q.title), qPrintable(q.text));
            status = 1;
            return q.cancel;
        });
        window.startUp();
        window.show();
        QApplication::processEvents();
        const qreal ratio = window.devicePixelRatioF();
        const std::string suffix =
            ratio == 1 ? "" : "@" + QString::number(ratio).toStdString() + "x";
        auto save = [&](const QPixmap& shot, const char* name) {
            const std::filesystem::path file = out / (name + suffix + ".png");
            if (!shot.save(QString::fromStdString(file.string())))
                status = 1;
        };
        save(window.grab(), "screenshot");

        QMenu* berkas = window.menuBerkas();
        berkas->popup(window.menuBar()->mapToGlobal(
            window.menuBar()->actionGeometry(berkas->menuAction()).bottomLeft()));
        QApplication::processEvents();
        save(withMenu(window, *berkas), "menu-berkas");
        berkas->hide();

        QMenu* beban = window.menuBeban();
        beban->popup(window.menuBar()->mapToGlobal(
            window.menuBar()->actionGeometry(beban->menuAction()).bottomLeft()));
        QApplication::processEvents();
        save(withMenu(window, *beban), "menu-beban");
        beban->hide();

        // The menu "Sunting" after fc was typed anew; undone, the window is as before.
        window.form()->textField(kolom::Field::fc)->setText(QStringLiteral("35"));
        window.form()->commitFields();
        QMenu* sunting = window.menuSunting();
        sunting->popup(window.menuBar()->mapToGlobal(
            window.menuBar()->actionGeometry(sunting->menuAction()).bottomLeft()));
        QApplication::processEvents();
        save(withMenu(window, *sunting), "menu-sunting");
        sunting->hide();
        window.undoAction()->trigger();
        window.form()->command1()->click();
        QApplication::processEvents();

        kolom::SurfaceWidget* picture = window.form()->picture1();
        QMenu* menu = window.form()->pictureMenu();
        menu->popup(picture->mapToGlobal(QPoint(300, 360)));
        QApplication::processEvents();
        save(withMenu(window, *menu), "menu-gambar");
        menu->hide();

        QTest::mouseClick(window.form()->textField(kolom::Field::b), Qt::LeftButton);
        QApplication::processEvents();
        save(window.grab(), "notasi");

        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QLineEdit* fc = window.form()->textField(kolom::Field::fc);
        fc->setFocus();
        fc->selectAll();
        QTest::keyClicks(fc, QStringLiteral("27,5"));
        QApplication::processEvents();
        save(window.grab(), "peringatan");

        // Combinations of a frame analysis, some of them beyond the design curve.
        fc->selectAll();
        QTest::keyClicks(fc, QStringLiteral("30"));
        window.openLoadDialog();
        kolom::BebanDialog* dialog = window.loadDialog();
        dialog->pasteText(QStringLiteral("nama\tPu\tMu\n"
                                         "1.4D\t3200\t150\n"
                                         "1.2D+1.6L\t3900\t260\n"
                                         "1.2D+1.0E kiri\t2100\t480\n"
                                         "1.2D+1.0E kanan\t1800\t-530\n"
                                         "0.9D+1.0E kiri\t900\t450\n"
                                         "0.9D+1.0E kanan\t600\t-470\n"
                                         "1.2D+1.0W\t2600\t420\n"
                                         "0.9D+1.0W\t-300\t250\n"
                                         "tarik angkat\t-1200\t90\n"
                                         "ekstrem\t4300\t120\n"));
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
        save(window.grab(), "beban");
        // On a screen of its own, the load dialog beside the form with every column.
        if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
            QTest::qWait(300);
            save(window.screen()->grabWindow(0), "dialog_beban_samping");
        }
        // The window grown as on a screen of 1440 × 900: the diagram takes the room.
        {
            const QSize designed = window.size();
            window.resize(1400, 860);
            QApplication::processEvents();
            save(window.grab(), "jendela-besar");
            window.resize(designed);
            QApplication::processEvents();
        }
        dialog->selectWorst();
        QApplication::processEvents();
        save(dialog->grab(), "dialog_beban");
        // The chosen load ringed and named on the diagram.
        save(window.form()->picture1()->grab(), "beban-sorot");
        dialog->table()->sortByColumn(kolom::BebanModel::ColRadial, Qt::DescendingOrder);
        dialog->table()->scrollToTop();
        QApplication::processEvents();
        save(dialog->grab(), "dialog_beban_urut");

        // The view "Biaksial" for a corner column's load with moments about both axes; the
        // load goes again before the design search.
        {
            kolom::BebanModel* list = window.loadList();
            const int row = list->rowCount();
            dialog->pasteText(
                QStringLiteral("nama\tPu\tMux\tMuy\nsudut 1.2D+1.0E\t2100\t320\t-260\n"));
            QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
            QApplication::processEvents();
            const auto* proxy = static_cast<const QSortFilterProxyModel*>(dialog->table()->model());
            dialog->table()->setCurrentIndex(proxy->mapFromSource(list->index(row, 0)));
            const QSize size = dialog->size();
            dialog->resize(900, 300);
            QApplication::processEvents();
            save(dialog->grab(), "dialog_beban_biaksial");
            dialog->resize(size);
            window.openBiaxialView();
            QApplication::processEvents();
            kolom::BiaksialView* view = window.biaxialView();
            save(view->grab(), "biaksial");
            // Maximised on a screen of 1600 × 1000, the views share it.
            {
                const QSize designed = view->size();
                view->resize(1600, 960);
                QApplication::processEvents();
                save(view->grab(), "biaksial-besar");
                view->resize(designed);
                QApplication::processEvents();
            }
            save(QPixmap::fromImage(view->kontur()->image()), "biaksial-kontur");
            save(QPixmap::fromImage(view->meridian()->image()), "biaksial-meridian");
            // Both as "Simpan gambar…" writes them annotated.
            for (auto [area, name] : {std::pair{view->kontur(), "biaksial-kontur-beranotasi"},
                                      std::pair{view->meridian(), "biaksial-meridian-beranotasi"}})
                save(QPixmap::fromImage(kolom::pictureImage(view->gambar(area, true), ratio)),
                     name);
            const QImage graph = view->gambar3d(QSize(700, 600));
            if (!graph.isNull())
                save(QPixmap::fromImage(graph), "biaksial-3d");
            view->close();
            list->removeRowsAt({row});
            QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
            QApplication::processEvents();
        }
        // The annotated diagram as its SVG file reads, rendered back to pixels.
        {
            const QByteArray svg = kolom::pictureFile(window.form()->annotatedShownPicture(),
                                                      kolom::PictureFormat::Svg);
            QSvgRenderer renderer(svg);
            QImage image(renderer.defaultSize() * (ratio == 1 ? 1 : 2), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            renderer.render(&p);
            p.end();
            save(QPixmap::fromImage(image), "gambar-beranotasi");
        }

        // "Simpan gambar…" under an Indonesian locale: Qt's own file dialog in Indonesian.
        {
            const kolom::Translations indonesian{QLocale(QStringLiteral("id_ID"))};
            QTimer::singleShot(200, [&] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!files) {
                    status = 1;
                    return;
                }
                save(files->grab(), "dialog-simpan-id");
                files->reject();
            });
            window.form()->savePicture();
            QPrinter printer;
            printer.setOutputFileName(QStringLiteral("Laporan Kolom.pdf"));
            QPrintDialog print(&printer, &window);
            print.show();
            QApplication::processEvents();
            save(print.grab(), "dialog-cetak-id");
            print.reject();
        }

        dialog->close();
        QApplication::processEvents();

        // The design search of the same section against those combinations.
        window.openDesignDialog();
        kolom::RancangDialog* design = window.designDialog();
        while (design->sedangMencari())
            QTest::qWait(5);
        design->table()->selectRow(1);
        QApplication::processEvents();
        save(design->grab(), "rancang");
        if (const kolom::RancanganLaporan* current = window.currentDesign()) {
            const QByteArray pdf =
                kolom::reportPdf(*window.form()->lastResult(), kolom::NumberStyle::reference(),
                                 QDate(2026, 1, 15), {}, current);
            QFile file(
                QString::fromStdString((out / ("laporan-rancang" + suffix + ".pdf")).string()));
            if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
                status = 1;
        } else {
            status = 1;
        }
        design->close();
        QApplication::processEvents();

        // A typed beam factor stays through the switch; the shown results stay the legacy ones.
        QLineEdit* phiBalok = window.form()->textField(kolom::Field::phiBalok);
        phiBalok->selectAll();
        QTest::keyClicks(phiBalok, QStringLiteral("0.85"));
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        window.aturanAction(kolom::Aturan::SNI2847_2019)->trigger();
        QApplication::processEvents();
        save(window.grab(), "aturan-dipilih");
        phiBalok->selectAll();
        QTest::keyClicks(phiBalok, QStringLiteral("0.9"));
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
        // Opened without hovering an item, so that the status line names the set, not a tip.
        QMenu* aturan = window.menuAturan();
        aturan->popup(window.menuBar()->mapToGlobal(
            window.menuBar()->actionGeometry(aturan->menuAction()).bottomLeft()));
        QApplication::processEvents();
        save(withMenu(window, *aturan), "aturan");
        aturan->hide();
        QApplication::processEvents();
        QFile exported(QString::fromStdString((out / ("gambar-sni" + suffix + ".png")).string()));
        if (!exported.open(QIODevice::WriteOnly) ||
            exported.write(kolom::pictureFile(window.form()->shownPicture(),
                                              kolom::PictureFormat::Png, ratio == 1 ? 1 : 2)) < 0)
            status = 1;
        exported.close();

        // The question on closing with a typed value, grabbed while it waits; "Batal".
        QLineEdit* b = window.form()->textField(kolom::Field::b);
        b->selectAll();
        QTest::keyClicks(b, QStringLiteral("450"));
        window.setQuestionHook([&](const kolom::Question& q) {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    status = 1;
                    return;
                }
                QPixmap shot = window.grab();
                QPainter p(&shot);
                const QPixmap question = box->grab();
                const QRect at((shot.width() / ratio - question.width() / ratio) / 2,
                               (shot.height() / ratio - question.height() / ratio) / 2,
                               question.width() / ratio, question.height() / ratio);
                p.drawPixmap(at, question);
                p.setPen(Qt::darkGray);
                p.drawRect(at.adjusted(-1, -1, 0, 0));
                p.end();
                save(shot, "tutup");
                box->reject();
            });
            return kolom::askInMessageBox(&window, q);
        });
        if (window.close())
            status = 1;

        // Back to the built-in inputs; slenderness on for an unsupported length of 7.5 m:
        // the dialog, then the diagram with each magnified load joined to its first-order
        // load, and the list with δ.
        b->selectAll();
        QTest::keyClicks(b, QStringLiteral("400"));
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
        window.openKelangsinganDialog();
        kolom::KelangsinganDialog* langsing = window.kelangsinganDialog();
        langsing->aktif()->setChecked(true);
        langsing->lu()->setText(QStringLiteral("7500"));
        QApplication::processEvents();
        save(langsing->grab(), "kelangsingan");
        QTest::mouseClick(langsing->buttonOk(), Qt::LeftButton);
        QApplication::processEvents();
        save(window.grab(), "kelangsingan-diagram");
        window.openLoadDialog();
        window.loadDialog()->resize(window.loadDialog()->width() + 180,
                                    window.loadDialog()->height());
        QApplication::processEvents();
        save(window.loadDialog()->grab(), "kelangsingan-beban");
        // A load with a moment about y makes the list biaxial: both axes magnified.
        window.loadDialog()->pasteText(
            QStringLiteral("nama\tPu\tMux\tMuy\nsudut 1.2D+1.0E\t2100\t320\t-260\n"));
        window.loadDialog()->resize(window.loadDialog()->width() + 180,
                                    window.loadDialog()->height());
        QApplication::processEvents();
        save(window.loadDialog()->grab(), "kelangsingan-beban-biaksial");
        window.loadDialog()->close();
    }
    {
        // A screen with a decimal comma: "3.000" typed into Pu may mean three thousand.
        const kolom::testing::TempFolder commaWork;
        kolom::NumberStyle comma;
        comma.decimalSymbol = ",";
        comma.groupingSymbol = ".";
        kolom::MainWindow window(comma, commaWork.path());
        window.form()->setMessageHook([&](const QString& title, const QString& text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
            status = 1;
        });
        window.startUp();
        window.show();
        QLineEdit* pu = window.form()->textField(kolom::Field::Pu);
        pu->setFocus();
        pu->selectAll();
        QTest::keyClicks(pu, QStringLiteral("3.000"));
        QApplication::processEvents();
        const qreal ratio = window.devicePixelRatioF();
        const std::string suffix =
            ratio == 1 ? "" : "@" + QString::number(ratio).toStdString() + "x";
        if (!window.grab().save(
                QString::fromStdString((out / ("koma" + suffix + ".png")).string())))
            status = 1;
    }
    {
        // Sections other than the rectangle: the menu "Penampang", a spiral circle and an L
        // from their dialogs, each as the window shows it, drawn when chosen and recalculated.
        const kolom::testing::TempFolder shapeWork;
        kolom::MainWindow window(kolom::NumberStyle::reference(), shapeWork.path());
        window.form()->setMessageHook([&](const QString& title, const QString& text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
            status = 1;
        });
        window.startUp();
        window.show();
        QApplication::processEvents();
        const qreal ratio = window.devicePixelRatioF();
        const std::string suffix =
            ratio == 1 ? "" : "@" + QString::number(ratio).toStdString() + "x";
        auto save = [&](const QPixmap& shot, const char* name) {
            if (!shot.save(QString::fromStdString((out / (name + suffix + ".png")).string())))
                status = 1;
        };
        // The report of the shown result, for the script to render its first page.
        auto saveReport = [&](const char* name) {
            if (!window.form()->lastResult()) {
                status = 1;
                return;
            }
            const QByteArray pdf = kolom::reportPdf(
                *window.form()->lastResult(), kolom::NumberStyle::reference(), QDate(2026, 1, 15));
            QFile file(QString::fromStdString((out / (name + suffix + ".pdf")).string()));
            if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
                status = 1;
        };
        window.aturanAction(kolom::Aturan::SNI2847_2019)->trigger();
        QMenu* penampang = window.menuPenampang();
        penampang->popup(window.menuBar()->mapToGlobal(
            window.menuBar()->actionGeometry(penampang->menuAction()).bottomLeft()));
        QApplication::processEvents();
        save(withMenu(window, *penampang), "menu-penampang");
        penampang->hide();

        window.penampangAction(kolom::Bentuk::Bulat)->trigger();
        QApplication::processEvents();
        kolom::PenampangBulatDialog* bulat = window.bulatDialog();
        bulat->editN()->setText(QStringLiteral("12"));
        bulat->editDia()->setText(QStringLiteral("25"));
        bulat->comboSengkang()->setCurrentIndex(1);
        QApplication::processEvents();
        save(bulat->grab(), "penampang-bulat-dialog");
        bulat->accept();
        QApplication::processEvents();
        save(window.grab(), "penampang-bulat-notasi");
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
        save(window.grab(), "penampang-bulat");
        saveReport("laporan-bulat");

        window.penampangAction(kolom::Bentuk::Poligon)->trigger();
        QApplication::processEvents();
        kolom::PenampangPoligonDialog* poligon = window.poligonDialog();
        save(poligon->grab(), "penampang-poligon-dialog");
        poligon->accept();
        QApplication::processEvents();
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
        save(window.grab(), "penampang-L");
        saveReport("laporan-L");
    }
    return status;
}
