// Sections other than the form's rectangle: circles and an L, through the same analysis.
#include "engine/biaxial.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"
#include "engine/refusal.h"
#include "engine/solver.h"
#include "fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kolom {
namespace {

constexpr double PI = std::numbers::pi;

// The width, depth and bar layout are left unset, because most callers pass the geometry as a
// Section of its own. A test that builds a rectangle from the DataKolom fills those fields in
// first. The φ factors are not set either; the spiral test reads them back from the result of
// Hitung.
DataKolom materials(Aturan a = Aturan::SNI2847_2019) {
    DataKolom d;
    d.fc = 30;
    d.fy = 420;
    d.nTambahan = 2;
    d.aturan = a;
    return d;
}

// Spaces n equal bars 2π/n apart on a ring whose radius runs from the centre of the circle to the
// bar centres. With n = 8 and ring = 190 they fall at (190, 0), (134.35, 134.35), (0, 190) and so
// on. b and h take D as the enclosing box, which denseRadial reads for its depth range. The
// symmetry flags are not touched here, so a test that relies on them sets them itself.
Section circle(double D, int n, double ring, double dia, Sengkang sengkang, double turn = 0) {
    Section s;
    s.bentuk = Bentuk::Bulat;
    s.D = s.b = s.h = D;
    s.sengkang = sengkang;
    for (int i = 0; i < n; ++i) {
        const double t = turn + 2 * PI * i / n;
        s.bars.push_back({ring * std::cos(t), ring * std::sin(t), LuasTul(dia), dia});
    }
    return s;
}

// The nearest crossing of the ray through the load with a dense mesh of the surface's planes.
double denseRadial(const PermukaanRencana& s, double Pu, double Mx, double My) {
    const int NA = 720, ND = 400;
    const double cTop = 3 * std::hypot(s.hasil().section.b, s.hasil().section.h);
    // Dividing P by the full axial range and the moments by 1000 brings the three coordinates to
    // comparable sizes. The scaling is linear and applied to load and mesh alike, so the ray
    // parameter t is the same as in unscaled units.
    const double pS = s.PnMax() - s.PnTarik(), mS = 1000;
    const double L[3] = {Pu / pS, Mx / mS, My / mS};
    std::vector<std::array<double, 3>> grid(static_cast<std::size_t>(NA * (ND + 1)));
    const double PnMax = s.hasil().derived.PnMax;
    std::vector<char> valid(grid.size());
    for (int i = 0; i < NA; ++i)
        for (int j = 0; j <= ND; ++j) {
            // Cubic spacing crowds the depths toward zero: halfway through the index range c is
            // only about an eighth of cTop. Using j + 1 keeps the first depth above zero, and j =
            // ND gives exactly cTop.
            const double c = cTop * std::pow(static_cast<double>(j + 1) / (ND + 1), 3);
            const TitikPermukaan p = s.titik(2 * PI * i / NA, c);
            const double Pn = gayaBidang(s.hasil().section, s.hasil().data, 2 * PI * i / NA, c).Pn;
            grid[static_cast<std::size_t>(i * (ND + 1) + j)] = {p.P / pS, p.Mx / mS, p.My / mS};
            // The cap is decided on the nominal Pn, not on the factored P held in the grid,
            // because PnMax is a nominal force.
            valid[static_cast<std::size_t>(i * (ND + 1) + j)] = Pn <= PnMax;
        }
    double best = std::numeric_limits<double>::infinity();
    // Lowers best to this triangle's t when the ray hits it. u and v are the barycentric
    // coordinates of the hit, so a negative value, or a sum above 1, means that the ray passes
    // outside the triangle.
    auto tri = [&](const std::array<double, 3>& a, const std::array<double, 3>& b,
                   const std::array<double, 3>& c) {
        // Möller–Trumbore, the ray from the origin along L.
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double p[3] = {L[1] * e2[2] - L[2] * e2[1], L[2] * e2[0] - L[0] * e2[2],
                             L[0] * e2[1] - L[1] * e2[0]};
        const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
        // A zero determinant means the ray is parallel to the triangle or the triangle has no
        // area; the divisions below need it excluded.
        if (det == 0)
            return;
        const double tv[3] = {-a[0], -a[1], -a[2]};
        const double u = (tv[0] * p[0] + tv[1] * p[1] + tv[2] * p[2]) / det;
        if (u < 0 || u > 1)
            return;
        const double q[3] = {tv[1] * e1[2] - tv[2] * e1[1], tv[2] * e1[0] - tv[0] * e1[2],
                             tv[0] * e1[1] - tv[1] * e1[0]};
        const double v = (L[0] * q[0] + L[1] * q[1] + L[2] * q[2]) / det;
        if (v < 0 || u + v > 1)
            return;
        const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
        // The line also meets the surface behind the origin at negative t, which belongs to the
        // opposite load and must not count.
        if (t > 0)
            best = std::min(best, t);
    };
    for (int i = 0; i < NA; ++i)
        for (int j = 0; j < ND; ++j) {
            // The angle index wraps, so column NA is column 0 again and the mesh closes around the
            // axial axis. The depth index does not wrap, hence the stride of ND + 1.
            const auto k = [&](int a, int b) {
                return static_cast<std::size_t>(((a + NA) % NA) * (ND + 1) + b);
            };
            // A cell is dropped as soon as one of its two deeper corners lies above the cap. The
            // strip this leaves open just below the cap is covered by the cap ratio in the return
            // value.
            if (!valid[k(i, j + 1)] || !valid[k(i + 1, j + 1)])
                continue;
            // The two triangles share the diagonal from (i + 1, j) to (i, j + 1), so together they
            // cover the cell without a gap.
            tri(grid[k(i, j)], grid[k(i + 1, j)], grid[k(i, j + 1)]);
            tri(grid[k(i + 1, j)], grid[k(i + 1, j + 1)], grid[k(i, j + 1)]);
        }
    // The load is at t = 1; the cap closes the surface above.
    const double radial = 1 / best;
    // The boundary met first has the smaller t and so the larger ratio, hence the maximum. A mesh
    // hit at t = 2.5 gives 0.4; a load at 0.7 of the cap level gives 0.7, and the cap governs. If
    // no triangle is hit, best stays infinite and the mesh contributes 0.
    return Pu > 0 ? std::max(radial, Pu / s.phiPnMax()) : radial;
}

TEST(PenampangUmum, TheNearestCrossingAgreesWithADenseMeshOfTheSurface) {
    struct Case {
        const char* what;
        Section s;
    };
    const Case cases[] = {{"circle", circle(500, 8, 190, 22, Sengkang::Ikat)},
                          {"spiral circle", circle(600, 16, 230, 19, Sengkang::Spiral)},
                          {"L", testing::ellSection()}};
    for (const Case& k : cases) {
        const PermukaanRencana s(Hitung(k.s, materials()));
        // The moment capacity about x at a moderate axial load serves as the yardstick, so the
        // same load fractions suit sections of different size.
        const double M0 = s.momenPada(0.3 * s.phiPnMax(), 0).value();
        struct Load {
            double P, Mx, My;
        };
        for (const Load& l : {Load{0.3 * s.phiPnMax(), 0.5 * M0, 0.4 * M0},
                              Load{0.7 * s.phiPnMax(), -0.3 * M0, 0.2 * M0},
                              Load{-0.2 * s.phiPnMax(), 0.1 * M0, -0.6 * M0},
                              Load{0.05 * s.phiPnMax(), -0.9 * M0, -0.9 * M0}}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(l.P) + " " +
                         std::to_string(l.Mx) + " " + std::to_string(l.My));
            const CekBiaksial c = s.cek(l.P, l.Mx, l.My);
            ASSERT_TRUE(c.dcRadial);
            // The mesh replaces a curved surface by flat triangles, so agreement is asked to 0.2 %
            // only. The point C below is recomputed from its own plane and is held to 1e-9.
            EXPECT_NEAR(*c.dcRadial, denseRadial(s, l.P, l.Mx, l.My), 2e-3 * *c.dcRadial);
            // C is a plane of the surface, on the ray.
            if (c.sudutC) {
                const TitikPermukaan p = s.titik(*c.sudutC, *c.cC);
                EXPECT_NEAR(p.P, *c.phiPnC, 1e-9 * s.phiPnMax());
                EXPECT_NEAR(p.Mx, *c.phiMnxC, 1e-9 * M0);
                EXPECT_NEAR(p.My, *c.phiMnyC, 1e-9 * M0);
            }
        }
    }
}

