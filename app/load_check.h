#pragma once
// kolom-batch --loads FILE: the recalculation of the folder, then the check of every
// load of FILE against the design boundary, as CSV.

#include "engine/biaxial.h"
#include "engine/capacity.h"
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

// Every load checked against the design boundary; a load the engine refuses is
// named in `problems` by its place and name, and has no check.
struct LoadChecks {
    std::vector<CekBeban> checks; // of the loads without a problem, in order
    std::vector<std::string> problems;
};
LoadChecks checkLoads(const KurvaRencana& kurva, const std::vector<Beban>& loads);

// Whether every checked load is safe.
bool allSafe(const std::vector<CekBeban>& checks) noexcept;

// The CSV of checked loads, header first; loads and checks in the same order.
std::string loadCheckCsv(const std::vector<Beban>& loads, const std::vector<CekBeban>& checks);

// One CSV line of a checked load, without the line end: Pu and Mu as read, forces to
// two decimals, ratios to four, an empty cell where a value does not exist.
std::string loadCheckLine(const Beban& load, const CekBeban& check);

// The same against the design surface under moments about both axes.
struct LoadChecksBiaksial {
    std::vector<CekBiaksial> checks;
    std::vector<std::string> problems;
};
LoadChecksBiaksial checkLoadsBiaksial(const PermukaanRencana& surface,
                                      const std::vector<Beban>& loads);
bool allSafe(const std::vector<CekBiaksial>& checks) noexcept;
std::string loadCheckCsvBiaksial(const std::vector<Beban>& loads,
                                 const std::vector<CekBiaksial>& checks);
std::string loadCheckLineBiaksial(const Beban& load, const CekBiaksial& check);

// The pieces of a CSV line: a value to `decimals` places, empty where it does not exist
// and without a sign where it rounds to zero; a number as the file had it, else its
// shortest text; and a cell joined on with its separator.
std::string csvFixed(const std::optional<double>& v, int decimals);
std::string asRead(const std::string& text, double v);
void addCell(std::string& line, const std::string& cell);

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

// The outcome of checked loads: refused when a load had a problem, else the CSV, exit 0
// when every load is safe and 3 when one is not.
LoadCheckOutcome checkedOutcome(LoadCheckOutcome out, std::vector<std::string> problems,
                                std::string csv, bool safe);

// Reads FILE (relative to the folder unless absolute) and "kolom.ini" first, so that a
// refused list or setting changes no file; then recalculates as kolom-batch without
// arguments does. With slenderness on, the moments are magnified before the check.
LoadCheckOutcome runLoadCheck(const std::filesystem::path& folder,
                              const std::filesystem::path& loadsFile, const NumberStyle& style);

} // namespace kolom
