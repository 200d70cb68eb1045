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

// One bar: its centre from the centre of the section, x along b and y along h, and
// its area.
struct Tulangan {
    double x = 0;  // mm
    double y = 0;  // mm; the face of layer 1 is at y = h/2
    double As = 0; // mm²
};

// The section as every part of the analysis sees it: the b × h outline centred at the
// origin, every bar, and the legacy layers that the uniaxial tables sum over in their
// own order.
struct Section {
    double b = 0; // mm
    double h = 0; // mm
    // column by column from x = −b/2, each column from the face y = −h/2 up
    std::vector<Tulangan> bars;
    std::vector<Lapis> layers; // LayerTul_Rodidize
};

// The section of the inputs: nx bars on each face of width b, ny bars along each face
// of depth h, cx and cy to the bar centres. Expects the counts checkDomain accepts; the
// bars alone follow any finite counts from 2 (a count that is not whole places no bar
// on its far face), which the drawings of typed inputs rely on.
Section sectionOf(const DataKolom& d);

struct Derived {
    double Ag = 0;    // mm²
    double nTul = 0;  // bar count
    double Ast = 0;   // mm²
    double rho = 0;   // percent
    double Po = 0;    // N
    double PnMax = 0; // N
};

Derived derivedQuantities(const DataKolom& d) noexcept;
// The same quantities with the bars counted in the section; equal to the above for
// sectionOf(d).
Derived derivedQuantities(const Section& s, const DataKolom& d) noexcept;

} // namespace kolom