TEST(PenampangUmum, TheUniaxialBoundaryOfACircleIsTheSurfacesAboutX) {
    Section s = circle(500, 8, 190, 22, Sengkang::Ikat);
    s.simetriX = s.simetriY = true;
    const HasilHitung h = Hitung(s, materials());
    const KurvaRencana k(h);
    const PermukaanRencana p(h);
    EXPECT_NEAR(k.phiPnMax(), p.phiPnMax(), 1e-9 * p.phiPnMax());
    EXPECT_NEAR(k.phiPnTarik(), p.phiPnTarik(), 1e-9 * p.phiPnMax());
    const double M0 = p.momenPada(0.3 * p.phiPnMax(), 0).value();
    // The levels run from tension to just below the cap and the moments from well inside to beyond
    // M0, so both classes are compared on safe and on overloaded points.
    for (double level : {-0.8, -0.2, 0.0, 0.2, 0.5, 0.9})
        for (double m : {0.3, 0.9, 1.4}) {
            const double Pu = level * p.phiPnMax(), Mu = m * M0;
            const CekBeban a = k.cek(Pu, Mu);
            const CekBiaksial b = p.cek(Pu, Mu, 0);
            ASSERT_TRUE(a.dcRadial && b.dcRadial) << level << " " << m;
            EXPECT_NEAR(*a.dcRadial, *b.dcRadial, 1e-9 * *b.dcRadial) << level << " " << m;
            // Whether a moment capacity exists at this axial level must also agree; a missing
            // value on one side only would otherwise escape the comparison below.
            ASSERT_EQ(a.phiMnPu.has_value(), b.phiMnPu.has_value());
            if (a.phiMnPu) {
                EXPECT_NEAR(*a.phiMnPu, *b.phiMnPu, 1e-9 * M0) << level << " " << m;
            }
        }
    // The drawn polygon lies on the boundary.
    for (const TitikRencana& t : k.simpul())
        if (t.phiPn > k.phiPnTarik() * 0.99 && t.phiPn < k.phiPnMax() * 0.99 && t.phiMn > 1) {
            // A point of the boundary is its own crossing, so its ratio must be 1. The filter
            // leaves out vertices near the tension end, near the cap and close to M = 0; the
            // tension force is negative, so its factor 0.99 moves the limit inward.
            EXPECT_NEAR(*k.cek(t.phiPn, t.phiMn).dcRadial, 1, 1e-9);
        }
}

