#include "engine/biaxial.h"

#include "engine/material.h"
#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace kolom {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double HALF_PI = 1.57079632679489661923;
// Stored meridians per quarter turn, and depth samples along each: they only bracket.
constexpr int MERIDIANS = 25;
constexpr int DEPTHS = 96;
// Refinement stops when a bracket is this narrow (relative to its ends) …
constexpr double DEPTH_TOLERANCE = 1e-10;
constexpr double ANGLE_TOLERANCE = 1e-10; // rad
// … or at a point whose side value is this small against the forces at the ends.
constexpr double SIDE_TOLERANCE = 1e-13;
// … or after this many passes.
constexpr int MAX_PASSES = 200;
// How far from a stored meridian's angle the solved angle is first looked for.

std::string notFinite(const char* name) {
    return std::string(name) + ": harus berupa bilangan terhingga.";
}

// Shrinks [lo, hi] whose values f(lo), f(hi) have opposite signs, by regula falsi with
// the Illinois weighting and halving where it stalls. T has members x and s.
// Stops early at a point whose value is within `small` of zero.
template <class T, class At>
std::pair<T, T> shrink(T lo, T hi, double tolerance, At at, double small = 0) {
    double flo = lo.s;
    double fhi = hi.s;
    int retained = 0;
    int slow = 0;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const double width = hi.x - lo.x;
        if (!(std::fabs(width) > tolerance))
            break;
        double m = slow >= 2 ? lo.x + width / 2 : hi.x - fhi * (width / (fhi - flo));
        if (!(m > std::min(lo.x, hi.x) && m < std::max(lo.x, hi.x)))
            m = lo.x + width / 2;
        if (!(m > std::min(lo.x, hi.x) && m < std::max(lo.x, hi.x)))
            break;
        const T e = at(m);
        if (std::fabs(e.s) <= small)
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
        slow = std::fabs(hi.x - lo.x) > std::fabs(width) / 2 ? slow + 1 : 0;
    }
    return {lo, hi};
}

// The weight of b in the point where the value vanishes between a and b.
template <class T> double zeroAt(const T& a, const T& b) {
    if (a.s == b.s)
        return 0;
    return a.s / (a.s - b.s);
}

// The depth at which the block's edge reaches a bar, for one neutral-axis angle.
class StepDepth {
public:
    StepDepth(const DataKolom& d, double beta, double sudut)
        : ux_(std::sin(sudut)), uy_(std::cos(sudut)),
          top_(std::fabs(ux_) * (d.b / 2) + std::fabs(uy_) * (d.h / 2)), beta_(beta) {}
    double operator()(const Tulangan& t) const { return (top_ - (ux_ * t.x + uy_ * t.y)) / beta_; }

private:
    double ux_, uy_, top_, beta_;
};

double stepDepth(const DataKolom& d, double beta, const Tulangan& t, double sudut) {
    return StepDepth(d, beta, sudut)(t);
}

struct AngleEval {
    double x; // the angle
    double s; // My·cos α − Mx·sin α
    GayaBidang g;
};

} // namespace

// A plane on a traced curve: angle, depth, forces, and the value that vanishes on the curve.
struct Jejak {
    double t = 0;
    double c = 0;
    double f = 0;
    GayaBidang g;
};

namespace {

// Follows a curve on which the value at(t, c) of a strain plane vanishes, in the plane
// of the angle times `lever` (mm) and the depth. The value is continuous: where the
// block's edge runs over a bar the curve runs along the thin ramp of the displaced
// concrete, and turns sharply where it joins it.
template <class At, class Leaps> class Penjejak {
public:
    // leaps(a, b): whether the straight way from a to b passes over a step from one of its
    // sides to the other.
    Penjejak(At at, Leaps leaps, double lever)
        : at_(std::move(at)), leaps_(std::move(leaps)), lever_(lever) {}

    Jejak at(double t, double c) const { return at_(t, c); }
    double lever() const noexcept { return lever_; }

    // The plane between a and b, whose values differ in sign, where the value vanishes.
    Jejak between(const Jejak& a, const Jejak& b, double tolerance = 1e-13) const {
        struct Step {
            double x;
            double s;
            Jejak p;
        };
        auto on = [&](double x) {
            const Jejak p = at_(a.t + x * (b.t - a.t), a.c + x * (b.c - a.c));
            return Step{x, p.f, p};
        };
        const double small = SIDE_TOLERANCE * (std::fabs(a.g.Mnx) + std::fabs(a.g.Mny) +
                                               std::fabs(b.g.Mnx) + std::fabs(b.g.Mny));
        const auto [l, h] = shrink(Step{0, a.f, a}, Step{1, b.f, b}, tolerance, on, small);
        if (l.x == h.x)
            return l.p;
        return on(l.x + zeroAt(l, h) * (h.x - l.x)).p;
    }

    // The curve's point on the segment of half-width w through (t, c) along the unit
    // (nu, nc); empty where the segment leaves the planes or holds no sign change.
    std::optional<Jejak> across(double t, double c, double nu, double nc, double w,
                                double tolerance = 1e-13) const {
        const double t0 = t - w * nu / lever_, c0 = c - w * nc;
        const double t1 = t + w * nu / lever_, c1 = c + w * nc;
        if (!inside(t0, c0) || !inside(t1, c1))
            return std::nullopt;
        const Jejak a = at_(t0, c0), b = at_(t1, c1);
        if ((a.f < 0) == (b.f < 0))
            return std::nullopt;
        return between(a, b, tolerance);
    }

    // The curve's points on the circle of radius r (mm) round (t, c).
    std::vector<Jejak> around(double t, double c, double r, double tolerance = 1e-13) const {
        constexpr int COUNT = 16;
        std::vector<std::optional<Jejak>> ring;
        for (int k = 0; k < COUNT; ++k) {
            const double phi = (2 * PI * k) / COUNT;
            const double tk = t + r * std::cos(phi) / lever_, ck = c + r * std::sin(phi);
            ring.push_back(inside(tk, ck) ? std::optional<Jejak>(at_(tk, ck)) : std::nullopt);
        }
        std::vector<Jejak> out;
        for (int k = 0; k < COUNT; ++k) {
            const auto& a = ring[static_cast<std::size_t>(k)];
            const auto& b = ring[static_cast<std::size_t>((k + 1) % COUNT)];
            if (a && b && (a->f < 0) != (b->f < 0))
                out.push_back(between(*a, *b, tolerance));
        }
        return out;
    }

    // The unit direction from a to b; false where they coincide.
    bool direction(const Jejak& a, const Jejak& b, double& du, double& dc) const {
        du = (b.t - a.t) * lever_;
        dc = b.c - a.c;
        const double length = std::hypot(du, dc);
        if (!(length > 0))
            return false;
        du /= length;
        dc /= length;
        return true;
    }

    // Steps from p along the curve, first in the unit direction (du, dc), each at most
    // `pace` mm; visit(from, to) takes each step and returns false to stop. The points on
    // the way are solved to a share of the step only: crossing() solves between them.
    // overSteps: whether the walk goes on past a step it meets, or ends there; first: the
    // first step's length, if shorter than the pace.
    template <class Visit>
    void follow(Jejak p, double du, double dc, double pace, int limit, Visit visit,
                bool overSteps = true, double first = 0) const {
        constexpr double ON_THE_WAY = 1e-6;
        double h = first > 0 ? std::min(first, pace) : pace;
        for (int taken = 0; taken < limit;) {
            std::optional<Jejak> q =
                across(p.t + h * du / lever_, p.c + h * dc, -dc, du, h, ON_THE_WAY);
            double nu = 0, nc = 0;
            // A step over a step would cut the corners where the curve joins its ramp.
            const bool leap = q && leaps_(p, *q);
            const bool ahead = q && direction(p, *q, nu, nc) && nu * du + nc * dc > 0.5 && !leap;
            if (!ahead && h > pace / 256) {
                h /= 2;
                continue;
            }
            // Within one patch only: the walk ends next to the step.
            if (leap && !overSteps)
                return;
            if (!ahead) {
                // A sharp turn: the way on is the curve's other point round p, the one
                // nearest to the way back left out.
                std::vector<Jejak> ring = around(p.t, p.c, h, ON_THE_WAY);
                std::vector<std::pair<double, std::size_t>> ways;
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    double ku = 0, kc = 0;
                    if (direction(p, ring[k], ku, kc))
                        ways.emplace_back(ku * du + kc * dc, k);
                }
                std::sort(ways.begin(), ways.end());
                if (ways.empty() || (ways.size() == 1 && ways[0].first <= 0))
                    return;
                q = ring[ways.back().second];
                if (!direction(p, *q, nu, nc) || (!overSteps && leaps_(p, *q)))
                    return;
            }
            if (!visit(p, *q))
                return;
            p = *q;
            du = nu;
            dc = nc;
            ++taken;
            h = std::min(2 * h, pace);
        }
    }

