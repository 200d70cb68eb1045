/*
 * Holds a list of loads as a table, parses what the user types or pastes, and shows next to each
 * load the result of checking it. Changes made by the user become undo commands handed to the
 * document; these put, take, edit or swap the rows in rows_, which then are rechecked and
 * recounted. Few surface checks run at once, while many are marked as waiting and given to a job
 * of worker threads. The job works on copies, and its results come back on the model's thread,
 * matched to rows by id and version. New rows must therefore be in rows_ before a job is started,
 * and biaksial_ must be set before rows are rechecked.
 */
#include "ui/beban_model.h"

#include "engine/plain_number.h"

#include "engine/refusal.h"
#include "storage/beban_file.h"
#include "storage/field_text.h"
#include "ui/dokumen.h"

#include <QBrush>
#include <QColor>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_map>

namespace kolom {

namespace {

constexpr const char* COLUMN_TITLE[] = {"Nama",       "Pu (kN)",    "Mux (kN·m)", "Muy (kN·m)",
                                        "D/C radial", "D/C aksial", "Status",     "Mc (kN·m)",
                                        "δ",          "Mcy (kN·m)", "δy"};
// Indexed like the text, value and fileText arrays of a row: 0 is Pu, 1 is Mux, 2 is Muy. Loops up
// to VALUES rely on this order.
constexpr const char* VALUE_NAME[] = {"Pu", "Mux", "Muy"};
constexpr int VALUES = 3;
constexpr int MUY = 2;
// Worker threads of a check against the surface.
constexpr unsigned MAX_PEMERIKSA = 8;

// The value of a column: 0 Pu, 1 Mux, 2 Muy; -1 for the others.
int valueOf(int column) {
    switch (column) {
    case BebanModel::ColPu:
        return 0;
    case BebanModel::ColMu:
        return 1;
    case BebanModel::ColMuy:
        return MUY;
    default:
        return -1;
    }
}

// What each column means, in a sentence, as the header's tooltip.
constexpr const char* COLUMN_TIP[] = {
    "Nama kombinasi beban, bebas dipilih.",
    "Beban aksial terfaktor Pu dalam kN; tekan positif, tarik negatif.",
    "Momen terfaktor Mux terhadap sumbu x dalam kN\u00B7m (Mu daftar satu sumbu); yang "
    "diperiksa besarnya, tandanya tidak.",
    "Momen terfaktor Muy terhadap sumbu y dalam kN\u00B7m; kosong berarti nol. Beban dengan Muy "
    "diperiksa terhadap permukaan rencana biaksial.",
    "D/C radial = |OL| / |OC|: jarak beban L dari titik asal dibagi jarak titik C, tempat garis "
    "dari titik asal melalui beban memotong kurva rencana (eksentrisitas tetap); lebih dari 1 "
    "berarti di luar kurva.",
    "D/C aksial = |Mu| / \u03C6Mn(Pu): momen beban dibagi momen kurva rencana pada beban aksial "
    "yang sama; \"di luar\" bila Pu di atas batas tekan atau di bawah batas tarik kurva.",
    "AMAN bila beban di dalam atau tepat pada kurva rencana (D/C radial paling besar 1), "
    "TIDAK AMAN bila di luarnya.",
    "Mc = δ·M2 dalam kN·m: momen yang diperbesar karena kelangsingan, yang "
    "diperiksa; M2 paling kecil Pu·(15 + 0,03·h) mm.",
    "δ = Cm / (1 − Pu / (0,75·Pc)), paling kecil 1; \"tidak stabil\" bila "
    "Pu ≥ 0,75·Pc.",
    "Mcy = δy·M2y dalam kN·m: momen terhadap sumbu y yang diperbesar karena kelangsingan; "
    "M2y paling kecil Pu·(15 + 0,03·b) mm.",
    "δy = Cm / (1 − Pu / (0,75·Pc)) terhadap sumbu y, paling kecil 1; \"tidak stabil\" bila "
    "Pu ≥ 0,75·Pc.",
};

// The titles of Mc and δ in a biaxial list: those about x.
constexpr const char* TITLE_X[] = {"Mcx (kN·m)", "δx"};

// headerData indexes both arrays by column number. These checks catch a column added without a
// title or tip, but not two entries in the wrong order.
static_assert(std::size(COLUMN_TITLE) == BebanModel::ColumnCount);
static_assert(std::size(COLUMN_TIP) == BebanModel::ColumnCount);

// A ratio that has no value because the load lies beyond where it is defined.
const QString& diLuar() {
    static const QString word = QStringLiteral("di luar");
    return word;
}

// What sorting and the worst load compare: a load outside with no ratio is worst.
double radialKey(const std::optional<CekBeban>& c) {
    // -1 lies below the ratios, so unchecked rows sort first and are not picked as the worst. A
    // checked load with a ratio of 0.8 gives 0.8, and one with no ratio gives infinity and sorts
    // last.
    if (!c)
        return -1;
    return c->dcRadial ? *c->dcRadial : std::numeric_limits<double>::infinity();
}

// How a row's moment was magnified, in a line.
template <class Number> QString pembesaranTip(const PembesaranSumbu& p, Number number) {
    // The cases go from the one that makes the others irrelevant to the ordinary one, and the
    // first that applies is the whole tip. For an unstable load the limit is worked out here: a Pc
    // of 1000 kN is shown as 750 kN.
    if (p.bergoyang)
        return QStringLiteral("Kolom bergoyang: momen dipakai apa adanya.");
    if (!p.diperbesar)
        return QStringLiteral("k·lu/r tidak melebihi batas %1: kelangsingan diabaikan.")
            .arg(number(p.batas, 2));
    if (!p.stabil)
        return QStringLiteral("Tidak stabil: Pu ≥ 0,75·Pc = %1 kN.").arg(number(0.75 * p.Pc, 2));
    // The three texts go in through one arg call, which fills the markers in a single pass; the
    // last is empty when the minimum moment does not govern.
    return QStringLiteral("Cm = %1, Pc = %2 kN%3")
        .arg(number(p.Cm, 3), number(p.Pc, 2),
             p.minimumMenentukan
                 ? QStringLiteral("; momen minimum %1 kN·m menentukan").arg(number(p.M2min, 2))
                 : QString());
}

} // namespace

// Rows put in (add, paste) or taken out (delete) at their positions in the list.
class BebanModel::RowsCommand final : public QUndoCommand {
public:
    // The positions must be ascending, and for rows put in they are those the rows have once all
    // are in the list. For a deletion the rows start empty, as the first take() fills them.
    RowsCommand(BebanModel* model, const QString& text, std::vector<int> at, std::vector<Row> rows,
                bool removes)
        : QUndoCommand(text), model_(model), at_(std::move(at)), rows_(std::move(rows)),
          removes_(removes) {}
    // Adding and deleting are the same two steps in opposite order, so one flag serves both: redo
    // of a deletion takes the rows, and its undo puts the same rows back.
    void redo() override { removes_ ? take() : put(); }
    void undo() override { removes_ ? put() : take(); }

private:
    // The rows are moved into the model, which leaves rows_ here empty of use until take() fills
    // it again. Put and take must therefore alternate, as redo and undo do.
    void put() { model_->putRows(at_, std::move(rows_)); }
    void take() { rows_ = model_->takeRows(at_); }

