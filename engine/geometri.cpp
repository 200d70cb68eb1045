/*
 * Builds round and polygonal column sections with their bars in coordinates centred on the
 * section, and reports unusable outlines, misplaced bars and unusual layouts as Indonesian text.
 * The builders do not validate: they tolerate empty or degenerate input, and the separate checks
 * return a list that is empty when nothing was found. The outline check works on the raw vertices,
 * while the bar checks need a finished section because they measure from its centre. Each function
 * that places bars ends by setting the mirror flags, which later decide whether a load may use the
 * uniaxial boundary. Length tolerances scale with the section, so the same shape in larger units
 * is judged alike.
 */
#include "engine/geometri.h"

#include "engine/plain_number.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kolom {

namespace {

// A list of findings stays readable however many bars a hostile table holds.
constexpr std::size_t MAX_PESAN_PER_JENIS = 10;

// Positive for a counter-clockwise outline; sectionPoligon reverses the vertices when it is
// negative.
double luasBertanda(const std::vector<Titik2>& p) noexcept {
    return momenPoligon(p).luas;
}

// The larger extent of the points, the scale of every tolerance.
double ukuran(const std::vector<Titik2>& p) noexcept {
    if (p.empty())
        return 0;
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Titik2& t : p) {
        x0 = std::min(x0, t.x);
        x1 = std::max(x1, t.x);
        y0 = std::min(y0, t.y);
        y1 = std::max(y1, t.y);
    }
    return std::max(x1 - x0, y1 - y0);
}

