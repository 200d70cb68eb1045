// Any bytes as "beban.csv" → the load list → the file written again → read back the
// same; every accepted load checked against the worked example's design boundary,
// under the legacy rules and under SNI 2847:2019, whose answers must be consistent
// with each other and with the verdict; and its moment magnified for a slender column,
// never below 1 nor a division by zero.

#include "check.h"
#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"
#include "fixtures.h"
#include "storage/beban_file.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kolom::fuzz::require;

const kolom::KurvaRencana& worked() {
    static const kolom::HasilHitung h = kolom::Hitung(kolom::testing::workedExample());
    static const kolom::KurvaRencana k(h);
    return k;
}

// The same column under a current rule set: φ from the strain, steps in the boundary.
const kolom::KurvaRencana& workedSni() {
    static const kolom::HasilHitung h = [] {
        kolom::DataKolom d = kolom::testing::workedExample();
        d.aturan = kolom::Aturan::SNI2847_2019;
        d.phiBalok = 0.9;
        return kolom::Hitung(d);
    }();
    static const kolom::KurvaRencana k(h);
    return k;
}

void checkLoad(const kolom::Beban& b, const kolom::KurvaRencana& k) {
    const kolom::CekBeban c = k.cek(b.Pu, b.Mu);
    if (c.dcRadial) {
        require(std::isfinite(*c.dcRadial) || std::fabs(b.Pu) + std::fabs(b.Mu) > 1e300,
                "a finite radial ratio");
        require(*c.dcRadial >= 0, "a radial ratio not below 0");
        require(c.aman == (*c.dcRadial <= 1 + kolom::TOLERANSI_RASIO), "verdict of the ratio");
    } else {
        require(!c.aman, "no ratio, not safe");
    }
    require(c.phiPnC.has_value() == c.phiMnC.has_value(), "both coordinates of C");
    if (c.phiPnC) {
        // C lies on the ray through the load, within the boundary's extent.
        const double cross = *c.phiMnC * b.Pu - *c.phiPnC * std::fabs(b.Mu);
        const double scale =
            (std::fabs(*c.phiMnC) + std::fabs(*c.phiPnC)) * (std::fabs(b.Pu) + std::fabs(b.Mu));
        require(std::fabs(cross) <= 1e-9 * scale, "C on the ray");
        require(*c.phiPnC <= k.phiPnMax() * (1 + 1e-12) &&
                    *c.phiPnC >= k.phiPnTarik() * (1 + 1e-12),
                "C between the tension end and the cap");
    }
    const bool inRange = b.Pu <= k.phiPnMax() && b.Pu >= k.phiPnTarik();
    require(c.phiMnPu.has_value() == inRange, "a design moment exactly within the load range");
    if (c.dcAksial && c.dcRadial && std::isfinite(*c.dcRadial))
        require((*c.dcAksial <= 1 + 1e-7) == (*c.dcRadial <= 1 + 1e-7) ||
                    std::fabs(*c.dcAksial - 1) < 1e-6 || std::fabs(*c.dcRadial - 1) < 1e-6,
                "both ratios on the same side of 1");
}

const kolom::PermukaanRencana& workedSurface() {
    static const kolom::PermukaanRencana s(kolom::Hitung(kolom::testing::workedExample()));
    return s;
}

// A load with a moment about y against the biaxial surface: the same consistency.
void checkBiaxial(const kolom::Beban& b) {
    const kolom::PermukaanRencana& s = workedSurface();
    const kolom::CekBiaksial c = s.cek(b.Pu, b.Mu, b.Muy);
    const double M = std::hypot(b.Mu, b.Muy);
    if (c.dcRadial) {
        require(std::isfinite(*c.dcRadial) || std::fabs(b.Pu) + M > 1e300,
                "a finite biaxial radial ratio");
        require(*c.dcRadial >= 0, "a biaxial radial ratio not below 0");
        require(c.aman == (*c.dcRadial <= 1 + kolom::TOLERANSI_RASIO), "biaxial verdict");
    } else {
        require(!c.aman, "no biaxial ratio, not safe");
    }
    if (c.phiPnC) {
        require(c.phiMnxC && c.phiMnyC, "all coordinates of C");
        const double Mc = std::hypot(*c.phiMnxC, *c.phiMnyC);
        const double cross = Mc * b.Pu - *c.phiPnC * M;
        const double scale = (Mc + std::fabs(*c.phiPnC)) * (std::fabs(b.Pu) + M);
        require(std::fabs(cross) <= 1e-9 * scale, "biaxial C on the ray");
        require(*c.phiPnC <= s.phiPnMax() * (1 + 1e-12) &&
                    *c.phiPnC >= s.phiPnTarik() * (1 + 1e-12),
                "biaxial C between the tension end and the cap");
    }
    const bool inRange = b.Pu <= s.phiPnMax() && b.Pu >= s.phiPnTarik();
    require(c.phiMnPu.has_value() == inRange, "a biaxial design moment within the load range");
}

// The load's magnification about x for a column 9 m long: δ at least 1 and Mc finite,
// or unstable with neither.
void checkSlender(const kolom::Beban& b) {
    kolom::Kelangsingan s;
    s.aktif = true;
    s.lu = 9000;
    kolom::Load l;
    l.Pu = b.Pu;
    l.Mux = b.Mu;
    l.M1x = b.M1x;
    l.betaDns = b.betaDns;
    const kolom::PembesaranBeban p =
        kolom::perbesarBeban(s, kolom::testing::workedExample(), l, false);
    require(p.x.stabil == p.x.delta.has_value() && p.x.stabil == p.x.Mc.has_value(),
            "a stable load has δ and Mc");
    if (p.x.delta) {
        require(*p.x.delta >= 1 && !std::isnan(*p.x.delta), "δ at least 1");
        require(std::fabs(*p.x.Mc) >= std::fabs(b.Mu) || std::isinf(*p.x.Mc),
                "Mc not below the given moment");
    }
    require(p.x.stabil || b.Pu >= 0.75 * p.x.Pc, "unstable only at or above 0.75·Pc");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const kolom::BebanParse p = kolom::parseBebanCsv(bytes);
    require(p.errors.empty() || p.loads.empty(), "a refused file gives no loads");
    for (const std::string& e : p.errors)
        require(e.rfind("baris ", 0) == 0 || e.rfind("… dan ", 0) == 0, "a reason names its line");
    if (!p.errors.empty())
        return 0;
    const std::string written = kolom::renderBebanCsv(p.loads);
    const kolom::BebanParse back = kolom::parseBebanCsv(written);
    require(back.errors.empty(), "the written file reads back");
    require(back.loads.size() == p.loads.size(), "as many loads read back");
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        require(back.loads[i].nama == p.loads[i].nama, "name read back");
        require(back.loads[i].Pu == p.loads[i].Pu && back.loads[i].Mu == p.loads[i].Mu &&
                    back.loads[i].Muy == p.loads[i].Muy,
                "numbers read back");
        require(back.loads[i].M1x == p.loads[i].M1x && back.loads[i].M1y == p.loads[i].M1y &&
                    back.loads[i].betaDns == p.loads[i].betaDns,
                "slenderness columns read back");
        if (i < 64) {
            checkLoad(p.loads[i], worked());
            checkLoad(p.loads[i], workedSni());
            checkSlender(p.loads[i]);
            if (p.adaMuy)
                checkBiaxial(p.loads[i]);
        }
    }
    return 0;
}