    BebanModel* model_;
    std::vector<int> at_;
    // Owns the rows only while they are out of the list. They keep their ids and file texts
    // meanwhile, so a row that comes back is the same row and not a copy typed anew.
    std::vector<Row> rows_;
    bool removes_;
};

// One cell typed anew: its text, number and file text before and after.
class BebanModel::EditCommand final : public QUndoCommand {
public:
    // The file text is part of the state because typing clears it: undo must bring back the number
    // as the file wrote it, not only its value. For a name only the text is filled.
    struct Cell {
        QString text;
        std::optional<double> value;
        std::string fileText;
    };
    EditCommand(BebanModel* model, int row, int column, Cell before, Cell after)
        : QUndoCommand(QStringLiteral("ubah sel baris %1").arg(row + 1)), model_(model), row_(row),
          column_(column), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { apply(after_); }
    void undo() override { apply(before_); }

private:
    void apply(const Cell& c) {
        // The row is found by position. That holds because the undo stack replays commands in
        // order, so the list has the same rows in the same places as when the cell was typed.
        Row& r = model_->rows_[static_cast<std::size_t>(row_)];
        if (column_ == ColNama) {
            r.nama = c.text;
        } else {
            const int which = valueOf(column_);
            r.text[which] = c.text;
            r.value[which] = c.value;
            r.fileText[which] = c.fileText;
            // The edited row is checked at once, even against the surface. The kind of list is
            // looked at last, because a Muy typed first or emptied last changes it and may then
            // recheck all rows.
            model_->recheck(r);
            model_->countBad();
            model_->followListKind();
        }
        // The whole row is announced, since one new number can change the verdict, the ratios and
        // the magnified moments as well as the cell itself.
        emit model_->dataChanged(model_->index(row_, 0), model_->index(row_, ColumnCount - 1));
        emit model_->listChanged();
    }

    BebanModel* model_;
    int row_;
    int column_;
    Cell before_;
    Cell after_;
};

// The whole list replaced, as an opened file replaces it.
class BebanModel::ReplaceCommand final : public QUndoCommand {
public:
    ReplaceCommand(BebanModel* model, const QString& text, std::vector<Row> rows, bool biaksial)
        : QUndoCommand(text), model_(model), rows_(std::move(rows)), biaksial_(biaksial) {}
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap() {
        // resetRows swaps its arguments with the model's state, so afterwards this command holds
        // the list that was replaced. Running the same swap again brings it back, which is why
        // redo and undo are one function.
        model_->resetRows(rows_, biaksial_);
        emit model_->listChanged();
    }

    BebanModel* model_;
    std::vector<Row> rows_;
    bool biaksial_;
};

// Without a document from outside the model makes its own, and becoming its parent hands over
// ownership, so it is deleted with the model. A document passed to the other constructor stays
// with its owner.
BebanModel::BebanModel(NumberStyle screenStyle, QObject* parent)
    : BebanModel(std::move(screenStyle), *new Dokumen, parent) {
    doc_->setParent(this);
}

BebanModel::BebanModel(NumberStyle screenStyle, Dokumen& dokumen, QObject* parent)
    : QAbstractTableModel(parent), style_(std::move(screenStyle)), doc_(&dokumen) {
    // decimal_ is a single character, so only a symbol of exactly one byte can be taken over; with
    // a longer or empty one it keeps its initial value.
    if (style_.decimalSymbol.size() == 1)
        decimal_ = style_.decimalSymbol[0];
    connect(doc_, &Dokumen::hasilChanged, this, &BebanModel::recheckAll);
    connect(doc_, &Dokumen::kelangsinganChanged, this, [this] {
        // Without a computed column the rows keep no verdict, whatever the settings.
        if (doc_->hasil())
            recheckAll();
        // aktif_ remembers the state last announced, so listeners hear of slenderness being
        // switched on or off but not of changes to its other settings.
        if (doc_->kelangsingan().aktif != aktif_) {
            aktif_ = doc_->kelangsingan().aktif;
            emit kelangsinganChanged(aktif_);
        }
    });
}

QUndoStack* BebanModel::undoStack() const {
    return doc_->undoStack();
}

std::shared_ptr<const KurvaRencana> BebanModel::kurva() const {
    return doc_->kurva();
}

std::shared_ptr<const PermukaanRencana> BebanModel::permukaan() const {
    return doc_->permukaan();
}

const Kelangsingan& BebanModel::setelan() const {
    return doc_->kelangsingan();
}

// The column's data of the last recalculation: slenderness reads its length and section.
DataKolom BebanModel::dataHasil() const {
    // Returned by value, so the caller's data stays as it is when the next recalculation replaces
    // the result. Before the first result it is a default DataKolom.
    return doc_->hasil() ? doc_->hasil()->data : DataKolom{};
}

void BebanModel::recheckAll() {
    // The result of recheckMany says whether rows were left waiting, and followPending then starts
    // or stops the background job accordingly. Only the columns from ColRadial on are announced,
    // as the typed cells stay the same.
    followPending(recheckMany(rows_));
    if (!rows_.empty())
        emit dataChanged(index(0, ColRadial), index(rowCount() - 1, ColumnCount - 1));
}

int BebanModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gets 0, as Qt's item models require.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BebanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString BebanModel::number(double v, int decimals) const {
    return QString::fromStdString(FrmAngka(v, 0, decimals, style_));
}

std::optional<double> BebanModel::parseCell(const QString& text) const {
    // This test comes before parsing because a text such as "3.000" under a decimal comma would
    // otherwise be read as some number. Refused here, the cell is marked and the user has to say
    // which one is meant.
    if (titikRibuanMeragukan(text.toStdString(), style_))
        return std::nullopt;
    return parseLoadNumber(text.toStdString(), decimal_);
}

std::optional<double> BebanModel::parseMuy(const QString& text) const {
    if (text.trimmed().isEmpty())
        return 0.0;
    return parseCell(text);
}

std::optional<QString> BebanModel::ambiguity(const QString& text) const {
    if (!titikRibuanMeragukan(text.toStdString(), style_))
        return std::nullopt;
    // With the dots taken out the text is the number meant if they separated thousands, so "3.000"
    // brings the suggestion 3000.
    const QString whole = QString(text).remove(QLatin1Char('.')).trimmed();
    return QStringLiteral("\"%1\" ambigu: tidak jelas apakah titik memisahkan ribuan atau "
                          "desimal; tulis %2 bila yang dimaksud ribuan, atau pakai %3 sebagai "
                          "tanda desimal.")
        .arg(QString::fromStdString(visibleText(text.trimmed().toStdString())), whole,
             QString::fromStdString(style_.decimalSymbol));
}

