#include "ui/beban_dialog.h"

#include "ui/beban_model.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace kolom {

BebanDialog::BebanDialog(BebanModel* model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("dialogBeban");
    setWindowTitle(QStringLiteral("Daftar beban"));

    table_ = new QTableView(this);
    table_->setObjectName("tabelBeban");
    table_->setModel(model_);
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
    // Mc and δ stand after Mu, shown with slenderness on.
    table_->horizontalHeader()->moveSection(BebanModel::ColMc, BebanModel::ColRadial);
    table_->horizontalHeader()->moveSection(BebanModel::ColDelta, BebanModel::ColRadial + 1);
    table_->setColumnWidth(BebanModel::ColMc, 90);
    table_->setColumnWidth(BebanModel::ColDelta, 80);
    auto showMagnified = [this](bool on) {
        table_->setColumnHidden(BebanModel::ColMc, !on);
        table_->setColumnHidden(BebanModel::ColDelta, !on);
    };
    showMagnified(model_->kelangsinganAktif());
    connect(model_, &BebanModel::kelangsinganChanged, this, showMagnified);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) { model_->sort(column, order); });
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
    for (QPushButton* b : {tambah_, hapus_, tempel_, terburuk_})
        b->setAutoDefault(false);

    connect(tambah_, &QPushButton::clicked, this, [this] {
        model_->addRow();
        const QModelIndex last = model_->index(model_->rowCount() - 1, BebanModel::ColNama);
        table_->setCurrentIndex(last);
        table_->scrollTo(last);
        refreshProblems();
    });
    connect(hapus_, &QPushButton::clicked, this, &BebanDialog::deleteSelected);
    connect(tempel_, &QPushButton::clicked, this,
            [this] { pasteText(QApplication::clipboard()->text()); });
    connect(terburuk_, &QPushButton::clicked, this, &BebanDialog::selectWorst);
    connect(tutup, &QPushButton::clicked, this, &QDialog::accept);
    connect(model_, &BebanModel::listChanged, this, &BebanDialog::refreshProblems);

    problems_ = new QLabel(this);
    problems_->setObjectName("labelMasalah");
    problems_->setTextFormat(Qt::PlainText);
    problems_->setWordWrap(true);
    problems_->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {tambah_, hapus_, tempel_, terburuk_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(tutup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    layout->addWidget(problems_);
    resize(660, 440);
    refreshProblems();
}

BebanDialog::~BebanDialog() = default;

void BebanDialog::pasteText(const QString& text) {
    const int before = model_->rowCount();
    pasteProblems_ = model_->paste(text);
    if (model_->rowCount() > before) {
        const QModelIndex first = model_->index(before, BebanModel::ColNama);
        table_->scrollTo(first);
        table_->setCurrentIndex(first);
    }
    refreshProblems();
}

void BebanDialog::selectWorst() {
    const std::optional<int> worst = model_->worstRow();
    if (!worst)
        return;
    const QModelIndex i = model_->index(*worst, BebanModel::ColRadial);
    table_->setCurrentIndex(i);
    table_->selectRow(*worst);
    table_->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void BebanDialog::deleteSelected() {
    std::set<int> rows;
    for (const QModelIndex& i : table_->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    if (rows.empty() && table_->currentIndex().isValid())
        rows.insert(table_->currentIndex().row());
    model_->removeRowsAt(std::vector<int>(rows.begin(), rows.end()));
    refreshProblems();
}

void BebanDialog::setFileNote(const QString& note) {
    fileNote_ = note;
    refreshProblems();
}

void BebanDialog::refreshProblems() {
    QStringList lines = pasteProblems_.mid(0, 8);
    if (pasteProblems_.size() > 8)
        lines << QStringLiteral("… dan %1 masalah lain.").arg(pasteProblems_.size() - 8);
    if (model_->badCellCount() > 0) {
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
