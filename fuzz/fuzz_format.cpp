// Any finite double, width 0 … 20 and 0 … 5 decimals → FrmAngka and every
// FormatPattern give what the slow decimal reference of the tests gives: the
// exact decimal expansion of the double, rounded to 15 significant digits and
// then to the decimals, both halves away from zero, laid out by hand.

#include "check.h"
#include "decimal_reference.h"
#include "report/number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kolom::NegativeForm;
using kolom::NumberStyle;
using kolom::fuzz::disagree;

using kolom::testing::Fifteen;
using kolom::testing::fifteenDigits;

// The rounded digits of one number, cut at the decimal point. It carries no sign, so callers take
// that from the double itself.
struct Split {
    std::string integer; // without leading zeros; empty for 0
    std::string fraction;
    // True when every digit left after rounding is 0, even if the double was not 0; the callers
    // then leave out the minus.
    bool zero = true;
};

// The last `decimals` digits become the fraction: "1234" with 2 decimals gives "12" and "34". The
// digit string must hold at least `decimals` characters, or the unsigned subtraction wraps and the
// second substr throws.
Split split(const Fifteen& f, int decimals) {
    const std::string s = kolom::testing::scaledDigits(f, decimals);
    Split r;
    const std::size_t cut = s.size() - static_cast<std::size_t>(decimals);
    r.integer = s.substr(0, cut);
    r.fraction = s.substr(cut);
    while (!r.integer.empty() && r.integer[0] == '0')
        r.integer.erase(r.integer.begin());
    r.zero = s.find_first_not_of('0') == std::string::npos;
    return r;
}

// A separator goes in wherever the digits still to come are a multiple of the group size: 1234567
// in threes is split with 6 and with 3 digits left. Testing i > 0 keeps 123456 from starting with
// a separator.
std::string grouped(const std::string& integer, const NumberStyle& st) {
    if (st.groupSize <= 0)
        return integer;
    std::string out;
    const std::size_t g = static_cast<std::size_t>(st.groupSize);
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % g == 0)
            out += st.groupingSymbol;
        out.push_back(integer[i]);
    }
    return out;
}

// The integer part is passed separately because FrmAngka's is grouped and a pattern's is not.
// Without zeroBefore, 0 with no decimals gives an empty text.
std::string body(const Split& r, int decimals, const std::string& integer, bool zeroBefore,
                 const std::string& point) {
    std::string s = integer.empty() ? (zeroBefore ? "0" : "") : integer;
    if (decimals > 0)
        s += point + r.fraction;
    return s;
}

std::string expectedFrmAngka(double v, const Fifteen& f, int width, int decimals,
                             const NumberStyle& st) {
    const Split r = split(f, decimals);
    std::string s = body(r, decimals, grouped(r.integer, st), st.leadingZero, st.decimalSymbol);
    // -0.04 at one decimal rounds to 0.0 and so gets no sign or parentheses.
    if (v < 0 && !r.zero) {
        switch (st.negativeForm) {
        case NegativeForm::MinusBefore:
            s = st.minusSign + s;
            break;
        case NegativeForm::MinusSpaceBefore:
            s = st.minusSign + " " + s;
            break;
        case NegativeForm::MinusAfter:
            s = s + st.minusSign;
            break;
        case NegativeForm::MinusSpaceAfter:
            s = s + " " + st.minusSign;
            break;
        case NegativeForm::Parentheses:
            s = "(" + s + ")";
            break;
        }
    }
    // The width is a minimum, so longer text stays whole; the comparison also keeps the
    // subtraction from wrapping.
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

// From the style only the decimal symbol is used: no grouping, and a plain "-" in front whatever
// the negative form. The starting values serve "#.0" and ".0", where 0.5 becomes ".5".
std::string expectedPattern(double v, const Fifteen& f, const std::string& pattern,
                            const NumberStyle& st) {
    int decimals = 1;
    bool zeroBefore = false;
    std::string suffix;
    if (pattern == "0") {
        decimals = 0;
        zeroBefore = true;
    } else if (pattern == "0.0") {
        zeroBefore = true;
    } else if (pattern == "0.00 mm)") {
        decimals = 2;
        zeroBefore = true;
        suffix = " mm)";
    }
    const Split r = split(f, decimals);
    std::string s = body(r, decimals, r.integer, zeroBefore, st.decimalSymbol);
    if (v < 0 && !r.zero)
        s = "-" + s;
    return s + suffix;
}

// Seventeen digits and the raw bits identify the exact double, so a failure can be reproduced.
std::string describe(double v, int width, int decimals) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx) width %d decimals %d", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)), width,
                  decimals);
    return buf;
}

} // namespace

// Bytes 0 to 7 are the double, then one byte each for width, decimals and negative form; absent
// ones count as 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return 0;
    double v;
    std::memcpy(&v, data, 8);
    if (!std::isfinite(v))
        return 0;
    const int width = size > 8 ? data[8] % 21 : 0;
    const int decimals = size > 9 ? data[9] % 6 : 0;
    const unsigned styleByte = size > 10 ? data[10] : 0;

    NumberStyle comma;
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    // The remainder is cast straight to the enum, so another form needs a larger divisor here and
    // a case in expectedFrmAngka.
    comma.negativeForm = static_cast<NegativeForm>(styleByte % 5);
    const NumberStyle styles[] = {NumberStyle::reference(), comma};
    const Fifteen f = fifteenDigits(v);

    for (const NumberStyle& st : styles) {
        const std::string what = describe(v, width, decimals) + " decimal '" + st.decimalSymbol;
        const std::string got = kolom::FrmAngka(v, width, decimals, st);
        const std::string expected = expectedFrmAngka(v, f, width, decimals, st);
        if (got != expected)
            disagree("FrmAngka " + what, got, expected);
        // A pattern added here also needs its branch in expectedPattern, or it is checked as one
        // decimal without a leading zero.
        for (const char* pattern : {"0", "0.0", "0.00 mm)", "#.0", ".0"}) {
            const std::string p = kolom::FormatPattern(v, pattern, st);
            const std::string e = expectedPattern(v, f, pattern, st);
            if (p != e)
                disagree("FormatPattern \"" + std::string(pattern) + "\" " + what, p, e);
        }
    }
    return 0;
}
