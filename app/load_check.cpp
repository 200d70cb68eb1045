#include "app/load_check.h"

#include "app/batch.h"
#include "app/load_check_langsing.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "storage/kolom_ini.h"

#include <cmath>

namespace kolom {

namespace {

std::string fixed(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v))
        return {};
    std::string s = fixedText(*v, decimals);
    // A value that rounds to zero is written without a sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

} // namespace

std::string loadCheckLine(const Beban& load, const CekBeban& check) {
    std::string line = csvField(load.nama);
    for (const std::string& cell :
         {load.PuText.empty() ? shortestText(load.Pu) : load.PuText,
          load.MuText.empty() ? shortestText(load.Mu) : load.MuText, fixed(check.phiPnC, 2),
          fixed(check.phiMnC, 2), fixed(check.dcRadial, 4), fixed(check.phiMnPu, 2),
          fixed(check.dcAksial, 4), std::string(check.aman ? "AMAN" : "TIDAK AMAN")}) {
        line += ',';
        line += cell;
    }
    return line;
}

std::string loadCheckLineBiaksial(const Beban& load, const CekBiaksial& check) {
    std::string line = csvField(load.nama);
    for (const std::string& cell :
         {load.PuText.empty() ? shortestText(load.Pu) : load.PuText,
          load.MuText.empty() ? shortestText(load.Mu) : load.MuText,
          load.MuyText.empty() ? shortestText(load.Muy) : load.MuyText, fixed(check.phiPnC, 2),
          fixed(check.phiMnxC, 2), fixed(check.phiMnyC, 2), fixed(check.dcRadial, 4),
          fixed(check.phiMnPu, 2), fixed(check.dcMomen, 4),
          std::string(check.aman ? "AMAN" : "TIDAK AMAN")}) {
        line += ',';
        line += cell;
    }
    return line;
}

LoadChecksBiaksial checkLoadsBiaksial(const PermukaanRencana& surface,
                                      const std::vector<Beban>& loads) {
    LoadChecksBiaksial out;
    out.checks.reserve(loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Beban& b = loads[i];
        try {
            out.checks.push_back(surface.cek(b.Pu, b.Mu, b.Muy));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                       "\"): " + reason);
        }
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
    const std::filesystem::path path = folder / file;
    std::error_code ec;
    if (mustExist && !std::filesystem::exists(path, ec) && !ec) {
        list.errors.push_back("Berkas beban \"" + file.string() + "\" tidak ditemukan.");
        return list;
    }
    BebanRead read = readBebanFile(path);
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
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Beban& b = loads[i];
        // The reader lets only finite numbers through; the engine checks again.
        try {
            out.checks.push_back(kurva.cek(b.Pu, b.Mu));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                       "\"): " + reason);
        }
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
    csv.reserve(csv.size() + checks.size() * 80);
    for (std::size_t i = 0; i < checks.size() && i < loads.size(); ++i) {
        csv += loadCheckLine(loads[i], checks[i]);
        csv += '\n';
    }
    return csv;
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
    KolomIniRead ini = readKolomIni(folder / KOLOM_INI_FILE_NAME);
    if (!ini.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(ini.errors);
        out.messages.push_back("Tidak ada berkas yang diubah.");
        return out;
    }

    BatchRun run = recalculateFolder(folder, style);
    out.warnings = std::move(run.outcome.warnings);
    if (run.outcome.exitCode != 0 || !run.hasil) {
        out.exitCode = 1;
        out.messages = std::move(run.outcome.messages);
        return out;
    }

    if (ini.kelangsingan.aktif)
        return checkLoadsLangsing(std::move(out), *run.hasil, list, ini.kelangsingan);
    if (list.adaMuy) {
        const LoadChecksBiaksial checked =
            checkLoadsBiaksial(PermukaanRencana(*run.hasil), list.loads);
        if (!checked.problems.empty()) {
            out.exitCode = 1;
            out.messages = checked.problems;
            return out;
        }
        out.csv = loadCheckCsvBiaksial(list.loads, checked.checks);
        out.exitCode = allSafe(checked.checks) ? 0 : 3;
        return out;
    }
    const LoadChecks checked = checkLoads(KurvaRencana(*run.hasil), list.loads);
    if (!checked.problems.empty()) {
        out.exitCode = 1;
        out.messages = checked.problems;
        return out;
    }
    out.csv = loadCheckCsv(list.loads, checked.checks);
    out.exitCode = allSafe(checked.checks) ? 0 : 3;
    return out;
}

} // namespace kolom
