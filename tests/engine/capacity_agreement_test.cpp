// The constant-cost load check against the reference it replaced (sampled boundary,
// runs scanned per check, regula falsi on the layer sums), on large random tables of
// loads, under every rule set, on the worked example, the largest case and random
// sections.

#include "engine/capacity.h"
#include "engine/domain.h"
#include "engine/material.h"
#include "engine/refusal.h"
#include "fixtures.h"
#include "kurva_rujukan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kolom {
namespace {

using testing::KurvaRujukan;

DataKolom under(DataKolom d, Aturan a) {
    d.aturan = a;
    if (a != Aturan::Lama)
        d.phiBalok = faktorReduksiKode(a).balok;
    return d;
}

std::string exact(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// The largest difference of two checks, relative to the value or, for values near zero,
// to the boundary's own size: its solve is exact to that scale, not to zero. A ratio is
// exact only as far as its capacity is: near the tension end the capacity at Pu is the
// difference of two nearly equal loads.
struct Agreement {
    double worst = 0;
    std::string where;
    int presence = 0; // values one check has and the other has not
    std::string firstPresence;
    int verdicts = 0; // safe in one, unsafe in the other
};

void compare(const CekBeban& a, const CekBeban& b, double scale, const std::string& what,
             Agreement& out) {
    auto one = [&](const std::optional<double>& x, const std::optional<double>& y, const char* name,
                   double floor, double weight) {
        if (x.has_value() != y.has_value()) {
            if (out.presence++ == 0)
                out.firstPresence = what + " " + name + " only in one";
            return;
        }
        if (!x)
            return;
        const double d =
            weight * std::fabs(*x - *y) / std::max({std::fabs(*x), std::fabs(*y), floor});
        if (d > out.worst) {
            out.worst = d;
            out.where = what + " " + name;
        }
    };
    auto weightOf = [&](double capacity) { return std::min(1.0, std::fabs(capacity) / scale); };
    one(a.phiPnC, b.phiPnC, "phiPnC", scale, 1);
    one(a.phiMnC, b.phiMnC, "phiMnC", scale, 1);
    if (b.phiPnC)
        one(a.dcRadial, b.dcRadial, "dcRadial", 1e-3, weightOf(std::hypot(*b.phiPnC, *b.phiMnC)));
    one(a.phiMnPu, b.phiMnPu, "phiMnPu", scale, 1);
    if (b.phiMnPu)
        one(a.dcAksial, b.dcAksial, "dcAksial", 1e-3, weightOf(*b.phiMnPu));
    // A verdict may differ only for a load on the boundary to the accuracy of both.
    if (a.aman != b.aman && !(a.dcRadial && std::fabs(*a.dcRadial - 1) < 1e-9))
        ++out.verdicts;
}

// Loads spread over the boundary and beyond it on every side, near its vertices, along
// the axes and on the cap's level.
Agreement agreeOn(const HasilHitung& h, int count, std::mt19937_64& rng) {
    const KurvaRencana k(h);
    const KurvaRujukan r(h);
    EXPECT_NEAR(k.phiPnMax(), r.phiPnMax(), 1e-12 * std::fabs(r.phiPnMax()));
    EXPECT_NEAR(k.phiMnMax(), r.phiMnMax(), 1e-12 * std::fabs(r.phiMnMax()));
    EXPECT_EQ(k.phiPnTarik(), r.phiPnTarik());
    EXPECT_NEAR(k.cMax(), r.cMax(), 1e-12 * r.cMax());
    const double scale = std::max({r.phiPnMax(), -r.phiPnTarik(), r.phiMnMax()});
    std::uniform_real_distribution<double> P(1.3 * r.phiPnTarik(), 1.3 * r.phiPnMax());
    std::uniform_real_distribution<double> M(-2.6 * r.phiMnMax(), 2.6 * r.phiMnMax());
    std::uniform_real_distribution<double> f(0.5, 1.5);
    Agreement out;
    auto both = [&](double Pu, double Mu) {
        compare(k.cek(Pu, Mu), r.cek(Pu, Mu), scale, exact(Pu) + " " + exact(Mu), out);
    };
    for (int i = 0; i < count; ++i)
        both(P(rng), M(rng));
    for (const TitikRencana& t : r.simpul())
        both(f(rng) * t.phiPn, f(rng) * t.phiMn);
    for (double Pu : {0.0, r.phiPnMax(), r.phiPnTarik(), 0.5 * r.phiPnMax()})
        for (double Mu : {0.0, 0.3 * r.phiMnMax(), -1.7 * r.phiMnMax(), 3 * r.phiMnMax()})
            both(Pu, Mu);
    return out;
}

void expectAgreement(const Agreement& a) {
    EXPECT_LT(a.worst, 1e-12) << a.where;
    EXPECT_EQ(a.presence, 0) << a.firstPresence;
    EXPECT_EQ(a.verdicts, 0);
}

const Aturan ATURAN[] = {Aturan::Lama, Aturan::SNI2847_2019, Aturan::ACI318_19};

TEST(KurvaRencanaAgreement, WorkedAndLargestUnderEveryRuleSet) {
    std::mt19937_64 rng(19);
    for (const DataKolom& base : {testing::workedExample(), testing::largestCase()})
        for (Aturan a : ATURAN) {
            SCOPED_TRACE(std::string(base.ny > 4 ? "largest " : "worked ") +
                         std::to_string(static_cast<int>(a)));
            expectAgreement(agreeOn(Hitung(under(base, a)), 20000, rng));
        }
}

// Sections drawn over the whole accepted domain: shapes, covers, bars, steels and
// concretes, the reduction factors, under every rule set.
TEST(KurvaRencanaAgreement, RandomSectionsUnderEveryRuleSet) {
    std::mt19937_64 rng(2847);
    std::uniform_real_distribution<double> u(0, 1);
    int tried = 0;
    int checked = 0;
    while (checked < 90 && tried < 2000) {
        ++tried;
        DataKolom d = testing::workedExample();
        d.b = 200 + 1000 * u(rng);
        d.h = 200 + 1200 * u(rng);
        d.cx = 30 + 50 * u(rng);
        d.cy = 30 + 50 * u(rng);
        d.dia = 10 + 30 * u(rng);
        d.nx = std::floor(2 + 6 * u(rng));
        d.ny = std::floor(2 + 30 * u(rng));
        d.fy = 240 + 460 * u(rng);
        d.fc = 15 + 70 * u(rng);
        d.phiKolom = 0.5 + 0.2 * u(rng);
        d.phiBalok = 0.75 + 0.15 * u(rng);
        const Aturan a = ATURAN[checked % 3];
        d = under(d, a);
        if (!checkDomain(d).empty())
            continue;
        HasilHitung h;
        try {
            h = Hitung(d);
        } catch (const Refusal&) {
            continue;
        }
        ++checked;
        SCOPED_TRACE("b " + std::to_string(d.b) + " h " + std::to_string(d.h) + " ny " +
                     std::to_string(d.ny) + " fy " + std::to_string(d.fy) + " fc " +
                     std::to_string(d.fc) + " rules " + std::to_string(static_cast<int>(a)));
        expectAgreement(agreeOn(h, 2000, rng));
    }
    EXPECT_EQ(checked, 90);
}

// A load on a vertex of either boundary, or on the corner of curve and cap, lies on the
// boundary: its ray meets the boundary there or, behind the fold after a step of the
// current rules, nearer; never farther (the sampled check lost some of these, or took
// a farther crossing).
TEST(KurvaRencanaAgreement, LoadsOnVerticesAndTheCornerAreOnTheBoundary) {
    for (const DataKolom& base : {testing::workedExample(), testing::largestCase()})
        for (Aturan a : ATURAN) {
            const HasilHitung h = Hitung(under(base, a));
            const KurvaRencana k(h);
            std::vector<TitikRencana> points = k.simpul();
            for (const TitikRencana& t : KurvaRujukan(h).simpul())
                points.push_back(t);
            const CekBeban corner = k.cek(k.phiPnMax(), -k.phiMnMax());
            ASSERT_TRUE(corner.dcRadial);
            EXPECT_NEAR(*corner.dcRadial, 1, 1e-9);
            for (const TitikRencana& t : points) {
                if (t.phiPn == 0 && t.phiMn == 0)
                    continue;
                SCOPED_TRACE(exact(t.phiPn) + " " + exact(t.phiMn));
                const CekBeban c = k.cek(t.phiPn, t.phiMn);
                ASSERT_TRUE(c.dcRadial);
                EXPECT_GE(*c.dcRadial, 1 - 1e-9);
                if (a == Aturan::Lama) {
                    EXPECT_NEAR(*c.dcRadial, 1, 1e-9);
                    EXPECT_TRUE(c.aman);
                }
            }
        }
}

} // namespace
} // namespace kolom
