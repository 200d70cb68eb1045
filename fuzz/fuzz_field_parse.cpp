// Any text → parseFieldText and isNumberText agree with a slow second reading of
// the same grammar: a state machine finds the numeric prefix, strtod in the "C"
// locale converts it exactly (±infinity beyond the double range, ±0 below it).

#include "check.h"
#include "storage/field_text.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using kolom::fuzz::disagree;

enum class State { Start, Sign, Int, Point, Frac, E, ESign, Exp, Stop };

struct Prefix {
    std::string text; // the accepted prefix, sign included
    bool anyDigit = false;
    bool allZero = true; // every mantissa digit is 0
    std::size_t length = 0;
};

// Longest prefix in an accepting state: a mantissa digit read, and an exponent
// only when it has a digit.
Prefix acceptedPrefix(const std::string& s) {
    Prefix p;
    State st = State::Start;
    bool mantissaDigit = false;
    bool zeros = true;
    for (std::size_t i = 0; i < s.size() && st != State::Stop; ++i) {
        const char ch = s[i];
        const bool digit = ch >= '0' && ch <= '9';
        const bool e = ch == 'e' || ch == 'E';
        const bool sign = ch == '+' || ch == '-';
        State next = State::Stop;
        switch (st) {
        case State::Start:
            next = sign ? State::Sign : digit ? State::Int : ch == '.' ? State::Point : State::Stop;
            break;
        case State::Sign:
            next = digit ? State::Int : ch == '.' ? State::Point : State::Stop;
            break;
        case State::Int:
            next = digit ? State::Int : ch == '.' ? State::Point : e ? State::E : State::Stop;
            break;
        case State::Point:
        case State::Frac:
            next = digit ? State::Frac : (e && mantissaDigit) ? State::E : State::Stop;
            break;
        case State::E:
            next = sign ? State::ESign : digit ? State::Exp : State::Stop;
            break;
        case State::ESign:
        case State::Exp:
            next = digit ? State::Exp : State::Stop;
            break;
        case State::Stop:
            break;
        }
        if (next == State::Stop)
            break;
        st = next;
        if ((st == State::Int || st == State::Frac) && digit) {
            mantissaDigit = true;
            zeros = zeros && ch == '0';
        }
        const bool accepting = mantissaDigit && (st == State::Int || st == State::Point ||
                                                 st == State::Frac || st == State::Exp);
        if (accepting) {
            p.length = i + 1;
            p.anyDigit = true;
            p.allZero = zeros;
        }
    }
    p.text = s.substr(0, p.length);
    return p;
}

std::string bitsText(double v) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx)", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return buf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string clean;
    for (char ch : text)
        if (std::string_view(" \t\n").find(ch) == std::string_view::npos)
            clean.push_back(ch);
    const Prefix p = acceptedPrefix(clean);
    double expected = 0;
    if (p.anyDigit)
        expected = std::strtod(p.text.c_str(), nullptr);

    const double got = kolom::parseFieldText(text);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected))
        disagree("parseFieldText(\"" + text + "\")", bitsText(got), bitsText(expected));

    // The whole raw text one number, neither overflowing nor vanishing to zero.
    const Prefix whole = acceptedPrefix(text);
    bool number = whole.anyDigit && whole.length == text.size();
    if (number) {
        const double v = std::strtod(whole.text.c_str(), nullptr);
        number = std::isfinite(v) && (v != 0 || whole.allZero);
    }
    if (kolom::isNumberText(text) != number)
        disagree("isNumberText(\"" + text + "\")", number ? "false" : "true",
                 number ? "true" : "false");
    return 0;
}
