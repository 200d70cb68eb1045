#pragma once
// The rule sets of the analysis: the legacy rules and two current codes. Each set is
// one RuleSet value; the analysis asks it, never which set it is.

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

// The code values of the two reduction factors of a rule set: compression-controlled
// (the column factor) and tension-controlled (the beam factor).
struct FaktorReduksi {
    double kolom = 0;
    double balok = 0;
};

// The transverse reinforcement of a column, which sets φ and PnMax under the current rules.
enum class Sengkang {
    Ikat,   // ties
    Spiral, // a spiral
};

// Where a point's reduction factor comes from.
enum class AturanPhi {
    BebanAksial,   // from the nominal axial load against Pbatas
    ReganganTarik, // from the largest tensile bar strain
};

struct RuleSet {
    Aturan id = Aturan::Lama;
    std::string_view name;  // how the window and the report name it
    std::string_view token; // the sixth line of "default.txt"; empty: no line is written
    std::string_view menuText;
    std::string_view menuObject;
    std::string_view menuTip;
    double (*beta1)(double fc) noexcept = nullptr; // depth factor of the stress block
    AturanPhi phi = AturanPhi::BebanAksial;
    // Net tensile strain from which a section is tension-controlled.
    double (*regBatasTarik)(double fy) noexcept = nullptr;
    bool betonTergeser = false;   // bars inside the stress block displace its concrete
    bool titikBatasTarik = false; // the curve gets the tension-controlled point
    double faktorPnMax = 0.8;     // PnMax = faktorPnMax·Po, with ties
    FaktorReduksi kode;           // with ties
    bool namedInReport = false;   // the legacy report and pictures name no rule set
    // The balanced point takes the resultant's magnitude, so that one in tension is
    // mirrored into compression (the legacy rules); else it keeps its sign.
    bool balansMutlak = false;
    // A spiral column: its PnMax factor and code reduction factors. The legacy rules know
    // no spiral and keep the tied values.
    double faktorPnMaxSpiral = 0.8;
    FaktorReduksi kodeSpiral;
};

// The value of a rule set.
const RuleSet& ruleSet(Aturan a) noexcept;

inline double faktorPnMax(const RuleSet& r, Sengkang s) noexcept {
    return s == Sengkang::Spiral ? r.faktorPnMaxSpiral : r.faktorPnMax;
}

inline FaktorReduksi faktorReduksiKode(const RuleSet& r, Sengkang s) noexcept {
    return s == Sengkang::Spiral ? r.kodeSpiral : r.kode;
}

// The reduction factor of a point of nominal axial load P (kN) where φ follows the axial
// load: f.kolom above Pbatas (kN), f.balok at and below zero, linear between.
double phiBebanAksial(double P, double Pbatas, FaktorReduksi f) noexcept;

// The reduction factor where φ follows the net tensile strain epsT of the extreme tension
// steel (tension positive): f.kolom up to the yield strain of fy, f.balok from the rule
// set's tension-controlled limit on, linear in epsT between.
double phiReganganTarik(const RuleSet& r, double epsT, double fy, FaktorReduksi f) noexcept;

// How the window and the report name a rule set: "lama", "SNI 2847:2019", "ACI 318-19".
inline std::string_view aturanName(Aturan a) noexcept {
    return ruleSet(a).name;
}

// The value of the sixth line of "default.txt"; empty for the legacy rules, which write no line.
inline std::string_view aturanToken(Aturan a) noexcept {
    return ruleSet(a).token;
}

// The rule set a sixth-line value names, if any.
inline std::optional<Aturan> aturanFromToken(std::string_view token) noexcept {
    for (Aturan a : ALL_ATURAN)
        if (!aturanToken(a).empty() && token == aturanToken(a))
            return a;
    return std::nullopt;
}

inline FaktorReduksi faktorReduksiKode(Aturan a) noexcept {
    return ruleSet(a).kode;
}

} // namespace kolom
