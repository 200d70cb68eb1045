#pragma once
// The domain of the inputs that the analysis relies on.

#include "engine/data_kolom.h"
#include "engine/section.h"

#include <string>
#include <vector>

namespace kolom {

// Every reason why the inputs lie outside the domain the analysis relies on,
// in Indonesian, each naming its field; empty when the inputs are fit for a
// recalculation.
std::vector<std::string> checkDomain(const DataKolom& d);

// What is possible but unusual in inputs inside the domain, in Indonesian: a
// reinforcement ratio outside 1–8 % and bars closer than their diameter.
std::vector<std::string> checkWarnings(const DataKolom& d);
// The same with the bars counted in the section of the inputs.
std::vector<std::string> checkWarnings(const Section& s, const DataKolom& d);

} // namespace kolom
