#include "kurva_rujukan.h"

#include "engine/material.h"
#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kolom::testing {

namespace {

// Depth steps that keep a sample on its own side of a kink or a jump of the resultants.
constexpr double NUDGE = 1e-12;
// Two cuts closer than this (relative) are one.
constexpr double CUT_MERGE = 1e-9;
// About this many samples over the whole depth range; at least MIN_PER_PIECE per piece.
constexpr int SAMPLE_BUDGET = 384;
constexpr int MIN_PER_PIECE = 3;
// Refinement stops when the depth bracket is this narrow (relative) …
constexpr double DEPTH_TOLERANCE = 1e-13;
// … or after this many passes, whichever comes first.
constexpr int MAX_PASSES = 200;

struct Eval {
    double c;
    double P;
    double M;
    double s; // which side of the line sought; its sign changes across the crossing
};

// Shrinks a bracket [lo, hi] whose side values have opposite signs by regula falsi
// with the Illinois weighting, falling back to halving when it stalls. P(c) and M(c)
// need not be monotone: only the sign change counts.
template <class At> std::pair<Eval, Eval> shrink(Eval lo, Eval hi, At at) {
    double flo = lo.s;
    double fhi = hi.s;
    int retained = 0; // −1: lo was replaced last, +1: hi
    int slow = 0;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const double width = hi.c - lo.c;
        if (!(width > DEPTH_TOLERANCE * std::max(std::fabs(lo.c), std::fabs(hi.c))))
            break;
        double m = slow >= 2 ? lo.c + width / 2 : hi.c - fhi * (width / (fhi - flo));
        if (!(m > lo.c && m < hi.c))
            m = lo.c + width / 2;
        if (!(m > lo.c && m < hi.c))
            break; // the bracket is down to adjacent doubles
        const Eval e = at(m);
        if (e.s == 0)
            return {e, e};
        if ((e.s < 0) == (lo.s < 0)) {
            lo = e;
            flo = e.s;
            if (retained == -1)
                fhi = fhi / 2;
            retained = -1;
        } else {
            hi = e;
            fhi = e.s;
            if (retained == 1)
                flo = flo / 2;
            retained = 1;
        }
        slow = hi.c - lo.c > width / 2 ? slow + 1 : 0;
    }
    return {lo, hi};
}

// The point where the side value vanishes on the straight line between a and b.
std::pair<double, double> onChord(const Eval& a, const Eval& b) {
    if (a.s == b.s)
        return {a.P, a.M};
    const double t = a.s / (a.s - b.s);
    return {a.P + t * (b.P - a.P), a.M + t * (b.M - a.M)};
}

std::string notFinite(const char* name) {
    return std::string(name) + ": harus berupa bilangan terhingga.";
}

} // namespace

KurvaRujukan::KurvaRujukan(const HasilHitung& hasil) {
    hasil_.data = hasil.data;
    hasil_.layers = hasil.layers;
    hasil_.derived = hasil.derived;
    hasil_.nTambahan = hasil.nTambahan;
    hasil_.nTitik = hasil.nTitik;
    hasil_.Kurva = hasil.Kurva;
    hasil_.KurvaR = hasil.KurvaR;
    hasil_.Pnb = hasil.Pnb;
    hasil_.Mnb = hasil.Mnb;
    hasil_.Pbatas = hasil.Pbatas;
    build();
}

TitikRencana KurvaRujukan::titik(double c) const noexcept {
    const Resultant r = gayaDalam(c, hasil_.data, hasil_.layers);
    const double phi = phiTitik(r, hasil_);
    return TitikRencana{c, (r.Pn / 1000) * phi, (r.Mn / 1000000) * phi};
}

