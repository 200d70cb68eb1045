/*
 * Searches for reinforcement layouts that carry a list of loads and reports them as CSV with
 * notes. runRancang reads the loads, then the settings and the recalculated section, fills the
 * request and passes the result of the search to rancangCsv and rancangNotes. The checks on the
 * load list come before the recalculation, so that their messages can say no file was changed.
 */
#include "app/rancang.h"

#include "app/batch.h"
#include "app/load_check.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"

namespace kolom {

std::string rancangCsv(const HasilRancang& hasil, const std::vector<BebanRancang>& loads) {
    std::string csv = std::string(RANCANG_HEADER) + "\n";
    for (std::size_t i = 0; i < hasil.baris.size(); ++i) {
        const BarisRancang& r = hasil.baris[i];
        // An index outside the list means no critical load to name, and the cell stays empty.
        const std::string kritis =
            r.bebanKritis < loads.size() ? csvField(loads[r.bebanKritis].nama) : std::string();
        // Each cell here brings its own trailing comma; the status after the loop closes the line
        // without one.
        for (const std::string& cell :
             {std::to_string(i + 1), shortestText(r.tata.dia), std::to_string(r.tata.nx),
              std::to_string(r.tata.ny), std::to_string(r.jumlah), fixedText(r.Ast, 1),
              fixedText(r.rho, 2), r.dcMaks ? fixedText(*r.dcMaks, 4) : std::string(), kritis}) {
            csv += cell;
            csv += ',';
        }
        csv += r.aman ? "AMAN" : "TIDAK AMAN";
        csv += '\n';
    }
    return csv;
}

// Three cases: a safe layout needs no note, an empty table means no layout met the limits, and
// otherwise the table holds layouts that are all overloaded.
std::vector<std::string> rancangNotes(const HasilRancang& hasil) {
    if (hasil.adaAman)
        return {};
    if (hasil.baris.empty())
        return {"Tidak ada tata letak tulangan yang memenuhi batas: rasio tulangan 1\u20138 % "
                "dari b\u00B7h, jarak bersih sedikitnya max(40 mm; 1.5\u00B7dia) pada setiap sisi, "
                "dan cx, cy lebih besar dari dia/2."};
    return {"Tidak ada tata letak tulangan yang memikul semua beban: penampang terlalu kecil.",
            "Tabel memuat " + std::to_string(hasil.baris.size()) +
                " tata letak dengan kelebihan beban terkecil."};
}

RancangOutcome runRancang(const std::filesystem::path& folder,
                          const std::optional<std::filesystem::path>& loadsFile,
                          const std::vector<double>& diameter, const NumberStyle& style) {
    RancangOutcome out;
    // Only a file named by the caller must exist; a missing default file gives an empty list,
    // which ends below with exit code 2.
    LoadList list =
        readLoadList(folder, loadsFile ? *loadsFile : std::filesystem::path(BEBAN_FILE_NAME),
                     loadsFile.has_value());
    if (!list.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(list.errors);
        return out;
    }
    if (list.loads.empty()) {
        out.exitCode = 2;
        out.messages.push_back("Opsi --rancang memerlukan sedikitnya satu beban: daftar beban \"" +
                               (loadsFile ? loadsFile->string() : std::string(BEBAN_FILE_NAME)) +
                               "\" kosong atau tidak ada. Tidak ada berkas yang diubah.");
        return out;
    }

    // The slenderness settings, as the load check takes them.
    FolderRun run = readIniAndRecalculate(folder, style);
    out.warnings = std::move(run.warnings);
    if (run.exitCode != 0) {
        out.exitCode = 1;
        out.messages = std::move(run.messages);
        return out;
    }

    PermintaanRancang p;
    p.data = run.hasil->data;
    p.diameter = diameter;
    p.beban = bebanRancang(list.loads);
    p.biaksial = list.adaMuy;
    // Left unset when slenderness is off.
    if (run.kelangsingan.aktif)
        p.kelangsingan = run.kelangsingan;
    try {
        const HasilRancang hasil = rancang(p);
        out.csv = rancangCsv(hasil, p.beban);
        out.messages = rancangNotes(hasil);
        // With exit code 3 the CSV is still filled, and the notes explain it.
        out.exitCode = hasil.adaAman ? 0 : 3;
    } catch (const Refusal& e) {
        out.exitCode = 1;
        out.messages = e.reasons();
    }
    return out;
}

} // namespace kolom
