#pragma once
// The grid properties that the result listing relies on, by their control
// names. Sizes are in twips; rows and columns count from 0, and row 0 and
// column 0 are the fixed header cells.

#include <string>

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

} // namespace kolom
