#pragma once
// The report's page of slender-column magnification: the settings, k·lu/r about each
// axis and the δ of every listed load.

#include "draw/diagram_langsing.h"
#include "engine/kelangsingan.h"
#include "report/number_format.h"

#include <QSizeF>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace kolom {

struct LaporanKelangsingan {
    Kelangsingan setelan;
    double fc = 0; // MPa, for Ec
    SumbuKolom x, y;
    struct Baris {
        std::string nama;
        double Pu = 0; // kN
        PembesaranSumbu besar;
    };
    std::vector<Baris> beban; // magnified about x
    // The joins the diagram of page 1 draws, as the window's diagram does.
    std::vector<GarisPembesaran> garis;
};

// The settings and axes of a column, with the loads' magnifications still to add.
LaporanKelangsingan laporanKelangsingan(const Kelangsingan& setelan, const DataKolom& data);
// The same for the column's own section (any shape), with data's materials.
LaporanKelangsingan laporanKelangsingan(const Kelangsingan& setelan, const Section& section,
                                        const DataKolom& data);

// How many pages the loads need below the page header on paper of `paper` mm.
int halamanKelangsingan(const LaporanKelangsingan& laporan, QSizeF paper, double top,
                        double bottom);

// Paints page `index` (from 0) of the part into the painter, which draws in mm from the
// top-left corner of the printable area; `dpi` is the device's vertical resolution.
void paintHalamanKelangsingan(QPainter& painter, QSizeF paper, double top, double bottom,
                              double dpi, const LaporanKelangsingan& laporan, int index,
                              const NumberStyle& style);

} // namespace kolom
