#pragma once
// Line counting of a rendered report, for the checks of its layout.

#include <cstddef>
#include <string>
#include <string_view>

namespace kolom::testing {

// The lines the report of a result with these counts has, when no field outgrows its column.
constexpr int reportLineCount(int nTambahan, int ny) {
    const int nTitik = 5 + 2 * nTambahan;
    return 24 + (3 + 2 * nTambahan) * (6 + ny) + (nTambahan > 0 ? 4 : 0) + 2 * nTitik;
}

// Lines ended by CR LF.
inline std::size_t crlfLineCount(std::string_view report) {
    std::size_t n = 0;
    for (std::size_t k = 0; k + 1 < report.size(); ++k)
        n += report[k] == '\r' && report[k + 1] == '\n';
    return n;
}

// Lines that a tab moved to a new line because a layer-table field outgrew its
// column. They stand between a table's head and its sum mark and begin with at
// least nine blanks, where every layer row begins with its number.
inline std::size_t wrappedLayerLines(std::string_view report) {
    std::size_t wrapped = 0;
    bool inTable = false;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find("\r\n", start);
        if (end == std::string_view::npos)
            end = report.size();
        const std::string_view line = report.substr(start, end - start);
        if (line.rfind("Lapis      y(i)   Regangan   ", 0) == 0)
            inTable = true;
        else if (line == std::string(51, ' ') + "----- +")
            inTable = false;
        else if (inTable && line.rfind("         ", 0) == 0)
            ++wrapped;
        start = end + 2;
    }
    return wrapped;
}

} // namespace kolom::testing
