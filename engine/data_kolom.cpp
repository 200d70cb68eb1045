#include "engine/data_kolom.h"

#include <cassert>

namespace kolom {

namespace {
template <typename Record, typename Result> Result& member(Record& d, int index) {
    switch (index) {
    case 0:
        return d.b;
    case 1:
        return d.h;
    case 2:
        return d.cx;
    case 3:
        return d.cy;
    case 4:
        return d.dia;
    case 5:
        return d.nx;
    case 6:
        return d.ny;
    case 7:
        return d.fy;
    case 8:
        return d.fc;
    case 9:
        return d.phiKolom;
    case 10:
        return d.phiBalok;
    case 11:
        return d.nTambahan;
    case 12:
        return d.Pu;
    default:
        assert(index == 13);
        return d.Mu;
    }
}
} // namespace

double& field(DataKolom& d, int index) {
    return member<DataKolom, double>(d, index);
}
double field(const DataKolom& d, int index) {
    return member<const DataKolom, const double>(d, index);
}

std::string_view fieldName(int index) {
    static constexpr std::array<std::string_view, FIELD_COUNT> names = {
        "b",  "h",  "cx",       "cy",       "dia",       "nx", "ny",
        "fy", "fc", "phiKolom", "phiBalok", "nTambahan", "Pu", "Mu"};
    return (index >= 0 && index < FIELD_COUNT) ? names[static_cast<std::size_t>(index)] : "?";
}

std::array<double, FIELD_COUNT> toArray(const DataKolom& d) {
    std::array<double, FIELD_COUNT> a{};
    for (int i = 0; i < FIELD_COUNT; ++i)
        a[static_cast<std::size_t>(i)] = field(d, i);
    return a;
}

DataKolom fromArray(const std::array<double, FIELD_COUNT>& values) {
    DataKolom d;
    for (int i = 0; i < FIELD_COUNT; ++i)
        field(d, i) = values[static_cast<std::size_t>(i)];
    return d;
}

std::string_view fieldLabel(int index) {
    static constexpr std::array<std::string_view, FIELD_COUNT> labels = {
        "b (lebar penampang, mm)",
        "h (tinggi penampang, mm)",
        "cx (beton penutup arah-x, mm)",
        "cy (beton penutup arah-y, mm)",
        "dia. (diameter tulangan, mm)",
        "nx (jumlah tulangan arah-x)",
        "ny (jumlah lapis tulangan arah-y)",
        "fy (kuat leleh baja, MPa)",
        "fc (kuat tekan beton, MPa)",
        "Faktor reduksi kolom",
        "Faktor reduksi balok",
        "Titik tambahan",
        "Pu (beban aksial luar, kN)",
        "Mu (momen luar, kN-m)"};
    return (index >= 0 && index < FIELD_COUNT) ? labels[static_cast<std::size_t>(index)] : "?";
}

DataKolom builtInDefaults() {
    return DataKolom{400, 600, 50, 50, 22, 4, 4, 400, 30, 0.65, 0.8, 2, 2000, 300};
}

} // namespace kolom
