// The window program: works in the folder it is started from.

#include "app/locale_style.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLocale>
#include <filesystem>
#include <system_error>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A working folder that has gone away still gets a window; its writes then fail with a message.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec)
        folder = ".";
    kolom::MainWindow window(kolom::numberStyleFrom(QLocale::system()), folder);
    window.start();
    return app.exec();
}
