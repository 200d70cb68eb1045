// Renders the main window after start-up in a fresh folder (built-in inputs) to
// <out>/screenshot.png, after a click into the b field to <out>/notasi.png, with
// "27,5" typed into the fc field, marked and named in the status line, to
// <out>/peringatan.png, with fc back at 30 and a pasted load list to
// <out>/beban.png and its dialog to <out>/dialog_beban.png, and recalculated under
// SNI 2847:2019 with the menu "Aturan" open to <out>/aturan.png.

#include "temp_folder.h"
#include "ui/beban_dialog.h"
#include "ui/form1.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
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
        window.startUp();
        window.show();
        QApplication::processEvents();
        if (!window.grab().save(QString::fromStdString((out / "screenshot.png").string())))
            status = 1;

        QTest::mouseClick(window.form()->textField(kolom::Field::b), Qt::LeftButton);
        QApplication::processEvents();
        if (!window.grab().save(QString::fromStdString((out / "notasi.png").string())))
            status = 1;

        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QLineEdit* fc = window.form()->textField(kolom::Field::fc);
        fc->setFocus();
        fc->selectAll();
        QTest::keyClicks(fc, QStringLiteral("27,5"));
        QApplication::processEvents();
        if (!window.grab().save(QString::fromStdString((out / "peringatan.png").string())))
            status = 1;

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
        if (!window.grab().save(QString::fromStdString((out / "beban.png").string())))
            status = 1;
        dialog->selectWorst();
        QApplication::processEvents();
        if (!dialog->grab().save(QString::fromStdString((out / "dialog_beban.png").string())))
            status = 1;
        dialog->close();
        QApplication::processEvents();

        QMenuBar* bar = window.menuBar();
        QMenu* menu = window.menuAturan();
        auto openMenu = [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(menu->menuAction()).center());
            QApplication::processEvents();
        };
        openMenu();
        QAction* sni = window.aturanAction(kolom::Aturan::SNI2847_2019);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sni).center());
        QTest::mouseClick(window.form()->command1(), Qt::LeftButton);
        QApplication::processEvents();
        // Open without hovering an item, so that the status line names the set, not a tip.
        openMenu();
        // The open menu is a window of its own; it is painted over the main window's picture.
        QPixmap shot = window.grab();
        {
            QPainter painter(&shot);
            painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
        }
        menu->close();
        if (!shot.save(QString::fromStdString((out / "aturan.png").string())))
            status = 1;
    }
    return status;
}
