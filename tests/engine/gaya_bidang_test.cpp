// The force of a strain plane against an independent reference: the section cut into fine
// fibres, each bar a circle of its own finer fibres.
#include "engine/geometri.h"
#include "engine/material.h"
#include "engine/section.h"
#include "engine/solver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kolom {
namespace {

// Casts a ray from the point towards +x and flips the answer at each edge it crosses; an odd
// number of crossings means inside. The edge runs from vertex j to vertex i, with j starting at
// the last vertex to close the outline.
bool insidePolygon(const std::vector<Titik2>& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Titik2& a = poly[i];
        const Titik2& b = poly[j];
        // The half-open test on y counts a vertex shared by two edges once when the ray passes
        // through it, and skips horizontal edges, for which the division would be by zero.
        if ((a.y > y) != (b.y > y) && x < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y))
            in = !in;
    }
    return in;
}

bool insideOutline(const Section& s, double x, double y) {
    // A circle has no outline to walk; it is centred on the origin and known by D.
    if (s.bentuk == Bentuk::Bulat)
        return x * x + y * y < (s.D / 2) * (s.D / 2);
    return insidePolygon(s.outline, x, y);
}

// Midpoint fibres of size `step` over the section's extent.
GayaBidang fibres(const Section& s, const DataKolom& d, double sudut, double c, double step) {
    // Unit vector towards the compressed face: angle 0 gives (0, 1), compression at +y. The depth
    // of a point is the extreme projection on this vector minus its own, so it is zero at the
    // outermost fibre.
    const double ux = std::sin(sudut), uy = std::cos(sudut);
    const double top = seratTerluar(s, sudut);
    const double a = Beta1(d.fc, d.aturan) * c;
    const double stress = 0.85 * d.fc;
    GayaBidang g;
    // A circle keeps the box of its diameter. A polygon has D = 0, so its box starts at the
    // origin, which is its centroid, and grows to the vertices.
    double x0 = -s.D / 2, x1 = s.D / 2, y0 = -s.D / 2, y1 = s.D / 2;
    for (const Titik2& p : s.outline) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    for (double x = x0 + step / 2; x < x1; x += step)
        for (double y = y0 + step / 2; y < y1; y += step)
            if (insideOutline(s, x, y) && top - (ux * x + uy * y) < a) {
                // Compression is positive and the moments are taken about the origin: force times
                // y for Mnx, force times x for Mny.
                const double f = stress * step * step;
                g.Pn += f;
                g.Mnx += f * y;
                g.Mny += f * x;
            }
    for (const Tulangan& t : s.bars) {
        const double depth = top - (ux * t.x + uy * t.y);
        // Strain is linear, REGANGAN_BETON at the extreme fibre and zero at depth c. A bar at half
        // of c has half of it in compression; beyond c the value turns negative, which is tension.
        const double reg = (REGANGAN_BETON * (c - depth)) / c;
        // fSteel gets the magnitude of the strain, so the sign is put back here.
        const double f = (reg < 0 ? -1 : 1) * fSteel(std::fabs(reg), d.fy) * t.As;
        g.Pn += f;
        g.Mnx += f * t.y;
        g.Mny += f * t.x;
        // The grid above counted concrete where the bars are. Rule sets with betonTergeser take it
        // out again below; for the others the bar's force is simply added.
        if (!ruleSet(d.aturan).betonTergeser)
            continue;
        // The bar's own circle, scaled to its area.
        const double r = t.dia / 2, fine = t.dia / 400;
        double area = 0, ax = 0, ay = 0, all = 0;
        for (double x = -r + fine / 2; x < r; x += fine)
            for (double y = -r + fine / 2; y < r; y += fine)
                if (x * x + y * y < r * r) {
                    all += fine * fine;
                    // The fibre's depth is that of the bar's centre less its own offset along the
                    // compression direction, so a bar astride the block's edge loses just the part
                    // inside the block.
                    if (depth - (ux * x + uy * y) < a) {
                        area += fine * fine;
                        ax += (t.x + x) * fine * fine;
                        ay += (t.y + y) * fine * fine;
                    }
                }
        // Dividing by the fibres' own total makes a bar wholly inside the block displace exactly
        // stress · As. With fc = 30 the stress is 25.5 MPa, so a 25 mm bar of 490.9 mm² takes away
        // about 12.5 kN.
        const double k = stress * t.As / all;
        g.Pn -= k * area;
        g.Mnx -= k * ay;
        g.Mny -= k * ax;
    }
    // epsT is left unset, so the comparison with this reference covers the force and the two
    // moments.
    return g;
}

