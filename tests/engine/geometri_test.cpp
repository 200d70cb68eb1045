/*
 * Pins how sections are built from plain coordinates and how faulty ones are reported, against
 * values worked by hand. The builders turn a polygon or a ring into a Section, with a polygon
 * moved to its centroid, and sifatPenampang reads area, second moments and radii from it.
 * periksaPoligon looks at raw vertices before a section exists, while periksaBatang and
 * peringatanPenampang take a built one. These three return messages, with an empty list meaning no
 * objection. The tests match their Indonesian text, so a change of wording has to be made here
 * too.
 */
#include "engine/geometri.h"

#include "fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace kolom {
namespace {

// An L of two rectangles: 400 × 100 along the bottom, 100 × 300 standing on its left end.
const std::vector<Titik2> L_CCW = {{0, 0}, {400, 0}, {400, 100}, {100, 100}, {100, 400}, {0, 400}};

// Takes a copy and returns it back to front, which turns a counter-clockwise outline into a
// clockwise one.
std::vector<Titik2> reversed(std::vector<Titik2> p) {
    return {p.rbegin(), p.rend()};
}

// For checks that may report one faulty bar in more than one way: a single matching message is
// enough. An empty list gives false.
bool anyContains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& m : messages)
        if (m.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(SectionPoligon, LShapeAreaCentroidAndSecondMomentsByHand) {
    // Given clockwise, with one bar in the corner of the two legs.
    const Section s = sectionPoligon(reversed(L_CCW), {{50, 50, 19}}, Sengkang::Ikat);
    // (8 000 000 + 1 500 000) / 70000 = 135.71 mm from the outer faces.
    const double c =
        (40000.0 * 200 + 30000.0 * 50) / 70000; // both axes: the L is symmetric about y = x
    // Each rectangle's own b·h³/12 plus its area times the squared distance to the centroid, about
    // 9.44e8 mm⁴ in total. The bar is left out, since these are properties of the gross concrete
    // section.
    const double I = 400.0 * 100 * 100 * 100 / 12 + 40000 * (50 - c) * (50 - c) +
                     100.0 * 300 * 300 * 300 / 12 + 30000 * (250 - c) * (250 - c);
    const SifatPenampang p = sifatPenampang(s);
    EXPECT_NEAR(p.Ag, 70000, 1e-9);
    EXPECT_NEAR(p.Ix, I, 1e-6 * I);
    EXPECT_NEAR(p.Iy, I, 1e-6 * I);
    EXPECT_NEAR(p.rx, std::sqrt(I / 70000), 1e-9 * p.rx);
    EXPECT_EQ(p.Ast, LuasTul(19));
    EXPECT_EQ(s.bentuk, Bentuk::Poligon);
    // b and h are the extents of the outline, not the widths of its legs; D stays zero for
    // anything but a circle.
    EXPECT_EQ(s.b, 400);
    EXPECT_EQ(s.h, 400);
    EXPECT_EQ(s.D, 0);
    EXPECT_TRUE(s.layers.empty());
    // The L mirrors about its diagonal, but the flags speak of the x and y axes through the
    // centroid.
    EXPECT_FALSE(s.simetriX);
    EXPECT_FALSE(s.simetriY);

    // Turned back to counter-clockwise, and everything moved by the centroid, the bar with
    // the outline.
    ASSERT_EQ(s.outline.size(), 6u);
    // Reversing twice restores the first vertex as well as the direction, so the vertices can be
    // compared index by index.
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(s.outline[k].x, L_CCW[k].x - c, 1e-9) << k;
        EXPECT_NEAR(s.outline[k].y, L_CCW[k].y - c, 1e-9) << k;
    }
    ASSERT_EQ(s.bars.size(), 1u);
    // The bar ends at 50 - 135.71 = -85.71 on both axes. Left where it was given, it would have a
    // wrong lever arm in each moment.
    EXPECT_NEAR(s.bars[0].x, 50 - c, 1e-9);
    EXPECT_NEAR(s.bars[0].y, 50 - c, 1e-9);
    EXPECT_EQ(s.bars[0].dia, 19);
}

TEST(SectionPoligon, EitherOrientationGivesTheSameSection) {
    const Section ccw = sectionPoligon(L_CCW, {{50, 50, 16}}, Sengkang::Spiral);
    const Section cw = sectionPoligon(reversed(L_CCW), {{50, 50, 16}}, Sengkang::Spiral);
    const SifatPenampang a = sifatPenampang(ccw), b = sifatPenampang(cw);
    // The shoelace sum is negative for a clockwise outline; a sign left in would make both areas
    // equal in size but fail here.
    EXPECT_GT(a.Ag, 0);
    EXPECT_NEAR(a.Ag, b.Ag, 1e-9);
    EXPECT_NEAR(a.Ix, b.Ix, 1e-3);
    EXPECT_EQ(cw.sengkang, Sengkang::Spiral);
}

