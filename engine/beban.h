#pragma once
// One load as every check takes it: a uniaxial load is one with Muy = 0.

#include <optional>
#include <string>

namespace kolom {

struct Load {
    std::string nama;
    double Pu = 0;  // kN, compression positive
    double Mux = 0; // kN·m
    double Muy = 0; // kN·m
    // Slenderness, where the list has them: the smaller end moments (kN·m, negative for
    // single curvature) and the load's own βdns.
    std::optional<double> M1x{}, M1y{}, betaDns{};
    friend bool operator==(const Load&, const Load&) = default;
};

} // namespace kolom
