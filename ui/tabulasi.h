#pragma once
// The nominal curve listed in the result grid, one row per point.

#include "engine/hitung.h"
#include "report/number_format.h"
#include "ui/grid.h"

namespace kolom {

void Tabulasi(Grid& grid, const HasilHitung& hasil, const NumberStyle& style);

} // namespace kolom
