#include "engine/capacity.h"

#include "engine/material.h"
#include "engine/refusal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>

namespace kolom {

namespace {

// Depth steps that keep a sample on its own side of a kink or a jump of the resultants.
constexpr double NUDGE = 1e-12;
// Two cuts closer than this (relative) are one.
constexpr double CUT_MERGE = 1e-9;
// About this many vertices in the drawn polygon; at least MIN_PER_PIECE per piece.
constexpr int SAMPLE_BUDGET = 384;
constexpr int MIN_PER_PIECE = 3;
// Solves stop after this many passes at the latest.
constexpr int MAX_PASSES = 200;
// A Newton step this small (relative) ends a solve.
constexpr double STEP_TOLERANCE = 1e-15;
// An end of a segment this close (relative) to the line sought lies on it, and a key
// this close to a segment's range falls in it: the ends shared by two segments, and
// the tip of a fold, are met from either side whatever the rounding.
constexpr double END_TOLERANCE = 1e-12;

// A root of f in (a, b), where f changes sign: Newton steps kept inside the bracket,
// halving where a step would leave it. f(x) gives the value and the derivative. A Newton
// step a thousandth of the one before and below 1e-7 shows quadratic convergence: the
// point it reaches is exact to the rounding of f.
template <class F> double solveIn(double a, double b, bool negativeAtA, double guess, F f) {
    double x = guess > a && guess < b ? guess : a + (b - a) / 2;
    double lastStep = std::numeric_limits<double>::infinity();
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const auto [v, dv] = f(x);
        if (v == 0)
            return x;
        if ((v < 0) == negativeAtA)
            a = x;
        else
            b = x;
        double next = x - v / dv;
        const bool newton = next > a && next < b;
        if (!newton)
            next = a + (b - a) / 2;
        if (!(next > a && next < b))
            return x; // the bracket is down to adjacent doubles
        const double step = std::fabs(next - x);
        if (step <= STEP_TOLERANCE * std::fabs(x) ||
            (newton && step <= 1e-7 * std::fabs(x) && step <= 1e-3 * lastStep))
            return next;
        lastStep = newton ? step : std::numeric_limits<double>::infinity();
        x = next;
    }
    return x;
}

// A polynomial in c with the powers −4 … 4: the resultants of a piece and their
// derivatives are of this form.
struct Laurent {
    static constexpr int LOW = -4;
    std::array<double, 9> k{};
    double& operator[](int power) { return k[static_cast<std::size_t>(power - LOW)]; }
    double operator[](int power) const { return k[static_cast<std::size_t>(power - LOW)]; }
};

Laurent operator*(const Laurent& x, const Laurent& y) {
    Laurent z;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if (x[i] != 0 && y[j] != 0 && i + j >= -4 && i + j <= 4)
                z[i + j] += x[i] * y[j];
    return z;
}

Laurent operator-(const Laurent& x, const Laurent& y) {
    Laurent z;
    for (int i = -4; i <= 4; ++i)
        z[i] = x[i] - y[i];
    return z;
}

Laurent operator+(const Laurent& x, const Laurent& y) {
    Laurent z;
    for (int i = -4; i <= 4; ++i)
        z[i] = x[i] + y[i];
    return z;
}

Laurent derivative(const Laurent& x) {
    Laurent z;
    for (int i = -3; i <= 4; ++i)
        z[i - 1] = i * x[i];
    return z;
}

double horner(const std::vector<double>& a, double x) {
    double v = 0;
    for (std::size_t i = a.size(); i-- > 0;)
        v = v * x + a[i];
    return v;
}

// The roots in (lo, hi) at which the polynomial a (ascending powers) changes sign, in
// order: it is monotone between the sign changes of its derivative.
std::vector<double> signChanges(std::vector<double> a, double lo, double hi) {
    while (!a.empty() && a.back() == 0)
        a.pop_back();
    std::vector<double> roots;
    if (a.size() < 2)
        return roots;
    if (a.size() == 2) {
        const double r = -a[0] / a[1];
        if (r > lo && r < hi)
            roots.push_back(r);
        return roots;
    }
    std::vector<double> da(a.size() - 1);
    for (std::size_t i = 1; i < a.size(); ++i)
        da[i - 1] = static_cast<double>(i) * a[i];
    std::vector<double> knots{lo};
    for (double r : signChanges(da, lo, hi))
        knots.push_back(r);
    knots.push_back(hi);
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
        const double x0 = knots[i];
        const double x1 = knots[i + 1];
        const double f0 = horner(a, x0);
        const double f1 = horner(a, x1);
        if (f0 == 0 || f1 == 0 || (f0 < 0) == (f1 < 0))
            continue;
        roots.push_back(solveIn(x0, x1, f0 < 0, x0 + (x1 - x0) * (f0 / (f0 - f1)), [&](double x) {
            return std::pair{horner(a, x), horner(da, x)};
        }));
    }
    return roots;
}

