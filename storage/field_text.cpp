/*
 * Turns the text typed into a field into a double and explains, in Indonesian, any part of it that
 * was not taken at face value. Cleaned text goes through one scanner that splits off the longest
 * numeric prefix, then through one converter that also detects overflow and underflow; the public
 * readers differ in what they strip first and how they report leftovers. Nothing is kept between
 * calls. The style-aware reader rewrites the text to use "." before handing it to the common path,
 * and it decides whether to stop by comparing the wording of the notes that path returns.
 */
#include "storage/field_text.h"

#include "report/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kolom {

namespace {

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The number split into text pieces, so no digit is lost before conversion however long the input
// is. With no digit in either part, consumed is 0 even if a sign or "." was passed.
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
    // end marks the last position known to belong to the number; it moves past "." and past an
    // exponent only once those are accepted. "5." therefore counts two characters, fraction or
    // not.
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
        // The exponent is read ahead with its own index, because an "e" without digits is not part
        // of the number: "12e+" gives consumed 2 and leaves "e+" as the rest.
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

// inRange turns false for overflow and for underflow alike; number then tells them apart, being
// infinite or zero.
struct Value {
    double number = 0;
    bool inRange = true;
};

// Rebuilds a normalised text from the pieces and lets std::from_chars convert it, which does not
// depend on the locale. The sign is left out and applied at the end, since from_chars refuses a
// leading "+"; so "-0" keeps its sign as -0.0.
Value toDouble(const Scan& sc) {
    if (!sc.anyDigit())
        return {};
    // Exponents of more than six digits lie far outside any double either way.
    std::size_t firstExp = sc.expDigits.find_first_not_of('0');
    // Leading zeros go first, so that "e0007" counts as one digit and is not mistaken for a huge
    // exponent. A missing or all-zero exponent becomes "0".
    std::string exp = firstExp == std::string::npos ? "0" : sc.expDigits.substr(firstExp);
    // The cap also keeps std::stoll below from throwing on an exponent of arbitrary length.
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
    // from_chars reports both directions with the same error and does not store a result, so the
    // direction has to be worked out from the digits.
    if (res.ec == std::errc::result_out_of_range) {
        out.inRange = false;
        // Decimal exponent of the leading significant digit decides overflow or underflow.
        const std::string all = sc.intDigits + sc.fracDigits;
        const std::size_t lead = all.find_first_not_of('0');
        if (lead == std::string::npos) {
            v = 0;
        } else {
            // For "1e400" this is 1 - 0 + 400 = 401, so infinity; for "0.001e-400" the digits are
            // "0001", lead is 3, and 1 - 3 - 400 = -402 gives 0.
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
        // The limit is tested only at a byte that starts a UTF-8 character. One begun before the
        // limit is finished, so the result can run a few bytes past it.
        if (out.size() >= most && (ch & 0xC0) != 0x80)
            break;
        if (ch == '\t' || ch == '\n')
            out += ' ';
        else if (ch < 0x20 || ch == 0x7F)
            out += '?';
        else
            out += static_cast<char>(ch);
    }
    // The loop ended early only if text was left over, so a text that fits exactly gets no
    // ellipsis.
    if (i < text.size())
        out += "…";
    return out;
}

} // namespace

// Blanks are dropped even between digits, so "1 000" reads as 1000, and whatever follows the
// number is ignored silently. Callers that must report such things use readFieldText.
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
            // A blank counts as inside only when something stands before it and, through the next
            // non-blank character, after it. " 12 " is thus whole, while "1 2" is not.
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
    // Partial is assumed, and only the last branch below raises it to Whole. The order ranks the
    // reasons: leftover text hides a range problem, which in turn hides a removed blank, so one
    // note is given.
    r.quality = FieldReading::Quality::Partial;
    if (!rest.empty()) {
        // "27,5" leaves ",5" and gets the hint about the decimal point; "27," or "27,x" is
        // reported as plain leftover. bacaIsian compares these note texts, so rewording them here
        // changes which inputs stop.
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

// Quotes the text as typed, blanks included, not the cleaned form that was parsed. An empty field
// also yields a warning, since its quality is Unread.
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

// Unlike the field readers, this strips nothing: " 5", "5 " and "" are all refused, and so are
// "1e400" and "1e-400" for their range.
bool isNumberText(std::string_view text) {
    const Scan sc = scanNumber(text);
    return sc.anyDigit() && sc.consumed == text.size() && toDouble(sc).inRange;
}

namespace {

// The same three characters that readFieldText drops; the two sets must agree, or trimming here
// and parsing there would see different texts.
bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n';
}

// Whether the digits before a "." and the groups after each "." are thousands as the
// style groups them: a first group of one to three digits not led by a zero (unless it
// is all), then groups of exactly three.
bool groupsThousands(std::string_view digits) {
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == '+' || digits[i] == '-'))
        ++i;
    const std::size_t lead = i;
    while (i < digits.size() && isDigit(digits[i]))
        ++i;
    const std::size_t first = i - lead;
    // The length test comes first because it guarantees that digits[lead] exists.
    if (first < 1 || first > 3 || digits[lead] == '0' || i >= digits.size() || digits[i] != '.')
        return false;
    while (i < digits.size() && digits[i] == '.') {
        std::size_t j = i + 1;
        while (j < digits.size() && isDigit(digits[j]))
            ++j;
        if (j - i - 1 != 3)
            return false;
        i = j;
    }
    return i == digits.size() || !isDigit(digits[i]);
}