void KurvaRujukan::build() {
    const DataKolom& d = hasil_.data;
    const double top = 3 * d.h;
    const double beta = Beta1(d.fc, d.aturan);
    const double yieldStrain = d.fy / ES;

    // Depths where a layer yields, changes sign or enters the stress block, where the
    // block reaches the full depth, and where the deepest layer reaches the strain of
    // a tension-controlled section: the resultants are smooth between them. Under the
    // current rules the axial force steps where the block's edge passes a layer; the
    // boundary joins the two sides of such a step with a straight segment.
    std::vector<double> cuts;
    auto cut = [&](double c) {
        if (std::isfinite(c) && c > 0 && c < top)
            cuts.push_back(c);
    };
    for (const Lapis& l : hasil_.layers) {
        cut(l.yLapis);
        cut((REGANGAN_BETON * l.yLapis) / (REGANGAN_BETON + yieldStrain));
        if (yieldStrain < REGANGAN_BETON)
            cut((REGANGAN_BETON * l.yLapis) / (REGANGAN_BETON - yieldStrain));
        cut(l.yLapis / beta);
    }
    cut(d.h / beta);
    if (!hasil_.layers.empty())
        cut((REGANGAN_BETON * hasil_.layers.back().yLapis) /
            (REGANGAN_BETON + regBatasTarik(d.fy, d.aturan)));
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> bounds{0};
    for (double c : cuts)
        if (c > bounds.back() * (1 + CUT_MERGE))
            bounds.push_back(c);
    if (top > bounds.back() * (1 + CUT_MERGE))
        bounds.push_back(top);
    else
        bounds.back() = top;

    const double PnMax = hasil_.derived.PnMax;
    const double PnMaxKn = PnMax / 1000;
    tarikP_ = ((-hasil_.derived.Ast * d.fy) / 1000) *
              phiTitik(Resultant{0, -hasil_.derived.Ast * d.fy, 0,
                                 std::numeric_limits<double>::infinity()},
                       hasil_);
    v_.clear();
    v_.push_back(Vertex{0, tarikP_, 0, 0, true});

    auto vertexAt = [&](double c, bool curveToNext) {
        const TitikRencana t = titik(c);
        return Vertex{c, t.phiPn, t.phiMn, 0, curveToNext};
    };
    // The corner of curve and cap: Pn = PnMax is met between lo (below) and hi.
    auto corner = [&](double lo, double hi) {
        for (int pass = 0; pass < MAX_PASSES; ++pass) {
            const double m = lo + (hi - lo) / 2;
            if (!(m > lo && m < hi) || !(hi - lo > DEPTH_TOLERANCE * hi))
                break;
            if (gayaDalam(m, d, hasil_.layers).Pn >= PnMax)
                hi = m;
            else
                lo = m;
        }
        Resultant r = gayaDalam(hi, d, hasil_.layers);
        r.Pn = PnMax; // the cap is the reduced curve's PnMax row exactly
        const double phi = phiTitik(r, hasil_);
        cMax_ = hi;
        capP_ = PnMaxKn * phi;
        capM_ = (r.Mn / 1000000) * phi;
        v_.push_back(Vertex{hi, capP_, capM_, 0, false});
    };

    const std::size_t pieces = bounds.size() - 1;
    const int perPiece =
        std::max(MIN_PER_PIECE, static_cast<int>(SAMPLE_BUDGET / static_cast<int>(pieces)));
    double previous = 0;
    bool reached = false;
    for (std::size_t p = 0; p < pieces && !reached; ++p) {
        const double a = bounds[p];
        const double b = bounds[p + 1];
        for (int j = (p == 0 ? 1 : 0); j <= perPiece; ++j) {
            double c;
            if (j == 0)
                c = a * (1 + NUDGE);
            else if (j == perPiece)
                c = b * (1 - NUDGE);
            else
                c = a + (b - a) * (static_cast<double>(j) / perPiece);
            if (gayaDalam(c, d, hasil_.layers).Pn >= PnMax) {
                corner(previous, c);
                reached = true;
                break;
            }
            v_.push_back(vertexAt(c, j < perPiece));
            previous = c;
        }
    }
    // The solvers accept no section whose resultant at 3·h stays below PnMax; should
    // one do so, the deepest depth closes the curve.
    if (!reached)
        corner(previous, previous);
    curveCount_ = v_.size();
    v_.push_back(Vertex{cMax_, capP_, 0, 0, false});

    for (Vertex& x : v_)
        x.theta = std::atan2(x.P, x.M);
    thetaRuns_ = runsOf(v_.size(), &Vertex::theta);
    pRuns_ = runsOf(curveCount_, &Vertex::P);
}

