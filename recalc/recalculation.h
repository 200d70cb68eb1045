#pragma once
// One recalculation from the record to both files: compute first, then render
// "Kolom.out" and "default.txt", then replace them. The window and the batch
// runner both go through here.

#include "engine/data_kolom.h"
#include "engine/hitung.h"
#include "report/number_format.h"
#include "storage/file_io.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

inline constexpr std::string_view REPORT_FILE_NAME = "Kolom.out";

enum class WritePolicy {
    EachFile,     // the window: every file that can be written is
    AllOrNothing, // the batch runner: a failure changes no file
};

struct Recalculation {
    std::vector<std::string> refusals; // non-empty: nothing computed, nothing written
    std::optional<HasilHitung> hasil;
    std::vector<FileFailure> writeFailures;
    // Inputs that are possible but unusual, for the status line and standard error.
    std::vector<std::string> warnings;
    bool refused() const noexcept { return !refusals.empty(); }
};

// The rendered files of a computed result.
std::vector<FileContent> renderFiles(const HasilHitung& hasil, const NumberStyle& style,
                                     const std::filesystem::path& folder);

// Files made from a computed result, written together with the report and the inputs.
using ExtraFiles = std::function<std::vector<FileContent>(const HasilHitung&)>;

Recalculation recalculate(const DataKolom& d, const NumberStyle& style,
                          const std::filesystem::path& folder, WritePolicy policy,
                          const ExtraFiles& extras = {});

} // namespace kolom
