// Renders the main window after start-up in a fresh folder (built-in inputs) to
// <out>/screenshot.png, after a click into the b field to <out>/notasi.png, with
// "27,5" typed into the fc field, marked and named in the status line, to
// <out>/peringatan.png, and recalculated under SNI 2847:2019 with the menu "Aturan"
// open to <out>/aturan.png.

#include "temp_folder.h"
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

        fc->selectAll();
        QTest::keyClicks(fc, QStringLiteral("30"));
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
