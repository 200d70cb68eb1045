#pragma once
// The rule sets of the analysis: the legacy rules and two current codes.

#include <array>
#include <optional>
#include <string_view>

namespace kolom {

enum class Aturan {
    Lama,         // the legacy rules, the default
    SNI2847_2019, // SNI 2847:2019
    ACI318_19,    // ACI 318-19
};

inline constexpr std::array<Aturan, 3> ALL_ATURAN = {Aturan::Lama, Aturan::SNI2847_2019,
                                                     Aturan::ACI318_19};

// How the window and the report name a rule set: "lama", "SNI 2847:2019", "ACI 318-19".
constexpr std::string_view aturanName(Aturan a) noexcept {
    switch (a) {
    case Aturan::SNI2847_2019:
        return "SNI 2847:2019";
    case Aturan::ACI318_19:
        return "ACI 318-19";
    case Aturan::Lama:
        break;
    }
    return "lama";
}

// The value of the sixth line of "default.txt"; empty for the legacy rules, which write no line.
constexpr std::string_view aturanToken(Aturan a) noexcept {
    switch (a) {
    case Aturan::SNI2847_2019:
        return "SNI2847-2019";
    case Aturan::ACI318_19:
        return "ACI318-19";
    case Aturan::Lama:
        break;
    }
    return "";
}

// The rule set a sixth-line value names, if any.
constexpr std::optional<Aturan> aturanFromToken(std::string_view token) noexcept {
    for (Aturan a : ALL_ATURAN)
        if (a != Aturan::Lama && token == aturanToken(a))
            return a;
    return std::nullopt;
}

// The code values of the two reduction factors of a rule set: compression-controlled
// (the column factor) and tension-controlled (the beam factor).
struct FaktorReduksi {
    double kolom = 0;
    double balok = 0;
};

constexpr FaktorReduksi faktorReduksiKode(Aturan a) noexcept {
    if (a == Aturan::Lama)
        return {0.65, 0.8};
    return {0.65, 0.9};
}

} // namespace kolom
