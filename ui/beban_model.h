#pragma once
// The load list as a table model: name, Pu and Mu as the user typed, pasted or the
// file held them, and each load's ratios and verdict against the last computed column.
// A cell that is not a number is kept as typed and marked, with the reason. Every
// change the user makes goes through the undo stack; sorting is the view's.

#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/cek.h"
#include "engine/kelangsingan.h"
#include "report/number_format.h"
#include "storage/beban_file.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace kolom {

class Dokumen;

// One load's check by the column's checker with the list's slenderness settings, as
// kolom-batch checks the saved list; the checker is only read, so that workers may share it.
// Empty where the engine refuses the load.
using PemeriksaDaftar = std::function<std::optional<HasilCek>(const Pemeriksa&, const Load&)>;
std::optional<HasilCek> periksaDaftar(const Pemeriksa& pemeriksa, const Load& load);

class BebanModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // ColMu holds Mux; an empty Muy cell means no moment about y. Mc and δ are filled only
    // with slenderness on; the dialog shows them after Mu. In a biaxial list they are those
    // about x, and Mcy and δy those about y.
    enum Column {
        ColNama,
        ColPu,
        ColMu,
        ColMuy,
        ColRadial,
        ColAksial,
        ColStatus,
        ColMc,
        ColDelta,
        ColMcy,
        ColDeltaY,
        ColumnCount
    };
    // What the view sorts by: the name, or a number (a bad cell after every number, a load
    // outside without a ratio after every ratio).
    static constexpr int SortRole = Qt::UserRole + 1;

    // On its own, with a document of its own.
    explicit BebanModel(NumberStyle screenStyle, QObject* parent = nullptr);
    // The list of the window's document: the rows are checked against its results and
    // slenderness settings, and every edit goes on its stack.
    BebanModel(NumberStyle screenStyle, Dokumen& dokumen, QObject* parent = nullptr);
    ~BebanModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Replaces the list without announcing a change of it (the file's own content), and
    // forgets what could be undone.
    void setLoads(const std::vector<Beban>& loads);
    // Replaces the list with an opened file's loads, or with none: an edit, to undo.
    void bukaDaftar(const std::vector<Beban>& loads);
    void kosongkan();
    // The loads of the rows whose cells are all numbers, in row order.
    std::vector<Beban> loads() const;
    // Every row as the file keeps it: a cell that is no number as its text, marked unread.
    std::vector<Beban> rowsForFile() const;
    // How many cells are not numbers.
    int badCellCount() const noexcept { return badCells_; }
    // The reasons of the marked cells, the first few, each naming row and column.
    QStringList badCellReasons(int limit = 10) const;
    // The rows with a cell that is not a number, in order.
    std::vector<int> badRows() const;
    // The first marked cell, or an invalid index.
    QModelIndex firstBadCell() const;

    // The moments of a row: Mux and Muy (0 where the cell is empty); empty for a bad cell.
    std::optional<std::pair<double, double>> momen(int row) const;
    // The biaxial check of a row, against the surface (with slenderness on in a biaxial list:
    // that of the magnified moments); empty for a bad cell or no column.
    std::optional<CekBiaksial> cekBiaksial(int row) const;
    // The magnification about x of a checked row, with slenderness on.
    const std::optional<PembesaranSumbu>& pembesaran(int row) const;
    // The magnification about y, with slenderness on in a biaxial list.
    const std::optional<PembesaranSumbu>& pembesaranY(int row) const;
    bool kelangsinganAktif() const noexcept { return aktif_; }
    // Whether the list has moments about y: a load with a Muy, as the file is then saved
    // with the column Muy. With slenderness on every load of such a list is magnified about
    // both axes and checked against the surface, as kolom-batch --loads checks the file.
    bool biaksial() const noexcept { return biaksial_; }

    // A new row with a name and empty Pu and Mu: marked until both are typed.
    void addRow();
    // Removes the rows (any order, duplicates allowed).
    void removeRowsAt(std::vector<int> rows);
    // Appends the records of a spreadsheet's (tab-separated) or CSV text: name, Pu,
    // Mu, or Pu, Mu alone, separated as the first line is (tab, ";" or ","); a header line
    // nama,Pu,Mu is skipped, and a first line whose Pu and
    // Mu are words is skipped with a note. Returns the problems,
    // each naming the pasted line (and column); bad cells are kept marked.
    QStringList paste(const QString& text);

    // The number a column sorts by (not the name's column).
    double sortKey(int row, int column) const;

    // The row with the largest radial ratio; a load outside without one counts as worst.
    std::optional<int> worstRow() const;
    const std::optional<CekBeban>& check(int row) const;
    QString nama(int row) const;

    // Fixed decimals in the screen's number style.
    QString number(double v, int decimals) const;

    // The document's stack: add, delete, paste and edit among every other edit.
    QUndoStack* undoStack() const;

    // Up to this many loads are checked against the surface at once; more are checked on
    // worker threads, and the rows show their verdicts when all are done.
    static constexpr std::size_t PERIKSA_LANGSUNG = 64;
    // Whether workers are checking loads against the surface.
    bool sedangMemeriksa() const { return job_ != nullptr; }
    // The loads the workers have checked, and how many they check.
    std::pair<std::size_t, std::size_t> kemajuanPemeriksaan() const;
    // Stops the workers; the loads not yet checked keep no verdict until the next check.
    void batalkanPemeriksaan();
    // Loads without a verdict because their check runs or was cancelled.
    int belumDiperiksa() const;
    // Replaces the check the workers run, so that a test can hold them.
    void setPemeriksa(PemeriksaDaftar pemeriksa) { pemeriksa_ = std::move(pemeriksa); }

signals:
    // The user changed the list: an edit, a row added or deleted, a paste, an undo or redo.
    void listChanged();
    // Slenderness was turned on or off.
    void kelangsinganChanged(bool aktif);
    // The list became biaxial or uniaxial.
    void biaksialChanged(bool biaksial);
    // The workers started or ended checking loads; their verdicts are in the rows.
    void pemeriksaanChanged();

private:
    class RowsCommand;
    class EditCommand;
    class ReplaceCommand;

    struct Row {
        QString nama;
        QString text[3]; // Pu, Mux, Muy as typed or pasted
        std::optional<double> value[3];
        std::string fileText[3];     // as "beban.csv" wrote them, kept when saved again
        std::optional<CekBeban> cek; // empty: a bad cell or no column
        Beban langsing;              // the file's slenderness columns, kept when saved again
        std::optional<PembesaranSumbu> besar;
        std::optional<PembesaranSumbu> besarY; // in a biaxial list
        // Against the surface: of the magnified moments with slenderness on in a biaxial list.
        std::optional<CekBiaksial> cekPermukaan;
        std::uint64_t id = 0;    // names the row to the workers
        std::uint64_t versi = 0; // every check counts up, so that a late result is not taken
        bool menunggu = false;   // the workers check it
        bool dibatalkan = false; // its check was cancelled
    };
    struct Pemeriksaan;

    // Puts rows in at the given final positions (ascending), or takes them out.
    void putRows(const std::vector<int>& at, std::vector<Row> rows);
    std::vector<Row> rowsOf(const std::vector<Beban>& loads);
    // Exchanges the list's rows and kind with these, and checks the new ones.
    void resetRows(std::vector<Row>& rows, bool& biaksial);
    // What the rows are checked against, all of the document.
    std::shared_ptr<const KurvaRencana> kurva() const;
    std::shared_ptr<const PermukaanRencana> permukaan() const;
    // The document's checker with the list's slenderness settings; empty without a result.
    std::shared_ptr<const Pemeriksa> pemeriksaDaftar() const;
    const Kelangsingan& setelan() const;
    DataKolom dataHasil() const;
    void recheckAll();
    std::vector<Row> takeRows(const std::vector<int>& at);
    void recheck(Row& r) const;
    // Whether a row is checked against the surface.
    bool onSurface(const Row& r) const;
    // Checks rows: at once, or, when many are checked against the surface, marks those for
    // the workers, which start with startPending().
    // Returns whether rows were marked.
    template <class Rows> bool recheckMany(Rows& rows);
    // Starts the workers on the marked rows when `marked`, else stops them once no row waits.
    void followPending(bool marked);
    void startPending();
    void onPemeriksaanDone(const std::shared_ptr<Pemeriksaan>& job, QThread* thread);
    // Takes the list's kind from its rows, rechecking every row when it changes the check.
    void followListKind();
    void countBad();
    QString cellProblem(int row, int which) const;
    // Why a typed number is refused as ambiguous; empty when it is not.
    std::optional<QString> ambiguity(const QString& text) const;
    std::optional<double> parseCell(const QString& text) const;
    // An empty Muy cell is no moment about y.
    std::optional<double> parseMuy(const QString& text) const;

    NumberStyle style_;
    char decimal_ = '.';
    std::vector<Row> rows_;
    Dokumen* doc_ = nullptr;
    int badCells_ = 0;
    bool biaksial_ = false;
    bool aktif_ = false; // slenderness as the columns Mc and δ show it
    std::uint64_t nextId_ = 1;
    PemeriksaDaftar pemeriksa_ = periksaDaftar;
    std::shared_ptr<Pemeriksaan> job_;
    QPointer<QThread> thread_;
};

// The sorted view of a load list: it compares the model's numbers directly, so that a list of
// 100,000 loads sorts quickly; the list itself keeps its order.
class BebanView final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace kolom
