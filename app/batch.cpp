#include "app/batch.h"

#include "recalc/recalculation.h"
#include "storage/default_file.h"
#include "storage/file_io.h"

namespace kolom {

BatchOutcome runBatch(const std::filesystem::path& folder, const NumberStyle& style,
                      const ExtraFiles& extras) {
    BatchOutcome out;
    auto fail = [&](std::string message) {
        out.exitCode = 1;
        out.messages.push_back(std::move(message));
        return out;
    };
    const std::string name(DEFAULT_FILE_NAME);
    const ReadResult file = readWholeFile(folder / DEFAULT_FILE_NAME);
    if (file.failure)
        return fail("Berkas \"" + name + "\" tidak dapat dibaca: " + file.failure->reason + ".");
    if (!file.exists)
        return fail("Berkas \"" + name + "\" tidak ditemukan di folder kerja.");
    const std::vector<StoredValue> values = bacaData(file.bytes);
    if (values.size() < FIELD_COUNT)
        return fail("Berkas \"" + name + "\" hanya berisi " + std::to_string(values.size()) +
                    " dari 14 nilai.");

    const DataKolom record = recordFromFieldTexts(startupFieldTexts(values));
    const Recalculation r = recalculate(record, style, folder, WritePolicy::AllOrNothing, extras);
    for (const std::string& reason : r.refusals)
        out.messages.push_back(reason);
    for (const FileFailure& f : r.writeFailures)
        out.messages.push_back(f.message());
    out.exitCode = out.messages.empty() ? 0 : 1;
    return out;
}

} // namespace kolom
