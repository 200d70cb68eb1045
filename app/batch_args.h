#pragma once
// The command line of kolom-batch, parsed in one place.

#include "engine/aturan.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

struct BatchRequest {
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> loads;   // --loads FILE: check every load of FILE
    std::optional<std::filesystem::path> diagram; // --diagram FILE: the diagram as SVG, PDF or PNG
    std::optional<std::filesystem::path> pdf;     // --pdf FILE: the printable report
    int scale = 1;          // --scale N: pixels per picture pixel of a PNG diagram, 1, 2 or 4
    bool annotated = false; // --annotated: the diagram with axes, legend and caption
    bool rancang = false;   // --rancang: the design search
    std::optional<std::vector<double>> diameter; // --diameter 16,19,22: its bar sizes, mm
    // --penampang FILE:NAME: the section NAME of the table FILE, split at the last ':',
    // checked under --aturan without "default.txt" or "Kolom.out".
    std::optional<std::filesystem::path> penampang;
    std::string namaPenampang;
    std::optional<Aturan> aturan;                // --aturan lama|SNI2847-2019|ACI318-19
    std::optional<std::filesystem::path> proyek; // --proyek DIR: every column of a project
    std::optional<std::filesystem::path> xlsx;   // --xlsx FILE: the project's tables as a workbook
};

struct ParsedArguments {
    std::optional<BatchRequest> request; // empty: wrong usage, see error
    std::string error;                   // in Indonesian
};

// The arguments after the program name.
ParsedArguments parseBatchArguments(const std::vector<std::string>& args);

// Refuses, as wrong usage, an export target that is or leads to one of the run's
// own files in `folder` ("default.txt", "Kolom.out", "beban.csv", the --loads file, the
// --penampang table) or to the other target. Empty when the targets are apart.
std::optional<std::string> checkExportTargets(const BatchRequest& request,
                                              const std::filesystem::path& folder);

// The text of --help.
std::string batchHelpText();

// The one-line usage shown after wrong usage.
std::string batchUsageLine();

} // namespace kolom
