#pragma once
// The nominal curve listed in the result grid, one row per point.

#include "draw/grid.h"
#include "engine/hitung.h"
#include "report/number_format.h"

namespace kolom {

void Tabulasi(Grid& grid, const HasilHitung& hasil, const NumberStyle& style);

// The grid's header alone, as it stands while nothing has been computed.
void TabelKosong(Grid& grid);

} // namespace kolom
