#include "app/batch_export.h"

#include "app/batch.h"
#include "app/locale_style.h"
#include "ui/picture.h"
#include "ui/report_pages.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <cstdio>
#include <system_error>

namespace kolom {

namespace {

std::string bytesOf(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// Standard error carries the reasons of a refusal, in Indonesian; the toolkit's
// notes about this system (a missing runtime folder and the like) stay out of it.
void keepSevereMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int runBatchExport(const BatchRequest& request, int argc, char** argv) {
    // Fonts and painting need a platform; without one asked for, no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepSevereMessages);
    QApplication app(argc, argv);

    // A working folder whose name cannot be had is still reached as ".".
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec)
        folder = ".";
    const NumberStyle style = numberStyleFrom(QLocale::system());
    const QDate today = QDate::currentDate();
    const ExtraFiles extras = [&](const HasilHitung& hasil) {
        std::vector<FileContent> files;
        if (request.diagram) {
            const PictureFormat format =
                pictureFormatFor(*request.diagram).value_or(PictureFormat::Png);
            files.push_back(
                {folder / *request.diagram,
                 bytesOf(pictureFile(diagramPicture(hasil, style), format, request.scale))});
        }
        if (request.pdf)
            files.push_back({folder / *request.pdf, bytesOf(reportPdf(hasil, style, today))});
        return files;
    };
    const BatchOutcome outcome = runBatch(folder, style, extras);
    for (const std::string& w : outcome.warnings)
        std::fprintf(stderr, "Peringatan: %s\n", w.c_str());
    for (const std::string& m : outcome.messages)
        std::fprintf(stderr, "%s\n", m.c_str());
    return outcome.exitCode;
}

} // namespace kolom
