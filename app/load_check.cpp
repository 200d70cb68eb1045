#include "app/load_check.h"

#include "app/batch.h"
#include "app/load_check_langsing.h"
#include "app/progress.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "storage/kolom_ini.h"

#include <cmath>

namespace kolom {

std::string csvFixed(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v))
        return {};
    std::string s = fixedText(*v, decimals);
    // A value that rounds to zero is written without a sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string asRead(const std::string& text, double v) {
    return text.empty() ? shortestText(v) : text;
}

void addCell(std::string& line, const std::string& cell) {
    line += ',';
    line += cell;
}

std::string loadCheckLine(const Beban& load, const CekBeban& check) {
    std::string line = csvField(load.nama);
    for (const std::string& cell :
         {asRead(load.PuText, load.Pu), asRead(load.MuText, load.Mu), csvFixed(check.phiPnC, 2),
          csvFixed(check.phiMnC, 2), csvFixed(check.dcRadial, 4), csvFixed(check.phiMnPu, 2),
          csvFixed(check.dcAksial, 4), std::string(check.aman ? "AMAN" : "TIDAK AMAN")}) {
        addCell(line, cell);
    }
    return line;
}

std::string loadCheckLineBiaksial(const Beban& load, const CekBiaksial& check) {
    std::string line = csvField(load.nama);
    for (const std::string& cell :
         {asRead(load.PuText, load.Pu), asRead(load.MuText, load.Mu),
          asRead(load.MuyText, load.Muy), csvFixed(check.phiPnC, 2), csvFixed(check.phiMnxC, 2),
          csvFixed(check.phiMnyC, 2), csvFixed(check.dcRadial, 4), csvFixed(check.phiMnPu, 2),
          csvFixed(check.dcMomen, 4), std::string(check.aman ? "AMAN" : "TIDAK AMAN")}) {
        addCell(line, cell);
    }
    return line;
}

namespace {

// A load the engine refused, by its place and its name as the messages show names.
std::string loadProblem(std::size_t i, const Beban& b, const std::string& reason) {
    return "Beban ke-" + std::to_string(i + 1) + " (\"" + visibleText(b.nama) + "\"): " + reason;
}

} // namespace

LoadChecksBiaksial checkLoadsBiaksial(const PermukaanRencana& surface,
                                      const std::vector<Beban>& loads) {
    LoadChecksBiaksial out;
    out.checks.reserve(loads.size());
    TerminalProgress progress("Memeriksa beban", loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Beban& b = loads[i];
        try {
            out.checks.push_back(surface.cek(b.Pu, b.Mu, b.Muy));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back(loadProblem(i, b, reason));
        }
        progress(i + 1);
    }
    return out;
}

bool allSafe(const std::vector<CekBiaksial>& checks) noexcept {
    for (const CekBiaksial& c : checks)
        if (!c.aman)
            return false;
    return true;
}

std::string loadCheckCsvBiaksial(const std::vector<Beban>& loads,
                                 const std::vector<CekBiaksial>& checks) {
    std::string csv = std::string(LOAD_CHECK_HEADER_BIAKSIAL) + "\n";
    csv.reserve(csv.size() + checks.size() * 100);
    for (std::size_t i = 0; i < checks.size() && i < loads.size(); ++i) {
        csv += loadCheckLineBiaksial(loads[i], checks[i]);
        csv += '\n';
    }
    return csv;
}

LoadList readLoadList(const std::filesystem::path& folder, const std::filesystem::path& file,
                      bool mustExist) {
    LoadList list;
    BebanRead read = readBebanFile(folder / file);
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

LoadChecks checkLoads(const KurvaRencana& kurva, const std::vector<Beban>& loads) {
    LoadChecks out;
    out.checks.reserve(loads.size());
    TerminalProgress progress("Memeriksa beban", loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Beban& b = loads[i];
        // The reader lets only finite numbers through; the engine checks again.
        try {
            out.checks.push_back(kurva.cek(b.Pu, b.Mu));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back(loadProblem(i, b, reason));
        }
        progress(i + 1);
    }
    return out;
}

bool allSafe(const std::vector<CekBeban>& checks) noexcept {
    for (const CekBeban& c : checks)
        if (!c.aman)
            return false;
    return true;
}

std::string loadCheckCsv(const std::vector<Beban>& loads, const std::vector<CekBeban>& checks) {
    std::string csv = std::string(LOAD_CHECK_HEADER) + "\n";
    // Room for every line at once: growing by doubling would copy the whole text.
    std::size_t room = csv.size();
    for (std::size_t i = 0; i < checks.size() && i < loads.size(); ++i)
        room += loads[i].nama.size() + loads[i].PuText.size() + loads[i].MuText.size() + 96;
    csv.reserve(room);
    for (std::size_t i = 0; i < checks.size() && i < loads.size(); ++i) {
        csv += loadCheckLine(loads[i], checks[i]);
        csv += '\n';
    }
    return csv;
}

FolderRun readIniAndRecalculate(const std::filesystem::path& folder, const NumberStyle& style) {
    FolderRun out;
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
    out.warnings.insert(out.warnings.end(), run.outcome.warnings.begin(),
                        run.outcome.warnings.end());
    if (run.outcome.exitCode != 0 || !run.hasil) {
        out.exitCode = 1;
        out.messages = std::move(run.outcome.messages);
        return out;
    }
    out.hasil = std::move(run.hasil);
    return out;
}

LoadCheckOutcome checkedOutcome(LoadCheckOutcome out, std::vector<std::string> problems,
                                std::string csv, bool safe) {
    if (!problems.empty()) {
        out.exitCode = 1;
        out.messages = std::move(problems);
        return out;
    }
    out.csv = std::move(csv);
    out.exitCode = safe ? 0 : 3;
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

    if (run.kelangsingan.aktif)
        return checkLoadsLangsing(std::move(out), *run.hasil, list, run.kelangsingan);
    if (list.adaMuy) {
        LoadChecksBiaksial checked = checkLoadsBiaksial(PermukaanRencana(*run.hasil), list.loads);
        return checkedOutcome(std::move(out), std::move(checked.problems),
                              loadCheckCsvBiaksial(list.loads, checked.checks),
                              allSafe(checked.checks));
    }
    LoadChecks checked = checkLoads(KurvaRencana(*run.hasil), list.loads);
    return checkedOutcome(std::move(out), std::move(checked.problems),
                          loadCheckCsv(list.loads, checked.checks), allSafe(checked.checks));
}

} // namespace kolom
