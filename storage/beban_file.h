#pragma once
// The load list "beban.csv": header nama,Pu,Mu (or nama,Pu,Mux,Muy for moments about
// both axes), one load combination a line,
// "." as decimal point, quotes as in RFC 4180, UTF-8 with an optional BOM, LF or
// CR LF, at most MAX_BEBAN loads.

#include "storage/file_io.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

inline constexpr std::string_view BEBAN_FILE_NAME = "beban.csv";
inline constexpr std::size_t MAX_BEBAN = 100000;
// A larger file is refused unread: 100,000 lines of up to about 640 bytes.
inline constexpr std::size_t MAX_BEBAN_BYTES = std::size_t{64} * 1024 * 1024;

struct Beban {
    std::string nama;
    double Pu = 0;  // kN, compression positive
    double Mu = 0;  // kN·m about x (Mux)
    double Muy = 0; // kN·m about y; 0 in a list without the Muy column
    // The numbers as the file wrote them; empty for a load made in the window.
    std::string PuText;
    std::string MuText;
    std::string MuyText;
    // Slenderness, where the list has the columns: the smaller end moments (kN·m, negative
    // for single curvature; a uniaxial list's M1 is M1x) and the load's own βdns.
    std::optional<double> M1x, M1y, betaDns;
    std::string M1xText, M1yText, betaDnsText;
};

// One record of a delimited text, with the line it starts on (from 1).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

struct CsvParse {
    std::vector<CsvRecord> records;
    std::optional<std::string> error; // names the line and the column
};

// Splits text into records by RFC 4180 with the given separator (',' or '\t'):
// fields in double quotes may hold separators, line breaks and doubled quotes;
// lines end in LF or CR LF. A leading BOM is skipped. Empty lines are skipped.
CsvParse parseDelimited(std::string_view text, char separator);

// The number of a load cell: optional blanks, sign, digits with decimalSymbol (and
// always "."), optional exponent. Empty when the text is not such a finite number.
std::optional<double> parseLoadNumber(std::string_view text, char decimalSymbol = '.');

// Whether bytes are valid UTF-8.
bool isUtf8(std::string_view bytes) noexcept;

struct BebanParse {
    std::vector<Beban> loads;
    std::vector<std::string> errors; // each names its line and column; non-empty: refused
    bool adaMuy = false;             // the header named Mux,Muy
    bool adaM1x = false, adaM1y = false, adaBetaDns = false; // the header named the column
};

// The loads of a "beban.csv" text. After the moment columns the header may name the
// optional slenderness columns M1 (uniaxial) or M1x, M1y (biaxial) and beta_dns, whose
// cells may be empty. A text without any record is an empty list.
BebanParse parseBebanCsv(std::string_view bytes);

// Whether a load has a moment about y, or one read from a file.
bool adaMomenY(const std::vector<Beban>& loads) noexcept;

// The file's text: header and one CR LF line per load; names quoted where needed,
// numbers as read, or else the shortest text that reads back to the same double.
// The header is nama,Pu,Mux,Muy when adaMuy is set or a load has a moment about y,
// else nama,Pu,Mu; a slenderness column follows when a load has a value in it.
std::string renderBebanCsv(const std::vector<Beban>& loads, bool adaMuy = false);

struct BebanRead {
    std::vector<Beban> loads;
    std::vector<std::string> errors; // why the file was refused or could not be read
    bool adaMuy = false;
    bool adaM1x = false, adaM1y = false, adaBetaDns = false;
};

// Reads the file at path; a missing file is an empty list.
BebanRead readBebanFile(const std::filesystem::path& path);

// Replaces the file whole; a failure leaves the old file as it was.
std::optional<FileFailure> writeBebanFile(const std::filesystem::path& path,
                                          const std::vector<Beban>& loads, bool adaMuy = false);

// A field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a quote, a line break or blanks at either end.
std::string csvField(std::string_view s);

} // namespace kolom
