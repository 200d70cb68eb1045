/*
 * Checks a project's loads column by column and turns the results into files. runProyek drives the
 * run: it loads the folder, lets periksaProyek build one checker per used section type and then
 * check the columns on threads, and has the CSV functions format the stored results. Results go
 * into slots fixed by row or column index, so their order does not depend on the scheduling. The
 * files go to replaceAllOrNothing in one call, after the steps that can refuse.
 */
#include "app/proyek.h"

#include "app/load_check.h"
#include "engine/cek.h"
#include "engine/refusal.h"
#include "report/csv.h"
#include "storage/beban_file.h"
#include "storage/file_io.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

namespace kolom {

namespace {

// M2 is the end moment of larger magnitude; M1 the other, signed as the moment
// magnification takes it: negative where both ends bend the column the same way.
void ujungSumbu(double a, double b, double& M2, std::optional<double>& M1) {
    // Ends of 50 and 30 give M2 = 50 and M1 = -30; ends of 40 and -60 give M2 = -60 and M1 = 40.
    // M2 keeps its own sign, and equal magnitudes take the first end.
    const bool aBesar = std::fabs(a) >= std::fabs(b);
    M2 = aBesar ? a : b;
    const double kecil = aBesar ? b : a;
    const bool satuArah = (M2 >= 0) == (kecil >= 0);
    M1 = satuArah ? -std::fabs(kecil) : std::fabs(kecil);
}

// Runs f(i) for i in [0, n) on up to `utas` threads.
template <class F> void paralel(std::size_t n, unsigned utas, F f) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    if (utas == 0)
        utas = std::max(1u, std::thread::hardware_concurrency());
    utas = static_cast<unsigned>(std::min<std::size_t>(utas, n));
    std::atomic<std::size_t> next{0};
    // An index is claimed in one atomic step, so no two threads run the same item, and a slow item
    // holds up just the thread that took it.
    auto kerja = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < n;)
            f(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too. The joins must come before the return: the
    // workers use next and f by reference.
    for (unsigned t = 1; t < utas; ++t)
        pool.emplace_back(kerja);
    kerja();
    for (std::thread& t : pool)
        t.join();
}

std::string kolomNama(const KolomProyek& k) {
    return "lantai \"" + visibleText(k.lantai) + "\" label \"" + visibleText(k.label) + "\"";
}

} // namespace

// Name and Pu come from the row itself, while the moments of a two-ended column come from the rows
// that u names.
Load bebanUjung(const Proyek& p, std::size_t baris, const UjungBeban& u) {
    const BarisGaya& g = p.gaya.baris[baris];
    Load b;
    b.nama = g.nama();
    b.Pu = g.Pu;
    // One row for both ends means there is no second end moment: M1x and M1y stay unset.
    if (u.bawah == u.atas) {
        b.Mux = g.Mux;
        b.Muy = g.Muy;
        return b;
    }
    const BarisGaya& lo = p.gaya.baris[u.bawah];
    const BarisGaya& hi = p.gaya.baris[u.atas];
    ujungSumbu(lo.Mux, hi.Mux, b.Mux, b.M1x);
    ujungSumbu(lo.Muy, hi.Muy, b.Muy, b.M1y);
    return b;
}