QString BebanModel::cellProblem(int row, int which) const {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // A cell with a value has no problem and gives an empty text. Otherwise the causes are tried
    // from the particular to the general: empty, too large, ambiguous, and last not a number at
    // all.
    if (r.value[which])
        return {};
    const QString where =
        QStringLiteral("Baris %1, kolom %2: ").arg(row + 1).arg(VALUE_NAME[which]);
    if (r.text[which].trimmed().isEmpty())
        return where + QStringLiteral("kosong; harus berupa bilangan terhingga.");
    if (const auto huge = loadMagnitudeProblem(r.text[which].toStdString(), decimal_))
        return where + QString::fromStdString(*huge) + QStringLiteral(".");
    if (const std::optional<QString> a = ambiguity(r.text[which]))
        return where + *a;
    return where + QStringLiteral("\"%1\" bukan bilangan terhingga (mis. 1250").arg(r.text[which]) +
           QString::fromStdString(style_.decimalSymbol) + QStringLiteral("5).");
}

QVariant BebanModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    const int col = index.column();
    // Clamped to 0 so that the row's arrays can be indexed for any column. For a column that holds
    // no value it means nothing, so valueColumn has to be tested before it is used.
    const int which = std::max(0, valueOf(col));
    const bool valueColumn = valueOf(col) >= 0;
    // Editing starts from the same text as is shown, so a cell that could not be read opens with
    // what was typed and not with an empty editor.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (col) {
        case ColNama:
            return r.nama;
        case ColPu:
        case ColMu:
        case ColMuy:
            return r.text[which];
        // A row that could not be checked shows nothing; a ratio beyond its range "di luar",
        // the one word the report and the status line use too.
        case ColRadial:
            if (!r.cek)
                return QString();
            return r.cek->dcRadial ? number(*r.cek->dcRadial, 4) : diLuar();
        case ColAksial:
            if (!r.cek)
                return QString();
            return r.cek->dcAksial ? number(*r.cek->dcAksial, 4) : diLuar();
        case ColStatus:
            // Without a check the status tells waiting for the job apart from a job that ended
            // without reaching the row. It stays blank when there is nothing to check, as with an
            // unreadable cell or no computed column.
            if (!r.cek)
                return r.menunggu     ? QString::fromUtf8("memeriksa…")
                       : r.dibatalkan ? QStringLiteral("belum diperiksa")
                                      : QString();
            return r.cek->aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN");
        case ColMc:
        case ColMcy: {
            const std::optional<PembesaranSumbu>& p = col == ColMc ? r.besar : r.besarY;
            // An unstable load has no magnified moment about either axis.
            const bool stable = (!r.besar || r.besar->stabil) && (!r.besarY || r.besarY->stabil);
            return p && p->Mc && stable ? number(*p->Mc, 2) : QString();
        }
        case ColDelta:
        case ColDeltaY: {
            const std::optional<PembesaranSumbu>& p = col == ColDelta ? r.besar : r.besarY;
            if (!p)
                return QString();
            // In a uniaxial list takeCheck keeps y's magnification only if the load buckles about
            // y. The load may be stable about x and have a δ of its own, so this cell names the
            // axis instead of showing a harmless number.
            if (col == ColDelta && !biaksial_ && p->stabil && r.besarY && !r.besarY->stabil)
                return QStringLiteral("tidak stabil (sumbu y)");
            return p->delta ? number(*p->delta, 3) : QStringLiteral("tidak stabil");
        }
        default:
            return {};
        }
    }
    // Sorting uses numbers and not the cell texts, so 9 comes before 10 and a word such as "di
    // luar" has a place in the order.
    if (role == SortRole)
        return col == ColNama ? QVariant(r.nama) : QVariant(sortKey(index.row(), col));
    if (role == Qt::TextAlignmentRole && col != ColNama)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole && valueColumn && !r.value[which])
        return QBrush(QColor(255, 200, 200));
    if (role == Qt::ForegroundRole && col == ColStatus && r.cek)
        return QBrush(r.cek->aman ? QColor(0, 120, 0) : QColor(200, 0, 0));
    if (role == Qt::ToolTipRole) {
        if (valueColumn && !r.value[which])
            return cellProblem(index.row(), which);
        if (col == ColAksial && r.cek && !r.cek->phiMnPu)
            return QStringLiteral("Pu di atas batas tekan atau di bawah batas tarik: di luar.");
        if ((col == ColMc || col == ColDelta) && r.besar)
            return pembesaranTip(*r.besar, [this](double v, int d) { return number(v, d); });
        if ((col == ColMcy || col == ColDeltaY) && r.besarY)
            return pembesaranTip(*r.besarY, [this](double v, int d) { return number(v, d); });
    }
    return {};
}

QVariant BebanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section >= 0 &&
        section < ColumnCount)
        return QString::fromUtf8(COLUMN_TIP[section]);
    if (role != Qt::DisplayRole)
        return {};
    // The index into TITLE_X relies on ColDelta following directly after ColMc.
    if (orientation == Qt::Horizontal && biaksial_ && (section == ColMc || section == ColDelta))
        return QString::fromUtf8(TITLE_X[section - ColMc]);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < ColumnCount ? QString::fromUtf8(COLUMN_TITLE[section])
                                                     : QVariant();
    // Rows are numbered from 1, the same numbers that the messages on cells and pasted lines give
    // after "baris".
    return section + 1;
}

Qt::ItemFlags BebanModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Relies on the name and the three values being the first columns. setData uses the same
    // bound, so the two must change together.
    if (index.column() <= ColMuy)
        f |= Qt::ItemIsEditable;
    return f;
}

std::optional<HasilCek> periksaDaftar(const Pemeriksa& pemeriksa, const Load& load) {
    try {
        return pemeriksa.periksa(load);
    } catch (const Refusal&) {
        // Only finite numbers reach here; a refusal leaves the load without a verdict.
        return std::nullopt;
    }
}

