// Any bytes as "penampang.csv": a refused table gives no section and every reason names
// its line or the whole table; an accepted one gives sections that stand: an outline
// turned counter-clockwise about its centroid, bars inside it and apart, names unique
// and found again.

#include "check.h"
#include "engine/geometri.h"
#include "storage/penampang_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kolom::fuzz::require;

// Searching backwards from position 0 can match only at the start, so the rest of a long reason is
// never scanned.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// `p` must be an element of `all` itself, not a copy, because the lookup below is compared by
// address. Two sections sharing a name would fail here, since one lookup can't return both
// addresses.
void checkSection(const kolom::PenampangBernama& p, const kolom::HasilPenampang& all) {
    require(kolom::cariPenampang(all, p.nama) == &p, "a name found again, once");
    const kolom::Section& s = p.section;
    require(!s.bars.empty(), "a section has bars");
    require(kolom::periksaBatang(s).empty(), "accepted bars stand");
    require(std::isfinite(p.data.fc) && p.data.fc > 0 && std::isfinite(p.data.fy) && p.data.fy > 0,
            "strengths above 0");
    const kolom::SifatPenampang q = kolom::sifatPenampang(s);
    require(std::isfinite(q.Ag) && q.Ag > 0, "an area above 0");
    require(std::isfinite(q.Ix) && std::isfinite(q.Iy), "finite second moments");
    // A circle has no vertices, so it leaves before the edge sums, which would give a zero area to
    // divide by.
    if (s.bentuk == kolom::Bentuk::Bulat) {
        require(s.outline.empty() && s.D > 0 && s.b == s.D && s.h == s.D, "a circle's fields");
        return;
    }
    require(s.outline.size() >= 3, "an outline of three vertices or more");
    // Shoelace sums over the edges, the last one closing back to vertex 0. `area2` is twice the
    // signed area: a square with corners at ±1 gives 2 per edge, 8 in all, for an area of 4.
    double area2 = 0, cx = 0, cy = 0, scale = 0;
    for (std::size_t k = 0; k < s.outline.size(); ++k) {
        const kolom::Titik2& a = s.outline[k];
        const kolom::Titik2& c = s.outline[(k + 1) % s.outline.size()];
        const double cross = a.x * c.y - c.x * a.y;
        area2 += cross;
        cx += (a.x + c.x) * cross;
        cy += (a.y + c.y) * cross;
        scale = std::max({scale, std::fabs(a.x), std::fabs(a.y)});
    }
    require(area2 > 0, "counter-clockwise");
    // The centroid is the sum over 6·area, hence 3·`area2`, already known to be non-zero. The
    // tolerance grows with the largest coordinate: about 0.0003 for 300.
    require(std::fabs(cx / (3 * area2)) <= 1e-6 * scale + 1e-9 &&
                std::fabs(cy / (3 * area2)) <= 1e-6 * scale + 1e-9,
            "the centroid at the origin");
    if (s.bentuk == kolom::Bentuk::Poligon)
        require(kolom::periksaPoligon(s.outline).empty(), "an accepted outline is sound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const kolom::HasilPenampang h = kolom::bacaPenampang(bytes);
    // Both lists may be empty; only having both filled fails.
    require(h.kesalahan.empty() || h.penampang.empty(), "a refused table gives no sections");
    for (const std::string& e : h.kesalahan)
        require(startsWith(e, "baris ") || startsWith(e, "Tabel penampang ") ||
                    startsWith(e, "\xE2\x80\xA6 dan "),
                "a reason names its line or the table");
    for (const kolom::PenampangBernama& p : h.penampang)
        checkSection(p, h);
    return 0;
}
