#pragma once
// The grid properties that the result listing relies on, by their control
// names. Sizes are in twips; rows and columns count from 0, and row 0 and
// column 0 are the fixed header cells.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kolom {

enum class GridAlignment {
    General = 9,      // the control's default: text left, numbers right
    CenterCenter = 4, // centred across and up and down
};

class Grid {
public:
    virtual ~Grid() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setRows(int rows) = 0;
    virtual void setCols(int cols) = 0;
    virtual void setColWidth(int col, int twips) = 0;
    // The width the control really uses, which may differ from the one set.
    virtual int colWidth(int col) const = 0;
    virtual int rowHeight(int row) const = 0;
    virtual void setColAlignment(int col, GridAlignment alignment) = 0;
    virtual void setTextMatrix(int row, int col, const std::string& text) = 0;
    virtual void setWidth(int twips) = 0;
    virtual void setHeight(int twips) = 0;
};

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
