/*
 * Shows the loads of a BebanModel in a sortable table, with buttons to add, delete, paste, undo
 * and redo, and to select the worst load. Edits go to the model, while the table looks at it
 * through the sorting proxy view_, so a row number belongs either to the view or to the model and
 * must be converted with modelRow or mapFromSource. The model's listChanged signal leads back to
 * refreshProblems, which rebuilds the message label. Changes of the chosen load go out through
 * loadSelected, and done asks about unreadable cells before the dialog closes.
 */
#include "ui/beban_dialog.h"

#include "ui/beban_model.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <set>

namespace kolom {

namespace {
// Wide enough for "TIDAK AMAN" in the table's font.
constexpr int STATUS_WIDTH = 110;
} // namespace

// `model` must not be null, since its undo stack and flags are read here. The widgets and the
// proxy have the dialog as Qt parent and are destroyed with it.
BebanDialog::BebanDialog(BebanModel* model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("dialogBeban");
    setWindowTitle(QStringLiteral("Daftar beban"));

    // The view sorts; the list, its numbering and "beban.csv" keep the user's order.
    view_ = new BebanView(this);
    view_->setSourceModel(model_);
    view_->setSortRole(BebanModel::SortRole);

    table_ = new QTableView(this);
    table_->setObjectName("tabelBeban");
    // Comes before the column settings and the selection connections: the header has no sections
    // until a model is set, and setModel installs the selection model that is connected to further
    // down.
    table_->setModel(view_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Fixed row heights and column widths keep a list of 100,000 loads quick to show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(BebanModel::ColNama, 150);
    for (int c = BebanModel::ColPu; c < BebanModel::ColStatus; ++c)
        table_->setColumnWidth(c, 90);
    table_->setColumnWidth(BebanModel::ColStatus, STATUS_WIDTH);
    // Mc and δ stand after Mu, shown with slenderness on.
    table_->horizontalHeader()->moveSection(BebanModel::ColMc, BebanModel::ColRadial);
    // moveSection takes visual positions, but the enumerators are model columns. The two agree
    // only for a column that no earlier move has shifted, so the order of these calls matters:
    // taking position 9 to 5 shifts 5 to 8 by one and leaves 10 alone.
    table_->horizontalHeader()->moveSection(BebanModel::ColDelta, BebanModel::ColRadial + 1);
    // In a biaxial list those about y follow.
    table_->horizontalHeader()->moveSection(BebanModel::ColMcy, BebanModel::ColRadial + 2);
    table_->horizontalHeader()->moveSection(BebanModel::ColDeltaY, BebanModel::ColRadial + 3);
    table_->setColumnWidth(BebanModel::ColMc, 90);
    table_->setColumnWidth(BebanModel::ColDelta, 80);
    table_->setColumnWidth(BebanModel::ColMcy, 90);
    table_->setColumnWidth(BebanModel::ColDeltaY, 80);
    // Mc and δ need slenderness; the pair about y needs slenderness and a biaxial list together.
    auto showMagnified = [this] {
        const bool on = model_->kelangsinganAktif();
        table_->setColumnHidden(BebanModel::ColMc, !on);
        table_->setColumnHidden(BebanModel::ColDelta, !on);
        table_->setColumnHidden(BebanModel::ColMcy, !on || !model_->biaksial());
        table_->setColumnHidden(BebanModel::ColDeltaY, !on || !model_->biaksial());
    };
    showMagnified();
    // Columns shown later widen the dialog so that none is cut off.
    auto widen = [this, showMagnified] {
        showMagnified();
        // Without a screen the limit is the wanted width itself, so it has no effect.
        const int room = screen() ? screen()->availableGeometry().width() : columnsWidth();
        // Only ever widens, so a larger size chosen by the user stays. At a width of 800 with
        // columns needing 950, the dialog grows to 950, or to 900 on a screen that has only 900
        // free.
        if (isVisible() && width() < std::min(columnsWidth(), room))
            resize(std::min(columnsWidth(), room), height());
    };
    connect(model_, &BebanModel::kelangsinganChanged, this, widen);
    connect(model_, &BebanModel::biaksialChanged, this, widen);
    // A third click on a header gives the list's own order back.
    table_->horizontalHeader()->setSortIndicatorClearable(true);
    // Must precede setSortingEnabled, which sorts at once by the column the indicator shows.
    // Section -1 means no column, so the list opens in its own order.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->installEventFilter(this);

    tambah_ = new QPushButton(QStringLiteral("&Tambah"), this);
    tambah_->setObjectName("buttonTambah");
    hapus_ = new QPushButton(QStringLiteral("&Hapus"), this);
    hapus_->setObjectName("buttonHapus");
    tempel_ = new QPushButton(QStringLiteral("T&empel"), this);
    tempel_->setObjectName("buttonTempel");
    tempel_->setToolTip(QStringLiteral(
        "Menambahkan baris dari lembar kerja (dipisah tab) atau CSV: nama, Pu, Mu."));
    terburuk_ = new QPushButton(QStringLiteral("Te&rburuk"), this);
    terburuk_->setObjectName("buttonTerburuk");
    terburuk_->setToolTip(QStringLiteral("Memilih beban dengan D/C radial terbesar."));
    auto* tutup = new QPushButton(QStringLiteral("Tutup"), this);
    tutup->setObjectName("buttonTutup");
    tutup->setAutoDefault(false);
    // Push buttons in a QDialog are auto-default, and Enter pressed in the table could otherwise
    // click one of them.
    for (QPushButton* b : {tambah_, hapus_, tempel_, terburuk_})
        b->setAutoDefault(false);

    QAction* undo = model_->undoStack()->createUndoAction(this, QStringLiteral("&Urungkan"));
    undo->setObjectName("actionUrungkan");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = model_->undoStack()->createRedoAction(this, QStringLiteral("U&langi"));
    redo->setObjectName("actionUlangi");
    // Ctrl+Y wherever the platform's own redo key is another.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(k))
            redoKeys << k;
    // Ctrl+Y comes first in the list, so it is the key that shortcut() returns for the button's
    // tooltip.
    redo->setShortcuts(redoKeys);
    // A shortcut works only once its action is added to a widget; having the dialog as parent is
    // not enough.
    addAction(undo);
    addAction(redo);
    // What a paste got wrong no longer describes the list once it is undone or redone.
    for (QAction* a : {undo, redo})
        connect(a, &QAction::triggered, this, [this] {
            pasteProblems_.clear();
            refreshProblems();
        });
    // Short captions; what would be undone or redone is the tooltip.
    urungkan_ = new QPushButton(QStringLiteral("Urungkan"), this);
    urungkan_->setObjectName("buttonUrungkan");
    ulangi_ = new QPushButton(QStringLiteral("Ulangi"), this);
    ulangi_->setObjectName("buttonUlangi");
    for (const auto& [button, action] : {std::pair{urungkan_, undo}, std::pair{ulangi_, redo}}) {
        button->setAutoDefault(false);
        // Copies both pointers, because the connected slot outlives the loop variables.
        auto follow = [button = button, action = action] {
            button->setEnabled(action->isEnabled());
            button->setToolTip(action->text().remove('&') + QStringLiteral(" (") +
                               action->shortcut().toString(QKeySequence::NativeText) +
                               QStringLiteral(")"));
        };
        connect(action, &QAction::changed, button, follow);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // Sets the first state by hand, as changed is emitted only when the action changes later.
        follow();
    }

    connect(tambah_, &QPushButton::clicked, this, [this] {
        model_->addRow();
        // Typing goes straight into the new row: its name first, Tab on to Pu and Mu.
        const QModelIndex name = model_->index(model_->rowCount() - 1, BebanModel::ColNama);
        showCell(name);
        table_->setFocus(Qt::OtherFocusReason);
        // edit needs an index of the proxy. In a sorted table the new row can stand anywhere, not
        // just at the end.
        table_->edit(view_->mapFromSource(name));
        refreshProblems();
    });
    connect(hapus_, &QPushButton::clicked, this, &BebanDialog::deleteSelected);
    connect(tempel_, &QPushButton::clicked, this,
            [this] { pasteText(QApplication::clipboard()->text()); });
    connect(terburuk_, &QPushButton::clicked, this, &BebanDialog::selectWorst);
    connect(tutup, &QPushButton::clicked, this, &QDialog::accept);
    // While pasting_ is set the paste messages are left alone, because pasteText replaces them
    // itself. After another change of the list they no longer apply.
    connect(model_, &BebanModel::listChanged, this, [this] {
        if (!pasting_)
            pasteProblems_.clear();
        refreshProblems();
    });
    // currentLoad depends on the current row and on the selection, so both signals are connected.
    // One click can emit loadSelected twice with the same load.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit loadSelected(currentLoad()); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit loadSelected(currentLoad()); });
    // Rows put in, taken out or sorted move the current load without a new current row.
    connect(view_, &QAbstractItemModel::layoutChanged, this,
            [this] { emit loadSelected(currentLoad()); });
    connect(view_, &QAbstractItemModel::rowsRemoved, this,
            [this] { emit loadSelected(currentLoad()); });

    result_ = new QLabel(this);
    result_->setObjectName("labelHasil");
    // The default text format would render a note that looks like markup as rich text; plain text
    // shows it as typed.
    result_->setTextFormat(Qt::PlainText);
    result_->setWordWrap(true);
    result_->setVisible(false);

    problems_ = new QLabel(this);
    problems_->setObjectName("labelMasalah");
    problems_->setTextFormat(Qt::PlainText);
    problems_->setWordWrap(true);
    problems_->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {tambah_, hapus_, tempel_, terburuk_})
        buttons->addWidget(b);
    buttons->addWidget(urungkan_);
    buttons->addWidget(ulangi_);
    buttons->addStretch(1);
    buttons->addWidget(tutup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(result_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    layout->addWidget(problems_);
    // Done after the layout is set, so that columnsWidth counts its real margins.
    resize(std::max(800, columnsWidth()), 440);
    refreshProblems();
}

// Gives the dialog width at which no visible column is cut off. ColStatus counts with STATUS_WIDTH
// instead of its current size, which stretching can change with the dialog's width.
int BebanDialog::columnsWidth() const {
    const QHeaderView* header = table_->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            columns += c == BebanModel::ColStatus ? STATUS_WIDTH : header->sectionSize(c);
    // The row numbers, at least those of a list of thousands.
    const int numbers = std::max(
        table_->verticalHeader()->sizeHint().width(),
        table_->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("9999")) + 12);
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins(11, 11, 11, 11);
    // Room for the vertical scroll bar is always included, so that its appearance does not cover a
    // column.
    return columns + numbers + 2 * table_->frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent) + m.left() + m.right();
}

BebanDialog::~BebanDialog() = default;

// Returns the model row of the chosen load, or -1 when the current row is missing or not selected.
int BebanDialog::currentLoad() const {
    // The row the view makes current on its own when it gets the focus is not a choice.
    const QModelIndex i = table_->currentIndex();
    return i.isValid() && table_->selectionModel()->isRowSelected(i.row()) ? modelRow(i.row()) : -1;
}

// The old row count is also the index of the first added row: with 5 loads, a paste that appends
// puts its first at row 5. When nothing was added, the current cell stays.
void BebanDialog::pasteText(const QString& text) {
    const int before = model_->rowCount();
    pasting_ = true;
    pasteProblems_ = model_->paste(text);
    pasting_ = false;
    if (model_->rowCount() > before)
        showCell(model_->index(before, BebanModel::ColNama));
    // Needed even if listChanged has already refreshed the label, since pasteProblems_ got its new
    // value only after paste returned.
    refreshProblems();
}

// Takes an index of the model, not of the view. An invalid index is ignored, so callers need not
// check for one.
void BebanDialog::showCell(const QModelIndex& modelIndex) {
    const QModelIndex i = view_->mapFromSource(modelIndex);
    if (!i.isValid())
        return;
    table_->setCurrentIndex(i);
    table_->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

// If sorting puts model row 7 at the top, modelRow(0) is 7. A view row that does not exist gives
// -1.
int BebanDialog::modelRow(int viewRow) const {
    return view_->mapToSource(view_->index(viewRow, 0)).row();
}

void BebanDialog::selectWorst() {
    const std::optional<int> worst = model_->worstRow();
    if (!worst)
        return;
    showCell(model_->index(*worst, BebanModel::ColRadial));
    // currentLoad counts a row only when it is selected. showCell has just made the row current,
    // so its view row can be read back here.
    table_->selectRow(table_->currentIndex().row());
}

// The selection has an index for each cell, so the set reduces them to one number per row, in
// ascending order. All rows are converted before anything is removed, since a removal changes the
// mapping between view and model.
void BebanDialog::deleteSelected() {
    std::set<int> rows;
    for (const QModelIndex& i : table_->selectionModel()->selectedIndexes())
        rows.insert(modelRow(i.row()));
    // With nothing selected, the current row is deleted instead.
    if (rows.empty() && table_->currentIndex().isValid())
        rows.insert(modelRow(table_->currentIndex().row()));
    model_->removeRowsAt(std::vector<int>(rows.begin(), rows.end()));
    refreshProblems();
}

// Kept apart from the paste messages, so that it survives changes to the list. An empty note
// removes it.
void BebanDialog::setFileNote(const QString& note) {
    fileNote_ = note;
    refreshProblems();
}

void BebanDialog::setResultNote(const QString& note) {
    result_->setText(note);
    result_->setVisible(!note.isEmpty());
}

// Accepting, rejecting, Esc and the window's close button all arrive here, which makes it the one
// place to hold the dialog open. Without a questionHook_ it closes without asking.
void BebanDialog::done(int result) {
    if (model_->badCellCount() > 0 && questionHook_) {
        const QStringList cells = model_->badCellReasons(8);
        QString text = QStringLiteral("Sel berikut belum berisi bilangan, sehingga daftar belum "
                                      "disimpan ke beban.csv:\n\u2022 ") +
                       cells.join(QStringLiteral("\n\u2022 "));
        // With 11 bad cells the text lists 8 and adds that 3 more remain.
        if (model_->badCellCount() > cells.size())
            text += QStringLiteral("\n\u2026 dan %1 sel lain.")
                        .arg(model_->badCellCount() - cells.size());
        const int answer =
            questionHook_({QStringLiteral("Daftar beban"),
                           text,
                           {QStringLiteral("Perbaiki"), QStringLiteral("Hapus baris yang salah"),
                            QStringLiteral("Tutup, perbaiki nanti")},
                           0});
        // The answer is the button's position in the list above. Returning without QDialog::done
        // keeps the dialog open at the first bad cell.
        if (answer == 0) {
            showCell(model_->firstBadCell());
            return;
        }
        // Answer 1 removes the rows and then closes; an answer other than 0 or 1 closes with the
        // bad cells left in the list.
        if (answer == 1)
            model_->removeRowsAt(model_->badRows());
    }
    QDialog::done(result);
}

// Rebuilds the whole label from paste messages, bad cells and file note, in that order, and hides
// it when all are empty. Ten paste messages show as 8 lines and one that counts the other 2.
void BebanDialog::refreshProblems() {
    QStringList lines = pasteProblems_.mid(0, 8);
    if (pasteProblems_.size() > 8)
        lines << QStringLiteral("… dan %1 masalah lain.").arg(pasteProblems_.size() - 8);
    if (model_->badCellCount() > 0) {
        // The count is put in before the reason, so a "%1" inside the reason's text is not taken
        // for a placeholder.
        lines << QStringLiteral("%1 sel bertanda bukan bilangan; beban.csv baru disimpan setelah "
                                "semuanya diperbaiki. Yang pertama: %2")
                     .arg(model_->badCellCount())
                     .arg(model_->badCellReasons(1).value(0));
    }
    if (!fileNote_.isEmpty())
        lines << fileNote_;
    problems_->setText(lines.join('\n'));
    problems_->setVisible(!lines.isEmpty());
}

// Returning true consumes the key, so the table's AnyKeyPressed trigger does not see it.
bool BebanDialog::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is edited its editor has the keys; these reach the table only outside.
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            pasteText(QApplication::clipboard()->text());
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kolom
