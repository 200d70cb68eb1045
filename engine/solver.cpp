#include "engine/solver.h"

#include "engine/material.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace kolom {

namespace {

struct Sums {
    double force;
    double moment;
};

// The concrete that bars inside the stress block displace. Under the legacy rules
// no bar displaces any (stress 0); the current rules deduct 0.85·fc over the part of each
// bar's circle that lies inside the block.
struct Geser {
    double edge = 0;   // mm, depth of the block, unclamped
    double stress = 0; // MPa
    double r = 0;      // mm, the bars' radius
    bool active = false;
};

Geser geserAt(double a, const DataKolom& d) noexcept {
    if (!ruleSet(d.aturan).betonTergeser)
        return {};
    return Geser{a, 0.85 * d.fc, d.dia / 2, true};
}

// Strain magnitude and force (tension positive) of one layer at the trial depth c.
// The steel law is applied inline with the yield strain computed once per pass;
// the values are those of fSteel.
struct LayerState {
    double reg;
    double gaya;
};

inline LayerState layerAt(double c, double fy, double yieldStrain, const Geser& g,
                          const Lapis& l) noexcept {
    auto stress = [&](double reg) { return reg < yieldStrain ? ES * reg : fy; };
    if (l.yLapis > c) {
        const double reg = (REGANGAN_BETON * (l.yLapis - c)) / c;
        return {reg, stress(reg) * l.AsLapis};
    }
    const double reg = (REGANGAN_BETON * (c - l.yLapis)) / c;
    // A bar wholly inside the block keeps the whole deduction at its centre.
    if (g.active && l.yLapis + g.r <= g.edge)
        return {reg, -(stress(reg) - g.stress) * l.AsLapis};
    return {reg, -stress(reg) * l.AsLapis};
}

// Whether the block's edge runs through the layer's bars.
inline bool acrossEdge(const Geser& g, const Lapis& l) noexcept {
    return g.active && l.yLapis - g.r < g.edge && !(l.yLapis + g.r <= g.edge);
}

// The displaced part of the bars' circles of a layer across the block's edge: its force
// (tension positive) and its moment about the compression face, at the part's centroid.
// Out of line, so that the layer loops stay small.
[[gnu::noinline]] std::pair<double, double> segmentOf(const Geser& g, const Lapis& l) noexcept {
    const BagianBatang part = bagianBatang(g.r, g.edge - (l.yLapis - g.r));
    const double geser = (g.stress * l.AsLapis) * part.fraksi;
    return {geser, geser * (l.yLapis - part.geser)};
}

// Strains and forces of every layer for the trial depth c, added to the running sums. The
// loop without displaced concrete makes no call, so that its sums stay in registers.
template <bool Tergeser>
Sums layerPassOf(double c, double fy, const Geser& g, const std::vector<Lapis>& layers,
                 std::vector<LayerResult>& out, Sums sums) {
    const double yieldStrain = fy / ES;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerState st = layerAt(c, fy, yieldStrain, g, layers[i]);
        out[i].regLapis = st.reg;
        if (Tergeser && acrossEdge(g, layers[i])) {
            const auto [df, dm] = segmentOf(g, layers[i]);
            const double gaya = st.gaya + df;
            out[i].gayaLapis = gaya;
            sums.force = sums.force + gaya;
            sums.moment = sums.moment + (st.gaya * layers[i].yLapis + dm);
            continue;
        }
        out[i].gayaLapis = st.gaya;
        sums.force = sums.force + st.gaya;
        sums.moment = sums.moment + st.gaya * layers[i].yLapis;
    }
    return sums;
}

Sums layerPass(double c, double fy, const Geser& g, const std::vector<Lapis>& layers,
               std::vector<LayerResult>& out, Sums sums) {
    return g.active ? layerPassOf<true>(c, fy, g, layers, out, sums)
                    : layerPassOf<false>(c, fy, g, layers, out, sums);
}