// The sign changes in (lo, hi), lo ≥ 0, of a Laurent polynomial: those of c⁴ times it.
std::vector<double> signChanges(const Laurent& x, double lo, double hi) {
    return signChanges(std::vector<double>(x.k.begin(), x.k.end()), lo, hi);
}

// The point where the side value vanishes on the straight line between (P0, M0), side s0,
// and (P1, M1), side s1.
std::pair<double, double> onChord(double P0, double M0, double s0, double P1, double M1,
                                  double s1) {
    if (s0 == s1)
        return {P0, M0};
    const double t = s0 / (s0 - s1);
    return {P0 + t * (P1 - P0), M0 + t * (M1 - M0)};
}

// A key of the direction of (M, P) from the origin that rises with its angle as atan2(P, M)
// does, from −2 to 2, without a trigonometric function.
double direction(double P, double M) noexcept {
    const double t = P / (std::fabs(P) + std::fabs(M));
    if (M >= 0)
        return t;
    return P >= 0 ? 2 - t : -2 - t;
}

std::string notFinite(const char* name) {
    return std::string(name) + ": harus berupa bilangan terhingga.";
}

} // namespace

double phiTitik(const Resultant& r, const HasilHitung& hasil) noexcept {
    if (ruleSet(hasil.data.aturan).phi == AturanPhi::ReganganTarik)
        return phiRegangan(r.epsT, hasil.data);
    return phiLama(r.Pn / 1000, hasil.Pbatas, hasil.data);
}

KurvaRencana::KurvaRencana(const HasilHitung& hasil) {
    hasil_ = withoutPoints(hasil);
    build();
}

TitikRencana KurvaRencana::titik(double c) const noexcept {
    const GayaBidang g = gayaBidang(hasil_.section, hasil_.data, 0, c);
    const Resultant r{c, g.Pn, g.Mnx, g.epsT};
    const double phi = phiTitik(r, hasil_);
    return TitikRencana{c, (r.Pn / 1000) * phi, (r.Mn / 1000000) * phi};
}

namespace {

struct Nominal {
    double Pn, Mn, phi;    // kN, kN·m
    double dPn, dMn, dphi; // by the depth
};

template <class Piece> Nominal nominalAt(const Piece& q, double c) noexcept {
    // The first piece reaches c = 0, where every layer yields and no term in 1/c is left.
    const double inv = c > 0 ? 1 / c : 0;
    const double inv2 = inv * inv;
    Nominal n;
    n.Pn = q.p0 + q.p1 * c + q.pm * inv;
    n.Mn = q.m0 + (q.m1 + q.m2 * c) * c + q.mm * inv;
    n.dPn = q.p1 - q.pm * inv2;
    n.dMn = q.m1 + 2 * q.m2 * c - q.mm * inv2;
    const auto& x = q.lintas;
    if (!x.layers.empty()) {
        const double full = std::numbers::pi * (x.r * x.r);
        for (const auto& [y, k] : x.layers) {
            const double hin = std::clamp(x.beta * c - (y - x.r), 0.0, 2 * x.r);
            const Segmen seg = segmenLingkaran(x.r, hin);
            const double chord = 2 * std::sqrt(hin * (2 * x.r - hin));
            const double w = k / full;
            n.Pn -= (w * seg.luas) / 1000;
            n.Mn -= (w * (seg.luas * (x.tengah - y) + seg.momen)) / 1000000;
            n.dPn -= (w * (x.beta * chord)) / 1000;
            n.dMn -= (w * ((x.beta * chord) * ((x.tengah - y) + (x.r - hin)))) / 1000000;
        }
    }
    n.phi = q.f0 + q.fP * n.Pn + q.fC * inv;
    n.dphi = q.fP * n.dPn - q.fC * inv2;
    return n;
}

// The resultants of a section without legacy layers, from the force of its strain plane
// about x; the derivatives by central differences.
template <class Piece>
Nominal nominalUmum(const HasilHitung& h, const Piece& q, double c) noexcept {
    auto at = [&](double x) { return gayaBidang(h.section, h.data, 0, x); };
    const GayaBidang g = at(c);
    const double dc = 1e-6 * c;
    const GayaBidang lo = at(c - dc), hi = at(c + dc);
    const double inv = c > 0 ? 1 / c : 0;
    Nominal n;
    n.Pn = g.Pn / 1000;
    n.Mn = g.Mnx / 1000000;
    n.dPn = ((hi.Pn - lo.Pn) / (2 * dc)) / 1000;
    n.dMn = ((hi.Mnx - lo.Mnx) / (2 * dc)) / 1000000;
    n.phi = q.f0 + q.fP * n.Pn + q.fC * inv;
    n.dphi = q.fP * n.dPn - q.fC * (inv * inv);
    return n;
}

// The resultants of a piece at c, whichever form it has.
template <class Piece> Nominal nominal(const HasilHitung& h, const Piece& q, double c) noexcept {
    return q.lintas.umum ? nominalUmum(h, q, c) : nominalAt(q, c);
}

// Where g, sampled over (lo, hi), changes sign: the turns of a piece whose resultants are not
// a Laurent polynomial. Each is bisected to the rounding of the depth.
template <class G> std::vector<double> sampledSignChanges(double lo, double hi, G g) {
    constexpr int SAMPLES = 24;
    std::vector<double> roots;
    double x0 = lo + (hi - lo) * 1e-9;
    double g0 = g(x0);
    for (int i = 1; i <= SAMPLES; ++i) {
        const double x1 = i == SAMPLES ? hi - (hi - lo) * 1e-9 : lo + (hi - lo) * i / SAMPLES;
        const double g1 = g(x1);
        if (g0 != 0 && g1 != 0 && (g0 < 0) != (g1 < 0)) {
            double a = x0, b = x1;
            const bool negA = g0 < 0;
            for (int k = 0; k < 200; ++k) {
                const double m = a + (b - a) / 2;
                if (!(m > a && m < b))
                    break;
                ((g(m) < 0) == negA ? a : b) = m;
            }
            roots.push_back(a + (b - a) / 2);
        }
        x0 = x1;
        g0 = g1;
    }
    return roots;
}

} // namespace

