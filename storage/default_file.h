#pragma once
// "default.txt": the fourteen inputs as five comma-separated lines, and for a
// current rule set a sixth line naming it.

#include "engine/data_kolom.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

inline constexpr std::string_view DEFAULT_FILE_NAME = "default.txt";

// One value as the reader found it: a number, or else the text it held.
struct StoredValue {
    bool isNumber = false;
    double number = 0;
    std::string text;
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// Reads up to fourteen values; a comma and a line end alike end a value. Fewer
// are returned when the bytes end first; anything after the fourteenth is ignored.
std::vector<StoredValue> bacaData(std::string_view bytes);

// The five canonical lines for the record, CR LF after each, and the rule-set line.
std::string saveData(const DataKolom& d);

// The text the start-up puts into a field for a stored value: the number's
// GeneralNumber text with "." (kept within the double range), or the raw text.
std::string fieldTextFor(const StoredValue& v);

// The fourteen field texts of the start-up: the values read, and for those the
// file lacked, the built-in values.
std::array<std::string, FIELD_COUNT> startupFieldTexts(const std::vector<StoredValue>& values);

// The record that those field texts give, each through the field parse.
DataKolom recordFromFieldTexts(const std::array<std::string, FIELD_COUNT>& texts);

// The rule set named on the line after the one that holds the fourteenth value
// (the sixth line of a file saveData wrote). No such line, or a blank one, names
// the legacy rules.
struct BacaanAturan {
    Aturan aturan = Aturan::Lama;
    std::string refusal; // in Indonesian; non-empty when the line names no known set
    bool refused() const noexcept { return !refusal.empty(); }
};
BacaanAturan bacaAturan(std::string_view bytes);

// The sixth line for a rule set, CR LF included; empty for the legacy rules.
std::string barisAturan(Aturan aturan);

} // namespace kolom
