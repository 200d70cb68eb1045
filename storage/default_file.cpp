#include "storage/default_file.h"

#include "report/number_format.h"
#include "storage/field_text.h"
#include "storage/file_io.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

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

namespace {

struct ScannedValue {
    StoredValue value;
    std::size_t start = 0; // offset of its first byte
};

// Reads values until `most` are read or the bytes end; a comma and a line end
// alike end a value.
std::vector<ScannedValue> scanValues(std::string_view bytes, std::size_t most) {
    std::vector<ScannedValue> values;
    std::size_t i = 0;
    while (values.size() < most && i < bytes.size()) {
        const std::size_t start = i;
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
        values.push_back({std::move(v), start});
    }
    return values;
}

// The line of every offset in ascending order, from 0; CR LF, CR and LF each end one.
std::vector<int> linesOf(std::string_view bytes, const std::vector<ScannedValue>& values) {
    std::vector<int> lines;
    int line = 0;
    std::size_t i = 0;
    for (const ScannedValue& v : values) {
        while (i < v.start) {
            if (isLineEnd(bytes[i])) {
                i = skipLineEnd(bytes, i);
                ++line;
            } else {
                ++i;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The text of line `line` (from 0), without its line end.
std::string lineText(std::string_view bytes, int line) {
    std::size_t i = 0;
    for (int l = 0; l < line && i < bytes.size(); ++l) {
        while (i < bytes.size() && !isLineEnd(bytes[i]))
            ++i;
        i = skipLineEnd(bytes, i);
    }
    std::size_t end = i;
    while (end < bytes.size() && !isLineEnd(bytes[end]))
        ++end;
    return std::string(bytes.substr(i, end - i));
}

std::string fileName() {
    return std::string(DEFAULT_FILE_NAME);
}

// `atLeast`: the count stopped at the scan's bound, the line holds more.
std::string lineWarning(int line, int count, int expected, bool atLeast) {
    return "\"" + fileName() + "\" baris " + std::to_string(line + 1) + " berisi " +
           (atLeast ? "sedikitnya " : "") + std::to_string(count) + " nilai, seharusnya " +
           std::to_string(expected) + "; nilai dibaca berurutan tanpa memperhatikan baris";
}

// Whether a sixth line is meant to name a rule set: it starts with a letter. Anything
// else there is left over from another layout and is ignored like the lines after it.
bool namesAturan(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (line.empty())
        return true; // a blank line names the legacy rules
    const char ch = line.front();
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool isDigitChar(char ch) {
    return ch >= '0' && ch <= '9';
}

// A number written with a decimal comma: sign, digits, optionally "," and digits.
bool isCommaNumber(std::string_view s, bool& hasComma) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t digitsFrom = i;
    while (i < s.size() && isDigitChar(s[i]))
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < s.size() && s[i] == ',') {
        const std::size_t fraction = ++i;
        while (i < s.size() && isDigitChar(s[i]))
            ++i;
        if (i == fraction)
            return false;
        hasComma = true;
    }
    return i == s.size();
}

// The pieces of a line split at ';', blanks and tabs, when every piece is a number
// with an optional decimal comma; else none.
struct CommaNumbers {
    std::vector<std::string_view> pieces;
    bool anyComma = false;
};

std::optional<CommaNumbers> commaNumbers(std::string_view line) {
    CommaNumbers c;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ';' || line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ';' && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            c.pieces.push_back(line.substr(start, i - start));
    }
    for (std::string_view p : c.pieces)
        if (!isCommaNumber(p, c.anyComma))
            return std::nullopt;
    return c;
}

// A line of the layout written with decimal commas and another list separator, as a
// comma-decimal locale writes it ("0,65;0,8"): the line as it should stand, else none.
std::optional<std::string> commaDecimalLine(std::string_view line, int expected) {
    const std::optional<CommaNumbers> c = commaNumbers(line);
    if (!c || static_cast<int>(c->pieces.size()) != expected || !c->anyComma)
        return std::nullopt;
    std::string written;
    for (std::string_view p : c->pieces) {
        if (!written.empty())
            written += ',';
        for (char ch : p)
            written += ch == ',' ? '.' : ch;
    }
    return written;
}

} // namespace

std::vector<StoredValue> bacaData(std::string_view bytes) {
    std::vector<StoredValue> values;
    for (ScannedValue& v : scanValues(bytes, FIELD_COUNT))
        values.push_back(std::move(v.value));
    return values;
}

std::vector<std::string> DefaultFileLoad::warnings() const {
    std::vector<std::string> all = fileWarnings;
    for (const std::optional<std::string>& w : fieldWarnings)
        if (w)
            all.push_back(*w);
    return all;
}

DefaultFileLoad parseDefaultFile(std::string_view bytes) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (bytes.starts_with(BOM))
        bytes.remove_prefix(BOM.size());
    DefaultFileLoad load;
    // Values past the fourteenth are read only to see the layout; the bound keeps that cheap.
    constexpr std::size_t SCANNED = 4 * FIELD_COUNT;
    const std::vector<ScannedValue> all = scanValues(bytes, SCANNED);
    const std::vector<int> lines = linesOf(bytes, all);
    for (std::size_t k = 0; k < all.size() && k < FIELD_COUNT; ++k)
        load.values.push_back(all[k].value);
    load.fieldTexts = startupFieldTexts(load.values);
    for (std::size_t k = 0; k < load.values.size(); ++k)
        load.fieldWarnings[k] = fieldWarning(ALL_FIELDS[k], load.fieldTexts[k]);

    std::array<int, DEFAULT_FILE_LAYOUT.size() + 2> counts{};
    for (int line : lines)
        ++counts[static_cast<std::size_t>(std::min<int>(line, counts.size() - 1))];
    const int lastLine = lines.empty() ? -1 : lines.back();
    const bool clipped = all.size() == SCANNED;
    auto atLeast = [&](int line) { return clipped && line == lastLine; };
    // Decimal commas shift every value after them into the wrong field: nothing is
    // computed from such a file, and the refusal says where and how to write it. A file
    // is taken for one only when each of its lines fits the layout either as values
    // separated by commas or as numbers with decimal commas; the values of a file
    // grouped into other lines (eight on the first, two on every line) are read on.
    std::string commaLines;
    bool commaLayout = true;
    std::vector<std::pair<bool, std::string>> layoutWarnings; // (a decimal-comma line, text)
    for (std::size_t l = 0; l < DEFAULT_FILE_LAYOUT.size(); ++l) {
        const int line = static_cast<int>(l);
        if (line > lastLine)
            continue;
        const std::string text = lineText(bytes, line);
        const std::optional<CommaNumbers> comma = commaNumbers(text);
        const bool valuesFit = counts[l] == DEFAULT_FILE_LAYOUT[l];
        if (!valuesFit &&
            !(comma && static_cast<int>(comma->pieces.size()) == DEFAULT_FILE_LAYOUT[l]))
            commaLayout = false;
        const std::optional<std::string> written = commaDecimalLine(text, DEFAULT_FILE_LAYOUT[l]);
        if (written)
            commaLines += (commaLines.empty() ? "" : "; ") + std::string("baris ") +
                          std::to_string(line + 1) + " \"" + text + "\" seharusnya " + *written;
        if (!valuesFit)
            layoutWarnings.emplace_back(
                written.has_value(),
                lineWarning(line, counts[l], DEFAULT_FILE_LAYOUT[l], atLeast(line)));
    }
    if (!commaLayout)
        commaLines.clear();
    for (const auto& [commaLine, warning] : layoutWarnings)
        if (!commaLine || commaLines.empty())
            load.fileWarnings.push_back(warning);
    constexpr int SIXTH = static_cast<int>(DEFAULT_FILE_LAYOUT.size());
    if (lastLine >= SIXTH) {
        load.sixthLine = lineText(bytes, SIXTH);
        bool ignored = false;
        // In a file of another layout the sixth line may hold one of the fourteen values.
        if (all.size() >= FIELD_COUNT && lines[FIELD_COUNT - 1] < SIXTH) {
            if (namesAturan(*load.sixthLine)) {
                load.aturan = bacaAturan(load.sixthLine);
            } else {
                ignored = true;
                load.fileWarnings.push_back("\"" + fileName() + "\" baris " +
                                            std::to_string(SIXTH + 1) +
                                            " bukan nama aturan perhitungan dan diabaikan");
            }
        }
        if (!ignored && counts[SIXTH] != 1)
            load.fileWarnings.push_back(lineWarning(SIXTH, counts[SIXTH], 1, atLeast(SIXTH)));
    }
    if (!commaLines.empty())
        load.commaRefusal = "Berkas \"" + fileName() +
                            "\" memakai koma sebagai tanda desimal: " + commaLines +
                            ". Di berkas ini tanda desimal adalah titik dan nilai dipisah koma.";
    // The lines after the sixth are ignored, except those that hold some of the fourteen.
    int firstIgnored = SIXTH + 1;
    if (all.size() >= FIELD_COUNT)
        firstIgnored = std::max(firstIgnored, lines[FIELD_COUNT - 1] + 1);
    if (lastLine >= firstIgnored)
        load.fileWarnings.push_back("\"" + fileName() + "\" baris " +
                                    std::to_string(firstIgnored + 1) + " dan sesudahnya diabaikan");

    if (load.values.size() < FIELD_COUNT) {
        load.state = DefaultFileLoad::State::Short;
        load.problem = "Berkas \"" + fileName() + "\" hanya berisi " +
                       std::to_string(load.values.size()) + " dari 14 nilai.";
    } else {
        load.state = DefaultFileLoad::State::Read;
    }
    return load;
}

DefaultFileLoad loadDefaultFile(const std::filesystem::path& folder) {
    const ReadResult file = readWholeFile(folder / DEFAULT_FILE_NAME, DEFAULT_FILE_LIMIT);
    if (file.failure) {
        DefaultFileLoad load;
        load.state = DefaultFileLoad::State::Unreadable;
        load.fieldTexts = startupFieldTexts({});
        load.problem = file.failure->message();
        return load;
    }
    if (!file.exists) {
        DefaultFileLoad load;
        load.fieldTexts = startupFieldTexts({});
        load.problem = "Berkas \"" + fileName() + "\" tidak ditemukan di folder kerja.";
        return load;
    }
    DefaultFileLoad load = parseDefaultFile(file.bytes);
    if (file.truncated)
        load.fileWarnings.insert(load.fileWarnings.begin(),
                                 "Berkas \"" + fileName() + "\" lebih besar dari 1 MiB; hanya " +
                                     "1 MiB pertama yang dibaca");
    return load;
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

BacaanAturan bacaAturan(const std::optional<std::string>& sixthLine) {
    if (!sixthLine)
        return {};
    std::string_view line = *sixthLine;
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
        if (aturanToken(a).empty())
            continue;
        if (!allowed.empty())
            allowed += " atau ";
        allowed += aturanToken(a);
    }
    BacaanAturan r;
    r.refusal = "Berkas \"" + fileName() + "\", baris 6: aturan \"" + name +
                "\" tidak dikenal; yang diizinkan: " + allowed +
                ", atau baris ini kosong untuk aturan lama.";
    return r;
}

std::string barisAturan(Aturan aturan) {
    if (aturanToken(aturan).empty())
        return {};
    return std::string(aturanToken(aturan)) + "\r\n";
}

} // namespace kolom
