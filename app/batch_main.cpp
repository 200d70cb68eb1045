// kolom-batch: the recalculation of the current folder's "default.txt" without a window.

#include "app/batch.h"
#include "app/batch_args.h"
#include "app/batch_penampang.h"
#include "app/batch_qt.h"
#include "app/load_check.h"
#include "app/proyek.h"
#include "app/rancang.h"
#include "app/version.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The search's progress on a terminal once it has taken a second; nothing in a pipe or
// a file, where it would only be noise in what is kept.
class SearchProgress {
public:
    // isatty returns 1 only for a terminal, so with standard error sent to a pipe or a file the
    // flag stays false and the callback returns before it reads the clock.
    SearchProgress() : terminal_(::isatty(STDERR_FILENO) == 1) {}
    ~SearchProgress() {
        // The line is erased only if one was drawn: \r goes back to the first column and \033[K
        // clears to the end of the line, so that the next message does not start behind the old
        // count.
        if (shown_)
            std::fputs("\r\033[K", stderr);
    }
    SearchProgress(const SearchProgress&) = delete;
    SearchProgress& operator=(const SearchProgress&) = delete;
    // The returned function keeps a pointer to this object, so it must not be called after the
    // object is gone. It answers true on every path, whether or not it draws.
    kolom::KemajuanRancang callback() {
        return [this](std::size_t done, std::size_t total) {
            if (!terminal_)
                return true;
            const auto now = std::chrono::steady_clock::now();
            // Nothing is drawn in the first second after construction. After that a call draws if
            // 200 ms have passed since the last drawing: with calls at 0.9, 1.0, 1.1 and 1.2 s,
            // those at 1.0 and 1.2 s draw. Once a line is shown, the call with done equal to total
            // skips the 200 ms wait, so the line does not stop short of the full count.
            if (now - start_ < std::chrono::seconds(1) ||
                (shown_ && now - last_ < std::chrono::milliseconds(200) && done < total))
                return true;
            last_ = now;
            shown_ = true;
            std::fprintf(stderr, "\rMencari tata letak tulangan: %zu dari %zu dihitung", done,
                         total);
            // The text has no line end, so it is flushed here rather than left to the stream's
            // buffering.
            std::fflush(stderr);
            return true;
        };
    }

private:
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // Not read until shown_ is true, and by then the callback has set it.
    std::chrono::steady_clock::time_point last_{};
};

// Exit code 2 is kept for a request that cannot be run as written; a run that is refused or fails
// further on gives 1.
int usageError(const std::string& error) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), kolom::batchUsageLine().c_str());
    return 2;
}

// The branches are tried in a fixed order and the first that fits returns, so their order decides
// what a combination of options does. Those that need no number style stand before
// systemNumberStyle, whose failure would otherwise stop them too.
int run(int argc, char** argv, bool outputClosed) {
    const kolom::ParsedArguments parsed =
        kolom::parseBatchArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.request)
        return usageError(parsed.error);
    // The reference points into parsed, which lives until run returns.
    const kolom::BatchRequest& request = *parsed.request;
    // What is meant for standard output would be lost unseen; the run changes nothing.
    if (outputClosed &&
        (request.help || request.version || request.loads || request.rancang || request.proyek)) {
        kolom::printMessages({}, {"Keluaran standar tertutup: hasilnya tidak dapat ditulis. "
                                  "Tidak ada berkas yang diubah."});
        return 1;
    }
    if (request.help) {
        std::fputs(kolom::batchHelpText().c_str(), stdout);
        return 0;
    }
    if (request.version) {
        std::printf("kolom-batch %s\n", kolom::KOLOM_VERSION);
        return 0;
    }
    // A project with a PDF is not taken here; it goes on to the export branch below.
    if (request.proyek && !request.pdf) {
        kolom::PermintaanProyek p;
        p.folder = *request.proyek;
        p.rancang = request.rancang;
        // Without diameters in the request, the whole DIAMETER_ULIR list is offered to the design.
        p.diameter = request.diameter.value_or(
            std::vector<double>(kolom::DIAMETER_ULIR.begin(), kolom::DIAMETER_ULIR.end()));
        p.xlsx = request.xlsx;
        const kolom::ProyekOutcome done = kolom::runProyek(p);
        kolom::printMessages(done.warnings, done.messages);
        return kolom::writeStandardOutput(done.keluar, done.exitCode);
    }
    const std::filesystem::path folder = kolom::workingFolder();
    // Asked before Qt is loaded and before any branch below computes, so a clash of targets ends
    // as a usage error with exit code 2.
    if (const std::optional<std::string> clash = kolom::checkExportTargets(request, folder))
        return usageError(*clash);
    if (request.diagram || request.pdf) {
        // The library object must outlive the export. The return below evaluates runExport first
        // and destroys qt afterwards.
        const kolom::BatchQt qt;
        if (!qt.loaded()) {
            std::fprintf(stderr, "%s\n", qt.error().c_str());
            return 1;
        }
        return qt.runExport(request, argc, argv);
    }
    // A section from a table: plain numbers only, no locale is asked.
    if (request.penampang && request.rancang) {
        const kolom::RancangOutcome designed = kolom::runRancangPenampang(
            folder, request,
            request.diameter.value_or(
                std::vector<double>(kolom::DIAMETER_ULIR.begin(), kolom::DIAMETER_ULIR.end())));
        kolom::printMessages(designed.warnings, designed.messages);
        return kolom::writeStandardOutput(designed.csv, designed.exitCode);
    }
    if (request.penampang) {
        const kolom::LoadCheckOutcome checked = kolom::runPenampangCheck(folder, request);
        kolom::printMessages(checked.warnings, checked.messages);
        return kolom::writeStandardOutput(checked.csv, checked.exitCode);
    }
    const kolom::SystemStyle system = kolom::systemNumberStyle();
    if (!system.style) {
        std::fprintf(stderr, "%s\n", system.error.c_str());
        return 1;
    }
    const kolom::NumberStyle& style = *system.style;
    if (request.rancang) {
        kolom::RancangOutcome designed;
        {
            // The inner block ends the progress object before the messages are printed, so its
            // line is erased first and the callback is no longer in use.
            SearchProgress progress;
            designed =
                kolom::runRancang(folder, request.loads,
                                  request.diameter.value_or(std::vector<double>(
                                      kolom::DIAMETER_ULIR.begin(), kolom::DIAMETER_ULIR.end())),
                                  style, progress.callback());
        }
        kolom::printMessages(designed.warnings, designed.messages);
        return kolom::writeStandardOutput(designed.csv, designed.exitCode);
    }
    if (request.loads) {
        const kolom::LoadCheckOutcome checked = kolom::runLoadCheck(folder, *request.loads, style);
        kolom::printMessages(checked.warnings, checked.messages);
        return kolom::writeStandardOutput(checked.csv, checked.exitCode);
    }
    // No option chose another branch: the plain recalculation, which has messages and an exit code
    // but no text for standard output.
    const kolom::BatchOutcome outcome = kolom::runBatch(folder, style);
    kolom::printMessages(outcome.warnings, outcome.messages);
    return outcome.exitCode;
}

} // namespace

int main(int argc, char** argv) {
    // This comes before everything else, since run needs the answer to refuse work whose result
    // could not be written. The exit code of run then passes through finishStandardOutput, which
    // has the last word on it.
    const bool outputClosed = kolom::openClosedStandardStreams();
    return kolom::finishStandardOutput(run(argc, argv, outputClosed));
}
