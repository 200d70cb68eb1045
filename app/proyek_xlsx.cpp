// The project's two tables as one workbook, written with libxlsxwriter.

#include "app/proyek.h"

#include "storage/file_io.h"
#include "storage/gaya_tabel.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kolom {

namespace {

constexpr lxw_color_t MERAH_MUDA = 0xFFC7CE;

// One sheet from a CSV text of ours: the cells of `teks` columns as text, the rest as
// numbers where they read as one; a row whose last cell is "TIDAK AMAN" coloured.
void tulisLembar(lxw_workbook* wb, const char* nama, const std::string& csv,
                 std::initializer_list<std::size_t> teks, lxw_format* judul, lxw_format* merah) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, nama);
    const std::vector<RekamanTeks> rows = pecahRekaman(csv, ',');
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& sel = rows[r].sel;
        // A record holding one empty cell is a blank line of the CSV. It writes nothing, but r
        // still advances, so the sheet keeps an empty row there and the rows below stay at their
        // CSV positions.
        if (sel.size() == 1 && sel[0].empty())
            continue;
        // Row 0 takes the heading format whatever its last cell says; below it the format goes to
        // every cell of the row, not only to the verdict.
        lxw_format* f = r == 0 ? judul : (sel.back() == "TIDAK AMAN" ? merah : nullptr);
        for (std::size_t c = 0; c < sel.size(); ++c) {
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            double v = 0;
            const std::string& s = sel[c];
            // from_chars ignores the locale, so the decimal mark must be a point. It also stops at
            // the first character that does not fit and accepts "inf" and "nan", hence the tests
            // on res.ptr and isfinite: "0.95" becomes a number, "12a" and "nan" stay text.
            const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
            const bool angka = r > 0 && !s.empty() && res.ec == std::errc{} &&
                               res.ptr == s.data() + s.size() && std::isfinite(v) &&
                               std::find(teks.begin(), teks.end(), c) == teks.end();
            if (angka)
                worksheet_write_number(ws, row, col, v, f);
            else
                worksheet_write_string(ws, row, col, s.c_str(), f);
        }
    }
    worksheet_freeze_panes(ws, 1, 0);
}

} // namespace

std::string proyekXlsx(const Proyek& p, const HasilProyek& h, std::string& kesalahan) {
    // mkstemp overwrites the X's in place, so from then on pola holds the real file name.
    std::string pola = (std::filesystem::temp_directory_path() / "kolom-xlsx-XXXXXX").string();
    const int fd = ::mkstemp(pola.data());
    if (fd < 0) {
        kesalahan = "berkas sementara untuk buku kerja tidak dapat dibuat.";
        return {};
    }
    ::close(fd);
    lxw_workbook* wb = workbook_new(pola.c_str());
    if (wb == nullptr) {
        ::unlink(pola.c_str());
        kesalahan = "buku kerja tidak dapat dibuat.";
        return {};
    }
    lxw_format* judul = workbook_add_format(wb);
    format_set_bold(judul);
    lxw_format* merah = workbook_add_format(wb);
    format_set_bg_color(merah, MERAH_MUDA);
    // The listed columns stay text even when they look numeric: a cell "01" there keeps its zero.
    tulisLembar(wb, "ringkasan", ringkasanCsv(p, h), {0, 1, 2, 4, 5}, judul, merah);
    tulisLembar(wb, "hasil", hasilCsv(p, h), {0, 1, 2, 3, 4}, judul, merah);
    // Closing writes the file and frees the workbook with its sheets and formats, on an error too;
    // wb, judul and merah must not be used afterwards.
    const lxw_error err = workbook_close(wb);
    std::string bytes;
    if (err == LXW_NO_ERROR) {
        ReadResult r = readWholeFile(pola);
        if (r.failure)
            kesalahan = r.failure->message();
        bytes = std::move(r.bytes);
    } else {
        kesalahan = std::string("buku kerja tidak dapat ditulis: ") + lxw_strerror(err) + ".";
    }
    ::unlink(pola.c_str());
    return bytes;
}

} // namespace kolom
