/*
 * Runs a reinforcement search off the GUI thread and presents its ranked layouts. mulai() packs
 * the request into a shared Pekerjaan, the worker fills that job, and a queued finish brings
 * onThreadFinished() back on the GUI thread, which keeps the result and calls showRows(). While
 * the search runs the two threads meet through atomics: the worker counts progress, a timer reads
 * it, and batalkan() raises a flag that the search's callback reports back. hasil_ and
 * selesaiPermintaan_ are replaced together, because the rows index into the loads of the request
 * that produced them. thread_ and job_ tell the current search from one that has been replaced.
 */
#include "ui/rancang_dialog.h"

#include "draw/section_drawings.h"
#include "engine/refusal.h"
#include "engine/section.h"
#include "ui/surface_widget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <string>
#include <vector>

namespace kolom {

namespace {

constexpr int SECTION_PIXELS = 220;
// How often the progress bar reads the worker's counters; the worker itself touches no widget.
constexpr int POLL_MS = 40;

// The order is shared with the cells built in showRows(), which also refers to columns 2, 3, 8 and
// 9 by number, so a column added or moved here must be changed there too. The escapes are read
// back with fromUtf8.
const char* const HEADINGS[] = {"No",           "dia (mm)",       "nx",         "ny",
                                "Jumlah",       "Ast (mm\u00B2)", "\u03C1 (%)", "D/C maks",
                                "Beban kritis", "Status"};

} // namespace

// What the worker thread and the window share: the request and the flags are set
// before the thread starts; the result is read after it has finished.
struct RancangDialog::Pekerjaan {
    PermintaanRancang permintaan;
    // Raised by the GUI thread and read by the worker at each progress call, hence atomic.
    std::atomic<bool> batal{false};
    std::atomic<std::size_t> selesai{0};
    std::atomic<std::size_t> total{0};
    // Stays empty when the search threw; then galat holds the messages. Neither is atomic, so the
    // window must wait for the thread before it reads them.
    std::optional<HasilRancang> hasil;
    QStringList galat;
};

RancangDialog::RancangDialog(NumberStyle style, QWidget* parent)
    : QDialog(parent), style_(std::move(style)) {
    setObjectName("RancangDialog");
    setWindowTitle(QStringLiteral("Pilih tulangan"));
    // The default search; setPencari() swaps it, and mulai() copies whichever is set at that
    // moment.
    pencari_ = [](const PermintaanRancang& p, const KemajuanRancang& k) { return rancang(p, k); };

    summary_ = new QLabel(this);
    summary_->setObjectName("rancangRingkasan");
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);

