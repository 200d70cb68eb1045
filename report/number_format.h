#pragma once
// Number renderings used by the report, the drawings and the grid.
//
// All renderings are pure: the number conventions come in as a NumberStyle,
// never from a global locale. Texts are returned in the encoding of the
// style's symbols (UTF-8 for the screen, Windows-1252 bytes for the report).

#include <string>
#include <string_view>

namespace kolom {

enum class NegativeForm {
    MinusBefore,      // -1.1
    MinusSpaceBefore, // - 1.1
    MinusAfter,       // 1.1-
    MinusSpaceAfter,  // 1.1 -
    Parentheses,      // (1.1)
};

struct NumberStyle {
    std::string decimalSymbol = ".";
    std::string groupingSymbol = ",";
    int groupSize = 3; // 0 or less: no grouping
    bool leadingZero = true;
    NegativeForm negativeForm = NegativeForm::MinusBefore;
    std::string minusSign = "-";

    // The US-English conventions, the reference rendering.
    static NumberStyle reference() { return {}; }
    friend bool operator==(const NumberStyle&, const NumberStyle&) = default;
};

// Fixed decimals, grouped, right-aligned in a field of at least `number`
// characters; a longer text is returned whole.
std::string FrmAngka(double angka, int number, int digit, const NumberStyle& style);

// One of the patterns "0", "0.0", "0.00 mm)", "#.0", ".0". Any other pattern
// is rendered as "0".
std::string FormatPattern(double value, std::string_view pattern, const NumberStyle& style);

// Shortest decimal form of the value rounded to 15 significant digits.
std::string GeneralNumber(double value, const NumberStyle& style);

// Sign position (blank or minus), GeneralNumber of the magnitude, one blank.
std::string NumberItem(double value, const NumberStyle& style);

// Sign position, digits with a full stop and no zero before it; no trailing blank.
std::string SignedNumber(double value);

} // namespace kolom
