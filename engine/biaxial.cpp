#include "engine/biaxial.h"

#include "engine/material.h"
#include "engine/refusal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

namespace kolom {

namespace {

constexpr double PI_ = std::numbers::pi;
constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double HALF_PI = std::numbers::pi / 2;
// Angles of the table round the full turn (a multiple of 4, so that both axes are rows).
constexpr int ANGLES = 72;
// Buckets of the indices along each key.
constexpr int BUCKETS = 48;
// Newton passes per start, and the residual (against the scaled surface) that ends them.
constexpr int NEWTON_PASSES = 40;
constexpr double RESIDUAL = 1e-13;
// A root may stand this far (relative) beyond the depth where Pn reaches PnMax: the corner.
constexpr double CORNER_SLACK = 1e-9;

std::string notFinite(const char* name) {
    return std::string(name) + ": harus berupa bilangan terhingga.";
}

// The depths of a row as fractions of its deepest: 0 (the tension end), then geometric
// from a millionth up to one half, where the moment direction turns fast, then geometric
// towards the corner.
std::vector<double> rowFractions() {
    std::vector<double> f{0};
    constexpr int LOW = 36, HIGH = 16;
    for (int j = 0; j < LOW; ++j)
        f.push_back(1e-6 * std::pow(0.5 / 1e-6, static_cast<double>(j) / LOW));
    for (int j = 0; j < HIGH; ++j)
        f.push_back(1 - 0.5 * std::pow(2e-4, static_cast<double>(j) / (HIGH - 1)));
    f.push_back(1);
    return f;
}

double wrap(double a) noexcept {
    a = std::fmod(a, TWO_PI);
    return a < 0 ? a + TWO_PI : a;
}

// The Jacobian {∂f1/∂t, ∂f1/∂u, ∂f2/∂t, ∂f2/∂u} of the values (f1, f2) at (t, u) by forward
// differences; value(t, u) gives the pair.
template <class Value>
std::array<double, 4> differences(Value value, double t, double u, double f1, double f2) {
    constexpr double H = 1e-7;
    const auto [a1, a2] = value(t + H, u);
    const auto [b1, b2] = value(t, u + H);
    return {(a1 - f1) / H, (b1 - f1) / H, (a2 - f2) / H, (b2 - f2) / H};
}

// The step s of J·s = −F in (angle, ln depth), shortened where it is more than a tenth of a
// turn or a factor e in the depth, which leave a cell's neighbourhood; none where J is singular.
std::optional<std::array<double, 2>> newtonStep(double j11, double j12, double j21, double j22,
                                                double f1, double f2) noexcept {
    const double det = j11 * j22 - j12 * j21;
    if (!(std::fabs(det) > 0) || !std::isfinite(det))
        return std::nullopt;
    double st = -(j22 * f1 - j12 * f2) / det;
    double su = -(-j21 * f1 + j11 * f2) / det;
    const double big = std::max(std::fabs(st) / 0.6, std::fabs(su));
    if (big > 1) {
        st /= big;
        su /= big;
    }
    return std::array<double, 2>{st, su};
}

} // namespace

CekBeban ringkasan(const CekBiaksial& b) {
    CekBeban c;
    c.Pu = b.Pu;
    c.Mu = std::hypot(b.Mux, b.Muy);
    c.phiPnC = b.phiPnC;
    if (b.phiMnxC && b.phiMnyC)
        c.phiMnC = std::hypot(*b.phiMnxC, *b.phiMnyC);
    c.dcRadial = b.dcRadial;
    c.phiMnPu = b.phiMnPu;
    c.dcAksial = b.dcMomen;
    c.aman = b.aman;
    return c;
}

PermukaanRencana::PermukaanRencana(const HasilHitung& hasil) {
    hasil_ = withoutPoints(hasil);
    const DataKolom& d = hasil_.data;
    const Section& s = hasil_.section;
    simetri_ = s.simetriX && s.simetriY;
    cTop_ = 3 * std::hypot(s.b, s.h);
    cLo_ = 1e-9 * std::hypot(s.b, s.h);

    const double PnMax = hasil_.derived.PnMax;
    cap_[1] = PnMax / 1000;
    tarik_[1] = (-hasil_.derived.Ast * d.fy) / 1000;
    {
        // The cap and the tension end as the uniaxial boundary has them.
        const KurvaRencana kurva(hasil_);
        cap_[0] = kurva.phiPnMax();
        tarik_[0] = kurva.phiPnTarik();
    }

    cMax_.assign(ANGLES, cTop_);
    for (int i = 0; i < ANGLES; ++i) {
        const double t = sudutKe(i);
        auto excess = [&](double c) { return gayaBidang(s, d, t, c).Pn - PnMax; };
        double lo = cLo_, hi = cTop_;
        if (!(excess(hi) >= 0))
            continue; // the section never reaches PnMax: the deepest depth closes the row
        // Pn rises with the depth: halving to the rounding of the depth.
        for (int k = 0; k < 200 && hi - lo > 1e-13 * hi; ++k) {
            const double m = lo + (hi - lo) / 2;
            (excess(m) < 0 ? lo : hi) = m;
        }
        cMax_[static_cast<std::size_t>(i)] = hi;
    }
    fraksi_ = rowFractions();
    pScale_ = std::max(cap_[1] - tarik_[1], 1e-9);
    buildNodes();
    // The design table first: it sets the moment scale that both tables' indices use.
    buildTable(false);
    buildTable(true);
}

double PermukaanRencana::sudutKe(int i) const noexcept {
    return (TWO_PI * i) / ANGLES;
}

double PermukaanRencana::depthAt(int i, int j) const noexcept {
    const std::size_t k = static_cast<std::size_t>(((i % ANGLES) + ANGLES) % ANGLES);
    return cMax_[k] * fraksi_[static_cast<std::size_t>(j)];
}

const TitikPermukaan& PermukaanRencana::node(bool nominal, int i, int j) const noexcept {
    const int row = ((i % ANGLES) + ANGLES) % ANGLES;
    const std::size_t depths = fraksi_.size();
    return tabel_[nominal ? 1 : 0]
        .node[static_cast<std::size_t>(row) * depths + static_cast<std::size_t>(j)];
}

double PermukaanRencana::pbatas(double sudut) const {
    if (sudut == 0 && !hasil_.section.layers.empty())
        return hasil_.Pbatas;
    const DataKolom& d = hasil_.data;
    const double ux = std::sin(sudut), uy = std::cos(sudut);
    const double top = seratTerluar(hasil_.section, sudut);
    double deepest = 0;
    for (const Tulangan& t : hasil_.section.bars)
        deepest = std::max(deepest, top - (ux * t.x + uy * t.y));
    const double cb = (600 / (600 + d.fy)) * deepest;
    // The magnitude, as the balanced load about x is taken: a balanced resultant that is a
    // tension must not turn φ into phiKolom for every tensile load.
    const double Pnb = std::fabs(gayaBidang(hasil_.section, d, sudut, cb).Pn) / 1000;
    const double limit = ((0.1 * d.fc) * hasil_.derived.Ag) / 1000;
    return limit > Pnb ? Pnb : limit;
}

TitikPermukaan PermukaanRencana::design(const GayaBidang& g, double sudut, bool nominal) const {
    const DataKolom& d = hasil_.data;
    double phi = 1;
    if (!nominal) {
        if (ruleSet(d.aturan).phi == AturanPhi::ReganganTarik) {
            phi = phiRegangan(g.epsT, d);
        } else {
            // Above 0.1·fc·Ag no Pbatas is needed: it is never larger.
            const double P = g.Pn / 1000;
            const double limit = ((0.1 * d.fc) * hasil_.derived.Ag) / 1000;
            phi = P > limit ? d.phiKolom : phiLama(P, pbatas(sudut), d);
        }
    }
    return TitikPermukaan{(g.Pn / 1000) * phi, (g.Mnx / 1000000) * phi, (g.Mny / 1000000) * phi};
}

TitikPermukaan PermukaanRencana::titik(double sudut, double c, bool nominal) const {
    return design(gayaBidang(hasil_.section, hasil_.data, sudut, c), sudut, nominal);
}

void PermukaanRencana::buildNodes() {
    const Section& s = hasil_.section;
    const DataKolom& d = hasil_.data;
    const int depths = static_cast<int>(fraksi_.size());
    // Full tension: every bar yields, the block is gone.
    GayaBidang full;
    for (const Tulangan& t : s.bars) {
        full.Pn -= d.fy * t.As;
        full.Mnx -= d.fy * t.As * t.y;
        full.Mny -= d.fy * t.As * t.x;
    }
    full.epsT = std::numeric_limits<double>::infinity();
    for (Tabel& tb : tabel_) {
        tb.node.clear();
        tb.node.reserve(static_cast<std::size_t>(ANGLES * depths));
    }
    // Both tables from one force evaluation a node.
    for (int i = 0; i < ANGLES; ++i)
        for (int j = 0; j < depths; ++j) {
            const double t = sudutKe(i);
            const GayaBidang g = j == 0 ? full : gayaBidang(s, d, t, depthAt(i, j));
            tabel_[0].node.push_back(design(g, j == 0 ? 0 : t, false));
            tabel_[1].node.push_back(design(g, j == 0 ? 0 : t, true));
        }
}

void PermukaanRencana::buildTable(bool nominal) {
    Tabel& tb = tabel_[nominal ? 1 : 0];
    const int depths = static_cast<int>(fraksi_.size());
    if (!nominal) {
        mScale_ = 0;
        for (const TitikPermukaan& p : tb.node)
            mScale_ = std::max(mScale_, std::hypot(p.Mx, p.My));
        cornerMin_ = std::numeric_limits<double>::infinity();
        cornerMax_ = 0;
        for (int i = 0; i < ANGLES; ++i) {
            const TitikPermukaan& p = node(false, i, depths - 1);
            cornerMin_ = std::min(cornerMin_, std::hypot(p.Mx, p.My));
            cornerMax_ = std::max(cornerMax_, std::hypot(p.Mx, p.My));
        }
        if (!(mScale_ > 0))
            mScale_ = 1;
    }

    // Each cell's key ranges, padded by a quarter of their width and a little: a cell's
    // surface bulges beyond its corners.
    struct Range {
        double b0, b1, k0, k1; // b0 > b1: across the direction 0
        bool wholeTurn;        // about the tension end, the moment's direction is any
    };
    // Each node's moment, its direction and its key, once for the four cells it is a corner of.
    struct Kunci {
        double m, b, k;
    };
    std::vector<Kunci> keys(tb.node.size());
    auto fillKeys = [&](auto key2) {
        for (std::size_t n = 0; n < keys.size(); ++n) {
            const TitikPermukaan& p = tb.node[n];
            keys[n] = {std::hypot(p.Mx, p.My), std::atan2(p.My, p.Mx), key2(p)};
        }
    };
    auto keyAt = [&](int i, int j) -> const Kunci& {
        const int row = ((i % ANGLES) + ANGLES) % ANGLES;
        return keys[static_cast<std::size_t>(row * depths + j)];
    };
    auto cellRange = [&](int i, int j) {
        const Kunci* c[4] = {&keyAt(i, j), &keyAt(i + 1, j), &keyAt(i, j + 1),
                             &keyAt(i + 1, j + 1)};
        double k0 = std::numeric_limits<double>::infinity(), k1 = -k0;
        double b[4];
        bool wholeTurn = false;
        for (int k = 0; k < 4; ++k) {
            if (!(c[k]->m > 1e-9 * mScale_))
                wholeTurn = true;
            b[k] = c[k]->b;
            k0 = std::min(k0, c[k]->k);
            k1 = std::max(k1, c[k]->k);
        }
        const double pad2 = 0.25 * (k1 - k0) + 1e-9;
        Range r{0, TWO_PI, k0 - pad2, k1 + pad2, wholeTurn};
        if (wholeTurn)
            return r;
        double lo = 0, hi = 0;
        for (int k = 1; k < 4; ++k) {
            double db = b[k] - b[0];
            if (db > PI_)
                db -= TWO_PI;
            if (db < -PI_)
                db += TWO_PI;
            lo = std::min(lo, db);
            hi = std::max(hi, db);
        }
        if (hi - lo > HALF_PI) {
            r.wholeTurn = true;
            return r;
        }
        const double pad1 = 0.25 * (hi - lo) + 0.005;
        r.b0 = wrap(b[0] + lo - pad1);
        r.b1 = wrap(b[0] + hi + pad1);
        return r;
    };
    auto build = [&](Indeks& ix, auto key2) {
        fillKeys(key2);
        std::vector<Range> ranges;
        ranges.reserve(static_cast<std::size_t>(ANGLES * (depths - 1)));
        ix.lo2 = std::numeric_limits<double>::infinity();
        ix.hi2 = -ix.lo2;
        for (int i = 0; i < ANGLES; ++i)
            for (int j = 0; j + 1 < depths; ++j) {
                ranges.push_back(cellRange(i, j));
                ix.lo2 = std::min(ix.lo2, ranges.back().k0);
                ix.hi2 = std::max(ix.hi2, ranges.back().k1);
            }
        ix.n1 = BUCKETS;
        ix.n2 = BUCKETS;
        const double per2 = ix.hi2 > ix.lo2 ? ix.n2 / (ix.hi2 - ix.lo2) : 0;
        auto b2 = [&](double k) {
            const double t = (k - ix.lo2) * per2;
            return t <= 0 ? 0 : t >= ix.n2 ? ix.n2 - 1 : static_cast<int>(t);
        };
        auto b1 = [&](double a) {
            const int t = static_cast<int>(wrap(a) * (ix.n1 / TWO_PI));
            return std::clamp(t, 0, ix.n1 - 1);
        };
        // Counted first, then filled: one array for every bucket. Cells of every direction
        // (about the tension end) go to buckets of the second key alone.
        auto each = [&](const Range& r, auto visit) {
            const int v0 = b2(r.k0), v1 = b2(r.k1);
            if (r.wholeTurn) {
                for (int v = v0; v <= v1; ++v)
                    visit(static_cast<std::size_t>(ix.n1 * ix.n2 + v));
                return;
            }
            const int from = b1(r.b0);
            const int to = b1(r.b1);
            int count = (to - from + ix.n1) % ix.n1 + 1;
            if (r.b0 > r.b1 && from == to)
                count = ix.n1;
            for (int u = 0, row = from; u < count; ++u, row = row + 1 == ix.n1 ? 0 : row + 1)
                for (int v = v0; v <= v1; ++v)
                    visit(static_cast<std::size_t>(row * ix.n2 + v));
        };
        ix.first.assign(static_cast<std::size_t>(ix.n1 * ix.n2 + ix.n2) + 1, 0);
        for (const Range& r : ranges)
            each(r, [&](std::size_t k) { ++ix.first[k + 1]; });
        for (std::size_t k = 1; k < ix.first.size(); ++k)
            ix.first[k] += ix.first[k - 1];
        ix.items.assign(ix.first.back(), 0);
        std::vector<std::uint32_t> fill(ix.first.begin(), ix.first.end() - 1);
        for (std::size_t c = 0; c < ranges.size(); ++c)
            each(ranges[c],
                 [&](std::size_t k) { ix.items[fill[k]++] = static_cast<std::uint32_t>(c); });
    };
    const double pS = pScale_, mS = mScale_;
    // Only the design surface is met by rays.
    if (!nominal)
        build(tb.sinar, [pS, mS](const TitikPermukaan& p) {
            return std::atan2(p.P / pS, std::hypot(p.Mx, p.My) / mS);
        });
    build(tb.level, [](const TitikPermukaan& p) { return p.P; });
}

PermukaanRencana::Akar PermukaanRencana::bidang(double sudut, double c, bool nominal) const {
    Akar a;
    a.sudut = sudut;
    a.c = c;
    const GayaBidang g = gayaBidang(hasil_.section, hasil_.data, sudut, c);
    a.t = design(g, sudut, nominal);
    a.Pn = g.Pn;
    return a;
}

bool PermukaanRencana::turunanAda(bool nominal) const noexcept {
    return nominal || ruleSet(hasil_.data.aturan).phi == AturanPhi::ReganganTarik;
}

PermukaanRencana::AkarTurunan PermukaanRencana::bidangTurunan(double sudut, double c,
                                                              bool nominal) const {
    const DataKolom& d = hasil_.data;
    const GayaTurunan g = gayaBidangTurunan(hasil_.section, d, sudut, c);
    AkarTurunan out;
    out.akar.sudut = sudut;
    out.akar.c = c;
    out.akar.t = design(g.g, sudut, nominal);
    out.akar.Pn = g.g.Pn;
    double phi = 1, slope = 0;
    if (!nominal) {
        // φ is linear in the strain between its ends: the slope from either side.
        constexpr double H = 1e-9;
        phi = phiRegangan(g.g.epsT, d);
        slope = (phiRegangan(g.g.epsT + H, d) - phiRegangan(g.g.epsT - H, d)) / (2 * H);
    }
    // By the angle and by ln c.
    auto column = [&](const TurunanGaya& t, double scale) {
        const double dPhi = slope * t.epsT * scale;
        return TitikPermukaan{
            (t.Pn * scale / 1000) * phi + (g.g.Pn / 1000) * dPhi,
            (t.Mnx * scale / 1000000) * phi + (g.g.Mnx / 1000000) * dPhi,
            (t.Mny * scale / 1000000) * phi + (g.g.Mny / 1000000) * dPhi,
        };
    };
    out.dSudut = column(g.dSudut, 1);
    out.dLnC = column(g.dC, c);
    return out;
}

template <class F>
std::optional<PermukaanRencana::Akar>
PermukaanRencana::newton(double sudut, double c, bool nominal, F f, const double* J0,
                         std::span<const Akar> known, bool* again) const {
    const double uLo = std::log(cLo_), uHi = std::log(cTop_);
    if (turunanAda(nominal)) {
        // Newton's method on the exact Jacobian, with a line search: quadratic convergence,
        // one force evaluation a pass.
        double t = sudut, u = std::log(std::clamp(c, cLo_, cTop_));
        AkarTurunan here = bidangTurunan(t, std::exp(u), nominal);
        auto [f1, f2] = f(here.akar.t);
        double norm = std::sqrt(f1 * f1 + f2 * f2);
        const auto [z1, z2] = f(TitikPermukaan{});
        for (int pass = 0; pass < NEWTON_PASSES && norm > RESIDUAL; ++pass) {
            const auto [a1, a2] = f(here.dSudut);
            const auto [b1, b2] = f(here.dLnC);
            const std::optional<std::array<double, 2>> step =
                newtonStep(a1 - z1, b1 - z1, a2 - z2, b2 - z2, f1, f2);
            if (!step)
                return std::nullopt;
            auto [st, su] = *step;
            bool moved = false;
            for (int k = 0; k < 30 && !moved; ++k) {
                const double nt = t + st;
                const double nu = std::clamp(u + su, uLo, uHi);
                AkarTurunan next = bidangTurunan(nt, std::exp(nu), nominal);
                const auto [g1, g2] = f(next.akar.t);
                const double n2 = std::sqrt(g1 * g1 + g2 * g2);
                if (n2 < norm) {
                    t = nt, u = nu, here = next, f1 = g1, f2 = g2, norm = n2;
                    moved = true;
                }
                st /= 2;
                su /= 2;
            }
            if (!moved)
                break;
            // Close to a root found from another cell: the passes left would only find it again.
            if (norm < 1e-3 && again) {
                for (const Akar& k : known)
                    if (std::fabs(std::remainder(t - k.sudut, TWO_PI)) < 1e-3 &&
                        std::fabs(u - std::log(k.c)) < 1e-3) {
                        *again = true;
                        return std::nullopt;
                    }
            }
        }
        if (norm <= 1e-10) {
            here.akar.sudut = wrap(t);
            return here.akar;
        }
        // Where the exact Jacobian misleads (a kink of the surface near the start), the
        // secant updates below average over it.
    }
    auto at = [&](double t, double u) { return bidang(t, std::exp(u), nominal); };
    double t = sudut, u = std::log(std::clamp(c, cLo_, cTop_));
    Akar here = at(t, u);
    double f1 = 0, f2 = 0; // plain names: lambdas below capture them
    std::tie(f1, f2) = f(here.t);
    double norm = std::sqrt(f1 * f1 + f2 * f2);
    // The Jacobian by differences once, then kept by Broyden's update: one force
    // evaluation a pass. Where a pass gains nothing the Jacobian is taken afresh.
    const auto value = [&](double tt, double uu) { return f(at(tt, uu).t); };
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
    bool fresh = false;
    auto afresh = [&] {
        const std::array<double, 4> j = differences(value, t, u, f1, f2);
        j11 = j[0], j12 = j[1], j21 = j[2], j22 = j[3];
        fresh = true;
    };
    if (J0) {
        j11 = J0[0], j12 = J0[1], j21 = J0[2], j22 = J0[3];
    } else {
        afresh();
    }
    for (int pass = 0; pass < NEWTON_PASSES && norm > RESIDUAL; ++pass) {
        const std::optional<std::array<double, 2>> step = newtonStep(j11, j12, j21, j22, f1, f2);
        if (!step)
            return std::nullopt;
        auto [st, su] = *step;
        bool moved = false;
        for (int k = 0; k < (fresh ? 30 : 1); ++k) {
            const double nt = t + st;
            const double nu = std::clamp(u + su, uLo, uHi);
            const Akar next = at(nt, nu);
            const auto [g1, g2] = f(next.t);
            const double n2 = std::sqrt(g1 * g1 + g2 * g2);
            if (n2 < norm) {
                // Broyden: the Jacobian corrected along the step taken.
                const double dt = nt - t, du = nu - u;
                const double dd = dt * dt + du * du;
                if (dd > 0) {
                    const double r1 = (g1 - f1) - (j11 * dt + j12 * du);
                    const double r2 = (g2 - f2) - (j21 * dt + j22 * du);
                    j11 += r1 * dt / dd, j12 += r1 * du / dd;
                    j21 += r2 * dt / dd, j22 += r2 * du / dd;
                }
                t = nt, u = nu, here = next, f1 = g1, f2 = g2, norm = n2;
                moved = true;
                fresh = false;
                break;
            }
            st /= 2;
            su /= 2;
        }
        if (!moved) {
            if (fresh)
                break;
            afresh();
        }
    }
    if (!(norm <= 1e-10))
        return std::nullopt;
    here.sudut = wrap(t);
    return here;
}

template <class F>
std::optional<PermukaanRencana::Akar> PermukaanRencana::teredam(double sudut, double c,
                                                                bool nominal, F f) const {
    auto at = [&](double t, double u) { return bidang(t, std::exp(u), nominal); };
    const double uLo = std::log(cLo_), uHi = std::log(cTop_);
    double t = sudut, u = std::log(std::clamp(c, cLo_, cTop_));
    Akar here = at(t, u);
    double f1 = 0, f2 = 0; // plain names: lambdas below capture them
    std::tie(f1, f2) = f(here.t);
    double norm = f1 * f1 + f2 * f2;
    double lambda = 1e-3;
    const auto value = [&](double tt, double uu) { return f(at(tt, uu).t); };
    for (int pass = 0; pass < 200 && norm > RESIDUAL * RESIDUAL; ++pass) {
        const auto [j11, j12, j21, j22] = differences(value, t, u, f1, f2);
        const double g1 = j11 * f1 + j21 * f2, g2 = j12 * f1 + j22 * f2; // Jᵀ F
        const double h11 = j11 * j11 + j21 * j21, h22 = j12 * j12 + j22 * j22;
        const double h12 = j11 * j12 + j21 * j22;
        bool moved = false;
        for (int k = 0; k < 40 && !moved; ++k) {
            const double d11 = h11 * (1 + lambda), d22 = h22 * (1 + lambda);
            const double det = d11 * d22 - h12 * h12;
            if (!(det > 0) || !std::isfinite(det)) {
                lambda *= 10;
                continue;
            }
            double st = -(d22 * g1 - h12 * g2) / det;
            double su = -(-h12 * g1 + d11 * g2) / det;
            const double big = std::max(std::fabs(st) / 0.6, std::fabs(su));
            if (big > 1)
                st /= big, su /= big;
            const double nu = std::clamp(u + su, uLo, uHi);
            const Akar next = at(t + st, nu);
            const auto [n1, n2] = f(next.t);
            const double nn = n1 * n1 + n2 * n2;
            if (nn < norm) {
                t += st, u = nu, here = next, f1 = n1, f2 = n2, norm = nn;
                lambda = std::max(lambda / 10, 1e-12);
                moved = true;
            } else {
                lambda *= 10;
            }
        }
        if (!moved)
            break;
    }
    if (!(std::sqrt(norm) <= 1e-10))
        return std::nullopt;
    here.sudut = wrap(t);
    return here;
}

template <class F, class Want>
void PermukaanRencana::solveCells(const Indeks& ix, double key1, double key2, bool nominal, F f,
                                  Want want, std::vector<Akar>& out, bool everyCellToo,
                                  bool semua) const {
    if (ix.first.empty())
        return;
    const int depths = static_cast<int>(fraksi_.size());
    const int u = std::clamp(static_cast<int>(wrap(key1) * (ix.n1 / TWO_PI)), 0, ix.n1 - 1);
    const double per2 = ix.hi2 > ix.lo2 ? ix.n2 / (ix.hi2 - ix.lo2) : 0;
    const double t2 = (key2 - ix.lo2) * per2;
    const bool inRange = t2 >= 0 && t2 <= ix.n2;
    const int v = inRange ? std::min(static_cast<int>(t2), ix.n2 - 1) : 0;
    const std::size_t buckets[2] = {static_cast<std::size_t>(u * ix.n2 + v),
                                    static_cast<std::size_t>(ix.n1 * ix.n2 + v)};
    const double PnMax = hasil_.derived.PnMax;
    const std::uint32_t cells = static_cast<std::uint32_t>(ANGLES * (depths - 1));
    // Cells whose corners surround the root come first; those that do only give or take
    // the bulge of their surface are solved where the first found nothing. Where the
    // load's buckets hold no root at all, every cell is looked at in the same two ways.
    const std::size_t before = out.size();
    // Beyond PnMax the surface is the cap.
    auto accept = [&](const Akar& r) {
        if (r.Pn <= PnMax * (1 + CORNER_SLACK) + 1e-9)
            out.push_back(r);
    };
    struct Mandek {
        double near; // the least |F| among the cell's corners
        int i, j;
    };
    std::vector<Mandek> stalled;
    for (int pass = 0; pass < (everyCellToo ? 4 : 2) && out.size() == before; ++pass) {
        stalled.clear();
        const double bulge = pass % 2 == 0 ? 0.0 : pass == 1 ? 0.25 : 1.0;
        const bool everyCell = pass >= 2;
        if (!everyCell && !inRange)
            continue;
        for (std::size_t b : buckets)
            for (std::uint32_t k = everyCell ? 0 : ix.first[b];
                 k < (everyCell ? (b == buckets[0] ? cells : 0) : ix.first[b + 1]); ++k) {
                const std::uint32_t cell = everyCell ? k : ix.items[k];
                const int i = static_cast<int>(cell) / (depths - 1);
                const int j = static_cast<int>(cell) % (depths - 1);
                double lo1 = std::numeric_limits<double>::infinity(), hi1 = -lo1, lo2 = lo1,
                       hi2 = -lo1;
                bool front = false;
                double F1[4], F2[4]; // corners (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1)
                for (int q = 0; q < 4; ++q) {
                    const TitikPermukaan& corner = node(nominal, i + (q & 1), j + (q >> 1));
                    front = front || want(corner);
                    std::tie(F1[q], F2[q]) = f(corner);
                    lo1 = std::min(lo1, F1[q]), hi1 = std::max(hi1, F1[q]);
                    lo2 = std::min(lo2, F2[q]), hi2 = std::max(hi2, F2[q]);
                }
                const double pad1 = bulge * (hi1 - lo1), pad2 = bulge * (hi2 - lo2);
                const bool surrounds =
                    !(lo1 - pad1 > 0 || hi1 + pad1 < 0 || lo2 - pad2 > 0 || hi2 + pad2 < 0);
                const bool strict = !(lo1 > 0 || hi1 < 0 || lo2 > 0 || hi2 < 0);
                if (!front || !surrounds || (bulge > 0 && strict))
                    continue;
                // A root already found inside this cell's planes is the one its corners
                // surround: neighbouring cells share the root on their common edge.
                bool known = false;
                const double tLo = sudutKe(i), tHi = sudutKe(i + 1);
                const double cLo = std::min(depthAt(i, j), depthAt(i + 1, j));
                const double cHi = std::max(depthAt(i, j + 1), depthAt(i + 1, j + 1));
                for (std::size_t m = before; m < out.size() && !known; ++m) {
                    double t = out[m].sudut;
                    if (t < tLo)
                        t += TWO_PI;
                    known = t >= tLo && t <= tHi && out[m].c >= cLo && out[m].c <= cHi;
                }
                if (known)
                    continue;
                // The start: where the cell's bilinear image of its corners holds the root.
                double a = 0.5, bb = 0.5;
                for (int it = 0; it < 8; ++it) {
                    const double w[4] = {(1 - a) * (1 - bb), a * (1 - bb), (1 - a) * bb, a * bb};
                    double g1 = 0, g2 = 0;
                    for (int q = 0; q < 4; ++q)
                        g1 += w[q] * F1[q], g2 += w[q] * F2[q];
                    const double a1 = (1 - bb) * (F1[1] - F1[0]) + bb * (F1[3] - F1[2]);
                    const double a2 = (1 - bb) * (F2[1] - F2[0]) + bb * (F2[3] - F2[2]);
                    const double b1 = (1 - a) * (F1[2] - F1[0]) + a * (F1[3] - F1[1]);
                    const double b2 = (1 - a) * (F2[2] - F2[0]) + a * (F2[3] - F2[1]);
                    const double det = a1 * b2 - b1 * a2;
                    if (!(std::fabs(det) > 0))
                        break;
                    a = std::clamp(a - (b2 * g1 - b1 * g2) / det, 0.0, 1.0);
                    bb = std::clamp(bb - (-a2 * g1 + a1 * g2) / det, 0.0, 1.0);
                }
                const double t0 = sudutKe(i) + (TWO_PI / ANGLES) * a;
                const double cl = (1 - a) * depthAt(i, j) + a * depthAt(i + 1, j);
                const double ch = (1 - a) * depthAt(i, j + 1) + a * depthAt(i + 1, j + 1);
                const double c0 = j == 0 ? std::max(bb, 0.05) * ch
                                         : std::exp((1 - bb) * std::log(cl) + bb * std::log(ch));
                // The cell's own chords are the first Jacobian in (angle, ln depth).
                double J[4];
                const double* J0 = nullptr;
                if (j > 0 && ch > cl) {
                    const double da = TWO_PI / ANGLES, du = std::log(ch / cl);
                    J[0] = ((1 - bb) * (F1[1] - F1[0]) + bb * (F1[3] - F1[2])) / da;
                    J[2] = ((1 - bb) * (F2[1] - F2[0]) + bb * (F2[3] - F2[2])) / da;
                    J[1] = ((1 - a) * (F1[2] - F1[0]) + a * (F1[3] - F1[1])) / du;
                    J[3] = ((1 - a) * (F2[2] - F2[0]) + a * (F2[3] - F2[1])) / du;
                    J0 = J;
                }
                // A start whose cell places the root within a quarter of the cell of one found
                // already leads to that root.
                const double near1 = (TWO_PI / ANGLES) / 4;
                const double near2 = j > 0 && ch > cl ? std::log(ch / cl) / 4 : 0;
                bool again = false;
                for (std::size_t m = before; m < out.size() && !again; ++m)
                    again = std::fabs(std::remainder(t0 - out[m].sudut, TWO_PI)) < near1 &&
                            std::fabs(std::log(c0 / out[m].c)) < near2;
                if (again)
                    continue;
                const std::optional<Akar> r = newton(
                    t0, c0, nominal, f, J0, std::span<const Akar>(out).subspan(before), &again);
                if (again)
                    continue;
                if (!r) {
                    double near = std::numeric_limits<double>::infinity();
                    for (int q = 0; q < 4; ++q)
                        near = std::min(near, std::fabs(F1[q]) + std::fabs(F2[q]));
                    stalled.push_back({near, i, j});
                    continue;
                }
                accept(*r);
            }
        // A start the bilinear image misled, or a fold of the surface where the Jacobian is
        // singular: where the pass found nothing, damped least squares from the middle of
        // each cell where Newton's method stalled.
        // The cells whose corners come nearest to the root first, eight at most.
        // Where every root is wanted, these cells are tried also when others gave one.
        const std::size_t tries = std::min<std::size_t>(stalled.size(), 8);
        std::partial_sort(stalled.begin(), stalled.begin() + static_cast<std::ptrdiff_t>(tries),
                          stalled.end(),
                          [](const Mandek& x, const Mandek& y) { return x.near < y.near; });
        if (semua || out.size() == before)
            for (std::size_t k = 0; k < tries && (semua || out.size() == before); ++k) {
                const int i = stalled[k].i, j = stalled[k].j;
                const std::size_t had = out.size();
                // From the middle, then from each corner: the root may lie past a fold.
                for (int q = -1; q < 4 && out.size() == had; ++q) {
                    const double a = q < 0 ? 0.5 : (q & 1), b = q < 0 ? 0.5 : (q >> 1);
                    const double cl = (1 - a) * depthAt(i, j) + a * depthAt(i + 1, j);
                    const double ch = (1 - a) * depthAt(i, j + 1) + a * depthAt(i + 1, j + 1);
                    const double c0 = j == 0 ? std::max(b, 0.05) * ch
                                             : std::exp((1 - b) * std::log(cl) + b * std::log(ch));
                    if (const std::optional<Akar> r =
                            teredam(sudutKe(i) + (TWO_PI / ANGLES) * a, c0, nominal, f))
                        accept(*r);
                }
            }
    }
}

template <class F>
void PermukaanRencana::solveRow(int i, bool nominal, F f, std::vector<Akar>& out) const {
    // f gives one value along the row; its sign changes between the stored depths bracket the
    // roots, each shrunk by regula falsi (Illinois) to the rounding of the depth.
    const double t = sudutKe(i);
    const int depths = static_cast<int>(fraksi_.size());
    auto value = [&](double c) {
        const Akar a = bidang(t, c, nominal);
        return std::pair{f(a.t), a};
    };
    double x0 = cLo_;
    auto [v0, a0] = value(x0);
    for (int j = 1; j < depths; ++j) {
        const double x1 = depthAt(i, j);
        if (!(x1 > x0))
            continue;
        auto [v1, a1] = value(x1);
        if (v0 == 0) {
            out.push_back(a0);
        } else if (v1 != 0 && (v0 < 0) != (v1 < 0)) {
            double lo = x0, hi = x1, flo = v0, fhi = v1;
            Akar best = a0;
            int side = 0;
            for (int k = 0; k < 200; ++k) {
                double m = hi - fhi * ((hi - lo) / (fhi - flo));
                if (!(m > lo && m < hi))
                    m = lo + (hi - lo) / 2;
                if (!(m > lo && m < hi))
                    break;
                auto [fm, am] = value(m);
                best = am;
                if (fm == 0)
                    break;
                if ((fm < 0) == (flo < 0)) {
                    lo = m, flo = fm;
                    if (side == -1)
                        fhi /= 2;
                    side = -1;
                } else {
                    hi = m, fhi = fm;
                    if (side == 1)
                        flo /= 2;
                    side = 1;
                }
                if (hi - lo <= 1e-15 * hi)
                    break;
            }
            out.push_back(best);
        }
        x0 = x1, v0 = v1, a0 = a1;
    }
}

std::optional<double> PermukaanRencana::momenPadaTerlipat(double Pu, double alpha,
                                                          bool nominal) const {
    const std::optional<std::vector<Silang>> m = momenLevel(Pu, alpha, nominal);
    if (!m || m->empty())
        return std::nullopt;
    return m->front().M;
}

std::optional<std::vector<PermukaanRencana::Silang>>
PermukaanRencana::momenLevel(double Pu, double alpha, bool nominal) const {
    const int n = nominal ? 1 : 0;
    if (!(Pu <= cap_[n] && Pu >= tarik_[n]))
        return std::nullopt;
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const double pS = pScale_, mS = mScale_;
    // The corner: Pu at the cap is met where the rows end.
    const double level = Pu >= cap_[n] ? cap_[n] * (1 - 1e-14) : Pu;
    auto f = [&](const TitikPermukaan& p) {
        return std::pair{(p.P - level) / pS, (p.My * ca - p.Mx * sa) / mS};
    };
    std::vector<Akar> roots;
    const bool onAxis =
        simetri_ && (alpha == 0 || alpha == HALF_PI || alpha == PI_ || alpha == 3 * HALF_PI);
    if (onAxis) {
        const int i = static_cast<int>(std::lround(alpha / (TWO_PI / ANGLES)));
        solveRow(
            i, nominal, [&](const TitikPermukaan& p) { return (p.P - level) / pS; }, roots);
        if (roots.empty() && Pu <= tarik_[n] * (1 - 1e-12))
            return std::vector<Silang>{Silang{}};
    } else {
        const Tabel& tb = tabel_[n];
        solveCells(
            tb.level, alpha, level, nominal, f,
            [&](const TitikPermukaan& p) { return p.Mx * ca + p.My * sa > 0; }, roots, simetri_,
            true);
    }
    std::vector<Silang> out;
    for (const Akar& r : roots) {
        const double m = r.t.Mx * ca + r.t.My * sa;
        if (m >= -1e-9 * mScale_)
            out.push_back({std::max(m, 0.0), r});
    }
    // At the tension end the contour closes to a point.
    if (out.empty() && simetri_ && Pu <= tarik_[n] + 1e-9 * pScale_)
        out.push_back({});
    // A root found from two cells is one crossing.
    std::sort(out.begin(), out.end(), [](const Silang& a, const Silang& b) { return a.M < b.M; });
    out.erase(
        std::unique(out.begin(), out.end(),
                    [&](const Silang& a, const Silang& b) { return b.M - a.M <= 1e-9 * mScale_; }),
        out.end());
    return out;
}

std::optional<double> PermukaanRencana::momenPada(double Pu, double alpha, bool nominal) const {
    if (!std::isfinite(Pu) || !std::isfinite(alpha))
        return std::nullopt;
    alpha = wrap(alpha);
    if (simetri_) {
        double a = std::fmod(alpha, PI_);
        if (a > HALF_PI)
            a = PI_ - a;
        alpha = a;
    }
    return momenPadaTerlipat(Pu, alpha, nominal);
}

CekBiaksial PermukaanRencana::cek(double Pu, double Mux, double Muy) const {
    std::vector<std::string> reasons;
    if (!std::isfinite(Pu))
        reasons.push_back(notFinite("Pu"));
    if (!std::isfinite(Mux))
        reasons.push_back(notFinite("Mux"));
    if (!std::isfinite(Muy))
        reasons.push_back(notFinite("Muy"));
    if (!reasons.empty())
        throw Refusal(std::move(reasons));

    CekBiaksial out;
    out.Pu = Pu;
    out.Mux = Mux;
    out.Muy = Muy;
    // A doubly symmetric section is checked in its first quarter, the signs put back at C.
    const double sx = simetri_ && Mux < 0 ? -1.0 : 1.0;
    const double sy = simetri_ && Muy < 0 ? -1.0 : 1.0;
    const double mx = sx * Mux, my = sy * Muy;
    const double M = std::hypot(Mux, Muy);
    const double alpha = std::atan2(my, mx);
    auto setC = [&](double P, double Cx, double Cy, std::optional<double> sudut,
                    std::optional<double> c) {
        out.phiPnC = P;
        out.phiMnxC = Cx == 0 ? 0.0 : sx * Cx;
        out.phiMnyC = Cy == 0 ? 0.0 : sy * Cy;
        // The plane of the folded load mirrored back: y → −y turns the angle θ into π − θ,
        // x → −x into −θ.
        if (sudut) {
            double t = *sudut;
            if (sx < 0)
                t = PI_ - t;
            if (sy < 0)
                t = -t;
            sudut = wrap(t);
        }
        out.sudutC = sudut;
        out.cC = c;
    };

    if (M == 0 && Pu == 0) {
        out.dcRadial = 0;
    } else if (M == 0 && (simetri_ || Pu > 0)) {
        const double end = Pu > 0 ? cap_[0] : tarik_[0];
        if ((Pu > 0 && end > 0) || (Pu < 0 && end < 0)) {
            setC(end, 0, 0, std::nullopt, std::nullopt);
            out.dcRadial = Pu / end;
        }
    } else {
        // The ray in the scaled space, where P and M weigh alike; a ratio along it is the
        // same in either.
        // Divided by its largest component first, so that loads near either end of the
        // range of a double keep a direction; len is the load's distance in those units.
        const double raw = std::max({std::fabs(Pu), std::fabs(mx), std::fabs(my)});
        const double nP = Pu / raw, nx = mx / raw, ny = my / raw;
        const double lp = nP / pScale_, lx = nx / mScale_, ly = ny / mScale_;
        const double len = std::sqrt(lp * lp + lx * lx + ly * ly);
        const double dp = lp / len, dx = lx / len, dy = ly / len;
        // Two directions across the ray.
        double e1p, e1x, e1y;
        if (std::fabs(dp) < 0.9)
            e1p = 1 - dp * dp, e1x = -dp * dx, e1y = -dp * dy;
        else
            e1p = -dx * dp, e1x = 1 - dx * dx, e1y = -dx * dy;
        const double n1 = std::sqrt(e1p * e1p + e1x * e1x + e1y * e1y);
        e1p /= n1, e1x /= n1, e1y /= n1;
        const double e2p = dx * e1y - dy * e1x, e2x = dy * e1p - dp * e1y,
                     e2y = dp * e1x - dx * e1p;
        const double pS = pScale_, mS = mScale_;
        auto f = [&](const TitikPermukaan& p) {
            const double q = p.P / pS, x = p.Mx / mS, y = p.My / mS;
            return std::pair{e1p * q + e1x * x + e1y * y, e2p * q + e2x * x + e2y * y};
        };
        auto distance = [&](const TitikPermukaan& p) {
            return dp * (p.P / pS) + dx * (p.Mx / mS) + dy * (p.My / mS);
        };
        // The cap: the ray meets P = φ·PnMax inside the corner's contour, at the distance
        // capT. The corners of the rows bound the corner's moment in any direction, so that
        // most loads need not solve it.
        std::optional<double> capT;
        if (Pu > 0) {
            const double k = cap_[0] / nP;
            const double onCap = std::hypot(nx, ny) * k;
            if (onCap <= cornerMax_ * 1.05) {
                const std::optional<double> corner = onCap < cornerMin_ * 0.95
                                                         ? std::optional<double>(cornerMin_)
                                                         : momenPadaTerlipat(cap_[0], alpha, false);
                if (corner && onCap <= *corner)
                    capT = len * k;
            }
        }
        std::vector<Akar> roots;
        const bool rowX = simetri_ && my == 0; // bending about x alone
        const bool rowY = simetri_ && mx == 0 && my != 0;
        if (rowX || rowY) {
            const int i = rowX ? 0 : ANGLES / 4;
            // Along the row the moment stays on its axis: one value across the ray suffices,
            // the one in the row's plane.
            auto across = [&](const TitikPermukaan& p) {
                const double m = rowX ? p.Mx / mS : p.My / mS;
                const double lm = rowX ? dx : dy;
                return dp * m - lm * (p.P / pS);
            };
            solveRow(i, false, across, roots);
        } else {
            const Tabel& tb = tabel_[0];
            const double key2 = std::atan2(lp, std::hypot(lx, ly));
            solveCells(
                tb.sinar, alpha, key2, false, f,
                [&](const TitikPermukaan& p) { return distance(p) > 0; }, roots, !capT);
        }
        double nearest = std::numeric_limits<double>::infinity();
        for (const Akar& r : roots) {
            const double t = distance(r.t);
            if (t > 0 && t < nearest) {
                nearest = t;
                const double k = t / len; // C as a multiple of the load divided by raw
                setC(nP * k, nx * k, ny * k, r.sudut, r.c);
            }
        }
        if (capT && *capT < nearest) {
            const double k = cap_[0] / nP;
            nearest = *capT;
            setC(cap_[0], nx * k, ny * k, std::nullopt, std::nullopt);
        }
        // A ray within a hair of the tension axis of a symmetric section meets the surface
        // below the table's least depth, where the surface is the tension end.
        if (!out.phiPnC && simetri_ && nP < 0 && std::hypot(lx, ly) < 1e-6 * std::fabs(lp) &&
            tarik_[0] < 0) {
            // C on the ray, at the tension end's load.
            const double k = tarik_[0] / nP;
            nearest = len * k;
            setC(tarik_[0], nx * k, ny * k, std::nullopt, std::nullopt);
        }
        // A ray that meets no root where the table's cells fold about it: the ray itself is
        // walked from the origin. The load times k lies inside where an odd number of the
        // surface's crossings in its direction at k·Pu lie beyond k·M (the contour there
        // need not hold M = 0). The first multiple outside is bracketed and halved, and the
        // crossing of the level nearest to the ray starts the ray's own solve.
        if (!out.phiPnC && M > 0 && Pu != 0) {
            const double end = Pu > 0 ? cap_[0] / Pu : tarik_[0] / Pu;
            auto level = [&](double k) { return momenLevel(k * Pu, alpha, false); };
            auto inside = [&](double k, const std::optional<std::vector<Silang>>& m) {
                if (!m)
                    return false;
                std::ptrdiff_t beyond = 0;
                for (const Silang& x : *m)
                    beyond += x.M > k * M ? 1 : 0;
                return beyond % 2 == 1;
            };
            constexpr int STEPS = 24, HALVINGS = 10;
            double kIn = 0, kOut = 0;
            for (int i = 1; i <= STEPS && end > 0; ++i) {
                const double k = end * i / STEPS;
                if (!inside(k, level(k))) {
                    kOut = k;
                    break;
                }
                kIn = k;
            }
            std::optional<std::vector<Silang>> near;
            for (int i = 0; i < HALVINGS && kOut > 0; ++i) {
                const double k = kIn + (kOut - kIn) / 2;
                std::optional<std::vector<Silang>> m = level(k);
                if (inside(k, m)) {
                    kIn = k;
                    near = std::move(m);
                } else {
                    kOut = k;
                }
            }
            if (kIn > 0) {
                double k = kIn * raw; // in the units of nP, nx, ny
                std::optional<double> sudut, c;
                // The ray's crossing is a crossing of its level: from the one whose moment
                // is nearest the ray's there, the ray's own equations.
                if (near && !near->empty()) {
                    const Silang* best = &near->front();
                    for (const Silang& x : *near)
                        if (std::fabs(x.M - kIn * M) < std::fabs(best->M - kIn * M))
                            best = &x;
                    if (best->akar.c > 0) {
                        std::optional<Akar> r = newton(best->akar.sudut, best->akar.c, false, f);
                        if (!r)
                            r = teredam(best->akar.sudut, best->akar.c, false, f);
                        if (r) {
                            const double t = distance(r->t);
                            const double kr = t / len;
                            if (t > 0 && kr >= kIn * raw * (1 - 1e-6) &&
                                kr <= kOut * raw * (1 + 1e-6))
                                k = kr, sudut = r->sudut, c = r->c;
                        }
                    }
                }
                nearest = len * k;
                setC(nP * k, nx * k, ny * k, sudut, c);
            }
        }
        if (out.phiPnC)
            out.dcRadial = raw * (len / nearest);
    }

    out.phiMnPu = momenPadaTerlipat(Pu, alpha, false);
    if (out.phiMnPu) {
        if (*out.phiMnPu > 0)
            out.dcMomen = M / *out.phiMnPu;
        else if (M == 0)
            out.dcMomen = 0;
    }
    out.aman = out.dcRadial && *out.dcRadial <= 1 + TOLERANSI_RASIO;
    return out;
}

std::vector<TitikMeridian> PermukaanRencana::meridian(double alpha, bool nominal) const {
    const int n = nominal ? 1 : 0;
    std::vector<TitikMeridian> out;
    constexpr int LEVELS = 96;
    out.push_back(TitikMeridian{tarik_[n], 0, 0, 0});
    for (int k = 1; k < LEVELS; ++k) {
        // Denser near both ends, where the curve bends most.
        const double s = 0.5 - 0.5 * std::cos(PI_ * k / LEVELS);
        const double P = tarik_[n] + (cap_[n] - tarik_[n]) * s;
        if (const std::optional<double> m = momenPada(P, alpha, nominal))
            out.push_back(TitikMeridian{P, *m, alpha, 0});
    }
    const std::optional<double> top = momenPada(cap_[n], alpha, nominal);
    out.push_back(TitikMeridian{cap_[n], top.value_or(0), alpha, 0});
    out.push_back(TitikMeridian{cap_[n], 0, alpha, 0});
    return out;
}

std::vector<TitikPermukaan> PermukaanRencana::kontur(double Pu, int n, bool nominal) const {
    std::vector<TitikPermukaan> out;
    if (n <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = (TWO_PI * i) / n;
        const std::optional<double> m = momenPada(Pu, t, nominal);
        if (!m)
            return {};
        out.push_back(TitikPermukaan{Pu, *m * std::cos(t), *m * std::sin(t)});
    }
    return out;
}

std::vector<std::vector<TitikPermukaan>> PermukaanRencana::jaring(int levels,
                                                                  int directions) const {
    std::vector<std::vector<TitikPermukaan>> out;
    if (levels < 2 || directions < 4)
        return out;
    for (int l = 0; l < levels; ++l) {
        const double P = tarik_[0] + (cap_[0] - tarik_[0]) * l / (levels - 1);
        std::vector<TitikPermukaan> row;
        row.reserve(static_cast<std::size_t>(directions + 1));
        for (int i = 0; i < directions; ++i) {
            const double t = (TWO_PI * i) / directions;
            const double m = l == 0 ? 0 : momenPada(P, t, false).value_or(0);
            row.push_back(TitikPermukaan{P, m * std::cos(t), m * std::sin(t)});
        }
        row.push_back(row.front());
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace kolom
