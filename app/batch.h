#pragma once
// The recalculation without a window, in one folder.

#include "engine/hitung.h"
#include "recalc/recalculation.h"
#include "report/number_format.h"

#include <filesystem>
#include <optional>
#include <string>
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

// Warnings as "Peringatan: …" lines, then the messages, on standard error.
void printMessages(const std::vector<std::string>& warnings,
                   const std::vector<std::string>& messages);

} // namespace kolom