// Twice the signed area of triangle abc, positive when c lies left of the direction a to b: (0,0),
// (4,0), (0,3) gives 12. Being an area, it is compared with tolA and not with a length tolerance.
double orient(const Titik2& a, const Titik2& b, const Titik2& c) noexcept {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether c, known to be on the line through a and b, lies within the segment.
bool padaRuas(const Titik2& a, const Titik2& b, const Titik2& c, double tol) noexcept {
    return c.x >= std::min(a.x, b.x) - tol && c.x <= std::max(a.x, b.x) + tol &&
           c.y >= std::min(a.y, b.y) - tol && c.y <= std::max(a.y, b.y) + tol;
}

// Whether segments ab and cd cross or touch; tolA is the tolerance of an orientation
// (an area), tol that of a length.
bool ruasBertemu(const Titik2& a, const Titik2& b, const Titik2& c, const Titik2& d, double tolA,
                 double tol) noexcept {
    const double d1 = orient(c, d, a), d2 = orient(c, d, b);
    const double d3 = orient(a, b, c), d4 = orient(a, b, d);
    // A proper crossing: each segment has its ends clearly on opposite sides of the other's line.
    if (((d1 > tolA && d2 < -tolA) || (d1 < -tolA && d2 > tolA)) &&
        ((d3 > tolA && d4 < -tolA) || (d3 < -tolA && d4 > tolA)))
        return true;
    // What remains is contact: an end of one segment lying on the other. This also catches
    // collinear overlap, where the four orientations are all near zero and the test above cannot
    // decide.
    return (std::abs(d1) <= tolA && padaRuas(c, d, a, tol)) ||
           (std::abs(d2) <= tolA && padaRuas(c, d, b, tol)) ||
           (std::abs(d3) <= tolA && padaRuas(a, b, c, tol)) ||
           (std::abs(d4) <= tolA && padaRuas(a, b, d, tol));
}

// Distance from p to the segment, not to its infinite line. For a = (0,0), b = (10,0), p = (13,4)
// the projection t = 1.3 is clamped to 1, so the distance is measured to b and is 5. A segment of
// zero length keeps t = 0 and gives the distance to a.
double jarakKeRuas(const Titik2& p, const Titik2& a, const Titik2& b) noexcept {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule: each edge crossed by the ray from p towards +x flips the answer. A point exactly
// on an edge may come out either way, and an empty polygon contains nothing.
bool diDalam(const std::vector<Titik2>& poly, const Titik2& p) noexcept {
    bool inside = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Titik2& a = poly[i];
        const Titik2& b = poly[j];
        // Comparing with > on both ends counts a vertex level with p once for a boundary passing
        // through it, and skips horizontal edges, so the division by b.y - a.y is not by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool dekat(const Titik2& a, const Titik2& b, double tol) noexcept {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
}

// Whether the counter-clockwise outline and the bars map onto themselves under the
// mirror m. A mirror turns the orientation, so the mirrored outline read backwards
// must be the outline itself from some vertex on.
template <class Mirror> bool cermin(const Section& s, Mirror m, double tol) {
    const std::size_t n = s.outline.size();
    if (n > 0) {
        std::vector<Titik2> mirrored(n);
        for (std::size_t k = 0; k < n; ++k)
            mirrored[k] = m(s.outline[n - 1 - k]);
        bool found = false;
        // The mirrored list may start at another vertex than the outline does, so each rotation j
        // is tried; a wrong one usually ends at its first mismatch.
        for (std::size_t j = 0; j < n && !found; ++j) {
            found = true;
            for (std::size_t k = 0; k < n && found; ++k)
                found = dekat(mirrored[k], s.outline[(j + k) % n], tol);
        }
        if (!found)
            return false;
    }
    // A section without an outline, such as a round one, is judged by its bars alone. A bar on the
    // mirror axis is its own image; any other needs a partner of equal diameter and area.
    for (const Tulangan& t : s.bars) {
        const Titik2 image = m(Titik2{t.x, t.y});
        const bool matched = std::any_of(s.bars.begin(), s.bars.end(), [&](const Tulangan& u) {
            return dekat(image, Titik2{u.x, u.y}, tol) && std::abs(u.dia - t.dia) <= tol &&
                   std::abs(u.As - t.As) <= 1e-9 * std::max(std::abs(t.As), 1.0);
        });
        if (!matched)
            return false;
    }
    return true;
}

// The mirrors run through the origin, so the section must be centred and its bars placed before
// this call. The tolerance absorbs the rounding of the centroid shift and of the sines and
// cosines; for a 500 mm section it is 5e-7 mm.
void setSimetri(Section& s, double scale) {
    const double tol = 1e-9 * std::max(scale, 1.0);
    s.simetriX = cermin(
        s,
        [](Titik2 p) {
            return Titik2{p.x, -p.y};
        },
        tol);
    s.simetriY = cermin(
        s,
        [](Titik2 p) {
            return Titik2{-p.x, p.y};
        },
        tol);
}

std::string mm(double v) {
    return fixedText(v, 1) + " mm";
}

std::string namaBatang(std::size_t i) {
    return "Batang ke-" + std::to_string(i + 1);
}

// Adds a finding of one kind, the first few in full and the rest as a count at the end.
class Temuan {
public:
    void tambah(std::string pesan) {
        if (pesan_.size() < MAX_PESAN_PER_JENIS)
            pesan_.push_back(std::move(pesan));
        else
            ++lebih_;
    }
    // With 13 findings the first ten are written in full, followed by one line counting the other
    // 3. The findings are copied and stay here, so a second call would repeat them.
    void pindahKe(std::vector<std::string>& out, const char* jenis) {
        out.insert(out.end(), pesan_.begin(), pesan_.end());
        if (lebih_ > 0)
            out.push_back("… dan " + std::to_string(lebih_) + " " + jenis + " lainnya.");
    }

private:
    std::vector<std::string> pesan_;
    std::size_t lebih_ = 0;
};

} // namespace

// Spaces n bars evenly on a circle about the origin, counter-clockwise from +x. With D = 500,
// selimut = 60 and n = 8 the radius is 190 mm and the third bar lies at 90°, on +y.
Section sectionBulat(double D, double selimut, double dia, int n, Sengkang sengkang) {
    Section s;
    s.bentuk = Bentuk::Bulat;
    s.D = D;
    s.b = D;
    s.h = D;
    s.sengkang = sengkang;
    // selimut is measured to the bar centre, so the diameter is not subtracted here.
    const double R = D / 2 - selimut;
    const double As = LuasTul(dia);
    // A negative n would turn into a huge unsigned size; it is held at 0 and the loop then adds no
    // bars.
    s.bars.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k) {
        const double t = (2 * PI * k) / n;
        // The first bar lies on +x exactly, not at the cosine's last digit.
        s.bars.push_back(
            Tulangan{k == 0 ? R : R * std::cos(t), k == 0 ? 0.0 : R * std::sin(t), As, dia});
    }
    // An odd number of bars starting on +x, such as five, mirrors about x but not about y.
    // Pemeriksa::keKurva then sends every load on that section to the surface.
    setSimetri(s, D);
    return s;
}

