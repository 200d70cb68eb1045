/*
 * Judges a column's inputs at two levels: checkDomain lists what rules out a calculation,
 * checkWarnings what is merely unusual. Both gather messages instead of stopping at the first, and
 * an empty list means nothing was found. In checkDomain the tests of range and sign skip values
 * that are not finite, so a NaN or infinity is reported once, by the first loop.
 */
#include "engine/domain.h"

#include "engine/plain_number.h"
#include "engine/section.h"

#include <cmath>

namespace kolom {

namespace {

// Both limits are included; 2.5 fails because its floor is 2, and NaN fails the comparisons.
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
        // Written as a negated comparison, so zero is rejected along with the negative values.
        if (finite(f) && !(field(d, f) > 0))
            reasons.push_back(message(f, "harus lebih besar dari 0."));
    }
    auto cover = [&](Field coverField, Field sideField) {
        const double c = field(d, coverField);
        const double side = field(d, sideField);
        if (!finite(coverField))
            return;
        // The upper limit exists only when the side is itself usable: with b = 400, cx must lie
        // strictly between 0 and 200. Otherwise just the sign of the cover is tested, so no
        // message quotes half of an invalid side.
        if (std::isfinite(side) && side > 0) {
            if (!(c > 0 && c < side / 2))
                reasons.push_back(
                    message(coverField, "harus lebih besar dari 0 dan lebih kecil dari " +
                                            std::string(fieldName(sideField)) + "/2 (" +
                                            shortestText(side / 2) + " mm)."));
        } else if (!(c > 0)) {
            reasons.push_back(message(coverField, "harus lebih besar dari 0."));
        }
    };
    cover(Field::cx, Field::b);
    cover(Field::cy, Field::h);
    for (Field f : {Field::phiKolom, Field::phiBalok}) {
        if (finite(f) && !(field(d, f) > 0 && field(d, f) <= 1))
            reasons.push_back(message(f, "harus lebih besar dari 0 dan paling besar 1."));
    }
    // A bar whose half diameter exceeds its cover sticks out of the section.
    for (Field coverField : {Field::cx, Field::cy}) {
        const double c = field(d, coverField);
        // Equality passes: a diameter of 100 with a cover of 50 just touches the face. Each cover
        // is tested separately, so dia can be reported twice.
        if (finite(Field::dia) && d.dia > 0 && finite(coverField) && c > 0 && d.dia / 2 > c)
            reasons.push_back(message(
                Field::dia, "setengahnya (" + shortestText(d.dia / 2) + " mm) melebihi " +
                                std::string(fieldName(coverField)) + " (" + shortestText(c) +
                                " mm): tulangan menonjol keluar penampang."));
    }
    if (finite(Field::nx) && !isWholeBetween(d.nx, 2, MAX_NX))
        reasons.push_back(message(Field::nx, wholeRange(2, MAX_NX)));
    if (finite(Field::ny) && !isWholeBetween(d.ny, 2, MAX_LAPIS))
        reasons.push_back(message(Field::ny, wholeRange(2, MAX_LAPIS)));
    if (finite(Field::nTambahan) && !isWholeBetween(d.nTambahan, 0, MAX_TAMBAHAN))
        reasons.push_back(message(Field::nTambahan, wholeRange(0, MAX_TAMBAHAN)));
    return reasons;
}

// Builds the section from the inputs; a caller that already holds one can use the other overload.
std::vector<std::string> checkWarnings(const DataKolom& d) {
    return checkWarnings(sectionOf(d), d);
}

std::vector<std::string> checkWarnings(const Section& s, const DataKolom& d) {
    std::vector<std::string> warnings;
    // rho is in percent, and exactly 1 or 8 gives no warning.
    const double rho = derivedQuantities(s, d).rho;
    if (std::isfinite(rho) && (rho < 1 || rho > 8)) {
        warnings.push_back("rasio tulangan \u03C1 = " + fixedText(rho, 2) +
                           " % di luar 1\u20138 %");
    }
    // The clear distance between neighbouring bars of a row and of a column, from the
    // inputs: the difference of two bar centres would not keep the message's digits.
    auto spacing = [&](Field side, Field cover, Field count, const char* direction) {
        const double n = field(d, count);
        // n bars leave n − 1 gaps between the outermost centres. With b = 400, cx = 50, nx = 4 and
        // dia = 22 the clear distance is 300 / 3 − 22 = 78 mm. A count of 1 divides by zero, and
        // the finite test below then drops the result. Bars that just touch, at 0, give no
        // warning.
        const double clear = (field(d, side) - 2 * field(d, cover)) / (n - 1) - d.dia;
        if (std::isfinite(clear) && clear < 0)
            warnings.push_back("jarak bersih tulangan " + std::string(direction) + " negatif (" +
                               fixedText(clear, 1) + " mm): batang saling menumpuk");
    };
    spacing(Field::b, Field::cx, Field::nx, "arah-x");
    spacing(Field::h, Field::cy, Field::ny, "arah-y");
    return warnings;
}

} // namespace kolom
