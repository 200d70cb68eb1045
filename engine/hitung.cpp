#include "engine/hitung.h"

#include "engine/domain.h"
#include "engine/refusal.h"

#include <cmath>

namespace kolom {

namespace {

// The section's forces come from these inputs alone; the message names them all.
Refusal overflow() {
    return Refusal({"Hasil perhitungan melampaui jangkauan bilangan: periksa " +
                    std::string(fieldLabel(Field::b)) + ", " + std::string(fieldLabel(Field::h)) +
                    ", " + std::string(fieldLabel(Field::dia)) + ", " +
                    std::string(fieldLabel(Field::fy)) + " dan " +
                    std::string(fieldLabel(Field::fc)) + "."});
}

void requireUsable(const HasilHitung& r) {
    bool ok = std::isfinite(r.derived.Po) && std::isfinite(r.derived.Ast) &&
              std::isfinite(r.derived.rho) && std::isfinite(r.Pbatas);
    for (const KurvaRow& k : r.Kurva)
        ok = ok && std::isfinite(k.Pn) && std::isfinite(k.Mn);
    for (const SolvedPoint& p : r.points) {
        ok = ok && std::isfinite(p.solution.Cc) && std::isfinite(p.solution.c);
        for (const LayerResult& l : p.solution.layers)
            ok = ok && std::isfinite(l.regLapis) && std::isfinite(l.gayaLapis);
    }
    if (!ok)
        throw overflow();
    // The nominal curve is finite, so only a reduction factor can overflow the reduced one.
    for (const KurvaRRow& k : r.KurvaR) {
        if (!std::isfinite(k.phiPn) || !std::isfinite(k.phiMn)) {
            const Field factor = std::fabs(r.data.phiKolom) >= std::fabs(r.data.phiBalok)
                                     ? Field::phiKolom
                                     : Field::phiBalok;
            throw Refusal({std::string(fieldLabel(factor)) +
                           ": terlalu besar: hasil kalinya dengan Pn atau Mn melampaui jangkauan "
                           "bilangan."});
        }
    }
}

} // namespace

double phiLama(double P, double Pbatas, const DataKolom& d) noexcept {
    if (P > Pbatas)
        return d.phiKolom;
    if (P > 0)
        return d.phiBalok - ((d.phiBalok - d.phiKolom) / Pbatas) * P;
    return d.phiBalok;
}

HasilHitung Hitung(const DataKolom& d) {
    if (std::vector<std::string> reasons = checkDomain(d); !reasons.empty())
        throw Refusal(std::move(reasons));

    HasilHitung r;
    r.data = d;
    r.layers = LayerTul_Rodidize(d);
    r.derived = derivedQuantities(d);
    const Derived& q = r.derived;
    r.nTambahan = static_cast<int>(d.nTambahan);
    const int n = r.nTambahan;
    const double rr = d.nTambahan;
    r.nTitik = 5 + 2 * n;

    // Rows in N and N·mm while the points are solved.
    r.Kurva.assign(static_cast<std::size_t>(r.nTitik), KurvaRow{});
    auto row = [&](int k) -> KurvaRow& { return r.Kurva[static_cast<std::size_t>(k - 1)]; };
    auto solved = [&](int k, JenisTitik kind, Solution s, const char* label) {
        row(k) = KurvaRow{s.Pn, s.Mn, label};
        r.points.push_back(SolvedPoint{k, kind, std::move(s)});
    };
    r.points.reserve(static_cast<std::size_t>(3 + 2 * n));
    auto cariM = [&](double P) {
        if (!std::isfinite(P))
            throw overflow();
        return iterasi_cariM(P, d, r.layers);
    };

    row(1) = KurvaRow{q.Po, 0, "Pn0"};
    solved(2, JenisTitik::PnMax, cariM(q.PnMax), "PnMax dan Mn e-min");
    Solution balans = Hitung_Balans(d, r.layers);
    const double Pnb = balans.Pn;
    r.Mnb = balans.Mn;
    solved(3 + n, JenisTitik::Balans, std::move(balans), "Kondisi Balans");
    if (n > 0) {
        const double step = (q.PnMax - Pnb) / (rr + 1);
        for (int i = 1; i <= n; ++i) {
            const double P = q.PnMax - i * step;
            solved(2 + i, JenisTitik::Tekan, cariM(P), "--");
        }
        const double stepTarik = Pnb / (rr + 1);
        for (int i = 1; i <= n; ++i) {
            const double P = Pnb - i * stepTarik;
            solved(3 + n + i, JenisTitik::Tarik, cariM(P), "++");
        }
    }
    solved(4 + 2 * n, JenisTitik::BalokMurni, cariM(0), "Balok Murni");
    row(5 + 2 * n) = KurvaRow{-q.Ast * d.fy, 0, "Full tarik"};

    for (KurvaRow& k : r.Kurva) {
        k.Pn = k.Pn / 1000;
        k.Mn = k.Mn / 1000000;
    }

    r.Pbatas = ((0.1 * d.fc) * q.Ag) / 1000;
    r.Pnb = row(3 + n).Pn;
    if (r.Pbatas > r.Pnb)
        r.Pbatas = r.Pnb;

    r.KurvaR.reserve(r.Kurva.size());
    for (const KurvaRow& k : r.Kurva) {
        const double phi = phiLama(k.Pn, r.Pbatas, d);
        r.KurvaR.push_back(KurvaRRow{k.Pn * phi, k.Mn * phi, phi});
    }
    requireUsable(r);
    return r;
}

} // namespace kolom
