/*
 * Gives access to the fourteen inputs of a column record by Field instead of by member name. One
 * switch serves both reading and writing, and the array conversions loop over it, so a value's
 * place in an array follows from the enum order alone. The rule set aturan is not a Field and
 * passes through none of these conversions.
 */
#include "engine/data_kolom.h"

namespace kolom {

namespace {

// Record and Result are const or not together, so the same switch yields a writable or a read-only
// reference. Mu leaves through the final return, which gives every path a value.
template <typename Record, typename Result> Result& member(Record& d, Field f) noexcept {
    switch (f) {
    case Field::b:
        return d.b;
    case Field::h:
        return d.h;
    case Field::cx:
        return d.cx;
    case Field::cy:
        return d.cy;
    case Field::dia:
        return d.dia;
    case Field::nx:
        return d.nx;
    case Field::ny:
        return d.ny;
    case Field::fy:
        return d.fy;
    case Field::fc:
        return d.fc;
    case Field::phiKolom:
        return d.phiKolom;
    case Field::phiBalok:
        return d.phiBalok;
    case Field::nTambahan:
        return d.nTambahan;
    case Field::Pu:
        return d.Pu;
    case Field::Mu:
        break;
    }
    return d.Mu;
}

// Indexed by fieldIndex, so the rows must keep the enum's order; a swapped pair would still
// compile but mislabel both fields.
constexpr std::array<FieldInfo, FIELD_COUNT> FIELDS = {{
    {"b", "b (lebar penampang, mm)", "mm"},
    {"h", "h (tinggi penampang, mm)", "mm"},
    {"cx", "cx (beton penutup arah-x, mm)", "mm"},
    {"cy", "cy (beton penutup arah-y, mm)", "mm"},
    {"dia", "dia. (diameter tulangan, mm)", "mm"},
    {"nx", "nx (jumlah tulangan arah-x)", ""},
    {"ny", "ny (jumlah lapis tulangan arah-y)", ""},
    {"fy", "fy (kuat leleh baja, MPa)", "MPa"},
    {"fc", "fc (kuat tekan beton, MPa)", "MPa"},
    {"phiKolom", "Faktor reduksi kolom", ""},
    {"phiBalok", "Faktor reduksi balok", ""},
    {"nTambahan", "Titik tambahan", ""},
    {"Pu", "Pu (beban aksial luar, kN)", "kN"},
    {"Mu", "Mu (momen luar, kN-m)", "kN-m"},
}};

} // namespace

const FieldInfo& fieldInfo(Field f) noexcept {
    return FIELDS[fieldIndex(f)];
}

double& field(DataKolom& d, Field f) noexcept {
    return member<DataKolom, double>(d, f);
}
double field(const DataKolom& d, Field f) noexcept {
    return member<const DataKolom, const double>(d, f);
}

std::array<double, FIELD_COUNT> toArray(const DataKolom& d) {
    std::array<double, FIELD_COUNT> a{};
    for (Field f : ALL_FIELDS)
        a[fieldIndex(f)] = field(d, f);
    return a;
}

// aturan stays at its default, Aturan::Lama, so a round trip through toArray loses the rule set
// unless the caller copies it.
DataKolom fromArray(const std::array<double, FIELD_COUNT>& values) {
    DataKolom d;
    for (Field f : ALL_FIELDS)
        field(d, f) = values[fieldIndex(f)];
    return d;
}

// The values follow the member order of the struct.
DataKolom builtInDefaults() {
    return DataKolom{400, 600, 50, 50, 22, 4, 4, 400, 30, 0.65, 0.8, 2, 2000, 300};
}

} // namespace kolom
