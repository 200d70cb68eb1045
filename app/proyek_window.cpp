/*
 * Shows a checked project as a table of columns, with the section, the diagram and the loads of
 * the chosen column beside it. Opening a folder starts a worker thread that reads and checks it
 * into a shared Jalan record; when the thread has finished, the GUI thread moves the result into
 * terbuka_ and the models. jalan_ marks the current run, and progress from any other run is
 * ignored. The chosen column is kept in the document as a row of the project, not of the sorted
 * and filtered table, and tampilkanKolom() brings every panel in line with it.
 */
#include "app/proyek_window.h"

#include "ui/dokumen.h"

#include "draw/diagram_plot.h"
#include "ui/biaxial_view.h"
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <new>

namespace kolom {

namespace {

constexpr int SISI_GAMBAR = 380; // pixels of each drawing before it is scaled
const QColor MERAH_MUDA(255, 199, 206);

QString teks(const std::string& s) {
    return QString::fromStdString(s);
}

QString angka(double v, int digit, const NumberStyle& style) {
    return teks(FrmAngka(v, 0, digit, style));
}

// A missing ratio is shown as a dash, so it can't be taken for 0.
QString rasio(const std::optional<double>& v, const NumberStyle& style) {
    return v ? angka(*v, 4, style) : QStringLiteral("\u2013");
}

QString status(bool aman) {
    return aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN");
}

// A ray that meets no boundary sorts above every ratio.
double kunciRasio(const std::optional<double>& v) {
    return v ? *v : std::numeric_limits<double>::infinity();
}

// A row without a numeric station sorts as -1, ahead of all stations from 0 up.
QVariant kunciStation(const BarisGaya& g) {
    return g.station ? QVariant(*g.station) : QVariant(-1.0);
}

// Runs of digits compared as numbers of any length, the rest without case; -1, 0 or 1.
int bandingAlami(const QString& a, const QString& b) {
    // i and j move past equal parts together, and the first difference decides. "K2" comes before
    // "K10": the K's match, then the run "2" is shorter than the run "10".
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView x = QStringView(a).mid(i, ei - i);
            QStringView y = QStringView(b).mid(j, ej - j);
            // Leading zeros don't count, but the last digit stays, so "000" and "0" both become
            // "0". "K007" and "K7" therefore compare equal here, and the caller has to break the
            // tie.
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. Nothing is converted to an integer, so a long run can't
            // overflow.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[j].toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up and all before was equal: the one with something left comes later, as
    // "K1a" after "K1".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------

ProyekModel::ProyekModel(NumberStyle style, QObject* parent)
    : QAbstractTableModel(parent), style_(std::move(style)) {}

// p and h must come from the same check, because data() uses one row number for both. The reset
// makes attached views and the filter drop their old indexes, which would otherwise point into the
// former project.
void ProyekModel::setProyek(std::shared_ptr<const Proyek> p, std::shared_ptr<const HasilProyek> h) {
    beginResetModel();
    proyek_ = std::move(p);
    hasil_ = std::move(h);
    endResetModel();
}

// Needs a project to be set; a row outside the summary throws instead of reading past its end.
bool ProyekModel::aman(int row) const {
    return hasil_->ringkasan.at(static_cast<std::size_t>(row)).aman;
}

// A flat table: a valid parent is a cell, and cells have no children. Before the first project
// there are no rows.
int ProyekModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !proyek_ ? 0 : static_cast<int>(proyek_->kolom.size());
}

int ProyekModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : JumlahKolom;
}

// The row number is the column's position in the project, and the same number addresses its
// summary and its list of loads. Sorting and filtering happen in the proxy, so it holds here
// without any mapping.
QVariant ProyekModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !proyek_)
        return {};
    const auto k = static_cast<std::size_t>(index.row());
    const KolomProyek& kol = proyek_->kolom[k];
    const RingkasanKolom& r = hasil_->ringkasan[k];
    // A column without a check (the engine refused its section) has no worst load.
    const bool adaBeban = r.kritis < proyek_->gaya.baris.size() && !proyek_->bebanKolom[k].empty();
    const BarisGaya* g = adaBeban ? &proyek_->gaya.baris[r.kritis] : nullptr;
    if (role == Qt::BackgroundRole)
        return r.aman ? QVariant() : QVariant(MERAH_MUDA);
    if (role == Qt::TextAlignmentRole)
        return index.column() == Station || index.column() == DC
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The filter sorts by this role. Station and D/C give numbers, so that 10 does not sort before
    // 9 as text would, and Status gives 0 or 1, so ascending order puts the safe columns first.
    // The other columns go on to the text below.
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case Station:
            return g ? kunciStation(*g) : QVariant(-1.0);
        case DC:
            return kunciRasio(r.dcMaks);
        case Status:
            return r.aman ? 0 : 1;
        default:
            break;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return {};
    switch (index.column()) {
    case Lantai:
        return teks(kol.lantai);
    case Label:
        return teks(kol.label);
    case Penampang:
        return teks(kol.penampang);
    case Kombinasi:
        return g ? teks(g->nama()) : QString();
    case Station:
        return g ? teks(g->stationText) : QString();
    case DC:
        return rasio(r.dcMaks, style_);
    case Status:
        return status(r.aman);
    default:
        return {};
    }
}