// A doubly symmetric section is checked in its first quarter; the plane of C must still be
// the one of the load's own quarter.
TEST(PenampangUmum, ThePlaneOfCIsInTheLoadsOwnQuarter) {
    DataKolom d = materials();
    d.b = 400, d.h = 600, d.cx = d.cy = 60, d.dia = 22, d.nx = 3, d.ny = 4;
    d.phiKolom = 0.65, d.phiBalok = 0.9;
    Section ring = circle(500, 8, 190, 22, Sengkang::Ikat);
    ring.simetriX = ring.simetriY = true;
    const PermukaanRencana rect(Hitung(d)), round(Hitung(ring, materials()));
    for (const PermukaanRencana* s : {&rect, &round}) {
        const double M0 = s->momenPada(0.3 * s->phiPnMax(), 0).value();
        for (double sx : {1.0, -1.0})
            for (double sy : {1.0, -1.0}) {
                // The four sign pairs put one load in each quarter. The plane is then evaluated
                // afresh from the returned angle and depth, so an angle left in the first quarter
                // would give moments of the wrong sign, off by twice their size.
                const CekBiaksial c = s->cek(0.2 * s->phiPnMax(), sx * 0.9 * M0, sy * 0.5 * M0);
                ASSERT_TRUE(c.sudutC && c.cC);
                const TitikPermukaan p = s->titik(*c.sudutC, *c.cC);
                EXPECT_NEAR(p.Mx, *c.phiMnxC, 1e-9 * M0) << sx << " " << sy;
                EXPECT_NEAR(p.My, *c.phiMnyC, 1e-9 * M0) << sx << " " << sy;
            }
    }
}