Tulangan bar(double x, double y, double dia) {
    return {x, y, LuasTul(dia), dia};
}

DataKolom materials(Aturan a) {
    DataKolom d;
    d.fc = 30;
    d.fy = 420;
    d.aturan = a;
    return d;
}

// An L of two 600 × 250 legs, not symmetric about either axis.
Section sectionL() {
    // Given from the L's outer corner; sectionPoligon moves outline and bars to the centroid,
    // about which both calculations then take moments.
    return sectionPoligon({{0, 0}, {600, 0}, {600, 250}, {250, 250}, {250, 600}, {0, 600}},
                          {{50, 50, 25},
                           {300, 50, 25},
                           {550, 50, 25},
                           {550, 200, 25},
                           {200, 200, 25},
                           {50, 300, 25},
                           {200, 550, 25},
                           {50, 550, 25}},
                          Sengkang::Ikat);
}

// Built by hand instead of by sectionBulat, so a mistake in that builder cannot hide here. b and h
// are filled in because the tolerances of the tests read them.
Section sectionCircle() {
    Section circle;
    circle.bentuk = Bentuk::Bulat;
    circle.D = circle.b = circle.h = 500;
    for (int i = 0; i < 8; ++i) {
        const double t = 2 * std::numbers::pi * i / 8;
        circle.bars.push_back(bar(190 * std::cos(t), 190 * std::sin(t), 22));
    }
    return circle;
}

// The form's 400 × 600 rectangle with its layers.
Section sectionForm() {
    DataKolom form = materials(Aturan::SNI2847_2019);
    form.b = 400, form.h = 600, form.cx = form.cy = 60, form.dia = 25, form.nx = 3, form.ny = 4;
    return sectionOf(form);
}

// Points to sections that are locals of the test and outlive its loop.
struct Case {
    const char* what;
    const Section* s;
};

// The angles reach both signs of the moments, and the depths run from a block within the cover to
// one over the whole section.
TEST(GayaBidang, AgreesWithFibresForAnLACircleAndARectangleAtAnyAngle) {
    const Section L = sectionL();
    const Section circle = sectionCircle();
    Section rect = sectionForm();
    rect.layers.clear(); // the general path
    for (const Case& k : {Case{"L", &L}, Case{"circle", &circle}, Case{"rectangle", &rect}})
        for (Aturan a : {Aturan::SNI2847_2019, Aturan::Lama})
            for (double sudut : {0.0, 0.4, 1.3, 2.9, 4.2, 5.9})
                for (double c : {40.0, 160.0, 330.0, 800.0}) {
                    SCOPED_TRACE(std::string(k.what) + " " + std::string(aturanName(a)) +
                                 " sudut " + std::to_string(sudut) + " c " + std::to_string(c));
                    const DataKolom d = materials(a);
                    const GayaBidang got = gayaBidang(*k.s, d, sudut, c);
                    const GayaBidang ref = fibres(*k.s, d, sudut, c, 1.0);
                    // Midpoint fibres of 1 mm miss a sliver along the block's edge and the outline.
                    const double scale = 0.85 * d.fc * k.s->b * k.s->h;
                    // For the rectangle the scale is 25.5 · 400 · 600 = 6120 kN, so 2e-3 allows
                    // 12.2 kN; the moments get that force times a quarter of the side, 1.8 kNm
                    // about x.
                    EXPECT_NEAR(got.Pn, ref.Pn, 2e-3 * scale);
                    EXPECT_NEAR(got.Mnx, ref.Mnx, 2e-3 * scale * k.s->h / 4);
                    EXPECT_NEAR(got.Mny, ref.Mny, 2e-3 * scale * k.s->b / 4);
                }
}

