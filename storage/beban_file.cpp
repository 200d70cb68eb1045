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

std::string where(std::size_t line, std::size_t column) {
    std::string w = "baris " + std::to_string(line) + ", kolom " + std::to_string(column);
    if (column >= 1 && column <= 3)
        w += " (" + std::string(HEADER[column - 1]) + ")";
    return w;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool needsQuotes(std::string_view s) {
    if (!s.empty() && (s.front() == ' ' || s.back() == ' '))
        return true;
    return s.find_first_of(",\"\r\n") != std::string_view::npos;
}

} // namespace

std::string csvField(std::string_view s) {
    if (!needsQuotes(s))
        return std::string(s);
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

std::string numberText(const std::string& text, double v) {
    if (!text.empty()) {
        const std::optional<double> read = parseLoadNumber(text);
        if (read && *read == v)
            return text;
    }
    return shortestText(v);
}

} // namespace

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

CsvParse parseDelimited(std::string_view text, char separator) {
    CsvParse out;
    const bool strict = separator == ',';
    const std::size_t n = text.size();
    std::size_t i = text.substr(0, BOM.size()) == BOM ? BOM.size() : 0;
    std::size_t line = 1;
    auto fail = [&](std::size_t l, std::size_t column, const std::string& what) {
        out.error = where(l, column) + ": " + what;
        return out;
    };
    while (i < n) {
        CsvRecord rec;
        rec.line = line;
        bool anyQuoted = false;
        for (;;) {
            const std::size_t column = rec.fields.size() + 1;
            std::string field;
            if (i < n && text[i] == '"') {
                anyQuoted = true;
                const std::size_t opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char ch = text[i];
                    if (ch == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (ch == '\n')
                        ++line;
                    field += ch;
                    ++i;
                }
                if (!closed)
                    return fail(opened, column, "tanda kutip pembuka tidak ditutup.");
                const bool endsHere = i >= n || text[i] == separator || text[i] == '\n' ||
                                      (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n');
                if (!endsHere)
                    return fail(line, column,
                                "setelah tanda kutip penutup harus ada pemisah atau akhir baris.");
            } else {
                while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                    if (strict && text[i] == '"')
                        return fail(line, column,
                                    "tanda kutip hanya boleh mengapit seluruh isian (tulis \"\" "
                                    "di dalam isian berkutip).");
                    field += text[i];
                    ++i;
                }
                if (i < n && text[i] == '\r' && !(i + 1 < n && text[i + 1] == '\n'))
                    return fail(line, column, "akhir baris CR tanpa LF; yang boleh LF atau CR LF.");
            }
            rec.fields.push_back(std::move(field));
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            if (i < n && text[i] == '\r')
                ++i;
            if (i < n && text[i] == '\n') {
                ++i;
                ++line;
            }
            break;
        }
        if (!(rec.fields.size() == 1 && rec.fields[0].empty() && !anyQuoted))
            out.records.push_back(std::move(rec));
    }
    return out;
}

std::optional<double> parseLoadNumber(std::string_view text, char decimalSymbol) {
    const std::string_view t = trimmed(text);
    // The grammar is checked in place; from_chars then reads the text itself, or a copy
    // without a plus sign and with a point for another decimal symbol.
    std::size_t i = 0;
    const bool plus = !t.empty() && t[0] == '+';
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    std::size_t point = std::string_view::npos;
    if (i < t.size() && (t[i] == '.' || t[i] == decimalSymbol)) {
        point = i++;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    std::string_view number = t;
    std::string copy;
    if (plus || (point != std::string_view::npos && t[point] != '.')) {
        copy.assign(t.substr(plus ? 1 : 0));
        if (point != std::string_view::npos)
            copy[point - (plus ? 1 : 0)] = '.';
        number = copy;
    }
    double v = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec != std::errc{} || res.ptr != number.data() + number.size())
        return std::nullopt;
    return v;
}

