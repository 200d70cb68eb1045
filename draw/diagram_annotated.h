#pragma once
// The frame of an annotated diagram, drawn as operations of its own around an unchanged
// plot: the plot's box, axes with tick values at round steps, axis titles, a legend and
// a caption. Any plot with a user scale can have one; the interaction diagram has its own
// titles and legend.

#include "draw/drawing_surface.h"
#include "report/number_format.h"

#include <string>
#include <vector>

namespace kolom {

// One line of the legend: a sample of what the plot draws, and its meaning.
struct EntriLegenda {
    enum class Tanda { Garis, Silang, Lingkaran };
    Tanda tanda = Tanda::Garis;
    Rgb warna = BLACK;
    int tebal = 1;                   // pen width in pixels
    PenStyle gaya = PenStyle::Solid; // of a line
    Rgb isi = WHITE;                 // the fill of a circle
    std::string teks;
};

// What surrounds a plot.
struct Bingkai {
    std::string judulX;                  // across, with its unit
    std::string judulY;                  // up, with its unit
    std::vector<EntriLegenda> legenda;   // below the plot, two to a row
    std::vector<std::string> keterangan; // caption lines above the plot
};

// The user scale of a plot: (x1, y1) at its top-left, (x2, y2) at its bottom-right corner.
struct SkalaPlot {
    double x1 = 0, y1 = 1, x2 = 1, y2 = 0;
};

// Where the frame puts the plot, in pixels of the whole picture.
struct TataLetakBingkai {
    double lebar = 0, tinggi = 0;         // the whole picture
    double kiri = 0, atas = 0;            // the plot's top-left corner
    double lebarPlot = 0, tinggiPlot = 0; // the plot's size
};

TataLetakBingkai tataLetakBingkai(double lebarPlot, double tinggiPlot, const Bingkai& bingkai);

// Round values (1, 2, 2.5 or 5 times a power of ten apart) from `from` to `to` in either
// order, about `kira` of them, ascending; none for an empty or non-finite range.
std::vector<double> nilaiTik(double from, double to, int kira);

// The decimals that show every value of a tick step exactly.
int desimalTik(double step);

// Draws the frame in pixels of the whole picture (it sets its own user scale); the plot
// itself is drawn on its own surface into the rectangle of `letak`.
void Plot_Bingkai(DrawingSurface& s, const TataLetakBingkai& letak, const SkalaPlot& skala,
                  const Bingkai& bingkai, const NumberStyle& style);

// The titles and legend of the interaction diagram: moment across in kN·m, axial load up
// in kN, both curves, the guide lines, the external load, when listed the loads and, with
// magnified loads, their first-order loads and the joins.
Bingkai bingkaiKurva(bool adaBebanLuar, bool adaDaftar, std::vector<std::string> keterangan,
                     bool adaPembesaran = false);

} // namespace kolom
