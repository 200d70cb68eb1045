/*
 * Presents a QTableWidget as a grid whose row 0 and column 0 are the table's headers. A grid cell
 * (row, col) is therefore a header item or the body item (row - 1, col - 1), and cellItem() does
 * that mapping for the writing methods. The corner (0, 0) has no item: its text lives in corner_
 * and eventFilter() paints it over the corner button. Alignment is worked out from the text and
 * the column's setting whenever either is set. Sizes come in as twips and are applied as pixels.
 */
#include "ui/table_grid.h"

#include "draw/twips.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kolom {

namespace {

// What the control's general alignment takes for a number.
bool looksNumeric(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool digit = false;
    // Signs, separators, brackets and blanks may stand anywhere, so "(1.234,5)" and "12-03" count
    // as numbers, while "12 mm" and "1e5" fail at their first letter.
    for (const QChar ch : t) {
        if (ch.isDigit())
            digit = true;
        else if (!QStringLiteral("+-.,()' \u00a0\u2212").contains(ch))
            return false;
    }
    // A lone "-" passes the loop but holds no digit, so it is aligned as text.
    return digit;
}

// Trailing blanks keep their width, so a right-aligned text ending in blanks
// stands off the cell's right edge as on the original control.
class KeepTrailingBlanks final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        qsizetype n = option->text.size();
        // Walks back from the end and stops at the first other character, so inner blanks stay
        // ordinary. Only the option's copy changes; the item keeps its text.
        while (n > 0 && option->text.at(n - 1) == QLatin1Char(' '))
            option->text[--n] = QChar(0x00a0);
    }
};

} // namespace

TableGrid::TableGrid(QWidget* parent) : QTableWidget(1, 1, parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The view does not take ownership of a delegate, so the grid is made its parent.
    setItemDelegate(new KeepTrailingBlanks(this));

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // Otherwise the style's own minimum would widen narrow columns.
        header->setMinimumSectionSize(1);
    }
    fitRows();
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setFixedWidth(twipsToPixels(960));

    // setRows() and setCols() blank only the cells they add, so the first header cell on each side
    // is made here.
    cellItem(0, 1, true);
    cellItem(1, 0, true);

    // Qt has no accessor for the corner button, so it is looked up as a child. If none is found,
    // the corner text is kept but not painted.
    cornerButton_ = findChild<QAbstractButton*>();
    if (cornerButton_)
        cornerButton_->installEventFilter(this);
}

// Every row, the header row included, is one height, which follows the font.
void TableGrid::fitRows() {
    // A font 10 pixels high gives 14 and is raised to 16; one of 15 gives 19.
    rowPixels_ = std::max(16, fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(rowPixels_);
    horizontalHeader()->setFixedHeight(rowPixels_);
}

void TableGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRows();
}