QVariant ProyekModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    // data() numbers its cases by the same column enumerators, so a title moved here without its
    // enumerator would stand over the wrong values.
    static const char* const judul[JumlahKolom] = {
        "Lantai", "Label", "Penampang", "Kombinasi kritis", "Station", "D/C", "Status"};
    return section >= 0 && section < JumlahKolom ? QString::fromUtf8(judul[section]) : QString();
}

void ProyekFilter::setHanyaTidakAman(bool on) {
    // Filtering again is work for each row and can move the view's current row, so an unchanged
    // setting returns at once.
    if (on == hanyaTidakAman_)
        return;
    hanyaTidakAman_ = on;
    invalidateFilter();
}

bool ProyekFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    if (!hanyaTidakAman_)
        return true;
    // With the filter on, a source of another type shows no rows at all, since the safety of its
    // rows can't be asked.
    const auto* m = qobject_cast<const ProyekModel*>(sourceModel());
    return m && !parent.isValid() && !m->aman(row);
}

// Numbers use the proxy's own comparison, texts the natural one. Texts that are equal in the
// natural order, such as "K07" and "K7", are then compared exactly, so they still have a definite
// order: "K07" first.
bool ProyekFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString)
        return QSortFilterProxyModel::lessThan(left, right);
    const int c = bandingAlami(a.toString(), b.toString());
    return c != 0 ? c < 0 : a.toString() < b.toString();
}

// ---------------------------------------------------------------------------------------

BebanKolomModel::BebanKolomModel(NumberStyle style, QObject* parent)
    : QAbstractTableModel(parent), style_(std::move(style)) {}

// baris_ holds row numbers of the project's force table, which also index the checks. No project
// or no column leaves the table empty; a column number out of range throws.
void BebanKolomModel::setKolom(std::shared_ptr<const Proyek> p,
                               std::shared_ptr<const HasilProyek> h,
                               std::optional<std::size_t> kolom) {
    beginResetModel();
    proyek_ = std::move(p);
    hasil_ = std::move(h);
    baris_.clear();
    if (proyek_ && kolom)
        baris_ = proyek_->bebanKolom.at(*kolom);
    endResetModel();
}

int BebanKolomModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(baris_.size());
}

int BebanKolomModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : JumlahKolom;
}

QVariant BebanKolomModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !proyek_)
        return {};
    const std::size_t row = baris_[static_cast<std::size_t>(index.row())];
    const BarisGaya& g = proyek_->gaya.baris[row];
    // The checks may cover fewer rows than the force table. A load without one shows its forces,
    // leaves the ratios and the status blank and is not coloured.
    const bool adaCek = row < hasil_->cek.size();
    const CekBiaksial* c = adaCek ? &hasil_->cek[row] : nullptr;
    if (role == Qt::BackgroundRole)
        return c && !c->aman ? QVariant(MERAH_MUDA) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return index.column() == Kombinasi || index.column() == Status
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Kombinasi:
        return teks(g.nama());
    case Station:
        return teks(g.stationText);
    case Pu:
        return angka(g.Pu, 1, style_);
    case Mux:
        return angka(g.Mux, 1, style_);
    case Muy:
        return angka(g.Muy, 1, style_);
    case DCRadial:
        // Two cases look different on purpose: blank when the load has no check, a dash when it
        // was checked but has no ratio.
        return c ? rasio(c->dcRadial, style_) : QString();
    case DCMomen:
        return c ? rasio(c->dcMomen, style_) : QString();
    case Status:
        return c ? status(c->aman) : QString();
    default:
        return {};
    }
}

