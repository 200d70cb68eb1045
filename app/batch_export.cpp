#include "app/batch_export.h"

#include "app/batch.h"
#include "app/load_check.h"
#include "app/locale_style.h"
#include "engine/capacity.h"
#include "engine/refusal.h"
#include "storage/beban_file.h"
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

    // The loads the diagram marks and the report checks: those of --loads FILE, else
    // the window's list "beban.csv" when the folder has one.
    const std::filesystem::path loadsPath =
        folder / (request.loads ? *request.loads : std::filesystem::path(BEBAN_FILE_NAME));
    if (request.loads && !std::filesystem::exists(loadsPath, ec) && !ec) {
        std::fprintf(stderr, "Berkas beban \"%s\" tidak ditemukan.\n",
                     request.loads->string().c_str());
        return 1;
    }
    const BebanRead read = readBebanFile(loadsPath);
    if (!read.errors.empty()) {
        for (const std::string& e : read.errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "Tidak ada berkas yang diubah.\n");
        return 1;
    }

    std::vector<CheckedLoad> checked;
    std::vector<std::string> problems;
    const ExtraFiles extras = [&](const HasilHitung& hasil) {
        const KurvaRencana kurva(hasil);
        std::vector<TandaBeban> marks;
        for (std::size_t i = 0; i < read.loads.size(); ++i) {
            const Beban& b = read.loads[i];
            try {
                checked.push_back({b.nama, kurva.cek(b.Pu, b.Mu)});
                marks.push_back({b.Pu, b.Mu, checked.back().check.aman});
            } catch (const Refusal& e) {
                for (const std::string& reason : e.reasons())
                    problems.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                       "\"): " + reason);
            }
        }
        std::vector<FileContent> files;
        if (!problems.empty())
            return files;
        if (request.diagram) {
            const PictureFormat format =
                pictureFormatFor(*request.diagram).value_or(PictureFormat::Png);
            files.push_back(
                {folder / *request.diagram,
                 bytesOf(pictureFile(diagramPicture(hasil, style, marks), format, request.scale))});
        }
        if (request.pdf)
            files.push_back(
                {folder / *request.pdf, bytesOf(reportPdf(hasil, style, today, checked))});
        return files;
    };
    const BatchOutcome outcome = runBatch(folder, style, extras);
    for (const std::string& w : outcome.warnings)
        std::fprintf(stderr, "Peringatan: %s\n", w.c_str());
    for (const std::string& m : outcome.messages)
        std::fprintf(stderr, "%s\n", m.c_str());
    for (const std::string& m : problems)
        std::fprintf(stderr, "%s\n", m.c_str());
    if (outcome.exitCode != 0 || !problems.empty())
        return 1;
    if (!request.loads)
        return 0;
    // With --loads the check is on standard output as well, as without the exports.
    std::string csv = std::string(LOAD_CHECK_HEADER) + "\n";
    bool allSafe = true;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        csv += loadCheckLine(read.loads[i], checked[i].check) + "\n";
        allSafe = allSafe && checked[i].check.aman;
    }
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    return allSafe ? 0 : 3;
}

} // namespace kolom