std::string replaced(std::string_view s, char from, std::string_view to) {
    std::string out;
    for (char ch : s) {
        if (ch == from)
            out += to;
        else
            out += ch;
    }
    return out;
}

std::string shownValue(double v, const NumberStyle& style) {
    return std::isinf(v) ? (v < 0 ? "minus tak hingga" : "tak hingga") : GeneralNumber(v, style);
}

} // namespace

// Applies only to styles where "." groups and another symbol marks decimals; elsewhere a "." has
// one meaning. Outer blanks are trimmed, but a blank inside makes the text fail the character
// test.
bool titikRibuanMeragukan(std::string_view text, const NumberStyle& style) {
    if (style.groupingSymbol != "." || style.decimalSymbol.empty() || style.decimalSymbol == ".")
        return false;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text.find(style.decimalSymbol) == std::string_view::npos && groupsThousands(text) &&
           std::all_of(text.begin(), text.end(),
                       [](char ch) { return isDigit(ch) || ch == '.' || ch == '+' || ch == '-'; });
}

std::optional<std::string> angkaAmbigu(std::string_view text, const NumberStyle& style) {
    std::string_view t = text;
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    const bool pointDecimal = style.decimalSymbol == "." || style.decimalSymbol.empty();
    const char group = pointDecimal ? ',' : '.';
    // Commas are turned into points so that groupsThousands can judge either symbol. The character
    // test runs on the original text, so that under a point-decimal style "3.000" is not taken for
    // a grouped number.
    if (pointDecimal ? !(groupsThousands(replaced(t, ',', ".")) &&
                         std::all_of(t.begin(), t.end(),
                                     [](char ch) {
                                         return isDigit(ch) || ch == ',' || ch == '+' || ch == '-';
                                     }))
                     : !titikRibuanMeragukan(t, style))
        return std::nullopt;
    std::string whole;
    for (char ch : t)
        if (ch != group)
            whole += ch;
    std::string out = "\"" + quoted(t, 24) + "\" ambigu: dapat berarti " + whole;
    // With a single separator both readings are offered: "3,000" may be 3000 or 3.000. "1,234,567"
    // has two, which no decimal reading allows, so only 1234567 is named.
    if (std::count(t.begin(), t.end(), group) == 1)
        out += " atau " + replaced(t, group, pointDecimal ? "." : style.decimalSymbol);
    return out + "; tulis angka yang dimaksud tanpa pemisah ribuan";
}

