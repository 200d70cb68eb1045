#pragma once
// The two columns the tests and benchmarks come back to.

#include "engine/data_kolom.h"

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

} // namespace kolom::testing