namespace {

// The columns a load list may have, by the name its header gives them. A list is
// uniaxial (its header names Mu) or biaxial (Mux and Muy); a column either belongs to
// both kinds or to one of them. The required columns of a kind come first, in the
// order of this table; optional ones may follow in any order.
enum class Jenis { Semua, Uniaksial, Biaksial };
enum class KolomBeban { Nama, Pu, Mux, Muy, M1x, M1y, BetaDns };

struct KolomDikenal {
    std::string_view name;
    KolomBeban kolom;
    Jenis jenis;
    bool wajib;
};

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

BebanParse parseBebanCsv(std::string_view bytes) {
    BebanParse out;
    const CsvParse csv = parseDelimited(bytes, ',');
    if (csv.error) {
        out.errors.push_back(*csv.error);
        return out;
    }
    if (csv.records.empty())
        return out;
    std::size_t faults = 0;
    auto fault = [&](std::string message) {
        if (++faults <= MAX_ERRORS)
            out.errors.push_back(std::move(message));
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
            fault(where(head.line, k + 1) + ": baris kepala harus " + allowed + ".");
            break;
        }
        columns.push_back(required[k]);
    }
    for (std::size_t k = required.size(); out.errors.empty() && k < head.fields.size(); ++k) {
        const std::string_view name = trimmed(head.fields[k]);
        const KolomDikenal* col = known(name, jenis);
        const bool repeated =
            col && std::find(columns.begin(), columns.end(), col) != columns.end();
        if (!col || col->wajib || repeated) {
            fault(where(head.line, k + 1) + ": baris kepala harus \"" + expected +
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

    if (csv.records.size() - 1 > MAX_BEBAN) {
        out.errors.push_back(where(csv.records[MAX_BEBAN + 1].line, 1) + ": paling banyak " +
                             std::to_string(MAX_BEBAN) + " beban dalam satu berkas.");
        return out;
    }
    const std::size_t width = columns.size();
    out.loads.reserve(csv.records.size() - 1);
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& rec = csv.records[r];
        if (rec.fields.size() < width) {
            fault(whereNamed(rec.line, rec.fields.size() + 1, columns) +
                  ": tidak ada; setiap baris harus berisi " + expected + ".");
            continue;
        }
        if (rec.fields.size() > width) {
            fault(whereNamed(rec.line, width + 1, columns) +
                  ": kolom berlebih; setiap baris harus berisi " + expected + ".");
            continue;
        }
        Beban b;
        bool ok = true;
        if (!isUtf8(rec.fields[0])) {
            fault(whereNamed(rec.line, 1, columns) + ": bukan teks UTF-8 yang sah.");
            ok = false;
        }
        b.nama = rec.fields[0];
        for (std::size_t k = 1; k < width; ++k) {
            const std::string_view t = trimmed(rec.fields[k]);
            if (t.empty() && !columns[k]->wajib)
                continue;
            const std::optional<double> v = parseLoadNumber(t);
            if (!v) {
                const std::string what =
                    t.empty()
                        ? std::string("kosong; harus berupa bilangan terhingga")
                        : "\"" + std::string(isUtf8(t) ? t : "?") + "\" bukan bilangan terhingga";
                fault(whereNamed(rec.line, k + 1, columns) + ": " + what +
                      " (tanda desimal titik, mis. 1250.5).");
                ok = false;
                continue;
            }
            store(b, columns[k]->kolom, *v, t);
        }
        for (std::size_t k = 1; ok && k < width; ++k)
            if (const std::optional<std::string> bad = salahLangsing(columns[k]->kolom, b)) {
                fault(whereNamed(rec.line, k + 1, columns) + ": " + *bad);
                ok = false;
            }
        if (ok)
            out.loads.push_back(std::move(b));
    }
    if (faults > MAX_ERRORS)
        out.errors.push_back("… dan " + std::to_string(faults - MAX_ERRORS) + " kesalahan lain.");
    if (!out.errors.empty())
        out.loads.clear();
    return out;
}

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
    const bool m1y = biaksial && any(&Beban::M1y);
    const bool beta = any(&Beban::betaDns);
    std::string out = biaksial ? "nama,Pu,Mux,Muy" : "nama,Pu,Mu";
    if (m1x)
        out += biaksial ? ",M1x" : ",M1";
    if (m1y)
        out += ",M1y";
    if (beta)
        out += ",beta_dns";
    out += "\r\n";
    auto optional = [&](bool shown, const std::optional<double>& v, const std::string& text) {
        if (!shown)
            return;
        out += ',';
        if (v)
            out += numberText(text, *v);
    };
    out.reserve(out.size() + loads.size() * (biaksial ? 32 : 24));
    for (const Beban& b : loads) {
        out += csvField(b.nama);
        out += ',';
        out += numberText(b.PuText, b.Pu);
        out += ',';
        out += numberText(b.MuText, b.Mu);
        if (biaksial) {
            out += ',';
            out += numberText(b.MuyText, b.Muy);
        }
        optional(m1x, b.M1x, b.M1xText);
        optional(m1y, b.M1y, b.M1yText);
        optional(beta, b.betaDns, b.betaDnsText);
        out += "\r\n";
    }
    return out;
}

BebanRead readBebanFile(const std::filesystem::path& path) {
    BebanRead out;
    const std::string name = path.filename().string();
    const ReadResult file = readWholeFile(path, MAX_BEBAN_BYTES + 1);
    if (file.failure) {
        out.errors.push_back(file.failure->message());
        return out;
    }
    if (!file.exists)
        return out;
    if (file.truncated || file.bytes.size() > MAX_BEBAN_BYTES) {
        out.errors.push_back("Berkas \"" + name + "\" lebih besar dari " +
                             std::to_string(MAX_BEBAN_BYTES / (1024 * 1024)) +
                             " MiB; daftar beban sebesar itu tidak dibaca.");
        return out;
    }
    BebanParse parsed = parseBebanCsv(file.bytes);
    for (const std::string& e : parsed.errors)
        out.errors.push_back("Berkas \"" + name + "\", " + e);
    out.loads = std::move(parsed.loads);
    out.adaMuy = parsed.adaMuy;
    out.adaM1x = parsed.adaM1x;
    out.adaM1y = parsed.adaM1y;
    out.adaBetaDns = parsed.adaBetaDns;
    return out;
}

std::optional<FileFailure> writeBebanFile(const std::filesystem::path& path,
                                          const std::vector<Beban>& loads, bool adaMuy) {
    std::vector<FileFailure> failures =
        replaceEachFile({FileContent{path, renderBebanCsv(loads, adaMuy)}});
    if (failures.empty())
        return std::nullopt;
    return failures.front();
}

} // namespace kolom
