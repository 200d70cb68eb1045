/*
 * Reads a list of loads, runs each load through one checker and writes the results as CSV, with
 * exit code 0 when all are safe and 3 when one is not. runLoadCheck leads the whole run: the list,
 * then the settings and the recalculation, then the checker, and last checkedOutcome, which serves
 * other callers too. Loads and checks are matched by position alone, so the CSV may be built only
 * when no load was refused. A TataDaftar value decides the columns, and the header and the rows
 * must follow it in the same way.
 */
#include "app/load_check.h"

#include "app/batch.h"
#include "app/progress.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "report/csv.h"
#include "storage/kolom_ini.h"

#include <algorithm>
#include <cmath>

namespace kolom {

// A missing, infinite or NaN value becomes an empty cell. A negative one that rounds away loses
// its sign: -0.004 to two decimals is written as 0.00, not -0.00, while -0.01 keeps its sign
// because the digit 1 is found.
std::string csvFixed(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v))
        return {};
    std::string s = fixedText(*v, decimals);
    // A value that rounds to zero is written without a sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// The file's own text wins, so a number written as 300.0 comes back as 300.0; a load without text
// gets the shortest form of its value.
std::string asRead(const std::string& text, double v) {
    return text.empty() ? shortestText(v) : text;
}

namespace {

// The value decides, not the text: an absent value gives an empty cell, which keeps the later
// columns in their places.
std::string asReadIfAny(const std::string& text, const std::optional<double>& v) {
    return v ? asRead(text, *v) : std::string();
}

// A load the engine refused, by its place and its name as the messages show names.
std::string loadProblem(std::size_t i, const Beban& b, const std::string& reason) {
    return "Beban ke-" + std::to_string(i + 1) + " (\"" + visibleText(b.nama) + "\"): " + reason;
}

// The fixed header is cut just before ",phiPn_C" and the slenderness columns go in between. For
// one moment with M1 in the list this gives nama,Pu,Mu,M1,Mc,delta,phiPn_C and so on. Without
// slenderness the two halves join again unchanged.
std::string loadCheckHeader(const LoadList& list, TataDaftar tata) {
    const std::string_view own(tata.biaksial ? LOAD_CHECK_HEADER_BIAKSIAL : LOAD_CHECK_HEADER);
    const std::size_t capacity = own.find(",phiPn_C");
    std::string header(own.substr(0, capacity));
    if (tata.langsing) {
        if (list.adaM1x)
            header += tata.biaksial ? ",M1x" : ",M1";
        if (tata.biaksial && list.adaM1y)
            header += ",M1y";
        if (list.adaBetaDns)
            header += ",beta_dns";
        header += tata.biaksial ? ",Mcx,Mcy,delta_x,delta_y" : ",Mc,delta";
    }
    header += own.substr(capacity);
    return header;
}

// The cells must come in the order and under the same conditions as in loadCheckHeader; a column
// changed in one place only would shift all that follow it.
void loadCheckRow(CsvWriter& csv, const LoadList& list, const Beban& load, const HasilCek& h,
                  TataDaftar tata) {
    csv.cell(load.nama);
    csv.cell(asRead(load.PuText, load.Pu));
    csv.cell(asRead(load.MuText, load.Mu));
    if (tata.biaksial)
        csv.cell(asRead(load.MuyText, load.Muy));
    if (tata.langsing) {
        if (list.adaM1x)
            csv.cell(asReadIfAny(load.M1xText, load.M1x));
        if (tata.biaksial && list.adaM1y)
            csv.cell(asReadIfAny(load.M1yText, load.M1y));
        if (list.adaBetaDns)
            csv.cell(asReadIfAny(load.betaDnsText, load.betaDns));
        const PembesaranBeban m = h.pembesaran ? *h.pembesaran : PembesaranBeban{};
        // An unstable load has no magnified moments about either axis.
        const bool stable = m.stabil();
        // Mc is emptied when either axis is unstable, even if this axis alone has a value.
        csv.cell(stable ? csvFixed(m.x.Mc, 2) : std::string());
        if (tata.biaksial) {
            csv.cell(stable ? csvFixed(m.y.Mc, 2) : std::string());
            // Unlike the moments, these do not depend on stable: csvFixed empties a delta only
            // where that axis has no finite value, so a delta can stand beside empty moments.
            csv.cell(csvFixed(m.x.delta, 3));
            csv.cell(csvFixed(m.y.delta, 3));
        } else {
            csv.cell(stable ? csvFixed(m.x.delta, 3) : std::string());
        }
    }
    if (tata.biaksial) {
        const CekBiaksial& c = h.cek;
        for (const std::string& cell :
             {csvFixed(c.phiPnC, 2), csvFixed(c.phiMnxC, 2), csvFixed(c.phiMnyC, 2),
              csvFixed(c.dcRadial, 4), csvFixed(c.phiMnPu, 2), csvFixed(c.dcMomen, 4)})
            csv.cell(cell);
    } else {
        // The result is reduced to the form with one moment, whose last ratio is dcAksial in place
        // of dcMomen.
        const CekBeban c = ringkasan(h);
        for (const std::string& cell :
             {csvFixed(c.phiPnC, 2), csvFixed(c.phiMnC, 2), csvFixed(c.dcRadial, 4),
              csvFixed(c.phiMnPu, 2), csvFixed(c.dcAksial, 4)})
            csv.cell(cell);
    }
    csv.cell(h.cek.aman ? "AMAN" : "TIDAK AMAN");
    csv.endRow();
}

} // namespace

