// kolom-batch: the recalculation of the current folder's "default.txt" without a window.

#include "app/batch.h"
#include "app/batch_args.h"
#include "app/batch_qt.h"
#include "app/load_check.h"
#include "app/rancang.h"
#include "app/version.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Each run does one thing, and the first matching branch wins: wrong usage, help, version, export,
// design search, load check, plain recalculation. The order matters where options combine. With
// --rancang, --loads only names the loads for the search, and with an export it is handled inside
// the export, so both branches stand before the load check.
int main(int argc, char** argv) {
    const kolom::ParsedArguments parsed =
        kolom::parseBatchArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.request) {
        std::fprintf(stderr, "%s\n%s\n", parsed.error.c_str(), kolom::batchUsageLine().c_str());
        return 2;
    }
    const kolom::BatchRequest& request = *parsed.request;
    // Answered before any folder, locale or library is touched, so help and version work even
    // where these would fail.
    if (request.help) {
        std::fputs(kolom::batchHelpText().c_str(), stdout);
        return 0;
    }
    if (request.version) {
        std::printf("kolom-batch %s\n", kolom::KOLOM_VERSION);
        return 0;
    }
    // Stands before systemNumberStyle because the export works out its number style itself, from
    // Qt's locale.
    if (request.diagram || request.pdf) {
        const kolom::BatchQt qt;
        if (!qt.loaded()) {
            std::fprintf(stderr, "%s\n", qt.error().c_str());
            return 1;
        }
        return qt.runExport(request, argc, argv);
    }
    const std::filesystem::path folder = kolom::workingFolder();
    const kolom::SystemStyle system = kolom::systemNumberStyle();
    // Without a number style the run stops here, before any file of the folder is read.
    if (!system.style) {
        std::fprintf(stderr, "%s\n", system.error.c_str());
        return 1;
    }
    const kolom::NumberStyle& style = *system.style;
    if (request.rancang) {
        const kolom::RancangOutcome designed =
            kolom::runRancang(folder, request.loads,
                              request.diameter.value_or(std::vector<double>(
                                  kolom::DIAMETER_ULIR.begin(), kolom::DIAMETER_ULIR.end())),
                              style);
        kolom::printMessages(designed.warnings, designed.messages);
        // Only the CSV goes to standard output, while messages go to standard error, so redirected
        // output holds nothing but data.
        std::fwrite(designed.csv.data(), 1, designed.csv.size(), stdout);
        return designed.exitCode;
    }
    if (request.loads) {
        const kolom::LoadCheckOutcome checked = kolom::runLoadCheck(folder, *request.loads, style);
        kolom::printMessages(checked.warnings, checked.messages);
        std::fwrite(checked.csv.data(), 1, checked.csv.size(), stdout);
        return checked.exitCode;
    }
    // The plain run passes no extra files and prints nothing on standard output.
    const kolom::BatchOutcome outcome = kolom::runBatch(folder, style);
    kolom::printMessages(outcome.warnings, outcome.messages);
    return outcome.exitCode;
}
