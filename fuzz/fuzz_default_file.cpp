// Any bytes as "default.txt" → bacaData → the start-up's field texts → the
// record. Checked against a second, slow reading of the file's value grammar;
// the record then goes through saveData and is read back the same way.

#include "check.h"
#include "engine/data_kolom.h"
#include "report/number_format.h"
#include "storage/default_file.h"
#include "storage/field_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kolom::DataKolom;
using kolom::FIELD_COUNT;
using kolom::StoredValue;
using kolom::fuzz::disagree;
using kolom::fuzz::require;

bool endsValue(char ch) {
    return ch == ',' || ch == '\r' || ch == '\n';
}

// The reader's grammar, one character at a time: blanks before a value are
// skipped; a quoted value runs to the next quote and whatever follows it up to
// the separator is dropped; an unquoted one runs to the separator and loses its
// trailing blanks and tabs. A separator is a comma, or CR, LF or CR LF.
std::vector<std::string> slowValues(const std::string& s, std::vector<bool>& quoted) {
    std::vector<std::string> values;
    std::size_t i = 0;
    while (values.size() < FIELD_COUNT && i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        std::string v;
        bool q = false;
        if (i < s.size() && s[i] == '"') {
            q = true;
            ++i;
            while (i < s.size() && s[i] != '"')
                v.push_back(s[i++]);
            if (i < s.size())
                ++i;
            while (i < s.size() && !endsValue(s[i]))
                ++i;
        } else {
            while (i < s.size() && !endsValue(s[i]))
                v.push_back(s[i++]);
            while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
                v.pop_back();
        }
        if (i < s.size() && s[i] == ',') {
            ++i;
        } else {
            if (i < s.size() && s[i] == '\r')
                ++i;
            if (i < s.size() && s[i] == '\n')
                ++i;
        }
        values.push_back(v);
        quoted.push_back(q);
    }
    return values;
}

std::string show(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void compareRecords(const DataKolom& got, const DataKolom& expected, const std::string& what) {
    for (kolom::Field f : kolom::ALL_FIELDS) {
        const double g = kolom::field(got, f), e = kolom::field(expected, f);
        if (!(g == e || (std::isnan(g) && std::isnan(e))))
            disagree(what + " field " + std::string(kolom::fieldName(f)), show(g), show(e));
    }
}

DataKolom startupRecord(const std::string& bytes) {
    return kolom::recordFromFieldTexts(kolom::startupFieldTexts(kolom::bacaData(bytes)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<StoredValue> values = kolom::bacaData(bytes);
    std::vector<bool> quoted;
    const std::vector<std::string> slow = slowValues(bytes, quoted);
    require(values.size() <= FIELD_COUNT, "at most fourteen values");
    if (values.size() != slow.size())
        disagree("value count", std::to_string(values.size()), std::to_string(slow.size()));
    for (std::size_t k = 0; k < values.size(); ++k) {
        const StoredValue& v = values[k];
        if (v.text != slow[k])
            disagree("text of value " + std::to_string(k), v.text, slow[k]);
        const bool number = !quoted[k] && kolom::isNumberText(slow[k]);
        require(v.isNumber == number, "value " + std::to_string(k) + " is a number: " + slow[k]);
        if (number) {
            const double expected = std::strtod(slow[k].c_str(), nullptr);
            if (v.number != expected)
                disagree("number of value " + std::to_string(k), show(v.number), show(expected));
        }
    }

    // The start-up's loader reads the same values, warns of every field text not read whole,
    // and of a layout that differs from the five lines.
    if (!bytes.starts_with("\xEF\xBB\xBF")) {
        const kolom::DefaultFileLoad load = kolom::parseDefaultFile(bytes);
        require(load.values == values, "the loader reads the values bacaData reads");
        require(load.fieldTexts == kolom::startupFieldTexts(values), "the loader's field texts");
        for (std::size_t k = 0; k < values.size(); ++k) {
            const bool whole = kolom::readFieldText(load.fieldTexts[k]).quality ==
                               kolom::FieldReading::Quality::Whole;
            require(load.fieldWarnings[k].has_value() != whole, "a warning for each part read");
        }
        require((load.state == kolom::DefaultFileLoad::State::Read) ==
                    (values.size() == FIELD_COUNT),
                "short exactly when fewer than fourteen values");
    }

    // Fourteen record values: each the parse of its field text, the file's or the built-in one.
    const auto texts = kolom::startupFieldTexts(values);
    const DataKolom record = kolom::recordFromFieldTexts(texts);
    const DataKolom fallback = kolom::builtInDefaults();
    for (kolom::Field f : kolom::ALL_FIELDS) {
        const int i = static_cast<int>(kolom::fieldIndex(f));
        const auto k = static_cast<std::size_t>(i);
        const double expected =
            k < values.size() ? kolom::parseFieldText(texts[k]) : kolom::field(fallback, f);
        const double got = kolom::field(record, f);
        if (!(got == expected || (std::isnan(got) && std::isnan(expected))))
            disagree("record field " + std::string(kolom::fieldName(f)), show(got), show(expected));
        if (k < values.size() && values[k].isNumber) {
            // A stored number reaches its field rounded to 15 significant digits.
            const double n = values[k].number;
            require(std::fabs(got - n) <= std::fabs(n) * 1e-14, "15-digit field of " + slow[k]);
        }
    }

    // Only finite records are ever saved (the recalculation refuses the others).
    for (kolom::Field f : kolom::ALL_FIELDS)
        if (!std::isfinite(kolom::field(record, f)))
            return 0;
    const std::string saved = kolom::saveData(record);
    std::size_t lines = 0;
    for (std::size_t k = 0; k < saved.size(); ++k) {
        require(saved[k] != ' ', "no blanks in the saved file");
        if (saved[k] == '\n') {
            require(k > 0 && saved[k - 1] == '\r', "LF only after CR");
            ++lines;
        }
    }
    require(lines == 5 && saved.size() >= 2 && saved.substr(saved.size() - 2) == "\r\n",
            "five lines, each ended by CR LF");
    require(kolom::bacaData(saved).size() == FIELD_COUNT, "fourteen saved values");
    const DataKolom back = startupRecord(saved);
    // Values already at 15 significant digits come back exactly; any other
    // comes back rounded to them, and from then on stays.
    DataKolom rounded = record;
    for (kolom::Field f : kolom::ALL_FIELDS) {
        const double v = kolom::field(record, f);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14e", v);
        if (std::strtod(buf, nullptr) != v)
            kolom::field(rounded, f) = kolom::field(back, f);
        const double b = kolom::field(back, f);
        require(std::fabs(b - v) <= std::fabs(v) * 1e-14, "saved value close to the record");
    }
    compareRecords(back, rounded, "saveData read back");
    compareRecords(startupRecord(kolom::saveData(back)), back, "second round trip");
    return 0;
}
