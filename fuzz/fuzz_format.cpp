// Any finite double, width 0 … 20 and 0 … 5 decimals → FrmAngka and every
// FormatPattern give what a slow decimal reference gives: glibc's exact decimal
// expansion of the double, rounded to 15 significant digits and then to the
// decimals, both halves away from zero, laid out by hand.

#include "check.h"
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

// Adds one to a string of decimal digits; may grow it by a digit.
void increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

// The exact decimal expansion of |v|, rounded to 15 significant digits half
// away from zero: value = digits[0].digits[1…14] · 10^exponent.
struct Fifteen {
    std::string digits;
    int exponent = 0;
};

Fifteen fifteenDigits(double v) {
    char buf[1200];
    // A double's exact expansion has at most 767 significant digits; glibc prints it exactly.
    std::snprintf(buf, sizeof buf, "%.1000e", std::fabs(v));
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits.push_back(*p);
    Fifteen f{digits.substr(0, 15), std::atoi(p + 1)};
    if (digits[15] >= '5') {
        increment(f.digits);
        if (f.digits.size() == 16) {
            f.digits.pop_back();
            ++f.exponent;
        }
    }
    return f;
}

// That 15-digit value rounded to `decimals` decimals, half away from zero, as the
// digits of value·10^decimals (at least decimals + 1 of them).
std::string roundedScaled(const Fifteen& f, int decimals) {
    // digits · 10^(exponent − 14), scaled by 10^(decimals + 1): one guard digit.
    const int shift = f.exponent - 14 + decimals + 1;
    std::string scaled;
    if (shift >= 0) {
        scaled = f.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else if (-shift < 15) {
        scaled = f.digits.substr(0, static_cast<std::size_t>(15 + shift));
    }
    if (scaled.empty())
        scaled = "0";
    const char guard = scaled.back();
    scaled.pop_back();
    if (scaled.empty())
        scaled = "0";
    if (guard >= '5')
        increment(scaled);
    while (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(scaled.begin(), '0');
    while (scaled.size() > static_cast<std::size_t>(decimals) + 1 && scaled[0] == '0')
        scaled.erase(scaled.begin());
    return scaled;
}

struct Split {
    std::string integer; // without leading zeros; empty for 0
    std::string fraction;
    bool zero = true;
};

Split split(const Fifteen& f, int decimals) {
    const std::string s = roundedScaled(f, decimals);
    Split r;
    const std::size_t cut = s.size() - static_cast<std::size_t>(decimals);
    r.integer = s.substr(0, cut);
    r.fraction = s.substr(cut);
    while (!r.integer.empty() && r.integer[0] == '0')
        r.integer.erase(r.integer.begin());
    r.zero = s.find_first_not_of('0') == std::string::npos;
    return r;
}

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
    if (s.size() < static_cast<std::size_t>(width))
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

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

std::string describe(double v, int width, int decimals) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx) width %d decimals %d", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)), width,
                  decimals);
    return buf;
}

} // namespace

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
    comma.negativeForm = static_cast<NegativeForm>(styleByte % 5);
    const NumberStyle styles[] = {NumberStyle::reference(), comma};
    const Fifteen f = fifteenDigits(v);

    for (const NumberStyle& st : styles) {
        const std::string what = describe(v, width, decimals) + " decimal '" + st.decimalSymbol;
        const std::string got = kolom::FrmAngka(v, width, decimals, st);
        const std::string expected = expectedFrmAngka(v, f, width, decimals, st);
        if (got != expected)
            disagree("FrmAngka " + what, got, expected);
        for (const char* pattern : {"0", "0.0", "0.00 mm)", "#.0", ".0"}) {
            const std::string p = kolom::FormatPattern(v, pattern, st);
            const std::string e = expectedPattern(v, f, pattern, st);
            if (p != e)
                disagree("FormatPattern \"" + std::string(pattern) + "\" " + what, p, e);
        }
    }
    return 0;
}
