#pragma once
// The grid as a test sees it.

#include "draw/grid.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kolom {

// A grid without a control, for tests: it keeps every setting, and adjusts
// widths as a control working in whole pixels would.
class RecordingGrid final : public Grid {
public:
    explicit RecordingGrid(int rowHeightTwips = 240, int twipsPerPixel = 1)
        : rowHeight_(rowHeightTwips), twipsPerPixel_(twipsPerPixel) {}

    void setVisible(bool visible) override;
    void setRows(int rows) override;
    void setCols(int cols) override;
    void setColWidth(int col, int twips) override;
    int colWidth(int col) const override;
    int rowHeight(int) const override { return rowHeight_; }
    void setColAlignment(int col, GridAlignment alignment) override;
    void setTextMatrix(int row, int col, const std::string& text) override;
    void setWidth(int twips) override;
    void setHeight(int twips) override;

    bool visible = false;
    int rows = 2;
    int cols = 2;
    int width = 0;
    int height = 0;
    std::map<int, GridAlignment> alignments;
    // Cell texts within Rows × Cols; shrinking drops the cells outside.
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<std::string> log; // one entry per setting, in order

    std::string text(int row, int col) const;

private:
    int rowHeight_;
    int twipsPerPixel_;
    std::map<int, int> widths_;
};

} // namespace kolom