// The sums of layerPass without keeping the layers.
template <bool Tergeser>
Sums layerSumsOf(double c, double fy, const Geser& g, const std::vector<Lapis>& layers,
                 Sums sums) noexcept {
    const double yieldStrain = fy / ES;
    for (const Lapis& l : layers) {
        const double gaya = layerAt(c, fy, yieldStrain, g, l).gaya;
        if (Tergeser && acrossEdge(g, l)) {
            const auto [df, dm] = segmentOf(g, l);
            sums.force = sums.force + (gaya + df);
            sums.moment = sums.moment + (gaya * l.yLapis + dm);
            continue;
        }
        sums.force = sums.force + gaya;
        sums.moment = sums.moment + gaya * l.yLapis;
    }
    return sums;
}

Sums layerSums(double c, double fy, const Geser& g, const std::vector<Lapis>& layers,
               Sums sums) noexcept {
    return g.active ? layerSumsOf<true>(c, fy, g, layers, sums)
                    : layerSumsOf<false>(c, fy, g, layers, sums);
}

std::vector<LayerResult> freshLayers(const std::vector<Lapis>& layers) {
    std::vector<LayerResult> out(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        out[i].yLapis = layers[i].yLapis;
        out[i].AsLapis = layers[i].AsLapis;
    }
    return out;
}

std::string kiloNewton(double newton) {
    return fixedText(newton / 1000, 1);
}

// The root lies in 0 … 3·h when the residual is negative at 3·h and positive as c
// approaches 0, where every layer yields in tension and the block vanishes.
void checkBracket(double Pn, const DataKolom& d, const std::vector<Lapis>& layers,
                  std::vector<LayerResult>& scratch) {
    const double top = 3 * d.h;
    const double a = Beta1(d.fc, d.aturan) * top;
    const Blok blok = BlokDesakRodidize(a, d.h, d.b, d.fc);
    const double residualAtTop =
        layerPass(top, d.fy, geserAt(a, d), layers, scratch, {Pn - blok.Cc, 0}).force;
    double yieldTension = 0;
    for (const Lapis& l : layers)
        yieldTension = yieldTension + d.fy * l.AsLapis;
    auto load = [Pn] {
        return "beban aksial Pn = " + kiloNewton(Pn) +
               " kN tidak mempunyai garis netral antara c = 0 dan c = 3·h.";
    };
    // At c = 3·h every layer is strained to 0.002 at least, so up to fy = 400 MPa the
    // whole section yields and holds 0.8·Po; a load beyond it means a steel that
    // cannot reach its yield stress there.
    if (!(residualAtTop < 0))
        throw Refusal({std::string(fieldLabel(Field::fy)) +
                       ": terlalu besar untuk penampang ini; " + load()});
    if (!(Pn > -yieldTension))
        throw Refusal({std::string(fieldLabel(Field::dia)) + " dan " +
                       std::string(fieldLabel(Field::fy)) +
                       ": tulangan terlalu lemah untuk menahan beban ini; " + load()});
}

double deepestStrain(double c, const std::vector<Lapis>& layers) noexcept {
    const double deepest = layers.empty() ? c : layers.back().yLapis;
    return (REGANGAN_BETON * (deepest - c)) / c;
}

// The point at the neutral-axis depth c, solved directly; Pn keeps its sign.
Solution atDepth(double c, const DataKolom& d, const std::vector<Lapis>& layers) {
    Solution s;
    s.layers = freshLayers(layers);
    const double a = Beta1(d.fc, d.aturan) * c;
    const Blok blok = BlokDesakRodidize(a, d.h, d.b, d.fc);
    const Sums sums =
        layerPass(c, d.fy, geserAt(a, d), layers, s.layers, {-blok.Cc, -blok.Cc * blok.y0});
    s.c = c;
    s.Cc = blok.Cc;
    s.y0 = blok.y0;
    s.Pn = -sums.force;
    s.Mn = sums.moment + (s.Pn * d.h) / 2;
    s.epsT = deepestStrain(c, layers);
    return s;
}

} // namespace

