/*
 * Lays out a three-column grid and fills it with the nominal curve, or with the header alone when
 * there is no result. Rows and columns are set before any text so that the cells exist. The grid's
 * size is then built from the widths and heights the control reports.
 */
#include "draw/tabulasi.h"

#include <algorithm>

namespace kolom {

void Tabulasi(Grid& grid, const HasilHitung& hasil, const NumberStyle& style) {
    const int nTitik = hasil.nTitik;
    grid.setVisible(true);
    grid.setRows(nTitik + 1);
    grid.setCols(3);
    grid.setColWidth(0, 500);
    // The widths are read back: the control may have rounded them.
    if (nTitik <= 6) {
        grid.setColWidth(1, 1060);
        // With widths kept as set, this gives 2 * 1060 + 500 + 100 = 2720 twips.
        grid.setWidth(2 * grid.colWidth(1) + grid.colWidth(0) + 100);
        grid.setHeight(grid.rowHeight(0) * (nTitik + 1) + 88);
    } else {
        // Room for the header and five points; the rest scroll.
        grid.setColWidth(1, 970);
        grid.setWidth(2 * grid.colWidth(1) + grid.colWidth(0) + 300);
        grid.setHeight(grid.rowHeight(0) * 6 + 88);
    }
    // Takes the width column 1 really has, which the doubled term in the grid width counts on.
    grid.setColWidth(2, grid.colWidth(1));
    grid.setColAlignment(0, GridAlignment::CenterCenter);
    grid.setColAlignment(1, GridAlignment::CenterCenter);

    grid.setTextMatrix(0, 0, "No");
    grid.setTextMatrix(0, 1, "   Pn (kN)");
    grid.setTextMatrix(0, 2, "   Mn (kNm)");
    // Bounded by both counts: with nTitik = 8 and 6 curve entries, rows 7 and 8 get no text and
    // nothing is read past the end.
    const int rows = std::min(nTitik, static_cast<int>(hasil.Kurva.size()));
    for (int i = 1; i <= rows; ++i) {
        // Row 0 is the header, so row 1 shows entry 0.
        const KurvaRow& k = hasil.Kurva[static_cast<std::size_t>(i - 1)];
        grid.setTextMatrix(i, 0, GeneralNumber(i, style));
        grid.setTextMatrix(i, 1, FormatPattern(k.Pn, "#.0", style));
        grid.setTextMatrix(i, 2, FormatPattern(k.Mn, "#.0", style) + "     ");
    }
}

void TabelKosong(Grid& grid) {
    grid.setVisible(true);
    grid.setRows(1);
    grid.setCols(3);
    grid.setColWidth(0, 500);
    grid.setColWidth(1, 1060);
    grid.setColWidth(2, grid.colWidth(1));
    grid.setWidth(2 * grid.colWidth(1) + grid.colWidth(0) + 100);
    grid.setHeight(grid.rowHeight(0) + 88);
    grid.setTextMatrix(0, 0, "No");
    grid.setTextMatrix(0, 1, "   Pn (kN)");
    grid.setTextMatrix(0, 2, "   Mn (kNm)");
}

} // namespace kolom