// simetriX means that the mirror about the x axis, y to -y, maps the section onto itself, and
// simetriY the same for x to -x. A flag holds only if outline and bars both pass, a bar's partner
// having the same diameter.
TEST(SectionPoligon, SymmetryOfOutlineAndBarsTogether) {
    const std::vector<Titik2> rect = {{0, 0}, {300, 0}, {300, 500}, {0, 500}};
    const std::vector<BatangDiberikan> corners = {
        {50, 50, 19}, {250, 50, 19}, {250, 450, 19}, {50, 450, 19}};
    struct Case {
        const char* what;
        std::vector<Titik2> outline;
        std::vector<BatangDiberikan> bars;
        bool x, y;
    };
    // The extra vertex at (150, 0) leaves the shape alone but has no partner on the top edge, so
    // symmetry about x is denied: vertices are compared, not areas. About y it is its own mirror
    // image. Moving a bar from 250 to 240 spoils both mirrors.
    const Case cases[] = {
        {"rectangle, four corners", rect, corners, true, true},
        {"rectangle with an extra vertex mid-edge",
         {{0, 0}, {150, 0}, {300, 0}, {300, 500}, {0, 500}},
         corners,
         false,
         true},
        {"one bar moved along x",
         rect,
         {{50, 50, 19}, {240, 50, 19}, {250, 450, 19}, {50, 450, 19}},
         false,
         false},
        {"one bar of another size",
         rect,
         {{50, 50, 16}, {250, 50, 19}, {250, 450, 19}, {50, 450, 19}},
         false,
         false},
        {"bars on the bottom only", rect, {{50, 50, 19}, {250, 50, 19}}, false, true},
        {"a T, bars mirrored in x",
         {{0, 0}, {100, 0}, {100, 300}, {200, 300}, {200, 400}, {-100, 400}, {-100, 300}, {0, 300}},
         {{50, 50, 16}, {-50, 350, 16}, {150, 350, 16}},
         false,
         true},
        {"the L", L_CCW, {}, false, false},
    };
    for (const Case& c : cases) {
        const Section s = sectionPoligon(c.outline, c.bars, Sengkang::Ikat);
        EXPECT_EQ(s.simetriX, c.x) << c.what;
        EXPECT_EQ(s.simetriY, c.y) << c.what;
    }
}

TEST(SectionBulat, RingOfBarsFromPlusXCounterClockwise) {
    // The 60 mm run from the face to the bar centres, so the ring has a radius of 250 - 60 = 190.
    const Section s = sectionBulat(500, 60, 19, 8, Sengkang::Spiral);
    EXPECT_EQ(s.bentuk, Bentuk::Bulat);
    EXPECT_EQ(s.D, 500);
    EXPECT_EQ(s.b, 500);
    EXPECT_EQ(s.h, 500);
    EXPECT_TRUE(s.outline.empty());
    EXPECT_TRUE(s.layers.empty());
    EXPECT_EQ(s.sengkang, Sengkang::Spiral);
    ASSERT_EQ(s.bars.size(), 8u);
    // Exact, because cos 0 and sin 0 are; the other bars need a tolerance.
    EXPECT_EQ(s.bars[0].x, 190);
    EXPECT_EQ(s.bars[0].y, 0);
    for (std::size_t k = 0; k < 8; ++k) {
        const double t = 2 * PI * static_cast<double>(k) / 8;
        EXPECT_NEAR(s.bars[k].x, 190 * std::cos(t), 1e-9) << k;
        EXPECT_NEAR(s.bars[k].y, 190 * std::sin(t), 1e-9) << k;
        EXPECT_EQ(s.bars[k].As, LuasTul(19));
        EXPECT_EQ(s.bars[k].dia, 19);
    }
    EXPECT_GT(s.bars[1].y, 0); // counter-clockwise

    const SifatPenampang p = sifatPenampang(s);
    EXPECT_DOUBLE_EQ(p.Ag, PI * 250 * 250);
    EXPECT_DOUBLE_EQ(p.Ix, PI * std::pow(250.0, 4) / 4);
    EXPECT_DOUBLE_EQ(p.Iy, p.Ix);
    // For a full circle the radius of gyration is half the radius, 250 / 2.
    EXPECT_DOUBLE_EQ(p.rx, 125);
    EXPECT_DOUBLE_EQ(p.Ast, 8 * LuasTul(19));
}

