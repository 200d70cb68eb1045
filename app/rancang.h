#pragma once
// kolom-batch --rancang: the recalculation of the folder, then the design search of
// its section against the load list, as CSV.

#include "app/batch_args.h"
#include "engine/rancang.h"
#include "recalc/beban_rancang.h"
#include "report/number_format.h"
#include "storage/beban_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kolom {

inline constexpr char RANCANG_HEADER[] =
    "peringkat,dia,nx,ny,jumlah,Ast,rho,DC_maks,beban_kritis,status";

struct RancangOutcome {
    int exitCode = 0; // 0 a layout carries every load, 3 none does, 1 error, 2 usage
    std::string csv;  // for standard output; empty unless the search ran
    std::vector<std::string> messages; // for standard error, one a line
    std::vector<std::string> warnings; // those of the recalculation, printed before the messages
};

// The header of a circle's search: its rings have n bars.
inline constexpr char RANCANG_HEADER_BULAT[] =
    "peringkat,dia,n,jumlah,Ast,rho,DC_maks,beban_kritis,status";

// The CSV of a search, header first: Ast to one decimal, ρ in % to two, D/C to four;
// the governing load by its name.
std::string rancangCsv(const HasilRancang& hasil, const std::vector<Load>& loads);

// The most bar sizes one search takes: each size multiplies the layouts tried.
inline constexpr std::size_t MAX_DIAMETER_RANCANG = 50;

// What to tell when the rows do not carry every load; empty when they do. With the
// request, rows whose governing load is unstable in every layout say so.
std::vector<std::string> rancangNotes(const HasilRancang& hasil,
                                      const PermintaanRancang* permintaan = nullptr);

// Reads the loads of FILE, or of "beban.csv" without one; an empty list is wrong usage
// and changes no file. Then recalculates as kolom-batch without arguments does and
// searches the section of the result: the inputs keep their typed layout.
RancangOutcome runRancang(const std::filesystem::path& folder,
                          const std::optional<std::filesystem::path>& loadsFile,
                          const std::vector<double>& diameter, const NumberStyle& style,
                          const KemajuanRancang& kemajuan = {});

// The search for a section of the table (--rancang --penampang FILE:NAME --aturan A
// --loads FILE): the form's tied rectangle over its grids as above, a circle whose bars
// follow its pattern over rings of bars with its D and selimut. Other sections are refused.
RancangOutcome runRancangPenampang(const std::filesystem::path& folder, const BatchRequest& request,
                                   const std::vector<double>& diameter);

} // namespace kolom
