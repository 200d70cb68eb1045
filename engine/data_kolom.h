#pragma once
// The fourteen inputs of one column, in the order of "default.txt".

#include "engine/aturan.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kolom {

inline constexpr int FIELD_COUNT = 14;

// The fourteen inputs by name, in file order.
enum class Field : int {
    b,
    h,
    cx,
    cy,
    dia,
    nx,
    ny,
    fy,
    fc,
    phiKolom,
    phiBalok,
    nTambahan,
    Pu,
    Mu,
};

inline constexpr std::array<Field, FIELD_COUNT> ALL_FIELDS = {
    Field::b,  Field::h,  Field::cx,       Field::cy,       Field::dia,       Field::nx, Field::ny,
    Field::fy, Field::fc, Field::phiKolom, Field::phiBalok, Field::nTambahan, Field::Pu, Field::Mu};

// The position of a field in file order, from 0.
constexpr std::size_t fieldIndex(Field f) noexcept {
    return static_cast<std::size_t>(f);
}

// Limits of the counts: the layer arrays and the curve tables have fixed capacities.
inline constexpr int MAX_NX = 100;
inline constexpr int MAX_LAPIS = 100;
inline constexpr int MAX_TAMBAHAN = 22;
inline constexpr int MAX_TITIK = 50;

struct FieldInfo {
    std::string_view name;  // the record's own name, e.g. "phiKolom"
    std::string_view label; // how the messages name it, in Indonesian
    std::string_view unit;  // "" for counts and factors
};

// Name, label and unit of every field, in file order.
const FieldInfo& fieldInfo(Field f) noexcept;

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
    // Not one of the fourteen: the rule set, kept on the optional sixth line of "default.txt".
    Aturan aturan = Aturan::Lama;

    friend bool operator==(const DataKolom&, const DataKolom&) = default;
};

double& field(DataKolom& d, Field f) noexcept;
double field(const DataKolom& d, Field f) noexcept;

// The record's own name of a field, e.g. "phiKolom".
inline std::string_view fieldName(Field f) noexcept {
    return fieldInfo(f).name;
}

// How the messages name a field, in Indonesian, e.g. "b (lebar penampang, mm)".
inline std::string_view fieldLabel(Field f) noexcept {
    return fieldInfo(f).label;
}

std::array<double, FIELD_COUNT> toArray(const DataKolom& d);
DataKolom fromArray(const std::array<double, FIELD_COUNT>& values);

// The values a first run starts from when no "default.txt" exists.
DataKolom builtInDefaults();

} // namespace kolom