// The first bar sits on +x, so each bar at angle t has a partner at -t for any count. The mirror
// about y needs one at 180° - t, which for the first bar means a bar at 180°, present with an even
// count alone.
TEST(SectionBulat, SymmetricAboutYOnlyWithAnEvenCount) {
    for (int n : {5, 6, 7, 16}) {
        const Section s = sectionBulat(600, 70, 22, n, Sengkang::Ikat);
        EXPECT_TRUE(s.simetriX) << n;
        EXPECT_EQ(s.simetriY, n % 2 == 0) << n;
        EXPECT_TRUE(periksaBatang(s).empty()) << n;
    }
}

// The accepted notch stops 1 mm above the bottom edge, and the refused one touches it, which sets
// the limit between narrow and self-touching. Positions in the messages count from 1.
TEST(PeriksaPoligon, RefusesEachFaultAndAcceptsSoundOutlines) {
    struct Case {
        const char* what;
        std::vector<Titik2> titik;
        const char* part; // nullptr: accepted
    };
    const Case cases[] = {
        {"the L", L_CCW, nullptr},
        {"the L clockwise", reversed(L_CCW), nullptr},
        {"a triangle", {{0, 0}, {300, 0}, {0, 300}}, nullptr},
        {"a deep notch",
         {{0, 0}, {300, 0}, {300, 300}, {160, 300}, {150, 1}, {140, 300}, {0, 300}},
         nullptr},
        {"two vertices", {{0, 0}, {300, 0}}, "sedikitnya 3 titik sudut; yang diberikan 2"},
        {"no vertex", {}, "yang diberikan 0"},
        {"collinear", {{0, 0}, {100, 0}, {200, 0}}, "Luas poligon nol"},
        {"not finite", {{0, 0}, {NAN, 0}, {0, 100}}, "ke-2 bukan bilangan terhingga"},
        {"repeated vertex", {{0, 0}, {300, 0}, {300, 0}, {0, 300}}, "ke-2 dan ke-3 berimpit"},
        {"a bow tie",
         {{0, 0}, {300, 300}, {300, 0}, {0, 200}},
         "sisi ke-1 (titik 1\u20132) dan sisi ke-3 (titik 3\u20134) berpotongan"},
        {"a vertex on a far edge",
         {{0, 0}, {300, 0}, {300, 300}, {150, 0}, {0, 300}},
         "memotong dirinya sendiri"},
        {"a notch closed to a point",
         {{0, 0}, {300, 0}, {300, 300}, {150, 300}, {150, 0.0}, {0, 300}},
         "memotong dirinya sendiri"},
        {"an edge folding back",
         {{0, 0}, {300, 0}, {300, 300}, {300, 100}, {0, 300}},
         "berbalik arah di titik sudut ke-3"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> m = periksaPoligon(c.titik);
        if (!c.part) {
            EXPECT_TRUE(m.empty()) << c.what << ": " << (m.empty() ? "" : m[0]);
        } else {
            // One fault must give one message: three collinear points, for instance, are reported
            // as zero area and not also as an edge folding back.
            ASSERT_EQ(m.size(), 1u) << c.what;
            EXPECT_NE(m[0].find(c.part), std::string::npos) << c.what << ": " << m[0];
        }
    }
}

// Touching is allowed: a 20 mm bar at 10 mm from the face, with its neighbour 20 mm away, passes.
// At 5 mm from the face a 16 mm bar, radius 8, sticks out; in the L's leg, which ends at x = 100,
// the bar at 95 reaches 103.
TEST(PeriksaBatang, RefusesBarsThatLeaveOverlapOrHaveNoSize) {
    const std::vector<Titik2> rect = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    struct Case {
        const char* what;
        std::vector<Titik2> outline;
        std::vector<BatangDiberikan> bars;
        const char* part; // nullptr: accepted
    };
    const Case cases[] = {
        {"bars touching the face and each other", rect, {{10, 10, 20}, {30, 10, 20}}, nullptr},
        {"in the L's corner", L_CCW, {{50, 50, 25}, {350, 50, 25}, {50, 350, 25}}, nullptr},
        {"centre outside", rect, {{450, 50, 16}}, "Batang ke-1 (diameter 16 mm): pusatnya di luar"},
        {"in the L's notch",
         L_CCW,
         {{50, 50, 16}, {300, 300, 16}},
         "Batang ke-2 (diameter 16 mm): pusatnya di luar"},
        {"sticking out of a face", rect, {{50, 5, 16}}, "menonjol keluar"},
        {"sticking into the L's notch", L_CCW, {{95, 200, 16}}, "menonjol keluar"},
        {"overlapping",
         rect,
         {{50, 50, 20}, {60, 50, 20}},
         "Batang ke-1 dan batang ke-2 bertumpuk"},
        {"no size", rect, {{50, 50, 0}}, "diameter harus lebih besar dari 0 mm"},
    };
    for (const Case& c : cases) {
        // sectionPoligon accepts misplaced bars without complaint, which lets the check run on the
        // built section.
        const std::vector<std::string> m =
            periksaBatang(sectionPoligon(c.outline, c.bars, Sengkang::Ikat));
        if (!c.part) {
            EXPECT_TRUE(m.empty()) << c.what << ": " << (m.empty() ? "" : m[0]);
        } else {
            // Here the list can be empty when the expectation fails, so m[0] is guarded.
            EXPECT_TRUE(anyContains(m, c.part)) << c.what << ": " << (m.empty() ? "" : m[0]);
        }
    }
}

// The first ring reaches 192 + 9.5 = 201.5 mm, past the radius of 200. In the second, neighbouring
// centres are 2 · 90 · sin 7.5° = 23.5 mm apart, less than the 25 mm diameter.
TEST(PeriksaBatang, CircleAndFormRectangle) {
    // selimut 8 from the face to the centres leaves no room for a 19 mm bar.
    EXPECT_TRUE(anyContains(periksaBatang(sectionBulat(400, 8, 19, 6, Sengkang::Ikat)),
                            "keluar dari lingkaran penampang"));
    // Twenty-four 25 mm bars on a ring of radius 90 overlap their neighbours.
    EXPECT_TRUE(
        anyContains(periksaBatang(sectionBulat(300, 60, 25, 24, Sengkang::Ikat)), "bertumpuk"));
    EXPECT_TRUE(periksaBatang(sectionBulat(400, 50, 19, 8, Sengkang::Ikat)).empty());
    EXPECT_TRUE(periksaBatang(sectionOf(testing::workedExample())).empty());
}

TEST(PeriksaBatang, ManyFaultsAreCountedPastTheFirstFew) {
    // Thirty bars of 16 mm, 50 mm apart and far outside the square, so that none overlap and each
    // has the same single fault.
    std::vector<BatangDiberikan> bars;
    for (int k = 0; k < 30; ++k)
        bars.push_back({1000.0 + 50 * k, 1000, 16});
    const std::vector<std::string> m = periksaBatang(
        sectionPoligon({{0, 0}, {400, 0}, {400, 400}, {0, 400}}, bars, Sengkang::Ikat));
    // Ten bars are named and the other twenty are gathered in one closing line, so a long list of
    // bars cannot flood the form.
    EXPECT_EQ(m.size(), 11u);
    EXPECT_EQ(m.back(), "\u2026 dan 20 batang di luar penampang lainnya.");
}

TEST(PeringatanPenampang, FewBarsForTheTiesAndRatioOutsideItsRange) {
    struct Case {
        const char* what;
        Section s;
        std::vector<std::string> expected;
    };
    // The whole lists are compared, so an unexpected second warning fails too. Eight 16 mm bars
    // are 1608 mm² in a circle of 785 398 mm², which gives the 0.20 %; the cases on the number of
    // bars keep their ratio within 1–8 %.
    const Case cases[] = {
        {"a sound circle", sectionBulat(500, 60, 19, 8, Sengkang::Spiral), {}},
        {"a spiral with five bars",
         sectionBulat(500, 60, 25, 5, Sengkang::Spiral),
         {"kolom berspiral dengan 5 batang tulangan: sedikitnya 6 batang dianjurkan"}},
        {"ties with three bars",
         sectionBulat(300, 50, 25, 3, Sengkang::Ikat),
         {"kolom bersengkang ikat dengan 3 batang tulangan: sedikitnya 4 batang dianjurkan"}},
        {"too little steel",
         sectionBulat(1000, 60, 16, 8, Sengkang::Ikat),
         {"rasio tulangan \u03C1 = 0.20 % di luar 1\u20138 %"}},
        {"too much steel",
         sectionBulat(300, 50, 36, 8, Sengkang::Ikat),
         {"rasio tulangan \u03C1 = 11.52 % di luar 1\u20138 %"}},
        {"the worked example", sectionOf(testing::workedExample()), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(peringatanPenampang(c.s), c.expected) << c.what;
}

} // namespace
} // namespace kolom