bool TableGrid::eventFilter(QObject* watched, QEvent* event) {
    // The corner cell is the table's corner button, which has no text of its own.
    if (watched == cornerButton_ && event->type() == QEvent::Paint) {
        QPainter p(cornerButton_);
        QStyleOptionHeader opt;
        opt.initFrom(cornerButton_);
        // The corner keeps its enabled, active look even when the window is not the active one.
        opt.state |= QStyle::State_Enabled;
        opt.palette.setCurrentColorGroup(QPalette::Active);
        opt.rect = cornerButton_->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = corner_;
        opt.textAlignment = alignmentFor(0, corner_);
        style()->drawControl(QStyle::CE_Header, &opt, &p, cornerButton_);
        // Stops the event here, or the button would paint itself over the text.
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void TableGrid::setVisible(bool visible) {
    QTableWidget::setVisible(visible);
}

// New fixed cells start blank rather than with the table's own section numbers.
void TableGrid::setRows(int rows) {
    // The count includes the fixed row: going from 2 to 5 rows takes the table from 1 to 4 and
    // blanks fixed cells 2 to 4. Zero and one both leave the fixed row alone, and shrinking skips
    // the loop.
    const int before = rowCount();
    setRowCount(std::max(0, rows - 1));
    for (int r = before; r < rowCount(); ++r)
        cellItem(r + 1, 0, true);
}

void TableGrid::setCols(int cols) {
    const int before = columnCount();
    setColumnCount(std::max(0, cols - 1));
    for (int c = before; c < columnCount(); ++c)
        cellItem(0, c + 1, true);
}

void TableGrid::setColWidth(int col, int twips) {
    const int pixels = std::max(0, twipsToPixels(twips));
    if (col == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(col - 1, pixels);
}

int TableGrid::colWidth(int col) const {
    // setFixedWidth() sets the minimum width too, so this reads the width that was asked for even
    // before any layout has run.
    const int pixels = col == 0 ? verticalHeader()->minimumWidth() : columnWidth(col - 1);
    return static_cast<int>(pixels * TWIPS_PER_PIXEL);
}

int TableGrid::rowHeight(int) const {
    return static_cast<int>(rowPixels_ * TWIPS_PER_PIXEL);
}

Qt::Alignment TableGrid::alignmentFor(int col, const QString& text) const {
    const auto it = alignments_.find(col);
    // Only CenterCenter overrides the text; under another setting a number goes right and the rest
    // left.
    if (it != alignments_.end() && it->second == GridAlignment::CenterCenter)
        return Qt::AlignCenter;
    return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QTableWidgetItem* TableGrid::cellItem(int row, int col, bool create) {
    QTableWidgetItem* item = nullptr;
    if (row == 0)
        item = horizontalHeaderItem(col - 1);
    else if (col == 0)
        item = verticalHeaderItem(row - 1);
    else
        item = this->item(row - 1, col - 1);
    // Without create, a missing cell gives null. The corner must not be asked for with create, as
    // it would map to section -1.
    if (item || !create)
        return item;
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (row == 0)
        setHorizontalHeaderItem(col - 1, item);
    else if (col == 0)
        setVerticalHeaderItem(row - 1, item);
    else
        setItem(row - 1, col - 1, item);
    return item;
}

void TableGrid::setColAlignment(int col, GridAlignment alignment) {
    // Kept by grid column even if that column does not exist yet, because setTextMatrix() looks it
    // up on each write.
    alignments_[col] = alignment;
    for (int row = 0; row < rows(); ++row) {
        if (row == 0 && col == 0)
            continue;
        if (QTableWidgetItem* item = cellItem(row, col, false))
            item->setTextAlignment(alignmentFor(col, item->text()));
    }
    if (cornerButton_)
        cornerButton_->update();
}

void TableGrid::setTextMatrix(int row, int col, const std::string& text) {
    // A cell outside the grid is ignored and does not make it grow.
    if (row < 0 || col < 0 || row >= rows() || col >= cols())
        return;
    const QString t = QString::fromStdString(text);
    if (row == 0 && col == 0) {
        corner_ = t;
        if (cornerButton_)
            cornerButton_->update();
        return;
    }
    QTableWidgetItem* item = cellItem(row, col, true);
    item->setText(t);
    // Set anew each time, since a cell going from "12,5" to "n/a" has to move from right to left.
    item->setTextAlignment(alignmentFor(col, t));
}

QString TableGrid::textMatrix(int row, int col) const {
    if (row == 0 && col == 0)
        return corner_;
    const QTableWidgetItem* item = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : this->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

Qt::Alignment TableGrid::cellAlignment(int row, int col) const {
    const QTableWidgetItem* item = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : this->item(row - 1, col - 1);
    // The corner has no item, so it gives empty flags here, like a cell never written.
    return item ? Qt::Alignment(item->textAlignment()) : Qt::Alignment();
}

void TableGrid::setWidth(int twips) {
    resize(std::max(0, twipsToPixels(twips)), height());
}

void TableGrid::setHeight(int twips) {
    resize(width(), std::max(0, twipsToPixels(twips)));
}

} // namespace kolom
