// The window program: works in the folder it is started from.

#include "app/locale_style.h"
#include "ui/form1.h"

#include <QApplication>
#include <QLocale>
#include <filesystem>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kolom::Form1 window(kolom::numberStyleFrom(QLocale::system()), std::filesystem::current_path());
    window.startUp();
    window.show();
    return app.exec();
}