Segmen segmenLingkaran(double r, double h) noexcept {
    if (!(h > 0) || !(r > 0))
        return {};
    if (h >= 2 * r)
        return {std::numbers::pi * (r * r), 0};
    // x is the segment's central angle; x − sin x loses its digits to cancellation for small
    // x, so there it comes from its series.
    const double q = std::sqrt(h / (2 * r)); // the sine of a quarter of x
    const double x = 4 * std::asin(q);
    double xs;
    if (x < 0.25) {
        const double x2 = x * x;
        double term = (x * x2) / 6;
        xs = 0;
        for (int k = 0; k < 6; ++k) {
            xs += term;
            term *= -x2 / ((2 * k + 4) * (2 * k + 5));
        }
    } else {
        // sin x from the quarter angle's sine: no second trigonometric call.
        const double s2 = 2 * q * std::sqrt(1 - q * q), c2 = 1 - 2 * q * q;
        xs = x - 2 * s2 * c2;
    }
    const double half = std::sqrt(h * (2 * r - h));
    return {((r * r) / 2) * xs, (2.0 / 3) * ((half * half) * half)};
}

BagianBatang bagianBatang(double r, double h) noexcept {
    if (!(r > 0))
        return {h > 0 ? 1.0 : 0.0, 0};
    const Segmen part = segmenLingkaran(r, h);
    if (!(part.luas > 0))
        return {};
    return {part.luas / (std::numbers::pi * (r * r)), part.momen / part.luas};
}

