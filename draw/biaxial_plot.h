#pragma once
// The two plane views of the biaxial surface: the Mnx–Mny contour at one axial load and
// the P–M meridian in one moment direction, each with the load and its ray to C.

#include "draw/diagram_annotated.h"
#include "draw/drawing_surface.h"
#include "engine/biaxial.h"
#include "report/number_format.h"

#include <optional>
#include <string>
#include <vector>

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

// The titles and legend of the annotated contour: Mnx across and Mny up in kN·m, both
// contours, the ray to C where the load has one, and the load in its verdict's colour.
Bingkai bingkaiKontur(const CekBiaksial& load, std::vector<std::string> keterangan);

// The same for the meridian: |Mn| across in kN·m, P up in kN.
Bingkai bingkaiMeridian(const CekBiaksial& load, std::vector<std::string> keterangan);

} // namespace kolom