    table_ = new QTableWidget(0, static_cast<int>(std::size(HEADINGS)), this);
    table_->setObjectName("rancangTabel");
    QStringList headings;
    for (const char* h : HEADINGS)
        headings << QString::fromUtf8(h);
    table_->setHorizontalHeaderLabels(headings);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumWidth(640);
    // Room for every row of a result without scrolling.
    table_->setMinimumHeight(
        table_->verticalHeader()->defaultSectionSize() * static_cast<int>(JUMLAH_PILIHAN) +
        table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth() + 2);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &RancangDialog::showSelected);
    // A double click goes through the button rather than emitting directly: click() does nothing
    // on a disabled button, so a row that fails a load, or a search in progress, blocks this route
    // as well.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { pakai_->click(); });

    section_ = new SurfaceWidget(this, style_);
    section_->setObjectName("rancangPenampang");
    // The placement is 220 * 15 = 3300 on a side. The widget's size is read back after it to fix
    // the size and to set the width of the text below, so this call must come first.
    section_->setPlacement({0, 0, SECTION_PIXELS * 15.0f, SECTION_PIXELS * 15.0f, true});
    section_->setFixedSize(section_->size());
    ratios_ = new QLabel(this);
    ratios_->setObjectName("rancangRasio");
    ratios_->setTextFormat(Qt::PlainText);
    ratios_->setWordWrap(true);
    ratios_->setFixedWidth(section_->width());

    progress_ = new QProgressBar(this);
    progress_->setObjectName("rancangKemajuan");
    progress_->setRange(0, 1);
    progress_->setValue(0);
    batal_ = new QPushButton(QStringLiteral("&Batalkan pencarian"), this);
    batal_->setObjectName("rancangBatalkan");
    connect(batal_, &QPushButton::clicked, this, &RancangDialog::batalkan);
    pakai_ = new QPushButton(QStringLiteral("&Pakai"), this);
    pakai_->setObjectName("rancangPakai");
    pakai_->setToolTip(QStringLiteral("Mengisi dia, nx dan ny dengan tata letak terpilih"));
    // selectedSafe() also proves that a result exists and that the current row lies inside baris,
    // which makes the index below valid.
    connect(pakai_, &QPushButton::clicked, this, [this] {
        if (selectedSafe())
            emit dipakai(hasil_->baris[static_cast<std::size_t>(table_->currentRow())].tata);
    });
    auto* tutup = new QPushButton(QStringLiteral("&Tutup"), this);
    tutup->setObjectName("rancangTutup");
    connect(tutup, &QPushButton::clicked, this, &RancangDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(section_);
    side->addWidget(ratios_);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(table_, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(batal_);
    bottom->addSpacing(12);
    bottom->addWidget(pakai_);
    bottom->addWidget(tutup);
    auto* all = new QVBoxLayout(this);
    all->addWidget(summary_);
    all->addLayout(middle, 1);
    all->addLayout(bottom);

    poll_ = new QTimer(this);
    poll_->setInterval(POLL_MS);
    // Runs on the GUI thread. Before the first progress call total is still 0, and a range of 0 to
    // 0 would turn the bar into Qt's busy indicator, so the maximum is kept at 1 or more.
    connect(poll_, &QTimer::timeout, this, [this] {
        if (!job_)
            return;
        const int total = static_cast<int>(job_->total.load());
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(static_cast<int>(job_->selesai.load()));
    });
    // With no result yet, these two calls leave both the cancel and the use button disabled and
    // the drawing empty.
    setSearching(false);
    showSelected();
}

// The thread is a child of this dialog, and destroying a QThread that still runs aborts the
// program. The flag makes the search give up early; the wait lasts until it has noticed.
RancangDialog::~RancangDialog() {
    if (thread_) {
        job_->batal = true;
        thread_->wait();
    }
}

QString RancangDialog::number(double v, int decimals) const {
    return QString::fromStdString(FrmAngka(v, 0, decimals, style_));
}

// Switches the buttons and the poll timer between the two states. "Pakai" comes back only if the
// selected row is safe, so the end of a search does not enable it blindly.
void RancangDialog::setSearching(bool searching) {
    batal_->setEnabled(searching);
    pakai_->setEnabled(!searching && selectedSafe());
    if (searching)
        poll_->start();
    else
        poll_->stop();
}

// Replaces a running search, then starts a new one with its own job. The wait blocks the GUI
// thread until the old search reacts to the flag. The table keeps the previous rows until a new
// result arrives.
void RancangDialog::mulai(PermintaanRancang permintaan) {
    batalkan();
    if (thread_) {
        // Its finish, queued, finds another job and only disposes of the thread.
        thread_->wait();
        thread_ = nullptr;
    }
    if (permintaan.beban.empty()) {
        summary_->setText(QStringLiteral(
            "Daftar beban kosong: isi sedikitnya satu beban di \"Beban\" \u2192 \"Daftar "
            "beban\u2026\", lalu cari lagi."));
        return;
    }
    // A fresh job for each search: flags and counters start clean, and the old thread's queued
    // finish still holds its own job and cannot disturb this one.
    auto job = std::make_shared<Pekerjaan>();
    job->permintaan = std::move(permintaan);
    job_ = job;
    summary_->setText(QStringLiteral("Mencari tata letak tulangan untuk %1 beban\u2026")
                          .arg(job->permintaan.beban.size()));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // Copied so that a setPencari() call during the search does not change the function the worker
    // is using.
    Pencari pencari = pencari_;
    // The lambda holds the job by shared_ptr, so the data outlives job_ being reset or replaced.
    // Refusals and standard exceptions are turned into text here, since an exception leaving a
    // thread's run function would end the program.
    thread_ = QThread::create([job, pencari] {
        try {
            // Called by the search as it advances; returning false asks it to stop. The reference
            // to the job is valid because the enclosing lambda owns a share of it.
            job->hasil = pencari(job->permintaan, [&j = *job](std::size_t done, std::size_t n) {
                j.total = n;
                j.selesai = done;
                return !j.batal.load();
            });
        } catch (const Refusal& e) {
            for (const std::string& r : e.reasons())
                job->galat << QString::fromStdString(r);
        } catch (const std::exception& e) {
            job->galat << QString::fromLocal8Bit(e.what());
        }
    });
    thread_->setObjectName("rancangPencarian");
    thread_->setParent(this);
    QThread* started = thread_;
    // finished is emitted in the worker thread while this dialog lives in the GUI thread, so the
    // slot is queued and runs there. It is connected before start() so that a very short search
    // cannot finish unnoticed. The thread pointer is captured because thread_ may point to a newer
    // search by then.
    connect(started, &QThread::finished, this,
            [this, job, started] { onThreadFinished(job, started); });
    setSearching(true);
    thread_->start();
}

// Only raises the flag and returns at once; the buttons and the summary change later, in
// onThreadFinished(). Without a job it does nothing.
void RancangDialog::batalkan() {
    if (job_)
        job_->batal = true;
}

// Closing with "Tutup" or Esc also stops the search, without waiting for it: the dialog object
// lives on and handles the finish later.
void RancangDialog::reject() {
    batalkan();
    QDialog::reject();
}

// Disposes of the thread in every case, but touches the window only for the current job. The wait
// covers the short time between the finished signal and the real end of the thread, after which
// the job's plain fields can be read and the thread deleted.
void RancangDialog::onThreadFinished(std::shared_ptr<Pekerjaan> job, QThread* thread) {
    thread->wait();
    thread->deleteLater();
    // After a restart thread_ already belongs to the newer search and must be left alone.
    if (thread_ == thread)
        thread_ = nullptr;
    if (job != job_)
        return;
    job_.reset();
    // The flag counts even if the search had completed: a cancel pressed between its last step and
    // this call still discards the result.
    const bool stopped = job->batal.load() || (job->hasil && job->hasil->dibatalkan);
    if (!job->galat.isEmpty()) {
        summary_->setText(QStringLiteral("Pencarian ditolak:\n") + job->galat.join('\n'));
    } else if (stopped || !job->hasil) {
        summary_->setText(QStringLiteral("Pencarian dibatalkan; tabel menampilkan hasil "
                                         "pencarian sebelumnya, bila ada."));
    } else {
        // From here the rows and the request they came from belong together; showRows() and
        // showSelected() read both.
        hasil_ = std::move(job->hasil);
        selesaiPermintaan_ = std::move(job->permintaan);
        progress_->setRange(0, std::max<int>(static_cast<int>(hasil_->calon), 1));
        progress_->setValue(progress_->maximum());
        showRows();
        // Before the signal, so that a listener finds the dialog idle and may start another
        // search.
        setSearching(false);
        emit selesai();
        return;
    }
    // Reached after a refusal or a cancel. The earlier result stays in hasil_ and its rows can be
    // used again.
    setSearching(false);
}

// Fills the table from hasil_ and selesaiPermintaan_, which must both be set. The summary has
// three cases: some layout carries all loads, no layout met the limits, or layouts met them but
// none carries all loads and the least overloaded are listed.
void RancangDialog::showRows() {
    const HasilRancang& h = *hasil_;
    // A circle's layouts are rings: its count of bars in the place of nx, no ny.
    const bool bulat = selesaiPermintaan_->bulat.has_value();
    // Set in both cases, since an earlier search may have been for the other shape and left its
    // heading behind.
    table_->horizontalHeaderItem(2)->setText(bulat ? QStringLiteral("n")
                                                   : QString::fromUtf8(HEADINGS[2]));
    table_->setColumnHidden(3, bulat);
    const std::vector<Load>& loads = selesaiPermintaan_->beban;
    QString text;
    if (h.adaAman)
        text = QStringLiteral("%1 tata letak teringan yang memikul semua %2 beban, dari %3 "
                              "tata letak yang memenuhi batas.")
                   .arg(h.baris.size())
                   .arg(loads.size())
                   .arg(h.calon);
    else if (h.baris.empty())
        text = QStringLiteral("Tidak ada tata letak yang memenuhi batas: \u03C1 1\u20138 %, "
                              "jarak bersih sedikitnya max(40 mm; %1\u00B7dia), %2 lebih "
                              "besar dari dia/2.")
                   .arg(QString::fromStdString(GeneralNumber(FAKTOR_JARAK_DIA, style_)),
                        bulat ? QStringLiteral("selimut") : QStringLiteral("cx dan cy"));
    else
        text = QStringLiteral("Tidak ada tata letak yang memikul semua beban: penampang terlalu "
                              "kecil. Tabel memuat %1 tata letak dengan kelebihan beban terkecil.")
                   .arg(h.baris.size());
    summary_->setText(text);

    table_->clearContents();
    table_->setRowCount(static_cast<int>(h.baris.size()));
    for (std::size_t i = 0; i < h.baris.size(); ++i) {
        const BarisRancang& r = h.baris[i];
        // In the order of HEADINGS. An empty dcMaks prints "di luar", and a bebanKritis outside
        // the load list gives an empty name instead of a bad index.
        const QString cells[] = {
            QString::number(i + 1),
            QString::fromStdString(GeneralNumber(r.tata.dia, style_)),
            QString::number(bulat ? r.tata.n : r.tata.nx),
            QString::number(r.tata.ny),
            QString::number(r.jumlah),
            number(r.Ast, 1),
            number(r.rho, 2),
            r.dcMaks ? number(*r.dcMaks, 4) : QStringLiteral("di luar"),
            r.bebanKritis < loads.size() ? QString::fromStdString(loads[r.bebanKritis].nama)
                                         : QString(),
            r.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN"),
        };
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 8 || c == 9 ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            if (!r.aman && c == 9)
                item->setForeground(QColor(170, 0, 0));
            table_->setItem(static_cast<int>(i), c, item);
        }
    }
    table_->resizeColumnsToContents();
    if (!h.baris.empty())
        table_->selectRow(0);
    // Called directly because the selection signal is not certain to fire: with no rows nothing is
    // selected, yet the old drawing and ratios must go.
    showSelected();
}

