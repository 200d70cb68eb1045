#pragma once
// The number that the text of an input field gives.

#include "engine/data_kolom.h"
#include "report/number_format.h"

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

// How the form reads a field's text under the screen's number style.
//  - With "." as the decimal symbol: readFieldText and fieldWarning, never a stop.
//  - With another (a decimal comma): that symbol and "." both mark decimals, as the
//    start-up and "default.txt" write "."; thousands grouped with the style's symbol
//    are read when a decimal comma follows them ("3.900,50"). A text whose "." may
//    group thousands ("3.000", "12.500") is ambiguous, and one read only in part or
//    not at all (but not empty) is not what was meant: both stop the recalculation,
//    with a warning that names the field and how to write the number.
// Whether a typed number may mean thousands grouped with "." ("3.000", "-12.500") under a
// style whose "." groups thousands and whose decimal symbol is another: it cannot be read
// as surely meant, so the readers of typed numbers refuse it.
bool titikRibuanMeragukan(std::string_view text, const NumberStyle& style);
// The same for either symbol: also a "," that may group thousands ("3,000") where "." is the
// decimal symbol. Empty when the text is not ambiguous, else the reason with advice, e.g.
// «"3,000" ambigu: dapat berarti 3000 atau 3.000; tulis salah satunya».
std::optional<std::string> angkaAmbigu(std::string_view text, const NumberStyle& style);

struct BacaanIsian {
    double value = 0;
    std::optional<std::string> warning;
    bool stops = false;
};
BacaanIsian bacaIsian(Field f, std::string_view text, const NumberStyle& style);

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