TEST(PenampangUmum, ARayThatMeetsNoCellsRootStillMeetsTheSurface) {
    // An L under deep tension whose ray leaves the surface where the table's cells fold about
    // it: C comes from walking the ray, and lies on the surface in the load's direction.
    Section L;
    L.bentuk = Bentuk::Poligon;
    L.outline = {
        {-252.78730577417019, -292.52065039659317}, {482.22067251502978, -292.52065039659317},
        {482.22067251502978, -69.783881473710466},  {-41.237846879625806, -69.783881473710466},
        {-41.237846879625806, 534.08707679162546},  {-252.78730577417019, 534.08707679162546}};
    L.b = 735.00797828919997, L.h = 826.60772718821863;
    const double dia = 20.338857549479727;
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{-202.78730577417019, -242.52065039659317},
                                                {432.22067251502978, -242.52065039659317},
                                                {432.22067251502978, -19.783881473710466},
                                                {8.7621531203741938, -19.783881473710466},
                                                {8.7621531203741938, 484.08707679162546},
                                                {-202.78730577417019, 484.08707679162546}})
        L.bars.push_back({x, y, LuasTul(dia), dia});
    DataKolom d = materials(Aturan::ACI318_19);
    d.fc = 31.856100932813554, d.fy = 302.23301750647562, d.nTambahan = 1;
    const PermukaanRencana s(Hitung(L, d));
    const double Pu = -663.8112396130399, Mux = 59.014337340034977, Muy = -65.90792038863448;
    const CekBiaksial c = s.cek(Pu, Mux, Muy);
    ASSERT_TRUE(c.dcRadial && c.phiPnC && c.phiMnxC && c.phiMnyC);
    EXPECT_FALSE(c.aman);
    // On the ray …
    EXPECT_NEAR(*c.phiPnC * *c.dcRadial, Pu, 1e-9 * std::fabs(Pu));
    // The moment tolerances are scaled by the axial force as well, since it is the largest of the
    // three load components here.
    EXPECT_NEAR(*c.phiMnxC * *c.dcRadial, Mux, 1e-9 * std::fabs(Pu));
    EXPECT_NEAR(*c.phiMnyC * *c.dcRadial, Muy, 1e-9 * std::fabs(Pu));
    // … and where it leaves the surface: a little nearer the origin the ray is inside the
    // contour at its level, a little further outside. The contour here does not hold M = 0,
    // so it is traced densely, by halving in the depth at each of many angles.
    auto inside = [&](double k) {
        const double P = k * Pu, x = k * Mux, y = k * Muy;
        std::vector<std::pair<double, double>> contour;
        for (int i = 0; i < 720; ++i) {
            const double t = 2 * PI * i / 720;
            double lo = 1e-6, hi = 3000;
            // At this angle the level P is not bracketed between the two depths, so the halving
            // below would converge to an end instead of a crossing. The angle simply adds no
            // contour point.
            if (s.titik(t, lo).P > P || s.titik(t, hi).P < P)
                continue;
            for (int n = 0; n < 48; ++n) {
                // The geometric mean halves the bracket in the logarithm of the depth, which suits
                // a range from 1e-6 to 3000 mm. After 48 steps the ends differ by less than 1e-13
                // relative.
                const double m = std::sqrt(lo * hi);
                (s.titik(t, m).P < P ? lo : hi) = m;
            }
            const TitikPermukaan q = s.titik(t, hi);
            contour.emplace_back(q.Mx, q.My);
        }
        bool in = false;
        // Even-odd test: each contour edge crossed to the right of the point flips the answer. b
        // starts at the last point so that the closing edge is included, and with an empty contour
        // the loop does not run and the point counts as outside.
        for (std::size_t a = 0, b = contour.size() - 1; a < contour.size(); b = a++) {
            const auto [xa, ya] = contour[a];
            const auto [xb, yb] = contour[b];
            // The first condition holds only when the edge's ends lie on different sides of y, so
            // yb − ya cannot be zero in the division.
            if ((ya > y) != (yb > y) && x < (xb - xa) * (y - ya) / (yb - ya) + xa)
                in = !in;
        }
        return in;
    };
    // Dividing the load by its ratio puts it on the surface, so the factors 0.998 and 1.002 step
    // 0.2 % to either side of the crossing.
    const double k = 1 / *c.dcRadial;
    EXPECT_TRUE(inside(k * 0.998));
    EXPECT_FALSE(inside(k * 1.002));
}