namespace {

// The row's check into the row's columns. In a uniaxial list y's magnification is kept only
// to tell that the load buckles about y.
template <class Row> void takeCheck(Row& r, const std::optional<HasilCek>& c, bool biaksial) {
    // An absent check leaves the row as it is, so the row must have been cleared before; recheck
    // and recheckMany do that before a result can arrive.
    if (!c)
        return;
    // Only a check made against the surface has this result to keep; cekBiaksial hands it out
    // later without computing it again.
    if (!c->padaKurva)
        r.cekPermukaan = c->cek;
    r.cek = ringkasan(*c);
    if (c->pembesaran) {
        r.besar = c->pembesaran->x;
        if (biaksial || !c->pembesaran->y.stabil)
            r.besarY = c->pembesaran->y;
    }
}

// The load of a row whose cells are all numbers, with the file's slenderness columns.
template <class Row> Beban loadOf(const Row& r) {
    // Starting from the stored load carries the slenderness columns along, and then the three
    // current numbers replace the old ones. The values are dereferenced untested, so the callers
    // see to it first that all three are there.
    Beban load = r.langsing;
    load.Pu = *r.value[0];
    load.Mu = *r.value[1];
    load.Muy = *r.value[MUY];
    return load;
}

// A row whose cells are all numbers as the list and its file hold it: its name, the numbers
// as the file wrote them, a Muy typed in the window as typed unless the cell is empty.
template <class Row> Beban readLoad(const Row& r) {
    Beban b = loadOf(r);
    // The stored load may still have a cell flagged as unread from the file. By now all cells are
    // numbers, so the flags are cleared, or a corrected cell would still count as unread.
    b.unread = {};
    b.nama = r.nama.toStdString();
    b.PuText = r.fileText[0];
    b.MuText = r.fileText[1];
    b.MuyText = r.fileText[MUY];
    // A Muy typed in the window has no file text. Giving it one keeps a typed zero apart from an
    // empty cell, which stands for a list without moments about y.
    if (b.MuyText.empty() && !r.text[MUY].trimmed().isEmpty())
        b.MuyText = shortestText(*r.value[MUY]);
    return b;
}

// The four results belong to one check and go together, so that a row cannot show the ratio of one
// check beside the magnified moment of another.
template <class Row> void clearCheck(Row& r) {
    r.cek.reset();
    r.besar.reset();
    r.besarY.reset();
    r.cekPermukaan.reset();
}

} // namespace

std::shared_ptr<const Pemeriksa> BebanModel::pemeriksaDaftar() const {
    // The checker is a constant copy with the slenderness settings and the kind of list built in.
    // A job can go on using its copy while the user changes the settings, and the next check gets
    // a new one. Null means that there is no checker to work with.
    const std::shared_ptr<const Pemeriksa> p = doc_->pemeriksa();
    if (!p)
        return nullptr;
    return std::make_shared<const Pemeriksa>(
        p->dengan(setelan().aktif ? std::optional(setelan()) : std::nullopt, biaksial_));
}

bool BebanModel::onSurface(const Row& r) const {
    if (!doc_->hasil() || !r.value[0] || !r.value[1] || !r.value[MUY])
        return false;
    const std::shared_ptr<const Pemeriksa> p = doc_->pemeriksa();
    // As kolom-batch --loads checks the saved list: with slenderness on, every load of a
    // biaxial list is magnified about both axes, a moment about y of none at all included.
    if (setelan().aktif && biaksial_)
        return true;
    // With slenderness on, this line is reached only for a uniaxial list, so the moment about y is
    // passed as 0; without slenderness the row's own Muy decides between curve and surface.
    return !p->keKurva(*r.value[1], setelan().aktif ? 0.0 : *r.value[MUY]);
}

void BebanModel::recheck(Row& r) const {
    clearCheck(r);
    // A new version makes a result still being computed for the old numbers worthless:
    // onPemeriksaanDone compares versions and drops it.
    ++r.versi;
    r.menunggu = false;
    r.dibatalkan = false;
    if (!doc_->hasil() || !r.value[0] || !r.value[1] || !r.value[MUY])
        return;
    if (const std::shared_ptr<const Pemeriksa> p = pemeriksaDaftar())
        takeCheck(r, pemeriksa_(*p, toLoad(loadOf(r))), biaksial_);
}

template <class Rows> bool BebanModel::recheckMany(Rows& rows) {
    // Only checks against the surface count towards the limit. Up to PERIKSA_LANGSUNG of them are
    // done here and now; one more and all of these wait for the job, while the rows checked
    // against the curve are still done at once.
    std::size_t surface = 0;
    for (const Row& r : rows)
        surface += onSurface(r) ? 1 : 0;
    const bool later = surface > PERIKSA_LANGSUNG;
    for (Row& r : rows) {
        // 0 marks a row that has not been in a list yet. An id given once stays with the row
        // through deletion and undo, so a job's result finds its row even after it has moved.
        if (r.id == 0)
            r.id = nextId_++;
        if (later && onSurface(r)) {
            clearCheck(r);
            ++r.versi;
            r.menunggu = true;
            r.dibatalkan = false;
        } else {
            recheck(r);
        }
    }
    // True obliges the caller to call followPending(true) once the rows stand in rows_, because
    // startPending collects the waiting rows from there. Until then nobody works on them.
    return later;
}

struct BebanModel::Pemeriksaan {
    // A copy of what a check needs, taken on the model's thread, so the workers do not touch the
    // rows while the user edits them. The id and version tell later whether the result still fits.
    struct Item {
        std::uint64_t id;
        std::uint64_t versi;
        Beban load;
    };
    std::shared_ptr<const Pemeriksa> checker;
    PemeriksaDaftar pemeriksa;
    bool biaksial = false;
    std::vector<Item> items;
    std::vector<std::optional<HasilCek>> hasil;
    // A vector of char and not of bool: bool would pack several items into one byte, and workers
    // finishing neighbouring items would write to the same memory.
    std::vector<char> selesai; // of each item, written by the worker that checked it
    // Each worker draws its next item from this counter, so no two get the same one, and slow
    // loads do not hold up the others. The second counter only measures progress.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> batal{false};

    void run() {
        for (;;) {
            // Cancelling is noticed between two loads; one already begun is finished and its
            // result can still be used.
            if (batal.load())
                return;
            const std::size_t i = next.fetch_add(1);
            if (i >= items.size())
                return;
            // An exception that left a std::thread would end the program. Caught here, it leaves
            // the result empty, yet the item counts as done, so the row stops waiting and has no
            // verdict.
            try {
                hasil[i] = pemeriksa(*checker, toLoad(items[i].load));
            } catch (...) {
                // No verdict for this load, as for a refused one; the others go on.
            }
            selesai[i] = 1;
            done.fetch_add(1);
        }
    }
};

BebanModel::~BebanModel() {
    // The workers read the surface and the job; they end before the model does.
    if (job_)
        job_->batal = true;
    // Superseded jobs have threads too, all children of this model, so waiting for the latest
    // alone would not do. They were cancelled when they were replaced and end after the loads they
    // have in hand.
    for (QThread* t : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        t->wait();
}

void BebanModel::followPending(bool marked) {
    if (marked) {
        startPending();
        return;
    }
    // No new rows were marked, but a job may still run for rows that have since been checked
    // directly. If none waits any more its results have no taker, so it is stopped.
    const bool anyWaiting =
        std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.menunggu; });
    if (job_ && !anyWaiting) {
        job_->batal = true;
        job_.reset();
        emit pemeriksaanChanged();
    }
}

