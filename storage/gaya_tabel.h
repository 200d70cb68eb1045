#pragma once
// The frame program's table of column forces, as exported: CSV, TSV or XLSX, an optional
// title line ("TABLE:  Element Forces - Columns"), the header, an optional units line, then
// one row per load of one column at one station. The reader turns the table's sign, units
// and axes into the core's loads: Pu in kN (compression positive), Mux and Muy in kN·m,
// x being local axis 3 and y local axis 2.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

// The factor that turns a force of the unit into kN, or a moment into kN·m; empty for a
// unit the reader does not know. Names are compared ignoring case and spaces.
std::optional<double> faktorSatuanGaya(std::string_view satuan);
std::optional<double> faktorSatuanMomen(std::string_view satuan);

// The units the reader knows, as the messages list them.
inline constexpr char SATUAN_GAYA_DIKENAL[] = "N, kN, kgf, tonf, kip, lb";
inline constexpr char SATUAN_MOMEN_DIKENAL[] =
    "N-mm, N-m, kN-m, kN-mm, kgf-m, kgf-cm, tonf-m, kip-ft, kip-in";

struct PengaturanGaya {
    bool tekanNegatif = true; // compression is a negative P, as frame programs give it
    bool muxDariM3 = true;    // Mux = M3, Muy = M2; else Mux = M2, Muy = M3
    // Used only where the table has no units line.
    std::string satuanGaya = "kN";
    std::string satuanMomen = "kN-m";
};

struct BarisGaya {
    std::size_t baris = 0; // the row in the file, from 1, as a spreadsheet numbers it
    std::string story, kolom, uniqueName, outputCase, caseType, stepType;
    std::string stationText;       // as the table gives it; empty without a Station
    std::optional<double> station; // in the table's own length unit
    double Pu = 0;                 // kN, compression positive
    double Mux = 0;                // kN·m, about the section's x axis
    double Muy = 0;                // kN·m
    // The load's name: the Output Case, then " Max" or " Min" where a Step Type says so,
    // else " " and the Step Type where it says anything else.
    std::string nama() const;
};

enum class FormatTabel { Csv, Tsv, Xlsx };

// One record of a delimited text: the line it starts on, from 1, and its cells.
struct RekamanTeks {
    std::size_t nomor = 0;
    std::vector<std::string> sel;
};

// Cells of a record past this many are not kept: no table has columns that far.
inline constexpr std::size_t MAX_SEL_REKAMAN = 1024;

// The records of a text as RFC 4180 splits them at `pemisah` (a UTF-8 byte-order mark
// skipped); quotes may hold the separator and line breaks.
std::vector<RekamanTeks> pecahRekaman(std::string_view teks, char pemisah);
// The same one record at a time, until `terima` returns false.
void pecahRekaman(std::string_view teks, char pemisah,
                  const std::function<bool(const RekamanTeks&)>& terima);

// The format a file name says: .xlsx, .tsv, else CSV (a text whose header holds tabs and no
// commas reads as TSV).
FormatTabel formatDariNama(const std::filesystem::path& path);

struct TabelGaya {
    std::vector<BarisGaya> baris;
    std::vector<std::string> kesalahan; // each names its row and column; non-empty: refused
};

// A larger file is refused unread.
inline constexpr std::size_t MAX_TABEL_GAYA_BYTES = 64u * 1024 * 1024;
// The most an XLSX part may hold unpacked, and all parts read together.
inline constexpr std::size_t MAX_XLSX_BAGIAN_BYTES = 256u * 1024 * 1024;
inline constexpr std::size_t MAX_XLSX_TOTAL_BYTES = 512u * 1024 * 1024;
// The cells a sheet may hold, counted to the last one used in each row.
inline constexpr std::size_t MAX_XLSX_SEL = 4u * 1024 * 1024;

// The table of bytes in a format. `nama` names the file in the messages.
TabelGaya bacaTabelGaya(std::string_view bytes, FormatTabel format, const PengaturanGaya& p,
                        std::string_view nama = "tabel gaya");

// Reads the file; a missing or unreadable one is refused with the reason.
TabelGaya bacaFileTabelGaya(const std::filesystem::path& path, const PengaturanGaya& p);

// The cells of an XLSX workbook's sheet "Element Forces - Columns", or else its first sheet:
// row by row from row 1, each row as many cells as its last one used, empty rows kept.
struct SelXlsx {
    std::vector<std::vector<std::string>> baris;
    std::vector<std::string> kesalahan;
};
SelXlsx bacaSelXlsx(std::string_view bytes);

} // namespace kolom
