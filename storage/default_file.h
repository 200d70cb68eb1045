#pragma once
// "default.txt": the fourteen inputs as five comma-separated lines, and for a
// current rule set a sixth line naming it.

#include "engine/data_kolom.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolom {

inline constexpr std::string_view DEFAULT_FILE_NAME = "default.txt";

// The fourteen values fit in far less; a larger file is read only this far.
inline constexpr std::size_t DEFAULT_FILE_LIMIT = std::size_t{1} << 20;

// The number of values on each of the five lines.
inline constexpr std::array<int, 5> DEFAULT_FILE_LAYOUT = {7, 2, 2, 1, 2};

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

// The rule set named on the sixth line, when the fourteen values end before it.
// No such line, or a blank one, names the legacy rules.
struct BacaanAturan {
    Aturan aturan = Aturan::Lama;
    std::string refusal; // in Indonesian; non-empty when the line names no known set
    bool refused() const noexcept { return !refusal.empty(); }
};
BacaanAturan bacaAturan(const std::optional<std::string>& sixthLine);

// The sixth line for a rule set, CR LF included; empty for the legacy rules.
std::string barisAturan(Aturan aturan);

// "default.txt" as both programs read it at start-up.
struct DefaultFileLoad {
    enum class State {
        Read,       // fourteen values or more
        Missing,    // no such name: a first run
        Short,      // fewer than fourteen values; the rest come from the built-in values
        Unreadable, // not a regular file, a dangling link, or a read that failed
    };
    State state = State::Missing;
    std::vector<StoredValue> values; // as read, at most fourteen
    // The fourteen field texts: the values read, and the built-in values for the rest.
    std::array<std::string, FIELD_COUNT> fieldTexts;
    // The raw text of the optional sixth line, uninterpreted.
    std::optional<std::string> sixthLine;
    // The rule set it names; a sixth line that holds one of the fourteen values, or that
    // does not start with a letter, names none.
    BacaanAturan aturan;
    // Why the fourteen values were written with decimal commas; empty when they were not.
    std::string commaRefusal;
    // Why the stored inputs cannot be used at all (decimal commas, or a sixth line that
    // names no known rule set): nothing is computed or written then. Empty when usable.
    const std::string& refusal() const noexcept {
        return commaRefusal.empty() ? aturan.refusal : commaRefusal;
    }
    bool refused() const noexcept { return !refusal().empty(); }
    // Why the file could not be used as it is, in Indonesian; empty when Read.
    std::string problem;
    // How the file was read where it departs from its layout: line counts, size.
    std::vector<std::string> fileWarnings;
    // How each field's text was read, where it was not read whole.
    std::array<std::optional<std::string>, FIELD_COUNT> fieldWarnings;

    // Every warning, the file's first.
    std::vector<std::string> warnings() const;
};

// Reads "default.txt" of the folder. A UTF-8 byte-order mark is skipped.
DefaultFileLoad loadDefaultFile(const std::filesystem::path& folder);

// The same, for bytes already read.
DefaultFileLoad parseDefaultFile(std::string_view bytes);

} // namespace kolom
