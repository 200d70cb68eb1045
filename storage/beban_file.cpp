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

// A column a list may have after nama,Pu,Mu: where its value goes and what it may hold.
struct KolomOpsional {
    std::string_view name;
    std::optional<double> Beban::*nilai;
    std::string Beban::*teks;
    bool BebanParse::*ada;
    std::optional<std::string> (*salah)(double v, const Beban& b);
};

std::optional<std::string> salahM1(double m1, double mu) {
    if (std::fabs(m1) <= std::fabs(mu))
        return std::nullopt;
    return "|" + shortestText(m1) + "| melebihi |Mu| (" + shortestText(std::fabs(mu)) +
           "); M1 adalah momen ujung yang lebih kecil.";
}

const KolomOpsional KOLOM_OPSIONAL[] = {
    {"M1", &Beban::M1x, &Beban::M1xText, &BebanParse::adaM1x,
     [](double v, const Beban& b) { return salahM1(v, b.Mu); }},
    {"beta_dns", &Beban::betaDns, &Beban::betaDnsText, &BebanParse::adaBetaDns,
     [](double v, const Beban&) -> std::optional<std::string> {
         if (v >= 0 && v <= 1)
             return std::nullopt;
         return "\"" + shortestText(v) + "\" di luar 0 sampai 1.";
     }},
};

