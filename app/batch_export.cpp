#include "app/batch_export.h"

#include "app/batch.h"
#include "app/batch_penampang.h"
#include "app/load_check.h"
#include "app/locale_style.h"
#include "app/proyek_pdf.h"
#include "draw/diagram_langsing.h"
#include "engine/capacity.h"
#include "engine/refusal.h"
#include "storage/beban_file.h"
#include "storage/kolom_ini.h"
#include "ui/picture.h"
#include "ui/report_pages.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <cstdio>

namespace kolom {

namespace {

// Copies by length, since PNG and PDF data may contain zero bytes that would end a C string early.
std::string bytesOf(const QByteArray& a) {
    return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

// Standard error carries the reasons of a refusal, in Indonesian; the toolkit's
// notes about this system (a missing runtime folder and the like) stay out of it.
void keepSevereMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The diagram and the report of a section of the table, with the loads of --loads, written
// together or not at all; "default.txt" and "Kolom.out" stay as they are.
int runPenampangExport(const BatchRequest& request, const std::filesystem::path& folder,
                       const NumberStyle& style, const QDate& today) {
    LoadList list;
    if (request.loads) {
        list = readLoadList(folder, *request.loads, true);
        if (!list.errors.empty()) {
            printMessages({}, list.errors);
            return 1;
        }
    }
    const PenampangRun run = computePenampang(folder, request);
    printMessages(run.warnings, run.messages);
    if (run.exitCode != 0)
        return 1;
    const HasilHitung& hasil = *run.hasil;
    const LoadChecks b = checkLoads(Pemeriksa(hasil), list.loads);
    if (!b.problems.empty()) {
        printMessages({}, b.problems);
        printMessages({}, {"Tidak ada berkas yang diubah."});
        return 1;
    }
    std::vector<TandaBeban> marks;
    std::vector<CheckedLoad> checked;
    for (std::size_t i = 0; i < b.checks.size(); ++i) {
        const CekBeban c = ringkasan(b.checks[i].cek);
        marks.push_back({c.Pu, c.Mu, c.aman});
        if (!request.pdf)
            continue;
        std::optional<CekBiaksial> biaksial;
        if (list.loads[i].Muy != 0)
            biaksial = b.checks[i].cek;
        checked.push_back({list.loads[i].nama, c, biaksial});
    }
    std::vector<FileContent> files;
    if (request.diagram) {
        const PictureFormat format =
            pictureFormatFor(*request.diagram).value_or(PictureFormat::Png);
        const Picture picture = request.annotated
                                    ? annotatedDiagramPicture(hasil, style, today, marks, {})
                                    : diagramPicture(hasil, style, marks, {});
        files.push_back(
            {folder / *request.diagram, bytesOf(pictureFile(picture, format, request.scale))});
    }
    if (request.pdf)
        files.push_back({folder / *request.pdf,
                         bytesOf(reportPdf(hasil, style, today, checked, nullptr, nullptr))});
    std::vector<std::string> failures;
    for (const FileFailure& f : replaceAllOrNothing(files))
        failures.push_back(f.message());
    if (!failures.empty()) {
        printMessages({}, failures);
        return 1;
    }
    if (!request.loads)
        return 0;
    return writeStandardOutput(loadCheckCsv(list, b.checks, {true, false}),
                               allSafe(b.checks) ? 0 : 3);
}

} // namespace

int runBatchExport(const BatchRequest& request, int argc, char** argv) {
    // Fonts and painting need a platform; without one asked for, no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepSevereMessages);
    QApplication app(argc, argv);
    if (request.proyek)
        return runProyekExport(request);

    const std::filesystem::path folder = workingFolder();
    const NumberStyle style = numberStyleFrom(QLocale::system());
    const QDate today = QDate::currentDate();
    if (request.penampang)
        return runPenampangExport(request, folder, style, today);

    // The loads the diagram marks and the report checks: those of --loads FILE, else
    // the window's list "beban.csv" when the folder has one.
    const LoadList list = readLoadList(
        folder, request.loads ? *request.loads : std::filesystem::path(BEBAN_FILE_NAME),
        request.loads.has_value());
    if (!list.errors.empty()) {
        printMessages({}, list.errors);
        return 1;
    }
    const KolomIniRead ini = readKolomIni(folder / KOLOM_INI_FILE_NAME);
    if (!ini.errors.empty()) {
        printMessages({}, ini.errors);
        printMessages({}, {"Tidak ada berkas yang diubah."});
        return 1;
    }
    const Kelangsingan& langsing = ini.kelangsingan;
    std::optional<LaporanKelangsingan> laporan;

    std::vector<CheckedLoad> checked;
    std::vector<HasilCek> results;
    std::vector<CekBeban> checks; // as the diagram marks them and the report lists them
    std::vector<std::string> problems;
    TataDaftar tata;
    std::vector<CekBiaksial> biaxialChecks;
    std::vector<std::optional<GarisPembesaran>> biaxialJoins; // of biaxialChecks, magnified
    const ExtraFiles extras = [&](const HasilHitung& hasil) {
        const Pemeriksa pemeriksa = pemeriksaDaftar(hasil, list, langsing);
        tata = tataDaftar(list, pemeriksa);
        LoadChecks result = checkLoads(pemeriksa, list.loads);
        results = std::move(result.checks);
        if (langsing.aktif)
            laporan = laporanKelangsingan(langsing, hasil.section, hasil.data);
        for (std::size_t i = 0; i < results.size(); ++i) {
            const HasilCek& c = results[i];
            // A biaxial list's loads are marked by the magnitude of both moments.
            checks.push_back(list.adaMuy ? ringkasan(c.cek) : ringkasan(c));
            if (list.adaMuy)
                biaxialChecks.push_back(c.cek);
            if (!laporan || !c.pembesaran)
                continue;
            laporan->beban.push_back({list.loads[i].nama, list.loads[i].Pu, c.pembesaran->x});
            const auto g = garisPembesaran(c.cek.Pu, c.pembesaran->x, &c.pembesaran->y);
            if (g)
                laporan->garis.push_back(*g);
            if (list.adaMuy)
                biaxialJoins.push_back(g);
        }
        problems = std::move(result.problems);
        std::vector<TandaBeban> marks;
        for (std::size_t i = 0; i < checks.size(); ++i) {
            marks.push_back({checks[i].Pu, checks[i].Mu, checks[i].aman, list.loads[i].nama});
            // Only the report needs the names, which can make up most of a long list.
            if (!request.pdf)
                continue;
            std::optional<CekBiaksial> biaksial;
            if (i < biaxialChecks.size())
                biaksial = biaxialChecks[i];
            std::optional<CheckedLoad::Momen> masukan;
            if (langsing.aktif)
                masukan = CheckedLoad::Momen{list.loads[i].Mu, list.loads[i].Muy};
            checked.push_back({list.loads[i].nama, checks[i], biaksial, masukan});
        }
        std::vector<FileContent> files;
        if (!problems.empty())
            return files;
        const std::vector<GarisPembesaran> joins =
            laporan ? laporan->garis : std::vector<GarisPembesaran>();
        if (request.diagram) {
            const PictureFormat format =
                pictureFormatFor(*request.diagram).value_or(PictureFormat::Png);
            // A biaxial list's diagram is the meridian of its governing load.
            std::optional<DaftarBiaksial> biaksial;
            if (!biaxialChecks.empty()) {
                std::vector<std::string> names;
                for (std::size_t i = 0; i < biaxialChecks.size(); ++i)
                    names.push_back(i < list.loads.size() ? list.loads[i].nama : std::string());
                biaksial = daftarBiaksial(pemeriksa.permukaan(), biaxialChecks, std::move(names));
                if (biaksial)
                    biaksial->garis = biaxialJoins;
            }
            const DaftarBiaksial* b = biaksial ? &*biaksial : nullptr;
            const Picture picture =
                request.annotated ? annotatedDiagramPicture(hasil, style, today, marks, joins, b)
                                  : diagramPicture(hasil, style, marks, joins, b);
            files.push_back(
                {folder / *request.diagram, bytesOf(pictureFile(picture, format, request.scale))});
        }
        if (request.pdf)
            files.push_back(
                {folder / *request.pdf, bytesOf(reportPdf(hasil, style, today, checked, nullptr,
                                                          laporan ? &*laporan : nullptr))});
        return files;
    };
    const BatchOutcome outcome = runBatch(folder, style, extras);
    printMessages(ini.warnings, {});
    printMessages(outcome.warnings, outcome.messages);
    printMessages({}, problems);
    if (outcome.exitCode != 0 || !problems.empty())
        return 1;
    // The folder's own list is checked as --loads would check it, and exits alike.
    if (!request.loads)
        return allSafe(results) ? 0 : 3;
    // With --loads the check is on standard output as well, as without the exports.
    return writeStandardOutput(loadCheckCsv(list, results, tata), allSafe(results) ? 0 : 3);
}

} // namespace kolom
