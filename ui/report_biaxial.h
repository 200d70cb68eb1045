#pragma once
// The report's page of the listed loads with moments about both axes: the contour and
// meridian of the worst of them, and the table of both ratios.

#include "engine/biaxial.h"
#include "report/number_format.h"

#include <QSizeF>
#include <optional>
#include <string>
#include <vector>

class QDate;
class QPainter;

namespace kolom {

struct CheckedLoad;

// The pages it takes: 1 when a listed load has a moment about y, else 0.
int biaksialPageCount(const std::vector<CheckedLoad>& loads) noexcept;

// The page below the header band `top` mm, the painter in millimetres from the top-left
// corner of the printable area of `page` mm.
void paintBiaksialPage(QPainter& painter, QSizeF page, double top, double dpi,
                       const HasilHitung& hasil, const std::vector<CheckedLoad>& loads,
                       const NumberStyle& style, const QDate& date);

} // namespace kolom
