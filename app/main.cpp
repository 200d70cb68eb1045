// The window program: works in the folder it is started from.

#include "app/batch.h"
#include "app/locale_style.h"
#include "app/proyek_window.h"
#include "app/version.h"
#include "ui/main_window.h"
#include "ui/translations.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

constexpr char HELP[] =
    "Pemakaian: kolom [--help] [--version]\n"
    "\n"
    "Membuka jendela diagram interaksi P–M kolom beton bertulang persegi.\n"
    "Program bekerja di folder saat ini: membaca \"default.txt\" saat mulai dan\n"
    "menulis \"Kolom.out\" dan \"default.txt\" pada setiap perhitungan ulang.\n"
    "Perhitungan tanpa jendela: kolom-batch.\n"
    "\n"
    "Opsi:\n"
    "  --help     menampilkan teks ini\n"
    "  --version  menampilkan versi program\n";

} // namespace

int main(int argc, char* argv[]) {
    // Answered before any window system is needed; other arguments are Qt's. Help
    // comes first, as in kolom-batch.
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        help = help || a == "--help" || a == "-h";
        version = version || a == "--version";
    }
    if (help) {
        std::fputs(HELP, stdout);
        return 0;
    }
    if (version) {
        std::printf("kolom %s\n", kolom::KOLOM_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    const kolom::Translations translations(QLocale::system());
    // A working folder that has gone away still gets a window; its writes then fail with a message.
    const kolom::NumberStyle style = kolom::numberStyleFrom(QLocale::system());
    kolom::MainWindow window(style, kolom::workingFolder());
    kolom::pasangProyek(window, style);
    window.start();
    return app.exec();
}
