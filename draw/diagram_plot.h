#pragma once
// The interaction diagram: moment across, axial load up, both curves, the
// point numbers, the guide lines and the external load.

#include "draw/drawing_surface.h"
#include "engine/capacity.h"
#include "engine/hitung.h"

namespace kolom {

// Draws from the result's curve tables (kN, kN·m) and its Pu and Mu.
void Plot_KurvaINT(DrawingSurface& picture1, const HasilHitung& hasil);

// One listed load as the diagram marks it.
struct TandaBeban {
    double Pu = 0; // kN
    double Mu = 0; // kN·m; drawn at its magnitude
    bool aman = true;
};

inline constexpr Rgb WARNA_AMAN{0, 140, 0};
inline constexpr Rgb WARNA_TIDAK_AMAN{230, 0, 0};

// The listed loads as small crosses over the diagram that Plot_KurvaBeban drew for the
// same result and loads, in the colour of their verdict. No loads, no drawing call.
void Plot_Beban(DrawingSurface& picture1, const HasilHitung& hasil,
                const std::vector<TandaBeban>& loads);

// The diagram with listed loads, the boundary of their verdicts (kurva, of the same result)
// and the loads: the frame covers the curve, every load and the form's own; the thick line
// is the design boundary itself, on which every safe load lies inside and every unsafe one
// outside (garisRencana). No loads: Plot_KurvaINT alone. `checked`, when given, holds the
// loads' checks against kurva already made, in the same order, so that none is made twice.
void Plot_KurvaBeban(DrawingSurface& picture1, const HasilHitung& hasil, const KurvaRencana& kurva,
                     const std::vector<TandaBeban>& loads,
                     const std::vector<CekBeban>* checked = nullptr);

} // namespace kolom
