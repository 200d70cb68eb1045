/*
 * Takes one named section from a table file, computes it under the requested rule set and checks a
 * list of loads against the result. The work is a chain: pilihPenampang finds the section,
 * hitungPenampang computes it, computePenampang joins the two and turns a thrown Refusal into
 * messages, and runPenampangCheck adds the loads and the CSV. Refusals travel upwards as exit code
 * 1 with their reasons, and each step runs only if the one before it succeeded. The request must
 * carry the options a step dereferences: the table and the rule set, and for the check also the
 * loads.
 */
#include "app/batch_penampang.h"

#include "engine/refusal.h"
#include "storage/kolom_ini.h"

namespace kolom {

namespace {

// A rectangle leaves the switch by break, because its name depends on the layers too: without them
// it is called "persegi dengan batang", which shows in a refusal why this rectangle is not the one
// the old rules take.
std::string bentukName(const Section& s) {
    switch (s.bentuk) {
    case Bentuk::Bulat:
        return "bulat";
    case Bentuk::Poligon:
        return "poligon";
    case Bentuk::Persegi:
        break;
    }
    return s.layers.empty() ? "persegi dengan batang" : "persegi";
}

// The form's rectangle: the pattern of bars that the legacy layers describe.
bool persegiFormulir(const Section& s) {
    return s.bentuk == Bentuk::Persegi && !s.layers.empty();
}

} // namespace

DataKolom dataPenampang(const PenampangBernama& p, Aturan aturan) {
    DataKolom d = p.data;
    d.aturan = aturan;
    // The factors follow from both the rule set and the transverse reinforcement, so they are set
    // anew here and replace those in the table's data.
    const FaktorReduksi f = faktorReduksiKode(ruleSet(aturan), p.section.sengkang);
    d.phiKolom = f.kolom;
    d.phiBalok = f.balok;
    return d;
}

// Three cases: the old rules with anything but the form's rectangle are refused; the old rules
// with that rectangle, or a section with ties, go to Hitung unchanged; what is left, a newer rule
// set without ties, goes without layers.
HasilHitung hitungPenampang(const PenampangBernama& p, Aturan aturan) {
    if (aturan == Aturan::Lama && !persegiFormulir(p.section))
        throw Refusal({"Penampang \"" + visibleText(p.nama) + "\" (" + bentukName(p.section) +
                       "): aturan lama hanya untuk penampang persegi dengan tata letak b, h, cx, "
                       "cy, dia, nx, ny; pakai --aturan SNI2847-2019 atau ACI318-19."});
    const DataKolom d = dataPenampang(p, aturan);
    if (aturan == Aturan::Lama || p.section.sengkang == Sengkang::Ikat)
        return Hitung(p.section, d);
    // The form's layers know ties only: a spiral's factors and cap need the bars as placed.
    Section s = p.section;
    // Cleared on a copy, so the caller's section keeps its layers.
    s.layers.clear();
    return Hitung(s, d);
}

PenampangDipilih pilihPenampang(const std::filesystem::path& folder, const BatchRequest& request) {
    PenampangDipilih out;
    // Each refusal leaves through this helper, which adds the note that no file was changed after
    // the reasons and leaves penampang empty, the sign of refusal the caller tests.
    auto refuse = [&](std::vector<std::string> messages) {
        out.messages = std::move(messages);
        out.messages.push_back("Tidak ada berkas yang diubah.");
        return std::move(out);
    };
    const KolomIniRead ini = readKolomIni(folder / KOLOM_INI_FILE_NAME);
    if (!ini.errors.empty())
        return refuse(ini.errors);
    // A magnification that would be left out unseen would pass slender columns as safe.
    if (ini.kelangsingan.aktif)
        return refuse({"Kelangsingan dihidupkan dalam \"" + std::string(KOLOM_INI_FILE_NAME) +
                       "\", tetapi belum didukung bersama --penampang; matikan di sana "
                       "(aktif = tidak) atau hitung kolom ini dari \"default.txt\"."});
    // Joining with an absolute path gives that path alone, so a table outside the folder can be
    // named too.
    HasilPenampang table = bacaFilePenampang((folder / *request.penampang).string());
    if (!table.kesalahan.empty())
        return refuse(table.kesalahan);
    // The pointer is null when no section has the name, and is used here only while table is
    // alive.
    const PenampangBernama* p = cariPenampang(table, request.namaPenampang);
    if (!p) {
        std::string known;
        // At most ten names are listed, and an ellipsis stands for the rest: a table of twelve
        // sections shows ten names and the ellipsis.
        for (std::size_t k = 0; k < table.penampang.size() && k < 10; ++k)
            known += (k == 0 ? "" : ", ") + visibleText(table.penampang[k].nama);
        if (table.penampang.size() > 10)
            known += ", \u2026";
        return refuse(
            {"Tabel \"" + request.penampang->string() + "\" tidak memuat penampang \"" +
             visibleText(request.namaPenampang) + "\"" +
             (known.empty() ? std::string("; tabel itu kosong.") : "; yang ada: " + known + ".")});
    }
    for (const std::string& w : p->peringatan)
        out.warnings.push_back("penampang \"" + visibleText(p->nama) + "\": " + w);
    out.penampang = std::move(*p);
    return out;
}

PenampangRun computePenampang(const std::filesystem::path& folder, const BatchRequest& request) {
    PenampangRun out;
    PenampangDipilih dipilih = pilihPenampang(folder, request);
    // Moved before the outcome is known, so the section's warnings are still reported when the
    // computation below refuses it.
    out.warnings = std::move(dipilih.warnings);
    if (!dipilih.penampang) {
        out.exitCode = 1;
        out.messages = std::move(dipilih.messages);
        return out;
    }
    try {
        // If this throws, hasil stays empty and exitCode becomes 1; callers must look at exitCode
        // before they use hasil.
        out.hasil = hitungPenampang(*dipilih.penampang, *request.aturan);
    } catch (const Refusal& e) {
        out.exitCode = 1;
        out.messages = e.reasons();
        out.messages.push_back("Tidak ada berkas yang diubah.");
    }
    return out;
}

LoadCheckOutcome runPenampangCheck(const std::filesystem::path& folder,
                                   const BatchRequest& request) {
    LoadCheckOutcome out;
    // The list is read first, so a faulty one is reported without the section being computed.
    LoadList list = readLoadList(folder, *request.loads, true);
    if (!list.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(list.errors);
        return out;
    }
    PenampangRun run = computePenampang(folder, request);
    out.warnings = std::move(run.warnings);
    if (run.exitCode != 0) {
        out.exitCode = 1;
        out.messages = std::move(run.messages);
        return out;
    }
    // A section of the table is listed with both moments whatever the list has.
    return checkedOutcome(std::move(out), list, Pemeriksa(*run.hasil), {true, false});
}

} // namespace kolom
