#pragma once
// The column's cross-section to scale in millimetres, centre at the origin:
// the thumbnail after every recalculation and the larger notation drawing.

#include "draw/drawing_surface.h"
#include "engine/data_kolom.h"
#include "engine/section.h"
#include "report/number_format.h"

#include <optional>

namespace kolom {

// What the drawings show of the last recalculation.
struct SectionFigures {
    double nTul = 0;
    double rho = 0; // percent
    // mm, the bar that count and ratio belong to; none: the record's
    std::optional<double> dia;

    SectionFigures() = default;
    SectionFigures(double count, double ratio, std::optional<double> bar = std::nullopt)
        : nTul(count), rho(ratio), dia(bar) {}
};

// One bar of the thumbnail.
void gbrTul(DrawingSurface& picture2, double X, double Y, double dia);

// The thumbnail and the notation drawing of the inputs: the bars of sectionOf(d), none
// where the counts make no layout.
void Plot_Penampang(DrawingSurface& picture2, const DataKolom& d, const SectionFigures& last,
                    const NumberStyle& style);

void Plot_Notasi(DrawingSurface& picture1, DrawingSurface& picture2, const DataKolom& d,
                 const SectionFigures& last, const NumberStyle& style);

// The same of a given section: its outline and every bar at its centre in its order. For the
// form's rectangle the inputs give the bar diameter, the covers and the layer spacing of the
// label. Any other shape is drawn as it stands, +y up, each bar at its own diameter, with the
// count and ratio of its own bars; `aspect` is the picture's inner height over its width, so
// that a circle stays round and its bars stay on its ring.
void Plot_Penampang(DrawingSurface& picture2, const Section& s, const DataKolom& d,
                    const SectionFigures& last, const NumberStyle& style);

void Plot_Notasi(DrawingSurface& picture1, DrawingSurface& picture2, const Section& s,
                 const DataKolom& d, const SectionFigures& last, const NumberStyle& style,
                 double aspect = 1);

} // namespace kolom