QVariant BebanKolomModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    static const char* const judul[JumlahKolom] = {
        "Kombinasi",       "Station",    "Pu (kN)",   "Mux (kN\u00B7m)",
        "Muy (kN\u00B7m)", "D/C radial", "D/C momen", "Status"};
    return section >= 0 && section < JumlahKolom ? QString::fromUtf8(judul[section]) : QString();
}

// ---------------------------------------------------------------------------------------

void GambarProyek::setPicture(std::optional<Picture> picture) {
    picture_ = std::move(picture);
    update();
}

void GambarProyek::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Besides the case of no picture, this keeps the divisions below from a width or height of 0.
    if (!picture_ || picture_->size.isEmpty())
        return;
    // The smaller of the two factors fits the whole picture without distorting it. A 400 by 400
    // picture in an 800 by 500 widget gets min(2, 1.25) = 1.25, so it is drawn 500 by 500 with 150
    // pixels free on the left and right.
    const double skala = std::min(width() / static_cast<double>(picture_->size.width()),
                                  height() / static_cast<double>(picture_->size.height()));
    // The shift comes before the scale, so it is counted in widget pixels. The other way round the
    // margins would be scaled as well.
    painter.translate((width() - picture_->size.width() * skala) / 2,
                      (height() - picture_->size.height() * skala) / 2);
    painter.scale(skala, skala);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPicture(painter, *picture_, false);
}

// ---------------------------------------------------------------------------------------

// One read and check of a folder. The worker writes it before it ends; the window reads it
// only after the thread's finished signal.
struct ProyekWindow::Jalan {
    std::filesystem::path folder;
    // proyek and hasil are set together and only after a complete check. If proyek is still null
    // when the thread ends, the run was either cancelled or refused, and for a refusal kesalahan
    // holds the reasons.
    std::shared_ptr<const Proyek> proyek;
    std::shared_ptr<const HasilProyek> hasil;
    std::vector<std::string> kesalahan;
    bool dibatalkan = false;           // touched by the GUI thread only
    std::atomic<bool> berhenti{false}; // set by the GUI thread, read by the check
};

