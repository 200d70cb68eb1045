#include "engine/material.h"

namespace kolom {

double Beta1(double fc) noexcept {
    if (fc <= 30)
        return 0.85;
    if (fc > 58)
        return 0.65;
    return 0.85 - ((fc - 30) * 0.05) / 7;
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