HasilProyek periksaProyek(const Proyek& p, unsigned utas, const KemajuanProyek& kemajuan) {
    HasilProyek h;
    const std::size_t nSec = p.penampang.penampang.size();
    h.permukaan.resize(nSec);
    std::vector<std::optional<Pemeriksa>> pemeriksa(nSec);
    // A type no column uses is skipped below, so a refusal it would cause does not stop the run.
    std::vector<char> dipakai(nSec, 0);
    for (std::size_t s : p.penampangKolom)
        dipakai[s] = 1;
    // One list per section, filled without a lock and joined in section order, so the messages
    // read the same for any number of threads.
    std::vector<std::vector<std::string>> salahSec(nSec);
    paralel(nSec, utas, [&](std::size_t s) {
        if (dipakai[s] == 0)
            return;
        const PenampangBernama& sec = p.penampang.penampang[s];
        try {
            pemeriksa[s].emplace(Hitung(sec.section, sec.data));
            // The views and the report draw every type's surface: built here, on the
            // threads over the types, rather than by the first column that needs it.
            h.permukaan[s] = pemeriksa[s]->permukaanBersama();
        } catch (const Refusal& e) {
            for (const std::string& r : e.reasons())
                salahSec[s].push_back("Penampang \"" + visibleText(sec.nama) + "\": " + r);
        } catch (const std::exception& e) {
            // A thread must not let anything escape: the run would end without a word.
            salahSec[s].push_back("Penampang \"" + visibleText(sec.nama) +
                                  "\" tidak dapat dihitung: " + e.what());
        }
    });
    for (auto& v : salahSec)
        h.kesalahan.insert(h.kesalahan.end(), v.begin(), v.end());
    // The second pass dereferences the checkers untested, so it may start only when no section was
    // refused.
    if (!h.kesalahan.empty())
        return h;

    h.cek.resize(p.gaya.baris.size());
    h.ringkasan.resize(p.kolom.size());
    std::vector<std::vector<std::string>> salahKolom(p.kolom.size());
    std::mutex kunciKemajuan;
    std::size_t selesai = 0;
    std::atomic<bool> berhenti{false};
    paralel(p.kolom.size(), utas, [&](std::size_t k) {
        // A stop skips the columns not yet started; one already under way is finished.
        if (berhenti.load())
            return;
        const KolomProyek& kol = p.kolom[k];
        // The table's loads are magnified about both axes, as a biaxial list's.
        const Pemeriksa cek = pemeriksa[p.penampangKolom[k]]->dengan(kol.kelangsingan, true);
        const std::vector<std::size_t>& rows = p.bebanKolom[k];
        // ujung[i] belongs to rows[i]. Without slenderness the list is empty and is not read.
        const std::vector<UjungBeban> ujung =
            kol.kelangsingan.aktif ? ujungBeban(p.gaya, rows) : std::vector<UjungBeban>{};
        RingkasanKolom& r = h.ringkasan[k];
        double terbesar = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::size_t row = rows[i];
            const BarisGaya& g = p.gaya.baris[row];
            try {
                const Load beban = kol.kelangsingan.aktif ? bebanUjung(p, row, ujung[i])
                                                          : Load{{}, g.Pu, g.Mux, g.Muy};
                h.cek[row] = cek.periksa(beban).cek;
            } catch (const Refusal& e) {
                for (const std::string& why : e.reasons())
                    salahKolom[k].push_back("Kolom " + kolomNama(kol) + ", tabel gaya baris " +
                                            std::to_string(g.baris) + ": " + why);
                // A refused load does not end its column: the remaining loads are still checked,
                // so one run reports all the refusals.
                continue;
            } catch (const std::exception& e) {
                salahKolom[k].push_back("Kolom " + kolomNama(kol) + ", tabel gaya baris " +
                                        std::to_string(g.baris) +
                                        ": beban tidak dapat diperiksa: " + e.what());
                continue;
            }
            const CekBiaksial& c = h.cek[row];
            // A ray that meets no boundary is the worst there can be.
            const double dc = c.dcRadial ? *c.dcRadial : std::numeric_limits<double>::infinity();
            // Strictly larger, so the earliest of equal ratios stays critical: 0.80, 0.95, 0.95
            // keeps the second row.
            if (i == 0 || dc > terbesar) {
                terbesar = dc;
                r.kritis = row;
                r.dcMaks = c.dcRadial;
            }
            r.aman = r.aman && c.aman;
        }
        if (kemajuan) {
            // The lock covers both the count and the callback, so the reported numbers rise one by
            // one and no call follows the one that returned false.
            const std::lock_guard<std::mutex> lock(kunciKemajuan);
            if (!berhenti.load() && !kemajuan(++selesai, p.kolom.size()))
                berhenti = true;
        }
    });
    h.dibatalkan = berhenti.load();
    for (auto& v : salahKolom)
        h.kesalahan.insert(h.kesalahan.end(), v.begin(), v.end());
    for (const RingkasanKolom& r : h.ringkasan)
        h.semuaAman = h.semuaAman && r.aman;
    return h;
}

namespace {

// The rows [from, to) of hasil.csv.
std::string hasilBaris(const Proyek& p, const HasilProyek& h, std::size_t from, std::size_t to) {
    CsvWriter csv;
    csv.reserve((to - from) * 130);
    for (std::size_t row = from; row < to; ++row) {
        const BarisGaya& g = p.gaya.baris[row];
        const KolomProyek& k = p.kolom[p.kolomBeban[row]];
        const CekBiaksial& c = h.cek[row];
        csv.row({k.lantai, k.label, k.penampang, g.nama(), g.stationText, csvFixed(g.Pu, 3),
                 csvFixed(g.Mux, 3), csvFixed(g.Muy, 3), csvFixed(c.phiPnC, 2),
                 csvFixed(c.phiMnxC, 2), csvFixed(c.phiMnyC, 2), csvFixed(c.dcRadial, 4),
                 csvFixed(c.phiMnPu, 2), csvFixed(c.dcMomen, 4), c.aman ? "AMAN" : "TIDAK AMAN"});
    }
    return std::move(csv).take();
}

} // namespace