void BebanModel::startPending() {
    // A running check is superseded: the new one takes every row still waiting.
    if (job_)
        job_->batal = true;
    // The old job lives on through the pointer held by its thread. What it has finished is still
    // accepted in onPemeriksaanDone for rows that have not changed since.
    job_.reset();
    auto job = std::make_shared<Pemeriksaan>();
    job->checker = pemeriksaDaftar();
    job->pemeriksa = pemeriksa_;
    job->biaksial = biaksial_;
    for (const Row& r : rows_)
        if (r.menunggu)
            job->items.push_back({r.id, r.versi, loadOf(r)});
    // Without waiting rows or without a checker no thread is started and job_ stays null, which
    // kemajuanPemeriksaan reports as no check running.
    if (job->items.empty() || !job->checker) {
        emit pemeriksaanChanged();
        return;
    }
    // Sized before the thread starts and not resized after, so each worker can write to the slot
    // of its own item without a lock.
    job->hasil.resize(job->items.size());
    job->selesai.assign(job->items.size(), 0);
    job_ = job;
    QThread* thread = QThread::create([job] {
        // hardware_concurrency may return 0 when the number is unknown, hence the lower bound.
        // With 16 cores there are 8 workers; with 0 or 1 only this thread works, as the loop below
        // starts at 1.
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_PEMERIKSA);
        std::vector<std::thread> pool;
        for (unsigned k = 1; k < workers; ++k)
            pool.emplace_back([&job] { job->run(); });
        job->run();
        // The workers refer to this function's job pointer, so they must end before it returns. It
        // also means that finished is sent only after the last result has been written.
        for (std::thread& t : pool)
            t.join();
    });
    thread->setObjectName("pemeriksaanBiaksial");
    thread->setParent(this);
    // With the model as context the handler runs on the model's thread, so the rows are changed
    // only there. The handler holds the job too, which keeps its results alive until they are
    // taken over.
    connect(thread, &QThread::finished, this,
            [this, job, thread] { onPemeriksaanDone(job, thread); });
    thread_ = thread;
    thread->start();
    emit pemeriksaanChanged();
}

void BebanModel::onPemeriksaanDone(const std::shared_ptr<Pemeriksaan>& job, QThread* thread) {
    // finished is sent while the thread is still winding up. Waiting for its real end comes first,
    // because a QThread must not be destroyed while it runs.
    thread->wait();
    thread->deleteLater();
    // What a superseded or cancelled check finished is kept, where the row has not changed.
    std::unordered_map<std::uint64_t, std::size_t> at;
    // Rows may have been added, deleted or moved since the job began, so results are placed by id
    // and not by the position the row had then.
    at.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        at.emplace(rows_[i].id, i);
    for (std::size_t k = 0; k < job->items.size(); ++k) {
        if (!job->selesai[k])
            continue;
        const auto found = at.find(job->items[k].id);
        if (found == at.end())
            continue;
        Row& r = rows_[found->second];
        // A result is dropped if the row was edited or rechecked meanwhile: an item taken at
        // version 3 does not fit a row now at version 4. A row no longer waiting already has its
        // answer.
        if (!r.menunggu || r.versi != job->items[k].versi)
            continue;
        r.menunggu = false;
        // Uses the kind of list the job was started with, since the check was made under it.
        takeCheck(r, job->hasil[k], job->biaksial);
    }
    // Only the current job may close the matter. Rows still waiting after it were left out by a
    // cancel and are marked so, whereas after a superseded job they belong to its successor and
    // must go on waiting.
    if (job == job_) {
        job_.reset();
        for (Row& r : rows_)
            if (r.menunggu) {
                r.menunggu = false;
                r.dibatalkan = true;
            }
    }
    if (!rows_.empty())
        emit dataChanged(index(0, ColRadial), index(rowCount() - 1, ColumnCount - 1));
    emit pemeriksaanChanged();
}

std::pair<std::size_t, std::size_t> BebanModel::kemajuanPemeriksaan() const {
    // The pair is loads done and loads in all, such as 120 of 500. The count is atomic, so it can
    // be read while the workers run.
    if (!job_)
        return {0, 0};
    return {job_->done.load(), job_->items.size()};
}

void BebanModel::batalkanPemeriksaan() {
    // Only asks the workers to stop. The job remains the current one until its thread has ended,
    // and then onPemeriksaanDone marks the rows it did not reach.
    if (job_)
        job_->batal = true;
}

int BebanModel::belumDiperiksa() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const Row& r) { return r.menunggu || r.dibatalkan; }));
}

void BebanModel::followListKind() {
    // One row with any text for Muy makes the list biaxial, a typed 0 included; with blank cells
    // everywhere it is uniaxial. Spaces in the shown cell count as blank.
    const bool now = std::any_of(rows_.begin(), rows_.end(), [](const Row& r) {
        return !r.text[MUY].trimmed().isEmpty() || !r.fileText[MUY].empty();
    });
    if (now == biaksial_)
        return;
    // Set before the recheck, because onSurface and pemeriksaDaftar read it to choose how the rows
    // are checked.
    biaksial_ = now;
    // Without slenderness, onSurface chooses between curve and surface by the row's own numbers,
    // so a new kind of list changes only titles and columns.
    if (setelan().aktif) {
        followPending(recheckMany(rows_));
        if (!rows_.empty())
            emit dataChanged(index(0, ColRadial), index(rowCount() - 1, ColumnCount - 1));
    }
    emit headerDataChanged(Qt::Horizontal, ColMc, ColDelta);
    emit biaksialChanged(biaksial_);
}

// Counts cells and not rows: a row with neither Pu nor Mux readable adds 2.
void BebanModel::countBad() {
    int bad = 0;
    for (const Row& r : rows_)
        for (int k = 0; k < VALUES; ++k)
            bad += r.value[k] ? 0 : 1;
    badCells_ = bad;
}

bool BebanModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() > ColMuy)
        return false;
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    const QString text = value.toString();
    EditCommand::Cell before, after;
    if (index.column() == ColNama) {
        // Leaving the editor with the same text must not add an undo step that changes nothing.
        if (r.nama == text)
            return false;
        before.text = r.nama;
        after.text = text;
    } else {
        const int which = valueOf(index.column());
        if (r.text[which] == text)
            return false;
        before = {r.text[which], r.value[which], r.fileText[which]};
        // The file text is empty after typing, since the file's way of writing the number no
        // longer applies. A blank Muy gives 0 and is no error, unlike a blank Pu or Mux.
        after = {text, which == MUY ? parseMuy(text) : parseCell(text), {}};
    }
    // The row is not touched here: EditCommand::apply writes it, so the first edit and a later
    // redo take exactly the same path.
    doc_->catat(
        new EditCommand(this, index.row(), index.column(), std::move(before), std::move(after)));
    return true;
}

void BebanModel::setLoads(const std::vector<Beban>& loads) {
    std::vector<Row> rows = rowsOf(loads);
    bool biaksial = adaMomenY(loads);
    // Afterwards the two locals hold the former list and are dropped with it, so this replacement
    // cannot be undone.
    resetRows(rows, biaksial);
    // The commands on the stack name rows by their position in the former list. Undoing one on the
    // new list would hit the wrong rows, so they all go.
    doc_->undoStack()->clear();
}

