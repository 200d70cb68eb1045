#pragma once
// "default.txt": the fourteen inputs as five comma-separated lines.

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

// The five canonical lines for the record, CR LF after each.
std::string saveData(const DataKolom& d);

// The text the start-up puts into a field for a stored value: the number's
// GeneralNumber text with "." (kept within the double range), or the raw text.
std::string fieldTextFor(const StoredValue& v);

// The fourteen field texts of the start-up: the values read, and for those the
// file lacked, the built-in values.
std::array<std::string, FIELD_COUNT> startupFieldTexts(const std::vector<StoredValue>& values);

// The record that those field texts give, each through the field parse.
DataKolom recordFromFieldTexts(const std::array<std::string, FIELD_COUNT>& texts);

} // namespace kolom