// Without a document from the caller the window makes one as its own child. With one, the chosen
// project and column are shared with whoever else uses that document.
ProyekWindow::ProyekWindow(NumberStyle style, QWidget* parent, Dokumen* dokumen)
    : QMainWindow(parent), style_(std::move(style)), doc_(dokumen ? dokumen : new Dokumen(this)) {
    setObjectName("proyekWindow");
    setWindowTitle(QStringLiteral("Proyek"));
    model_ = new ProyekModel(style_, this);
    filter_ = new ProyekFilter(this);
    filter_->setSourceModel(model_);
    // Sorting on the displayed text would compare formatted numbers and the dash as strings; this
    // role gives the model's sort keys instead.
    filter_->setSortRole(Qt::UserRole);
    beban_ = new BebanKolomModel(style_, this);

    auto* pusat = new QWidget(this);
    auto* atas = new QHBoxLayout;
    hanyaTidakAman_ = new QCheckBox(QStringLiteral("Hanya yang tidak aman"), pusat);
    hanyaTidakAman_->setObjectName("hanyaTidakAman");
    connect(hanyaTidakAman_, &QCheckBox::toggled, this, &ProyekWindow::saring);
    keterangan_ =
        new QLabel(QStringLiteral("Belum ada proyek. Berkas \u2192 Buka proyek\u2026"), pusat);
    keterangan_->setObjectName("keteranganProyek");
    kemajuan_ = new QProgressBar(pusat);
    kemajuan_->setObjectName("kemajuanProyek");
    // Busy while the folder is read; the check then counts its columns.
    kemajuan_->setRange(0, 0);
    kemajuan_->setMaximumWidth(160);
    kemajuan_->setVisible(false);
    batal_ = new QPushButton(QStringLiteral("Batal"), pusat);
    batal_->setObjectName("batalProyek");
    batal_->setVisible(false);
    connect(batal_, &QPushButton::clicked, this, &ProyekWindow::batal);
    atas->addWidget(hanyaTidakAman_);
    atas->addWidget(keterangan_, 1);
    atas->addWidget(kemajuan_);
    atas->addWidget(batal_);

    tabel_ = new QTableView(pusat);
    tabel_->setObjectName("tabelProyek");
    tabel_->setModel(filter_);
    tabel_->setSortingEnabled(true);
    tabel_->sortByColumn(-1, Qt::AscendingOrder); // kolom.csv's order until a header is clicked
    tabel_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabel_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabel_->verticalHeader()->setVisible(false);
    tabel_->horizontalHeader()->setStretchLastSection(true);
    // This connection has to come after setModel(), which gives the view a new selection model.
    // The view's row is a row of the filter, so it is mapped back to the project's column before
    // it is used.
    connect(tabel_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // While the filter changes, the view may make a neighbouring row current. saring()
                // settles the choice itself afterwards.
                if (menyaring_)
                    return;
                tampilkanKolom(now.isValid() ? std::optional<std::size_t>(static_cast<std::size_t>(
                                                   filter_->mapToSource(now).row()))
                                             : std::nullopt);
            });
    // A filter that hides the chosen column leaves nothing chosen.

    penampang_ = new GambarProyek(pusat);
    penampang_->setObjectName("gambarPenampangProyek");
    diagram_ = new GambarProyek(pusat);
    diagram_->setObjectName("gambarDiagramProyek");
    tabelBeban_ = new QTableView(pusat);
    tabelBeban_->setObjectName("tabelBebanProyek");
    tabelBeban_->setModel(beban_);
    tabelBeban_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelBeban_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelBeban_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelBeban_->verticalHeader()->setVisible(false);
    tabelBeban_->horizontalHeader()->setStretchLastSection(true);
    biaksial_ = new QPushButton(QStringLiteral("Biaksial\u2026"), pusat);
    biaksial_->setObjectName("biaksialProyek");
    biaksial_->setEnabled(false);
    connect(biaksial_, &QPushButton::clicked, this, &ProyekWindow::bukaBiaksial);
    // Choosing another load updates the biaxial view only if it is already open; a click in the
    // table does not open it.
    connect(tabelBeban_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (biaksialView_ && biaksialView_->isVisible())
            bukaBiaksial();
    });

    auto* gambar = new QHBoxLayout;
    gambar->addWidget(penampang_, 1);
    gambar->addWidget(diagram_, 1);
    auto* kanan = new QWidget(pusat);
    auto* kananLayout = new QVBoxLayout(kanan);
    kananLayout->setContentsMargins(0, 0, 0, 0);
    kananLayout->addLayout(gambar, 3);
    kananLayout->addWidget(tabelBeban_, 2);
    auto* tombol = new QHBoxLayout;
    tombol->addStretch(1);
    tombol->addWidget(biaksial_);
    kananLayout->addLayout(tombol);

    auto* splitter = new QSplitter(Qt::Horizontal, pusat);
    splitter->addWidget(tabel_);
    splitter->addWidget(kanan);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({600, 580}); // the table wide enough for all its columns
    auto* layout = new QVBoxLayout(pusat);
    layout->addLayout(atas);
    layout->addWidget(splitter, 1);
    setCentralWidget(pusat);
    resize(1180, 680);
}