void BebanModel::bukaDaftar(const std::vector<Beban>& loads) {
    // The undoable counterpart of setLoads: the command keeps the former list, and earlier steps
    // stay valid because undoing this one restores the rows they refer to.
    doc_->catat(new ReplaceCommand(this, QStringLiteral("buka daftar beban"), rowsOf(loads),
                                   adaMomenY(loads)));
}

void BebanModel::kosongkan() {
    if (!rows_.empty())
        doc_->catat(new ReplaceCommand(this, QStringLiteral("kosongkan daftar beban"), {}, false));
}

std::vector<BebanModel::Row> BebanModel::rowsOf(const std::vector<Beban>& loads) {
    std::vector<Row> rows;
    rows.reserve(loads.size());
    for (const Beban& b : loads) {
        Row r;
        r.nama = QString::fromStdString(b.nama);
        // The whole load is kept, not just the three numbers, so the file's slenderness columns
        // survive editing and are there for checking and saving.
        r.langsing = b;
        const double v[VALUES] = {b.Pu, b.Mu, b.Muy};
        const std::string* file[VALUES] = {&b.PuText, &b.MuText, &b.MuyText};
        for (int k = 0; k < VALUES; ++k) {
            // A cell the file could not read stays as written, marked as a pasted one is.
            if (b.unread[static_cast<std::size_t>(k)]) {
                r.text[k] = QString::fromStdString(*file[k]);
                r.value[k] = std::nullopt;
                continue;
            }
            r.value[k] = v[k];
            r.fileText[k] = *file[k];
            // A uniaxial list shows no moment about y.
            if (k == MUY && v[k] == 0 && file[k]->empty())
                continue;
            std::string shown = file[k]->empty() ? shortestText(v[k]) : *file[k];
            // The shown text follows the screen's decimal symbol while fileText keeps the file's
            // own writing: with a comma, "12.5" is shown as "12,5" and still saved as "12.5".
            std::replace(shown.begin(), shown.end(), '.', decimal_);
            r.text[k] = QString::fromStdString(shown);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Both arguments come back holding the former state, which ReplaceCommand relies on for undo. The
// kind of list is given by the caller and not derived here, and it is in place before the rows are
// checked.
void BebanModel::resetRows(std::vector<Row>& rows, bool& biaksial) {
    const bool wasBiaksial = biaksial_;
    beginResetModel();
    rows_.swap(rows);
    std::swap(biaksial_, biaksial);
    const bool marked = recheckMany(rows_);
    countBad();
    endResetModel();
    // Comes after the reset has ended, so that views and listeners reached by its signals find a
    // finished list.
    followPending(marked);
    if (biaksial_ != wasBiaksial)
        emit biaksialChanged(biaksial_);
}

std::vector<Beban> BebanModel::loads() const {
    std::vector<Beban> out;
    out.reserve(rows_.size());
    for (const Row& r : rows_) {
        // Rows with an unreadable cell are left out, so a position in the result need not be the
        // row's position in the table.
        if (r.value[0] && r.value[1] && r.value[MUY])
            out.push_back(readLoad(r));
    }
    return out;
}

std::vector<Beban> BebanModel::rowsForFile() const {
    std::vector<Beban> out;
    out.reserve(rows_.size());
    for (const Row& r : rows_) {
        // Unlike loads(), this keeps every row in order, so saving an unfinished list loses
        // nothing.
        if (r.value[0] && r.value[1] && r.value[MUY]) {
            out.push_back(readLoad(r));
            continue;
        }
        // A bad cell keeps its text; the good ones are written as numbers.
        Beban b = r.langsing;
        b.nama = r.nama.toStdString();
        std::string* text[VALUES] = {&b.PuText, &b.MuText, &b.MuyText};
        double* value[VALUES] = {&b.Pu, &b.Mu, &b.Muy};
        // A Pu of "abc" is flagged as unread and goes out with its text and the value 0, while a
        // good Mux beside it is written as a number. A blank Muy keeps an empty text and is not
        // turned into a written zero.
        for (int k = 0; k < VALUES; ++k) {
            const auto at = static_cast<std::size_t>(k);
            b.unread[at] = !r.value[k];
            if (!r.value[k]) {
                *text[k] = r.text[k].toStdString();
                // A text the file would read as a number ("3.000" refused as ambiguous under
                // a decimal comma) must not come back as one.
                if (parseLoadNumber(trimmed(*text[k])))
                    *text[k] += " (ambigu)";
                *value[k] = 0;
            } else {
                *value[k] = *r.value[k];
                *text[k] = r.fileText[k].empty() && !(k == MUY && r.text[k].trimmed().isEmpty())
                               ? shortestText(*r.value[k])
                               : r.fileText[k];
            }
        }
        out.push_back(std::move(b));
    }
    return out;
}

QStringList BebanModel::badCellReasons(int limit) const {
    QStringList out;
    // The limit is tested in both loops, so it holds even within a row with several bad cells.
    // Reasons come in reading order, by row and then by column.
    for (std::size_t i = 0; i < rows_.size() && out.size() < limit; ++i)
        for (int k = 0; k < VALUES && out.size() < limit; ++k)
            if (!rows_[i].value[k])
                out << cellProblem(static_cast<int>(i), k);
    return out;
}

double BebanModel::sortKey(int row, int column) const {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // Infinity puts cells without a number after the numbers in ascending order, and so it does
    // with ratios that have no value because the load lies outside.
    constexpr double last = std::numeric_limits<double>::infinity();
    switch (column) {
    case ColPu:
    case ColMu:
    case ColMuy: {
        const std::optional<double>& v = r.value[valueOf(column)];
        return v ? *v : last;
    }
    case ColAksial:
        return !r.cek ? -1.0 : r.cek->dcAksial ? *r.cek->dcAksial : last;
    case ColMc:
        // Sorted by size without the sign, as the sign of a moment does not count in the check.
        // Rows without magnification come first and unstable ones last.
        return !r.besar ? -1.0 : r.besar->Mc ? std::fabs(*r.besar->Mc) : last;
    case ColDelta:
        return !r.besar ? -1.0 : r.besar->delta ? *r.besar->delta : last;
    case ColMcy:
        return !r.besarY ? -1.0 : r.besarY->Mc ? std::fabs(*r.besarY->Mc) : last;
    case ColDeltaY:
        return !r.besarY ? -1.0 : r.besarY->delta ? *r.besarY->delta : last;
    default:
        // The radial ratio also orders the status column, so loads outside the curve stand
        // together at one end, the worst outermost.
        return radialKey(r.cek);
    }
}

bool BebanView::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The cast is unchecked: this view may only be set on a BebanModel. The indexes are those of
    // the model and not of the sorted view, so their rows can be used directly.
    const auto* m = static_cast<const BebanModel*>(sourceModel());
    if (left.column() == BebanModel::ColNama)
        return QString::localeAwareCompare(m->nama(left.row()), m->nama(right.row())) < 0;
    return m->sortKey(left.row(), left.column()) < m->sortKey(right.row(), right.column());
}

std::vector<int> BebanModel::badRows() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].value[0] || !rows_[i].value[1] || !rows_[i].value[MUY])
            out.push_back(static_cast<int>(i));
    return out;
}

