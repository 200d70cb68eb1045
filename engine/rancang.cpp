#include "engine/rancang.h"

#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/cek.h"
#include "engine/domain.h"
#include "engine/geometri.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "engine/section.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>
#include <utility>

namespace kolom {

namespace {

constexpr double TAK_HINGGA = std::numeric_limits<double>::infinity();

// A missing ratio counts as infinite, so such rows rank behind those with a finite one.
double dcOf(const BarisRancang& r) noexcept {
    return r.dcMaks ? *r.dcMaks : TAK_HINGGA;
}

// Proportional to Ast, exact for whole diameters: the rank's first key.
double luasRelatif(int jumlah, double dia) noexcept {
    return jumlah * (dia * dia);
}

int jumlahBatang(const TataTulangan& t) noexcept {
    return t.n > 0 ? t.n : 2 * t.nx + 2 * (t.ny - 2);
}

// The slack is relative to the limit, so a value that misses it by rounding alone still passes;
// this form expects limits that are not negative.
bool paling(double value, double limit) noexcept {
    return value <= limit * (1 + TOLERANSI_BATAS);
}

bool sedikitnya(double value, double limit) noexcept {
    return value >= limit * (1 - TOLERANSI_BATAS);
}

// The order of the enumeration: the rank order without the D/C.
bool urutCalon(const TataTulangan& a, const TataTulangan& b) noexcept {
    const int na = jumlahBatang(a);
    const int nb = jumlahBatang(b);
    const double ka = luasRelatif(na, a.dia);
    const double kb = luasRelatif(nb, b.dia);
    if (ka != kb)
        return ka < kb;
    if (na != nb)
        return na < nb;
    if (a.dia != b.dia)
        return a.dia < b.dia;
    return a.nx < b.nx;
}

// Whether no layout after b in the enumeration can rank before a.
bool tidakTerlampaui(const BarisRancang& a, const TataTulangan& b) noexcept {
    const double ka = luasRelatif(a.jumlah, a.tata.dia);
    const int nb = jumlahBatang(b);
    const double kb = luasRelatif(nb, b.dia);
    return kb > ka || (kb == ka && nb > a.jumlah);
}

// The settings that magnify, if any.
std::optional<Kelangsingan> aktif(const std::optional<Kelangsingan>& s) {
    // Inactive settings become empty, so the checkers need to test only for presence.
    return s && s->aktif ? s : std::nullopt;
}

// The circle's own inputs; its b, h, cx and cy are not read.
std::vector<std::string> periksaBulat(const PenampangBulat& s) {
    std::vector<std::string> reasons;
    if (!(std::isfinite(s.D) && s.D > 0))
        reasons.push_back("D (diameter penampang bulat, mm): harus lebih besar dari 0.");
    else if (!(std::isfinite(s.selimut) && s.selimut > 0 && s.selimut < s.D / 2))
        reasons.push_back("selimut (dari muka ke pusat tulangan, mm): harus lebih besar dari 0 "
                          "dan lebih kecil dari D/2 (" +
                          shortestText(s.D / 2) + " mm).");
    return reasons;
}

void periksaMasukan(const PermintaanRancang& p) {
    std::vector<std::string> reasons;
    DataKolom d = p.data;
    if (p.bulat) {
        // A square round the circle stands in for the rectangle's fields in the domain.
        const double D = std::isfinite(p.bulat->D) && p.bulat->D > 0 ? p.bulat->D : 1;
        d.b = d.h = D;
        d.cx = d.cy = D / 4;
    }
    // The domain of everything but the layout, which the search chooses.
    d.dia = std::min(d.cx, d.cy);
    d.nx = 2;
    d.ny = 2;
    if (!(d.dia > 0))
        d.dia = 1;
    reasons = checkDomain(d);
    if (p.bulat) {
        const std::vector<std::string> bulat = periksaBulat(*p.bulat);
        reasons.insert(reasons.end(), bulat.begin(), bulat.end());
    }
    if (p.diameter.empty())
        reasons.push_back("Diameter tulangan: daftarnya kosong.");
    for (double dia : p.diameter)
        if (!(std::isfinite(dia) && dia > 0))
            reasons.push_back("Diameter tulangan: harus lebih besar dari 0, bukan " +
                              shortestText(dia) + ".");
    for (std::size_t i = 0; i < p.beban.size(); ++i) {
        const Load& b = p.beban[i];
        for (auto [name, v] : {std::pair{"Pu", b.Pu}, {"Mux", b.Mux}, {"Muy", b.Muy}})
            if (!std::isfinite(v))
                reasons.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                  "\"): " + name + " harus berupa bilangan terhingga.");
    }
    if (!reasons.empty())
        throw Refusal(std::move(reasons));
}

// Keeps at most JUMLAH_PILIHAN rows in the order `before`.
template <class Before>
void sisipkan(std::vector<BarisRancang>& rows, BarisRancang row, Before before) {
    // Needs rows already sorted by the same order. A new row goes after its equals, so on a tie
    // the layout found first stays ahead; a row that would land past the end of a full list is
    // dropped.
    const auto at = std::upper_bound(rows.begin(), rows.end(), row, before);
    if (at == rows.end() && rows.size() >= JUMLAH_PILIHAN)
        return;
    rows.insert(at, std::move(row));
    if (rows.size() > JUMLAH_PILIHAN)
        rows.pop_back();
}

} // namespace