Pemeriksa pemeriksaDaftar(const HasilHitung& hasil, const LoadList& list,
                          const Kelangsingan& setelan) {
    // adaMuy tells the checker whether the list has moments about y, the same flag that tataDaftar
    // uses for the columns.
    return Pemeriksa(hasil, setelan, list.adaMuy);
}

// A refused load does not stop the loop, so one run names the problems of the whole list. It adds
// no check, though: if load 2 of 3 is refused, checks[1] belongs to load 3. Look at problems
// before pairing checks with loads.
LoadChecks checkLoads(const Pemeriksa& pemeriksa, const std::vector<Beban>& loads) {
    LoadChecks out;
    out.checks.reserve(loads.size());
    TerminalProgress progress("Memeriksa beban", loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Beban& b = loads[i];
        // The reader lets only finite numbers through; the engine checks again.
        try {
            out.checks.push_back(pemeriksa.periksa(toLoad(b)));
        } catch (const Refusal& e) {
            // A load refused for several reasons gives one message for each, all with the same
            // place, counted from 1.
            for (const std::string& reason : e.reasons())
                out.problems.push_back(loadProblem(i, b, reason));
        }
        progress(i + 1);
    }
    return out;
}

// An empty list counts as safe, so a file without loads ends with exit code 0.
bool allSafe(const std::vector<HasilCek>& checks) noexcept {
    return std::all_of(checks.begin(), checks.end(), [](const HasilCek& c) { return c.cek.aman; });
}

TataDaftar tataDaftar(const LoadList& list, const Pemeriksa& pemeriksa) noexcept {
    // Slenderness is read from the checker itself and not from the settings, so the columns show
    // what the checker was built to do.
    return {list.adaMuy, pemeriksa.kelangsingan().has_value()};
}

std::string loadCheckCsv(const LoadList& list, const std::vector<HasilCek>& checks,
                         TataDaftar tata) {
    CsvWriter csv;
    const std::string header = loadCheckHeader(list, tata);
    // Room for every line at once: growing by doubling would copy the whole text.
    std::size_t room = header.size() + 1;
    for (std::size_t i = 0; i < checks.size() && i < list.loads.size(); ++i) {
        const Beban& b = list.loads[i];
        // An estimate for the reservation only: the texts as read plus 96 characters for the
        // computed cells and the commas. It sets no limit on the length of a line.
        room += b.nama.size() + b.PuText.size() + b.MuText.size() + b.MuyText.size() + 96;
    }
    csv.reserve(room);
    csv.header(header);
    for (std::size_t i = 0; i < checks.size() && i < list.loads.size(); ++i)
        loadCheckRow(csv, list, list.loads[i], checks[i], tata);
    return std::move(csv).take();
}

