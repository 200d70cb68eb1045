#pragma once
// The result grid on a table widget: the table's headers are the fixed row 0
// and column 0, so they keep the button look and never scroll.

#include "draw/grid.h"

#include <QTableWidget>
#include <map>

namespace kolom {

class TableGrid final : public QTableWidget, public Grid {
public:
    explicit TableGrid(QWidget* parent);

    void setVisible(bool visible) override;
    void setRows(int rows) override;
    void setCols(int cols) override;
    void setColWidth(int col, int twips) override;
    int colWidth(int col) const override;
    int rowHeight(int row) const override;
    void setColAlignment(int col, GridAlignment alignment) override;
    void setTextMatrix(int row, int col, const std::string& text) override;
    void setWidth(int twips) override;
    void setHeight(int twips) override;

    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount() + 1; }
    // The text of a cell, fixed cells included.
    QString textMatrix(int row, int col) const;
    Qt::Alignment cellAlignment(int row, int col) const;
    int rowPixels() const { return rowPixels_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitRows();
    QTableWidgetItem* cellItem(int row, int col, bool create);
    Qt::Alignment alignmentFor(int col, const QString& text) const;

    int rowPixels_ = 16;
    QString corner_;
    QWidget* cornerButton_ = nullptr;
    std::map<int, GridAlignment> alignments_;
};

} // namespace kolom
