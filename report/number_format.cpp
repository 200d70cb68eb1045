/*
 * Formats doubles as fixed decimals, as a few set patterns or in a general form of up to 15
 * significant digits. Non-finite values are answered first, because the digit code needs finite
 * input; the rest is rounded as a magnitude through toDecimal15 and gets its sign separately.
 * Finite results are measured, allocated at full size and then filled by a Writer that checks no
 * bounds. Measuring and writing must therefore change together, or the text overruns or leaves
 * gaps.
 */
#include "report/number_format.h"

#include "report/decimal15.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kolom {
namespace {

// A value rounded to a number of decimals: `count` significant digits, the
// first standing at the decimal position `lead` (10^lead). count == 0 is zero.
struct Rounded {
    // Only the first count characters are set, and there is no terminator.
    char digits[20];
    int count = 0;
    long long lead = 0;

    bool isZero() const noexcept { return count == 0; }
    // A lead of 2 means hundreds, so three integer digits; values below 1 have none.
    long long integerDigits() const noexcept { return count == 0 || lead < 0 ? 0 : lead + 1; }
};

Rounded roundToDecimals(double magnitude, long long decimals) noexcept {
    Rounded r;
    if (magnitude == 0) {
        return r;
    }
    const Decimal15 d = toDecimal15(magnitude);
    // The number of leading digits that survive. For 1234.565 with 2 decimals the exponent is 3
    // and kept is 6; unit is 10^9, q becomes 123457, and the result reads 1234.57.
    const long long kept = d.exponent + decimals + 1;
    // Here the value is below a tenth of the last printed place and cannot round up to it, as with
    // 0.004 at one decimal.
    if (kept < 0) {
        return r;
    }
    std::uint64_t q = d.significand;
    long long lastPosition = d.exponent - 14;
    // With 15 or more digits to keep nothing is rounded, and the places beyond the last digit are
    // later filled with zeros. When kept is 0, unit is 10^15 and q is 0 or 1: at one decimal 0.04
    // vanishes and 0.06 becomes 0.1.
    if (kept < 15) {
        // Halves up on the magnitude: away from zero.
        const std::uint64_t unit = kPow10[15 - kept];
        q = (q + unit / 2) / unit;
        lastPosition = -decimals;
        if (q == 0) {
            return r;
        }
    }
    r.count = writeDigits(q, r.digits);
    // Taken from the new digit count because rounding can add a digit: 9.96 at one decimal gives q
    // = 100, so lead moves from 0 to 1 and the text is 10.0.
    r.lead = lastPosition + r.count - 1;
    return r;
}

// Texts are measured first, so the result is allocated once.
struct Counter {
    std::size_t size = 0;
    void put(char) noexcept { ++size; }
    void put(std::string_view s) noexcept { size += s.size(); }
    void repeat(char, std::size_t n) noexcept { size += n; }
};

// Offers the same calls as Counter, so one template can serve both. p must point into a buffer
// already sized for the text, and it moves on with each character.
struct Writer {
    char* p;
    void put(char c) noexcept { *p++ = c; }
    void put(std::string_view s) noexcept {
        if (s.size() == 1) {
            *p++ = s[0];
        } else {
            for (const char c : s) {
                *p++ = c;
            }
        }
    }
    void repeat(char c, std::size_t n) noexcept {
        for (std::size_t i = 0; i < n; ++i) {
            *p++ = c;
        }
    }
};

// The symbols are views into the caller's style, which must outlive the layout.
struct FixedLayout {
    long long decimals;
    std::string_view decimalSymbol;
    std::string_view groupingSymbol; // empty or groupSize <= 0: no grouping
    int groupSize;
    bool zeroBeforePoint; // a "0" when the integer part is empty
};

std::size_t fixedLength(const Rounded& r, const FixedLayout& f) noexcept {
    const long long intDigits = r.integerDigits();
    std::size_t n = 0;
    if (intDigits == 0) {
        n = f.zeroBeforePoint ? 1 : 0;
    } else {
        n = static_cast<std::size_t>(intDigits);
        if (f.groupSize > 0) {
            // No separator stands before the first group: 6 digits in threes need one, 7 need two.
            n += static_cast<std::size_t>((intDigits - 1) / f.groupSize) * f.groupingSymbol.size();
        }
    }
    if (f.decimals > 0) {
        n += f.decimalSymbol.size() + static_cast<std::size_t>(f.decimals);
    }
    return n;
}

// Writes exactly the number of bytes that fixedLength counts for the same arguments.
void putFixed(Writer& out, const Rounded& r, const FixedLayout& f) noexcept {
    const long long intDigits = r.integerDigits();
    if (intDigits == 0) {
        if (f.zeroBeforePoint) {
            out.put('0');
        }
    } else {
        // Integer positions take digits[0..intDigits), zeros past the last digit.
        const long long fromDigits = std::min<long long>(intDigits, r.count);
        if (f.groupSize > 0 && !f.groupingSymbol.empty()) {
            // Size of the first, possibly shorter group: 7 digits in threes give 1, as in
            // 1,234,567.
            long long untilSymbol = (intDigits - 1) % f.groupSize + 1;
            for (long long i = 0; i < intDigits; ++i) {
                out.put(i < fromDigits ? r.digits[i] : '0');
                // The second condition keeps a separator from following the last integer digit.
                if (--untilSymbol == 0 && i + 1 < intDigits) {
                    out.put(f.groupingSymbol);
                    untilSymbol = f.groupSize;
                }
            }
        } else {
            out.put(std::string_view(r.digits, static_cast<std::size_t>(fromDigits)));
            out.repeat('0', static_cast<std::size_t>(intDigits - fromDigits));
        }
    }
    if (f.decimals > 0) {
        out.put(f.decimalSymbol);
        // Position -k takes digits[lead + k]: zeros before the first digit and after the last.
        const long long first = r.lead + 1;
        // The decimals are three runs that add up to f.decimals: zeros, stored digits, zeros. For
        // 0.05 at three decimals the digits are "50" with lead -2, so first is -1, one zero comes
        // before, both digits follow and no zero is left to add.
        const long long zerosBefore = r.isZero() ? f.decimals : std::clamp(-first, 0LL, f.decimals);
        const long long begin = std::max(first, 0LL);
        const long long end = std::min<long long>(r.count, first + f.decimals);
        const long long fromDigits = r.isZero() || end <= begin ? 0 : end - begin;
        out.repeat('0', static_cast<std::size_t>(zerosBefore));
        if (fromDigits > 0)
            out.put(std::string_view(r.digits + begin, static_cast<std::size_t>(fromDigits)));
        out.repeat('0', static_cast<std::size_t>(f.decimals - zerosBefore - fromDigits));
    }
}

std::size_t signedLength(const Rounded& r, bool negative, const FixedLayout& f,
                         const NumberStyle& style) noexcept {
    const std::size_t body = fixedLength(r, f);
    if (!negative) {
        return body;
    }
    // Each case must add what putSigned writes for it. The minus sign counts with its own length,
    // since it may take several bytes; a blank or a parenthesis is one byte.
    switch (style.negativeForm) {
    case NegativeForm::MinusBefore:
    case NegativeForm::MinusAfter:
        return body + style.minusSign.size();
    case NegativeForm::MinusSpaceBefore:
    case NegativeForm::MinusSpaceAfter:
        return body + 1 + style.minusSign.size();
    case NegativeForm::Parentheses:
        return body + 2;
    }
    return body;
}

void putSigned(Writer& out, const Rounded& r, bool negative, const FixedLayout& f,
               const NumberStyle& style) noexcept {
    if (!negative) {
        putFixed(out, r, f);
        return;
    }
    switch (style.negativeForm) {
    case NegativeForm::MinusBefore:
        out.put(style.minusSign);
        putFixed(out, r, f);
        break;
    case NegativeForm::MinusSpaceBefore:
        out.put(style.minusSign);
        out.put(' ');
        putFixed(out, r, f);
        break;
    case NegativeForm::MinusAfter:
        putFixed(out, r, f);
        out.put(style.minusSign);
        break;
    case NegativeForm::MinusSpaceAfter:
        putFixed(out, r, f);
        out.put(' ');
        out.put(style.minusSign);
        break;
    case NegativeForm::Parentheses:
        out.put('(');
        putFixed(out, r, f);
        out.put(')');
        break;
    }
}

std::string_view nonFiniteText(double v) noexcept {
    if (std::isnan(v)) {
        return "nan";
    }
    return v < 0 ? "-inf" : "inf";
}

// Text wider than the field is kept whole, and a negative width counts as 0.
std::string rightAligned(std::string_view text, int width) {
    const std::size_t total = std::max(text.size(), static_cast<std::size_t>(std::max(width, 0)));
    std::string s(total, ' ');
    std::memcpy(s.data() + (total - text.size()), text.data(), text.size());
    return s;
}

// GeneralNumber of a magnitude: the 15-digit value in its shortest form.
struct General {
    char digits[20];
    int count = 0; // significant digits without trailing zeros; 0 for zero
    int exponent = 0;
    bool plain = true;
};

General toGeneral(double magnitude) noexcept {
    General g;
    if (magnitude == 0) {
        return g;
    }
    const Decimal15 d = toDecimal15(magnitude);
    g.count = writeDigits(d.significand, g.digits);
    // Ends at the first digit at the latest, because a 15-digit significand never starts with 0.
    while (g.digits[g.count - 1] == '0') {
        --g.count;
    }
    g.exponent = d.exponent;
    // Plain notation covers 0.00001 up to just below 10^15. Outside that range an exponent is
    // written, as in 1E-06 or 1E+15.
    g.plain = d.exponent >= -5 && d.exponent <= 14;
    return g;
}

// Runs once on a Counter and once on a Writer with the same arguments, so the measured length
// always matches the text.
template <class Sink>
void putGeneral(Sink& out, const General& g, std::string_view decimalSymbol, bool zeroBeforePoint) {
    if (g.count == 0) {
        out.put('0');
        return;
    }
    const auto digit = [&g](int i) { return g.digits[i]; };
    const int e = g.exponent;
    if (!g.plain) {
        out.put(digit(0));
        if (g.count > 1) {
            out.put(decimalSymbol);
            for (int i = 1; i < g.count; ++i) {
                out.put(digit(i));
            }
        }
        out.put('E');
        out.put(e < 0 ? '-' : '+');
        const int a = e < 0 ? -e : e;
        // The exponent has at least two digits, and a third only when it is needed.
        if (a >= 100) {
            out.put(static_cast<char>('0' + a / 100));
        }
        out.put(static_cast<char>('0' + a / 10 % 10));
        out.put(static_cast<char>('0' + a % 10));
        return;
    }
    if (e >= 0) {
        // Trailing zeros were cut from the digits, so they are put back here: 1200 is stored as
        // "12" with exponent 3.
        for (int i = 0; i <= e; ++i) {
            out.put(i < g.count ? digit(i) : '0');
        }
        if (g.count > e + 1) {
            out.put(decimalSymbol);
            for (int i = e + 1; i < g.count; ++i) {
                out.put(digit(i));
            }
        }
        return;
    }
    if (zeroBeforePoint) {
        out.put('0');
    }
    out.put(decimalSymbol);
    // For 0.05 the exponent is -2, which puts one zero between the point and the 5.
    out.repeat('0', static_cast<std::size_t>(-e - 1));
    for (int i = 0; i < g.count; ++i) {
        out.put(digit(i));
    }
}

// Sign position, general digits of the magnitude, optional trailing blank.
std::string signedGeneral(double value, std::string_view decimalSymbol, bool zeroBeforePoint,
                          bool trailingBlank) {
    const char sign = value < 0 ? '-' : ' ';
    if (!std::isfinite(value)) {
        std::string s(1, sign);
        // The sign is already in place, and fabs keeps nonFiniteText from adding a second one.
        s += nonFiniteText(std::fabs(value));
        if (trailingBlank) {
            s += ' ';
        }
        return s;
    }
    const General g = toGeneral(std::fabs(value));
    Counter c;
    putGeneral(c, g, decimalSymbol, zeroBeforePoint);
    // The string starts out as blanks, so a trailing blank is already there and is never written.
    std::string s(c.size + 1 + (trailingBlank ? 1 : 0), ' ');
    s[0] = sign;
    Writer w{s.data() + 1};
    putGeneral(w, g, decimalSymbol, zeroBeforePoint);
    return s;
}

} // namespace