void KurvaRencana::Index::build(const std::vector<Segment>& segments, double from, double to,
                                double slack) {
    const std::size_t buckets = std::max<std::size_t>(64, 2 * segments.size());
    lo = from;
    perUnit = to > from ? static_cast<double>(buckets) / (to - from) : 0;
    first.assign(buckets + 1, 0);
    auto bucketOf = [&](double key) {
        const double t = (key - lo) * perUnit;
        if (!(t > 0))
            return std::size_t{0};
        return t >= static_cast<double>(buckets) ? buckets - 1 : static_cast<std::size_t>(t);
    };
    for (const Segment& s : segments)
        for (std::size_t b = bucketOf(s.key0 - slack), e = bucketOf(s.key1 + slack); b <= e; ++b)
            ++first[b + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        first[b + 1] += first[b];
    items.assign(first[buckets], 0);
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (std::size_t b = bucketOf(segments[i].key0 - slack),
                         e = bucketOf(segments[i].key1 + slack);
             b <= e; ++b)
            items[fill[b]++] = static_cast<std::uint32_t>(i);
}

template <class Visit> void KurvaRencana::Index::visit(double key, Visit&& f) const {
    const std::size_t buckets = first.size() - 1;
    const double t = (key - lo) * perUnit;
    const std::size_t b = !(t > 0)                            ? 0
                          : t >= static_cast<double>(buckets) ? buckets - 1
                                                              : static_cast<std::size_t>(t);
    for (std::uint32_t i = first[b]; i < first[b + 1]; ++i)
        f(items[i]);
}

void KurvaRencana::build() {
    const DataKolom& d = hasil_.data;
    const RuleSet& rules = ruleSet(d.aturan);
    const bool tergeser = rules.betonTergeser;
    const bool phiBeban = rules.phi == AturanPhi::BebanAksial;
    // A section without the form's layers: its bars by height stand in for them in the cuts
    // and φ, and every piece is evaluated on the force of the strain plane.
    const bool umum = hasil_.layers.empty();
    std::vector<Lapis> lapisUmum;
    const double puncak = seratTerluar(hasil_.section, 0);
    if (umum) {
        for (const Tulangan& t : hasil_.section.bars)
            lapisUmum.push_back(Lapis{puncak - t.y, t.As});
        std::sort(lapisUmum.begin(), lapisUmum.end(),
                  [](const Lapis& a, const Lapis& b) { return a.yLapis < b.yLapis; });
    }
    const std::vector<Lapis>& lapis = umum ? lapisUmum : hasil_.layers;
    const double tinggi = umum ? hasil_.section.h : d.h;
    const double top = 3 * tinggi;
    const double beta = Beta1(d.fc, d.aturan);
    const double yieldStrain = d.fy / ES;
    const double jari = d.dia / 2;

    // Depths where a layer yields, changes sign or enters the stress block, where the
    // block reaches the full depth, and where the deepest layer reaches the strain of
    // a tension-controlled section: every layer keeps its state between them. Under the
    // current rules the axial force steps where the block's edge passes a layer; the
    // boundary joins the two sides of such a step with a straight segment, as it does
    // across every cut.
    std::vector<double> cuts;
    auto cut = [&](double c) {
        if (std::isfinite(c) && c > 0 && c < top)
            cuts.push_back(c);
    };
    for (const Lapis& l : lapis) {
        cut(l.yLapis);
        cut((REGANGAN_BETON * l.yLapis) / (REGANGAN_BETON + yieldStrain));
        if (yieldStrain < REGANGAN_BETON)
            cut((REGANGAN_BETON * l.yLapis) / (REGANGAN_BETON - yieldStrain));
        if (tergeser && !umum) {
            // The block's edge enters and leaves the layer's bars.
            cut((l.yLapis - jari) / beta);
            cut((l.yLapis + jari) / beta);
        } else if (!umum) {
            cut(l.yLapis / beta);
        }
    }
    if (umum && tergeser)
        for (const Tulangan& t : hasil_.section.bars) {
            cut((puncak - t.y - t.dia / 2) / beta);
            cut((puncak - t.y + t.dia / 2) / beta);
        }
    cut(tinggi / beta);
    if (!lapis.empty())
        cut((REGANGAN_BETON * lapis.back().yLapis) /
            (REGANGAN_BETON + regBatasTarik(d.fy, d.aturan)));
    // The block's outline changes where its edge passes a vertex.
    if (umum)
        for (const Titik2& v : hasil_.section.outline)
            cut((puncak - v.y) / beta);
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> bounds{0};
    for (double c : cuts)
        if (c > bounds.back() * (1 + CUT_MERGE))
            bounds.push_back(c);
    if (top > bounds.back() * (1 + CUT_MERGE))
        bounds.push_back(top);
    else
        bounds.back() = top;

    // The layers by depth, with running sums of As, As·y and As·y²: each state holds a
    // run of consecutive layers, so a piece's coefficients come from six differences.
    std::vector<Lapis> layers = lapis;
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Lapis& x, const Lapis& y) { return x.yLapis < y.yLapis; });
    const std::size_t n = layers.size();
    std::vector<double> S0(n + 1, 0), S1(n + 1, 0), S2(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const double A = layers[i].AsLapis;
        const double y = layers[i].yLapis;
        S0[i + 1] = S0[i] + A;
        S1[i + 1] = S1[i] + A * y;
        S2[i + 1] = S2[i] + (A * y) * y;
    }
    auto sum = [](const std::vector<double>& S, std::size_t i, std::size_t j) {
        return j > i ? S[j] - S[i] : 0.0;
    };
    const double E3 = ES * REGANGAN_BETON;
    const double geser = tergeser ? 0.85 * d.fc : 0.0;
    const double deepest = lapis.empty() ? 0 : lapis.back().yLapis;
    const double leleh = regLeleh(d.fy);
    const double batas = regBatasTarik(d.fy, d.aturan);
    // Ends of the runs: [0, nCY) yielded in compression, [nCY, nTE) elastic, [nTE, n)
    // yielded in tension, [0, nD) inside the block. They only grow with the depth.
    std::size_t nC = 0, nCY = 0, nTE = 0, nD = 0;

    auto pieceAt = [&](double c) {
        while (nC < n && !(layers[nC].yLapis > c))
            ++nC;
        while (nCY < nC && !((REGANGAN_BETON * (c - layers[nCY].yLapis)) / c < yieldStrain))
            ++nCY;
        nTE = std::max(nTE, nC);
        while (nTE < n && (REGANGAN_BETON * (layers[nTE].yLapis - c)) / c < yieldStrain)
            ++nTE;
        std::size_t nS = nD; // [nD, nS) across the block's edge
        if (tergeser) {
            while (nD < nC && layers[nD].yLapis + jari <= beta * c)
                ++nD;
            nS = nD;
            while (nS < n && layers[nS].yLapis - jari < beta * c)
                ++nS;
        }
        const double F0 = -E3 * sum(S0, nCY, nTE) + d.fy * (sum(S0, nTE, n) - sum(S0, 0, nCY)) +
                          geser * sum(S0, 0, nD);
        const double F1 = E3 * sum(S1, nCY, nTE);
        const double G0 = -E3 * sum(S1, nCY, nTE) + d.fy * (sum(S1, nTE, n) - sum(S1, 0, nCY)) +
                          geser * sum(S1, 0, nD);
        const double G1 = E3 * sum(S2, nCY, nTE);
        double p0, p1, m0, m1, m2;
        if (beta * c > d.h) {
            const double Cc = ((d.h * d.b) * 0.85) * d.fc;
            p0 = Cc - F0;
            p1 = 0;
            m0 = -Cc * (d.h / 2) + G0 + (d.h / 2) * (Cc - F0);
            m1 = 0;
            m2 = 0;
        } else {
            const double kc = ((beta * d.b) * 0.85) * d.fc;
            p0 = -F0;
            p1 = kc;
            m0 = G0 - F0 * (d.h / 2);
            m1 = kc * (d.h / 2);
            m2 = -(kc * beta) / 2;
        }
        Piece q{p0 / 1000,
                p1 / 1000,
                -F1 / 1000,
                m0 / 1000000,
                m1 / 1000000,
                m2 / 1000000,
                (G1 - F1 * (d.h / 2)) / 1000000,
                0,
                0,
                0,
                {}};
        if (umum) {
            q = Piece{0, 0, 0, 0, 0, 0, 0, q.f0, q.fP, q.fC, {}};
            q.lintas.umum = true;
        } else if (nS > nD) {
            q.lintas.r = jari;
            q.lintas.beta = beta;
            q.lintas.tengah = d.h / 2;
            for (std::size_t i = nD; i < nS; ++i)
                q.lintas.layers.emplace_back(layers[i].yLapis, geser * layers[i].AsLapis);
        }
        if (!phiBeban) {
            const double epsT = (REGANGAN_BETON * (deepest - c)) / c;
            if (!(epsT > leleh)) {
                q.f0 = d.phiKolom;
            } else if (epsT >= batas) {
                q.f0 = d.phiBalok;
            } else {
                const double k = (d.phiBalok - d.phiKolom) / (batas - leleh);
                q.f0 = d.phiKolom + k * (-REGANGAN_BETON - leleh);
                q.fC = k * (REGANGAN_BETON * deepest);
            }
        }
        return q;
    };
    // Where φ follows the axial load (the legacy rules): constant above Pbatas and at or
    // below zero, linear between.
    auto legacyPhi = [&](Piece& q, double Pn) {
        if (Pn > hasil_.Pbatas) {
            q.f0 = d.phiKolom;
        } else if (Pn > 0) {
            q.f0 = d.phiBalok;
            q.fP = -((d.phiBalok - d.phiKolom) / hasil_.Pbatas);
        } else {
            q.f0 = d.phiBalok;
        }
    };

    const double PnMax = hasil_.derived.PnMax;
    const double PnMaxKn = PnMax / 1000;
    tarikP_ = ((-hasil_.derived.Ast * d.fy) / 1000) *
              phiTitik(Resultant{0, -hasil_.derived.Ast * d.fy, 0,
                                 std::numeric_limits<double>::infinity()},
                       hasil_);
    pieces_.clear();
    spans_.clear();
    raySegments_.clear();
    levelSegments_.clear();

    struct End {
        double c, P, M;
    };
    End last{0, tarikP_, 0}; // where the boundary built so far ends
    bool joinPending = false;
    auto reducedEnd = [this](const Piece& q, double c) {
        const Nominal v = nominal(hasil_, q, c);
        return End{c, v.phi * v.Pn, v.phi * v.Mn};
    };
    auto straight = [&](const End& a, const End& b) {
        const double t0 = direction(a.P, a.M);
        const double t1 = direction(b.P, b.M);
        raySegments_.push_back(
            Segment{a.c, b.c, a.P, a.M, b.P, b.M, std::min(t0, t1), std::max(t0, t1), -1});
        levelSegments_.push_back(
            Segment{a.c, b.c, a.P, a.M, b.P, b.M, std::min(a.P, b.P), std::max(a.P, b.P), -1});
    };
    // The curve of piece q over [a, b], cut where its key turns; `to` is the end at b.
    auto curve = [&](const Piece& q, const End& from, const End& to) {
        const int index = static_cast<int>(pieces_.size());
        pieces_.push_back(q);
        spans_.push_back({from.c, to.c});
        Laurent P, M, phi;
        P[0] = q.p0, P[1] = q.p1, P[-1] = q.pm;
        M[0] = q.m0, M[1] = q.m1, M[2] = q.m2, M[-1] = q.mm;
        phi[0] = q.f0, phi[-1] = q.fC;
        Laurent fP;
        fP[0] = q.fP;
        phi = phi + fP * P;
        auto add = [&](std::vector<Segment>& out, const std::vector<double>& turns, auto key) {
            End a = from;
            for (std::size_t i = 0; i <= turns.size(); ++i) {
                const End b = i < turns.size() ? reducedEnd(q, turns[i]) : to;
                const double k0 = key(a);
                const double k1 = key(b);
                out.push_back(Segment{a.c, b.c, a.P, a.M, b.P, b.M, std::min(k0, k1),
                                      std::max(k0, k1), index});
                a = b;
            }
        };
        // The direction of (Mn, Pn) turns where Pn′·Mn − Pn·Mn′ changes sign; φ > 0 leaves it.
        const auto rayKey = [](const End& e) { return direction(e.P, e.M); };
        const auto levelKey = [](const End& e) { return e.P; };
        if (!q.lintas.layers.empty()) {
            add(raySegments_,
                sampledSignChanges(from.c, to.c,
                                   [&](double c) {
                                       const Nominal v = nominal(hasil_, q, c);
                                       return v.dPn * v.Mn - v.Pn * v.dMn;
                                   }),
                rayKey);
            add(levelSegments_,
                sampledSignChanges(from.c, to.c,
                                   [&](double c) {
                                       const Nominal v = nominal(hasil_, q, c);
                                       return v.dphi * v.Pn + v.phi * v.dPn;
                                   }),
                levelKey);
            return;
        }
        add(raySegments_, signChanges(derivative(P) * M - P * derivative(M), from.c, to.c), rayKey);
        const bool constantPhi = q.fP == 0 && q.fC == 0;
        add(levelSegments_,
            constantPhi ? std::vector<double>{} : signChanges(derivative(phi * P), from.c, to.c),
            levelKey);
    };
    auto corner = [&](double c) {
        const GayaBidang g = gayaBidang(hasil_.section, d, 0, c);
        Resultant r{c, g.Pn, g.Mnx, g.epsT};
        r.Pn = PnMax; // the cap is the reduced curve's PnMax row exactly
        const double phi = phiTitik(r, hasil_);
        cMax_ = c;
        capP_ = PnMaxKn * phi;
        capM_ = (r.Mn / 1000000) * phi;
    };

    bool reached = false;
    std::vector<double> splits;
    for (std::size_t p = 0; p + 1 < bounds.size() && !reached; ++p) {
        const double a = p == 0 ? 0 : bounds[p] * (1 + NUDGE);
        const double b = bounds[p + 1] * (1 - NUDGE);
        // Cuts merged into a bound still change a layer's state inside the piece.
        splits.assign({a});
        for (auto it = std::upper_bound(cuts.begin(), cuts.end(), a); it != cuts.end() && *it < b;
             ++it)
            if (*it > splits.back())
                splits.push_back(*it);
        splits.push_back(b);
        for (std::size_t s = 0; s + 1 < splits.size() && !reached; ++s) {
            double x0 = splits[s];
            const double x1 = splits[s + 1];
            const Piece base = pieceAt(x0 + (x1 - x0) / 2);
            // Where φ follows the axial load, also where Pn passes 0 and Pbatas; Pn rises with c.
            std::vector<double> stretch{x0};
            if (phiBeban)
                for (double level : {0.0, hasil_.Pbatas}) {
                    const double f0 = nominal(hasil_, base, x0).Pn - level;
                    const double f1 = nominal(hasil_, base, x1).Pn - level;
                    if (f0 < 0 && f1 > 0)
                        stretch.push_back(solveIn(x0, x1, true, x0 + (x1 - x0) / 2, [&](double c) {
                            const Nominal v = nominal(hasil_, base, c);
                            return std::pair{v.Pn - level, v.dPn};
                        }));
                }
            stretch.push_back(x1);
            for (std::size_t t = 0; t + 1 < stretch.size() && !reached; ++t) {
                x0 = stretch[t];
                const double y1 = stretch[t + 1];
                Piece q = base;
                if (phiBeban)
                    legacyPhi(q, nominal(hasil_, base, x0 + (y1 - x0) / 2).Pn);
                const End start = x0 == 0 ? last : reducedEnd(q, x0);
                double y = y1;
                // The curve ends where Pn first reaches PnMax.
                if (nominal(hasil_, q, y1).Pn >= PnMaxKn) {
                    const double g0 = nominal(hasil_, q, x0).Pn - PnMaxKn;
                    y = !(g0 < 0) ? x0 : solveIn(x0, y1, true, x0 + (y1 - x0) / 2, [&](double c) {
                        const Nominal v = nominal(hasil_, q, c);
                        return std::pair{v.Pn - PnMaxKn, v.dPn};
                    });
                    corner(y);
                    reached = true;
                }
                if (joinPending) {
                    straight(last, reached && y == x0 ? End{y, capP_, capM_} : start);
                    joinPending = false;
                }
                if (y > x0) {
                    const End end = reached ? End{y, capP_, capM_} : reducedEnd(q, y);
                    curve(q, x0 == 0 ? last : start, end);
                    last = end;
                }
            }
        }
        joinPending = true;
    }
    // The solvers accept no section whose resultant at 3·h stays below PnMax; should
    // one do so, the deepest depth closes the curve.
    if (!reached) {
        corner(last.c);
        last = End{last.c, capP_, capM_};
    }
    raySegments_.push_back(Segment{cMax_, cMax_, capP_, capM_, capP_, 0, direction(capP_, capM_),
                                   direction(capP_, 0.0), -1});

    bounds_ = std::move(bounds);

    auto range = [](const std::vector<Segment>& segments) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const Segment& s : segments) {
            lo = std::min(lo, s.key0);
            hi = std::max(hi, s.key1);
        }
        return std::pair{lo, hi};
    };
    const auto [t0, t1] = range(raySegments_);
    rayIndex_.build(raySegments_, t0, t1, END_TOLERANCE);
    const auto [l0, l1] = range(levelSegments_);
    levelScale_ = std::max(std::fabs(l0), std::fabs(l1));
    levelIndex_.build(levelSegments_, l0, l1, END_TOLERANCE * levelScale_);
}