// Every path sets a value, even when stops is true, so the caller must check stops before using
// it. An empty field warns and gives 0 without stopping.
BacaanIsian bacaIsian(Field f, std::string_view text, const NumberStyle& style) {
    BacaanIsian r;
    const std::string name(fieldName(f));
    const std::string shown = "\"" + quoted(text, 24) + "\"";
    // An empty decimal symbol must take this branch: searching for it further down would match at
    // position 0 of any text.
    if (style.decimalSymbol == "." || style.decimalSymbol.empty()) {
        r.value = parseFieldText(text);
        r.warning = fieldWarning(f, text);
        if (!r.warning)
            return r;
        std::string_view t = text;
        while (!t.empty() && isBlank(t.front()))
            t.remove_prefix(1);
        while (!t.empty() && isBlank(t.back()))
            t.remove_suffix(1);
        // "3,000" is three thousand grouped, or three with a decimal comma: neither is sure.
        if (groupsThousands(replaced(t, ',', ".")) && std::all_of(t.begin(), t.end(), [](char ch) {
                return isDigit(ch) || ch == ',' || ch == '+' || ch == '-';
            })) {
            const std::string digits = replaced(replaced(std::string(t), ',', "."), '.', "");
            std::string advice = "tulis " + digits + " bila yang dimaksud ribuan";
            if (std::count(t.begin(), t.end(), ',') == 1)
                advice += ", atau " + replaced(t, ',', ".") + " bila desimal";
            // Replaces the warning from fieldWarning, which would have said that "3,000" was read
            // as 3. The value itself stays 3.
            r.warning = name + ": " + shown +
                        " ambigu: koma di sini dapat berarti pemisah ribuan atau tanda desimal; " +
                        advice;
            r.stops = true;
            return r;
        }
        // A number read only in part, or text read as 0, is not what was typed.
        const FieldReading read = readFieldText(text);
        // Leftover or unreadable text stops. A removed blank or a number out of range only warns,
        // because there the whole text was still used.
        const bool readPart =
            read.quality == FieldReading::Quality::Unread
                ? read.note != "isian kosong"
                : read.note.rfind("sisa", 0) == 0 || read.note == "pemisah desimal adalah titik";
        if (readPart) {
            *r.warning += "; tulis angka saja, dengan titik sebagai tanda desimal, misalnya 27.5";
            r.stops = true;
        }
        return r;
    }
    const std::string how = "tulis angka saja, dengan koma sebagai tanda desimal, misalnya 27" +
                            style.decimalSymbol + "5";
    // Parses the original text, not the cleaned one, so the value ends at the first character the
    // plain grammar rejects: "1,2,3" gives 1.
    auto stop = [&](std::string why) {
        r.value = parseFieldText(text);
        r.warning = name + ": " + shown + " " + std::move(why);
        r.stops = true;
        return r;
    };

    // Blanks go as in the field parse, and so does a blank the style groups thousands with.
    std::string clean;
    bool blankInside = false;
    bool pendingBlank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isBlank(text[i])) {
            pendingBlank = !clean.empty();
            continue;
        }
        // Settled before the grouping test, so a grouping symbol alone never counts as a blank
        // inside the number, and a text grouped with it can still be read as whole.
        blankInside = blankInside || pendingBlank;
        pendingBlank = false;
        const std::string_view rest = text.substr(i);
        if (!style.groupingSymbol.empty() && style.groupingSymbol != "." &&
            style.groupingSymbol != style.decimalSymbol &&
            (style.groupingSymbol == "\xC2\xA0" || style.groupingSymbol == "\xE2\x80\xAF") &&
            rest.starts_with(style.groupingSymbol)) {
            // The loop's own increment takes the last byte of the symbol.
            i += style.groupingSymbol.size() - 1;
            continue;
        }
        clean += text[i];
    }
    const std::string& decimal = style.decimalSymbol;
    // The decimal symbol becomes "."; where it stands decides what a "." before it is.
    const std::size_t at = clean.find(decimal);
    if (at != std::string::npos && clean.find(decimal, at + decimal.size()) != std::string::npos)
        return stop("memuat lebih dari satu tanda desimal; " + how);
    const bool dotGroups = style.groupingSymbol == ".";
    if (at != std::string::npos) {
        std::string before = clean.substr(0, at);
        if (before.find('.') != std::string::npos) {
            // "3.900,50" passes and becomes "3900.50". Points that do not form thousands, as in
            // "39.00,5", or a style that does not group with ".", leave no sure reading.
            if (!dotGroups || !groupsThousands(before))
                return stop("memakai titik dan koma sekaligus; " + how);
            before = replaced(before, '.', "");
        }
        // A "." after the decimal symbol is left in place: "1,5.3" becomes "1.5.3", of which 1.5
        // is read and ".3" is reported as leftover, which stops.
        clean = before + "." + clean.substr(at + decimal.size());
    } else if (dotGroups) {
        // A "." with three digits after it may be a decimal point or group thousands.
        for (std::size_t i = 0; i < clean.size(); ++i) {
            if (clean[i] != '.' || i == 0 || !isDigit(clean[i - 1]))
                continue;
            // Steps back to the start of the run of digits and points, so a sign or other text
            // before it does not hide the grouping. Only the first "." that follows a digit is
            // examined; "12.5" fails the grouping test and goes on as a decimal.
            std::size_t start = i;
            while (start > 0 && (isDigit(clean[start - 1]) || clean[start - 1] == '.'))
                --start;
            if (groupsThousands(std::string_view(clean).substr(start))) {
                std::size_t end = i + 1;
                while (end < clean.size() && (isDigit(clean[end]) || clean[end] == '.'))
                    ++end;
                const std::string number = clean.substr(start, end - start);
                const std::string whole = replaced(number, '.', "");
                std::string advice = "tulis " + whole + " bila yang dimaksud ribuan";
                if (std::count(number.begin(), number.end(), '.') == 1)
                    advice += ", atau " + replaced(number, '.', decimal) + " bila desimal";
                return stop("ambigu: titik di sini dapat berarti pemisah ribuan atau tanda "
                            "desimal; " +
                            advice);
            }
            break;
        }
    }
    FieldReading read = readFieldText(clean);
    r.value = read.value;
    // clean has no blanks left, so readFieldText cannot notice them; the flag gathered above
    // supplies that note instead.
    if (read.quality == FieldReading::Quality::Whole && blankInside) {
        read.quality = FieldReading::Quality::Partial;
        read.note = "spasi di dalam angka dihapus";
    }
    if (read.quality == FieldReading::Quality::Whole)
        return r;
    const bool readPart =
        read.quality == FieldReading::Quality::Unread
            ? !clean.empty()
            : read.note.rfind("sisa", 0) == 0 || read.note == "pemisah desimal adalah titik";
    std::string note = read.note;
    // That note tells the user to write a point, which would contradict the advice in how for this
    // style.
    if (note == "pemisah desimal adalah titik")
        note = "sisa diabaikan";
    r.warning = name + ": " + shown + " dibaca sebagai " + shownValue(read.value, style) +
                " \u2014 " + note;
    if (readPart) {
        r.warning = *r.warning + "; " + how;
        r.stops = true;
    }
    return r;
}

} // namespace kolom
