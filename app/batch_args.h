#pragma once
// The command line of kolom-batch, parsed in one place.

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
};

struct ParsedArguments {
    std::optional<BatchRequest> request; // empty: wrong usage, see error
    std::string error;                   // in Indonesian
};

// The arguments after the program name.
ParsedArguments parseBatchArguments(const std::vector<std::string>& args);

// The text of --help.
std::string batchHelpText();

// The one-line usage shown after wrong usage.
std::string batchUsageLine();

} // namespace kolom
