#pragma once
// The number that the text of an input field gives.

#include "engine/data_kolom.h"

#include <optional>
#include <string>
#include <string_view>

namespace kolom {

// Blanks, tabs and line feeds are dropped from anywhere; then an optional sign,
// digits, optionally "." and digits, optionally E, sign and digits are read from
// the start up to the first character that does not fit. No digit read gives 0.
// Magnitudes beyond a double become ±infinity, below the smallest ±0.
double parseFieldText(std::string_view text);

// Whether the whole text, as it stands, is one number of that grammar within the
// range of a double.
bool isNumberText(std::string_view text);

// How the field parse read a text: the number, and when the text was read only
// in part or not at all, why, in Indonesian.
struct FieldReading {
    enum class Quality {
        Whole,   // every character belongs to the number
        Partial, // a number was read, but not the text as written
        Unread,  // no digit: the text counts as 0
    };
    double value = 0;
    Quality quality = Quality::Whole;
    std::string note; // e.g. "pemisah desimal adalah titik"; empty when whole
};

FieldReading readFieldText(std::string_view text);

// The warning for a field's text, e.g. «fc: "27,5" dibaca sebagai 27 — pemisah
// desimal adalah titik»; none when the text was read whole.
std::optional<std::string> fieldWarning(Field f, std::string_view text);

} // namespace kolom
