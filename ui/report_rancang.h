#pragma once
// The report's page of the last design search.

#include "engine/rancang.h"
#include "report/number_format.h"

#include <QSizeF>
#include <vector>

class QPainter;

namespace kolom {

struct RancanganLaporan {
    PermintaanRancang permintaan;
    HasilRancang hasil;
};

// Whether a search still speaks for the recalculated record and the listed loads: the
// same section, materials, factors and rules (the layout and the external load aside)
// and the same loads.
bool rancanganBerlaku(const PermintaanRancang& permintaan, const DataKolom& terakhir,
                      const std::vector<Load>& beban);

// The pages the search takes: 0 without one.
int rancangPageCount(const RancanganLaporan* rancangan) noexcept;

// The page below the header band `top` mm, the painter in millimetres from the top-left
// corner of the printable area of `page` mm.
void paintRancangPage(QPainter& painter, QSizeF page, double top, double dpi,
                      const RancanganLaporan& rancangan, const NumberStyle& style);

} // namespace kolom
