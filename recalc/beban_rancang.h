#pragma once
// The listed loads as the design search takes them.

#include "engine/rancang.h"
#include "storage/beban_file.h"

#include <vector>

namespace kolom {

inline std::vector<Load> bebanRancang(const std::vector<Beban>& loads) {
    std::vector<Load> out;
    out.reserve(loads.size());
    for (const Beban& b : loads)
        out.push_back(toLoad(b));
    return out;
}

} // namespace kolom