DataKolom denganTata(DataKolom d, const TataTulangan& t) noexcept {
    d.dia = t.dia;
    d.nx = t.nx;
    d.ny = t.ny;
    return d;
}

double jarakBersih(double side, double cover, int n, double dia) noexcept {
    // Covers are taken to the bar centres, and n bars leave n - 1 gaps: side 400, cover 50, 4 bars
    // of 20 mm give 300/3 - 20 = 80 mm. n must be at least 2.
    return (side - 2 * cover) / (n - 1) - dia;
}

double jarakBersihMin(double dia) noexcept {
    return std::max(JARAK_BERSIH_MIN, FAKTOR_JARAK_DIA * dia);
}

Kelayakan kelayakan(const DataKolom& section, const TataTulangan& t) noexcept {
    Kelayakan k;
    k.jumlah = t.nx >= 2 && t.nx <= MAX_NX && t.ny >= 2 && t.ny <= MAX_LAPIS;
    k.selimut = section.cx > t.dia / 2 && section.cy > t.dia / 2;
    const double least = jarakBersihMin(t.dia);
    // The count verdict comes first so that a single bar never reaches the division by n - 1.
    k.jarakX = k.jumlah && sedikitnya(jarakBersih(section.b, section.cx, t.nx, t.dia), least);
    k.jarakY = k.jumlah && sedikitnya(jarakBersih(section.h, section.cy, t.ny, t.dia), least);
    const double rho = derivedQuantities(denganTata(section, t)).rho;
    k.rho = sedikitnya(rho, RHO_MIN) && paling(rho, RHO_MAKS);
    return k;
}

