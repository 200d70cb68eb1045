#include "engine/material.h"

namespace kolom {

double Beta1(double fc) noexcept {
    if (fc <= 30)
        return 0.85;
    if (fc > 58)
        return 0.65;
    return 0.85 - ((fc - 30) * 0.05) / 7;
}

double Beta1(double fc, Aturan aturan) noexcept {
    if (aturan == Aturan::Lama)
        return Beta1(fc);
    if (fc <= 28)
        return 0.85;
    if (fc >= 55)
        return 0.65;
    return 0.85 - (0.05 * (fc - 28)) / 7;
}

double regLeleh(double fy) noexcept {
    return fy / ES;
}

double regBatasTarik(double fy, Aturan aturan) noexcept {
    if (aturan == Aturan::ACI318_19)
        return regLeleh(fy) + 0.003;
    return 0.005;
}

double fSteel(double reg, double fy) noexcept {
    if (reg < fy / ES)
        return ES * reg;
    return fy;
}

Blok BlokDesakRodidize(double a, double h, double b, double fc) noexcept {
    const double depth = a > h ? h : a;
    return Blok{((depth * b) * 0.85) * fc, depth / 2};
}

} // namespace kolom