CekBeban KurvaRencana::cek(double Pu, double Mu) const {
    std::vector<std::string> reasons;
    if (!std::isfinite(Pu))
        reasons.push_back(notFinite("Pu"));
    if (!std::isfinite(Mu))
        reasons.push_back(notFinite("Mu"));
    if (!reasons.empty())
        throw Refusal(std::move(reasons));

    CekBeban out;
    out.Pu = Pu;
    out.Mu = Mu;
    const double M = std::fabs(Mu);

    if (M == 0 && Pu == 0) {
        out.dcRadial = 0;
    } else if (M == 0) {
        // Along the axis the ray meets the cap or the tension end.
        const double end = Pu > 0 ? capP_ : tarikP_;
        if ((Pu > 0 && end > 0) || (Pu < 0 && end < 0)) {
            out.phiPnC = end;
            out.phiMnC = 0;
            out.dcRadial = Pu / end;
        }
    } else {
        const double scale = std::max(M, std::fabs(Pu));
        const double dM0 = M / scale;
        const double dP0 = Pu / scale;
        const double unit = std::hypot(dM0, dP0);
        const double dM = dM0 / unit;
        const double dP = dP0 / unit;
        const double theta = direction(Pu, M);
        double nearest = std::numeric_limits<double>::infinity();
        rayIndex_.visit(theta, [&](std::uint32_t i) {
            const Segment& s = raySegments_[i];
            if (!(theta >= s.key0 - END_TOLERANCE && theta <= s.key1 + END_TOLERANCE))
                return;
            const double s0 = dM * s.P0 - dP * s.M0;
            const double s1 = dM * s.P1 - dP * s.M1;
            double P, Mx;
            if (std::fabs(s0) <= END_TOLERANCE * (std::fabs(dM * s.P0) + std::fabs(dP * s.M0))) {
                P = s.P0, Mx = s.M0;
            } else if (std::fabs(s1) <=
                       END_TOLERANCE * (std::fabs(dM * s.P1) + std::fabs(dP * s.M1))) {
                P = s.P1, Mx = s.M1;
            } else if ((s0 < 0) == (s1 < 0)) {
                return;
            } else if (s.piece < 0) {
                std::tie(P, Mx) = onChord(s.P0, s.M0, s0, s.P1, s.M1, s1);
            } else {
                // φ > 0 scales a point along its own ray: the nominal curve crosses where
                // the reduced one does.
                const Piece& q = pieces_[static_cast<std::size_t>(s.piece)];
                // dM·Pn − dP·Mn, itself of the pieces' form.
                const double a0 = dM * q.p0 - dP * q.m0;
                const double a1 = dM * q.p1 - dP * q.m1;
                const double a2 = -dP * q.m2;
                const double am = dM * q.pm - dP * q.mm;
                const double guess = s.c0 + (s.c1 - s.c0) * (s0 / (s0 - s1));
                const double c =
                    q.lintas.layers.empty() && !q.lintas.umum
                        ? solveIn(s.c0, s.c1, s0 < 0, guess,
                                  [&](double x) {
                                      const double inv = 1 / x;
                                      return std::pair{a0 + (a1 + a2 * x) * x + am * inv,
                                                       a1 + 2 * a2 * x - (am * inv) * inv};
                                  })
                        : solveIn(s.c0, s.c1, s0 < 0, guess, [&](double x) {
                              const Nominal v = nominal(hasil_, q, x);
                              return std::pair{dM * v.Pn - dP * v.Mn, dM * v.dPn - dP * v.dMn};
                          });
                const Nominal v = nominal(hasil_, q, c);
                P = v.phi * v.Pn;
                Mx = v.phi * v.Mn;
            }
            // The crossing as the point of the ray at its distance.
            const double distance = dM * Mx + dP * P;
            if (distance > 0 && distance < nearest) {
                nearest = distance;
                out.phiPnC = distance * dP;
                out.phiMnC = distance * dM;
            }
        });
        if (out.phiPnC)
            out.dcRadial = (scale * unit) / nearest;
    }

    if (Pu <= capP_ && Pu >= tarikP_) {
        double least = std::numeric_limits<double>::infinity();
        levelIndex_.visit(Pu, [&](std::uint32_t i) {
            const Segment& s = levelSegments_[i];
            const double slack = END_TOLERANCE * levelScale_;
            if (!(Pu >= s.key0 - slack && Pu <= s.key1 + slack))
                return;
            const double s0 = s.P0 - Pu;
            const double s1 = s.P1 - Pu;
            double Mx;
            if (std::fabs(s0) <= slack) {
                Mx = s.M0;
            } else if (std::fabs(s1) <= slack) {
                Mx = s.M1;
            } else if ((s0 < 0) == (s1 < 0)) {
                return;
            } else if (s.piece < 0) {
                Mx = onChord(s.P0, s.M0, s0, s.P1, s.M1, s1).second;
            } else {
                const Piece& q = pieces_[static_cast<std::size_t>(s.piece)];
                const double guess = s.c0 + (s.c1 - s.c0) * (s0 / (s0 - s1));
                const double c =
                    q.fP == 0 && q.fC == 0 && q.lintas.layers.empty() && !q.lintas.umum
                        ? solveIn(s.c0, s.c1, s0 < 0, guess,
                                  [&](double x) {
                                      const double inv = 1 / x;
                                      return std::pair{q.f0 * (q.p0 + q.p1 * x + q.pm * inv) - Pu,
                                                       q.f0 * (q.p1 - (q.pm * inv) * inv)};
                                  })
                        : solveIn(s.c0, s.c1, s0 < 0, guess, [&](double x) {
                              const Nominal v = nominal(hasil_, q, x);
                              return std::pair{v.phi * v.Pn - Pu, v.dphi * v.Pn + v.phi * v.dPn};
                          });
                const Nominal v = nominal(hasil_, q, c);
                Mx = v.phi * v.Mn;
            }
            least = std::min(least, Mx);
        });
        if (std::isfinite(least)) {
            out.phiMnPu = least;
            if (least > 0)
                out.dcAksial = M / least;
            else if (M == 0)
                out.dcAksial = 0;
        }
    }

    out.aman = out.dcRadial && *out.dcRadial <= 1 + TOLERANSI_RASIO;
    return out;
}

