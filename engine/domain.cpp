#include "engine/domain.h"

#include <charconv>
#include <cmath>

namespace kolom {

namespace {

std::string plain(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

bool isWholeBetween(double v, double low, double high) {
    return v >= low && v <= high && std::floor(v) == v;
}

std::string message(Field f, std::string_view rule) {
    std::string m(fieldLabel(f));
    m += ": ";
    m += rule;
    return m;
}

std::string wholeRange(int low, int high) {
    return "harus bilangan bulat dari " + std::to_string(low) + " sampai " + std::to_string(high) +
           ".";
}

} // namespace

std::vector<std::string> checkDomain(const DataKolom& d) {
    std::vector<std::string> reasons;
    for (Field f : ALL_FIELDS) {
        if (!std::isfinite(field(d, f)))
            reasons.push_back(message(f, "harus berupa bilangan terhingga."));
    }
    auto finite = [&](Field f) { return std::isfinite(field(d, f)); };
    for (Field f : {Field::b, Field::h, Field::dia, Field::fy, Field::fc}) {
        if (finite(f) && !(field(d, f) > 0))
            reasons.push_back(message(f, "harus lebih besar dari 0."));
    }
    auto cover = [&](Field coverField, Field sideField) {
        const double c = field(d, coverField);
        const double side = field(d, sideField);
        if (!finite(coverField))
            return;
        if (std::isfinite(side) && side > 0) {
            if (!(c > 0 && c < side / 2))
                reasons.push_back(
                    message(coverField, "harus lebih besar dari 0 dan lebih kecil dari " +
                                            std::string(fieldName(sideField)) + "/2 (" +
                                            plain(side / 2) + " mm)."));
        } else if (!(c > 0)) {
            reasons.push_back(message(coverField, "harus lebih besar dari 0."));
        }
    };
    cover(Field::cx, Field::b);
    cover(Field::cy, Field::h);
    if (finite(Field::nx) && !isWholeBetween(d.nx, 2, MAX_NX))
        reasons.push_back(message(Field::nx, wholeRange(2, MAX_NX)));
    if (finite(Field::ny) && !isWholeBetween(d.ny, 2, MAX_LAPIS))
        reasons.push_back(message(Field::ny, wholeRange(2, MAX_LAPIS)));
    if (finite(Field::nTambahan) && !isWholeBetween(d.nTambahan, 0, MAX_TAMBAHAN))
        reasons.push_back(message(Field::nTambahan, wholeRange(0, MAX_TAMBAHAN)));
    return reasons;
}

} // namespace kolom
