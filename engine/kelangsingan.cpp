/*
 * Magnifies the end moments of slender columns and checks the magnified load against the design
 * boundary or surface. sumbuKolom gathers the geometry of one axis, perbesarSumbu turns a load
 * into a magnified moment about it, and the two check functions pass the result on. Loads are in
 * kN and moments in kN·m, while stiffness is worked out in N and mm. An unstable axis leaves its
 * magnified moment empty, so callers must test for that before reading it.
 */
#include "engine/kelangsingan.h"

#include "engine/material.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "engine/section.h"

#include <algorithm>
#include <cmath>

namespace kolom {

// Zero is allowed: it gives a slenderness of 0, which is neglected. The message is a fragment, to
// be put after the name of the value.
std::optional<std::string> salahLu(double lu) {
    if (std::isfinite(lu) && lu >= 0)
        return std::nullopt;
    return std::string("harus bilangan terhingga, paling kecil 0 (mm).");
}

// Zero is refused because k·lu is a divisor in the critical load.
std::optional<std::string> salahK(double k) {
    if (std::isfinite(k) && k > 0)
        return std::nullopt;
    return std::string("harus bilangan terhingga lebih besar dari 0.");
}

// The range keeps the divisor 1 + βdns between 1 and 2, so sustained load at most halves the
// stiffness.
std::optional<std::string> salahBetaDns(double betaDns) {
    if (std::isfinite(betaDns) && betaDns >= 0 && betaDns <= 1)
        return std::nullopt;
    return std::string("harus bilangan dari 0 sampai 1.");
}

// For b = 400, h = 600 about x: r = 180 and Ig = 7.2e9 mm⁴, and k = 1 with lu = 4500 gives k·lu/r
// = 25.
SumbuKolom sumbuKolom(const Kelangsingan& s, const DataKolom& d, Sumbu sumbu) {
    SumbuKolom a;
    const bool x = sumbu == Sumbu::X;
    a.dimensi = x ? d.h : d.b;
    const double lebar = x ? d.b : d.h;
    a.r = 0.3 * a.dimensi;
    a.k = x ? s.kx : s.ky;
    a.bergoyang = x ? s.bergoyangX : s.bergoyangY;
    a.klr = a.r > 0 ? (a.k * s.lu) / a.r : 0;
    a.Ig = (lebar * (a.dimensi * a.dimensi * a.dimensi)) / 12;
    if (x) {
        // The layers lie across the depth.
        for (const Lapis& l : LayerTul_Rodidize(d)) {
            // Layer depths run from the compression face, so half the depth is taken off to
            // measure from the centroid.
            const double e = l.yLapis - d.h / 2;
            a.Ise += l.AsLapis * (e * e);
        }
    } else {
        // The two outer layers hold nx bars across the width, the inner layers one bar at
        // each side face.
        const double bar = LuasTul(d.dia);
        const int nx = static_cast<int>(d.nx);
        // Bar spacing across the width, hiding the parameter s inside this block; nx must be at
        // least 2. With b = 400, cx = 50, nx = 3 and ny = 4 the spacing is 150, each outer layer
        // gives 45,000 and each inner one 45,000 times the bar area, 180,000 in all.
        const double s = (d.b - 2 * d.cx) / (d.nx - 1);
        double outer = 0;
        for (int j = 0; j < nx; ++j) {
            const double e = (d.cx + j * s) - d.b / 2;
            outer += bar * (e * e);
        }
        const double side = d.b / 2 - d.cx;
        a.Ise = 2 * outer + (d.ny - 2) * (2 * bar * (side * side));
    }
    return a;
}

SumbuKolom sumbuKolom(const Kelangsingan& s, const Section& section, const DataKolom& d,
                      Sumbu sumbu) {
    // The form's rectangle keeps the form's formulas. A rectangle whose layers were cleared goes
    // on below and takes its r from the gross section.
    if (section.bentuk == Bentuk::Persegi && !section.layers.empty())
        return sumbuKolom(s, d, sumbu);
    SumbuKolom a;
    const bool x = sumbu == Sumbu::X;
    const SifatPenampang q = sifatPenampang(section);
    a.Ig = x ? q.Ix : q.Iy;
    if (section.bentuk == Bentuk::Bulat) {
        a.dimensi = section.D;
        a.r = 0.25 * section.D;
    } else {
        // Starting both at zero is right because the outline's centroid is the origin, which lies
        // within its extent.
        double lo = 0, hi = 0;
        for (const Titik2& p : section.outline) {
            const double v = x ? p.y : p.x;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        a.dimensi = hi - lo;
        a.r = x ? q.rx : q.ry;
    }
    // Bar positions are already measured from the centroid, so no offset is taken off. Bending
    // about x uses y, and bending about y uses x.
    for (const Tulangan& t : section.bars) {
        const double e = x ? t.y : t.x;
        a.Ise += t.As * (e * e);
    }
    a.k = x ? s.kx : s.ky;
    a.bergoyang = x ? s.bergoyangX : s.bergoyangY;
    a.klr = a.r > 0 ? (a.k * s.lu) / a.r : 0;
    return a;
}

double modulusBeton(double fc) noexcept {
    return 4700 * std::sqrt(fc);
}

// Formula B counts the bars through Ise; the other takes a larger share of the concrete and leaves
// the bars out.
double kekakuanEfektif(const Kelangsingan& s, const SumbuKolom& a, double fc,
                       double betaDns) noexcept {
    const double Ec = modulusBeton(fc);
    if (s.ei == Kelangsingan::RumusEI::B)
        return (0.2 * Ec * a.Ig + ES * a.Ise) / (1 + betaDns);
    return 0.4 * Ec * a.Ig / (1 + betaDns);
}

// EI in N·mm² over mm² gives N, hence the division by 1000. perbesarSumbu reaches this only past
// the slenderness limit, where k·lu is above zero.
double bebanKritis(const Kelangsingan& s, const SumbuKolom& a, double fc, double betaDns) noexcept {
    const double kl = a.k * s.lu;
    return PI * PI * kekakuanEfektif(s, a, fc, betaDns) / (kl * kl) / 1000;
}

// A ratio of −0.5 gives 28, and 0.5 gives 40. A ratio of 1 would give 46 and is capped at 40.
double batasKelangsingan(std::optional<double> rasio) noexcept {
    if (!rasio)
        return 22;
    return std::min(34 + 12 * *rasio, 40.0);
}

namespace {

const char* namaSumbu(Sumbu sumbu) {
    return sumbu == Sumbu::X ? "x" : "y";
}

} // namespace

PembesaranSumbu perbesarSumbu(const Kelangsingan& s, const DataKolom& d, Sumbu sumbu, double Pu,
                              double M2, std::optional<double> M1, double betaDns) {
    return perbesarSumbu(s, sumbuKolom(s, d, sumbu), d.fc, sumbu, Pu, M2, M1, betaDns);
}

PembesaranSumbu perbesarSumbu(const Kelangsingan& s, const SumbuKolom& a, double fc, Sumbu sumbu,
                              double Pu, double M2, std::optional<double> M1, double betaDns) {
    // Faults are gathered so that one Refusal names them together. The comparison of M1 with M2
    // waits until both are finite, which avoids a second message about the same bad value.
    std::vector<std::string> reasons;
    const std::string ax = namaSumbu(sumbu);
    if (!std::isfinite(Pu))
        reasons.push_back("Pu harus berupa bilangan terhingga.");
    if (!std::isfinite(M2))
        reasons.push_back("Mu" + ax + " harus berupa bilangan terhingga.");
    if (M1 && !std::isfinite(*M1))
        reasons.push_back("M1" + ax + " harus berupa bilangan terhingga.");
    else if (M1 && std::isfinite(M2) && std::fabs(*M1) > std::fabs(M2))
        reasons.push_back("M1" + ax + " (" + shortestText(*M1) + ") melebihi |Mu" + ax + "| (" +
                          shortestText(std::fabs(M2)) +
                          "); M1 adalah momen ujung yang lebih kecil.");
    if (const std::optional<std::string> bad = salahBetaDns(betaDns))
        reasons.push_back("beta_dns " + *bad);
    if (!reasons.empty())
        throw Refusal(std::move(reasons));

    PembesaranSumbu p;
    p.M2 = M2;
    p.bergoyang = a.bergoyang;
    // Dividing by |M2| leaves the sign of M1 to tell the curvature. A zero M2 gives no ratio, so
    // the limit falls back to 22.
    if (M1 && M2 != 0)
        p.rasio = *M1 / std::fabs(M2);
    p.batas = batasKelangsingan(p.rasio);
    // Set before the early return: a swaying or stocky column leaves with its moment unchanged and
    // counted as stable.
    p.delta = 1.0;
    p.Mc = M2;
    if (a.bergoyang || a.klr <= p.batas)
        return p;

    p.diperbesar = true;
    // Smallest moment to be magnified: Pu = 1000 kN on a 600 mm dimension has an eccentricity of
    // 15 + 18 = 33 mm, so 33 kN·m. A tensile Pu makes it negative, and |M2| stands.
    p.M2min = Pu * (15 + 0.03 * a.dimensi) / 1000;
    double m2 = std::fabs(M2);
    if (m2 < p.M2min) {
        m2 = p.M2min;
        p.minimumMenentukan = true;
    }
    p.EI = kekakuanEfektif(s, a, fc, betaDns);
    p.Pc = bebanKritis(s, a, fc, betaDns);
    // Where the minimum governs, the given end moments no longer describe the column, so Cm is 1.
    // Otherwise a ratio of −1 gives 1.0 and 0.5 gives 0.4.
    p.Cm = p.minimumMenentukan || !p.rasio ? 1.0 : 0.6 - 0.4 * *p.rasio;
    const double batasTekan = 0.75 * p.Pc;
    // At this load the denominator below reaches zero, and beyond it turns negative, so delta and
    // Mc are emptied instead of computed.
    if (Pu >= batasTekan) {
        p.stabil = false;
        p.delta.reset();
        p.Mc.reset();
        return p;
    }
    // With Pc = 4000 the limit is 3000; Pu = 1000 and Cm = 1 give 1.5. Cm = 0.4 would give 0.6,
    // which is raised to 1 so that the moment is not reduced.
    p.delta = std::max(p.Cm / (1 - Pu / batasTekan), 1.0);
    // Magnification works on magnitudes, and the sign of M2 is put back at the end.
    p.Mc = std::copysign(*p.delta * m2, M2);
    return p;
}

namespace {

PembesaranBeban perbesarDengan(const Kelangsingan& s, const SumbuKolom& ax, const SumbuKolom& ay,
                               double fc, const Load& b, bool biaksial) {
    // A sustained share given with the load takes precedence over the column's own.
    const double beta = b.betaDns ? *b.betaDns : s.betaDns;
    PembesaranBeban p;
    p.x = perbesarSumbu(s, ax, fc, Sumbu::X, b.Pu, b.Mux, b.M1x, beta);
    // A column buckles about its weak axis whatever moments the list gives, so the
    // stability about y is checked for a uniaxial load too (with no moment about y).
    p.y = biaksial ? perbesarSumbu(s, ay, fc, Sumbu::Y, b.Pu, b.Muy, b.M1y, beta)
                   : perbesarSumbu(s, ay, fc, Sumbu::Y, b.Pu, 0, std::nullopt, beta);
    return p;
}

} // namespace

PembesaranBeban perbesarBeban(const Kelangsingan& s, const DataKolom& d, const Load& b,
                              bool biaksial) {
    return perbesarDengan(s, sumbuKolom(s, d, Sumbu::X), sumbuKolom(s, d, Sumbu::Y), d.fc, b,
                          biaksial);
}

PembesaranBeban perbesarBeban(const Kelangsingan& s, const Section& section, const DataKolom& d,
                              const Load& b, bool biaksial) {
    return perbesarDengan(s, sumbuKolom(s, section, d, Sumbu::X),
                          sumbuKolom(s, section, d, Sumbu::Y), d.fc, b, biaksial);
}

CekLangsing cekLangsing(const KurvaRencana& kurva, const DataKolom& d, const Kelangsingan& s,
                        const Load& b) {
    CekLangsing out;
    out.pembesaran = perbesarBeban(s, kurva.hasil().section, d, b, false);
    const PembesaranSumbu& x = out.pembesaran.x;
    // Both axes must be stable, though only the moment about x is checked.
    if (x.Mc && out.pembesaran.y.stabil) {
        out.cek = kurva.cek(b.Pu, *x.Mc);
        return out;
    }
    // The given moment is used just to read the design moment at Pu; the verdict of this check is
    // discarded.
    const CekBeban first = kurva.cek(b.Pu, b.Mux);
    out.cek.Pu = b.Pu;
    out.cek.Mu = b.Mux;
    out.cek.phiMnPu = first.phiMnPu;
    out.cek.aman = false;
    return out;
}

CekLangsingBiaksial cekLangsingBiaksial(const PermukaanRencana& permukaan, const DataKolom& d,
                                        const Kelangsingan& s, const Load& b) {
    CekLangsingBiaksial out;
    out.pembesaran = perbesarBeban(s, permukaan.hasil().section, d, b, true);
    const PembesaranSumbu& x = out.pembesaran.x;
    const PembesaranSumbu& y = out.pembesaran.y;
    if (x.Mc && y.Mc) {
        out.cek = permukaan.cek(b.Pu, *x.Mc, *y.Mc);
        return out;
    }
    // The surface is asked in the direction of the given moments, since there are no magnified
    // ones for both axes.
    out.cek = tidakStabil(b, permukaan.cek(b.Pu, b.Mux, b.Muy).phiMnPu);
    return out;
}

// phiMnPu is passed on as it is and may be empty.
CekBiaksial tidakStabil(const Load& b, std::optional<double> phiMnPu) {
    CekBiaksial c;
    c.Pu = b.Pu;
    c.Mux = b.Mux;
    c.Muy = b.Muy;
    c.phiMnPu = phiMnPu;
    c.aman = false;
    return c;
}

} // namespace kolom