// The rectangle appears twice, with and without its layers, so the derivatives of the layered sums
// and of the general path are both checked.
TEST(GayaBidang, ItsDerivativesAgreeWithDifferencesAndItsValuesWithTheForceItself) {
    const Section L = sectionL();
    const Section circle = sectionCircle();
    const Section form = sectionForm();
    Section rect = form;
    rect.layers.clear();
    for (const Case& k :
         {Case{"L", &L}, Case{"circle", &circle}, Case{"rectangle", &rect}, Case{"form", &form}})
        for (Aturan a : {Aturan::SNI2847_2019, Aturan::Lama})
            // Depths where bars straddle the block's edge, yield or stay elastic.
            for (double sudut : {0.0, 0.37, 1.3, 2.9, 4.2, 5.9})
                for (double c : {3.0, 41.0, 97.0, 163.0, 330.0, 575.0, 1200.0}) {
                    SCOPED_TRACE(std::string(k.what) + " " + std::string(aturanName(a)) +
                                 " sudut " + std::to_string(sudut) + " c " + std::to_string(c));
                    // The form's dimensions, which its layers' sums read.
                    DataKolom d = materials(a);
                    d.b = 400, d.h = 600, d.cx = d.cy = 60, d.dia = 25, d.nx = 3, d.ny = 4;
                    const GayaTurunan got = gayaBidangTurunan(*k.s, d, sudut, c);
                    const GayaBidang plain = gayaBidang(*k.s, d, sudut, c);
                    // Exact on purpose: callers may mix the two functions only if adding the
                    // derivatives leaves the values untouched.
                    EXPECT_EQ(got.g.Pn, plain.Pn);
                    EXPECT_EQ(got.g.Mnx, plain.Mnx);
                    EXPECT_EQ(got.g.Mny, plain.Mny);
                    EXPECT_EQ(got.g.epsT, plain.epsT);
                    // Central differences; at an axis the rectangle's extreme fibre turns a
                    // corner, so there the derivative by the angle is one-sided.
                    const bool corner = sudut == 0.0 && k.s->bentuk != Bentuk::Bulat;
                    const double h = 1e-6;
                    const GayaBidang t1 = gayaBidang(*k.s, d, sudut + h, c);
                    // In the corner case the lower sample is the value at the angle itself, so the
                    // divisor below is one step instead of two. A sample from the other side would
                    // mix in the slope of another extreme vertex.
                    const GayaBidang t0 = corner ? plain : gayaBidang(*k.s, d, sudut - h, c);
                    const double ht = corner ? h : 2 * h;
                    const GayaBidang c1 = gayaBidang(*k.s, d, sudut, c * (1 + h));
                    const GayaBidang c0 = gayaBidang(*k.s, d, sudut, c * (1 - h));
                    const double P = 0.85 * d.fc * k.s->b * k.s->h, M = P * k.s->h;
                    EXPECT_NEAR(got.dSudut.Pn, (t1.Pn - t0.Pn) / ht, 1e-5 * P);
                    EXPECT_NEAR(got.dSudut.Mnx, (t1.Mnx - t0.Mnx) / ht, 1e-5 * M);
                    EXPECT_NEAR(got.dSudut.Mny, (t1.Mny - t0.Mny) / ht, 1e-5 * M);
                    EXPECT_NEAR(got.dSudut.epsT, (t1.epsT - t0.epsT) / ht, 1e-6);
                    const double hc = 2 * h * c;
                    // The samples lie at c(1 ± h), a distance of 2hc apart. Multiplying the
                    // derivative by c cancels that c, so the tolerance is a force at c = 3 as well
                    // as at c = 1200.
                    EXPECT_NEAR(got.dC.Pn * c, (c1.Pn - c0.Pn) / (2 * h), 1e-5 * P);
                    EXPECT_NEAR(got.dC.Mnx * c, (c1.Mnx - c0.Mnx) / (2 * h), 1e-5 * M);
                    EXPECT_NEAR(got.dC.Mny * c, (c1.Mny - c0.Mny) / (2 * h), 1e-5 * M);
                    // The strain is compared per mm of depth, and its tolerance shrinks with c
                    // because the derivative itself falls off as the neutral axis gets deeper.
                    EXPECT_NEAR(got.dC.epsT, (c1.epsT - c0.epsT) / hc, 1e-7 / c);
                }
}

