#include "engine/solver.h"

#include "engine/material.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kolom {

namespace {

struct Sums {
    double force;
    double moment;
};

// The concrete that bars inside the stress block displace. Under the legacy rules
// no bar displaces any (stress 0); the current rules deduct 0.85·fc from the steel
// stress of every layer above the block's edge.
struct Geser {
    double edge = 0;   // mm, depth of the block, unclamped
    double stress = 0; // MPa
    bool active = false;
};

Geser geserAt(double a, const DataKolom& d) noexcept {
    if (!ruleSet(d.aturan).betonTergeser)
        return {};
    return Geser{a, 0.85 * d.fc, true};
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
    if (g.active && l.yLapis < g.edge)
        return {reg, -(stress(reg) - g.stress) * l.AsLapis};
    return {reg, -stress(reg) * l.AsLapis};
}

// Strains and forces of every layer for the trial depth c, added to the running sums.
Sums layerPass(double c, double fy, const Geser& g, const std::vector<Lapis>& layers,
               std::vector<LayerResult>& out, Sums sums) {
    const double yieldStrain = fy / ES;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerState st = layerAt(c, fy, yieldStrain, g, layers[i]);
        out[i].regLapis = st.reg;
        out[i].gayaLapis = st.gaya;
        sums.force = sums.force + st.gaya;
        sums.moment = sums.moment + st.gaya * layers[i].yLapis;
    }
    return sums;
}

// The sums of layerPass without keeping the layers.
Sums layerSums(double c, double fy, const Geser& g, const std::vector<Lapis>& layers,
               Sums sums) noexcept {
    const double yieldStrain = fy / ES;
    for (const Lapis& l : layers) {
        const double gaya = layerAt(c, fy, yieldStrain, g, l).gaya;
        sums.force = sums.force + gaya;
        sums.moment = sums.moment + gaya * l.yLapis;
    }
    return sums;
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

GayaBidang gayaBidang(const Section& s, const DataKolom& d, double sudut, double c,
                      double transisi) noexcept {
    if (sudut == 0 && transisi == 0) {
        const Resultant r = gayaDalam(c, d, s.layers);
        return GayaBidang{r.Pn, r.Mn, 0, r.epsT};
    }
    const double ux = std::sin(sudut);
    const double uy = std::cos(sudut);
    const double hb = s.b / 2;
    const double hh = s.h / 2;
    const double top = std::fabs(ux) * hb + std::fabs(uy) * hh; // u·p at the extreme fibre
    const double a = Beta1(d.fc, d.aturan) * c;

    // The block: the rectangle clipped by u·p >= top − a.
    const double corners[4][2] = {{-hb, -hh}, {hb, -hh}, {hb, hh}, {-hb, hh}};
    double poly[8][2];
    int n = 0;
    const double edge = top - a;
    for (int k = 0; k < 4; ++k) {
        const double* p = corners[k];
        const double* q = corners[(k + 1) % 4];
        const double dp = ux * p[0] + uy * p[1] - edge;
        const double dq = ux * q[0] + uy * q[1] - edge;
        if (dp >= 0) {
            poly[n][0] = p[0];
            poly[n][1] = p[1];
            ++n;
        }
        if ((dp >= 0) != (dq >= 0)) {
            const double t = dp / (dp - dq);
            poly[n][0] = p[0] + t * (q[0] - p[0]);
            poly[n][1] = p[1] + t * (q[1] - p[1]);
            ++n;
        }
    }
    double area2 = 0, sx = 0, sy = 0;
    for (int k = 0; k < n; ++k) {
        const double* p = poly[k];
        const double* q = poly[(k + 1) % n];
        const double cross = p[0] * q[1] - q[0] * p[1];
        area2 += cross;
        sx += (p[0] + q[0]) * cross;
        sy += (p[1] + q[1]) * cross;
    }
    const double stress = 0.85 * d.fc;
    GayaBidang g;
    if (area2 > 0) {
        const double Cc = (area2 / 2) * stress;
        g.Pn = Cc;
        g.Mnx = Cc * (sy / (3 * area2));
        g.Mny = Cc * (sx / (3 * area2));
    }
    const double yieldStrain = d.fy / ES;
    const bool geser = ruleSet(d.aturan).betonTergeser;
    double deepest = -std::numeric_limits<double>::infinity();
    for (const Tulangan& t : s.bars) {
        const double depth = top - (ux * t.x + uy * t.y);
        deepest = std::max(deepest, depth);
        const double reg = (REGANGAN_BETON * (c - depth)) / c; // compression positive
        const double mag = std::fabs(reg);
        double sigma = mag < yieldStrain ? ES * mag : d.fy;
        if (reg < 0)
            sigma = -sigma;
        if (geser) {
            double w = depth < a ? 1.0 : 0.0;
            if (transisi > 0)
                w = std::clamp((a - depth) / transisi + 0.5, 0.0, 1.0);
            sigma -= w * stress;
        }
        const double f = sigma * t.As;
        g.Pn += f;
        g.Mnx += f * t.y;
        g.Mny += f * t.x;
    }
    g.epsT = s.bars.empty() ? 0 : (REGANGAN_BETON * (deepest - c)) / c;
    return g;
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
