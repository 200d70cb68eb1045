#pragma once
// The fourteen inputs of one column, in the order of "default.txt".

#include <array>
#include <string_view>

namespace kolom {

inline constexpr int MAX_LAPIS = 100;
inline constexpr int MAX_TITIK = 50;
inline constexpr int FIELD_COUNT = 14;

struct DataKolom {
    double b = 0;         // mm, width, parallel to the bending axis
    double h = 0;         // mm, depth, in the bending direction
    double cx = 0;        // mm, cover to bar centre across the width
    double cy = 0;        // mm, cover to bar centre across the depth
    double dia = 0;       // mm, bar diameter
    double nx = 0;        // bars in each of the two outer layers
    double ny = 0;        // number of layers
    double fy = 0;        // MPa
    double fc = 0;        // MPa
    double phiKolom = 0;  // reduction factor at high axial load
    double phiBalok = 0;  // reduction factor at zero or tensile load
    double nTambahan = 0; // extra curve points per zone
    double Pu = 0;        // kN, external load, only plotted
    double Mu = 0;        // kN·m, external moment, only plotted

    friend bool operator==(const DataKolom&, const DataKolom&) = default;
};

// Field access in file order (0 = b … 13 = Mu).
double& field(DataKolom& d, int index);
double field(const DataKolom& d, int index);

// The record's own name of a field in file order, as the messages show it.
std::string_view fieldName(int index);

// How the messages name a field, in Indonesian, e.g. "b (lebar penampang, mm)".
std::string_view fieldLabel(int index);

std::array<double, FIELD_COUNT> toArray(const DataKolom& d);
DataKolom fromArray(const std::array<double, FIELD_COUNT>& values);

// The values a first run starts from when no "default.txt" exists.
DataKolom builtInDefaults();

} // namespace kolom
