#pragma once
// kolom-batch --loads with slenderness on: every load's moment magnified before the
// check, and the magnified moment and δ in the CSV after the load's own columns.

#include "app/load_check.h"
#include "engine/kelangsingan.h"

#include <string>
#include <vector>

namespace kolom {

// The header: nama,Pu,Mu, the list's own optional columns, Mc,delta, then the capacity
// columns of LOAD_CHECK_HEADER.
std::string loadCheckHeaderLangsing(const LoadList& list);

// One line: the load's cells as read, Mc to two decimals, δ to three (both empty for
// an unstable load), then the check of the magnified moment.
std::string loadCheckLineLangsing(const LoadList& list, const Beban& load, const CekLangsing& c);

// Every load checked with its magnified moment; a load the engine refuses is named in
// `problems` by its place and name, and has no check.
struct LoadChecksLangsing {
    std::vector<CekLangsing> checks; // of the loads without a problem, in order
    std::vector<std::string> problems;
};
LoadChecksLangsing checkLoadsLangsing(const HasilHitung& hasil, const LoadList& list,
                                      const Kelangsingan& setelan);

// The CSV of the checked loads, header first.
std::string loadCheckCsvLangsing(const LoadList& list, const std::vector<CekLangsing>& checks);

// A list with moments about both axes: Mux and Muy magnified separately, the check
// against the design surface. Header: nama,Pu,Mux,Muy, the list's own optional columns,
// Mcx,Mcy,delta_x,delta_y, then the capacity columns of LOAD_CHECK_HEADER_BIAKSIAL.
struct LoadChecksLangsingBiaksial {
    std::vector<CekLangsingBiaksial> checks;
    std::vector<std::string> problems;
};
LoadChecksLangsingBiaksial checkLoadsLangsingBiaksial(const HasilHitung& hasil,
                                                      const LoadList& list,
                                                      const Kelangsingan& setelan);
std::string loadCheckHeaderLangsingBiaksial(const LoadList& list);
std::string loadCheckLineLangsingBiaksial(const LoadList& list, const Beban& load,
                                          const CekLangsingBiaksial& c);
std::string loadCheckCsvLangsingBiaksial(const LoadList& list,
                                         const std::vector<CekLangsingBiaksial>& checks);
bool allSafeLangsing(const std::vector<CekLangsingBiaksial>& checks) noexcept;

// Checks every load of the list with the magnified moments into `out` (which holds the
// recalculation's warnings): the CSV and the exit status, or the loads the engine refused.
LoadCheckOutcome checkLoadsLangsing(LoadCheckOutcome out, const HasilHitung& hasil,
                                    const LoadList& list, const Kelangsingan& setelan);

} // namespace kolom
