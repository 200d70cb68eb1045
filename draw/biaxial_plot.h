#pragma once
// The two plane views of the biaxial surface: the Mnx–Mny contour at one axial load and
// the P–M meridian in one moment direction, each with the load and its ray to C.

#include "draw/drawing_surface.h"
#include "engine/biaxial.h"
#include "report/number_format.h"

#include <optional>

namespace kolom {

inline constexpr Rgb WARNA_KONTUR{0, 0, 200};
inline constexpr Rgb WARNA_NOMINAL{110, 110, 110};
inline constexpr Rgb WARNA_SINAR{0, 150, 150};

// The contour of the design surface at the load's Pu (the nominal contour dotted), the
// load at (Mux, Muy) in the colour of its verdict and the ray's trace from the origin
// to C. Mnx across, Mny up, to the same scale.
void Plot_Kontur(DrawingSurface& s, const PermukaanRencana& surface, const CekBiaksial& load,
                 const NumberStyle& style);

// The meridian in the load's moment direction: |Mn| across, P up; the design curve, the
// nominal one dotted, the load and its ray to C.
void Plot_Meridian(DrawingSurface& s, const PermukaanRencana& surface, const CekBiaksial& load,
                   const NumberStyle& style);

} // namespace kolom
