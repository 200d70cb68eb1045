#include "storage/field_text.h"

#include "report/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kolom {

namespace {

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

struct Scan {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    bool expNegative = false;
    std::string expDigits;
    std::size_t consumed = 0; // characters of the number, sign included
    bool anyDigit() const { return !intDigits.empty() || !fracDigits.empty(); }
};

// Reads the longest prefix of the number grammar.
Scan scanNumber(std::string_view s) {
    Scan r;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        r.negative = s[i] == '-';
        ++i;
    }
    while (i < s.size() && isDigit(s[i]))
        r.intDigits += s[i++];
    std::size_t end = i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            r.fracDigits += s[i++];
        end = i;
    }
    if (!r.anyDigit()) {
        r.consumed = 0;
        return r;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        std::string digits;
        while (j < s.size() && isDigit(s[j]))
            digits += s[j++];
        if (!digits.empty()) {
            r.expNegative = expNegative;
            r.expDigits = std::move(digits);
            end = j;
        }
    }
    r.consumed = end;
    return r;
}

struct Value {
    double number = 0;
    bool inRange = true;
};

Value toDouble(const Scan& sc) {
    if (!sc.anyDigit())
        return {};
    // Exponents of more than six digits lie far outside any double either way.
    std::size_t firstExp = sc.expDigits.find_first_not_of('0');
    std::string exp = firstExp == std::string::npos ? "0" : sc.expDigits.substr(firstExp);
    if (exp.size() > 6)
        exp = "999999";
    std::string text = sc.intDigits.empty() ? "0" : sc.intDigits;
    if (!sc.fracDigits.empty())
        text += "." + sc.fracDigits;
    text += sc.expNegative ? "e-" : "e";
    text += exp;

    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    Value out;
    if (res.ec == std::errc::result_out_of_range) {
        out.inRange = false;
        // Decimal exponent of the leading significant digit decides overflow or underflow.
        const std::string all = sc.intDigits + sc.fracDigits;
        const std::size_t lead = all.find_first_not_of('0');
        if (lead == std::string::npos) {
            v = 0;
        } else {
            const long long magnitude = static_cast<long long>(sc.intDigits.size()) -
                                        static_cast<long long>(lead) +
                                        (sc.expNegative ? -1 : 1) * std::stoll(exp);
            v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    out.number = sc.negative ? -v : v;
    return out;
}

// A text as a warning quotes it: at most `most` bytes, cut between characters,
// with blanks shown as spaces and other control characters as "?".
std::string quoted(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (out.size() >= most && (ch & 0xC0) != 0x80)
            break;
        if (ch == '\t' || ch == '\n')
            out += ' ';
        else if (ch < 0x20 || ch == 0x7F)
            out += '?';
        else
            out += static_cast<char>(ch);
    }
    if (i < text.size())
        out += "…";
    return out;
}

} // namespace

double parseFieldText(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char ch : text) {
        if (ch != ' ' && ch != '\t' && ch != '\n')
            clean += ch;
    }
    return toDouble(scanNumber(clean)).number;
}

FieldReading readFieldText(std::string_view text) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; };
    std::string clean;
    bool blankInside = false;
    bool pendingBlank = false;
    for (char ch : text) {
        if (blank(ch)) {
            pendingBlank = !clean.empty();
            continue;
        }
        blankInside = blankInside || pendingBlank;
        pendingBlank = false;
        clean += ch;
    }
    const Scan sc = scanNumber(clean);
    const Value v = toDouble(sc);
    FieldReading r;
    r.value = v.number;
    if (!sc.anyDigit()) {
        r.quality = FieldReading::Quality::Unread;
        r.note = clean.empty() ? "isian kosong" : "bukan bilangan";
        return r;
    }
    const std::string_view rest = std::string_view(clean).substr(sc.consumed);
    r.quality = FieldReading::Quality::Partial;
    if (!rest.empty()) {
        if (rest.size() > 1 && rest[0] == ',' && isDigit(rest[1]))
            r.note = "pemisah desimal adalah titik";
        else
            r.note = "sisa \"" + quoted(rest, 16) + "\" diabaikan";
    } else if (!v.inRange) {
        r.note = std::isinf(v.number) ? "melampaui jangkauan bilangan"
                                      : "terlalu kecil, dibaca sebagai 0";
    } else if (blankInside) {
        r.note = "spasi di dalam angka dihapus";
    } else {
        r.quality = FieldReading::Quality::Whole;
    }
    return r;
}

std::optional<std::string> fieldWarning(Field f, std::string_view text) {
    const FieldReading r = readFieldText(text);
    if (r.quality == FieldReading::Quality::Whole)
        return std::nullopt;
    const std::string shown = quoted(text, 24);
    const std::string value = std::isinf(r.value)
                                  ? (r.value < 0 ? "minus tak hingga" : "tak hingga")
                                  : GeneralNumber(r.value, NumberStyle::reference());
    return std::string(fieldName(f)) + ": \"" + shown + "\" dibaca sebagai " + value + " — " +
           r.note;
}

bool isNumberText(std::string_view text) {
    const Scan sc = scanNumber(text);
    return sc.anyDigit() && sc.consumed == text.size() && toDouble(sc).inRange;
}

} // namespace kolom