Section sectionPoligon(const std::vector<Titik2>& titik, const std::vector<BatangDiberikan>& batang,
                       Sengkang sengkang) {
    Section s;
    s.bentuk = Bentuk::Poligon;
    s.sengkang = sengkang;
    s.outline = titik;
    // The mirror test compares vertex order, so the outline is brought to one orientation first.
    if (luasBertanda(s.outline) < 0)
        std::reverse(s.outline.begin(), s.outline.end());
    const std::size_t n = s.outline.size();
    const MomenPoligon m = momenPoligon(s.outline);
    double cx = 0, cy = 0;
    // A zero area has no centroid; the coordinates then stay as given instead of becoming NaN.
    if (m.luas != 0) {
        cx = m.sx / m.luas;
        cy = m.sy / m.luas;
    }
    for (Titik2& t : s.outline) {
        t.x -= cx;
        t.y -= cy;
    }
    // The bars take the same shift as the outline and keep their place in it. In a 300 × 500
    // rectangle with a corner at (0,0), the centroid is (150,250) and a bar given at (50,50) moves
    // to (-100,-200).
    s.bars.reserve(batang.size());
    for (const BatangDiberikan& bt : batang)
        s.bars.push_back(Tulangan{bt.x - cx, bt.y - cy, LuasTul(bt.dia), bt.dia});
    // An empty outline has no extreme points to dereference; b and h then keep their defaults.
    // Otherwise they are the sides of the bounding box.
    if (n > 0) {
        auto [x0, x1] =
            std::minmax_element(s.outline.begin(), s.outline.end(),
                                [](const Titik2& a, const Titik2& b) { return a.x < b.x; });
        auto [y0, y1] =
            std::minmax_element(s.outline.begin(), s.outline.end(),
                                [](const Titik2& a, const Titik2& b) { return a.y < b.y; });
        s.b = x1->x - x0->x;
        s.h = y1->y - y0->y;
    }
    setSimetri(s, std::max(s.b, s.h));
    return s;
}

// The new bars are given in the section's own centred axes, so unlike in sectionPoligon no shift
// is applied. The old layers go with the old bars, and the mirror flags are set anew because the
// new bars can break or restore a symmetry.
Section gantiBatang(Section s, const std::vector<BatangDiberikan>& batang) {
    s.layers.clear();
    s.bars.clear();
    s.bars.reserve(batang.size());
    for (const BatangDiberikan& bt : batang)
        s.bars.push_back(Tulangan{bt.x, bt.y, LuasTul(bt.dia), bt.dia});
    setSimetri(s, std::max({s.b, s.h, s.D}));
    return s;
}

// Stops at the first finding, because each test relies on those before it: finite coordinates give
// usable tolerances, and distinct neighbours give edges with a direction. The edge pairs come
// last, at a cost that grows with the square of the vertex count.
std::vector<std::string> periksaPoligon(const std::vector<Titik2>& titik) {
    std::vector<std::string> out;
    const std::size_t n = titik.size();
    if (n < 3) {
        out.push_back("Poligon memerlukan sedikitnya 3 titik sudut; yang diberikan " +
                      std::to_string(n) + ".");
        return out;
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (!std::isfinite(titik[k].x) || !std::isfinite(titik[k].y)) {
            out.push_back("Titik sudut ke-" + std::to_string(k + 1) + " bukan bilangan terhingga.");
            return out;
        }
    }
    const double L = ukuran(titik);
    const double tol = 1e-9 * L;
    const double tolA = 1e-12 * L * L;
    // Written as a negation so that a NaN area, from coordinates large enough to overflow, is
    // refused too.
    if (!(std::abs(luasBertanda(titik)) > tolA)) {
        out.push_back("Luas poligon nol: titik-titik sudutnya segaris atau berimpit.");
        return out;
    }
    for (std::size_t k = 0; k < n; ++k) {
        // The outline closes by itself from the last vertex to the first, so repeating the first
        // vertex at the end is reported as a coincident pair.
        const std::size_t k1 = (k + 1) % n;
        if (dekat(titik[k], titik[k1], tol)) {
            out.push_back("Titik sudut ke-" + std::to_string(k + 1) + " dan ke-" +
                          std::to_string(k1 + 1) + " berimpit.");
            return out;
        }
    }
    auto sisi = [&](std::size_t i) {
        return "sisi ke-" + std::to_string(i + 1) + " (titik " + std::to_string(i + 1) + "\u2013" +
               std::to_string((i + 1) % n + 1) + ")";
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Titik2& a = titik[i];
        const Titik2& b = titik[(i + 1) % n];
        // Two neighbouring edges meet only at their common vertex, unless one folds back.
        const Titik2& c = titik[(i + 2) % n];
        // Collinear edges with a negative dot product double back: (0,0), (10,0), (4,0) gives -60.
        // A vertex midway along a straight side gives a positive product and is accepted.
        if (std::abs(orient(a, b, c)) <= tolA &&
            (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0) {
            out.push_back("Garis keliling berbalik arah di titik sudut ke-" +
                          std::to_string((i + 1) % n + 1) + ": " + sisi(i) + " dan " +
                          sisi((i + 1) % n) + " saling menumpuk.");
            return out;
        }
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours across the closing vertex
            if (ruasBertemu(a, b, titik[j], titik[(j + 1) % n], tolA, tol)) {
                out.push_back("Garis keliling memotong dirinya sendiri: " + sisi(i) + " dan " +
                              sisi(j) + " berpotongan atau bersinggungan.");
                return out;
            }
        }
    }
    return out;
}

