#pragma once
// kolom-batch --penampang FILE:NAME --aturan A: one section of the table "penampang.csv"
// computed under the rule set A and its loads checked against the design surface,
// without reading or writing "default.txt" or "Kolom.out".

#include "app/batch_args.h"
#include "app/load_check.h"
#include "engine/hitung.h"
#include "storage/penampang_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

// The inputs of a section of the table under a rule set: its data with the rule set and
// the code's reduction factors for its transverse reinforcement.
DataKolom dataPenampang(const PenampangBernama& p, Aturan aturan);

// The analysis of a section of the table: the form's rectangle with ties as the form's
// inputs are computed, any other section by its bars. Throws Refusal where the rule set
// cannot take the section (the legacy rules take the form's rectangle only), or the
// engine refuses it.
HasilHitung hitungPenampang(const PenampangBernama& p, Aturan aturan);

// "kolom.ini" read (slenderness is refused), the table read and the section of the
// request found. The table's path is relative to the folder unless absolute.
struct PenampangDipilih {
    std::optional<PenampangBernama> penampang; // empty when refused
    std::vector<std::string> messages;         // why, when refused
    std::vector<std::string> warnings;         // the section's, named by it
};
PenampangDipilih pilihPenampang(const std::filesystem::path& folder, const BatchRequest& request);

// The section chosen and computed: the start of every check with --penampang.
struct PenampangRun {
    int exitCode = 0;                  // 0 ready, 1 refused
    std::vector<std::string> messages; // why, when refused
    std::vector<std::string> warnings; // the section's, named by it
    std::optional<HasilHitung> hasil;  // set when ready
};
PenampangRun computePenampang(const std::filesystem::path& folder, const BatchRequest& request);

// --penampang with --loads: every load checked against the design surface of the section,
// as CSV with LOAD_CHECK_HEADER_BIAKSIAL whichever columns the list has (a list
// nama,Pu,Mu has Muy = 0). Exit 0 all safe, 3 one or more unsafe, 1 refused.
LoadCheckOutcome runPenampangCheck(const std::filesystem::path& folder,
                                   const BatchRequest& request);

} // namespace kolom
