#pragma once
// The load chosen in the load list, marked over the diagram that shows it: a ring around
// its marker and its name beside it.

#include "draw/diagram_annotated.h"
#include "draw/diagram_plot.h"

#include <string>

namespace kolom {

// Draws over a plot of user scale `skala`; the name goes on the side with more room.
void Plot_Sorotan(DrawingSurface& s, const SkalaPlot& skala, const TandaBeban& load,
                  const std::string& nama);

} // namespace kolom
