/*
 * Turns a column record into section geometry and derives areas, second moments and axial
 * capacities from it. A rectangle gets both a list of bar rows and a list of single bars, built
 * from the same spacing, so the two must describe the same steel. Derived quantities come either
 * from a built section or straight from the record, and the rectangular formulas are kept
 * identical in both.
 */
#include "engine/section.h"

#include <cmath>

namespace kolom {

double LuasTul(double d) noexcept {
    const double r = d / 2;
    return (r * r) * PI;
}

// Needs ny of at least 2, since the row spacing divides by ny - 1. Depths run from cy to h - cy.
std::vector<Lapis> LayerTul_Rodidize(const DataKolom& d) {
    const int ny = static_cast<int>(d.ny);
    const double s = (d.h - 2 * d.cy) / (d.ny - 1);
    const double bar = LuasTul(d.dia);
    std::vector<Lapis> layers(static_cast<std::size_t>(ny));
    for (int i = 1; i <= ny; ++i) {
        Lapis& l = layers[static_cast<std::size_t>(i - 1)];
        l.yLapis = d.cy + (i - 1) * s;
        // The outer rows hold nx bars, the inner ones only the two side bars: nx = 4, ny = 3 gives
        // 4 + 2 + 4 = 10.
        l.AsLapis = (i == 1 || i == ny) ? bar * d.nx : 2 * bar;
    }
    return layers;
}

Section sectionOf(const DataKolom& d) {
    Section s;
    s.bentuk = Bentuk::Persegi;
    s.b = d.b;
    s.h = d.h;
    // The corner order makes the polygon sums positive; the reverse order would give a negative
    // area.
    s.outline = {
        {-d.b / 2, -d.h / 2}, {d.b / 2, -d.h / 2}, {d.b / 2, d.h / 2}, {-d.b / 2, d.h / 2}};
    s.simetriX = true;
    s.simetriY = true;
    s.layers = LayerTul_Rodidize(d);
    const double bar = LuasTul(d.dia);
    const double sx = (d.b - 2 * d.cx) / (d.nx - 1);
    const double sy = (d.h - 2 * d.cy) / (d.ny - 1);
    // The perimeter of the nx × ny grid, walked and placed as the drawings have always
    // placed their bars, so that every drawn coordinate keeps its digits.
    for (int i = 1; i <= d.nx; ++i)
        for (int j = 1; j <= d.ny; ++j)
            if (i == 1 || i == d.nx || j == 1 || j == d.ny)
                s.bars.push_back(Tulangan{-d.b / 2 + d.cx + (i - 1) * sx,
                                          -d.h / 2 + d.cy + (j - 1) * sy, bar, d.dia});
    return s;
}

// Sums signed edge terms, with the modulo closing the last edge to the first point. For a b × h
// rectangle centred on the origin each edge has cross = b·h/2, so area2 / 2 = b·h. The moments are
// about the origin, not the centroid.
MomenPoligon momenPoligon(const std::vector<Titik2>& p) noexcept {
    const std::size_t n = p.size();
    double area2 = 0, sx = 0, sy = 0, ix = 0, iy = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Titik2& a = p[k];
        const Titik2& c = p[(k + 1) % n];
        const double cross = a.x * c.y - c.x * a.y;
        area2 += cross;
        sx += (a.x + c.x) * cross;
        sy += (a.y + c.y) * cross;
        ix += (a.y * a.y + a.y * c.y + c.y * c.y) * cross;
        iy += (a.x * a.x + a.x * c.x + c.x * c.x) * cross;
    }
    return {area2 / 2, sx / 6, sy / 6, ix / 12, iy / 12};
}

SifatPenampang sifatPenampang(const Section& s) noexcept {
    SifatPenampang p;
    for (const Tulangan& t : s.bars)
        p.Ast += t.As;
    if (s.bentuk == Bentuk::Bulat) {
        const double r = s.D / 2;
        p.Ag = (r * r) * PI;
        p.Ix = (PI * (r * r) * (r * r)) / 4;
        p.Iy = p.Ix;
    } else {
        // The outline is about its own centroid, so the second moments are central.
        const MomenPoligon m = momenPoligon(s.outline);
        p.Ag = m.luas;
        p.Ix = m.ix;
        p.Iy = m.iy;
        if (s.bentuk == Bentuk::Persegi && !s.layers.empty())
            p.Ag = s.b * s.h;
    }
    // Without a positive area the radii keep their defaults, which avoids a division by zero.
    if (p.Ag > 0) {
        p.rx = std::sqrt(p.Ix / p.Ag);
        p.ry = std::sqrt(p.Iy / p.Ag);
    }
    return p;
}

Derived derivedQuantities(const Section& s, const DataKolom& d) noexcept {
    Derived q;
    // Shapes without rows sum their own bars' areas, and their PnMax factor also depends on the
    // transverse reinforcement.
    if (s.bentuk != Bentuk::Persegi || s.layers.empty()) {
        const SifatPenampang p = sifatPenampang(s);
        q.Ag = p.Ag;
        q.nTul = static_cast<double>(s.bars.size());
        q.Ast = p.Ast;
        q.rho = (q.Ast / q.Ag) * 100;
        q.Po = 0.85 * d.fc * (q.Ag - q.Ast) + q.Ast * d.fy;
        q.PnMax = faktorPnMax(ruleSet(d.aturan), s.sengkang) * q.Po;
        return q;
    }
    q.Ag = d.b * d.h;
    q.nTul = static_cast<double>(s.bars.size());
    q.Ast = ((q.nTul * 0.25) * PI) * (d.dia * d.dia);
    q.rho = (q.Ast / q.Ag) * 100;
    q.Po = 0.85 * d.fc * (q.Ag - q.Ast) + q.Ast * d.fy;
    q.PnMax = ruleSet(d.aturan).faktorPnMax * q.Po;
    return q;
}

// Needs no bar list, so the layout search can test rho cheaply. With nx = ny = 3 and dia = 20,
// nTul is 8 and Ast about 2513 mm², or 1.57 % of a 400 × 400 section.
Derived derivedQuantities(const DataKolom& d) noexcept {
    Derived q;
    q.Ag = d.b * d.h;
    q.nTul = 2 * d.nx + 2 * (d.ny - 2);
    q.Ast = ((q.nTul * 0.25) * PI) * (d.dia * d.dia);
    q.rho = (q.Ast / q.Ag) * 100;
    q.Po = 0.85 * d.fc * (q.Ag - q.Ast) + q.Ast * d.fy;
    q.PnMax = ruleSet(d.aturan).faktorPnMax * q.Po;
    return q;
}

} // namespace kolom
