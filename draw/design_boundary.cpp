#include "draw/design_boundary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kolom {

namespace {

// Of the extent: how far a chord may stray from the curve at its midpoint, and how long
// it may be at most, so that a bulge between two close agreements is still found.
constexpr double TOLERANSI_GARIS = 1e-4;
constexpr double TALI_TERPANJANG = 0.05;
// Two depths this close (relative) are the two sides of a step in the axial force; the
// boundary joins them straight, as the checks do.
constexpr double LANGKAH = 1e-9;
constexpr int KEDALAMAN = 64;
// Midpoints the whole line may cost. Ordinary sections need a few thousand; a degenerate
// extent (a scale that overflows to infinity) would otherwise halve every chord to the
// full depth, 2^64 times.
constexpr long ANGGARAN = 1 << 18;

struct Simpul {
    double c;
    double M;
    double P;
};

class Penghalus {
public:
    Penghalus(const KurvaRencana& kurva, double dM, double dP, std::vector<Simpul>& out)
        : kurva_(kurva), sx_(1 / dM), sy_(1 / dP), out_(out) {}

    // The vertices strictly between a and b, in order of depth.
    void antara(const Simpul& a, const Simpul& b, int depth) {
        if (depth >= KEDALAMAN || !(b.c - a.c > LANGKAH * b.c) || anggaran_ <= 0)
            return;
        --anggaran_;
        const double m = a.c + (b.c - a.c) / 2;
        if (!(m > a.c && m < b.c))
            return;
        const TitikRencana t = kurva_.titik(m);
        if (!std::isfinite(t.phiMn) || !std::isfinite(t.phiPn))
            return;
        const Simpul n{m, t.phiMn, t.phiPn};
        const double ux = (b.M - a.M) * sx_;
        const double uy = (b.P - a.P) * sy_;
        const double vx = (n.M - a.M) * sx_;
        const double vy = (n.P - a.P) * sy_;
        const double length = std::hypot(ux, uy);
        const double off = length > 0 ? std::fabs(ux * vy - uy * vx) / length : std::hypot(vx, vy);
        if (!(off > TOLERANSI_GARIS) && !(length > TALI_TERPANJANG))
            return;
        antara(a, n, depth + 1);
        out_.push_back(n);
        antara(n, b, depth + 1);
    }

private:
    const KurvaRencana& kurva_;
    double sx_;
    double sy_;
    std::vector<Simpul>& out_;
    long anggaran_ = ANGGARAN;
};

struct Sisipan {
    std::size_t after; // between vertex `after` and the next
    double t;          // where along that chord the load's ray crosses it
    TitikGaris point;
};

} // namespace

std::vector<TitikGaris> garisRencana(const KurvaRencana& kurva, double dM, double dP,
                                     const std::vector<CekBeban>& checks) {
    const std::vector<TitikRencana> simpul = kurva.simpul();
    std::vector<Simpul> line;
    line.reserve(simpul.size() * 2);
    Penghalus halus(kurva, dM > 0 ? dM : 1, dP > 0 ? dP : 1, line);
    for (std::size_t i = 0; i < simpul.size(); ++i) {
        const Simpul here{simpul[i].c, simpul[i].phiMn, simpul[i].phiPn};
        if (i > 0)
            halus.antara(line.back(), here, 0);
        line.push_back(here);
    }

    // The capacity point of a load near the line goes between the two vertices whose
    // sides of the load's ray differ: the exact boundary crosses the ray between them.
    std::vector<Sisipan> sisipan;
    for (const CekBeban& c : checks) {
        if (!c.phiPnC || !c.phiMnC || !c.dcRadial ||
            !(std::fabs(*c.dcRadial - 1) <= PITA_TITIK_KAPASITAS))
            continue;
        const double rx = std::fabs(c.Mu);
        const double ry = c.Pu;
        if (!(rx > 0) || !std::isfinite(ry))
            continue; // a ray along the load axis meets the line at one of its ends
        std::optional<Sisipan> best;
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const double sa = rx * line[k].P - ry * line[k].M;
            const double sb = rx * line[k + 1].P - ry * line[k + 1].M;
            if (sa == 0 || sb == 0 || (sa < 0) == (sb < 0))
                continue;
            const double t = sa / (sa - sb);
            const double xM = line[k].M + t * (line[k + 1].M - line[k].M);
            const double xP = line[k].P + t * (line[k + 1].P - line[k].P);
            if (!(rx * xM + ry * xP > 0))
                continue;
            const double gap = std::hypot((xM - *c.phiMnC) / dM, (xP - *c.phiPnC) / dP);
            if (gap < nearest) {
                nearest = gap;
                best = Sisipan{k, t, TitikGaris{*c.phiMnC, *c.phiPnC}};
            }
        }
        if (best)
            sisipan.push_back(*best);
    }
    std::sort(sisipan.begin(), sisipan.end(), [](const Sisipan& a, const Sisipan& b) {
        return a.after != b.after ? a.after < b.after : a.t < b.t;
    });

    std::vector<TitikGaris> out;
    out.reserve(line.size() + sisipan.size());
    std::size_t s = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        out.push_back(TitikGaris{line[k].M, line[k].P});
        for (; s < sisipan.size() && sisipan[s].after == k; ++s)
            out.push_back(sisipan[s].point);
    }
    return out;
}

} // namespace kolom
