#pragma once
// The recalculation without a window, in one folder.

#include "engine/hitung.h"
#include "recalc/recalculation.h"
#include "report/number_format.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

struct BatchOutcome {
    int exitCode = 0;                  // 0 written, 1 refused or failed
    std::vector<std::string> messages; // for standard error, one a line
    // How values were read and what is unusual in them; printed, yet the run goes on.
    std::vector<std::string> warnings;
};

struct BatchRun {
    BatchOutcome outcome;
    std::optional<HasilHitung> hasil; // set when the recalculation ran and both files were written
};

// runBatch, keeping the computed result.
BatchRun recalculateFolder(const std::filesystem::path& folder, const NumberStyle& style,
                           const ExtraFiles& extras = {});

// Reads "default.txt" as the window's start-up does, recalculates and replaces
// "Kolom.out", "default.txt" and the extra files together, or changes none.
BatchOutcome runBatch(const std::filesystem::path& folder, const NumberStyle& style,
                      const ExtraFiles& extras = {});

// The folder the programs work in. One whose name cannot be had (gone, or longer
// than PATH_MAX) is still reached as ".".
std::filesystem::path workingFolder();

// Warnings as "Peringatan: …" lines, then the messages, on standard error; a NUL
// byte in them is shown as "␀" instead of ending the line there.
void printMessages(const std::vector<std::string>& warnings,
                   const std::vector<std::string>& messages);

// Opens /dev/null in place of standard input, output or error where the program
// was started with one closed, so that no file it opens takes that number and
// receives what was meant for the stream. Returns whether standard output was closed.
bool openClosedStandardStreams();

// Writes text on standard output and returns exitCode; a failure is said on
// standard error and returns 1.
int writeStandardOutput(std::string_view text, int exitCode);

// Flushes and closes standard output. A failure (a full disk, a closed pipe or
// file) is said on standard error and turns the exit status into 1.
int finishStandardOutput(int exitCode);

} // namespace kolom
