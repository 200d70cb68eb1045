#pragma once
// Workbooks made in a test with libxlsxwriter, as a spreadsheet program would save them.

#include "temp_folder.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace kolom::testing {

struct LembarUji {
    std::string nama;
    std::vector<std::vector<std::string>> baris; // a cell that reads as a number is written as one
};

// The bytes of a workbook of the sheets; `inline` writes strings inline rather than shared.
inline std::string bukuKerja(const std::vector<LembarUji>& lembar, bool inlineStrings = false) {
    TempFolder tmp;
    const std::string path = (tmp.path() / "buku.xlsx").string();
    lxw_workbook_options opt{};
    opt.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &opt);
    for (const LembarUji& l : lembar) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, l.nama.c_str());
        for (std::size_t r = 0; r < l.baris.size(); ++r)
            for (std::size_t c = 0; c < l.baris[r].size(); ++c) {
                const std::string& s = l.baris[r][c];
                double v = 0;
                const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                if (s.empty())
                    continue;
                if (res.ec == std::errc{} && res.ptr == s.data() + s.size())
                    worksheet_write_number(ws, row, col, v, nullptr);
                else
                    worksheet_write_string(ws, row, col, s.c_str(), nullptr);
            }
    }
    workbook_close(wb);
    return readFile(path);
}

// A text table's lines split at commas (no quotes), as the sheet rows of a workbook.
inline std::vector<std::vector<std::string>> barisDariCsv(const std::string& csv) {
    std::vector<std::vector<std::string>> out;
    std::size_t from = 0;
    while (from < csv.size()) {
        std::size_t nl = csv.find('\n', from);
        if (nl == std::string::npos)
            nl = csv.size();
        std::string line = csv.substr(from, nl - from);
        from = nl + 1;
        std::vector<std::string> cells;
        std::size_t a = 0;
        while (true) {
            const std::size_t comma = line.find(',', a);
            cells.push_back(line.substr(a, comma == std::string::npos ? comma : comma - a));
            if (comma == std::string::npos)
                break;
            a = comma + 1;
        }
        out.push_back(std::move(cells));
    }
    return out;
}

} // namespace kolom::testing
