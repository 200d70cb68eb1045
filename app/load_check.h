#pragma once
// kolom-batch --loads FILE: the recalculation of the folder, then the check of every
// load of FILE through the column's one checker, as CSV.

#include "engine/cek.h"
#include "engine/kelangsingan.h"
#include "report/number_format.h"
#include "storage/beban_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

inline constexpr char LOAD_CHECK_HEADER[] =
    "nama,Pu,Mu,phiPn_C,phiMn_C,DC_radial,phiMn_Pu,DC_aksial,status";

// The header of a list with moments about both axes.
inline constexpr char LOAD_CHECK_HEADER_BIAKSIAL[] =
    "nama,Pu,Mux,Muy,phiPn_C,phiMnx_C,phiMny_C,DC_radial,phiMn_Pu,DC_momen,status";

struct LoadCheckOutcome {
    int exitCode = 0;                  // 0 all safe, 3 one or more unsafe, 1 refused or failed
    std::string csv;                   // for standard output; empty unless the check ran
    std::vector<std::string> messages; // for standard error, one a line
    std::vector<std::string> warnings; // those of the recalculation, printed before the messages
};

// The loads of FILE (relative to the folder unless absolute). A missing file is
// an error when it must exist, else an empty list; a refused file gives its reasons
// and the note that no file was changed.
struct LoadList {
    std::vector<Beban> loads;
    std::vector<std::string> errors;                         // for standard error, one a line
    bool adaMuy = false;                                     // the list has the column Muy
    bool adaM1x = false, adaM1y = false, adaBetaDns = false; // the slenderness columns it has
};
LoadList readLoadList(const std::filesystem::path& folder, const std::filesystem::path& file,
                      bool mustExist);

// The checker of a computed column for a list: with the folder's slenderness settings,
// magnifying about y as the list's kind asks.
Pemeriksa pemeriksaDaftar(const HasilHitung& hasil, const LoadList& list,
                          const Kelangsingan& setelan = {});

// Every load through the checker; a load the engine refuses is named in `problems` by its
// place and name, and has no check.
struct LoadChecks {
    std::vector<HasilCek> checks; // of the loads without a problem, in order
    std::vector<std::string> problems;
};
LoadChecks checkLoads(const Pemeriksa& pemeriksa, const std::vector<Beban>& loads);

// Whether every checked load is safe.
bool allSafe(const std::vector<HasilCek>& checks) noexcept;

// What the CSV of a list shows: both moments (a list with Muy, or any list of a section
// table), and the magnified moments after the load's own columns (slenderness on).
struct TataDaftar {
    bool biaksial = false;
    bool langsing = false;
};
TataDaftar tataDaftar(const LoadList& list, const Pemeriksa& pemeriksa) noexcept;

// The CSV of checked loads, header first, LF line ends; loads and checks in the same order.
// Pu and the moments as read, the list's own slenderness columns where slender, Mc to two
// decimals and δ to three (empty for an unstable load), forces to two decimals, ratios to
// four, an empty cell where a value does not exist.
std::string loadCheckCsv(const LoadList& list, const std::vector<HasilCek>& checks,
                         TataDaftar tata);

// The pieces of a CSV cell: a value to `decimals` places, empty where it does not exist
// and without a sign where it rounds to zero; a number as the file had it, else its
// shortest text.
std::string csvFixed(const std::optional<double>& v, int decimals);
std::string asRead(const std::string& text, double v);

// "kolom.ini" read, a refusal changing no file, then the folder recalculated as kolom-batch
// without arguments does: the start of every run with a load list.
struct FolderRun {
    int exitCode = 0;                  // 0 ready, 1 refused or failed
    std::vector<std::string> messages; // why, when refused or failed
    std::vector<std::string> warnings; // those of the recalculation
    Kelangsingan kelangsingan;
    std::optional<HasilHitung> hasil; // set when ready
};
FolderRun readIniAndRecalculate(const std::filesystem::path& folder, const NumberStyle& style);

// The outcome of a checked list: refused when a load had a problem, else the CSV, exit 0
// when every load is safe and 3 when one is not.
LoadCheckOutcome checkedOutcome(LoadCheckOutcome out, const LoadList& list,
                                const Pemeriksa& pemeriksa, TataDaftar tata);

// Reads FILE (relative to the folder unless absolute) and "kolom.ini" first, so that a
// refused list or setting changes no file; then recalculates as kolom-batch without
// arguments does. With slenderness on, the moments are magnified before the check.
LoadCheckOutcome runLoadCheck(const std::filesystem::path& folder,
                              const std::filesystem::path& loadsFile, const NumberStyle& style);

} // namespace kolom
