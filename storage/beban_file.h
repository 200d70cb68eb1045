#pragma once
// The load list "beban.csv": header nama,Pu,Mu (or nama,Pu,Mux,Muy for moments about
// both axes), one load combination a line,
// "." as decimal point, quotes as in RFC 4180, UTF-8 with an optional BOM, LF or
// CR LF, at most MAX_BEBAN loads.

#include "engine/beban.h"
#include "report/csv.h"
#include "storage/file_io.h"

#include <array>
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
// The largest magnitude of a load value, kN or kN·m: a thousand times the load of
// the largest column ever built, far from where a ratio, a plotted coordinate or a
// printed number would stop being finite or readable.
inline constexpr double MAX_BEBAN_MAGNITUDE = 1e9;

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
    // Pu, Mux and Muy cells that are no number: their texts are kept as written in PuText,
    // MuText and MuyText, and written back so. A load with one is no load to check.
    std::array<bool, 3> unread{};
    bool terbaca() const noexcept { return !unread[0] && !unread[1] && !unread[2]; }
};

// The load as the checks take it; Mu is Mux.
Load toLoad(const Beban& b);

// One record of a delimited text, with the line it starts on (from 1).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
    std::vector<std::size_t> fieldLines; // the line each field starts on
    // The line of field k; a record's first line for a field it does not have.
    std::size_t lineOf(std::size_t k) const noexcept {
        return k < fieldLines.size() ? fieldLines[k] : line;
    }
};

struct CsvParse {
    std::vector<CsvRecord> records;
    std::optional<std::string> error; // names the line and the column
    // The line of the first record beyond CsvLimits::records, which is the error;
    // `records` then holds those within the limit. 0: not so.
    std::size_t overflowLine = 0;
};

// What one delimited text may hold, so that its parse stays within a small
// multiple of its size; beyond any of them the text is refused.
struct CsvLimits {
    std::size_t bytes = MAX_BEBAN_BYTES;
    std::size_t records = MAX_BEBAN + 1; // the loads and a header line
    std::size_t fields = 16;             // per record
};

// Splits text into records by RFC 4180 with the given separator (',' or '\t'):
// fields in double quotes may hold separators, line breaks and doubled quotes;
// lines end in LF or CR LF. A leading BOM is skipped. Empty lines are skipped.
CsvParse parseDelimited(std::string_view text, char separator, const CsvLimits& limits = {});

// The number of a load cell: optional blanks, sign, digits with decimalSymbol (and
// always "."), optional exponent. Empty when the text is not such a number, or its
// magnitude exceeds MAX_BEBAN_MAGNITUDE; one too small for a double reads as 0.
std::optional<double> parseLoadNumber(std::string_view text, char decimalSymbol = '.');

// Why parseLoadNumber refuses a text, for a message after the cell's place, e.g.
// «"abc" bukan bilangan terhingga (tanda desimal titik, mis. 1250.5)»; empty when
// it reads the text.
std::optional<std::string> loadNumberProblem(std::string_view text, char decimalSymbol = '.');

// The part of loadNumberProblem for a number beyond MAX_BEBAN_MAGNITUDE, e.g.
// «"1e308" di luar batas: …»; empty for any other text.
std::optional<std::string> loadMagnitudeProblem(std::string_view text, char decimalSymbol = '.');

// A text as a message quotes it: at most `most` bytes, cut between characters with
// "…", and control characters as their visible symbols (NUL as "␀").
std::string visibleText(std::string_view text, std::size_t most = 40);

// `s` without the spaces and tabs at either end.
std::string_view trimmed(std::string_view s) noexcept;

// Whether bytes are valid UTF-8.
bool isUtf8(std::string_view bytes) noexcept;

struct BebanParse {
    std::vector<Beban> loads;
    std::vector<std::string> errors; // each names its line and column; non-empty: refused
    // Where the only faults are cells of Pu, Mu or Muy that are no number (or missing at a
    // line's end): every line, those cells marked unread, and the faults, each naming its
    // line and column. The window loads these; the checks refuse the file.
    std::vector<Beban> rows;
    std::vector<std::string> cellErrors;
    bool adaMuy = false;                                     // the header named Mux,Muy
    bool adaM1x = false, adaM1y = false, adaBetaDns = false; // the header named the column
};

// The loads of a "beban.csv" text. After the moment columns the header may name the
// optional slenderness columns M1 (uniaxial) or M1x, M1y (biaxial) and beta_dns, whose
// cells may be empty. A text without any record is an empty list.
BebanParse parseBebanCsv(std::string_view bytes);

// Whether a load has a moment about y, or one read from a file.
bool adaMomenY(const std::vector<Beban>& loads) noexcept;

// The file's text: header and one CR LF line per load; names quoted where needed,
// numbers as read, or else the shortest text that reads back to the same double; an
// unread cell as its text.
// The header is nama,Pu,Mux,Muy when adaMuy is set or a load has a moment about y,
// else nama,Pu,Mu; a slenderness column follows when a load has a value in it.
std::string renderBebanCsv(const std::vector<Beban>& loads, bool adaMuy = false);

struct BebanRead {
    std::vector<Beban> loads;
    std::vector<std::string> errors;     // why the file was refused or could not be read
    std::vector<Beban> rows;             // as BebanParse::rows
    std::vector<std::string> cellErrors; // as BebanParse::cellErrors, naming the file
    FileStamp stamp;                     // the file as read
    bool exists = false;                 // a name is there, even one that cannot be read
    bool adaMuy = false;
    bool adaM1x = false, adaM1y = false, adaBetaDns = false;
};

// Reads the file at path; a missing file is an empty list.
BebanRead readBebanFile(const std::filesystem::path& path);

// Replaces the file whole; a failure leaves the old file as it was. With `readAs`, only
// while the file is still as it was read (else FileFailure::Action::Changed).
std::optional<FileFailure> writeBebanFile(const std::filesystem::path& path,
                                          const std::vector<Beban>& loads, bool adaMuy = false,
                                          const std::optional<FileStamp>& readAs = std::nullopt);

} // namespace kolom
