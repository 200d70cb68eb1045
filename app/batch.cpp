#include "app/batch.h"

#include "recalc/recalculation.h"
#include "storage/default_file.h"
#include "storage/file_io.h"

#include <cstdio>
#include <system_error>

namespace kolom {

std::filesystem::path workingFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : folder;
}

void printMessages(const std::vector<std::string>& warnings,
                   const std::vector<std::string>& messages) {
    for (const std::string& w : warnings)
        std::fprintf(stderr, "Peringatan: %s\n", w.c_str());
    for (const std::string& m : messages)
        std::fprintf(stderr, "%s\n", m.c_str());
}

BatchOutcome runBatch(const std::filesystem::path& folder, const NumberStyle& style,
                      const ExtraFiles& extras) {
    return recalculateFolder(folder, style, extras).outcome;
}

BatchRun recalculateFolder(const std::filesystem::path& folder, const NumberStyle& style,
                           const ExtraFiles& extras) {
    BatchRun run;
    BatchOutcome& out = run.outcome;
    const DefaultFileLoad load = loadDefaultFile(folder);
    out.warnings = load.warnings();
    if (load.state != DefaultFileLoad::State::Read) {
        out.exitCode = 1;
        out.messages.push_back(load.problem);
        return run;
    }

    if (load.aturan.refused()) {
        out.exitCode = 1;
        out.messages.push_back(load.aturan.refusal);
        return run;
    }

    DataKolom record = recordFromFieldTexts(load.fieldTexts);
    record.aturan = load.aturan.aturan;
    Recalculation r = recalculate(record, style, folder, WritePolicy::AllOrNothing, extras);
    for (const std::string& reason : r.refusals)
        out.messages.push_back(reason);
    for (const FileFailure& f : r.writeFailures)
        out.messages.push_back(f.message());
    out.warnings.insert(out.warnings.end(), r.warnings.begin(), r.warnings.end());
    out.exitCode = out.messages.empty() ? 0 : 1;
    if (out.exitCode == 0)
        run.hasil = std::move(r.hasil);
    return run;
}

} // namespace kolom
