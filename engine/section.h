#pragma once
// Section model: the steel layers and the quantities derived from the inputs.

#include "engine/data_kolom.h"

#include <vector>

namespace kolom {

// π as the analysis uses it: fifteen significant digits, not the double nearest π.
inline constexpr double PI = 3.14159265358979;

// Area of one bar of diameter d (mm → mm²).
double LuasTul(double d) noexcept;

struct Lapis {
    double yLapis = 0;  // depth of the bar centres below the compression face, mm
    double AsLapis = 0; // total steel area of the layer, mm²
};

// Layers 1 … ny, stored from index 0. Expects ny to be a whole number from 2 to MAX_LAPIS.
std::vector<Lapis> LayerTul_Rodidize(const DataKolom& d);

struct Derived {
    double Ag = 0;    // mm²
    double nTul = 0;  // bar count
    double Ast = 0;   // mm²
    double rho = 0;   // percent
    double Po = 0;    // N
    double PnMax = 0; // N
};

Derived derivedQuantities(const DataKolom& d) noexcept;

} // namespace kolom
