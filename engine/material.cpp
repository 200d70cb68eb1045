/*
 * Steel and concrete laws, with the code-dependent values taken from the rule set; the
 * one-argument Beta1 is fixed to the legacy rules.
 */
#include "engine/material.h"

namespace kolom {

double Beta1(double fc) noexcept {
    return ruleSet(Aturan::Lama).beta1(fc);
}

double Beta1(double fc, Aturan aturan) noexcept {
    return ruleSet(aturan).beta1(fc);
}

double regLeleh(double fy) noexcept {
    return fy / ES;
}

double regBatasTarik(double fy, Aturan aturan) noexcept {
    return ruleSet(aturan).regBatasTarik(fy);
}

double fSteel(double reg, double fy) noexcept {
    // Expects a strain magnitude: only the upper side is capped at fy.
    if (reg < fy / ES)
        return ES * reg;
    return fy;
}

Blok BlokDesakRodidize(double a, double h, double b, double fc) noexcept {
    const double depth = a > h ? h : a;
    return Blok{((depth * b) * 0.85) * fc, depth / 2};
}

} // namespace kolom
