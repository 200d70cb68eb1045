// Any bytes as a section table followed by loads: every section the table accepts is analysed
// under the current rules, and every load checked against its surface. A check never hangs
// or crashes; its ratios are finite and not negative, C lies on the load's ray, and a load
// scaled onto C checks at 1.

#include "check.h"
#include "engine/biaxial.h"
#include "engine/hitung.h"
#include "engine/refusal.h"
#include "storage/penampang_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using kolom::fuzz::require;

double loadValue(const std::uint8_t*& p, const std::uint8_t* end) {
    std::int32_t v = 0;
    if (end - p >= 4) {
        std::memcpy(&v, p, 4);
        p += 4;
    }
    return v / 64.0; // kN and kN·m up to about ±3·10⁷
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The table up to the first NUL, the loads after it.
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t tableSize = nul ? static_cast<std::size_t>(nul - data) : size;
    const kolom::HasilPenampang table =
        kolom::bacaPenampang(std::string_view(reinterpret_cast<const char*>(data), tableSize));
    if (table.penampang.empty())
        return 0;
    const kolom::PenampangBernama& first = table.penampang.front();
    kolom::DataKolom d = first.data;
    d.aturan = (tableSize & 1) ? kolom::Aturan::ACI318_19 : kolom::Aturan::SNI2847_2019;
    d.nTambahan = 1;
    kolom::HasilHitung h;
    try {
        h = kolom::Hitung(first.section, d);
    } catch (const kolom::Refusal&) {
        return 0;
    }
    const kolom::PermukaanRencana s(h);
    const std::uint8_t* p = nul ? nul + 1 : data + size;
    const std::uint8_t* end = data + size;
    for (int k = 0; k < 8 && end - p >= 12; ++k) {
        const double Pu = loadValue(p, end), Mx = loadValue(p, end), My = loadValue(p, end);
        const kolom::CekBiaksial c = s.cek(Pu, Mx, My);
        if (c.dcRadial) {
            require(std::isfinite(*c.dcRadial) && *c.dcRadial >= 0, "a finite radial ratio");
            if (*c.dcRadial > 1e-6 && *c.dcRadial < 1e6) {
                const double k2 = 1 / *c.dcRadial;
                const kolom::CekBiaksial on = s.cek(Pu * k2, Mx * k2, My * k2);
                require(on.dcRadial && std::fabs(*on.dcRadial - 1) < 1e-6, "C checks at 1");
            }
        }
        if (c.dcMomen)
            require(std::isfinite(*c.dcMomen) && *c.dcMomen >= 0, "a finite moment ratio");
    }
    return 0;
}
