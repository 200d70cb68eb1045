#include "app/load_check.h"

#include "app/batch.h"
#include "engine/refusal.h"

#include <charconv>
#include <cmath>

namespace kolom {

namespace {

std::string fixed(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v))
        return {};
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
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

LoadCheckOutcome runLoadCheck(const std::filesystem::path& folder,
                              const std::filesystem::path& loadsFile, const NumberStyle& style) {
    LoadCheckOutcome out;
    const std::filesystem::path path = folder / loadsFile;
    const std::string name = loadsFile.string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) {
        out.exitCode = 1;
        out.messages.push_back("Berkas beban \"" + name + "\" tidak ditemukan.");
        return out;
    }
    BebanRead read = readBebanFile(path);
    if (!read.errors.empty()) {
        out.exitCode = 1;
        out.messages = std::move(read.errors);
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

    const KurvaRencana kurva(*run.hasil);
    std::string csv = std::string(LOAD_CHECK_HEADER) + "\n";
    csv.reserve(csv.size() + read.loads.size() * 80);
    bool allSafe = true;
    for (std::size_t i = 0; i < read.loads.size(); ++i) {
        const Beban& b = read.loads[i];
        // The reader lets only finite numbers through; the engine checks again.
        try {
            const CekBeban c = kurva.cek(b.Pu, b.Mu);
            allSafe = allSafe && c.aman;
            csv += loadCheckLine(b, c);
            csv += '\n';
        } catch (const Refusal& e) {
            out.exitCode = 1;
            for (const std::string& reason : e.reasons())
                out.messages.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                       "\"): " + reason);
            return out;
        }
    }
    out.csv = std::move(csv);
    out.exitCode = allSafe ? 0 : 3;
    return out;
}

} // namespace kolom
