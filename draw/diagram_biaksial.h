#pragma once
// The interaction diagram of a biaxial list: the meridian of the design surface in one
// moment direction, with the loads whose moments point that way.

#include "draw/diagram_annotated.h"
#include "draw/diagram_plot.h"
#include "engine/biaxial.h"
#include "report/number_format.h"

#include <string>
#include <vector>

namespace kolom {

// Loads whose moment direction lies this close (rad) to the diagram's are marked on it.
inline constexpr double SELISIH_ARAH = 2 * 3.14159265358979 / 180;

// The moment direction of a load, rad in 0 … π/2 from the x axis; 0 without moment.
double arahMomen(double Mux, double Muy);

// Whether the load lies on the meridian at alpha: within SELISIH_ARAH of it, or without
// moment (on the load axis, which every meridian shares).
bool padaArah(const CekBiaksial& load, double alpha);

// The load the diagram follows when none is chosen: the one with the largest radial ratio,
// a load without one first. Empty list: 0.
std::size_t bebanPenentu(const std::vector<CekBiaksial>& loads);

// What the diagram shows beside the curves.
struct DiagramArah {
    double alpha = 0;         // rad
    std::size_t ditandai = 0; // loads marked
    std::size_t lainnya = 0;  // loads in other directions, not marked
};

// The meridian at alpha: |Mn| across, P up, the nominal curve thin and the design curve
// thick; the loads within SELISIH_ARAH as crosses in their verdict's colour. A load is drawn
// on its own ray at its radial ratio times the drawn line's distance, so that it lies inside
// the line exactly when its check finds it safe. Beyond the frame, as Plot_Tanda draws. The
// corner note names the direction, the load it belongs to (`nama`) and the unmarked count.
// `names`, when given, holds the loads' names in the same order.
DiagramArah Plot_KurvaArah(DrawingSurface& s, const PermukaanRencana& surface, double alpha,
                           const std::vector<CekBiaksial>& loads,
                           const std::vector<std::string>* names, const std::string& nama,
                           const NumberStyle& style);

// Where Plot_KurvaArah draws a load: its magnitude of moment and axial load, moved along its
// ray to agree with `line` (tension end first); as given where it has no radial ratio or its
// ray misses the line.
TitikMeridian tempatPadaGaris(const std::vector<TitikMeridian>& line, const CekBiaksial& load);

// The caption line naming the diagram's direction and its load, with the count of others.
std::string keteranganArah(const DiagramArah& d, const std::string& nama, const NumberStyle& style);

// The titles and legend of the annotated diagram of a biaxial list.
Bingkai bingkaiKurvaArah(std::vector<std::string> keterangan);

} // namespace kolom