std::string hasilCsv(const Proyek& p, const HasilProyek& h) {
    // Blocks of rows are written on threads and joined in order.
    constexpr std::size_t BLOK = 4096;
    const std::size_t n = std::min(p.gaya.baris.size(), h.cek.size());
    // Rounded up: 10000 rows make 3 blocks, the last holding rows 8192 to 9999.
    std::vector<std::string> blok((n + BLOK - 1) / BLOK);
    // The 0 asks for the machine's own thread count, even when the check itself was limited to
    // fewer.
    paralel(blok.size(), 0, [&](std::size_t b) {
        blok[b] = hasilBaris(p, h, b * BLOK, std::min(n, (b + 1) * BLOK));
    });
    // The added 1 is the line end after the header.
    std::size_t size = std::char_traits<char>::length(HASIL_HEADER) + 1;
    for (const std::string& s : blok)
        size += s.size();
    CsvWriter csv;
    csv.reserve(size);
    csv.header(HASIL_HEADER);
    std::string out = std::move(csv).take();
    for (const std::string& s : blok)
        out += s;
    return out;
}

std::string ringkasanCsv(const Proyek& p, const HasilProyek& h) {
    CsvWriter csv;
    csv.header(RINGKASAN_HEADER);
    for (std::size_t i = 0; i < p.kolom.size() && i < h.ringkasan.size(); ++i) {
        const KolomProyek& k = p.kolom[i];
        const RingkasanKolom& r = h.ringkasan[i];
        // The summary stores just the critical row's index; its combination and station are looked
        // up in the force table here.
        const BarisGaya& g = p.gaya.baris[r.kritis];
        csv.row({k.lantai, k.label, k.penampang, std::to_string(p.bebanKolom[i].size()), g.nama(),
                 g.stationText, csvFixed(r.dcMaks, 4), r.aman ? "AMAN" : "TIDAK AMAN"});
    }
    return std::move(csv).take();
}

ProyekOutcome runProyek(const PermintaanProyek& r) {
    ProyekOutcome out;
    MuatProyek muat = muatProyek(r.folder);
    if (!muat.proyek) {
        out.exitCode = 1;
        out.messages = std::move(muat.kesalahan);
        out.messages.push_back("Tidak ada berkas yang diubah.");
        return out;
    }
    Proyek& p = *muat.proyek;
    out.warnings = p.peringatan;
    HasilProyek h = periksaProyek(p, r.utas, r.kemajuan);
    // Tested before the refusals, since a stopped run may hold some as well; then the cancellation
    // alone is reported.
    if (h.dibatalkan) {
        out.exitCode = 1;
        out.messages = {"Pemeriksaan proyek dibatalkan.", "Tidak ada berkas yang diubah."};
        return out;
    }
    if (!h.kesalahan.empty()) {
        out.exitCode = 1;
        out.messages = batasiKesalahan(std::move(h.kesalahan));
        out.messages.push_back("Tidak ada berkas yang diubah.");
        return out;
    }
    std::vector<FileContent> files = {
        {r.folder / HASIL_FILE_NAME, hasilCsv(p, h)},
        {r.folder / RINGKASAN_FILE_NAME, ringkasanCsv(p, h)},
    };
    // Index 1 is the summary, by the order of the list above. It is copied, as the file still
    // needs its bytes.
    out.keluar = files[1].bytes;
    bool aman = h.semuaAman;
    if (r.rancang) {
        std::vector<std::string> salah;
        bool rancangAman = true;
        std::string csv = rancangProyekCsv(p, r.diameter, rancangAman, salah, out.warnings);
        if (!salah.empty()) {
            out.exitCode = 1;
            out.messages = batasiKesalahan(std::move(salah));
            out.messages.push_back("Tidak ada berkas yang diubah.");
            return out;
        }
        out.keluar = csv;
        files.push_back({r.folder / RANCANG_FILE_NAME, std::move(csv)});
        // With a design asked for, the exit status follows the design instead of the check: a
        // project whose present sections fail can still end with 0.
        aman = rancangAman;
    }
    if (r.xlsx) {
        std::string why;
        std::string bytes = proyekXlsx(p, h, why);
        if (!why.empty()) {
            out.exitCode = 1;
            out.messages = {"Opsi --xlsx: " + why, "Tidak ada berkas yang diubah."};
            return out;
        }
        files.push_back({*r.xlsx, std::move(bytes)});
    }
    // Called after the refusals above, so the extra files are made from complete results and join
    // the same replacement.
    if (r.tambahan)
        for (FileContent& f : r.tambahan(p, h))
            files.push_back(std::move(f));
    const std::vector<FileFailure> failures = replaceAllOrNothing(files);
    if (!failures.empty()) {
        out.exitCode = 1;
        // Nothing was replaced, so standard output must not show a table as if it had been stored.
        out.keluar.clear();
        for (const FileFailure& f : failures)
            out.messages.push_back(f.message());
        return out;
    }
    out.exitCode = aman ? 0 : 3;
    // p refers into muat.proyek and must not be read after this move.
    out.proyek = std::move(muat.proyek);
    out.hasil = std::move(h);
    return out;
}

} // namespace kolom
