// Renders the project window offscreen to PNG files in <out>: proyek.png with a small
// building of three storeys open, sorted by D/C with the worst column chosen,
// proyek-tidak-aman.png filtered to the unsafe columns, and menu-berkas-proyek.png, the
// form's menu "Berkas" with "Buka proyek…" open.

#include "app/proyek_window.h"
#include "ui/main_window.h"

#include "temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <string>

// Takes the output folder as its only argument. Returns 2 for wrong usage, 1 if the project does
// not open or a picture cannot be saved, and 0 otherwise.
int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt chooses its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (argc != 2) {
        std::fputs("Pemakaian: kolom-screenshot-proyek FOLDER\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const kolom::testing::TempFolder tmp;
    const std::filesystem::path dir = tmp.path() / "gedung-contoh";
    std::filesystem::create_directory(dir);
    auto tulis = [&](const char* name, const std::string& text) {
        kolom::testing::writeFile(dir / name, text);
    };
    tulis("penampang.csv",
          "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n"
          "K60,persegi,600,600,,50,50,,22,4,4,,,,,30,420\n"
          "K40,persegi,400,600,,50,50,,19,3,4,,,,,30,420\n"
          "B50,bulat,,,500,,,60,19,,,8,,,spiral,30,420\n");
    // The column list and the force table grow in the same loop, so each column in one has its
    // rows in the other: 3 storeys × 4 columns × 3 combinations × 2 stations = 72 rows.
    std::string kolom = "lantai,label,penampang\n";
    std::string gaya = "TABLE:  Element Forces - Columns\n"
                       "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,V2,"
                       "V3,T,M2,M3\n"
                       ",,,,,,m,kN,kN,kN,kN-m,kN-m,kN-m\n";
    const char* tipe[] = {"K60", "K40", "B50", "K40"};
    int unik = 1;
    for (int lantai = 3; lantai >= 1; --lantai)
        for (int c = 1; c <= 4; ++c) {
            const std::string story = "Lt" + std::to_string(lantai);
            const std::string label = "C" + std::to_string(c);
            kolom += story + "," + label + "," + tipe[c - 1] + "\n";
            // The axial load grows downwards and with the column number: Lt3 C1 has 700 + 450 =
            // 1150 kN, Lt1 C4 has 2100 + 1800 = 3900 kN.
            const double p = 700.0 * (4 - lantai) + 450.0 * c;
            const char* kasus[] = {"1.4D", "1.2D+1.6L", "1.2D+1.0E"};
            for (int k = 0; k < 3; ++k)
                for (int s = 0; s < 2; ++s) {
                    const double pu = p * (1 + 0.15 * k) + 20 * s;
                    // The factor −0.8 turns the sign at the upper station. For c = 4 and k = 2, M3
                    // is 210 at station 0 and −168 at 3.5.
                    const double m3 = (60 + 45 * k + 15 * c) * (s == 0 ? 1 : -0.8);
                    const double m2 = (k == 2 ? 90.0 : 15.0) * (s == 0 ? 1 : -0.6);
                    // The table counts compression as negative, so pu is written with its sign
                    // turned.
                    gaya += story + "," + label + "," + std::to_string(unik) + "," + kasus[k] +
                            ",Combination,," + (s == 0 ? "0" : "3.5") + "," + std::to_string(-pu) +
                            ",0,0,0," + std::to_string(m2) + "," + std::to_string(m3) + "\n";
                }
            ++unik;
        }
    tulis("kolom.csv", kolom);
    tulis("gaya.csv", gaya);

    kolom::ProyekWindow w(kolom::NumberStyle::reference());
    w.setMessageHook([](const QString& title, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    });
    w.resize(1280, 720);
    w.show();
    // Must watch the signal before buka() starts the work. wait() counts only signals that arrive
    // while it runs the event loop; a timeout or a first argument of false ends the program.
    QSignalSpy spy(&w, &kolom::ProyekWindow::selesai);
    w.buka(dir);
    if (!spy.wait(60000) || !spy.front().front().toBool())
        return 1;
    w.tabel()->sortByColumn(kolom::ProyekModel::DC, Qt::DescendingOrder);
    // Row 0 is the worst column only after the descending sort.
    w.pilihBaris(0);
    QApplication::processEvents();
    bool ok = w.grab().save(out + "/proyek.png");
    w.hanyaTidakAman()->setChecked(true);
    // The filter changes which rows are shown, so the choice is made again.
    w.pilihBaris(0);
    QApplication::processEvents();
    // save() stands before ok so that a failed first picture does not skip this one.
    ok = w.grab().save(out + "/proyek-tidak-aman.png") && ok;

    const kolom::testing::TempFolder form;
    kolom::MainWindow main(kolom::NumberStyle::reference(), form.path());
    main.setMessageHook([](const QString& title, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    });
    kolom::pasangProyek(main, kolom::NumberStyle::reference());
    main.startUp();
    main.show();
    QApplication::processEvents();
    QMenu* berkas = main.menuBerkas();
    // popup() returns at once, unlike exec(), which would wait for a choice.
    berkas->popup(main.menuBar()->mapToGlobal(
        main.menuBar()->actionGeometry(berkas->menuAction()).bottomLeft()));
    QApplication::processEvents();
    // The menu is a window of its own and is missing from the main window's grab, so it is painted
    // on at its own place.
    QPixmap shot = main.grab();
    QPainter painter(&shot);
    painter.drawPixmap(main.mapFromGlobal(berkas->pos()), berkas->grab());
    // Painting must end before the pixmap is saved.
    painter.end();
    ok = shot.save(out + "/menu-berkas-proyek.png") && ok;
    return ok ? 0 : 1;
}