QModelIndex BebanModel::firstBadCell() const {
    // Looks row by row and within a row from Pu to Muy. The invalid index at the end means that
    // all cells are numbers.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        for (int k = 0; k < VALUES; ++k)
            if (!rows_[i].value[k])
                return index(static_cast<int>(i), k == 0 ? ColPu : k == 1 ? ColMu : ColMuy);
    return {};
}

const std::optional<PembesaranSumbu>& BebanModel::pembesaran(int row) const {
    // A reference into the row itself: it holds only until the list changes, and the row must
    // exist, as nothing is tested here.
    return rows_[static_cast<std::size_t>(row)].besar;
}

const std::optional<PembesaranSumbu>& BebanModel::pembesaranY(int row) const {
    return rows_[static_cast<std::size_t>(row)].besarY;
}

std::optional<std::pair<double, double>> BebanModel::momen(int row) const {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (!r.value[1] || !r.value[MUY])
        return std::nullopt;
    // The moments as entered, with their signs and before any magnification for slenderness.
    return std::pair{*r.value[1], *r.value[MUY]};
}

std::optional<CekBiaksial> BebanModel::cekBiaksial(int row) const {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (!doc_->hasil() || !r.value[0] || !r.value[1] || !r.value[MUY])
        return std::nullopt;
    // For these rows the stored result is handed out; it is empty while the row waits for the job
    // or if its check was refused.
    if (onSurface(r))
        return r.cekPermukaan;
    if (setelan().aktif && biaksial_)
        return std::nullopt;
    try {
        // Loads checked against the curve have no stored surface result, so it is computed on
        // request from the entered numbers.
        return permukaan()->cek(*r.value[0], *r.value[1], *r.value[MUY]);
    } catch (const Refusal&) {
        return std::nullopt;
    }
}

void BebanModel::addRow() {
    Row r;
    // A blank Muy means zero and must not count as a bad cell. Pu and Mux have no value yet, so a
    // new row counts two bad cells until they are typed.
    r.value[MUY] = 0.0;
    r.nama = QStringLiteral("Beban %1").arg(rowCount() + 1);
    std::vector<Row> rows;
    rows.push_back(std::move(r));
    doc_->catat(new RowsCommand(this, QStringLiteral("tambah baris"), {rowCount()}, std::move(rows),
                                false));
}

void BebanModel::removeRowsAt(std::vector<int> rows) {
    // RowsCommand needs ascending positions without repeats, and a selection may bring them in any
    // order. In a list of 4 rows, 5, 2, 2 and -1 come down to 2 alone.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= rowCount(); }),
        rows.end());
    if (rows.empty())
        return;
    // Made before the command, because the positions are moved out of the vector in the next
    // statement.
    const QString text = QStringLiteral("hapus %1 baris").arg(rows.size());
    doc_->catat(new RowsCommand(this, text, std::move(rows), {}, true));
}

namespace {

// Contiguous runs [first, last] of ascending positions.
std::vector<std::pair<int, int>> runsOf(const std::vector<int>& at) {
    std::vector<std::pair<int, int>> runs;
    for (int i : at) {
        // A position just after the last run extends it, otherwise a new run begins: 2, 3, 4, 7
        // gives [2, 4] and [7, 7].
        if (!runs.empty() && runs.back().second + 1 == i)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}

// Beyond this many separate runs one reset is cheaper than a move of the rows per run.
constexpr std::size_t MAX_RUNS = 64;

} // namespace

void BebanModel::putRows(const std::vector<int>& at, std::vector<Row> rows) {
    // Rows that come back by undo are checked anew, since the column or the settings may have
    // changed while they were out of the list.
    const bool marked = recheckMany(rows);
    const std::vector<std::pair<int, int>> runs = runsOf(at);
    if (runs.size() > MAX_RUNS) {
        beginResetModel();
        std::vector<Row> merged;
        merged.reserve(rows_.size() + rows.size());
        std::size_t old = 0, added = 0;
        for (std::size_t i = 0; i < rows_.size() + rows.size(); ++i) {
            // Positions refer to the finished list: rows X and Y at 1 and 3 put into A, B, C give
            // A, X, B, Y, C.
            if (added < at.size() && at[added] == static_cast<int>(i))
                merged.push_back(std::move(rows[added++]));
            else
                merged.push_back(std::move(rows_[old++]));
        }
        rows_ = std::move(merged);
        endResetModel();
    } else {
        std::size_t next = 0;
        // Going upwards, all rows before a run are already in place when it is inserted, so its
        // positions in the finished list are right for the view as well.
        for (const auto& [first, last] : runs) {
            beginInsertRows({}, first, last);
            rows_.insert(rows_.begin() + first, std::make_move_iterator(rows.begin() + next),
                         std::make_move_iterator(rows.begin() + next + (last - first + 1)));
            next += static_cast<std::size_t>(last - first + 1);
            endInsertRows();
        }
    }
    countBad();
    followPending(marked);
    followListKind();
    // Sent last, when the count of bad cells, the job and the kind of list are settled, so
    // listeners read a consistent model.
    emit listChanged();
}

std::vector<BebanModel::Row> BebanModel::takeRows(const std::vector<int>& at) {
    std::vector<Row> taken;
    taken.reserve(at.size());
    const std::vector<std::pair<int, int>> runs = runsOf(at);
    if (runs.size() > MAX_RUNS) {
        beginResetModel();
        std::vector<Row> kept;
        kept.reserve(rows_.size() - at.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // Needs ascending positions, as k moves on only when its position is met.
            if (k < at.size() && at[k] == static_cast<int>(i)) {
                taken.push_back(std::move(rows_[i]));
                ++k;
            } else {
                kept.push_back(std::move(rows_[i]));
            }
        }
        rows_ = std::move(kept);
        endResetModel();
    } else {
        // From the end, so that the earlier positions stay valid; then back in order.
        std::vector<std::vector<Row>> parts;
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            const auto [first, last] = *run;
            beginRemoveRows({}, first, last);
            parts.emplace_back(std::make_move_iterator(rows_.begin() + first),
                               std::make_move_iterator(rows_.begin() + last + 1));
            rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
            endRemoveRows();
        }
        // The runs were collected from the last to the first: positions 1, 2 and 5 come as {5} and
        // {1, 2}. Read backwards they match the order of the positions, which putRows needs to
        // return each row to its place.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            for (Row& r : *part)
                taken.push_back(std::move(r));
    }
    countBad();
    // Taking out the last row with a Muy turns the list uniaxial, which with slenderness on
    // changes how the remaining rows are checked.
    followListKind();
    emit listChanged();
    return taken;
}

