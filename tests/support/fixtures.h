#pragma once
// The columns the tests and benchmarks come back to.

#include "engine/data_kolom.h"
#include "engine/material.h"
#include "engine/section.h"

#include <utility>
#include <vector>

namespace kolom::testing {

// The worked example, which is also the built-in start-up record: 400 × 600, 12-D22,
// fy 400, fc 30, two extra points per zone, the load 2000 kN / 300 kN·m.
inline DataKolom workedExample() {
    return DataKolom{400, 600, 50, 50, 22, 4, 4, 400, 30, 0.65, 0.8, 2, 2000, 300};
}

// The worked example at the capacities: the most layers and the most extra points,
// so the largest tables and the longest report.
inline DataKolom largestCase() {
    DataKolom d = workedExample();
    d.ny = MAX_LAPIS;
    d.nTambahan = MAX_TAMBAHAN;
    return d;
}

// The record under a current rule set, with that set's factor for tension.
inline DataKolom underSni(DataKolom d) {
    d.aturan = Aturan::SNI2847_2019;
    d.phiBalok = 0.9;
    return d;
}

inline DataKolom underAci(DataKolom d) {
    d.aturan = Aturan::ACI318_19;
    d.phiBalok = 0.9;
    return d;
}

// An L of two 600 × 250 legs about its centroid, bars of 25 mm in its corners and along its
// legs: no mirror symmetry at all.
inline Section ellSection() {
    std::vector<Titik2> o{{0, 0}, {600, 0}, {600, 250}, {250, 250}, {250, 600}, {0, 600}};
    std::vector<Tulangan> bars;
    for (auto [x, y] : {std::pair{50.0, 50.0},
                        {300, 50},
                        {550, 50},
                        {550, 200},
                        {200, 200},
                        {50, 300},
                        {200, 550},
                        {50, 550}})
        bars.push_back({x, y, LuasTul(25), 25});
    // The centroid of the two legs.
    const double A1 = 600 * 250, A2 = 250 * 350;
    const double cx = (A1 * 300 + A2 * 125) / (A1 + A2), cy = (A1 * 125 + A2 * 425) / (A1 + A2);
    for (Titik2& p : o)
        p.x -= cx, p.y -= cy;
    for (Tulangan& t : bars)
        t.x -= cx, t.y -= cy;
    Section s;
    s.bentuk = Bentuk::Poligon;
    s.b = s.h = 600;
    s.outline = o;
    s.bars = bars;
    return s;
}

} // namespace kolom::testing