std::vector<TitikRencana> KurvaRencana::simpul() const {
    // A few hundred depths over the pieces between the cuts, at least three a piece, each
    // piece from just past its first cut to just short of its last, then the corner and
    // the cap's end: the polygon of a drawing.
    std::vector<TitikRencana> out{TitikRencana{0, tarikP_, 0}};
    const std::size_t count = bounds_.size() - 1;
    const int perPiece =
        std::max(MIN_PER_PIECE, static_cast<int>(SAMPLE_BUDGET / static_cast<int>(count)));
    std::size_t at = 0; // the piece of the last depth
    for (std::size_t p = 0; p < count; ++p) {
        const double a = bounds_[p];
        const double b = bounds_[p + 1];
        for (int j = (p == 0 ? 1 : 0); j <= perPiece; ++j) {
            double c;
            if (j == 0)
                c = a * (1 + NUDGE);
            else if (j == perPiece)
                c = b * (1 - NUDGE);
            else
                c = a + (b - a) * (static_cast<double>(j) / perPiece);
            if (!(c < cMax_)) {
                out.push_back(TitikRencana{cMax_, capP_, capM_});
                out.push_back(TitikRencana{cMax_, capP_, 0});
                return out;
            }
            while (at + 1 < spans_.size() && !(c <= spans_[at].hi))
                ++at;
            const Nominal v = nominal(hasil_, pieces_[at], c);
            out.push_back(TitikRencana{c, v.phi * v.Pn, v.phi * v.Mn});
        }
    }
    out.push_back(TitikRencana{cMax_, capP_, capM_});
    out.push_back(TitikRencana{cMax_, capP_, 0});
    return out;
}

} // namespace kolom