namespace {

// A tab anywhere in the first line, else a ";" outside quotes (as spreadsheets write CSV where
// the comma is the decimal symbol), else the comma.
char pasteSeparator(std::string_view firstLine) {
    if (firstLine.find('\t') != std::string_view::npos)
        return '\t';
    bool quoted = false;
    for (const char c : firstLine) {
        // A doubled quote inside a quoted cell flips the state twice and so leaves it unchanged. A
        // ";" within quotes is thus read as part of a name.
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            return ';';
    }
    return ',';
}

} // namespace

QStringList BebanModel::paste(const QString& text) {
    QStringList problems;
    const std::string bytes = text.toStdString();
    // The first line that holds anything decides the separator of the whole text; a tab or
    // ";" further down is then part of a cell.
    const std::size_t start = bytes.find_first_not_of("\r\n");
    // Without a line break the end is npos, and the substring then runs to the end of the text. A
    // text of line breaks only gives an empty first line and thus the comma.
    const std::size_t end = start == std::string::npos ? start : bytes.find('\n', start);
    const std::string_view firstLine = start == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(bytes).substr(start, end - start);
    const char separator = pasteSeparator(firstLine);
    const CsvParse parsed = parseDelimited(bytes, separator);
    // A text that cannot be split into records adds nothing at all; problems in single lines, by
    // contrast, leave the other lines to be added.
    if (parsed.error) {
        problems << QStringLiteral("Teks yang ditempel, ") + QString::fromStdString(*parsed.error);
        return problems;
    }
    std::vector<Row> added;
    for (std::size_t i = 0; i < parsed.records.size(); ++i) {
        const CsvRecord& rec = parsed.records[i];
        auto cell = [&](std::size_t k) { return QString::fromStdString(rec.fields[k]).trimmed(); };
        // The program's own heading is skipped without a message, unlike the unknown headings
        // below, which are reported so the user can see that a line was not taken as a load.
        if (i == 0 && rec.fields.size() >= 3 && cell(0).compare("nama", Qt::CaseInsensitive) == 0 &&
            cell(1).compare("Pu", Qt::CaseInsensitive) == 0)
            continue;
        const QString line = QStringLiteral("Teks yang ditempel, baris %1").arg(rec.line);
        // A spreadsheet's column heads: the first row, with words where Pu and Mu stand.
        if (i == 0 && (rec.fields.size() == 2 || rec.fields.size() == 3)) {
            const std::size_t at = rec.fields.size() - 2;
            // The two values stand in the last two fields, at 0 and 1 of two or at 1 and 2 of
            // three. Both must fail to parse: with one number among them the line is a load with a
            // bad cell.
            if (!parseCell(cell(at)) && !parseCell(cell(at + 1))) {
                QStringList heads;
                for (std::size_t k = 0; k < rec.fields.size(); ++k)
                    heads << cell(k);
                problems << line + QStringLiteral(" (%1) dibaca sebagai judul kolom dan dilewati.")
                                       .arg(heads.join(QStringLiteral(", ")));
                continue;
            }
        }
        if (rec.fields.size() < 2 || rec.fields.size() > 4) {
            problems << line + QStringLiteral(": harus berisi nama, Pu, Mu atau Pu, Mu (atau nama, "
                                              "Pu, Mux, Muy); ada %1 kolom.")
                                   .arg(rec.fields.size());
            continue;
        }
        // Two fields are Pu and Mu, three have a name in front, and four have a name, Pu, Mux and
        // Muy. Values start after the name if there is one.
        const std::size_t first = rec.fields.size() >= 3 ? 1 : 0;
        const int values = rec.fields.size() == 4 ? VALUES : 2;
        Row r;
        // The number counts the list and the rows accepted so far: with 10 rows and 2 already
        // accepted, an unnamed load becomes "Beban 13".
        r.nama = first == 1 ? QString::fromStdString(rec.fields[0])
                            : QStringLiteral("Beban %1").arg(rowCount() + added.size() + 1);
        r.value[MUY] = 0.0;
        for (int k = 0; k < values; ++k) {
            r.text[k] = cell(first + static_cast<std::size_t>(k));
            r.value[k] = k == MUY ? parseMuy(r.text[k]) : parseCell(r.text[k]);
            // A cell that cannot be read does not cost the row: its text stays to be corrected in
            // the table, and the message names both the pasted line and the row in the list.
            if (r.value[k])
                continue;
            const QString at = QStringLiteral("Teks yang ditempel, baris %1, kolom %2: ")
                                   .arg(rec.lineOf(first + static_cast<std::size_t>(k)))
                                   .arg(VALUE_NAME[k]);
            const QString marked = QStringLiteral("sel ditandai di baris %1 daftar.")
                                       .arg(rowCount() + static_cast<int>(added.size()) + 1);
            if (const std::optional<QString> a = ambiguity(r.text[k]))
                problems << at + *a + QLatin1Char(' ') + marked;
            else
                problems << at +
                                QStringLiteral("\"%1\" bukan bilangan terhingga; ")
                                    .arg(QString::fromStdString(
                                        visibleText(r.text[k].toStdString()))) +
                                marked;
        }
        added.push_back(std::move(r));
    }
    // Compared before subtracting, because the sizes are unsigned and a list above the limit would
    // otherwise give a huge room.
    const std::size_t room = MAX_BEBAN > rows_.size() ? MAX_BEBAN - rows_.size() : 0;
    if (added.size() > room) {
        problems << QStringLiteral("Daftar paling banyak %1 beban: %2 baris terakhir tidak "
                                   "ditambahkan.")
                        .arg(MAX_BEBAN)
                        .arg(added.size() - room);
        added.resize(room);
    }
    // Without rows to add no undo step is made. The new rows go to the end: 3 rows added to a list
    // of 10 get the positions 10, 11 and 12.
    if (!added.empty()) {
        std::vector<int> at(added.size());
        std::iota(at.begin(), at.end(), rowCount());
        const QString what = QStringLiteral("tempel %1 baris").arg(added.size());
        doc_->catat(new RowsCommand(this, what, std::move(at), std::move(added), false));
    }
    return problems;
}

std::optional<int> BebanModel::worstRow() const {
    std::optional<int> worst;
    double key = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const double k = radialKey(rows_[i].cek);
        // Only a strictly larger key replaces the worst so far, so of equal loads the first in the
        // list wins, also among several with no ratio. Without any checked row the result is
        // empty.
        if (rows_[i].cek && k > key) {
            key = k;
            worst = static_cast<int>(i);
        }
    }
    return worst;
}

const std::optional<CekBeban>& BebanModel::check(int row) const {
    return rows_[static_cast<std::size_t>(row)].cek;
}

QString BebanModel::nama(int row) const {
    return rows_[static_cast<std::size_t>(row)].nama;
}

} // namespace kolom