TEST(PenampangUmum, TurningACirclesLoadsByTheBarSpacingChangesNothing) {
    const Section s = circle(500, 8, 190, 22, Sengkang::Spiral);
    const PermukaanRencana p(Hitung(s, materials(Aturan::ACI318_19)));
    const double M0 = p.momenPada(0.3 * p.phiPnMax(), 0).value();
    for (double angle : {0.1, 0.5, 1.0}) {
        for (double level : {-0.2, 0.2, 0.6, 0.95}) {
            const double Pu = level * p.phiPnMax();
            const double Mx = 0.8 * M0 * std::cos(angle), My = 0.8 * M0 * std::sin(angle);
            const CekBiaksial a = p.cek(Pu, Mx, My);
            for (int k = 1; k < 8; ++k) {
                const double t = 2 * PI * k / 8;
                // Eight bars repeat every 45°, so turning the moment vector by a multiple of 45°
                // meets the same section again. The starting angles are not such multiples, so the
                // loads lie off the lines of symmetry through the bars.
                const CekBiaksial b = p.cek(Pu, Mx * std::cos(t) - My * std::sin(t),
                                            Mx * std::sin(t) + My * std::cos(t));
                ASSERT_TRUE(a.dcRadial && b.dcRadial);
                EXPECT_NEAR(*a.dcRadial, *b.dcRadial, 1e-9) << angle << " " << level << " " << k;
                ASSERT_EQ(a.phiMnPu.has_value(), b.phiMnPu.has_value());
                if (a.phiMnPu) {
                    EXPECT_NEAR(*a.phiMnPu, *b.phiMnPu, 1e-9 * M0);
                }
            }
        }
    }
}

TEST(PenampangUmum, ASpiralCircleHasTheSpiralsFactorsAndCap) {
    const Section s = circle(500, 8, 190, 22, Sengkang::Spiral);
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19}) {
        const HasilHitung h = Hitung(s, materials(a));
        // The same circle is computed with both tie types: the spiral caps Pn at 0.85·Po with φ
        // 0.75, the tied one at 0.8·Po with φ 0.65. The materials carry no φ, so Hitung must
        // derive it from the section.
        EXPECT_DOUBLE_EQ(h.derived.PnMax, 0.85 * h.derived.Po);
        EXPECT_DOUBLE_EQ(h.data.phiKolom, 0.75);
        EXPECT_DOUBLE_EQ(h.data.phiBalok, 0.9);
        EXPECT_DOUBLE_EQ(h.KurvaR[1].phi, 0.75); // PnMax is compression-controlled
        const Section tied = circle(500, 8, 190, 22, Sengkang::Ikat);
        const HasilHitung t = Hitung(tied, materials(a));
        EXPECT_DOUBLE_EQ(t.derived.PnMax, 0.8 * t.derived.Po);
        EXPECT_DOUBLE_EQ(t.KurvaR[1].phi, 0.65);
    }
    EXPECT_THROW(Hitung(s, materials(Aturan::Lama)), Refusal);
    // The form's rectangle with a spiral takes the spiral's cap and factors too.
    DataKolom d = materials();
    d.b = 400, d.h = 400, d.cx = d.cy = 60, d.dia = 22, d.nx = 3, d.ny = 3;
    Section rect = sectionOf(d);
    rect.sengkang = Sengkang::Spiral;
    const HasilHitung r = Hitung(rect, d);
    EXPECT_DOUBLE_EQ(r.derived.PnMax, 0.85 * r.derived.Po);
    EXPECT_DOUBLE_EQ(r.data.phiKolom, 0.75);
}

