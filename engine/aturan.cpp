/*
 * Keeps three constant rule tables and two ways of finding a reduction factor between the kolom
 * and balok values. A caller picks a table with ruleSet; phiReganganTarik reads its strain limit
 * through the table it is handed, while phiBebanAksial takes its load limit as an argument.
 */
#include "engine/aturan.h"

#include "engine/material.h"

namespace kolom {

namespace {

// Falls by 0.05 per 7 above 30: fc = 44 gives 0.75 and 58 gives 0.65, so the line meets the floor
// without a step.
double beta1Lama(double fc) noexcept {
    if (fc <= 30)
        return 0.85;
    if (fc > 58)
        return 0.65;
    return 0.85 - ((fc - 30) * 0.05) / 7;
}

// Just below 55 the line gives about 0.657, so the value drops slightly to 0.65 at 55.
double beta1Kini(double fc) noexcept {
    if (fc <= 28)
        return 0.85;
    if (fc >= 55)
        return 0.65;
    return 0.85 - (0.05 * (fc - 28)) / 7;
}

// The legacy rules have no tension-controlled limit of their own; they get the SNI value.
double batasTetap(double) noexcept {
    return 0.005;
}

// fy = 400 gives 0.005, equal to the fixed limit; fy = 500 gives 0.0055.
double batasLeleh(double fy) noexcept {
    return fy / 200000 + 0.003;
}

constexpr RuleSet LAMA{Aturan::Lama,
                       "lama",
                       "",
                       "&Lama",
                       "actionAturanLama",
                       "Aturan lama: φ menurut beban aksial, β1 dari 30 MPa",
                       beta1Lama,
                       AturanPhi::BebanAksial,
                       batasTetap,
                       false,
                       false,
                       0.8,
                       {0.65, 0.8},
                       false,
                       true,
                       0.8,
                       {0.65, 0.8}};

constexpr RuleSet SNI{Aturan::SNI2847_2019,
                      "SNI 2847:2019",
                      "SNI2847-2019",
                      "&SNI 2847:2019",
                      "actionAturanSNI2847_2019",
                      "φ dari regangan tarik baja terluar, batas terkendali tarik 0,005",
                      beta1Kini,
                      AturanPhi::ReganganTarik,
                      batasTetap,
                      true,
                      true,
                      0.8,
                      {0.65, 0.9},
                      true,
                      false,
                      0.85,
                      {0.75, 0.9}};

// Differs from SNI only in identifier, texts and batasLeleh. Values match the members of RuleSet
// by position.
constexpr RuleSet ACI{Aturan::ACI318_19,
                      "ACI 318-19",
                      "ACI318-19",
                      "A&CI 318-19",
                      "actionAturanACI318_19",
                      "φ dari regangan tarik baja terluar, batas terkendali tarik εty + 0,003",
                      beta1Kini,
                      AturanPhi::ReganganTarik,
                      batasLeleh,
                      true,
                      true,
                      0.8,
                      {0.65, 0.9},
                      true,
                      false,
                      0.85,
                      {0.75, 0.9}};

} // namespace

double phiBebanAksial(double P, double Pbatas, FaktorReduksi f) noexcept {
    if (P > Pbatas)
        return f.kolom;
    // Here 0 < P <= Pbatas, so the divisor is positive. With balok 0.8 and kolom 0.65, half of
    // Pbatas gives 0.725.
    if (P > 0)
        return f.balok - ((f.balok - f.kolom) / Pbatas) * P;
    return f.balok;
}

double phiReganganTarik(const RuleSet& r, double epsT, double fy, FaktorReduksi f) noexcept {
    const double leleh = regLeleh(fy);
    const double batas = r.regBatasTarik(fy);
    // Negated so that a NaN strain also gets the kolom factor.
    if (!(epsT > leleh))
        return f.kolom;
    // Also where a steel yields beyond the limit: the factor then steps at the yield strain.
    if (epsT >= batas)
        return f.balok;
    // Here leleh < epsT < batas, so the divisor is positive. Halfway between them, 0.65 and 0.9
    // give 0.775.
    return f.kolom + ((f.balok - f.kolom) * (epsT - leleh)) / (batas - leleh);
}

const RuleSet& ruleSet(Aturan a) noexcept {
    switch (a) {
    case Aturan::SNI2847_2019:
        return SNI;
    case Aturan::ACI318_19:
        return ACI;
    case Aturan::Lama:
        break;
    }
    // Lama and any value outside the enumerators end here.
    return LAMA;
}

} // namespace kolom
