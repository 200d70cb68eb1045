#pragma once
// The number that the text of an input field gives.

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

} // namespace kolom