// With the compressed face parallel to the layers, the sum over layers and the sum over single
// bars describe the same forces; they differ in rounding alone.
TEST(GayaBidang, TheLayersOfTheFormEqualTheGeneralPathAboutX) {
    for (Aturan a : {Aturan::SNI2847_2019, Aturan::ACI318_19, Aturan::Lama}) {
        DataKolom d = materials(a);
        d.b = 400, d.h = 600, d.cx = d.cy = 60, d.dia = 25, d.nx = 3, d.ny = 5;
        const Section layered = sectionOf(d);
        Section general = layered;
        general.layers.clear();
        // Every depth from the tension end to beyond the section, across every layer's bars.
        for (double c = 1; c < 900; c += 3.7) {
            SCOPED_TRACE(std::string(aturanName(a)) + " c " + std::to_string(c));
            const GayaBidang x = gayaBidang(layered, d, 0, c);
            const GayaBidang y = gayaBidang(general, d, 0, c);
            // 1e-9 of 6120 kN is about 0.006 N, which leaves room for the order of summation and
            // no more.
            EXPECT_NEAR(x.Pn, y.Pn, 1e-9 * 0.85 * d.fc * d.b * d.h);
            EXPECT_NEAR(x.Mnx, y.Mnx, 1e-9 * 0.85 * d.fc * d.b * d.h * d.h);
            // The bars and the outline mirror about y, so their moments about y cancel at angle 0.
            EXPECT_NEAR(y.Mny, 0, 1e-6);
        }
    }
}

TEST(SegmenLingkaran, MeetsItsClosedFormsAtEveryHeight) {
    const double r = 10;
    const double pi = std::numbers::pi;
    struct Case {
        double h, luas, momen;
    };
    // Heights r/2 and 1.5r share a moment because the full circle's is zero. At 3r the height is
    // past the diameter and must count as the full circle.
    const Case cases[] = {
        {0, 0, 0},
        {r, pi * r * r / 2, (2.0 / 3) * r * r * r},
        {2 * r, pi * r * r, 0},
        {3 * r, pi * r * r, 0},
        // cos(θ/2) = 1/2: the segment of a third of the circle's angle
        {r / 2, (r * r / 2) * (2 * pi / 3 - std::sqrt(3.0) / 2),
         (2.0 / 3) * std::pow(r * std::sqrt(3.0) / 2, 3)},
        {1.5 * r, pi * r * r - (r * r / 2) * (2 * pi / 3 - std::sqrt(3.0) / 2),
         (2.0 / 3) * std::pow(r * std::sqrt(3.0) / 2, 3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.h);
        const Segmen s = segmenLingkaran(r, k.h);
        EXPECT_NEAR(s.luas, k.luas, 1e-12 * r * r);
        EXPECT_NEAR(s.momen, k.momen, 1e-12 * r * r * r);
    }
    // Thin segments, where the series takes over, keep their relative digits: the area of a
    // segment of height h ≪ r tends to (4/3)·√(2r)·h^1.5.
    for (double h : {1e-3, 1e-6, 1e-9}) {
        // The next term of the series lowers the area by the fraction 0.15 · h/r, which the bound
        // of 0.2 · h/r covers. The closed form subtracts two nearly equal numbers at such heights
        // and would lose these digits.
        const double lead = (4.0 / 3) * std::sqrt(2 * r) * std::pow(h, 1.5);
        EXPECT_NEAR(segmenLingkaran(r, h).luas / lead, 1, 0.2 * h / r + 1e-12) << h;
    }
}

} // namespace
} // namespace kolom