TEST(PenampangUmum, TheFormsRectangleAsAPolygonGivesTheSameChecks) {
    DataKolom d = materials();
    d.b = 400, d.h = 600, d.cx = d.cy = 60, d.dia = 22, d.nx = 3, d.ny = 4;
    d.phiKolom = 0.65, d.phiBalok = 0.9;
    const PermukaanRencana form(Hitung(d));
    Section poly = sectionOf(d);
    // Without its layers and under the polygon shape the section still has the outline and bars
    // that sectionOf made. Both surfaces therefore describe the same concrete and steel, and may
    // differ only by rounding.
    poly.layers.clear();
    poly.bentuk = Bentuk::Poligon;
    const PermukaanRencana general(Hitung(poly, d));
    const double M0 = form.momenPada(0.3 * form.phiPnMax(), 0).value();
    for (double level : {-0.5, 0.0, 0.3, 0.8})
        for (double angle : {0.0, 0.3, 1.2, 2.5, 4.0}) {
            const double Pu = level * form.phiPnMax();
            const CekBiaksial a = form.cek(Pu, M0 * std::cos(angle), M0 * std::sin(angle));
            const CekBiaksial b = general.cek(Pu, M0 * std::cos(angle), M0 * std::sin(angle));
            ASSERT_TRUE(a.dcRadial && b.dcRadial);
            EXPECT_NEAR(*a.dcRadial, *b.dcRadial, 1e-9 * *a.dcRadial) << level << " " << angle;
        }
}

} // namespace
} // namespace kolom

namespace kolom {
namespace {

TEST(PenampangUmum, SlendernessTakesTheAxisFromTheGeometry) {
    Kelangsingan k;
    k.aktif = true;
    k.lu = 6000;
    k.kx = k.ky = 1;
    const DataKolom d = materials();
    // A circle: r = 0.25·D and Ig = π·D⁴/64 about either axis, Ise of its ring.
    const Section c = circle(500, 8, 190, 22, Sengkang::Ikat);
    for (Sumbu s : {Sumbu::X, Sumbu::Y}) {
        const SumbuKolom a = sumbuKolom(k, c, d, s);
        // r is 0.25·500 = 125 mm, so the slenderness checked below comes to 6000/125 = 48 with k =
        // 1.
        EXPECT_DOUBLE_EQ(a.r, 125);
        EXPECT_DOUBLE_EQ(a.dimensi, 500);
        EXPECT_NEAR(a.Ig, PI * std::pow(500.0, 4) / 64, 1e-6 * a.Ig);
        // Σ As·y² of 8 bars on a ring of 190: 4·As·190² either way.
        EXPECT_NEAR(a.Ise, 4 * LuasTul(22) * 190 * 190, 1e-9 * a.Ise);
        EXPECT_DOUBLE_EQ(a.klr, 6000 / 125.0);
    }
    // An L: r = √(Ig/Ag) about each axis through its centroid.
    const Section L = testing::ellSection();
    const SifatPenampang q = sifatPenampang(L);
    const SumbuKolom ax = sumbuKolom(k, L, d, Sumbu::X);
    EXPECT_NEAR(ax.r, std::sqrt(q.Ix / q.Ag), 1e-12 * ax.r);
    EXPECT_DOUBLE_EQ(ax.dimensi, 600);
    // The form's rectangle keeps its own rule, 0.3·h.
    DataKolom f = materials();
    f.b = 400, f.h = 600, f.cx = f.cy = 60, f.dia = 22, f.nx = 3, f.ny = 4;
    // 0.3·600 gives 180 mm, whereas √(Ig/Ag) of the same rectangle would give about 173.2 mm, so
    // the check tells the two rules apart.
    EXPECT_DOUBLE_EQ(sumbuKolom(k, sectionOf(f), f, Sumbu::X).r, 180);
}

TEST(PenampangUmum, ASlenderCircleIsMagnifiedOnItsOwnSurface) {
    Kelangsingan k;
    k.aktif = true;
    k.lu = 8000;
    k.kx = k.ky = 1;
    Section c = circle(500, 8, 190, 22, Sengkang::Ikat);
    c.simetriX = c.simetriY = true;
    const DataKolom d = materials();
    const PermukaanRencana p(Hitung(c, d));
    Load b;
    b.Pu = 1000, b.Mux = 60, b.Muy = 40;
    const CekLangsingBiaksial l = cekLangsingBiaksial(p, d, k, b);
    ASSERT_TRUE(l.pembesaran.x.diperbesar && l.pembesaran.x.Mc);
    EXPECT_GT(*l.pembesaran.x.Mc, 60);
    ASSERT_TRUE(l.cek.dcRadial);
    // The same load checked without magnification gives the lower ratio, which shows that the
    // magnified moments are the ones that reached the surface.
    EXPECT_GT(*l.cek.dcRadial, *p.cek(1000, 60, 40).dcRadial);
}

} // namespace
} // namespace kolom