// An empty errors list is the sign of success. With mustExist false, a missing file without read
// errors gives no loads and no error.
LoadList readLoadList(const std::filesystem::path& folder, const std::filesystem::path& file,
                      bool mustExist) {
    LoadList list;
    BebanRead read = readBebanFile(folder / file);
    // Tested before the read errors, so a missing file gets this one message alone.
    if (mustExist && !read.exists) {
        list.errors.push_back("Berkas beban \"" + file.string() + "\" tidak ditemukan.");
        return list;
    }
    if (!read.errors.empty()) {
        list.errors = std::move(read.errors);
        list.errors.push_back("Tidak ada berkas yang diubah.");
        return list;
    }
    list.loads = std::move(read.loads);
    list.adaMuy = read.adaMuy;
    list.adaM1x = read.adaM1x;
    list.adaM1y = read.adaM1y;
    list.adaBetaDns = read.adaBetaDns;
    return list;
}

FolderRun readIniAndRecalculate(const std::filesystem::path& folder, const NumberStyle& style) {
    FolderRun out;
    // The settings are read before recalculateFolder, because a refusal here promises that no file
    // was changed.
    KolomIniRead ini = readKolomIni(folder / KOLOM_INI_FILE_NAME);
    if (!ini.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(ini.errors);
        out.messages.push_back("Tidak ada berkas yang diubah.");
        return out;
    }
    out.kelangsingan = ini.kelangsingan;
    BatchRun run = recalculateFolder(folder, style);
    out.warnings = std::move(ini.warnings);
    // The warnings of the settings come first and those of the recalculation after them, also when
    // the recalculation then fails.
    out.warnings.insert(out.warnings.end(), run.outcome.warnings.begin(),
                        run.outcome.warnings.end());
    // A run without a result counts as failed even with exit code 0, so a caller that sees 0 from
    // this function may dereference hasil.
    if (run.outcome.exitCode != 0 || !run.hasil) {
        out.exitCode = 1;
        out.messages = std::move(run.outcome.messages);
        return out;
    }
    out.hasil = std::move(run.hasil);
    return out;
}

// The outcome comes in by value with the caller's warnings already in it, and they are kept on
// both paths. With a problem the CSV stays empty, so no partial table is written.
LoadCheckOutcome checkedOutcome(LoadCheckOutcome out, const LoadList& list,
                                const Pemeriksa& pemeriksa, TataDaftar tata) {
    LoadChecks checked = checkLoads(pemeriksa, list.loads);
    if (!checked.problems.empty()) {
        out.exitCode = 1;
        out.messages = std::move(checked.problems);
        return out;
    }
    out.csv = loadCheckCsv(list, checked.checks, tata);
    out.exitCode = allSafe(checked.checks) ? 0 : 3;
    return out;
}

LoadCheckOutcome runLoadCheck(const std::filesystem::path& folder,
                              const std::filesystem::path& loadsFile, const NumberStyle& style) {
    LoadCheckOutcome out;
    LoadList list = readLoadList(folder, loadsFile, true);
    if (!list.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(list.errors);
        return out;
    }
    FolderRun run = readIniAndRecalculate(folder, style);
    out.warnings = std::move(run.warnings);
    if (run.exitCode != 0) {
        out.exitCode = 1;
        out.messages = std::move(run.messages);
        return out;
    }
    // One checker serves both the loads and the choice of columns, so the two cannot disagree
    // about slenderness.
    const Pemeriksa pemeriksa = pemeriksaDaftar(*run.hasil, list, run.kelangsingan);
    return checkedOutcome(std::move(out), list, pemeriksa, tataDaftar(list, pemeriksa));
}

} // namespace kolom
