#pragma once
// The interaction diagram: moment across, axial load up, both curves, the
// point numbers, the guide lines and the external load.

#include "draw/drawing_surface.h"
#include "engine/hitung.h"

namespace kolom {

// Draws from the result's curve tables (kN, kN·m) and its Pu and Mu.
void Plot_KurvaINT(DrawingSurface& picture1, const HasilHitung& hasil);

} // namespace kolom