std::vector<KurvaRujukan::Run> KurvaRujukan::runsOf(std::size_t count, double Vertex::*key) const {
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i + 1 < count) {
        std::size_t j = i;
        int direction = 0;
        while (j + 1 < count) {
            const double step = v_[j + 1].*key - v_[j].*key;
            const int here = step > 0 ? 1 : step < 0 ? -1 : 0;
            if (direction == 0)
                direction = here;
            else if (here != 0 && here != direction)
                break;
            ++j;
        }
        runs.push_back(Run{i, j, direction >= 0});
        i = j;
    }
    return runs;
}

std::optional<std::size_t> KurvaRujukan::segmentIn(const std::vector<Vertex>& v, const Run& run,
                                                   double Vertex::*key, double value) {
    const double lowEnd = run.rising ? v[run.first].*key : v[run.last].*key;
    const double highEnd = run.rising ? v[run.last].*key : v[run.first].*key;
    if (!(value >= lowEnd && value <= highEnd))
        return std::nullopt;
    // The last vertex k of the run, short of its end, not yet past the value.
    std::size_t lo = run.first;
    std::size_t hi = run.last - 1;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        const bool notPast = run.rising ? v[mid].*key <= value : v[mid].*key >= value;
        if (notPast)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Where the side value changes sign on the boundary between vertices k and k + 1:
// on the straight join, or solved on the curve.
template <class Side>
std::optional<KurvaRujukan::Crossing> KurvaRujukan::crossing(std::size_t k, Side side) const {
    const Vertex& a = v_[k];
    const Vertex& b = v_[k + 1];
    const Eval ea{a.c, a.P, a.M, side(a.P, a.M)};
    const Eval eb{b.c, b.P, b.M, side(b.P, b.M)};
    if (ea.s == 0)
        return Crossing{a.P, a.M};
    if (eb.s == 0)
        return Crossing{b.P, b.M};
    if ((ea.s < 0) == (eb.s < 0))
        return std::nullopt;
    if (!a.curveToNext) {
        const auto [P, M] = onChord(ea, eb);
        return Crossing{P, M};
    }
    const auto [lo, hi] = shrink(ea, eb, [&](double c) {
        const TitikRencana t = titik(c);
        return Eval{c, t.phiPn, t.phiMn, side(t.phiPn, t.phiMn)};
    });
    const auto [P, M] = onChord(lo, hi);
    return Crossing{P, M};
}

std::optional<KurvaRujukan::Crossing> KurvaRujukan::rayCrossing(std::size_t k, double dM,
                                                                double dP) const {
    return crossing(k, [&](double P, double M) { return dM * P - dP * M; });
}

std::optional<KurvaRujukan::Crossing> KurvaRujukan::levelCrossing(std::size_t k, double Pu) const {
    std::optional<Crossing> x = crossing(k, [&](double P, double) { return P - Pu; });
    if (x)
        x->P = Pu;
    return x;
}

CekBeban KurvaRujukan::cek(double Pu, double Mu) const {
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
        const double theta = std::atan2(Pu, M);
        double nearest = std::numeric_limits<double>::infinity();
        for (const Run& run : thetaRuns_) {
            const std::optional<std::size_t> k = segmentIn(v_, run, &Vertex::theta, theta);
            if (!k)
                continue;
            const std::optional<Crossing> x = rayCrossing(*k, dM, dP);
            if (!x)
                continue;
            const double distance = dM * x->M + dP * x->P;
            if (distance > 0 && distance < nearest) {
                nearest = distance;
                out.phiPnC = x->P;
                out.phiMnC = x->M;
            }
        }
        if (out.phiPnC)
            out.dcRadial = (scale * unit) / nearest;
    }

    if (Pu <= capP_ && Pu >= tarikP_) {
        double least = std::numeric_limits<double>::infinity();
        for (const Run& run : pRuns_) {
            const std::optional<std::size_t> k = segmentIn(v_, run, &Vertex::P, Pu);
            if (!k)
                continue;
            if (const std::optional<Crossing> x = levelCrossing(*k, Pu); x && x->M < least)
                least = x->M;
        }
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

std::vector<TitikRencana> KurvaRujukan::simpul() const {
    std::vector<TitikRencana> out;
    out.reserve(v_.size());
    for (const Vertex& x : v_)
        out.push_back(TitikRencana{x.c, x.P, x.M});
    return out;
}

} // namespace kolom::testing
