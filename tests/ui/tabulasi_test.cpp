// The result grid: the settings Tabulasi makes, and the table widget behind them.

#include "draw/tabulasi.h"
#include "engine/hitung.h"
#include "recording_grid.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace kolom {
namespace {

// Checks the table of curve points on two levels. The Tabulasi tests run that function on a
// RecordingGrid, which logs the settings it receives, so that their order, the sizes in twips and
// the cell texts can be compared directly. The TableGrid tests pass the real widget to the same
// function and look at what Qt then holds. The points come from curve(), whose argument sets their
// number and so decides between the wide layout and the narrower one that scrolls.
const NumberStyle REF = NumberStyle::reference();

// The curve has 5 + 2·nTambahan points and the grid one row more for the headings: 0 gives 6 rows,
// 1 gives 8 and 3 gives 12.
HasilHitung curve(int nTambahan) {
    DataKolom d = builtInDefaults();
    d.nTambahan = nTambahan;
    return Hitung(d);
}

TEST(Tabulasi, FivePointsMakeSixRowsInWideColumns) {
    const HasilHitung h = curve(0);
    RecordingGrid g;
    Tabulasi(g, h, REF);
    const std::vector<std::string> expected = {
        "Visible = true",
        "Rows = 6",
        "Cols = 3",
        "ColWidth(0) = 500",
        "ColWidth(1) = 1060",
        "Width = 2720",
        "Height = 1528",
        "ColWidth(2) = 1060",
        "ColAlignment(0) = 4",
        "ColAlignment(1) = 4",
        "TextMatrix(0, 0) = \"No\"",
        "TextMatrix(0, 1) = \"   Pn (kN)\"",
        "TextMatrix(0, 2) = \"   Mn (kNm)\"",
    };
    // Stops the test on a short log, because the next line reads up to begin() + 13.
    ASSERT_GE(g.log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(g.log.begin(), g.log.begin() + 13), expected);
    // After the 13 settings come three cell texts for each of the five points.
    EXPECT_EQ(g.log.size(), 13u + 5 * 3);
    EXPECT_EQ(g.alignments.count(2), 0u);

    EXPECT_EQ(g.text(1, 0), "1");
    EXPECT_EQ(g.text(1, 1), "7828.3");
    EXPECT_EQ(g.text(1, 2), ".0     ");
    EXPECT_EQ(g.text(4, 1), ".0"); // pure bending
    EXPECT_EQ(g.text(5, 0), "5");
    EXPECT_EQ(g.text(5, 1), "-1824.6");
    EXPECT_EQ(g.text(5, 2), ".0     ");
}

TEST(Tabulasi, MorePointsScrollBelowTheFifthInNarrowerColumns) {
    const HasilHitung h = curve(1);
    RecordingGrid g;
    Tabulasi(g, h, REF);
    EXPECT_EQ(g.rows, 8);
    EXPECT_EQ(g.cols, 3);
    EXPECT_EQ(g.colWidth(0), 500);
    EXPECT_EQ(g.colWidth(1), 970);
    EXPECT_EQ(g.colWidth(2), 970);
    EXPECT_EQ(g.width, 2740);
    // Seven points make eight rows, yet the height stays that of six: 240 * 6 + 88 = 1528, the
    // same as for five points.
    EXPECT_EQ(g.height, 240 * 6 + 88);
    EXPECT_EQ(g.text(7, 0), "7");
    // Row 0 holds the headings, so row 3 shows the point with index 2.
    EXPECT_EQ(g.text(3, 2), FormatPattern(h.Kurva[2].Mn, "#.0", REF) + "     ");
}

TEST(Tabulasi, TheOuterSizeComesFromTheWidthsTheControlReallyUses) {
    // whole pixels of 15 twips: 500 → 495, 1060 → 1065, 970 → 975
    RecordingGrid few(255, 15);
    Tabulasi(few, curve(0), REF);
    EXPECT_EQ(few.width, 2 * 1065 + 495 + 100);
    EXPECT_EQ(few.height, 255 * 6 + 88);
    EXPECT_EQ(few.colWidth(2), 1065);
    RecordingGrid many(255, 15);
    Tabulasi(many, curve(3), REF);
    EXPECT_EQ(many.width, 2 * 975 + 495 + 300);
    EXPECT_EQ(many.height, 255 * 6 + 88);
}

TEST(Tabulasi, AShorterCurveLeavesNoRowOfTheLongerOne) {
    RecordingGrid g;
    Tabulasi(g, curve(3), REF);
    EXPECT_EQ(g.rows, 12);
    Tabulasi(g, curve(0), REF);
    EXPECT_EQ(g.rows, 6);
    // Rows 0 to 5 remain. A cell left over from the 12-row table would have a row number of 6 or
    // more.
    for (const auto& [cell, text] : g.cells)
        EXPECT_LE(cell.first, 5) << text;
    EXPECT_EQ(g.colWidth(1), 1060);
}

TEST(Tabulasi, FollowsTheScreenNumberConventions) {
    NumberStyle comma;
    comma.decimalSymbol = ",";
    comma.groupingSymbol = ".";
    RecordingGrid g;
    Tabulasi(g, curve(0), comma);
    EXPECT_EQ(g.text(1, 1), "7828,3");
    EXPECT_EQ(g.text(1, 2), ",0     ");
}

// ---- the table widget -------------------------------------------------------

TEST(TableGrid, ReadsBackWholePixelWidthsAndKeepsRowZeroAndColumnZeroFixed) {
    TableGrid t(nullptr);
    t.move(0, 0);
    Tabulasi(t, curve(0), REF);
    EXPECT_EQ(t.rows(), 6);
    EXPECT_EQ(t.cols(), 3);
    EXPECT_EQ(t.colWidth(0), 495);
    EXPECT_EQ(t.colWidth(1), 1065);
    EXPECT_EQ(t.colWidth(2), 1065);
    // At 15 twips to the pixel, 495 gives 33 pixels here and 1065 gives the 71 below.
    EXPECT_EQ(t.verticalHeader()->width(), 33);
    EXPECT_EQ(t.columnWidth(0), 71);
    EXPECT_EQ(t.width(), 182); // (2·1065 + 495 + 100) / 15, rounded
    // Adding 7 before the integer division by 15 rounds to the nearest pixel instead of down.
    EXPECT_EQ(t.height(), (t.rowHeight(0) * 6 + 88 + 7) / 15);
    EXPECT_EQ(t.rowHeight(0) % 15, 0);

    // The fixed cells are the table's headers, which never scroll.
    EXPECT_EQ(t.textMatrix(0, 0), "No");
    // Qt counts header items without the fixed cells, so item 0 is column 1 of the grid.
    EXPECT_EQ(t.horizontalHeaderItem(0)->text(), "   Pn (kN)");
    EXPECT_EQ(t.horizontalHeaderItem(1)->text(), "   Mn (kNm)");
    EXPECT_EQ(t.verticalHeaderItem(0)->text(), "1");
    EXPECT_EQ(t.textMatrix(5, 1), "-1824.6");
    EXPECT_EQ(t.textMatrix(5, 2), ".0     ");
}

TEST(TableGrid, CellsAreReadOnlyCentredWhereAskedAndScrollWhenTheyDoNotFit) {
    TableGrid t(nullptr);
    Tabulasi(t, curve(2), REF);
    EXPECT_EQ(t.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int r = 1; r < t.rows(); ++r)
        for (int c = 1; c < t.cols(); ++c)
            EXPECT_FALSE(t.item(r - 1, c - 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(t.cellAlignment(3, 0), Qt::Alignment(Qt::AlignCenter));
    EXPECT_EQ(t.cellAlignment(3, 1), Qt::Alignment(Qt::AlignCenter));
    EXPECT_EQ(t.cellAlignment(0, 1), Qt::Alignment(Qt::AlignCenter));
    // column 2 keeps the control's general alignment: numbers right, texts left
    EXPECT_EQ(t.cellAlignment(3, 2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(t.cellAlignment(0, 2), Qt::AlignLeft | Qt::AlignVCenter);

    t.show();
    // The scroll bar gets its range when the shown widget is laid out, so the events must run
    // before it is read.
    QApplication::processEvents();
    EXPECT_EQ(t.rows(), 10);
    EXPECT_GT(t.verticalScrollBar()->maximum(), 0);
    Tabulasi(t, curve(0), REF);
    EXPECT_EQ(t.rows(), 6);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.colWidth(1), 1065);
}

} // namespace
} // namespace kolom
