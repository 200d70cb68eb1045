#include "storage/default_file.h"

#include "report/number_format.h"
#include "storage/field_text.h"

#include <cmath>
#include <optional>

namespace kolom {

namespace {

// The value's 15-digit text with ".". The few doubles next to the largest one
// round up beyond it at 15 digits and would read back as infinity, so they are
// written as the largest 15-digit number below it.
std::string numberText(double v) {
    std::string s = GeneralNumber(v, NumberStyle::reference());
    if (std::isfinite(v) && std::isinf(parseFieldText(s)))
        s = v < 0 ? "-1.79769313486231E+308" : "1.79769313486231E+308";
    return s;
}

bool isLineEnd(char ch) {
    return ch == '\r' || ch == '\n';
}

// Moves past one line end (CR LF, CR or LF) at position i.
std::size_t skipLineEnd(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == '\r')
        ++i;
    if (i < s.size() && s[i] == '\n')
        ++i;
    return i;
}

// Moves past the comma or line end that closes a value, if one is there.
std::size_t skipSeparator(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == ',')
        return i + 1;
    return skipLineEnd(s, i);
}

} // namespace

std::vector<StoredValue> bacaData(std::string_view bytes) {
    std::vector<StoredValue> values;
    std::size_t i = 0;
    while (values.size() < FIELD_COUNT && i < bytes.size()) {
        while (i < bytes.size() && bytes[i] == ' ')
            ++i;
        StoredValue v;
        if (i < bytes.size() && bytes[i] == '"') {
            const std::size_t close = bytes.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? bytes.size() : close;
            v.text = std::string(bytes.substr(i + 1, end - i - 1));
            i = end == bytes.size() ? end : end + 1;
            while (i < bytes.size() && bytes[i] != ',' && !isLineEnd(bytes[i]))
                ++i;
        } else {
            std::size_t end = i;
            while (end < bytes.size() && bytes[end] != ',' && !isLineEnd(bytes[end]))
                ++end;
            std::string_view raw = bytes.substr(i, end - i);
            while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t'))
                raw.remove_suffix(1);
            v.text = std::string(raw);
            if (isNumberText(raw)) {
                v.isNumber = true;
                v.number = parseFieldText(raw);
            }
            i = end;
        }
        i = skipSeparator(bytes, i);
        values.push_back(std::move(v));
    }
    return values;
}

std::string saveData(const DataKolom& d) {
    // The last field of each of the five lines.
    static constexpr Field lineEnds[] = {Field::ny, Field::fc, Field::phiBalok, Field::nTambahan,
                                         Field::Mu};
    std::string out;
    int line = 0;
    for (Field f : ALL_FIELDS) {
        out += numberText(field(d, f));
        if (f == lineEnds[line]) {
            out += "\r\n";
            ++line;
        } else {
            out += ',';
        }
    }
    out += barisAturan(d.aturan);
    return out;
}

std::string fieldTextFor(const StoredValue& v) {
    return v.isNumber ? numberText(v.number) : v.text;
}

std::array<std::string, FIELD_COUNT> startupFieldTexts(const std::vector<StoredValue>& values) {
    const DataKolom fallback = builtInDefaults();
    std::array<std::string, FIELD_COUNT> texts;
    for (Field f : ALL_FIELDS) {
        const std::size_t k = fieldIndex(f);
        texts[k] = k < values.size() ? fieldTextFor(values[k]) : numberText(field(fallback, f));
    }
    return texts;
}

DataKolom recordFromFieldTexts(const std::array<std::string, FIELD_COUNT>& texts) {
    DataKolom d;
    for (Field f : ALL_FIELDS)
        field(d, f) = parseFieldText(texts[fieldIndex(f)]);
    return d;
}

BacaanAturan bacaAturan(std::string_view bytes) {
    // Every line holds at least one value, so the fourteenth ends within fourteen lines.
    std::size_t lineStart = 0;
    int lineNumber = 1;
    bool valuesComplete = false;
    while (lineStart < bytes.size() && !valuesComplete && lineNumber <= FIELD_COUNT) {
        std::size_t end = lineStart;
        while (end < bytes.size() && !isLineEnd(bytes[end]))
            ++end;
        lineStart = skipLineEnd(bytes, end);
        valuesComplete = bacaData(bytes.substr(0, lineStart)).size() >= FIELD_COUNT;
        ++lineNumber;
    }
    if (!valuesComplete)
        return {};
    std::size_t end = lineStart;
    while (end < bytes.size() && !isLineEnd(bytes[end]))
        ++end;
    std::string_view line = bytes.substr(lineStart, end - lineStart);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (line.empty())
        return {};
    if (const std::optional<Aturan> a = aturanFromToken(line))
        return {*a, {}};

    constexpr std::size_t shown = 40;
    std::string name(line.substr(0, shown));
    if (line.size() > shown)
        name += "...";
    std::string allowed;
    for (Aturan a : ALL_ATURAN) {
        if (a == Aturan::Lama)
            continue;
        if (!allowed.empty())
            allowed += " atau ";
        allowed += aturanToken(a);
    }
    BacaanAturan r;
    r.refusal = "Berkas \"" + std::string(DEFAULT_FILE_NAME) + "\", baris " +
                std::to_string(lineNumber) + ": aturan \"" + name +
                "\" tidak dikenal; yang diizinkan: " + allowed +
                ", atau baris ini kosong untuk aturan lama.";
    return r;
}

std::string barisAturan(Aturan aturan) {
    if (aturan == Aturan::Lama)
        return {};
    return std::string(aturanToken(aturan)) + "\r\n";
}

} // namespace kolom