namespace {

// The bar sizes of a search once each, rising; a size that is no positive number is none.
std::vector<double> ukuranBatang(const std::vector<double>& diameter) {
    std::vector<double> sizes;
    for (double dia : diameter)
        if (std::isfinite(dia) && dia > 0)
            sizes.push_back(dia);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

} // namespace

std::vector<TataTulangan> calonTata(const DataKolom& section, const std::vector<double>& diameter) {
    std::vector<TataTulangan> out;
    for (double dia : ukuranBatang(diameter)) {
        // The clear spacing shrinks as bars are added: the first miss ends each count.
        for (int nx = 2; nx <= MAX_NX; ++nx) {
            const Kelayakan kx = kelayakan(section, {dia, nx, 2});
            if (!kx.selimut || !kx.jarakX)
                break;
            for (int ny = 2; ny <= MAX_LAPIS; ++ny) {
                const TataTulangan t{dia, nx, ny};
                const Kelayakan k = kelayakan(section, t);
                if (!k.jarakY)
                    break;
                if (k.layak())
                    out.push_back(t);
            }
        }
    }
    std::sort(out.begin(), out.end(), urutCalon);
    return out;
}

double jarakBersihCincin(double D, double selimut, int n, double dia) noexcept {
    const double R = D / 2 - selimut;
    return 2 * R * std::sin(PI / n) - dia;
}

Section sectionTata(const PenampangBulat& s, const TataTulangan& t) {
    return sectionBulat(s.D, s.selimut, t.dia, t.n, s.sengkang);
}

KelayakanBulat kelayakanBulat(const PenampangBulat& s, const TataTulangan& t) {
    KelayakanBulat k;
    k.jumlah = t.n >= MIN_BATANG_BULAT;
    k.selimut = s.selimut > t.dia / 2;
    k.jarak = k.jumlah &&
              sedikitnya(jarakBersihCincin(s.D, s.selimut, t.n, t.dia), jarakBersihMin(t.dia));
    if (k.jumlah) {
        const SifatPenampang p = sifatPenampang(sectionTata(s, t));
        const double rho = (p.Ast / p.Ag) * 100;
        k.rho = sedikitnya(rho, RHO_MIN) && paling(rho, RHO_MAKS);
    }
    return k;
}

std::vector<TataTulangan> calonTataBulat(const PenampangBulat& s,
                                         const std::vector<double>& diameter) {
    std::vector<TataTulangan> out;
    for (double dia : ukuranBatang(diameter)) {
        // The spacing shrinks as bars are added: the first miss ends the count.
        for (int n = MIN_BATANG_BULAT;; ++n) {
            const TataTulangan t{dia, 0, 0, n};
            const KelayakanBulat k = kelayakanBulat(s, t);
            if (!k.selimut || !k.jarak)
                break;
            if (k.layak())
                out.push_back(t);
        }
    }
    std::sort(out.begin(), out.end(), urutCalon);
    return out;
}

// Uses the keys of urutCalon with the demand ratio placed before the diameter. Two missing ratios
// compare as equal and fall through to the last keys.
bool lebihBaik(const BarisRancang& a, const BarisRancang& b) noexcept {
    const double ka = luasRelatif(a.jumlah, a.tata.dia);
    const double kb = luasRelatif(b.jumlah, b.tata.dia);
    if (ka != kb)
        return ka < kb;
    if (a.jumlah != b.jumlah)
        return a.jumlah < b.jumlah;
    if (dcOf(a) != dcOf(b))
        return dcOf(a) < dcOf(b);
    if (a.tata.dia != b.tata.dia)
        return a.tata.dia < b.tata.dia;
    return a.tata.nx < b.tata.nx;
}

bool kurangBerlebih(const BarisRancang& a, const BarisRancang& b) noexcept {
    if (dcOf(a) != dcOf(b))
        return dcOf(a) < dcOf(b);
    return lebihBaik(a, b);
}

namespace {

// One layout computed and its loads checked, up to the first ratio above `batas`.
struct Nilai {
    bool dihitung = false; // the analysis solved the layout
    bool keluar = false;   // a ratio above the bound stopped the check
    // Starts below any ratio so that the first load always registers; with no loads it stays there
    // and exceeds no bound.
    double terbesar = -TAK_HINGGA;
    std::size_t kritis = 0;
    bool tanpaTitik = false; // the largest ratio is a load whose ray meets no boundary
    Derived derived;
};

// Why no layout of the search can be computed; empty when they can.
std::optional<std::string> tidakDapatDihitung(const PermintaanRancang& p) {
    if (p.bulat && p.data.aturan == Aturan::Lama)
        return "Aturan lama hanya untuk penampang persegi; pilih SNI 2847:2019 atau ACI 318-19 "
               "untuk mencari tata letak penampang bulat.";
    return std::nullopt;
}

HasilHitung hitungTata(const PermintaanRancang& p, const TataTulangan& t) {
    if (p.bulat)
        return Hitung(sectionTata(*p.bulat, t), p.data);
    return Hitung(denganTata(p.data, t));
}

Nilai nilai(const PermintaanRancang& p, const TataTulangan& t, bool biaksial, double batas,
            std::size_t curiga) {
    Nilai v;
    HasilHitung hasil;
    try {
        hasil = hitungTata(p, t);
    } catch (const Refusal&) {
        return v; // a layout the analysis cannot solve is never offered
    }
    v.dihitung = true;
    v.derived = hasil.derived;
    const Pemeriksa cek(std::move(hasil), aktif(p.kelangsingan), biaksial);
    const std::vector<Load>& loads = p.beban;
    for (std::size_t n = 0; n < loads.size(); ++n) {
        const std::size_t j = n == 0 ? curiga : (n <= curiga ? n - 1 : n);
        const std::optional<double> r = cek.periksa(loads[j]).cek.dcRadial;
        const double dc = r ? *r : TAK_HINGGA;
        if (dc > v.terbesar || (dc == v.terbesar && j < v.kritis)) {
            v.terbesar = dc;
            v.kritis = j;
            v.tanpaTitik = !r;
        }
        if (dc > batas) {
            v.keluar = true;
            break;
        }
    }
    return v;
}

std::size_t jumlahUtas(unsigned diminta) {
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // thread.
    const unsigned n = diminta > 0 ? diminta : std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(n, 1, MAX_UTAS);
}

} // namespace

namespace {

HasilRancang cari(const PermintaanRancang& permintaan, bool biaksial,
                  const KemajuanRancang& kemajuan) {
    periksaMasukan(permintaan);
    // Said at once: a layout the analysis refuses would only be left out, unseen.
    if (const std::optional<std::string> tidak = tidakDapatDihitung(permintaan))
        throw Refusal({*tidak});
    const std::vector<Load>& loads = permintaan.beban;
    const std::vector<TataTulangan> calon =
        permintaan.bulat ? calonTataBulat(*permintaan.bulat, permintaan.diameter)
                         : calonTata(permintaan.data, permintaan.diameter);
    const std::size_t utas = jumlahUtas(permintaan.utas);

    HasilRancang out;
    out.calon = calon.size();
    std::vector<BarisRancang> aman;
    std::vector<BarisRancang> lebih;
    // The load that stopped the last layout: checked first, it stops the next one soonest.
    std::size_t curiga = 0;
    const double batasAman = 1 + TOLERANSI_RASIO;
    // A ratio above this keeps a layout out of both lists. It only tightens as the
    // search goes on, so a layout stopped by an earlier bound is out by the later too.
    auto batasKini = [&] {
        if (!aman.empty())
            return batasAman;
        if (lebih.size() >= JUMLAH_PILIHAN)
            return std::max(batasAman, dcOf(lebih.back()));
        return TAK_HINGGA;
    };
    // Enumerated in rank order without the D/C: once ten carry every load, a layout
    // heavier than the tenth cannot enter, nor can any after it.
    auto selesai = [&](std::size_t i) {
        return aman.size() >= JUMLAH_PILIHAN && tidakTerlampaui(aman.back(), calon[i]);
    };

    // A few layouts at a time on as many threads, taken in order as if one by one: the
    // result is that of the plain sequence, whatever the number of threads.
    std::vector<Nilai> nilaiKelompok(utas);
    bool berhenti = false;
    for (std::size_t i = 0; i < calon.size() && !berhenti;) {
        if (selesai(i))
            break;
        const std::size_t akhir = std::min(calon.size(), i + utas);
        const double batas = batasKini();
        std::vector<std::exception_ptr> galat(akhir - i);
        {
            std::vector<std::thread> pekerja;
            auto kerja = [&](std::size_t k) {
                try {
                    nilaiKelompok[k - i] = nilai(permintaan, calon[k], biaksial, batas, curiga);
                } catch (...) {
                    galat[k - i] = std::current_exception();
                }
            };
            for (std::size_t k = i + 1; k < akhir; ++k)
                pekerja.emplace_back(kerja, k);
            kerja(i);
            for (std::thread& t : pekerja)
                t.join();
        }
        for (const std::exception_ptr& e : galat)
            if (e)
                std::rethrow_exception(e);

        for (std::size_t k = i; k < akhir; ++k) {
            if (selesai(k)) {
                berhenti = true;
                break;
            }
            const Nilai& v = nilaiKelompok[k - i];
            if (v.dihitung) {
                ++out.dihitung;
                if (v.keluar || v.terbesar > batasKini()) {
                    curiga = v.kritis;
                } else {
                    BarisRancang row;
                    row.tata = calon[k];
                    row.jumlah = static_cast<int>(v.derived.nTul);
                    row.Ast = v.derived.Ast;
                    row.rho = v.derived.rho;
                    if (loads.empty())
                        row.dcMaks = 0;
                    else if (!v.tanpaTitik)
                        row.dcMaks = v.terbesar;
                    row.bebanKritis = v.kritis;
                    row.aman = row.dcMaks && *row.dcMaks <= batasAman;
                    if (row.aman) {
                        sisipkan(aman, std::move(row), lebihBaik);
                        lebih.clear();
                    } else if (aman.empty()) {
                        curiga = v.kritis;
                        sisipkan(lebih, std::move(row), kurangBerlebih);
                    }
                }
            }
            if (kemajuan && !kemajuan(k + 1, calon.size())) {
                out.dibatalkan = true;
                berhenti = true;
                break;
            }
        }
        i = akhir;
    }

    out.adaAman = !aman.empty();
    out.baris = out.adaAman ? std::move(aman) : std::move(lebih);
    if (kemajuan && !out.dibatalkan)
        kemajuan(calon.size(), calon.size());
    return out;
}

} // namespace

bool adaMomenY(const std::vector<Load>& beban) noexcept {
    return std::any_of(beban.begin(), beban.end(), [](const Load& b) { return b.Muy != 0; });
}

HasilRancang rancang(const PermintaanRancang& permintaan, const KemajuanRancang& kemajuan) {
    // A circle's loads are magnified about both axes, as a biaxial list's are.
    const bool biaksial =
        permintaan.biaksial || adaMomenY(permintaan.beban) || permintaan.bulat.has_value();
    if (biaksial || permintaan.utas != 0)
        return cari(permintaan, biaksial, kemajuan);
    // A uniaxial layout takes a fraction of a millisecond: threads would cost more than they save.
    PermintaanRancang satu = permintaan;
    satu.utas = 1;
    return cari(satu, biaksial, kemajuan);
}

} // namespace kolom
