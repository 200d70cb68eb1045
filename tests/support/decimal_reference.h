#pragma once
// A slow decimal reference for the number renderings, independent of the code
// under test: the exact decimal expansion of a double (at most 767 significant
// digits), rounded by hand in decimal strings, halves away from zero.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace kolom::testing {

// |v| rounded to 15 significant digits: digits[0].digits[1…14] · 10^exponent.
struct Fifteen {
    std::string digits; // 15 of them, the first not 0 (for v ≠ 0)
    int exponent = 0;
};

// Adds one to a string of decimal digits; may grow it by a digit.
inline std::string incremented(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

inline Fifteen fifteenDigits(double v) {
    char buf[800];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 770);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    Fifteen f{text.substr(0, 1) + text.substr(2, 14), std::stoi(text.substr(e + 1))};
    if (text[16] >= '5') {
        f.digits = incremented(f.digits);
        if (f.digits.size() == 16) {
            f.digits.pop_back();
            ++f.exponent;
        }
    }
    return f;
}

// That 15-digit value rounded to `decimals` decimals, as the digits of
// value · 10^decimals: at least decimals + 1 of them, no other leading zeros.
inline std::string scaledDigits(const Fifteen& f, int decimals) {
    // digits · 10^(exponent − 14), scaled by 10^(decimals + 1): one guard digit.
    const int shift = f.exponent - 14 + decimals + 1;
    std::string scaled = "0";
    if (shift >= 0)
        scaled = f.digits + std::string(static_cast<std::size_t>(shift), '0');
    else if (-shift < 15)
        scaled = f.digits.substr(0, static_cast<std::size_t>(15 + shift));
    const char guard = scaled.back();
    scaled.pop_back();
    if (scaled.empty())
        scaled = "0";
    if (guard >= '5')
        scaled = incremented(scaled);
    while (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(scaled.begin(), '0');
    while (scaled.size() > static_cast<std::size_t>(decimals) + 1 && scaled[0] == '0')
        scaled.erase(scaled.begin());
    return scaled;
}

// v with 15 significant digits, then to `decimals` decimals: "-1234.50", no grouping;
// no minus sign when the rounded value is zero.
inline std::string fixedReference(double v, int decimals) {
    std::string n = scaledDigits(fifteenDigits(v), decimals);
    const bool zero = n.find_first_not_of('0') == std::string::npos;
    if (decimals > 0)
        n.insert(n.size() - static_cast<std::size_t>(decimals), ".");
    return (v < 0 && !zero ? "-" : "") + n;
}

} // namespace kolom::testing
