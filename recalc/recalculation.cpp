/*
 * Computes one record, renders the report and the saved inputs from the result in memory, and only
 * then passes the whole list to the file writer. A refused record returns before anything is
 * rendered or written.
 */
#include "recalc/recalculation.h"

#include "engine/domain.h"
#include "engine/refusal.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"

#include <iterator>

namespace kolom {

std::vector<FileContent> renderFiles(const HasilHitung& hasil, const NumberStyle& style,
                                     const std::filesystem::path& folder) {
    return {FileContent{folder / REPORT_FILE_NAME, renderKolomOut(hasil, style)},
            FileContent{folder / DEFAULT_FILE_NAME, saveData(hasil.data)}};
}

Recalculation recalculate(const DataKolom& d, const NumberStyle& style,
                          const std::filesystem::path& folder, WritePolicy policy,
                          const ExtraFiles& extras) {
    Recalculation r;
    try {
        r.hasil = Hitung(d);
    } catch (const Refusal& refusal) {
        // hasil stays empty on this path, so a caller has to test for that before reading it.
        r.refusals = refusal.reasons();
        return r;
    }
    r.warnings = checkWarnings(r.hasil->section, d);
    std::vector<FileContent> files = renderFiles(*r.hasil, style, folder);
    // An empty std::function tests as false. Extra files join the same list, so the write policy
    // covers them together with the two standard ones.
    if (extras) {
        std::vector<FileContent> more = extras(*r.hasil);
        files.insert(files.end(), std::make_move_iterator(more.begin()),
                     std::make_move_iterator(more.end()));
    }
    r.writeFailures =
        policy == WritePolicy::EachFile ? replaceEachFile(files) : replaceAllOrNothing(files);
    return r;
}

} // namespace kolom