std::string namaOpsional() {
    std::string names;
    for (const KolomOpsional& c : KOLOM_OPSIONAL)
        names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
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
    std::string normal;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            normal += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        normal += t[i++];
        ++digits;
    }
    if (i < t.size() && (t[i] == '.' || t[i] == decimalSymbol)) {
        normal += '.';
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            normal += t[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            normal += t[i++];
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            normal += t[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    if (res.ec != std::errc{} || res.ptr != normal.data() + normal.size())
        return std::nullopt;
    return v;
}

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

    const CsvRecord& head = csv.records.front();
    for (std::size_t k = 0; k < 3; ++k) {
        if (k >= head.fields.size() || trimmed(head.fields[k]) != HEADER[k]) {
            fault(where(head.line, k + 1) + ": baris kepala harus \"nama,Pu,Mu\".");
            break;
        }
    }
    if (!out.errors.empty())
        return out;
    // Optional columns after the three, each once, in any order.
    std::vector<const KolomOpsional*> extra;
    for (std::size_t k = 3; k < head.fields.size(); ++k) {
        const std::string_view name = trimmed(head.fields[k]);
        const KolomOpsional* known = nullptr;
        for (const KolomOpsional& c : KOLOM_OPSIONAL)
            if (name == c.name)
                known = &c;
        if (!known) {
            fault(where(head.line, k + 1) + ": baris kepala harus \"nama,Pu,Mu\", lalu boleh " +
                  namaOpsional() + "; \"" + std::string(isUtf8(name) ? name : "?") +
                  "\" tidak dikenal.");
            continue;
        }
        if (std::find(extra.begin(), extra.end(), known) != extra.end()) {
            fault(where(head.line, k + 1) + ": kolom \"" + std::string(name) + "\" sudah ada.");
            continue;
        }
        extra.push_back(known);
        out.*(known->ada) = true;
    }
    if (!out.errors.empty())
        return out;
    const std::size_t width = 3 + extra.size();
    const std::string layout = std::string("nama,Pu,Mu") + [&] {
        std::string names;
        for (const KolomOpsional* c : extra)
            names += "," + std::string(c->name);
        return names;
    }();
    auto at = [&](std::size_t line, std::size_t column) {
        std::string w = "baris " + std::to_string(line) + ", kolom " + std::to_string(column);
        const std::string_view name = column <= 3       ? HEADER[column - 1]
                                      : column <= width ? extra[column - 4]->name
                                                        : std::string_view();
        if (!name.empty())
            w += " (" + std::string(name) + ")";
        return w;
    };

    if (csv.records.size() - 1 > MAX_BEBAN) {
        out.errors.push_back(where(csv.records[MAX_BEBAN + 1].line, 1) + ": paling banyak " +
                             std::to_string(MAX_BEBAN) + " beban dalam satu berkas.");
        return out;
    }
    out.loads.reserve(csv.records.size() - 1);
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& rec = csv.records[r];
        if (rec.fields.size() < width) {
            fault(at(rec.line, rec.fields.size() + 1) + ": tidak ada; setiap baris harus berisi " +
                  layout + ".");
            continue;
        }
        if (rec.fields.size() > width) {
            fault(at(rec.line, width + 1) + ": kolom berlebih; setiap baris harus berisi " +
                  layout + ".");
            continue;
        }
        Beban b;
        bool ok = true;
        if (!isUtf8(rec.fields[0])) {
            fault(at(rec.line, 1) + ": bukan teks UTF-8 yang sah.");
            ok = false;
        }
        b.nama = rec.fields[0];
        auto numberAt = [&](std::size_t k, bool mayBeEmpty) -> std::optional<double> {
            const std::string_view t = trimmed(rec.fields[k]);
            if (t.empty() && mayBeEmpty)
                return std::nullopt;
            const std::optional<double> v = parseLoadNumber(t);
            if (!v) {
                const std::string what =
                    t.empty()
                        ? std::string("kosong; harus berupa bilangan terhingga")
                        : "\"" + std::string(isUtf8(t) ? t : "?") + "\" bukan bilangan terhingga";
                fault(at(rec.line, k + 1) + ": " + what + " (tanda desimal titik, mis. 1250.5).");
                ok = false;
            }
            return v;
        };
        for (std::size_t k = 1; k <= 2; ++k) {
            const std::optional<double> v = numberAt(k, false);
            if (!v)
                continue;
            (k == 1 ? b.Pu : b.Mu) = *v;
            (k == 1 ? b.PuText : b.MuText) = std::string(trimmed(rec.fields[k]));
        }
        for (std::size_t e = 0; e < extra.size(); ++e) {
            const std::size_t k = 3 + e;
            const std::optional<double> v = numberAt(k, true);
            if (!v)
                continue;
            const KolomOpsional& c = *extra[e];
            if (const std::optional<std::string> bad = c.salah ? c.salah(*v, b) : std::nullopt) {
                fault(at(rec.line, k + 1) + ": " + *bad);
                ok = false;
                continue;
            }
            b.*(c.nilai) = *v;
            b.*(c.teks) = std::string(trimmed(rec.fields[k]));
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

std::string renderBebanCsv(const std::vector<Beban>& loads) {
    // An optional column is written when a load has a value in it.
    std::vector<const KolomOpsional*> extra;
    for (const KolomOpsional& c : KOLOM_OPSIONAL)
        if (std::any_of(loads.begin(), loads.end(),
                        [&](const Beban& b) { return (b.*(c.nilai)).has_value(); }))
            extra.push_back(&c);
    std::string out = "nama,Pu,Mu";
    for (const KolomOpsional* c : extra)
        out += "," + std::string(c->name);
    out += "\r\n";
    out.reserve(out.size() + loads.size() * 24);
    for (const Beban& b : loads) {
        out += csvField(b.nama);
        out += ',';
        out += numberText(b.PuText, b.Pu);
        out += ',';
        out += numberText(b.MuText, b.Mu);
        for (const KolomOpsional* c : extra) {
            out += ',';
            if (const std::optional<double>& v = b.*(c->nilai))
                out += numberText(b.*(c->teks), *v);
        }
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
    out.adaM1x = parsed.adaM1x;
    out.adaM1y = parsed.adaM1y;
    out.adaBetaDns = parsed.adaBetaDns;
    return out;
}

std::optional<FileFailure> writeBebanFile(const std::filesystem::path& path,
                                          const std::vector<Beban>& loads) {
    std::vector<FileFailure> failures = replaceEachFile({FileContent{path, renderBebanCsv(loads)}});
    if (failures.empty())
        return std::nullopt;
    return failures.front();
}

} // namespace kolom