// currentRow() is -1 without a current row, so both bounds are tested before the cast to an
// unsigned index.
bool RancangDialog::selectedSafe() const {
    const int row = table_->currentRow();
    return hasil_ && row >= 0 && row < static_cast<int>(hasil_->baris.size()) &&
           hasil_->baris[static_cast<std::size_t>(row)].aman;
}

// Brings the button, its tooltip, the drawing and the ratios in line with the current row. It also
// runs while a search is on, as the old rows can still be browsed; the test of thread_ then keeps
// "Pakai" disabled.
void RancangDialog::showSelected() {
    const int row = table_->currentRow();
    const bool any = hasil_ && row >= 0 && row < static_cast<int>(hasil_->baris.size());
    // A layout that does not carry every load is shown, never put into the form.
    pakai_->setEnabled(selectedSafe() && !thread_);
    pakai_->setToolTip(any && !selectedSafe()
                           ? QStringLiteral("Tata letak ini tidak memikul semua beban, jadi tidak "
                                            "dapat dipakai")
                       : selesaiPermintaan_ && selesaiPermintaan_->bulat
                           ? QStringLiteral("Memakai dia dan n tata letak terpilih pada "
                                            "penampang bulat")
                           : QStringLiteral("Mengisi dia, nx dan ny dengan tata letak terpilih"));
    // Cleared before the early return, so that losing the selection leaves no stale section.
    section_->ClearSurface();
    if (!any) {
        ratios_->setText(QString());
        return;
    }
    const BarisRancang& r = hasil_->baris[static_cast<std::size_t>(row)];
    // The request's column data with this row's layout put in; the stored request stays unchanged.
    const DataKolom d = denganTata(selesaiPermintaan_->data, r.tata);
    const std::optional<PenampangBulat>& bulat = selesaiPermintaan_->bulat;
    if (bulat)
        Plot_Penampang(*section_, sectionTata(*bulat, r.tata), d, {}, style_);
    else
        Plot_Penampang(*section_, d, {static_cast<double>(r.jumlah), r.rho}, style_);
    const std::vector<Load>& loads = selesaiPermintaan_->beban;
    const QString layout = bulat ? QStringLiteral("n = %1").arg(r.tata.n)
                                 : QStringLiteral("nx = %1, ny = %2").arg(r.tata.nx).arg(r.tata.ny);
    // The bar count fills %1 first; the four strings then fill %2 to %5 in a single pass, so a per
    // cent sign inside one of them is not taken for a placeholder.
    QString text = QStringLiteral("%1 D%2: %3\nAst = %4 mm\u00B2, \u03C1 = %5 %\n")
                       .arg(r.jumlah)
                       .arg(QString::fromStdString(GeneralNumber(r.tata.dia, style_)), layout,
                            number(r.Ast, 1), number(r.rho, 2));
    text += QStringLiteral("D/C maks = %1")
                .arg(r.dcMaks ? number(*r.dcMaks, 4) : QStringLiteral("di luar"));
    if (r.bebanKritis < loads.size())
        text += QStringLiteral(" (%1)").arg(QString::fromStdString(loads[r.bebanKritis].nama));
    text += r.aman ? QStringLiteral("\nAMAN") : QStringLiteral("\nTIDAK AMAN");
    ratios_->setText(text);
}

} // namespace kolom