std::vector<std::string> periksaBatang(const Section& s) {
    std::vector<std::string> out;
    Temuan ukuranNol, diLuar, bertumpuk;
    const double scale = std::max({s.b, s.h, s.D, 1.0});
    const double tol = 1e-9 * scale;
    const bool bulat = s.bentuk == Bentuk::Bulat;
    // Marks the bars with a finite position and a positive diameter. Only these enter the overlap
    // test; a bar outside the section still counts there, so it can appear under both kinds.
    std::vector<bool> sah(s.bars.size(), false);
    for (std::size_t i = 0; i < s.bars.size(); ++i) {
        const Tulangan& t = s.bars[i];
        if (!std::isfinite(t.x) || !std::isfinite(t.y)) {
            ukuranNol.tambah(namaBatang(i) + ": letaknya bukan bilangan terhingga.");
            continue;
        }
        if (!std::isfinite(t.dia) || !(t.dia > 0)) {
            ukuranNol.tambah(namaBatang(i) + ": diameter harus lebih besar dari 0 mm.");
            continue;
        }
        sah[i] = true;
        const double r = t.dia / 2;
        // The centre is named by number only: the builder has moved it with the outline.
        const std::string letak = namaBatang(i) + " (diameter " + shortestText(t.dia) + " mm)";
        if (bulat) {
            // Clearance from the bar centre to the circle, which is centred on the origin. With D
            // = 500, a 20 mm bar at (243,0) has 7 mm where 10 is needed and is reported.
            const double ruang = s.D / 2 - std::hypot(t.x, t.y);
            if (!(ruang >= r - tol))
                diLuar.tambah(letak + " keluar dari lingkaran penampang.");
            continue;
        }
        // This must precede the distance test: distance to an edge has no sign, so a bar wholly
        // outside the outline could otherwise pass as having enough clearance.
        if (s.outline.size() < 3 || !diDalam(s.outline, Titik2{t.x, t.y})) {
            diLuar.tambah(letak + ": pusatnya di luar garis keliling penampang.");
            continue;
        }
        double terdekat = INFINITY;
        for (std::size_t k = 0; k < s.outline.size(); ++k)
            terdekat = std::min(terdekat, jarakKeRuas(Titik2{t.x, t.y}, s.outline[k],
                                                      s.outline[(k + 1) % s.outline.size()]));
        if (!(terdekat >= r - tol))
            diLuar.tambah(letak +
                          " menonjol keluar garis keliling penampang: jarak pusatnya ke "
                          "sisi terdekat " +
                          mm(terdekat) + ", kurang dari setengah diameter.");
    }
    for (std::size_t i = 0; i < s.bars.size(); ++i) {
        if (!sah[i])
            continue;
        for (std::size_t j = i + 1; j < s.bars.size(); ++j) {
            if (!sah[j])
                continue;
            const Tulangan& a = s.bars[i];
            const Tulangan& b = s.bars[j];
            const double jarak = std::hypot(a.x - b.x, a.y - b.y);
            // Bars may touch but not overlap: diameters 20 and 30 need 25 mm between centres, so
            // 25 passes and 24 is reported.
            const double perlu = (a.dia + b.dia) / 2;
            if (jarak < perlu - tol)
                bertumpuk.tambah(namaBatang(i) + " dan batang ke-" + std::to_string(j + 1) +
                                 " bertumpuk: jarak pusatnya " + mm(jarak) + ", kurang dari " +
                                 mm(perlu) + ".");
        }
    }
    // Findings come out grouped by kind, not by bar, each kind with its own limit.
    ukuranNol.pindahKe(out, "batang tak sah");
    diLuar.pindahKe(out, "batang di luar penampang");
    bertumpuk.pindahKe(out, "pasangan batang bertumpuk");
    return out;
}

// These are advisory texts for a section that can still be computed, unlike the findings of
// periksaBatang.
std::vector<std::string> peringatanPenampang(const Section& s) {
    std::vector<std::string> out;
    const std::size_t n = s.bars.size();
    if (s.sengkang == Sengkang::Spiral && n < 6)
        out.push_back("kolom berspiral dengan " + std::to_string(n) +
                      " batang tulangan: sedikitnya 6 batang dianjurkan");
    if (s.sengkang == Sengkang::Ikat && n < 4)
        out.push_back("kolom bersengkang ikat dengan " + std::to_string(n) +
                      " batang tulangan: sedikitnya 4 batang dianjurkan");
    const SifatPenampang p = sifatPenampang(s);
    const double rho = (p.Ast / p.Ag) * 100;
    // A ratio that is not finite, as from a zero gross area, gives no warning. Exactly 1 % and 8 %
    // pass; 1200 mm² of steel in 150000 mm² is 0.8 % and is reported.
    if (std::isfinite(rho) && (rho < 1 || rho > 8))
        out.push_back("rasio tulangan \u03C1 = " + fixedText(rho, 2) + " % di luar 1\u20138 %");
    return out;
}

} // namespace kolom
