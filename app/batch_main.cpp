// kolom-batch: the recalculation of the current folder's "default.txt" without a window.

#include "app/batch.h"
#include "app/batch_args.h"
#include "app/batch_export.h"
#include "app/load_check.h"
#include "app/locale_style.h"
#include "app/version.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
    const kolom::ParsedArguments parsed =
        kolom::parseBatchArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.request) {
        std::fprintf(stderr, "%s\n%s\n", parsed.error.c_str(), kolom::batchUsageLine().c_str());
        return 2;
    }
    const kolom::BatchRequest& request = *parsed.request;
    if (request.help) {
        std::fputs(kolom::batchHelpText().c_str(), stdout);
        return 0;
    }
    if (request.version) {
        std::printf("kolom-batch %s\n", kolom::KOLOM_VERSION);
        return 0;
    }
    if (request.diagram || request.pdf)
        return kolom::runBatchExport(request, argc, argv);
    // A working folder whose name cannot be had (gone, or longer than PATH_MAX) is still
    // reached as ".".
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec)
        folder = ".";
    if (request.loads) {
        const kolom::LoadCheckOutcome checked =
            kolom::runLoadCheck(folder, *request.loads, kolom::numberStyleFrom(QLocale::system()));
        for (const std::string& w : checked.warnings)
            std::fprintf(stderr, "Peringatan: %s\n", w.c_str());
        for (const std::string& m : checked.messages)
            std::fprintf(stderr, "%s\n", m.c_str());
        std::fwrite(checked.csv.data(), 1, checked.csv.size(), stdout);
        return checked.exitCode;
    }
    const kolom::BatchOutcome outcome =
        kolom::runBatch(folder, kolom::numberStyleFrom(QLocale::system()));
    for (const std::string& w : outcome.warnings)
        std::fprintf(stderr, "Peringatan: %s\n", w.c_str());
    for (const std::string& m : outcome.messages)
        std::fprintf(stderr, "%s\n", m.c_str());
    return outcome.exitCode;
}