std::string FrmAngka(double angka, int number, int digit, const NumberStyle& style) {
    if (!std::isfinite(angka)) {
        return rightAligned(nonFiniteText(angka), number);
    }
    const FixedLayout layout{std::max(digit, 0), style.decimalSymbol, style.groupingSymbol,
                             style.groupSize, style.leadingZero};
    const Rounded r = roundToDecimals(std::fabs(angka), layout.decimals);
    // The sign depends on the rounded value, so -0.04 at one decimal prints as 0.0 without a
    // minus.
    const bool negative = angka < 0 && !r.isZero();
    const std::size_t length = signedLength(r, negative, layout, style);
    const std::size_t total = std::max(length, static_cast<std::size_t>(std::max(number, 0)));
    std::string s(total, ' ');
    // Starting behind the padding aligns the number to the right: 1,234.5 takes 7 bytes and gets
    // one blank in front in a field of 8.
    Writer w{s.data() + (total - length)};
    putSigned(w, r, negative, layout, style);
    return s;
}

std::string FormatPattern(double value, std::string_view pattern, const NumberStyle& style) {
    int decimals = 0;
    bool zeroBeforePoint = true;
    std::string_view suffix;
    // Patterns are matched as whole strings, not parsed. An unlisted one, such as "0", prints no
    // decimals, so a new pattern needs its own branch.
    if (pattern == "0.0") {
        decimals = 1;
    } else if (pattern == "0.00 mm)") {
        decimals = 2;
        suffix = " mm)";
    } else if (pattern == "#.0" || pattern == ".0") {
        decimals = 1;
        // Without the zero, 0.5 prints as .5 in these two patterns.
        zeroBeforePoint = false;
    }
    if (!std::isfinite(value)) {
        std::string s(nonFiniteText(value));
        s += suffix;
        return s;
    }
    const FixedLayout layout{decimals, style.decimalSymbol, {}, 0, zeroBeforePoint};
    const Rounded r = roundToDecimals(std::fabs(value), decimals);
    const bool negative = value < 0 && !r.isZero();
    const std::size_t sign = negative ? 1 : 0;
    // The string is filled with '-', so a negative value has its sign already and the writer
    // starts one place later; otherwise each character is overwritten.
    std::string s(sign + fixedLength(r, layout) + suffix.size(), '-');
    Writer w{s.data() + sign};
    putFixed(w, r, layout);
    w.put(suffix);
    return s;
}

std::string GeneralNumber(double value, const NumberStyle& style) {
    if (!std::isfinite(value)) {
        return std::string(nonFiniteText(value));
    }
    const General g = toGeneral(std::fabs(value));
    // No test for a rounded zero is needed, since a non-zero value keeps its significant digits
    // here. Negative zero is not below 0 and prints as 0.
    const std::size_t sign = value < 0 ? 1 : 0;
    Counter c;
    putGeneral(c, g, style.decimalSymbol, true);
    std::string s(sign + c.size, '-');
    Writer w{s.data() + sign};
    putGeneral(w, g, style.decimalSymbol, true);
    return s;
}

// 5 becomes " 5 " and -5 becomes "-5 ".
std::string NumberItem(double value, const NumberStyle& style) {
    return signedGeneral(value, style.decimalSymbol, true, true);
}

// Takes no style: the point is fixed and the zero before it is dropped, so 0.5 gives " .5" and
// -0.5 gives "-.5".
std::string SignedNumber(double value) {
    return signedGeneral(value, ".", false, false);
}

} // namespace kolom
