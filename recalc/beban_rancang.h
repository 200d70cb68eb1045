#pragma once
// The listed loads as the design search takes them.

#include "engine/rancang.h"
#include "storage/beban_file.h"

#include <vector>

namespace kolom {

inline std::vector<BebanRancang> bebanRancang(const std::vector<Beban>& loads) {
    std::vector<BebanRancang> out;
    out.reserve(loads.size());
    for (const Beban& b : loads)
        out.push_back({b.nama, b.Pu, b.Mu, b.Muy, b.M1x, b.M1y, b.betaDns});
    return out;
}

} // namespace kolom