namespace {

struct Blok2 {
    double luas = 0; // mm²
    double sx = 0;   // mm³, first moment about the y axis (Σ x·dA)
    double sy = 0;   // mm³, first moment about the x axis (Σ y·dA)
};

// The part of the outline with u·p ≥ edge. Clipping a polygon by one half-plane keeps its
// area and first moments exact also when the outline is not convex: the pieces the cut
// separates are joined only by edges of no area along the cut.
// The cut line's crossings, for the derivatives of the block: with s = u'·p along the line
// (u' = (uy, −ux)), the sums of σ·s, σ·s²/2 and σ·s³/3 over the outline's edges that cross
// it, σ = +1 where an edge enters the block and −1 where it leaves. For an outline turning
// counter-clockwise they are the integrals of 1, s and s² along the chord.
struct Potong {
    double s1 = 0, s2 = 0, s3 = 0;
};

Blok2 blokPoligon(const std::vector<Titik2>& outline, double ux, double uy, double edge,
                  Potong* potong = nullptr) noexcept {
    Blok2 out;
    const std::size_t n = outline.size();
    if (n < 3)
        return out;
    Titik2 first{}, prev{};
    bool any = false;
    double area2 = 0, sx = 0, sy = 0;
    auto emit = [&](Titik2 p) {
        if (!any) {
            first = p;
            any = true;
        } else {
            const double cross = prev.x * p.y - p.x * prev.y;
            area2 += cross;
            sx += (prev.x + p.x) * cross;
            sy += (prev.y + p.y) * cross;
        }
        prev = p;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const Titik2& p = outline[k];
        const Titik2& q = outline[(k + 1) % n];
        const double dp = ux * p.x + uy * p.y - edge;
        const double dq = ux * q.x + uy * q.y - edge;
        if (dp >= 0)
            emit(p);
        if ((dp >= 0) != (dq >= 0)) {
            const double t = dp / (dp - dq);
            const Titik2 x{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            emit(x);
            if (potong) {
                const double along = uy * x.x - ux * x.y;
                const double sign = dq >= 0 ? 1.0 : -1.0;
                potong->s1 += sign * along;
                potong->s2 += sign * (along * along) / 2;
                potong->s3 += sign * (along * along * along) / 3;
            }
        }
    }
    if (!any)
        return out;
    emit(first);
    if (area2 > 0)
        out = Blok2{area2 / 2, sx / 6, sy / 6};
    return out;
}

} // namespace

double seratTerluar(const Section& s, double sudut) noexcept {
    const double ux = std::sin(sudut);
    const double uy = std::cos(sudut);
    if (s.bentuk == Bentuk::Bulat)
        return s.D / 2;
    if (s.bentuk == Bentuk::Persegi && !s.layers.empty())
        return std::fabs(ux) * (s.b / 2) + std::fabs(uy) * (s.h / 2);
    double top = -std::numeric_limits<double>::infinity();
    for (const Titik2& p : s.outline)
        top = std::max(top, ux * p.x + uy * p.y);
    return top;
}

namespace {

// The forces of the plane, and with Turunan their derivatives by the angle and the depth.
// One body for both, so that the values are the same to the bit.
template <bool Turunan>
void gayaUmum(const Section& s, const DataKolom& d, double sudut, double c, GayaBidang& g,
              TurunanGaya* dSudut, TurunanGaya* dC) noexcept {
    const double ux = std::sin(sudut);
    const double uy = std::cos(sudut);
    const double top = seratTerluar(s, sudut); // u·p at the extreme fibre
    const double beta = Beta1(d.fc, d.aturan);
    const double a = beta * c;
    const double stress = 0.85 * d.fc;
    // ∂top/∂sudut: u'·p of the extreme point, u' = ∂u/∂sudut = (uy, −ux).
    double dTop = 0;
    if constexpr (Turunan) {
        if (s.bentuk == Bentuk::Persegi && !s.layers.empty()) {
            dTop = (ux < 0 ? -1.0 : 1.0) * uy * (s.b / 2) - (uy < 0 ? -1.0 : 1.0) * ux * (s.h / 2);
        } else if (s.bentuk != Bentuk::Bulat) {
            double best = -std::numeric_limits<double>::infinity();
            for (const Titik2& p : s.outline)
                if (const double v = ux * p.x + uy * p.y; v > best)
                    best = v, dTop = uy * p.x - ux * p.y;
        }
    }
    if (s.bentuk == Bentuk::Bulat) {
        const double R = s.D / 2;
        const Segmen blok = segmenLingkaran(R, std::min(a, s.D));
        if (blok.luas > 0) {
            const double Cc = blok.luas * stress;
            const double arm = blok.momen / blok.luas;
            g.Pn = Cc;
            g.Mnx = Cc * (uy * arm);
            g.Mny = Cc * (ux * arm);
            if constexpr (Turunan) {
                // The segment grows by its chord, its moment by the chord at R − h.
                const double h = std::min(a, s.D);
                const double chord = a < s.D ? 2 * std::sqrt(std::max(h * (2 * R - h), 0.0)) : 0;
                const double dA = stress * chord * beta, dM = stress * chord * (R - h) * beta;
                const double M = stress * blok.momen;
                *dC = {dA, uy * dM, ux * dM, 0};
                *dSudut = {0, -ux * M, uy * M, 0};
            }
        }
    } else {
        Potong cut;
        const Blok2 blok = blokPoligon(s.outline, ux, uy, top - a, Turunan ? &cut : nullptr);
        if (blok.luas > 0) {
            const double Cc = blok.luas * stress;
            g.Pn = Cc;
            g.Mnx = Cc * (blok.sy / blok.luas);
            g.Mny = Cc * (blok.sx / blok.luas);
            if constexpr (Turunan) {
                // The cut line is p = e·u + s·u'. Raising e takes off a strip along the
                // chord; turning the line about the origin adds s·dθ across it.
                const double e = top - a;
                const double byE[3] = {-cut.s1, -(e * ux * cut.s1 + uy * cut.s2),
                                       -(e * uy * cut.s1 - ux * cut.s2)};
                const double byT[3] = {cut.s2, e * ux * cut.s2 + uy * cut.s3,
                                       e * uy * cut.s2 - ux * cut.s3};
                *dC = {stress * byE[0] * -beta, stress * byE[2] * -beta, stress * byE[1] * -beta,
                       0};
                *dSudut = {stress * (byT[0] + byE[0] * dTop), stress * (byT[2] + byE[2] * dTop),
                           stress * (byT[1] + byE[1] * dTop), 0};
            }
        }
    }
    const double yieldStrain = d.fy / ES;
    const bool geser = ruleSet(d.aturan).betonTergeser;
    double deepest = -std::numeric_limits<double>::infinity();
    double dDeepest = 0;
    // The elastic bars' stress by the depth and by the bar's depth; the bars' sums apart.
    const double elasticC = (ES * REGANGAN_BETON) / (c * c);
    const double elasticT = -(ES * REGANGAN_BETON) / c;
    TurunanGaya bc, bt;
    for (const Tulangan& t : s.bars) {
        const double depth = top - (ux * t.x + uy * t.y);
        const double dDepth = Turunan ? dTop - (uy * t.x - ux * t.y) : 0;
        if (depth > deepest)
            dDeepest = dDepth;
        deepest = std::max(deepest, depth);
        const double reg = (REGANGAN_BETON * (c - depth)) / c; // compression positive
        const double mag = std::fabs(reg);
        double sigma = mag < yieldStrain ? ES * mag : d.fy;
        if (reg < 0)
            sigma = -sigma;
        const double r = t.dia / 2;
        if (geser && depth + r <= a) {
            sigma -= stress;
        } else if (geser && depth - r < a) {
            // The displaced part acts at its own centroid, off the bar's centre.
            const BagianBatang part = bagianBatang(r, a - (depth - r));
            const double f = -(stress * part.fraksi) * t.As;
            g.Pn += f;
            g.Mnx += f * (t.y + uy * part.geser);
            g.Mny += f * (t.x + ux * part.geser);
            if constexpr (Turunan) {
                if (r > 0) {
                    // By the height h = a − depth + r of the part: its area grows by its
                    // chord, its moment about the centre by the chord at r − h.
                    const double h = a - (depth - r);
                    const double chord = 2 * std::sqrt(std::max(h * (2 * r - h), 0.0));
                    const double k = (stress * t.As) / (std::numbers::pi * (r * r));
                    const double M = part.geser * part.fraksi * (std::numbers::pi * (r * r));
                    const double dA = -k * chord, dM = -k * chord * (r - h);
                    auto add = [&](TurunanGaya& to, double dh, double dUx, double dUy) {
                        to.Pn += dA * dh;
                        to.Mnx += (dA * t.y + uy * dM) * dh - k * M * dUy;
                        to.Mny += (dA * t.x + ux * dM) * dh - k * M * dUx;
                    };
                    add(bc, beta, 0, 0);
                    add(bt, -dDepth, uy, -ux);
                }
            }
        }
        const double f = sigma * t.As;
        g.Pn += f;
        g.Mnx += f * t.y;
        g.Mny += f * t.x;
        if constexpr (Turunan) {
            if (mag < yieldStrain) {
                const double kC = (elasticC * t.As) * depth;
                const double kT = (elasticT * t.As) * dDepth;
                bc.Pn += kC, bc.Mnx += kC * t.y, bc.Mny += kC * t.x;
                bt.Pn += kT, bt.Mnx += kT * t.y, bt.Mny += kT * t.x;
            }
        }
    }
    g.epsT = s.bars.empty() ? 0 : (REGANGAN_BETON * (deepest - c)) / c;
    if constexpr (Turunan) {
        dC->Pn += bc.Pn, dC->Mnx += bc.Mnx, dC->Mny += bc.Mny;
        dSudut->Pn += bt.Pn, dSudut->Mnx += bt.Mnx, dSudut->Mny += bt.Mny;
        if (!s.bars.empty()) {
            dC->epsT = -(REGANGAN_BETON * deepest) / (c * c);
            dSudut->epsT = (REGANGAN_BETON * dDeepest) / c;
        }
    }
}

} // namespace

GayaBidang gayaBidang(const Section& s, const DataKolom& d, double sudut, double c) noexcept {
    if (sudut == 0 && !s.layers.empty()) {
        const Resultant r = gayaDalam(c, d, s.layers);
        return GayaBidang{r.Pn, r.Mn, 0, r.epsT};
    }
    GayaBidang g;
    gayaUmum<false>(s, d, sudut, c, g, nullptr, nullptr);
    return g;
}

GayaTurunan gayaBidangTurunan(const Section& s, const DataKolom& d, double sudut,
                              double c) noexcept {
    GayaTurunan out;
    gayaUmum<true>(s, d, sudut, c, out.g, &out.dSudut, &out.dC);
    // The layers' sum, where gayaBidang takes it, keeps the values equal to gayaBidang's.
    if (sudut == 0 && !s.layers.empty())
        out.g = gayaBidang(s, d, sudut, c);
    return out;
}

Resultant gayaDalam(double c, const DataKolom& d, const std::vector<Lapis>& layers) noexcept {
    const double a = Beta1(d.fc, d.aturan) * c;
    const Blok blok = BlokDesakRodidize(a, d.h, d.b, d.fc);
    const Sums sums = layerSums(c, d.fy, geserAt(a, d), layers, {-blok.Cc, -blok.Cc * blok.y0});
    Resultant r;
    r.c = c;
    r.Pn = -sums.force;
    r.Mn = sums.moment + (r.Pn * d.h) / 2;
    r.epsT = deepestStrain(c, layers);
    return r;
}

Solution iterasi_cariM(double Pn, const DataKolom& d, const std::vector<Lapis>& layers) {
    Solution s;
    s.Pn = Pn;
    s.layers = freshLayers(layers);
    checkBracket(Pn, d, layers, s.layers);
    const double beta = Beta1(d.fc, d.aturan);
    double upper = 3 * d.h;
    double lower = 0;
    double previous = -1;
    // Under the current rules the section's compression drops by 0.85·fc·As where the
    // block's edge passes a layer. The residual then jumps up, never down, so the
    // halving still closes in on a point where it falls through zero continuously.
    for (;;) {
        const double c = (upper + lower) / 2;
        // The bracket has shrunk to the resolution of a double: the last pass stands.
        if (c == previous || !(c > 0))
            break;
        const double a = beta * c;
        const Blok blok = BlokDesakRodidize(a, d.h, d.b, d.fc);
        const Sums sums =
            layerPass(c, d.fy, geserAt(a, d), layers, s.layers, {Pn - blok.Cc, -blok.Cc * blok.y0});
        s.c = c;
        s.Cc = blok.Cc;
        s.y0 = blok.y0;
        s.Mn = sums.moment;
        ++s.passes;
        if (sums.force < 0)
            upper = c;
        else
            lower = c;
        if (std::fabs(sums.force) < TOLERANSI_GAYA)
            break;
        previous = c;
    }
    s.Mn = s.Mn + (Pn * d.h) / 2;
    s.epsT = deepestStrain(s.c, layers);
    return s;
}

Solution Hitung_Balans(const DataKolom& d, const std::vector<Lapis>& layers) {
    Solution s;
    s.layers = freshLayers(layers);
    const double deepest = layers.back().yLapis;
    const double cb = (600 / (600 + d.fy)) * deepest;
    const double a = Beta1(d.fc, d.aturan) * cb;
    const Blok blok = BlokDesakRodidize(a, d.h, d.b, d.fc);
    const Sums sums =
        layerPass(cb, d.fy, geserAt(a, d), layers, s.layers, {-blok.Cc, -blok.Cc * blok.y0});
    s.c = cb;
    s.Cc = blok.Cc;
    s.y0 = blok.y0;
    // The legacy rules take the resultant's magnitude, so that a balanced point in tension is
    // mirrored into compression; the current rules keep its sign.
    s.Pn = ruleSet(d.aturan).balansMutlak ? std::fabs(sums.force) : -sums.force;
    s.Mn = sums.moment + (d.h * s.Pn) / 2;
    // The point is defined by this strain; the plane-section value differs by rounding.
    s.epsT = regLeleh(d.fy);
    return s;
}

Solution Hitung_BatasTarik(const DataKolom& d, const std::vector<Lapis>& layers) {
    const double limit = regBatasTarik(d.fy, d.aturan);
    const double ct = (REGANGAN_BETON / (REGANGAN_BETON + limit)) * layers.back().yLapis;
    Solution s = atDepth(ct, d, layers);
    s.epsT = limit;
    return s;
}

} // namespace kolom
