/*
 * Searches reinforcement layouts that carry a list of loads and returns them as CSV text with
 * messages and an exit code. Two entry points build the same kind of request, one from a project
 * folder's settings, the other from a chosen section. Both first read the loads and stop if there
 * are none, then run the search and pass its result to the table and the notes. Loads are referred
 * to by index, so the list that was searched must also be the one the table is written from.
 */
#include "app/rancang.h"

#include "app/batch.h"
#include "app/batch_penampang.h"
#include "app/load_check.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "report/csv.h"

namespace kolom {

// `loads` must be the list the search was given, because bebanKritis is an index into it.
std::string rancangCsv(const HasilRancang& hasil, const std::vector<Load>& loads) {
    // The first row decides the shape for the whole table, so rows of both kinds must not be
    // mixed. With n = 8 a row has one count cell, "8"; with n = 0 it has two, nx and ny. An empty
    // result takes the rectangular header.
    const bool bulat = !hasil.baris.empty() && hasil.baris.front().tata.n > 0;
    CsvWriter csv;
    csv.header(bulat ? RANCANG_HEADER_BULAT : RANCANG_HEADER);
    for (std::size_t i = 0; i < hasil.baris.size(); ++i) {
        const BarisRancang& r = hasil.baris[i];
        csv.cell(std::to_string(i + 1)).cell(shortestText(r.tata.dia));
        if (bulat) {
            csv.cell(std::to_string(r.tata.n));
        } else {
            csv.cell(std::to_string(r.tata.nx)).cell(std::to_string(r.tata.ny));
        }
        // Completes the record begun with cell() above. A missing dcMaks, or a bebanKritis beyond
        // the list, leaves its cell empty so the later columns keep their places.
        csv.row({std::to_string(r.jumlah), fixedText(r.Ast, 1), fixedText(r.rho, 2),
                 r.dcMaks ? fixedText(*r.dcMaks, 4) : std::string(),
                 r.bebanKritis < loads.size() ? std::string_view(loads[r.bebanKritis].nama)
                                              : std::string_view(),
                 r.aman ? "AMAN" : "TIDAK AMAN"});
    }
    return std::move(csv).take();
}

namespace {

// Whether the governing load of every row buckles its layout: Pu ≥ 0.75·Pc about an axis.
bool semuaTidakStabil(const HasilRancang& hasil, const PermintaanRancang& p) {
    // The test for no rows matters: the loop below would otherwise run zero times and report every
    // layout of an empty table as unstable.
    if (!p.kelangsingan || !p.kelangsingan->aktif || hasil.baris.empty())
        return false;
    for (const BarisRancang& r : hasil.baris) {
        if (r.bebanKritis >= p.beban.size())
            return false;
        const Load& b = p.beban[r.bebanKritis];
        try {
            // One stable row is enough to answer no, since the message built on this speaks of
            // each layout.
            if (perbesarBeban(*p.kelangsingan, denganTata(p.data, r.tata), b, true).stabil())
                return false;
        } catch (const Refusal&) {
            // A refused magnification proves nothing about buckling, so the answer falls back to
            // the general note.
            return false;
        }
    }
    return true;
}

} // namespace

// The order of the cases counts: a safe layout needs no note, instability is told before the plain
// "too small", and an empty table has its own text. Without `permintaan` the instability case is
// skipped.
std::vector<std::string> rancangNotes(const HasilRancang& hasil,
                                      const PermintaanRancang* permintaan) {
    if (hasil.adaAman)
        return {};
    if (permintaan && semuaTidakStabil(hasil, *permintaan))
        return {"Tidak ada tata letak tulangan yang memikul semua beban: pada setiap tata "
                "letak sedikitnya satu beban tidak stabil (Pu \u2265 0,75\u00B7Pc, kolom "
                "langsing); tulangan lain tidak menolong, perbesar penampang atau perkecil "
                "k\u00B7lu.",
                "Tabel memuat " + std::to_string(hasil.baris.size()) +
                    " tata letak dengan kelebihan beban terkecil."};
    if (hasil.baris.empty())
        return {"Tidak ada tata letak tulangan yang memenuhi batas: rasio tulangan 1\u20138 % "
                "dari b\u00B7h, jarak bersih sedikitnya max(40 mm; 1.5\u00B7dia) pada setiap sisi, "
                "dan cx, cy lebih besar dari dia/2."};
    return {"Tidak ada tata letak tulangan yang memikul semua beban: penampang terlalu kecil.",
            "Tabel memuat " + std::to_string(hasil.baris.size()) +
                " tata letak dengan kelebihan beban terkecil."};
}

namespace {

// Whether the list can be searched with; else `out` says why: a refused list as the load check
// refuses it, a list without a load as wrong usage. `why` tells what an empty list is.
bool bebanDicari(RancangOutcome& out, LoadList& list, const std::filesystem::path& file,
                 const char* why) {
    // Errors are tested before emptiness, so a list that was refused and holds no loads ends with
    // code 1 and its own reasons, not with code 2.
    if (!list.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(list.errors);
        return false;
    }
    if (list.loads.empty()) {
        out.exitCode = 2;
        out.messages.push_back("Opsi --rancang memerlukan sedikitnya satu beban: daftar beban \"" +
                               file.string() + "\" " + why + ". Tidak ada berkas yang diubah.");
        return false;
    }
    return true;
}

} // namespace

RancangOutcome runRancang(const std::filesystem::path& folder,
                          const std::optional<std::filesystem::path>& loadsFile,
                          const std::vector<double>& diameter, const NumberStyle& style,
                          const KemajuanRancang& kemajuan) {
    RancangOutcome out;
    const std::filesystem::path file =
        loadsFile ? *loadsFile : std::filesystem::path(BEBAN_FILE_NAME);
    // The last argument tells whether the user named the file; the fallback name passes false.
    LoadList list = readLoadList(folder, file, loadsFile.has_value());
    if (!bebanDicari(out, list, file, loadsFile ? "kosong" : "kosong atau tidak ada"))
        return out;

    // The slenderness settings, as the load check takes them.
    FolderRun run = readIniAndRecalculate(folder, style);
    // Taken over before the exit code is tested, so a refused folder still reports its warnings.
    out.warnings = std::move(run.warnings);
    if (run.exitCode != 0) {
        out.exitCode = 1;
        out.messages = std::move(run.messages);
        return out;
    }

    PermintaanRancang p;
    // run.hasil is dereferenced only here, after the exit code was found to be 0.
    p.data = run.hasil->data;
    p.diameter = diameter;
    p.beban = bebanRancang(list.loads);
    p.biaksial = list.adaMuy;
    // Inactive settings leave the optional empty.
    if (run.kelangsingan.aktif)
        p.kelangsingan = run.kelangsingan;
    try {
        const HasilRancang hasil = rancang(p, kemajuan);
        out.csv = rancangCsv(hasil, p.beban);
        out.messages = rancangNotes(hasil, &p);
        // Code 3 means the search ran but found no safe layout; the CSV is filled then too. A
        // Refusal gives 1 instead.
        out.exitCode = hasil.adaAman ? 0 : 3;
    } catch (const Refusal& e) {
        out.exitCode = 1;
        out.messages = e.reasons();
    }
    return out;
}

// Requires request.loads and request.aturan to be set: both are dereferenced without a test.
RancangOutcome runRancangPenampang(const std::filesystem::path& folder, const BatchRequest& request,
                                   const std::vector<double>& diameter) {
    RancangOutcome out;
    LoadList list = readLoadList(folder, *request.loads, true);
    if (!bebanDicari(out, list, *request.loads, "kosong"))
        return out;
    PenampangDipilih dipilih = pilihPenampang(folder, request);
    out.warnings = std::move(dipilih.warnings);
    if (!dipilih.penampang) {
        out.exitCode = 1;
        out.messages = std::move(dipilih.messages);
        return out;
    }
    // pb and s refer into `dipilih`, which therefore has to live until the end of the function.
    const PenampangBernama& pb = *dipilih.penampang;
    const Section& s = pb.section;
    PermintaanRancang p;
    p.data = dataPenampang(pb, *request.aturan);
    p.diameter = diameter;
    p.beban = bebanRancang(list.loads);
    p.biaksial = list.adaMuy;
    const std::string nama = "Penampang \"" + visibleText(pb.nama) + "\"";
    // A circle needs a positive selimut to be searched; with 0 it falls into the next branch and
    // is refused there, as is a rectangle without layers. A rectangle with layers leaves p.bulat
    // empty.
    if (s.bentuk == Bentuk::Bulat && pb.selimut > 0) {
        p.bulat = PenampangBulat{s.D, pb.selimut, s.sengkang};
    } else if (s.bentuk != Bentuk::Persegi || s.layers.empty()) {
        out.exitCode = 1;
        out.messages = {nama + ": --rancang mencari tata letak persegi (b, h, cx, cy) atau "
                               "bulat (D, selimut) saja, bukan poligon atau batang yang "
                               "diberikan satu per satu.",
                        "Tidak ada berkas yang diubah."};
        return out;
    } else if (s.sengkang == Sengkang::Spiral && *request.aturan != Aturan::Lama) {
        // Reached only under a rule set other than Aturan::Lama; with Lama a spiral rectangle goes
        // on to the search.
        out.exitCode = 1;
        out.messages = {nama + ": --rancang untuk persegi berspiral belum didukung; tata letak "
                               "persegi dihitung dengan faktor sengkang ikat.",
                        "Tidak ada berkas yang diubah."};
        return out;
    }
    try {
        const HasilRancang hasil = rancang(p);
        out.csv = rancangCsv(hasil, p.beban);
        // No request is passed because p.kelangsingan is never set here, so the instability note
        // could not apply.
        out.messages = rancangNotes(hasil);
        // The general note for an empty table states the rectangular limits (b·h, cx, cy); a
        // circle gets its own in their place.
        if (p.bulat && !hasil.adaAman && hasil.baris.empty())
            out.messages = {"Tidak ada tata letak tulangan yang memenuhi batas: sedikitnya " +
                            std::to_string(MIN_BATANG_BULAT) +
                            " batang, rasio tulangan 1\u20138 % dari luas lingkaran, jarak "
                            "bersih sedikitnya max(40 mm; 1.5\u00B7dia) antar batang, dan "
                            "selimut lebih besar dari dia/2."};
        out.exitCode = hasil.adaAman ? 0 : 3;
    } catch (const Refusal& e) {
        out.exitCode = 1;
        out.messages = e.reasons();
    }
    return out;
}

} // namespace kolom
