#include "report/cp1252.h"

namespace kolom {
namespace {

// The code points of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toByte(char32_t cp) noexcept {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    if (cp == 0x202F || cp == 0x2009) {
        return static_cast<char>(0xA0);
    }
    // Some locales write their negative sign as U+2212.
    if (cp == 0x2212) {
        return '-';
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

bool isContinuation(unsigned char b) noexcept {
    return (b & 0xC0) == 0x80;
}

} // namespace

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        // The allowed range of the second byte excludes overlong forms,
        // surrogates and code points above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            lo = lead == 0xE0 ? 0xA0 : 0x80;
            hi = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            lo = lead == 0xF0 ? 0x90 : 0x80;
            hi = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        // A broken sequence counts as one '?' and decoding resumes at the offending byte.
        std::size_t j = i + 1;
        bool valid = true;
        for (int k = 1; k < length; ++k, ++j) {
            const auto b = j < n ? static_cast<unsigned char>(utf8[j]) : 0;
            const bool inRange = k == 1 ? (b >= lo && b <= hi) : isContinuation(b);
            if (j >= n || !inRange) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        out.push_back(valid ? toByte(cp) : '?');
        i = j;
    }
    return out;
}

namespace {

// Bidirectional marks steer the display of a symbol and are no part of it.
std::string withoutDirectionMarks(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        bool skipped = false;
        for (std::string_view mark : {"\u200E", "\u200F", "\u061C"}) {
            if (utf8.substr(i).starts_with(mark)) {
                i += mark.size();
                skipped = true;
                break;
            }
        }
        if (!skipped)
            out += utf8[i++];
    }
    return out;
}

// The symbol as one byte of the code page, or the fallback where it has none.
std::string oneByte(std::string_view utf8, std::string_view fallback) {
    const std::string bytes = utf8ToCp1252(withoutDirectionMarks(utf8));
    return bytes.size() == 1 && bytes != "?" ? bytes : std::string(fallback);
}

} // namespace

NumberStyle toCp1252(const NumberStyle& style) {
    NumberStyle s = style;
    s.decimalSymbol = oneByte(style.decimalSymbol, ".");
    // No grouping stays no grouping.
    if (!style.groupingSymbol.empty())
        s.groupingSymbol = oneByte(style.groupingSymbol, ",");
    s.minusSign = oneByte(style.minusSign, "-");
    // A fallback must not make the two separators alike.
    if (s.groupingSymbol == s.decimalSymbol)
        s.groupingSymbol = std::string(1, s.decimalSymbol == "," ? '.' : ',');
    return s;
}

} // namespace kolom
