/*
 * Reads a load list from CSV bytes and writes it back without disturbing number texts that still
 * hold. On the way in, readBebanFile fetches the bytes, parseDelimited cuts them into records, and
 * parseBebanCsv matches the header against KOLOM_BEBAN before it converts the cells through
 * readLoadNumber. A list without faults comes back as loads; one whose faults all sit in markable
 * cells comes back as rows, so that they can be corrected. On the way out, renderBebanCsv builds
 * the text and writeBebanFile hands it to replaceEachFile.
 */
#include "storage/beban_file.h"

#include "engine/plain_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace kolom {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";
constexpr std::string_view HEADER[] = {"nama", "Pu", "Mu"};
// A refused file lists this many faults; the rest are counted.
constexpr std::size_t MAX_ERRORS = 20;

// Line and column count from 1. The names are those of the uniaxial header, so where(3, 2) gives
// "baris 3, kolom 2 (Pu)", and a column past the third gets its number only. Once the header is
// known, whereNamed takes over with the columns really present.
std::string where(std::size_t line, std::size_t column) {
    std::string w = "baris " + std::to_string(line) + ", kolom " + std::to_string(column);
    if (column >= 1 && column <= 3)
        w += " (" + std::string(HEADER[column - 1]) + ")";
    return w;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The cell texts and the unread marks are left behind, so an unread cell would arrive here as
// whatever number its field holds. parseBebanCsv keeps such rows out of its loads.
Load toLoad(const Beban& b) {
    return {b.nama, b.Pu, b.Mu, b.Muy, b.M1x, b.M1y, b.betaDns};
}

namespace {

// The text is reused only while it still reads as exactly v. "1250.50" beside 1250.5 is written as
// it stands; once the value is changed to 1300, the old text no longer matches and the shortest
// form of 1300 is written.
std::string numberText(const std::string& text, double v) {
    if (!text.empty()) {
        const std::optional<double> read = parseLoadNumber(text);
        if (read && *read == v)
            return text;
    }
    return shortestText(v);
}

} // namespace

// The result is a view into the same characters, so it must not outlive them. Line breaks, which a
// quoted field can hold, are not trimmed.
std::string_view trimmed(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The lead byte gives the number of following bytes; leads 0x80 to 0xC1 and 0xF5 upward fall
// through to the refusal. Empty text counts as valid.
bool isUtf8(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence lies at i + extra, so a sequence cut off by the end of the
        // text is refused before the loop reads past it.
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// The outer loop takes one record per turn, the inner one a field per turn. A syntax fault leaves
// no records at all, whereas exceeding the record limit keeps those read so far and sets
// overflowLine, which lets parseBebanCsv judge the header first.
CsvParse parseDelimited(std::string_view text, char separator, const CsvLimits& limits) {
    CsvParse out;
    if (text.size() > limits.bytes) {
        out.error = "lebih besar dari " + std::to_string(limits.bytes / (1024 * 1024)) +
                    " MiB; daftar beban sebesar itu tidak dibaca.";
        return out;
    }
    // With a comma as separator, a quote inside an unquoted field is refused; with another
    // separator it is kept as an ordinary character.
    const bool strict = separator == ',';
    const std::size_t n = text.size();
    std::size_t i = text.substr(0, BOM.size()) == BOM ? BOM.size() : 0;
    std::size_t line = 1;
    // Records already read are dropped, so a caller cannot take the part before the fault for the
    // whole list.
    auto fail = [&](std::size_t l, std::size_t column, const std::string& what) {
        out.error = where(l, column) + ": " + what;
        out.records.clear();
        return out;
    };
    while (i < n) {
        CsvRecord rec;
        rec.line = line;
        bool anyQuoted = false;
        for (;;) {
            const std::size_t column = rec.fields.size() + 1;
            if (column > limits.fields)
                return fail(line, column,
                            "paling banyak " + std::to_string(limits.fields) +
                                " kolom dalam satu baris.");
            // The line is noted for each field, since a quoted field may contain line breaks and
            // later fields of the record then start further down.
            rec.fieldLines.push_back(line);
            std::string field;
            if (i < n && text[i] == '"') {
                anyQuoted = true;
                // An unclosed quote swallows the rest of the text, so the message names the line
                // where it opened and not the last line reached.
                const std::size_t opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    // The run up to the next quote is taken whole.
                    const std::size_t quote = text.find('"', i);
                    const std::size_t stop = quote == std::string_view::npos ? n : quote;
                    const std::string_view run = text.substr(i, stop - i);
                    field.append(run);
                    for (char ch : run)
                        line += ch == '\n' ? 1 : 0;
                    i = stop;
                    if (i >= n)
                        break;
                    // Two quotes in a row stand for one and the field goes on: "a""b" yields a"b.
                    // A single quote closes the field.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (!closed)
                    return fail(opened, column, "tanda kutip pembuka tidak ditutup.");
                // Not even a blank may stand between the closing quote and the separator.
                const bool endsHere = i >= n || text[i] == separator || text[i] == '\n' ||
                                      (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n');
                if (!endsHere)
                    return fail(line, column,
                                "setelah tanda kutip penutup harus ada pemisah atau akhir baris.");
            } else {
                const std::size_t begin = i;
                while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                    if (strict && text[i] == '"')
                        return fail(line, column,
                                    "tanda kutip hanya boleh mengapit seluruh isian (tulis \"\" "
                                    "di dalam isian berkutip).");
                    ++i;
                }
                field.assign(text.substr(begin, i - begin));
                if (i < n && text[i] == '\r' && !(i + 1 < n && text[i + 1] == '\n'))
                    return fail(line, column, "akhir baris CR tanpa LF; yang boleh LF atau CR LF.");
            }
            rec.fields.push_back(std::move(field));
            // A separator promises another field even at the end of the text, so "a," gives two
            // fields, the second one empty.
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            // Both branches above let a CR through only when LF follows it, so the pair is taken
            // here as one line end.
            if (i < n && text[i] == '\r')
                ++i;
            if (i < n && text[i] == '\n') {
                ++i;
                ++line;
            }
            break;
        }
        // An empty line is no record, though it has been counted in the line numbers. A line
        // holding only "" is a record with one empty field.
        if (rec.fields.size() == 1 && rec.fields[0].empty() && !anyQuoted)
            continue;
        // The check comes after the skipping of empty lines, so blank lines at the end of a full
        // list do not exceed the limit. One record of the limit is the header, hence the 1 taken
        // off in the message.
        if (out.records.size() == limits.records) {
            out.error = "baris " + std::to_string(rec.line) + ": paling banyak " +
                        std::to_string(limits.records - 1) + " beban (dan satu baris kepala).";
            out.overflowLine = rec.line;
            return out;
        }
        out.records.push_back(std::move(rec));
    }
    return out;
}

namespace {

enum class NumberReading { Number, NotANumber, TooLarge };

// The grammar of a load cell, the value, and whether it is one the list takes.
NumberReading readLoadNumber(std::string_view text, char decimalSymbol, double& v) {
    // Accepted are an optional sign, digits with at most one decimal mark, and an optional
    // exponent: "5.", ".5" and "-1e3" pass, while "inf", "0x10" and "1 250" do not. A point is
    // accepted beside decimalSymbol. v is also set when the result is TooLarge.
    const std::string_view t = trimmed(text);
    // The grammar is checked in place; from_chars then reads the text itself, or a copy
    // without a plus sign and with a point for another decimal symbol.
    std::size_t i = 0;
    // from_chars does not accept a leading plus sign, so it has to be cut off; a minus sign can
    // stay.
    const bool plus = !t.empty() && t[0] == '+';
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        ++i;
    std::size_t digits = 0;
    // The decimal exponent of the first significant digit, for telling an overflow
    // from an underflow; counts only while no significant digit was seen.
    long long leading = 0;
    bool significant = false;
    std::size_t integerDigits = 0;
    while (i < t.size() && isDigit(t[i])) {
        significant = significant || t[i] != '0';
        if (significant)
            ++integerDigits;
        ++i;
        ++digits;
    }
    std::size_t point = std::string_view::npos;
    if (i < t.size() && (t[i] == '.' || t[i] == decimalSymbol)) {
        point = i++;
        while (i < t.size() && isDigit(t[i])) {
            if (!significant && t[i] == '0')
                --leading;
            significant = significant || t[i] != '0';
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return NumberReading::NotANumber;
    // 1250 has four integer digits and gives 3. In 0.001 two zeros after the point were counted,
    // and -2 - 1 gives -3.
    leading += integerDigits > 0 ? static_cast<long long>(integerDigits) - 1 : -1;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            negative = t[i++] == '-';
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            // The exponent stops growing at six digits, so a very long one cannot overflow the
            // integer. The remaining digits are still consumed, as the grammar check needs to
            // reach the end of the text.
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i] - '0');
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return NumberReading::NotANumber;
        if (negative)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or a second decimal mark, makes the whole cell
    // unreadable.
    if (i != t.size())
        return NumberReading::NotANumber;
    std::string_view number = t;
    std::string copy;
    if (plus || (point != std::string_view::npos && t[point] != '.')) {
        copy.assign(t.substr(plus ? 1 : 0));
        // Without the plus sign, positions shift by one: in "+1,5" the comma is at 2 in the text
        // but at 1 in the copy.
        if (point != std::string_view::npos)
            copy[point - (plus ? 1 : 0)] = '.';
        number = copy;
    }
    // from_chars reports the same error for a value too large and one too small. For 1e-400 the
    // sum is 0 - 400, so it reads as zero; for 1e400 it is 400, and the text is refused below as
    // not finite.
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec == std::errc::result_out_of_range && significant && leading + exponent < 0) {
        // Below the smallest double: as good as zero for a load.
        v = 0;
        return NumberReading::Number;
    }
    if (res.ec != std::errc{} || res.ptr != number.data() + number.size())
        return NumberReading::NotANumber;
    // The limit itself is still accepted, for either sign.
    return std::fabs(v) > MAX_BEBAN_MAGNITUDE ? NumberReading::TooLarge : NumberReading::Number;
}

} // namespace

// Text that is no number and a number beyond the limit both end as nullopt; the two functions
// below tell them apart.
std::optional<double> parseLoadNumber(std::string_view text, char decimalSymbol) {
    double v = 0;
    if (readLoadNumber(text, decimalSymbol, v) != NumberReading::Number)
        return std::nullopt;
    return v;
}

// Speaks up only for a well-formed number beyond the limit. Unreadable text gives nullopt here
// just as a good number does, so nullopt does not mean that the text can be used.
std::optional<std::string> loadMagnitudeProblem(std::string_view text, char decimalSymbol) {
    double v = 0;
    if (readLoadNumber(text, decimalSymbol, v) != NumberReading::TooLarge)
        return std::nullopt;
    return "\"" + visibleText(trimmed(text)) + "\" di luar batas: besarnya paling banyak " +
           fixedText(MAX_BEBAN_MAGNITUDE, 0) + " (kN atau kN·m)";
}

// Rests on the same reading as parseLoadNumber, so for the same text and decimal symbol exactly
// one of the two returns something.
std::optional<std::string> loadNumberProblem(std::string_view text, char decimalSymbol) {
    double v = 0;
    const NumberReading r = readLoadNumber(text, decimalSymbol, v);
    if (r == NumberReading::Number)
        return std::nullopt;
    const std::string_view t = trimmed(text);
    if (r == NumberReading::TooLarge)
        return loadMagnitudeProblem(text, decimalSymbol);
    const std::string example = std::string("1250") + decimalSymbol + "5";
    const std::string how = decimalSymbol == '.' ? " (tanda desimal titik, mis. " + example + ")"
                                                 : " (mis. " + example + ")";
    if (t.empty())
        return "kosong; harus berupa bilangan terhingga" + how;
    return "\"" + visibleText(t) + "\" bukan bilangan terhingga" + how;
}

// The limit counts bytes of output and is tested only where a character starts, so a UTF-8
// character is not split and the result can run a little over. With a limit of 4, "abcdef" becomes
// "abcd…".
std::string visibleText(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (out.size() >= most && (ch & 0xC0) != 0x80)
            break;
        if (ch < 0x20) {
            // U+2400 and on: the control pictures, in UTF-8.
            out += "\xE2\x90";
            // The third byte carries the control code: a tab, 0x09, gives 0x89 and so U+2409.
            out += static_cast<char>(0x80 + ch);
        } else if (ch == 0x7F) {
            out += "\xE2\x90\xA1";
        } else {
            out += static_cast<char>(ch);
        }
    }
    if (i < text.size())
        out += "…";
    return out;
}

namespace {

// The columns a load list may have, by the name its header gives them. A list is
// uniaxial (its header names Mu) or biaxial (Mux and Muy); a column either belongs to
// both kinds or to one of them. The required columns of a kind come first, in the
// order of this table; optional ones may follow in any order.
enum class Jenis { Semua, Uniaksial, Biaksial };
enum class KolomBeban { Nama, Pu, Mux, Muy, M1x, M1y, BetaDns };

// Ties a header name to the value it fills. The name and the value are separate because Mu and Mux
// fill the same field of Beban, as do M1 and M1x.
struct KolomDikenal {
    std::string_view name;
    KolomBeban kolom;
    Jenis jenis;
    bool wajib;
};

// The parser keeps pointers to these entries and finds a repeated column by comparing them, so a
// column of one kind must have a single entry. renderBebanCsv spells the same names out by itself,
// and a renamed column has to be changed there too.
constexpr KolomDikenal KOLOM_BEBAN[] = {
    {"nama", KolomBeban::Nama, Jenis::Semua, true},
    {"Pu", KolomBeban::Pu, Jenis::Semua, true},
    {"Mu", KolomBeban::Mux, Jenis::Uniaksial, true},
    {"Mux", KolomBeban::Mux, Jenis::Biaksial, true},
    {"Muy", KolomBeban::Muy, Jenis::Biaksial, true},
    // Slenderness: the smaller end moments and the load's own βdns; cells may be empty.
    {"M1", KolomBeban::M1x, Jenis::Uniaksial, false},
    {"M1x", KolomBeban::M1x, Jenis::Biaksial, false},
    {"M1y", KolomBeban::M1y, Jenis::Biaksial, false},
    {"beta_dns", KolomBeban::BetaDns, Jenis::Semua, false},
};

bool belongs(const KolomDikenal& k, Jenis jenis) {
    return k.jenis == Jenis::Semua || k.jenis == jenis;
}

// The pointers lead into the constant table and stay valid for the whole run.
std::vector<const KolomDikenal*> requiredOf(Jenis jenis) {
    std::vector<const KolomDikenal*> out;
    for (const KolomDikenal& k : KOLOM_BEBAN)
        if (k.wajib && belongs(k, jenis))
            out.push_back(&k);
    return out;
}

std::string headerText(Jenis jenis) {
    std::string out;
    for (const KolomDikenal* k : requiredOf(jenis))
        out += (out.empty() ? "" : ",") + std::string(k->name);
    return out;
}

// The match is exact, including case, and depends on the kind: M1 is unknown in a biaxial list,
// and M1x in a uniaxial one.
const KolomDikenal* known(std::string_view name, Jenis jenis) {
    for (const KolomDikenal& k : KOLOM_BEBAN)
        if (k.name == name && belongs(k, jenis))
            return &k;
    return nullptr;
}

std::string whereNamed(std::size_t line, std::size_t column,
                       const std::vector<const KolomDikenal*>& columns) {
    std::string w = "baris " + std::to_string(line) + ", kolom " + std::to_string(column);
    if (column >= 1 && column <= columns.size())
        w += " (" + std::string(columns[column - 1]->name) + ")";
    return w;
}

// Value and text are set together, because numberText later compares them to decide whether the
// text can be written again. The name is not handled here; parseBebanCsv moves it in once the row
// is accepted.
void store(Beban& b, KolomBeban kolom, double v, std::string_view text) {
    switch (kolom) {
    case KolomBeban::Pu:
        b.Pu = v;
        b.PuText = std::string(text);
        break;
    case KolomBeban::Mux:
        b.Mu = v;
        b.MuText = std::string(text);
        break;
    case KolomBeban::Muy:
        b.Muy = v;
        b.MuyText = std::string(text);
        break;
    case KolomBeban::M1x:
        b.M1x = v;
        b.M1xText = std::string(text);
        break;
    case KolomBeban::M1y:
        b.M1y = v;
        b.M1yText = std::string(text);
        break;
    case KolomBeban::BetaDns:
        b.betaDns = v;
        b.betaDnsText = std::string(text);
        break;
    case KolomBeban::Nama:
        break;
    }
}

// Why a slenderness value of a read load is not allowed, or empty.
std::optional<std::string> salahLangsing(KolomBeban kolom, const Beban& b) {
    auto endMoment = [](const std::optional<double>& m1, double m2,
                        std::string_view name) -> std::optional<std::string> {
        // Only magnitudes are compared, and equal ones pass: beside a moment of 100, an M1 of -80
        // or -100 is allowed and one of 120 is not.
        if (!m1 || std::fabs(*m1) <= std::fabs(m2))
            return std::nullopt;
        return "|" + shortestText(*m1) + "| melebihi |" + std::string(name) + "| (" +
               shortestText(std::fabs(m2)) + "); M1 adalah momen ujung yang lebih kecil.";
    };
    switch (kolom) {
    case KolomBeban::M1x:
        return endMoment(b.M1x, b.Mu, "Mu");
    case KolomBeban::M1y:
        return endMoment(b.M1y, b.Muy, "Muy");
    case KolomBeban::BetaDns:
        if (b.betaDns && !(*b.betaDns >= 0 && *b.betaDns <= 1))
            return "\"" + b.betaDnsText + "\" di luar 0 sampai 1.";
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Works in stages: syntax, header, number of loads, then the rows, where faults are collected
// instead of ending the parse. Header faults return early because cells cannot be assigned to
// columns without a valid header.
BebanParse parseBebanCsv(std::string_view bytes) {
    BebanParse out;
    CsvParse csv = parseDelimited(bytes, ',');
    // Too many records is not reported yet: the header was still read, and a fault in it takes
    // precedence.
    if (csv.error && csv.overflowLine == 0) {
        out.errors.push_back(*csv.error);
        return out;
    }
    // Empty bytes, or nothing but blank lines, give an empty list without an error.
    if (csv.records.empty())
        return out;
    std::size_t faults = 0;
    bool fileFault = false; // one that no marked cell can hold
    auto fault = [&](std::string message) {
        if (++faults <= MAX_ERRORS)
            out.errors.push_back(std::move(message));
    };
    // The count is tested before fault raises it, so the twentieth fault still enters both lists
    // and the next one neither.
    auto cellFault = [&](std::string message) {
        if (faults < MAX_ERRORS)
            out.cellErrors.push_back(message);
        fault(std::move(message));
    };
    auto lineFault = [&](std::string message) {
        fileFault = true;
        fault(std::move(message));
    };

    // The header: its third name decides the kind.
    const CsvRecord& head = csv.records.front();
    const Jenis jenis = head.fields.size() > 2 && trimmed(head.fields[2]) == "Mux"
                            ? Jenis::Biaksial
                            : Jenis::Uniaksial;
    const std::string expected = headerText(jenis);
    const std::vector<const KolomDikenal*> required = requiredOf(jenis);
    std::vector<const KolomDikenal*> columns;
    for (std::size_t k = 0; k < required.size(); ++k) {
        if (k >= head.fields.size() || trimmed(head.fields[k]) != required[k]->name) {
            // Until the third name says the kind, either kind's header is allowed.
            const std::string allowed =
                jenis == Jenis::Uniaksial
                    ? "\"" + expected + "\" atau \"" + headerText(Jenis::Biaksial) + "\""
                    : "\"" + expected + "\"";
            fault(where(head.lineOf(k), k + 1) + ": baris kepala harus " + allowed + ".");
            break;
        }
        columns.push_back(required[k]);
    }
    // Optional columns may come in any order, but a required name showing up again, or an optional
    // one given twice, is refused. The loop is skipped when the required part has already failed.
    for (std::size_t k = required.size(); out.errors.empty() && k < head.fields.size(); ++k) {
        const std::string_view name = trimmed(head.fields[k]);
        const KolomDikenal* col = known(name, jenis);
        const bool repeated =
            col && std::find(columns.begin(), columns.end(), col) != columns.end();
        if (!col || col->wajib || repeated) {
            fault(where(head.lineOf(k), k + 1) + ": baris kepala harus \"" + expected +
                  "\", tanpa kolom lain.");
            break;
        }
        columns.push_back(col);
    }
    if (!out.errors.empty())
        return out;
    out.adaMuy = jenis == Jenis::Biaksial;
    for (const KolomDikenal* c : columns) {
        out.adaM1x = out.adaM1x || c->kolom == KolomBeban::M1x;
        out.adaM1y = out.adaM1y || c->kolom == KolomBeban::M1y;
        out.adaBetaDns = out.adaBetaDns || c->kolom == KolomBeban::BetaDns;
    }

    if (csv.overflowLine != 0) {
        out.errors.push_back(where(csv.overflowLine, 1) + ": paling banyak " +
                             std::to_string(MAX_BEBAN) + " beban dalam satu berkas.");
        return out;
    }
    const std::size_t width = columns.size();
    out.loads.reserve(csv.records.size() - 1);
    // Gives the index into unread, for Pu as well as for the two moments; renderBebanCsv uses the
    // same 0, 1 and 2. Test the result for presence and not for its value, since Pu is 0.
    auto moment = [](KolomBeban k) -> std::optional<std::size_t> {
        if (k == KolomBeban::Pu)
            return 0;
        if (k == KolomBeban::Mux)
            return 1;
        if (k == KolomBeban::Muy)
            return 2;
        return std::nullopt;
    };
    // The number in the load is left as it was, and the mark tells renderBebanCsv to write this
    // text instead of it.
    auto keepText = [](Beban& b, std::size_t which, std::string_view t) {
        std::string& text = which == 0 ? b.PuText : which == 1 ? b.MuText : b.MuyText;
        text = std::string(t);
        b.unread[which] = true;
    };
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        CsvRecord& rec = csv.records[r];
        if (rec.fields.size() < width) {
            // The missing cell would follow the last one there.
            const std::string message =
                whereNamed(rec.lineOf(rec.fields.size() - 1), rec.fields.size() + 1, columns) +
                ": tidak ada; setiap baris harus berisi " + expected + ".";
            // Missing moments are empty cells to fill in; a missing optional one is empty.
            bool onlyMoments = true;
            // In a list headed nama,Pu,Mu the row "K1,100" lacks only Mu, so it stays as a row
            // with one cell to fill in.
            for (std::size_t k = rec.fields.size(); k < width; ++k)
                onlyMoments = onlyMoments && (moment(columns[k]->kolom) || !columns[k]->wajib);
            if (!onlyMoments || rec.fields.empty()) {
                lineFault(message);
                continue;
            }
            cellFault(message);
        }
        // An empty extra cell counts too: under nama,Pu,Mu the row "K1,100,50," is refused for its
        // last comma.
        if (rec.fields.size() > width) {
            lineFault(whereNamed(rec.lineOf(width), width + 1, columns) +
                      ": kolom berlebih; setiap baris harus berisi " + expected + ".");
            continue;
        }
        Beban b;
        bool ok = true;
        // A marked row has a gap or an unreadable cell; it may go to rows but not to loads.
        bool marked = rec.fields.size() < width;
        if (!isUtf8(rec.fields[0])) {
            lineFault(whereNamed(rec.lineOf(0), 1, columns) + ": bukan teks UTF-8 yang sah.");
            ok = false;
        }
        for (std::size_t k = 1; k < width; ++k) {
            // The short row has been reported once above, so its missing cells are only marked
            // here, without a further fault.
            if (k >= rec.fields.size()) {
                if (const std::optional<std::size_t> which = moment(columns[k]->kolom);
                    which && columns[k]->wajib)
                    keepText(b, *which, {});
                continue;
            }
            const std::string_view t = trimmed(rec.fields[k]);
            // An empty optional cell leaves its value unset. An empty required one goes on to
            // parseLoadNumber and is reported as empty.
            if (t.empty() && !columns[k]->wajib)
                continue;
            const std::optional<double> v = parseLoadNumber(t);
            if (!v) {
                // Bytes that are not UTF-8 would spoil the message, so a question mark stands in
                // for them.
                const std::string what =
                    isUtf8(t) ? *loadNumberProblem(t)
                              : "\"?\" bukan bilangan terhingga (tanda desimal titik, mis. 1250.5)";
                const std::string message =
                    whereNamed(rec.lineOf(k), k + 1, columns) + ": " + what + ".";
                const std::optional<std::size_t> which = moment(columns[k]->kolom);
                // Only Pu and the two moments have an unread mark. An unreadable optional value
                // has nowhere to be kept, so it costs the row and, through fileFault, all rows.
                if (which && isUtf8(t)) {
                    cellFault(message);
                    keepText(b, *which, t);
                    marked = true;
                } else {
                    lineFault(message);
                    ok = false;
                }
                continue;
            }
            store(b, columns[k]->kolom, *v, t);
        }
        for (std::size_t k = 1; ok && k < width; ++k)
            if (const std::optional<std::string> bad = salahLangsing(columns[k]->kolom, b)) {
                lineFault(whereNamed(rec.lineOf(k), k + 1, columns) + ": " + *bad);
                ok = false;
            }
        if (ok) {
            b.nama = std::move(rec.fields[0]);
            // The copy for loads has to be made before b is moved into rows.
            if (!marked)
                out.loads.push_back(b);
            out.rows.push_back(std::move(b));
        }
    }
    // With 23 faults, 20 are listed and this line stands for the other 3. The number suits
    // cellErrors as well, because that list survives only when no fault was of another sort.
    if (faults > MAX_ERRORS) {
        const std::string more =
            "… dan " + std::to_string(faults - MAX_ERRORS) + " kesalahan lain.";
        out.errors.push_back(more);
        out.cellErrors.push_back(more);
    }
    // One fault anywhere empties loads, so a partly read list is not mistaken for a complete one.
    if (!out.errors.empty())
        out.loads.clear();
    // Rows are for correcting cells. They are dropped when some fault lies outside such a cell,
    // and also when there is no fault, since loads then holds the list.
    if (fileFault || out.cellErrors.empty()) {
        out.rows.clear();
        out.cellErrors.clear();
    }
    return out;
}

// A kept text counts even when the value is 0, so a Muy entered as "0" or still unread keeps its
// column.
bool adaMomenY(const std::vector<Beban>& loads) noexcept {
    for (const Beban& b : loads)
        if (b.Muy != 0 || !b.MuyText.empty())
            return true;
    return false;
}

std::string renderBebanCsv(const std::vector<Beban>& loads, bool adaMuy) {
    const bool biaksial = adaMuy || adaMomenY(loads);
    // A slenderness column is written when a load has a value in it.
    auto any = [&](std::optional<double> Beban::*v) {
        return std::any_of(loads.begin(), loads.end(),
                           [&](const Beban& b) { return (b.*v).has_value(); });
    };
    const bool m1x = any(&Beban::M1x);
    // A uniaxial list has no M1y column, so such values are not written there.
    const bool m1y = biaksial && any(&Beban::M1y);
    const bool beta = any(&Beban::betaDns);
    std::string header = biaksial ? "nama,Pu,Mux,Muy" : "nama,Pu,Mu";
    if (m1x)
        header += biaksial ? ",M1x" : ",M1";
    if (m1y)
        header += ",M1y";
    if (beta)
        header += ",beta_dns";
    CsvWriter csv("\r\n");
    // The bytes per row are an estimate that only saves copying; longer rows still fit, as the
    // string grows.
    csv.reserve(header.size() + 2 + loads.size() * (biaksial ? 32 : 24));
    csv.header(header);
    // A load without the value still gets an empty cell, or its row would be shorter than the
    // header and be refused on reading.
    auto optional = [&](bool shown, const std::optional<double>& v, const std::string& text) {
        if (shown)
            csv.cell(v ? numberText(text, *v) : std::string());
    };
    auto cell = [](const Beban& b, std::size_t which, const std::string& text, double v) {
        return b.unread[which] ? text : numberText(text, v);
    };
    for (const Beban& b : loads) {
        csv.cell(b.nama);
        csv.cell(cell(b, 0, b.PuText, b.Pu));
        csv.cell(cell(b, 1, b.MuText, b.Mu));
        if (biaksial)
            csv.cell(cell(b, 2, b.MuyText, b.Muy));
        optional(m1x, b.M1x, b.M1xText);
        optional(m1y, b.M1y, b.M1yText);
        optional(beta, b.betaDns, b.betaDnsText);
        csv.endRow();
    }
    return std::move(csv).take();
}

BebanRead readBebanFile(const std::filesystem::path& path) {
    BebanRead out;
    // Asking for one byte beyond the limit is enough to recognise a file that is too large without
    // loading all of it.
    const ReadResult file = readWholeFile(path, MAX_BEBAN_BYTES + 1);
    out.exists = file.exists;
    if (file.failure) {
        out.errors.push_back(file.failure->message());
        return out;
    }
    // A file that does not exist is no error: exists is false and errors stays empty.
    if (!file.exists)
        return out;
    const std::string name = path.filename().string();
    if (file.truncated || file.bytes.size() > MAX_BEBAN_BYTES) {
        out.errors.push_back("Berkas \"" + name + "\" lebih besar dari " +
                             std::to_string(MAX_BEBAN_BYTES / (1024 * 1024)) +
                             " MiB; daftar beban sebesar itu tidak dibaca.");
        return out;
    }
    // A caller can pass this stamp to writeBebanFile as readAs, tying the later write to the state
    // that was read.
    out.stamp = file.stamp;
    BebanParse parsed = parseBebanCsv(file.bytes);
    for (const std::string& e : parsed.errors)
        out.errors.push_back("Berkas \"" + name + "\", " + e);
    for (const std::string& e : parsed.cellErrors)
        out.cellErrors.push_back("Berkas \"" + name + "\", " + e);
    out.rows = std::move(parsed.rows);
    out.loads = std::move(parsed.loads);
    out.adaMuy = parsed.adaMuy;
    out.adaM1x = parsed.adaM1x;
    out.adaM1y = parsed.adaM1y;
    out.adaBetaDns = parsed.adaBetaDns;
    return out;
}

std::optional<FileFailure> writeBebanFile(const std::filesystem::path& path,
                                          const std::vector<Beban>& loads, bool adaMuy,
                                          const std::optional<FileStamp>& readAs) {
    FileContent content{path, renderBebanCsv(loads, adaMuy)};
    content.unchangedSince = readAs;
    // The call takes a list of files; with a single one in it, the first failure is the one to
    // report.
    std::vector<FileFailure> failures = replaceEachFile({content});
    if (failures.empty())
        return std::nullopt;
    return failures.front();
}

} // namespace kolom
