// The design by group: one design search per section type over the loads of all its columns.

#include "app/proyek.h"

#include "engine/plain_number.h"
#include "engine/rancang.h"
#include "engine/refusal.h"
#include "report/csv.h"
#include "storage/beban_file.h"

#include <algorithm>

namespace kolom {

// Makes one request per section that at least one column uses and writes at most one row for it,
// in the order of the project's section list. Reasons for a refusal go to kesalahan and sections
// left out on purpose go to catatan; neither changes semuaAman, so a caller has to look at all
// three next to the returned text.
std::string rancangProyekCsv(const Proyek& p, const std::vector<double>& diameter, bool& semuaAman,
                             std::vector<std::string>& kesalahan,
                             std::vector<std::string>& catatan) {
    semuaAman = true;
    CsvWriter csv;
    csv.header(RANCANG_PROYEK_HEADER);
    for (std::size_t s = 0; s < p.penampang.penampang.size(); ++s) {
        const PenampangBernama& sec = p.penampang.penampang[s];
        // A section that no column refers to is passed over silently: it has no loads to design
        // for.
        if (std::find(p.penampangKolom.begin(), p.penampangKolom.end(), s) ==
            p.penampangKolom.end())
            continue;
        const Section& bentuk = sec.section;
        // A circle counts as round only with a positive selimut. One without it fails the next
        // test too, since its form is not Persegi, and ends as a note.
        const bool bulat = bentuk.bentuk == Bentuk::Bulat && sec.selimut > 0;
        // The search places bars on the form's rectangle or on a circle's ring; bars
        // placed one by one stay as they are.
        if (!bulat && (bentuk.bentuk != Bentuk::Persegi || bentuk.layers.empty())) {
            catatan.push_back("Penampang \"" + visibleText(sec.nama) +
                              "\": perancangan kelompok mencari tata letak persegi atau bulat "
                              "saja, bukan poligon atau batang yang diberikan satu per satu; "
                              "tidak ada baris di rancang.csv.");
            continue;
        }
        if (!bulat && bentuk.sengkang == Sengkang::Spiral && p.pengaturan.aturan != Aturan::Lama) {
            catatan.push_back("Penampang \"" + visibleText(sec.nama) +
                              "\": perancangan kelompok persegi berspiral belum didukung; "
                              "tidak ada baris di rancang.csv.");
            continue;
        }
        const std::string namaBentuk = bulat ? "bulat" : "persegi";
        PermintaanRancang req;
        req.data = sec.data;
        req.diameter = diameter;
        req.biaksial = true;
        if (bulat)
            req.bulat = PenampangBulat{bentuk.D, sec.selimut, bentuk.sengkang};
        // Per load: its column and table row, for the critical one's names.
        std::vector<std::pair<std::size_t, std::size_t>> asal;
        // Position in asal, and so in req.beban, of the first load for which the column is not
        // stable.
        std::optional<std::size_t> takStabil;
        for (std::size_t k = 0; k < p.kolom.size(); ++k) {
            if (p.penampangKolom[k] != s)
                continue;
            const KolomProyek& kol = p.kolom[k];
            const std::vector<std::size_t>& rows = p.bebanKolom[k];
            // ujung runs parallel to rows, one entry per load. For a column without slenderness it
            // stays empty and is not read below.
            const std::vector<UjungBeban> ujung =
                kol.kelangsingan.aktif ? ujungBeban(p.gaya, rows) : std::vector<UjungBeban>{};
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const BarisGaya& g = p.gaya.baris[rows[i]];
                Load b{g.nama(), g.Pu, g.Mux, g.Muy};
                if (kol.kelangsingan.aktif) {
                    // The effective stiffness 0.4·Ec·Ig/(1 + βdns) is that of the gross
                    // section: the magnified moments are the same for every layout.
                    try {
                        const PembesaranBeban m =
                            perbesarBeban(kol.kelangsingan, sec.section, sec.data,
                                          bebanUjung(p, rows[i], ujung[i]), true);
                        // An unstable load has no magnified moments to use. It still joins the
                        // list, with its table moments, so that the positions stay aligned; the
                        // search is then skipped for the whole section.
                        if (!m.stabil()) {
                            if (!takStabil)
                                takStabil = asal.size();
                        } else {
                            b.Mux = *m.x.Mc;
                            b.Muy = *m.y.Mc;
                        }
                    } catch (const Refusal& e) {
                        // The loop goes on after a refusal, so the reasons of later rows are
                        // gathered in the same run.
                        for (const std::string& why : e.reasons())
                            kesalahan.push_back("Penampang \"" + visibleText(sec.nama) +
                                                "\", tabel gaya baris " + std::to_string(g.baris) +
                                                ": " + why);
                    }
                }
                // Both lists grow together, so position i in req.beban and position i in asal mean
                // the same load. With three loads already in, an unstable fourth was recorded
                // above as 3, which is where it lands here.
                req.beban.push_back(std::move(b));
                asal.emplace_back(k, rows[i]);
            }
        }
        // Columns whose force rows are all missing give neither a row nor a note.
        if (req.beban.empty())
            continue;
        // Turns a position in the request back into the column's storey and label and the load's
        // name, with " @ " and the station text added when there is one.
        auto nama = [&](std::size_t i) {
            const KolomProyek& kol = p.kolom[asal[i].first];
            const BarisGaya& g = p.gaya.baris[asal[i].second];
            std::string beban = g.nama();
            if (!g.stationText.empty())
                beban += " @ " + g.stationText;
            return std::pair{kol.lantai + " " + kol.label, beban};
        };
        if (takStabil) {
            // No layout helps a column that buckles under its axial load alone.
            const auto [kolom, beban] = nama(*takStabil);
            // The layout fields stay empty but keep their places: each of the three kinds of row
            // has thirteen fields.
            csv.row(
                {sec.nama, namaBentuk, "", "", "", "", "", "", "", "", kolom, beban, "TIDAK AMAN"});
            semuaAman = false;
            continue;
        }
        HasilRancang hasil;
        try {
            hasil = rancang(req);
        } catch (const Refusal& e) {
            for (const std::string& why : e.reasons())
                kesalahan.push_back("Penampang \"" + visibleText(sec.nama) + "\": " + why);
            continue;
        }
        // Once one section has no safe layout the flag stays false, whatever the later sections
        // give.
        semuaAman = semuaAman && hasil.adaAman;
        if (hasil.baris.empty()) {
            csv.row({sec.nama, namaBentuk, "", "", "", "", "", "", "", "", "", "", "TIDAK AMAN"});
            continue;
        }
        // Only the first layout of the search is reported. Its bebanKritis is a position in
        // req.beban, which nama() looks up in asal.
        const BarisRancang& r = hasil.baris.front();
        const auto [kolom, beban] = nama(r.bebanKritis);
        // A rectangle fills nx and ny and leaves n empty, a circle the reverse. A missing dcMaks
        // gives an empty field, not a zero.
        csv.row({sec.nama, namaBentuk, shortestText(r.tata.dia),
                 bulat ? std::string() : std::to_string(r.tata.nx),
                 bulat ? std::string() : std::to_string(r.tata.ny),
                 bulat ? std::to_string(r.tata.n) : std::string(), std::to_string(r.jumlah),
                 fixedText(r.Ast, 1), fixedText(r.rho, 2),
                 r.dcMaks ? fixedText(*r.dcMaks, 4) : std::string(), kolom, beban,
                 r.aman ? "AMAN" : "TIDAK AMAN"});
    }
    return std::move(csv).take();
}

} // namespace kolom