    // The point between the curve's points a and b where value(point) vanishes, the
    // value at a and b differing in sign; empty where the curve is lost between them.
    template <class Value>
    std::optional<Jejak> crossing(const Jejak& a, const Jejak& b, Value value, double small) const {
        double du = 0, dc = 0;
        if (!direction(a, b, du, dc))
            return std::nullopt;
        const double length = std::hypot((b.t - a.t) * lever_, b.c - a.c);
        struct Step {
            double x;
            double s;
            Jejak p;
        };
        bool lost = false;
        auto on = [&](double x) {
            // Narrow first: a wide segment may also cross a step beside the curve.
            std::optional<Jejak> p;
            for (double w : {length / 8, length / 2, length}) {
                p = across(a.t + x * (b.t - a.t), a.c + x * (b.c - a.c), -dc, du, w);
                if (p)
                    break;
            }
            if (!p) {
                lost = true;
                return Step{x, 0, a};
            }
            return Step{x, value(*p), *p};
        };
        const double va = value(a), vb = value(b);
        if ((va < 0) == (vb < 0))
            return std::nullopt;
        const auto [l, h] = shrink(Step{0, va, a}, Step{1, vb, b}, 1e-13, on, small);
        if (lost)
            return std::nullopt;
        Step m = l;
        if (l.x != h.x)
            m = on(l.x + zeroAt(l, h) * (h.x - l.x));
        // Where the solutions across the chord jump from one branch to another the value
        // changes sign without vanishing.
        if (lost || !(std::fabs(m.s) <= 1e4 * small))
            return std::nullopt;
        return m.p;
    }

private:
    static bool inside(double t, double c) { return t >= 0 && t <= HALF_PI && c > 0; }

    At at_;
    Leaps leaps_;
    double lever_;
};

// The tracer of the curve of the planes whose moment points along alpha.
auto tracerFor(const HasilHitung& hasil, double transisi, double alpha) {
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    auto at = [&hasil, transisi, ca, sa](double t, double c) {
        const GayaBidang g = gayaBidang(hasil.section, hasil.data, t, c);
        return Jejak{t, c, g.Mny * ca - g.Mnx * sa, g};
    };
    const DataKolom& d = hasil.data;
    const bool geser = ruleSet(d.aturan).betonTergeser;
    const double beta = Beta1(d.fc, d.aturan);
    auto leaps = [&hasil, geser, beta](const Jejak& a, const Jejak& b) {
        if (!geser)
            return false;
        // A point on the ramp (within this share of its depth) stands on either side.
        constexpr double ON = 1e-7;
        const StepDepth atA(hasil.data, beta, a.t), atB(hasil.data, beta, b.t);
        for (const Tulangan& t : hasil.section.bars) {
            const double sa = a.c - atA(t);
            const double sb = b.c - atB(t);
            if ((sa > ON * a.c && sb < -ON * b.c) || (sa < -ON * a.c && sb > ON * b.c))
                return true;
        }
        return false;
    };
    return Penjejak<decltype(at), decltype(leaps)>(at, leaps, std::hypot(d.b, d.h) / 2);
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
    // The concrete a bar displaces is taken in over this width of the block's edge.
    transisi_ = 1e-11 * (d.b + d.h);
    cTop_ = 3 * std::hypot(d.b, d.h);
    // The cap and the tension end as the uniaxial boundary has them.
    const KurvaRencana kurva(hasil);
    cap_[0] = kurva.phiPnMax();
    tarik_[0] = kurva.phiPnTarik();
    cap_[1] = hasil_.derived.PnMax / 1000;
    tarik_[1] = (-hasil_.derived.Ast * d.fy) / 1000;

    depths_.reserve(DEPTHS);
    for (int i = 1; i <= DEPTHS; ++i)
        depths_.push_back(cTop_ * std::pow(static_cast<double>(i) / DEPTHS, 1.5));
    for (int n = 0; n < 2; ++n) {
        meridians_[n].reserve(MERIDIANS);
        for (int k = 0; k < MERIDIANS; ++k) {
            const double alpha = k == MERIDIANS - 1 ? HALF_PI : HALF_PI * k / (MERIDIANS - 1);
            meridians_[n].push_back(build(alpha, n == 1));
        }
    }
}

