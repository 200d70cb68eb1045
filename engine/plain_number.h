#pragma once
// Numbers as messages and machine-readable files write them: "." as decimal point
// and no grouping, whatever the locale.

#include <charconv>
#include <string>

namespace kolom {

// The shortest text that reads back as v, e.g. "0.65" or "1e+300".
inline std::string shortestText(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// v rounded to `decimals` decimals; "?" where the text would not fit.
inline std::string fixedText(double v, int decimals) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return res.ec == std::errc{} ? std::string(buf, res.ptr) : std::string("?");
}

} // namespace kolom