// A worker holds a plain pointer to this window, and destroying a QThread that still runs aborts
// the program, so each one is waited for first. Cancelled runs are waited for too: they stay in
// threads_ until their finished handler has run.
ProyekWindow::~ProyekWindow() {
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

// messageHook_, when set, takes the place of the modal box, which would hold the caller until
// someone closes it.
void ProyekWindow::pesan(const QString& title, const QString& text) {
    if (messageHook_)
        messageHook_(title, text);
    else
        QMessageBox::warning(this, title, text);
}

void ProyekWindow::aturSibuk(bool sibuk) {
    if (sibuk) {
        // A range from 0 to 0 makes the bar show activity without a count. It is set again at each
        // start because the previous run left its number of columns there.
        kemajuan_->setRange(0, 0);
        kemajuan_->setValue(0);
    }
    kemajuan_->setVisible(sibuk);
    batal_->setVisible(sibuk);
    batal_->setEnabled(sibuk);
}

void ProyekWindow::bukaDialog() {
    const std::filesystem::path folder =
        folderHook_
            ? folderHook_()
            : std::filesystem::path(QFile::encodeName(QFileDialog::getExistingDirectory(
                                                          this, QStringLiteral("Buka proyek")))
                                        .toStdString());
    // A dismissed dialog gives an empty path. Nothing is touched then, so a run in progress goes
    // on.
    if (!folder.empty())
        buka(folder);
}

void ProyekWindow::buka(const std::filesystem::path& folder) {
    // The earlier run is dropped first. Its thread may still be working for a while beside the new
    // one, but its record is marked and its late messages no longer match jalan_.
    batal();
    auto jalan = std::make_shared<Jalan>();
    jalan->folder = folder;
    // The worker gets its own pointer: the record stays alive while it writes into it.
    ProyekWindow* window = this;
    // The code in this thread touches no widget itself. It posts queued calls to the window, which
    // run on the GUI thread, and leaves its results in the record.
    QThread* t = QThread::create([window, jalan] {
        try {
            MuatProyek m = muatProyek(jalan->folder);
            if (!m.proyek) {
                jalan->kesalahan = std::move(m.kesalahan);
                return;
            }
            auto p = std::make_shared<const Proyek>(std::move(*m.proyek));
            QMetaObject::invokeMethod(
                window,
                [window, jalan, kolom = p->kolom.size(), beban = p->gaya.baris.size()] {
                    window->memeriksa(jalan, kolom, beban);
                },
                Qt::QueuedConnection);
            // The bar moves in steps of half a percent: a call per column would flood the
            // window's queue on a large building.
            auto maju = [window, jalan](std::size_t selesai, std::size_t total) {
                // Returning false tells the check to stop. The flag is looked at only here, so a
                // cancelled run first finishes reading the folder.
                if (jalan->berhenti.load())
                    return false;
                // Posts only when the whole part of selesai * 200 / total changes. With 1000
                // columns, 4 gives 0 and 5 gives 1, so every fifth column is posted; with 50
                // columns each one is. The last column is posted in any case.
                if (selesai == total || selesai * 200 / total != (selesai - 1) * 200 / total)
                    QMetaObject::invokeMethod(
                        window,
                        [window, jalan, selesai, total] {
                            // Tested when the call runs, not when it was posted: the run may have
                            // been cancelled or replaced while the call waited in the queue.
                            if (jalan != window->jalan_)
                                return;
                            window->kemajuan_->setRange(0, static_cast<int>(total));
                            window->kemajuan_->setValue(static_cast<int>(selesai));
                        },
                        Qt::QueuedConnection);
                return true;
            };
            auto h = std::make_shared<HasilProyek>(periksaProyek(*p, 0, maju));
            // A cancelled check leaves the record empty. onSelesai() ignores such a run, so no
            // reason has to be written.
            if (h->dibatalkan)
                return;
            // A section or load the engine refused leaves no complete result: the project
            // is refused as kolom-batch refuses it.
            if (!h->kesalahan.empty()) {
                jalan->kesalahan = batasiKesalahan(std::move(h->kesalahan));
                return;
            }
            jalan->proyek = std::move(p);
            jalan->hasil = std::move(h);
        } catch (const std::bad_alloc&) {
            // An exception that left the thread's function would end the program. Caught here and
            // below, it becomes a reason, and the folder is refused like one with faulty input.
            jalan->kesalahan = {"memori tidak cukup untuk membaca dan memeriksa proyek ini"};
        } catch (const std::exception& e) {
            jalan->kesalahan = {std::string("pemeriksaan gagal: ") + e.what()};
        }
    });
    threads_.push_back(t);
    // With this as the context the handler runs on the GUI thread. The thread leaves threads_
    // before it is scheduled for deletion, so the destructor can't wait for or delete it a second
    // time.
    connect(t, &QThread::finished, this, [this, t, jalan] {
        std::erase(threads_, t);
        t->deleteLater();
        onSelesai(jalan);
    });
    jalan_ = jalan;
    // A path that ends in a separator has an empty filename(): for "data/gedung/" the name
    // "gedung" comes from the parent path.
    keterangan_->setText(QStringLiteral("Membaca dan memeriksa ") +
                         QString::fromStdString(folder.filename().empty()
                                                    ? folder.parent_path().filename().string()
                                                    : folder.filename().string()) +
                         QStringLiteral("\u2026"));
    aturSibuk(true);
    t->start();
}

// Called through the queue once the folder is read: the activity bar becomes a count of columns. A
// call from a run that is no longer the current one does nothing.
void ProyekWindow::memeriksa(const std::shared_ptr<Jalan>& jalan, std::size_t kolom,
                             std::size_t beban) {
    if (jalan != jalan_)
        return;
    keterangan_->setText(
        QStringLiteral("Memeriksa %1 kolom, %2 beban\u2026").arg(kolom).arg(beban));
    kemajuan_->setRange(0, static_cast<int>(kolom));
    kemajuan_->setValue(0);
    kemajuan_->setFormat(QStringLiteral("%v dari %m kolom"));
    kemajuan_->setTextVisible(true);
}

// Returns to the idle state at once, without waiting for the thread. berhenti makes the check give
// up at its next progress step, and dibatalkan makes onSelesai() discard the run even if it
// completed before it saw the flag.
void ProyekWindow::batal() {
    if (!jalan_)
        return;
    jalan_->dibatalkan = true;
    jalan_->berhenti = true;
    jalan_.reset();
    aturSibuk(false);
    keterangan_->setText(terbuka_ ? QStringLiteral("Dibatalkan; tabel masih proyek ") +
                                        QString::fromStdString(terbuka_->folder.filename().string())
                                  : QStringLiteral("Dibatalkan."));
}

void ProyekWindow::onSelesai(const std::shared_ptr<Jalan>& jalan) {
    // Returns before jalan_ is touched: by now it may belong to a newer run, whose progress would
    // otherwise be cut off.
    if (jalan->dibatalkan)
        return;
    jalan_.reset();
    aturSibuk(false);
    const QString nama = QString::fromStdString(jalan->folder.filename().string());
    // A refusal leaves terbuka_ and the models alone, so the project opened before stays usable
    // behind the message.
    if (!jalan->proyek) {
        QString text = QStringLiteral("Proyek \"") +
                       QString::fromStdString(jalan->folder.string()) +
                       QStringLiteral("\" tidak dapat dibuka:\n");
        for (const std::string& k : jalan->kesalahan)
            text += QStringLiteral("\u2022 ") + QString::fromStdString(k) + QLatin1Char('\n');
        keterangan_->setText(terbuka_
                                 ? QStringLiteral("Ditolak; tabel masih proyek ") +
                                       QString::fromStdString(terbuka_->folder.filename().string())
                                 : QStringLiteral("Proyek ditolak."));
        pesan(QStringLiteral("Proyek ditolak"), text.trimmed());
        emit selesai(false);
        return;
    }
    // The order matters: the choice is cleared while the old project is still in place, then the
    // document and the models change. A row number of the old project is thus never used on the
    // new one.
    tampilkanKolom(std::nullopt);
    if (doc_)
        doc_->bukaProyek(jalan->folder);
    terbuka_ = ProyekTerbuka{jalan->folder, jalan->proyek, jalan->hasil};
    model_->setProyek(jalan->proyek, jalan->hasil);
    tabel_->resizeColumnsToContents();
    std::size_t tidakAman = 0;
    for (const RingkasanKolom& r : jalan->hasil->ringkasan)
        tidakAman += r.aman ? 0 : 1;
    // This is a view, which need not end in a null character, so its length is passed on with the
    // data below.
    const std::string_view aturan = aturanName(jalan->proyek->pengaturan.aturan);
    keterangan_->setText(
        QStringLiteral("%1: %2 kolom, %3 beban, %4 tidak aman \u2014 %5")
            .arg(nama)
            .arg(jalan->proyek->kolom.size())
            .arg(jalan->proyek->gaya.baris.size())
            .arg(tidakAman)
            .arg(QString::fromUtf8(aturan.data(), static_cast<qsizetype>(aturan.size()))));
    setWindowTitle(QStringLiteral("Proyek ") + nama);
    // Warnings don't keep the project from opening. The tables are already filled when they are
    // shown, and selesai(true) follows after the message.
    if (!jalan->proyek->peringatan.empty()) {
        QString text;
        for (const std::string& k : jalan->proyek->peringatan)
            text += QStringLiteral("\u2022 ") + QString::fromStdString(k) + QLatin1Char('\n');
        pesan(QStringLiteral("Proyek: peringatan"), text.trimmed());
    }
    emit selesai(true);
}

std::optional<std::size_t> ProyekWindow::kolomDipilih() const {
    // The window's document may go first when both windows close.
    return doc_ ? doc_->barisProyek() : std::nullopt;
}

// row counts in the table as displayed, after sorting and filtering. The panels follow through the
// selection signal, so nothing else has to be called; a row out of range is ignored.
void ProyekWindow::pilihBaris(int row) {
    const QModelIndex i = filter_->index(row, 0);
    if (!i.isValid())
        return;
    tabel_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
}

void ProyekWindow::saring(bool hanyaTidakAman) {
    // While rows go, the view moves its current row to a neighbour of a hidden one: the
    // chosen column is either kept in the table or no longer chosen.
    const std::optional<std::size_t> tetap = kolomDipilih();
    // The flag covers just the filter call. Until it is cleared the view's moves don't reach the
    // document, so the column remembered above is still the chosen one.
    menyaring_ = true;
    filter_->setHanyaTidakAman(hanyaTidakAman);
    menyaring_ = false;
    // A column that the filter hides maps to an invalid index, which leads to the branch that
    // clears the choice.
    const QModelIndex shown =
        tetap ? filter_->mapFromSource(model_->index(static_cast<int>(*tetap), 0)) : QModelIndex();
    if (shown.isValid()) {
        tabel_->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        if (kolomDipilih() != tetap)
            tampilkanKolom(tetap);
    } else {
        tabel_->selectionModel()->clear();
        // Called directly as well, because clearing a selection that has no current row sends no
        // signal and the panels would keep the hidden column.
        tampilkanKolom(std::nullopt);
    }
}

// The one place where a choice takes effect: it goes to the document first, then to the load
// table, the drawings and an open biaxial view. No column, or no open project, empties them.
void ProyekWindow::tampilkanKolom(std::optional<std::size_t> kolom) {
    if (kolom && !terbuka_)
        kolom.reset();
    if (doc_)
        doc_->pilihBarisProyek(kolom);
    beban_->setKolom(terbuka_ ? terbuka_->proyek : nullptr, terbuka_ ? terbuka_->hasil : nullptr,
                     kolom);
    const PermukaanRencana* surf = nullptr;
    if (kolom) {
        // Surfaces are stored per section and loads per column, so two columns of one section
        // share a surface but show their own loads.
        const std::size_t s = terbuka_->proyek->penampangKolom[*kolom];
        if (s < terbuka_->hasil->permukaan.size())
            surf = terbuka_->hasil->permukaan[s].get();
    }
    // surf is set only when there is a column and an open project, so testing it first guards the
    // accesses to both that follow.
    biaksial_->setEnabled(surf != nullptr && !terbuka_->proyek->bebanKolom[*kolom].empty());
    // Without a surface there is nothing to draw, and an open biaxial view would still show the
    // former column. The load table stays filled with the column's forces.
    if (!surf) {
        penampang_->setPicture(std::nullopt);
        diagram_->setPicture(std::nullopt);
        if (biaksialView_)
            biaksialView_->hide();
        return;
    }
    const HasilHitung& hasil = surf->hasil();
    std::vector<TandaBeban> marks;
    for (std::size_t row : terbuka_->proyek->bebanKolom[*kolom]) {
        const CekBiaksial& c = terbuka_->hasil->cek[row];
        // The diagram has a single moment axis, so both moments are combined: 30 and 40 give a
        // mark at 50. Its direction is lost here and can be seen only in the biaxial view.
        marks.push_back({c.Pu, std::hypot(c.Mux, c.Muy), c.aman});
    }
    penampang_->setPicture(notationPicture(hasil, style_, SISI_GAMBAR));
    diagram_->setPicture(diagramPicture(hasil, style_, marks));
    tabelBeban_->resizeColumnsToContents();
    // bukaBiaksial() takes the column from the document, so this works only after
    // pilihBarisProyek() above has stored it.
    if (biaksialView_ && biaksialView_->isVisible())
        bukaBiaksial();
}

void ProyekWindow::bukaBiaksial() {
    const std::optional<std::size_t> dipilih = kolomDipilih();
    // This is reached from the button, from the load table and from a change of column, so it
    // tests everything it needs itself and does nothing when a part is absent.
    if (!dipilih || !terbuka_)
        return;
    const Proyek& p = *terbuka_->proyek;
    const HasilProyek& h = *terbuka_->hasil;
    const std::size_t s = p.penampangKolom[*dipilih];
    if (s >= h.permukaan.size() || !h.permukaan[s] || p.bebanKolom[*dipilih].empty())
        return;
    const QModelIndex now = tabelBeban_->selectionModel()->currentIndex();
    // Takes the load selected in the table, otherwise the column's worst one. Filling the load
    // table for another column resets its current row, so a new column starts with its worst load.
    const std::size_t row =
        now.isValid() ? beban_->barisGaya(now.row()) : h.ringkasan[*dipilih].kritis;
    // Made at the first use and then kept as a child of the window, so later calls refill the same
    // view.
    if (!biaksialView_) {
        biaksialView_ = new BiaksialView(style_, this);
        biaksialView_->setObjectName("biaksialProyekView");
    }
    std::vector<Titik3D> titik;
    // All loads of the column go along as points, not only the one in focus, each with its own
    // verdict.
    for (std::size_t r : p.bebanKolom[*dipilih])
        titik.push_back({h.cek[r].Pu, h.cek[r].Mux, h.cek[r].Muy, h.cek[r].aman});
    const KolomProyek& k = p.kolom[*dipilih];
    const CekBiaksial& c = h.cek[row];
    biaksialView_->setHasil(h.permukaan[s]->hasil());
    biaksialView_->tampilkan(h.permukaan[s],
                             teks(k.lantai + " " + k.label + " " + p.gaya.baris[row].nama()), c.Pu,
                             c.Mux, c.Muy, titik);
    biaksialView_->show();
    biaksialView_->raise();
}

void pasangProyek(MainWindow& window, NumberStyle style,
                  std::function<void(ProyekWindow&)> dibuat) {
    QMenu* menu = window.menuBerkas();
    QAction* buka = new QAction(QStringLiteral("Buka &proyek\u2026"), menu);
    buka->setObjectName("actionBukaProyek");
    buka->setStatusTip(QStringLiteral(
        "Membuka folder proyek (penampang.csv, kolom.csv, tabel gaya) dan memeriksa setiap kolom"));
    // The list is taken before anything is inserted, so its first entry is the action that was on
    // top. The new action and then the separator go in before it; in an empty menu the action is
    // simply appended and there is no separator.
    const QList<QAction*> ada = menu->actions();
    menu->insertAction(ada.isEmpty() ? nullptr : ada.front(), buka);
    if (!ada.isEmpty())
        menu->insertSeparator(ada.front());
    QObject::connect(buka, &QAction::triggered, &window,
                     [&window, style = std::move(style), dibuat = std::move(dibuat)] {
                         // The window is looked up by the object name its constructor sets, so
                         // each main window gets one project window, used again at every click.
                         // Changing only one of the two names would create a new window each time.
                         auto* w = window.findChild<ProyekWindow*>(QStringLiteral("proyekWindow"));
                         if (!w) {
                             // A window of its own, closed and deleted with the form's.
                             w = new ProyekWindow(style, &window, window.dokumen());
                             w->setWindowFlag(Qt::Window);
                             // Closing the form ends the program, as without a project.
                             w->setAttribute(Qt::WA_QuitOnClose, false);
                             // Runs once per project window, before it is first shown, so the
                             // caller can finish setting it up.
                             if (dibuat)
                                 dibuat(*w);
                         }
                         w->show();
                         w->raise();
                         // The menu entry asks for a folder each time, also when a project is
                         // already open; dismissing the dialog keeps that project.
                         w->bukaDialog();
                     });
}

} // namespace kolom