double PermukaanRencana::pbatas(double sudut) const {
    if (sudut == 0)
        return hasil_.Pbatas;
    const DataKolom& d = hasil_.data;
    const double ux = std::sin(sudut), uy = std::cos(sudut);
    const double top = std::fabs(ux) * (d.b / 2) + std::fabs(uy) * (d.h / 2);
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

TitikPermukaan PermukaanRencana::point(double sudut, double c, bool nominal, double* Pn) const {
    const GayaBidang g = gayaBidang(hasil_.section, hasil_.data, sudut, c);
    if (Pn)
        *Pn = g.Pn / 1000;
    return design(g, sudut, nominal);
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
    return point(sudut, c, nominal);
}

PermukaanRencana::AngleBracket PermukaanRencana::angleBracket(double alpha, double c, double guess,
                                                              double window) const {
    const DataKolom& d = hasil_.data;
    auto at = [&](double t) {
        const GayaBidang g = gayaBidang(hasil_.section, d, t, c);
        return AngleEval{t, g.Mny * std::cos(alpha) - g.Mnx * std::sin(alpha), g};
    };
    auto single = [&](double t) {
        const GayaBidang g = gayaBidang(hasil_.section, d, t, c);
        return AngleBracket{t, t, 0, g, g};
    };
    if (alpha <= 0)
        return single(0);
    if (alpha >= HALF_PI)
        return single(HALF_PI);
    guess = std::clamp(guess, 0.0, HALF_PI);
    AngleEval lo = at(std::max(0.0, guess - window));
    AngleEval hi = at(std::min(HALF_PI, guess + window));
    // Widen the side that does not yet hold the root, step by step.
    for (double w = window * 4; lo.s > 0 && lo.x > 0; w *= 4) {
        hi = lo;
        lo = at(std::max(0.0, guess - w));
    }
    for (double w = window * 4; hi.s < 0 && hi.x < HALF_PI; w *= 4) {
        lo = hi;
        hi = at(std::min(HALF_PI, guess + w));
    }
    // No moment to turn (a uniform strain): any angle gives the same point.
    if ((lo.s < 0) == (hi.s < 0) && lo.s != 0 && hi.s != 0)
        return single(guess);
    const double small = ANGLE_TOLERANCE * (std::fabs(lo.g.Mnx) + std::fabs(lo.g.Mny) +
                                            std::fabs(hi.g.Mnx) + std::fabs(hi.g.Mny));
    const auto [a, b] = shrink(lo, hi, ANGLE_TOLERANCE, at, small);
    return AngleBracket{a.x, b.x, zeroAt(a, b), a.g, b.g};
}

double PermukaanRencana::angleFor(double alpha, double c, double guess, double window) const {
    const AngleBracket k = angleBracket(alpha, c, guess, window);
    return k.lo + k.w * (k.hi - k.lo);
}

TitikMeridian PermukaanRencana::along(double alpha, double c, double guess, bool nominal,
                                      double* Pn, double window) const {
    const AngleBracket k = angleBracket(alpha, c, guess, window);
    // The point is taken between the bracket's ends, not at the angle between them: where
    // the block's edge runs over a bar the forces change across a width far below the
    // angle's tolerance, and only the ends' mix has its moment along alpha.
    if (Pn)
        *Pn = (k.glo.Pn + k.w * (k.ghi.Pn - k.glo.Pn)) / 1000;
    return between(k.glo, k.lo, k.ghi, k.hi, k.w, alpha, c, nominal);
}

TitikMeridian PermukaanRencana::between(const GayaBidang& g0, double t0, const GayaBidang& g1,
                                        double t1, double w, double alpha, double c,
                                        bool nominal) const {
    const TitikPermukaan a = design(g0, t0, nominal);
    const TitikPermukaan b = design(g1, t1, nominal);
    const double Mx = a.Mx + w * (b.Mx - a.Mx), My = a.My + w * (b.My - a.My);
    const double M = Mx * std::cos(alpha) + My * std::sin(alpha);
    return TitikMeridian{a.P + w * (b.P - a.P), M, t0 + w * (t1 - t0), c};
}

TitikMeridian PermukaanRencana::cornerPoint(double sudut, double c, double Mn, bool nominal) const {
    if (nominal)
        return TitikMeridian{cap_[1], Mn, sudut, c};
    // φ of the corner as the uniaxial boundary takes it: with the load at PnMax.
    const DataKolom& d = hasil_.data;
    const double PnMax = hasil_.derived.PnMax;
    GayaBidang g = gayaBidang(hasil_.section, d, sudut, c);
    g.Pn = PnMax;
    const double phi = ruleSet(d.aturan).phi == AturanPhi::ReganganTarik
                           ? phiRegangan(g.epsT, d)
                           : phiLama(PnMax / 1000, pbatas(sudut), d);
    return TitikMeridian{cap_[0], Mn * phi, sudut, c};
}

std::optional<TitikMeridian> PermukaanRencana::traceCorner(double alpha, const TitikMeridian& from,
                                                           bool nominal,
                                                           std::vector<Jejak>* path) const {
    if (!(alpha > 0 && alpha < HALF_PI) || !(from.c > 0))
        return std::nullopt;
    const auto tracer = tracerFor(hasil_, transisi_, alpha);
    const double PnMax = hasil_.derived.PnMax;
    const double pace = 0.003 * from.c;
    // The sample is solved at its depth: on a step its own plane may stand just beside the
    // curve, so the walk starts from the curve's point next to it that lies highest.
    std::optional<Jejak> start;
    for (const Jejak& j : tracer.around(from.sudut, from.c, pace / 4))
        if (!start || j.c > start->c)
            start = j;
    if (!start || !(start->g.Pn < PnMax))
        return std::nullopt;
    if (path)
        path->assign(1, *start);
    std::optional<Jejak> top;
    const double lowest = from.c - 16 * pace;
    tracer.follow(*start, 0, 1, pace, 400, [&](const Jejak& a, const Jejak& b) {
        if (b.g.Pn >= PnMax) {
            const double small = 1e-13 * PnMax;
            top = tracer.crossing(
                a, b, [PnMax](const Jejak& j) { return j.g.Pn - PnMax; }, small);
            return false;
        }
        if (path)
            path->push_back(b);
        return b.c > lowest;
    });
    if (!top)
        return std::nullopt;
    if (path)
        path->push_back(*top);
    const double Mn = (top->g.Mnx * std::cos(alpha) + top->g.Mny * std::sin(alpha)) / 1000000;
    return cornerPoint(top->t, top->c, Mn, nominal);
}

PermukaanRencana::TopSample PermukaanRencana::topSample(const Meridian& m, double alpha,
                                                        bool nominal) const {
    TopSample top;
    if (!(alpha > 0 && alpha < HALF_PI))
        return top;
    for (std::size_t j = m.curve.size() - 2; j >= 1; --j) {
        double Pn = 0;
        const TitikMeridian t =
            along(alpha, m.curve[j].c, m.curve[j].sudut + (alpha - m.alpha), nominal, &Pn, 0.02);
        if (Pn * 1000 < hasil_.derived.PnMax) {
            top.j = j;
            top.t = t;
            break;
        }
    }
    return top;
}

TitikMeridian PermukaanRencana::corner(double alpha, bool nominal) const {
    const Meridian& m = nearest(alpha, nominal);
    // Off the axes the curve is followed from the last stored depth below the cap at alpha:
    // near the cap the angle may swing, and at one depth stand on two branches.
    if (const TopSample top = topSample(m, alpha, nominal); top.j > 0)
        if (const std::optional<TitikMeridian> k = traceCorner(alpha, top.t, nominal))
            return *k;
    return cornerByDepth(alpha, nominal);
}

TitikMeridian PermukaanRencana::cornerByDepth(double alpha, bool nominal) const {
    const Meridian& m = nearest(alpha, nominal);
    const double PnMax = hasil_.derived.PnMax;
    // The nominal load reaches PnMax between two depths of the stored meridian.
    const double cGuess = m.curve.back().c;
    const double guessAngle = m.curve.back().sudut;
    struct DepthEval {
        double x;
        double s;
        TitikMeridian t;
    };
    auto at = [&](double c) {
        const TitikMeridian t = along(alpha, c, guessAngle + (alpha - m.alpha), true);
        return DepthEval{c, t.P * 1000 - PnMax, t};
    };
    double a = cGuess * 0.8, b = cGuess * 1.25;
    DepthEval lo = at(a), hi = at(std::min(b, cTop_));
    for (int i = 0; i < 60 && lo.s >= 0; ++i)
        lo = at(lo.x / 2);
    if (hi.s < 0)
        hi = at(cTop_);
    TitikMeridian nominalCorner = hi.t;
    if (lo.s < 0 && hi.s >= 0) {
        const auto [l, h] = shrink(lo, hi, DEPTH_TOLERANCE * hi.x, at);
        nominalCorner = h.t;
    }
    return cornerPoint(nominalCorner.sudut, nominalCorner.c, nominalCorner.M, nominal);
}

PermukaanRencana::Meridian PermukaanRencana::build(double alpha, bool nominal) const {
    Meridian m;
    m.alpha = alpha;
    m.curve.push_back(TitikMeridian{tarik_[nominal ? 1 : 0], 0, alpha, 0});
    const double PnMax = hasil_.derived.PnMax;
    double guess = alpha;
    for (double c : depths_) {
        double Pn = 0;
        const TitikMeridian t = along(alpha, c, guess, nominal, &Pn);
        if (Pn * 1000 >= PnMax)
            break;
        m.curve.push_back(t);
        guess = t.sudut;
    }
    // The corner: off the axes followed along the curve from the last stored depth, else
    // solved between it and the next.
    if (const std::optional<TitikMeridian> top = traceCorner(alpha, m.curve.back(), nominal)) {
        m.curve.push_back(*top);
    } else {
        const double PnMaxKn = PnMax / 1000;
        const std::size_t last = m.curve.size() - 1;
        const double lo = m.curve[last].c;
        const double hiDepth = last < depths_.size() ? depths_[last] : cTop_;
        struct DepthEval {
            double x;
            double s;
            TitikMeridian t;
        };
        auto at = [&](double c) {
            const TitikMeridian t = along(alpha, c, guess, true);
            return DepthEval{c, t.P - PnMaxKn, t};
        };
        DepthEval a = lo > 0 ? at(lo) : DepthEval{0, -1, m.curve[0]};
        DepthEval b = at(hiDepth);
        TitikMeridian nominalCorner = b.t;
        if (a.s < 0 && b.s >= 0)
            nominalCorner = shrink(a, b, DEPTH_TOLERANCE * b.x, at).second.t;
        m.curve.push_back(
            cornerPoint(nominalCorner.sudut, nominalCorner.c, nominalCorner.M, nominal));
    }
    // The bar area whose displaced concrete steps inside each cell.
    const DataKolom& d = hasil_.data;
    if (ruleSet(d.aturan).betonTergeser) {
        const double beta = Beta1(d.fc, d.aturan);
        m.jump.assign(m.curve.size() - 1, 0);
        for (const Tulangan& t : hasil_.section.bars) {
            for (std::size_t i = 0; i + 1 < m.curve.size(); ++i) {
                double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                for (std::size_t j : {i, i + 1}) {
                    const double c = stepDepth(d, beta, t, m.curve[j].sudut);
                    lo = std::min(lo, c);
                    hi = std::max(hi, c);
                }
                if (hi >= m.curve[i].c && lo <= m.curve[i + 1].c)
                    m.jump[i] += t.As;
            }
        }
    }
    return m;
}

const PermukaanRencana::Meridian& PermukaanRencana::nearest(double alpha, bool nominal) const {
    const auto& list = meridians_[nominal ? 1 : 0];
    const double k = std::round(std::clamp(alpha, 0.0, HALF_PI) / HALF_PI * (MERIDIANS - 1));
    return list[static_cast<std::size_t>(k)];
}

template <class Side>
std::vector<PermukaanRencana::Eval> PermukaanRencana::crossings(double alpha, bool nominal,
                                                                Side side, double jumpScale,
                                                                bool every) const {
    const Meridian& m = nearest(alpha, nominal);
    const std::vector<TitikMeridian>& v = m.curve;
    const std::size_t n = v.size();
    const double shift = alpha - m.alpha;
    const double PnMaxKn = hasil_.derived.PnMax / 1000;
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const auto tracer = tracerFor(hasil_, transisi_, alpha);
    auto eval = [&](const TitikMeridian& t) {
        return Eval{t.c, t.sudut, t.P, t.M, side(t.P, t.M)};
    };
    auto evalOf = [&](const Jejak& j) {
        const TitikPermukaan p = design(j.g, j.t, nominal);
        const double M = p.Mx * ca + p.My * sa;
        return Eval{j.c, j.t, p.P, M, side(p.P, M)};
    };
    auto sideOf = [&](const Jejak& j) { return evalOf(j).s; };
    // The top: the last stored depth below the cap at alpha, and off the axes the curve
    // followed from there to the corner (the corner last). Where it is lost the path is
    // empty and the corner is solved by depth.
    std::optional<TopSample> topAtAlpha;
    auto topIndex = [&]() {
        if (!topAtAlpha)
            topAtAlpha = topSample(m, alpha, nominal);
        return topAtAlpha->j;
    };
    std::optional<TitikMeridian> exactCorner;
    std::optional<std::vector<Jejak>> topPath;
    auto pathAt = [&]() -> const std::vector<Jejak>& {
        if (!topPath) {
            topPath.emplace();
            if (topIndex() > 0) {
                if (const std::optional<TitikMeridian> k =
                        traceCorner(alpha, topAtAlpha->t, nominal, &*topPath))
                    exactCorner = *k;
                else
                    topPath->clear();
            }
        }
        return *topPath;
    };
    auto cornerAt = [&]() -> const TitikMeridian& {
        // Off the axes the followed curve gives the corner; where it is lost, the depth does.
        const bool off = alpha > 0 && alpha < HALF_PI;
        if (!exactCorner && off)
            pathAt();
        if (!exactCorner)
            exactCorner = off ? cornerByDepth(alpha, nominal) : corner(alpha, nominal);
        return *exactCorner;
    };
    // The exact point at alpha of stored sample j.
    auto exactAt = [&](std::size_t j) -> Eval {
        if (j == 0)
            return eval(TitikMeridian{tarik_[nominal ? 1 : 0], 0, alpha, 0});
        if (j + 1 >= n)
            return eval(cornerAt());
        const double guess = std::clamp(v[j].sudut + shift, 0.0, HALF_PI);
        double Pn = 0;
        const TitikMeridian t = along(alpha, v[j].c, guess, nominal, &Pn, 0.02);
        // Past the corner at this angle: the corner stands for it.
        if (Pn >= PnMaxKn)
            return eval(cornerAt());
        return eval(t);
    };
    struct DepthEval {
        double x;
        double s;
        Eval e;
    };
    auto refine = [&](Eval lo, Eval hi) {
        if (lo.s == 0)
            return lo;
        if (hi.s == 0)
            return hi;
        const double a0 = lo.sudut, a1 = hi.sudut;
        const double c0 = lo.c, c1 = hi.c;
        auto at = [&](double c) {
            const double w = (c - c0) / (c1 - c0);
            const TitikMeridian t = along(alpha, c, a0 + w * (a1 - a0), nominal, nullptr,
                                          std::fabs(a1 - a0) / 4 + 1e-10);
            return DepthEval{c, side(t.P, t.M), Eval{c, t.sudut, t.P, t.M, side(t.P, t.M)}};
        };
        const double small = SIDE_TOLERANCE * (std::fabs(lo.P) + std::fabs(lo.M) + std::fabs(hi.P) +
                                               std::fabs(hi.M));
        const auto [l, h] = shrink(DepthEval{lo.c, lo.s, lo}, DepthEval{hi.c, hi.s, hi},
                                   DEPTH_TOLERANCE * std::max(lo.c, hi.c), at, small);
        const double w = zeroAt(l, h);
        return Eval{l.e.c + w * (h.e.c - l.e.c), l.e.sudut + w * (h.e.sudut - l.e.sudut),
                    l.e.P + w * (h.e.P - l.e.P), l.e.M + w * (h.e.M - l.e.M), 0};
    };

    std::vector<Eval> out;
    // Crossings on the branches the meridian does not follow: kept apart so that they do
    // not change which cells are looked at.
    std::vector<Eval> others;
    const DataKolom& d = hasil_.data;
    const bool geser = ruleSet(d.aturan).betonTergeser;
    const double beta = Beta1(d.fc, d.aturan);
    auto jumpDepth = [&](const Tulangan& t, double sudut) { return stepDepth(d, beta, t, sudut); };
    // A crossing that is the point of its own strain plane, with its moment along alpha.
    // On a step the plane's own point is one side of it: the point solved at its depth
    // from its angle stands for it there.
    auto onSurface = [&](const Eval& e) {
        const double scale = 1e-7 * (std::fabs(e.P) + std::fabs(e.M) + 1);
        const TitikPermukaan p = point(e.sudut, e.c, nominal);
        if (std::fabs(p.My * ca - p.Mx * sa) <= scale && std::fabs(p.P - e.P) <= scale &&
            std::fabs(p.Mx * ca + p.My * sa - e.M) <= scale)
            return true;
        const TitikMeridian q = along(alpha, e.c, e.sudut, nominal, nullptr, 1e-7);
        return std::fabs(q.sudut - e.sudut) <= 1e-6 && std::fabs(q.P - e.P) <= scale &&
               std::fabs(q.M - e.M) <= scale;
    };
    // Where the block's edge passes a bar, the map from the angle to the direction of the
    // moment folds: at one depth the angle can have two solutions on either side of the
    // step, and the meridian follows one of them. Every solution is traced across the cell
    // here, and a crossing on any of them is kept when it is a point of its own plane.
    auto branches = [&](const Eval& lo, const Eval& hi, const std::vector<Eval>& stepEnds) {
        if (!(alpha > 0 && alpha < HALF_PI))
            return;
        auto at = [&](double t, double c) {
            const GayaBidang g = gayaBidang(hasil_.section, d, t, c);
            return AngleEval{t, g.Mny * ca - g.Mnx * sa, g};
        };
        struct Root {
            double sudut;
            double rise; // the sign of the side value's slope in the angle
            Eval e;
        };
        // The solutions between two angles, sampled in `count` steps; one across the thin
        // ramp of a step is the mix of its ends, as along() takes it.
        auto roots = [&](double c, double from, double to, int count) {
            std::vector<Root> found;
            AngleEval previous = at(from, c);
            for (int k = 1; k <= count; ++k) {
                const AngleEval e = at(from + (to - from) * k / count, c);
                if ((previous.s < 0) != (e.s < 0)) {
                    const double size = std::fabs(previous.g.Mnx) + std::fabs(previous.g.Mny) +
                                        std::fabs(e.g.Mnx) + std::fabs(e.g.Mny);
                    const auto [l, h] = shrink(
                        previous, e, ANGLE_TOLERANCE, [&](double t) { return at(t, c); },
                        ANGLE_TOLERANCE * size);
                    const TitikMeridian q =
                        between(l.g, l.x, h.g, h.x, zeroAt(l, h), alpha, c, nominal);
                    found.push_back(Root{q.sudut, e.s > previous.s ? 1.0 : -1.0,
                                         Eval{c, q.sudut, q.P, q.M, side(q.P, q.M)}});
                }
                previous = e;
            }
            return found;
        };
        constexpr int BRANCH_DEPTHS = 8;
        constexpr int BRANCH_ANGLES = 24;
        constexpr double BRANCH_WINDOW = 0.1; // rad
        const double from = std::max(0.0, std::min(lo.sudut, hi.sudut) - BRANCH_WINDOW);
        const double to = std::min(HALF_PI, std::max(lo.sudut, hi.sudut) + BRANCH_WINDOW);
        std::vector<std::vector<Root>> rows;
        bool fold = false;
        // Near the meridian's own angles two solutions may stand closer than the coarse
        // samples: that part is sampled finely as well.
        constexpr double BRANCH_NEAR = 0.01; // rad
        const double nearFrom = std::max(from, std::min(lo.sudut, hi.sudut) - BRANCH_NEAR);
        const double nearTo = std::min(to, std::max(lo.sudut, hi.sudut) + BRANCH_NEAR);
        for (int k = 0; k <= BRANCH_DEPTHS; ++k) {
            const double c = lo.c + (hi.c - lo.c) * k / BRANCH_DEPTHS;
            std::vector<Root> row = roots(c, from, nearFrom, BRANCH_ANGLES / 2);
            for (const std::vector<Root>& part : {roots(c, nearFrom, nearTo, BRANCH_ANGLES),
                                                  roots(c, nearTo, to, BRANCH_ANGLES / 2)})
                row.insert(row.end(), part.begin(), part.end());
            fold = fold || row.size() > 1;
            rows.push_back(std::move(row));
        }
        // How far a branch's angle may move between two sampled depths.
        const double drift = 2 * std::fabs(hi.sudut - lo.sudut) / BRANCH_DEPTHS + 1e-4;
        // The solution at depth c on the branch through a and b.
        auto follow = [&](const Root& a, const Root& b, double c) -> std::optional<Root> {
            const double w = b.e.c == a.e.c ? 0 : (c - a.e.c) / (b.e.c - a.e.c);
            const double guess = a.sudut + w * (b.sudut - a.sudut);
            const double reach = std::fabs(b.sudut - a.sudut) + drift;
            std::optional<Root> best;
            for (const Root& r :
                 roots(c, std::max(0.0, guess - reach), std::min(HALF_PI, guess + reach), 4))
                if (r.rise == a.rise &&
                    (!best || std::fabs(r.sudut - guess) < std::fabs(best->sudut - guess)))
                    best = r;
            return best;
        };
        // The crossing between a and b on one branch.
        auto trace = [&](const Root& a, const Root& b) {
            if ((a.e.s < 0) == (b.e.s < 0))
                return;
            struct Step {
                double x;
                double s;
                Eval e;
            };
            bool lost = false;
            auto at = [&](double c) {
                const std::optional<Root> m = follow(a, b, c);
                if (!m) {
                    lost = true;
                    return Step{c, 0, a.e};
                }
                return Step{c, m->e.s, m->e};
            };
            const double small = SIDE_TOLERANCE * (std::fabs(a.e.P) + std::fabs(a.e.M) +
                                                   std::fabs(b.e.P) + std::fabs(b.e.M));
            const auto [l, h] = shrink(Step{a.e.c, a.e.s, a.e}, Step{b.e.c, b.e.s, b.e},
                                       DEPTH_TOLERANCE * std::max(a.e.c, b.e.c), at, small);
            if (lost)
                return;
            const double w = zeroAt(l, h);
            const Eval e{l.e.c + w * (h.e.c - l.e.c), l.e.sudut + w * (h.e.sudut - l.e.sudut),
                         l.e.P + w * (h.e.P - l.e.P), l.e.M + w * (h.e.M - l.e.M), 0};
            if (onSurface(e))
                others.push_back(e);
        };
        // Each sampled solution is followed to the next depth; where its branch ends
        // before it (the bar reaches the block's edge: a fold), the end is found and the
        // crossing looked for between it and the sample.
        // A side value this far from zero does not turn before its branch ends.
        const double reachable = 4 * std::fabs(hi.s - lo.s) / BRANCH_DEPTHS;
        std::vector<std::vector<char>> reached(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k)
            reached[k].assign(rows[k].size(), 0);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            for (std::size_t i = 0; i < rows[k].size(); ++i) {
                const Root& a = rows[k][i];
                for (int dir : {-1, 1}) {
                    if ((dir < 0 && (k == 0 || reached[k][i])) || (dir > 0 && k + 1 == rows.size()))
                        continue;
                    const double next =
                        lo.c + (hi.c - lo.c) * (static_cast<double>(k) + dir) / BRANCH_DEPTHS;
                    const std::optional<Root> there = follow(a, a, next);
                    if (there) {
                        if (dir > 0) {
                            trace(a, *there);
                            for (std::size_t j = 0; j < rows[k + 1].size(); ++j)
                                if (std::fabs(rows[k + 1][j].sudut - there->sudut) <= 1e-7)
                                    reached[k + 1][j] = 1;
                        }
                        continue;
                    }
                    if (std::fabs(a.e.s) > reachable)
                        continue;
                    Root last = a;
                    double gone = next;
                    for (int pass = 0; pass < MAX_PASSES; ++pass) {
                        if (!(std::fabs(gone - last.e.c) > DEPTH_TOLERANCE * gone))
                            break;
                        const std::optional<Root> m = follow(last, last, (last.e.c + gone) / 2);
                        if (m)
                            last = *m;
                        else
                            gone = (last.e.c + gone) / 2;
                        if (m && (m->e.s < 0) != (a.e.s < 0))
                            break;
                        // At the pace it had so far the side value does not reach zero
                        // before the end.
                        if (m && std::fabs(m->e.s) > 8 * std::fabs(gone - m->e.c) *
                                                         std::fabs(m->e.s - a.e.s) /
                                                         std::fabs(m->e.c - a.e.c))
                            break;
                    }
                    trace(a, last);
                }
            }
        }
        // A branch may also end at a step between the samples and hold the crossing there.
        const double spacing = (to - from) / BRANCH_ANGLES;
        for (const Eval& end : stepEnds) {
            const double k = (end.c - lo.c) / (hi.c - lo.c) * BRANCH_DEPTHS;
            for (double nearby : {std::floor(k), std::ceil(k)}) {
                if (nearby < 0 || nearby > BRANCH_DEPTHS)
                    continue;
                for (const Root& r : rows[static_cast<std::size_t>(nearby)])
                    if (std::fabs(r.sudut - end.sudut) < 4 * spacing)
                        trace(Root{end.sudut, r.rise, end}, r);
            }
        }
        // Where two solutions stand at one depth, a branch may move faster than the
        // meridian: the samples are paired by their nearest angle too.
        if (!fold)
            return;
        for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
            for (const Root& a : rows[k]) {
                std::optional<Root> match;
                for (const Root& b : rows[k + 1])
                    if (b.rise == a.rise && std::fabs(b.sudut - a.sudut) < 4 * spacing &&
                        (!match ||
                         std::fabs(b.sudut - a.sudut) < std::fabs(match->sudut - a.sudut)))
                        match = b;
                if (match)
                    trace(a, *match);
            }
        }
    };
    // Every crossing on the curve through the sample `from`, followed from it across the
    // cell between the depths c0 and c1, first deeper (way 1) or shallower (way −1).
    auto followThrough = [&](const Eval& from, double way, double c0, double c1) {
        if (!(alpha > 0 && alpha < HALF_PI) || !(from.c > 0))
            return;
        const double pace = (c1 - c0) / 16;
        const Jejak start = tracer.at(from.sudut, from.c);
        Eval e = evalOf(start);
        tracer.follow(start, 0, way, pace, 200, [&](const Jejak& a, const Jejak& b) {
            const Eval next = evalOf(b);
            if ((e.s < 0) != (next.s < 0)) {
                const double small = SIDE_TOLERANCE * (std::fabs(e.P) + std::fabs(e.M) +
                                                       std::fabs(next.P) + std::fabs(next.M));
                if (const std::optional<Jejak> x = tracer.crossing(a, b, sideOf, small)) {
                    Eval found = evalOf(*x);
                    found.s = 0;
                    others.push_back(found);
                }
            }
            e = next;
            return b.c >= c0 - pace && b.c <= c1 + pace;
        });
    };
    // Every crossing between the exact points lo and hi. Where the block's edge passes a
    // bar the surface turns sharply (the step of the concrete it displaces): the cell is
    // split on both sides of it, so that each part holds at most one crossing.
    auto cell = [&](const Eval& lo, const Eval& hi) {
        std::vector<Eval> pts{lo};
        std::vector<Eval> ends;
        std::vector<std::pair<double, const Tulangan*>> cuts;
        if (geser) {
            constexpr double SIDE = 1e-7;
            std::vector<std::pair<double, const Tulangan*>> near;
            for (const Tulangan& t : hasil_.section.bars) {
                const double c0 = jumpDepth(t, lo.sudut), c1 = jumpDepth(t, hi.sudut);
                if (std::max(c0, c1) > lo.c && std::min(c0, c1) < hi.c)
                    near.emplace_back(std::clamp((c0 + c1) / 2, lo.c, hi.c), &t);
            }
            std::sort(near.begin(), near.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
            const double window = std::fabs(hi.sudut - lo.sudut) + 1e-6;
            double previous = -1;
            for (const auto& entry : near) {
                const double start = entry.first;
                const Tulangan* const bar = entry.second;
                if (start <= previous * (1 + 1e-12))
                    continue; // a bar at the same depth: the same step
                previous = start;
                // The depth where the meridian meets the bar's step: gap(c) = 0.
                auto gap = [&](double c) {
                    const double w = (c - lo.c) / (hi.c - lo.c);
                    return jumpDepth(*bar, angleFor(alpha, c, lo.sudut + w * (hi.sudut - lo.sudut),
                                                    window)) -
                           c;
                };
                double c = start;
                for (int pass = 0; pass < 2; ++pass)
                    c += gap(c);
                // Where the step runs almost along the meridian these passes may leave the
                // cell: the depth is then solved between the cell's ends.
                const double g0 = jumpDepth(*bar, lo.sudut) - lo.c;
                const double g1 = jumpDepth(*bar, hi.sudut) - hi.c;
                if ((g0 < 0) != (g1 < 0) && !(c > lo.c && c < hi.c)) {
                    struct DepthGap {
                        double x;
                        double s;
                    };
                    const auto [l, h] = shrink(DepthGap{lo.c, g0}, DepthGap{hi.c, g1},
                                               DEPTH_TOLERANCE * hi.c, [&](double x) {
                                                   return DepthGap{x, gap(x)};
                                               });
                    c = l.x + zeroAt(l, h) * (h.x - l.x);
                }
                if (c > lo.c * (1 + 2 * SIDE) && c < hi.c * (1 - 2 * SIDE))
                    cuts.emplace_back(c, bar);
            }
            std::sort(cuts.begin(), cuts.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
            // Off the axes the meridian stays on a step over a range of depths: the angle
            // holds the bar at the block's edge while the moment turns past alpha. Its ends
            // are the planes with the bar at the edge, just outside (−1) or inside (+1) the
            // block, whose moment points along alpha; the side value may cross and cross
            // back between them and the cell's ends.
            auto stepEnd = [&](const Tulangan& bar, double sign,
                               double guess) -> std::optional<Eval> {
                if (!(alpha > 0 && alpha < HALF_PI))
                    return std::nullopt;
                auto depth = [&](double t) { return jumpDepth(bar, t) * (1 + sign * SIDE); };
                auto at = [&](double t) {
                    const GayaBidang g = gayaBidang(hasil_.section, d, t, depth(t));
                    return AngleEval{t, g.Mny * ca - g.Mnx * sa, g};
                };
                const AngleEval a = at(std::max(0.0, guess - window));
                const AngleEval b = at(std::min(HALF_PI, guess + window));
                if ((a.s < 0) == (b.s < 0))
                    return std::nullopt;
                const auto [l, h] = shrink(a, b, ANGLE_TOLERANCE, at);
                const double t = l.x + zeroAt(l, h) * (h.x - l.x);
                const double c = depth(t);
                const TitikPermukaan p = point(t, c, nominal);
                return eval(TitikMeridian{p.P, p.Mx * ca + p.My * sa, t, c});
            };
            // Between the ends the meridian runs on the step itself: the bar at the block's
            // edge with the share w of its concrete displaced that turns the moment along
            // alpha. Parametrised by the angle, w follows from the two sides of the step.
            // Where one side's direction value vanishes along the step, a curve of that
            // side's planes leaves it.
            struct Edge {
                const Tulangan* bar;
                double t;
                bool inside; // the curve runs on the side where the bar is in the block
            };
            std::vector<Edge> edges;
            auto strip = [&](const Tulangan& bar, double from, double to) {
                struct StripEval {
                    double x;
                    double s;
                    Eval e;
                    double f0, f1; // the direction's side value just outside and inside
                    bool valid;    // whether some share turns the moment along alpha
                };
                auto at = [&](double t) {
                    const double cs = jumpDepth(bar, t);
                    if (!(cs > 0))
                        return StripEval{t, 0, Eval{}, 1, 1, false};
                    const GayaBidang g0 = gayaBidang(hasil_.section, d, t, cs * (1 - SIDE));
                    const GayaBidang g1 = gayaBidang(hasil_.section, d, t, cs * (1 + SIDE));
                    const double f0 = g0.Mny * ca - g0.Mnx * sa, f1 = g1.Mny * ca - g1.Mnx * sa;
                    const bool valid = (f0 < 0) != (f1 < 0) || f0 == 0 || f1 == 0;
                    const double w = f0 == f1 ? 0 : std::clamp(f0 / (f0 - f1), 0.0, 1.0);
                    const TitikMeridian q = between(g0, t, g1, t, w, alpha, cs, nominal);
                    const double s = side(q.P, q.M);
                    return StripEval{t, s, Eval{cs, t, q.P, q.M, s}, f0, f1, valid && q.M > 0};
                };
                // Where the share reaches 0 or 1: a side's value changes sign along the step.
                auto edgeOf = [&](StripEval l, StripEval h, bool inside) {
                    auto f = [inside](const StripEval& e) { return inside ? e.f1 : e.f0; };
                    for (int pass = 0; pass < 60 && std::fabs(h.x - l.x) > ANGLE_TOLERANCE;
                         ++pass) {
                        const StripEval m = at((l.x + h.x) / 2);
                        if ((f(m) < 0) == (f(l) < 0))
                            l = m;
                        else
                            h = m;
                    }
                    return l.valid ? l : h;
                };
                constexpr int STRIP_SAMPLES = 40;
                const double a0 = std::min(from, to), a1 = std::max(from, to);
                StripEval previous = at(a0);
                for (int k = 1; k <= STRIP_SAMPLES; ++k) {
                    const StripEval next = at(a0 + (a1 - a0) * k / STRIP_SAMPLES);
                    std::vector<StripEval> part{previous};
                    if ((previous.f0 < 0) != (next.f0 < 0)) {
                        part.push_back(edgeOf(previous, next, false));
                        edges.push_back(Edge{&bar, part.back().x, false});
                    }
                    if ((previous.f1 < 0) != (next.f1 < 0)) {
                        part.push_back(edgeOf(previous, next, true));
                        edges.push_back(Edge{&bar, part.back().x, true});
                    }
                    part.push_back(next);
                    std::sort(part.begin() + 1, part.end() - 1,
                              [](const StripEval& x, const StripEval& y) { return x.x < y.x; });
                    for (std::size_t j = 0; j + 1 < part.size(); ++j) {
                        const StripEval& l0 = part[j];
                        const StripEval& h0 = part[j + 1];
                        if (!(l0.valid && h0.valid) || (l0.s < 0) == (h0.s < 0))
                            continue;
                        bool lost = false;
                        const auto [l, h] = shrink(l0, h0, ANGLE_TOLERANCE, [&](double t) {
                            StripEval r = at(t);
                            lost = lost || !r.valid;
                            return r;
                        });
                        if (lost)
                            continue;
                        const double w = zeroAt(l, h);
                        out.push_back(Eval{l.e.c + w * (h.e.c - l.e.c), l.x + w * (h.x - l.x),
                                           l.e.P + w * (h.e.P - l.e.P), l.e.M + w * (h.e.M - l.e.M),
                                           0});
                    }
                    previous = next;
                }
            };
            // Such a curve may stand at one depth beside the meridian's own solution, so
            // that the cell's samples never meet it: it is followed from the step, and
            // every crossing on it kept.
            auto followFrom = [&](const Edge& edge) {
                const double cEnd = jumpDepth(*edge.bar, edge.t);
                const double height = hi.c - lo.c;
                // Only a curve that starts near the cell's part of the meridian can stand
                // beside it there.
                const double span = std::fabs(hi.sudut - lo.sudut) + 0.01;
                if (!(cEnd > lo.c - height / 4 && cEnd < hi.c + height / 4) ||
                    edge.t < std::min(lo.sudut, hi.sudut) - span ||
                    edge.t > std::max(lo.sudut, hi.sudut) + span)
                    return;
                const double pace = height / 12;
                // The curve leaves the step along the tangent of its side's value there:
                // T along the step, N off it into that side, in the angle times the lever.
                const double lever = tracer.lever();
                const double dt = 1e-6;
                const double slope =
                    (jumpDepth(*edge.bar, edge.t + dt) - jumpDepth(*edge.bar, edge.t - dt)) /
                    (2 * dt * lever);
                const double tu = 1 / std::hypot(1.0, slope), tc = slope * tu;
                const double sign = edge.inside ? 1.0 : -1.0;
                const double nu = -tc * sign, nc = tu * sign;
                const double delta = 1e-4 * pace;
                auto off = [&](double u, double c) {
                    return tracer.at(edge.t + u / lever, cEnd + c);
                };
                const Jejak start = off(delta * nu, delta * nc);
                const Jejak lengthwise = off(delta * nu + delta * tu, delta * nc + delta * tc);
                const Jejak outward = off(2 * delta * nu, 2 * delta * nc);
                const double fs = (lengthwise.f - start.f) / delta;
                const double fn = (outward.f - start.f) / delta;
                // (s, n) ∝ (fn, −fs) keeps the value, with n ≥ 0 off the step.
                double s = fn, n = -fs;
                if (n < 0) {
                    s = -s;
                    n = -n;
                }
                const double norm = std::hypot(s, n);
                if (!(norm > 0))
                    return;
                const double du = (s * tu + n * nu) / norm, dc = (s * tc + n * nc) / norm;
                Eval e = evalOf(start);
                double receding = 0, walked = 0; // mm
                tracer.follow(
                    start, du, dc, pace, 100,
                    [&](const Jejak& a, const Jejak& b) {
                        const Eval next = evalOf(b);
                        const double length = std::hypot((b.t - a.t) * lever, b.c - a.c);
                        walked += length;
                        // A side value that has moved away from zero over three paces is
                        // taken not to turn back within the cell.
                        receding = std::fabs(next.s) > std::fabs(e.s) ? receding + length : 0;
                        if ((e.s < 0) != (next.s < 0)) {
                            const double small =
                                SIDE_TOLERANCE * (std::fabs(e.P) + std::fabs(e.M) +
                                                  std::fabs(next.P) + std::fabs(next.M));
                            if (const std::optional<Jejak> x =
                                    tracer.crossing(a, b, sideOf, small)) {
                                Eval found = evalOf(*x);
                                found.s = 0;
                                if (onSurface(found))
                                    others.push_back(found);
                            }
                        }
                        // Nor does one that at eight times its pace so far would not
                        // reach zero in the length left.
                        const double rate = std::fabs(next.s - e.s) / length;
                        const bool reachable =
                            !(rate > 0) || std::fabs(next.s) <= 8 * rate * (2 * height - walked);
                        e = next;
                        return reachable && receding < 3 * pace && walked < 2 * height &&
                               b.c > lo.c - height / 4 && b.c < hi.c + height / 4;
                    },
                    false, pace / 32);
            };
            double last = -1;
            for (const auto& [c, bar] : cuts) {
                if (c <= last * (1 + 4 * SIDE))
                    continue;
                last = c;
                const double w = (c - lo.c) / (hi.c - lo.c);
                const double guess =
                    angleFor(alpha, c, lo.sudut + w * (hi.sudut - lo.sudut), window);
                std::optional<Eval> bounds[2];
                for (double sign : {-1.0, 1.0}) {
                    const std::optional<Eval> end = stepEnd(*bar, sign, guess);
                    bounds[sign < 0 ? 0 : 1] = end;
                    if (end && lo.c < end->c && end->c < hi.c)
                        ends.push_back(*end);
                }
                // On the axes the step is a straight join at one angle, as about x.
                if (alpha > 0 && alpha < HALF_PI) {
                    const double reach = std::max(0.05, 2 * window);
                    strip(*bar, std::max(0.0, guess - reach), std::min(HALF_PI, guess + reach));
                }
                for (double x : {c * (1 - SIDE), c * (1 + SIDE)}) {
                    const double wx = (x - lo.c) / (hi.c - lo.c);
                    const TitikMeridian t = along(alpha, x, lo.sudut + wx * (hi.sudut - lo.sudut),
                                                  nominal, nullptr, window);
                    pts.push_back(eval(t));
                }
            }
            // A step that enters the cell's depths only a little off the meridian's angles
            // may still hold a crossing on its ramp there; it is searched along that band,
            // without following the curves that leave it.
            if (alpha > 0 && alpha < HALF_PI) {
                constexpr double BESIDE = 0.005; // rad
                const double a0 = std::max(0.0, std::min(lo.sudut, hi.sudut) - BESIDE);
                const double a1 = std::min(HALF_PI, std::max(lo.sudut, hi.sudut) + BESIDE);
                const std::size_t followed = edges.size();
                for (const Tulangan& t : hasil_.section.bars) {
                    if (std::any_of(cuts.begin(), cuts.end(),
                                    [&t](const auto& cut) { return cut.second == &t; }))
                        continue;
                    const double d0 = jumpDepth(t, a0), d1 = jumpDepth(t, a1);
                    if (std::max(d0, d1) > lo.c && std::min(d0, d1) < hi.c)
                        strip(t, a0, a1);
                }
                edges.resize(followed);
            }
            for (const Edge& edge : edges)
                followFrom(edge);
        }
        pts.push_back(hi);
        if (!cuts.empty())
            branches(lo, hi, ends);
        std::vector<Eval> chords;
        auto scan = [&](const std::vector<Eval>& p, bool check) {
            for (std::size_t k = 0; k + 1 < p.size(); ++k) {
                const Eval& a0 = p[k];
                const Eval& a1 = p[k + 1];
                if (a0.s == 0 && k > 0)
                    continue; // counted as the end of the part before
                if ((a0.s < 0) != (a1.s < 0) || a0.s == 0 || (a1.s == 0 && k + 2 == p.size())) {
                    const Eval e = refine(a0, a1);
                    if (!check || onSurface(e))
                        out.push_back(e);
                    else
                        chords.push_back(e);
                }
            }
        };
        scan(pts, true);
        // A crossing that is no plane's point joins two branches of a fold: each branch is
        // followed across the cell instead, and the join stands only where none is found.
        if (!chords.empty()) {
            const std::size_t found = out.size() + others.size();
            followThrough(lo, 1, lo.c, hi.c);
            followThrough(hi, -1, lo.c, hi.c);
            if (cuts.empty() && out.size() + others.size() == found)
                branches(lo, hi, ends);
            if (out.size() + others.size() == found)
                out.insert(out.end(), chords.begin(), chords.end());
        }
        if (ends.empty())
            return;
        // With the ends of the steps among them, the points may also come from two
        // branches of the meridian; a crossing found between those is no plane's point
        // and is dropped.
        ends.insert(ends.end(), pts.begin() + 1, pts.end() - 1);
        std::sort(ends.begin(), ends.end(), [](const Eval& x, const Eval& y) { return x.c < y.c; });
        ends.insert(ends.begin(), lo);
        ends.push_back(hi);
        scan(ends, true);
    };

    // The top cell, from its exact sample lo along the followed curve to the corner.
    auto scanTop = [&](const Eval& lo) {
        const std::vector<Jejak>& path = pathAt();
        std::vector<Eval> es;
        es.reserve(path.size());
        for (std::size_t k = 0; k + 1 < path.size(); ++k)
            es.push_back(evalOf(path[k]));
        es.push_back(eval(cornerAt()));
        // The walk starts next to the sample.
        if ((lo.s < 0) != (es[0].s < 0))
            out.push_back(refine(lo, es[0]));
        for (std::size_t k = 0; k + 1 < es.size(); ++k) {
            if (es[k + 1].s == 0) {
                out.push_back(es[k + 1]);
                continue;
            }
            if ((es[k].s < 0) == (es[k + 1].s < 0) || es[k].s == 0)
                continue;
            const double small = SIDE_TOLERANCE * (std::fabs(es[k].P) + std::fabs(es[k].M) +
                                                   std::fabs(es[k + 1].P) + std::fabs(es[k + 1].M));
            if (const std::optional<Jejak> x =
                    tracer.crossing(path[k], path[k + 1], sideOf, small)) {
                Eval e = evalOf(*x);
                e.s = 0;
                out.push_back(e);
            }
        }
    };
    // The cell between stored samples k and k + 1; the top one along the followed curve.
    // Returns false where the cell is past the top.
    auto cellAt = [&](std::size_t k, const Eval& lo, const Eval& hi) {
        if (topIndex() > 0 && k >= topIndex() && !pathAt().empty()) {
            if (k > topIndex())
                return false;
            scanTop(lo);
            return true;
        }
        if (!(lo.c < hi.c) && k + 2 < n)
            return false;
        cell(lo, hi);
        return true;
    };

    if (every) {
        std::vector<Eval> exact;
        exact.reserve(n);
        for (std::size_t j = 0; j < n; ++j)
            exact.push_back(exactAt(j));
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Eval& lo = exact[i];
            const Eval& hi = exact[i + 1];
            const bool change = (lo.s < 0) != (hi.s < 0) || lo.s == 0;
            const bool near = geser && i < m.jump.size() && m.jump[i] > 0;
            if (change || near || i + 2 == n)
                cellAt(i, lo, hi);
        }
        out.insert(out.end(), others.begin(), others.end());
        return out;
    }

    std::vector<double> sides(n);
    for (std::size_t i = 0; i < n; ++i)
        sides[i] = side(v[i].P, v[i].M);
    std::vector<char> done(n, 0), seen(n, 0);
    // A step just past a cell's end may hold a crossing that the stored meridian does not
    // flag: the cell beyond is looked at too where the side value at alpha at the shared
    // end is within a step's reach of zero.
    auto beside = [&](std::size_t k, const Eval& lo, const Eval& hi) {
        if (!geser)
            return;
        for (std::size_t j : {k + 1, k - 1}) {
            if ((k == 0 && j == k - 1) || j + 1 >= n || seen[j])
                continue;
            const Eval a = j > k ? hi : exactAt(j);
            const Eval b = j > k ? exactAt(j + 1) : lo;
            double area = 0;
            for (const Tulangan& t : hasil_.section.bars) {
                const double c0 = jumpDepth(t, a.sudut), c1 = jumpDepth(t, b.sudut);
                if (std::max(c0, c1) > a.c && std::min(c0, c1) < b.c)
                    area += t.As;
            }
            if (!(std::fabs((j > k ? hi : lo).s) <= 3 * jumpScale * area))
                continue;
            seen[j] = 1;
            const std::size_t before = out.size();
            if (cellAt(j, a, b) && out.size() > before)
                done[j] = 1;
        }
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const bool change = (sides[i] < 0) != (sides[i + 1] < 0) || sides[i] == 0;
        // A step inside the cell may cross and cross back.
        const bool near =
            geser && i < m.jump.size() && m.jump[i] > 0 &&
            std::min(std::fabs(sides[i]), std::fabs(sides[i + 1])) <= 3 * jumpScale * m.jump[i];
        if (!change && !near)
            continue;
        // Look for the sign change at alpha in this cell and, failing that, next to it.
        for (int reach = 0; reach <= (change ? 3 : 0); ++reach) {
            bool found = false;
            for (int dir : {0, -1, 1}) {
                if ((reach == 0) != (dir == 0))
                    continue;
                const long k = static_cast<long>(i) + dir * reach;
                if (k < 0 || static_cast<std::size_t>(k) + 1 >= n ||
                    done[static_cast<std::size_t>(k)])
                    continue;
                const Eval lo = exactAt(static_cast<std::size_t>(k));
                const Eval hi = exactAt(static_cast<std::size_t>(k) + 1);
                const std::size_t before = out.size();
                if (!cellAt(static_cast<std::size_t>(k), lo, hi))
                    continue;
                seen[static_cast<std::size_t>(k)] = 1;
                beside(static_cast<std::size_t>(k), lo, hi);
                if (out.size() > before) {
                    done[static_cast<std::size_t>(k)] = 1;
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    }
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

std::vector<TitikMeridian> PermukaanRencana::meridian(double alpha, bool nominal) const {
    alpha = std::clamp(alpha, 0.0, HALF_PI);
    const Meridian& m = nearest(alpha, nominal);
    std::vector<TitikMeridian> out;
    out.reserve(m.curve.size() + 1);
    out.push_back(m.curve.front());
    for (std::size_t j = 1; j + 1 < m.curve.size(); ++j) {
        double Pn = 0;
        const TitikMeridian t =
            along(alpha, m.curve[j].c, m.curve[j].sudut + (alpha - m.alpha), nominal, &Pn);
        if (Pn * 1000 >= hasil_.derived.PnMax)
            break;
        out.push_back(t);
    }
    const TitikMeridian top = corner(alpha, nominal);
    out.push_back(top);
    out.push_back(TitikMeridian{top.P, 0, top.sudut, top.c});
    return out;
}

std::optional<double> PermukaanRencana::momenPada(double Pu, double alpha, bool nominal) const {
    const int n = nominal ? 1 : 0;
    if (!(Pu <= cap_[n] && Pu >= tarik_[n]))
        return std::nullopt;
    alpha = std::clamp(alpha, 0.0, HALF_PI);
    auto level = [Pu](double P, double) { return P - Pu; };
    std::vector<Eval> xs = crossings(alpha, nominal, level, false);
    // Between the tension end and the cap the meridian always meets Pu.
    if (xs.empty())
        xs = crossings(alpha, nominal, level, false, true);
    std::optional<double> least;
    for (const Eval& e : xs)
        if (!least || e.M < *least)
            least = e.M;
    return least;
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
    const double M = std::hypot(Mux, Muy);
    const double alpha = std::atan2(std::fabs(Muy), std::fabs(Mux));
    const double sx = Mux < 0 ? -1.0 : 1.0;
    const double sy = Muy < 0 ? -1.0 : 1.0;
    auto setC = [&](double P, double Mc, std::optional<double> sudut, std::optional<double> c) {
        out.phiPnC = P;
        out.phiMnxC = sx * Mc * std::cos(alpha);
        out.phiMnyC = sy * Mc * std::sin(alpha);
        if (Mc == 0) {
            out.phiMnxC = 0.0;
            out.phiMnyC = 0.0;
        }
        out.sudutC = sudut;
        out.cC = c;
    };

    if (M == 0 && Pu == 0) {
        out.dcRadial = 0;
    } else if (M == 0) {
        const double end = Pu > 0 ? cap_[0] : tarik_[0];
        if ((Pu > 0 && end > 0) || (Pu < 0 && end < 0)) {
            setC(end, 0, std::nullopt, std::nullopt);
            out.dcRadial = Pu / end;
        }
    } else {
        // Scaled by the largest component, so that loads near the range of a double
        // keep a direction.
        const double scale = std::max({std::fabs(Mux), std::fabs(Muy), std::fabs(Pu)});
        const double dM0 = std::hypot(Mux / scale, Muy / scale), dP0 = Pu / scale;
        const double unit = std::hypot(dM0, dP0);
        const double dM = dM0 / unit, dP = dP0 / unit;
        auto side = [dM, dP](double P, double Mm) { return dM * P - dP * Mm; };
        double nearestDistance = std::numeric_limits<double>::infinity();
        const double J = jumpForce();
        const double jumpScale =
            std::fabs(dM) * J +
            std::fabs(dP) * J * (std::hypot(hasil_.data.b, hasil_.data.h) / 2000);
        auto nearestOf = [&](const std::vector<Eval>& xs) {
            for (const Eval& e : xs) {
                const double distance = dM * e.M + dP * e.P;
                if (distance > 0 && distance < nearestDistance) {
                    nearestDistance = distance;
                    setC(e.P, e.M, e.sudut, e.c);
                }
            }
        };
        nearestOf(crossings(alpha, false, side, jumpScale));
        // The cap: the ray meets P = φ·PnMax at the moment M·cap/Pu.
        if (Pu > 0) {
            const double onCap = M * (cap_[0] / Pu);
            // The stored corners on either side bracket the one at alpha.
            const double k = std::clamp(alpha, 0.0, HALF_PI) / HALF_PI * (MERIDIANS - 1);
            const auto k0 = static_cast<std::size_t>(std::floor(k));
            const std::size_t k1 = std::min<std::size_t>(k0 + 1, MERIDIANS - 1);
            const double m0 = meridians_[0][k0].curve.back().M;
            const double m1 = meridians_[0][k1].curve.back().M;
            double cornerM = std::max(m0, m1);
            if (onCap > std::min(m0, m1) * 0.98 && onCap < cornerM * 1.02)
                cornerM = corner(alpha, false).M;
            const double distance = dM * onCap + dP * cap_[0];
            if (onCap <= cornerM && distance > 0 && distance < nearestDistance) {
                nearestDistance = distance;
                setC(cap_[0], onCap, std::nullopt, std::nullopt);
            }
        }
        // The stored meridians only choose the cells looked at: where the ray passes close
        // to their corner they may show no crossing that the meridian at alpha has.
        if (!out.phiPnC)
            nearestOf(crossings(alpha, false, side, jumpScale, true));
        if (out.phiPnC)
            out.dcRadial = (scale * unit) / nearestDistance;
    }

    out.phiMnPu = momenPada(Pu, alpha, false);
    if (out.phiMnPu) {
        if (*out.phiMnPu > 0)
            out.dcMomen = M / *out.phiMnPu;
        else if (M == 0)
            out.dcMomen = 0;
    }
    out.aman = out.dcRadial && *out.dcRadial <= 1 + TOLERANSI_RASIO;
    return out;
}

std::vector<TitikPermukaan> PermukaanRencana::kontur(double Pu, int n, bool nominal) const {
    std::vector<TitikPermukaan> out;
    if (n <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(n));
    // By double symmetry each quarter repeats the first: where n is a multiple of 4 the
    // direction i shares its moment with the one of the first quarter it mirrors.
    std::vector<std::optional<double>> first(static_cast<std::size_t>(n / 4 + 1));
    for (int i = 0; i < n; ++i) {
        const double t = (2 * 3.14159265358979323846 * i) / n;
        const double cx = std::cos(t), cy = std::sin(t);
        int j = i;
        if (n % 4 == 0) {
            j = i % (n / 2);
            if (j > n / 4)
                j = n / 2 - j;
        }
        std::optional<double> m;
        if (j != i && first[static_cast<std::size_t>(j)]) {
            m = first[static_cast<std::size_t>(j)];
        } else {
            const double alpha = std::atan2(std::fabs(cy), std::fabs(cx));
            m = momenPada(Pu, alpha, nominal);
            if (j == i && j <= n / 4)
                first[static_cast<std::size_t>(j)] = m;
        }
        if (!m)
            return {};
        out.push_back(TitikPermukaan{Pu, *m * cx, *m * cy});
    }
    return out;
}

std::vector<std::vector<TitikPermukaan>> PermukaanRencana::jaring(int levels,
                                                                  int directions) const {
    std::vector<std::vector<TitikPermukaan>> out;
    if (levels < 2 || directions < 4)
        return out;
    // One quarter solved, the others mirrored.
    const int quarter = directions / 4;
    std::vector<double> alphas;
    for (int i = 0; i <= quarter; ++i)
        alphas.push_back(HALF_PI * i / quarter);
    for (int l = 0; l < levels; ++l) {
        const double P = tarik_[0] + (cap_[0] - tarik_[0]) * l / (levels - 1);
        std::vector<double> Ms;
        for (double a : alphas)
            Ms.push_back(l == 0 ? 0 : momenPada(P, a, false).value_or(0));
        std::vector<TitikPermukaan> row;
        row.reserve(static_cast<std::size_t>(4 * quarter + 1));
        for (int q = 0; q < 4; ++q) {
            for (int i = 0; i < quarter; ++i) {
                const int k = (q % 2 == 0) ? i : quarter - i;
                const double a = alphas[static_cast<std::size_t>(k)];
                const double m = Ms[static_cast<std::size_t>(k)];
                const double sx = (q == 1 || q == 2) ? -1 : 1;
                const double sy = (q >= 2) ? -1 : 1;
                row.push_back(TitikPermukaan{P, sx * m * std::cos(a), sy * m * std::sin(a)});
            }
        }
        row.push_back(row.front());
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace kolom
