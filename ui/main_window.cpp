#include "ui/main_window.h"

#include "draw/diagram_langsing.h"
#include "draw/diagram_plot.h"
#include "engine/capacity.h"
#include "engine/refusal.h"
#include "storage/beban_file.h"
#include "storage/kolom_ini.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/form1.h"
#include "ui/kelangsingan_dialog.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace kolom {

namespace {

// The menu item of a rule set: its name with an accelerator, and an object name for tests.
struct AturanItem {
    const char* text;
    const char* objectName;
    const char* tip;
};

AturanItem aturanItem(Aturan a) {
    switch (a) {
    case Aturan::SNI2847_2019:
        return {"&SNI 2847:2019", "actionAturanSNI2847_2019",
                "φ dari regangan tarik baja terluar, batas terkendali tarik 0,005"};
    case Aturan::ACI318_19:
        return {"A&CI 318-19", "actionAturanACI318_19",
                "φ dari regangan tarik baja terluar, batas terkendali tarik εty + 0,003"};
    case Aturan::Lama:
        break;
    }
    return {"&Lama", "actionAturanLama", "Aturan lama: φ menurut beban aksial, β1 dari 30 MPa"};
}

} // namespace

MainWindow::MainWindow(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent)
    : QMainWindow(parent), style_(std::move(screenStyle)), folder_(std::move(folder)) {
    setObjectName("MainWindow");
    setWindowFlags(fixedWindowFlags());
    setWindowTitle(CAPTION_WINDOW);
    messageHook_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };

    form_ = new Form1(style_, folder_, this);
    setCentralWidget(form_);
    loads_ = new BebanModel(style_, this);
    connect(form_, &Form1::recalculated, this, &MainWindow::onRecalculated);
    // The report checks the listed loads as the list shows them.
    form_->setListedLoadsHook([this] {
        std::vector<CheckedLoad> checked;
        for (int i = 0; i < loads_->rowCount(); ++i)
            if (const std::optional<CekBeban>& c = loads_->check(i))
                checked.push_back({loads_->nama(i).toStdString(), *c});
        return checked;
    });
    form_->setKelangsinganHook([this]() -> std::optional<LaporanKelangsingan> {
        const std::optional<HasilHitung>& hasil = form_->lastResult();
        if (!kelangsingan_.aktif || !hasil)
            return std::nullopt;
        LaporanKelangsingan l = laporanKelangsingan(kelangsingan_, hasil->data);
        for (int i = 0; i < loads_->rowCount(); ++i)
            if (const std::optional<PembesaranSumbu>& p = loads_->pembesaran(i))
                l.beban.push_back({loads_->nama(i).toStdString(), loads_->check(i)->Pu, *p});
        return l;
    });
    connect(loads_, &BebanModel::listChanged, this, &MainWindow::onListChanged);
    // A sort keeps the loads and so the markers; the file keeps the order.
    connect(loads_, &BebanModel::orderChanged, this, [this] {
        saveList();
        refreshLoadStatus();
    });

    menuBerkas_ = menuBar()->addMenu(QStringLiteral("&Berkas"));
    menuBerkas_->setObjectName("menuBerkas");
    menuBeban_ = menuBar()->addMenu(QStringLiteral("B&eban"));
    menuBeban_->setObjectName("menuBeban");
    menuAturan_ = menuBar()->addMenu(QStringLiteral("&Aturan"));
    menuAturan_->setObjectName("menuAturan");
    QAction* savePicture =
        menuBerkas_->addAction(QStringLiteral("Simpan &gambar\u2026"), form_, &Form1::savePicture);
    savePicture->setObjectName("actionSimpanGambar");
    savePicture->setShortcut(QKeySequence::Save);
    savePicture->setStatusTip(QStringLiteral("Menyimpan gambar sebagai PNG, SVG atau PDF"));
    QAction* print =
        menuBerkas_->addAction(QStringLiteral("&Cetak\u2026"), form_, &Form1::printReport);
    print->setObjectName("actionCetak");
    print->setShortcut(QKeySequence::Print);
    QAction* pdf = menuBerkas_->addAction(QStringLiteral("Simpan laporan &PDF\u2026"), form_,
                                          &Form1::saveReportPdf);
    pdf->setObjectName("actionSimpanLaporanPdf");
    menuBerkas_->addSeparator();
    QAction* quit = menuBerkas_->addAction(QStringLiteral("&Keluar"), this, &QWidget::close);
    quit->setObjectName("actionKeluar");
    quit->setShortcut(QKeySequence::Quit);
    QAction* daftar =
        menuBeban_->addAction(QStringLiteral("&Daftar beban…"), this, &MainWindow::openLoadDialog);
    daftar->setObjectName("actionDaftarBeban");

    status_ = new QLabel(this);
    status_->setObjectName("statusLine");
    status_->setTextFormat(Qt::PlainText);
    // The form's own small font, so that the parts fit the fixed width.
    status_->setFont(form_->font());
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(false);
    buildMenuAturan();
    menuKolom_ = menuBar()->addMenu(QStringLiteral("&Kolom"));
    menuKolom_->setObjectName("menuKolom");
    QAction* langsing = menuKolom_->addAction(QStringLiteral("Ke&langsingan…"), this,
                                              &MainWindow::openKelangsinganDialog);
    langsing->setObjectName("actionKelangsingan");
    langsing->setStatusTip(QStringLiteral("Pembesaran momen kolom langsing (P-δ)"));

    connect(form_, &Form1::warningsChanged, this, [this] {
        setStatusPart(StatusPart::Peringatan, form_->warnings().join(QStringLiteral("; ")));
    });

    // The window is as large as the fixed form and the two bars.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenuAturan() {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (std::size_t i = 0; i < ALL_ATURAN.size(); ++i) {
        const Aturan a = ALL_ATURAN[i];
        const AturanItem item = aturanItem(a);
        QAction* action = menuAturan_->addAction(QString::fromUtf8(item.text));
        action->setObjectName(item.objectName);
        action->setStatusTip(QString::fromUtf8(item.tip));
        action->setToolTip(QString::fromUtf8(item.tip));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, a] {
            form_->setAturan(a);
            showAturan();
        });
        aturanActions_[i] = action;
    }
    showAturan();
}

QAction* MainWindow::aturanAction(Aturan aturan) const {
    for (std::size_t i = 0; i < ALL_ATURAN.size(); ++i)
        if (ALL_ATURAN[i] == aturan)
            return aturanActions_[i];
    return nullptr;
}

void MainWindow::showAturan() {
    const Aturan a = form_->record().aturan;
    aturanAction(a)->setChecked(true);
    setStatusPart(
        StatusPart::Aturan,
        QStringLiteral("Aturan: ") +
            QString::fromUtf8(aturanName(a).data(), static_cast<int>(aturanName(a).size())));
}

void MainWindow::start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before the first show the frame is not known; the style's title bar stands for it.
        QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (frame.isNull()) {
            const int side = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
            frame =
                QMargins(side, style()->pixelMetric(QStyle::PM_TitleBarHeight) + side, side, side);
        }
        placeOn(screen->availableGeometry(), frame);
    }
    show();
    startUp();
}

void MainWindow::placeOn(const QRect& available, const QMargins& frame) {
    const QSize natural = scroller_ ? QSize() : sizeHint();
    const QSize room = available.size().shrunkBy(frame);
    if (!scroller_ && natural.width() <= room.width() && natural.height() <= room.height()) {
        // Centred as it will be shown: before the first show the window has no size yet.
        move(available.center() - QRect(QPoint(0, 0), natural).center());
        return;
    }
    if (!scroller_) {
        const QSize full = natural;
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName("formScroller");
        scroller_->setWidgetResizable(false);
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidget(takeCentralWidget());
        setCentralWidget(scroller_);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        setFixedSize(std::min(full.width() + bar, room.width()),
                     std::min(full.height() + bar, room.height()));
    } else {
        setFixedSize(size().boundedTo(room));
    }
    // The frame's top-left corner at the screen's: the title bar is on the screen.
    move(available.topLeft());
}

void MainWindow::startUp() {
    const BebanRead read = readBebanFile(folder_ / BEBAN_FILE_NAME);
    loads_->setLoads(read.loads);
    if (!read.errors.empty()) {
        QStringList lines;
        for (const std::string& e : read.errors)
            lines << QString::fromStdString(e);
        messageHook_(QStringLiteral("Daftar beban"),
                     QStringLiteral("Daftar beban dimulai kosong; berkas tidak diubah sampai "
                                    "daftar diubah:\n") +
                         lines.join('\n'));
    }
    const KolomIniRead ini = readKolomIni(folder_ / KOLOM_INI_FILE_NAME);
    kelangsingan_ = ini.kelangsingan;
    if (!ini.errors.empty()) {
        QStringList lines;
        for (const std::string& e : ini.errors)
            lines << QString::fromStdString(e);
        messageHook_(QStringLiteral("Kelangsingan"),
                     QStringLiteral("Kelangsingan tidak diperhitungkan; berkas tidak diubah sampai "
                                    "setelan diubah:\n") +
                         lines.join('\n'));
    }
    form_->startUp();
    showAturan();
    setWindowTitle(CAPTION_WINDOW);
}

void MainWindow::openLoadDialog() {
    if (!dialog_) {
        dialog_ = new BebanDialog(loads_, this);
        dialog_->setFileNote(fileNote_);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void MainWindow::openKelangsinganDialog() {
    delete kelangsinganDialog_;
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    kelangsinganDialog_ =
        new KelangsinganDialog(kelangsingan_, hasil ? hasil->data : form_->record(), style_, this);
    connect(kelangsinganDialog_, &QDialog::accepted, this, [this] {
        if (const std::optional<Kelangsingan> s = kelangsinganDialog_->setelan())
            setKelangsingan(*s);
    });
    kelangsinganDialog_->open();
}

void MainWindow::setKelangsingan(const Kelangsingan& setelan) {
    if (const std::optional<FileFailure> failure =
            writeKolomIni(folder_ / KOLOM_INI_FILE_NAME, setelan))
        messageHook_(QStringLiteral("Kelangsingan"), QString::fromStdString(failure->message()));
    kelangsingan_ = setelan;
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!hasil)
        return;
    loads_->setKelangsingan(kelangsingan_, hasil->data);
    refreshLoadStatus();
    if (form_->command1()->text() == QString::fromUtf8(CAPTION_FRESH)) {
        Plot_KurvaINT(*form_->picture1(), *hasil);
        drawListedLoads();
    }
}

void MainWindow::onRecalculated() {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!hasil)
        return;
    loads_->setKelangsingan(kelangsingan_, hasil->data);
    kurva_ = std::make_shared<const KurvaRencana>(*hasil);
    loads_->setKurva(kurva_);

    QString text;
    try {
        const CekBeban c = kurva_->cek(hasil->data.Pu, hasil->data.Mu);
        auto ratio = [&](const std::optional<double>& v) {
            return v ? loads_->number(*v, 2) : QStringLiteral("di luar");
        };
        text = QStringLiteral("Beban luar: D/C radial ") + ratio(c.dcRadial) +
               QString::fromUtf8(" · aksial ") + ratio(c.dcAksial) + QString::fromUtf8(" — ") +
               (c.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN"));
    } catch (const Refusal&) {
        // The recalculation accepts only finite loads; nothing to show otherwise.
    }
    setStatusPart(StatusPart::Beban, text);
    refreshLoadStatus();
    drawListedLoads();
}

void MainWindow::saveList() {
    if (loads_->badCellCount() == 0) {
        const std::optional<FileFailure> failure =
            writeBebanFile(folder_ / BEBAN_FILE_NAME, loads_->loads());
        fileNote_ = failure ? QString::fromStdString(failure->message()) : QString();
    } else {
        fileNote_.clear();
    }
    if (dialog_)
        dialog_->setFileNote(fileNote_);
}

void MainWindow::onListChanged() {
    saveList();
    refreshLoadStatus();
    // The diagram is drawn again only while it shows the last recalculation.
    if (form_->lastResult() && form_->command1()->text() == QString::fromUtf8(CAPTION_FRESH)) {
        Plot_KurvaINT(*form_->picture1(), *form_->lastResult());
        drawListedLoads();
    }
}

void MainWindow::drawListedLoads() {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!hasil)
        return;
    std::vector<TandaBeban> marks;
    marks.reserve(static_cast<std::size_t>(loads_->rowCount()));
    std::vector<GarisPembesaran> lines;
    for (int i = 0; i < loads_->rowCount(); ++i) {
        const std::optional<CekBeban>& c = loads_->check(i);
        if (!c)
            continue;
        marks.push_back(TandaBeban{c->Pu, c->Mu, c->aman});
        if (const std::optional<PembesaranSumbu>& p = loads_->pembesaran(i);
            p && p->Mc && std::fabs(*p->Mc) != std::fabs(p->M2))
            lines.push_back(GarisPembesaran{c->Pu, p->M2, *p->Mc});
    }
    Plot_Pembesaran(*form_->picture1(), *hasil, lines);
    Plot_Beban(*form_->picture1(), *hasil, marks);
}

void MainWindow::refreshLoadStatus() {
    const int n = loads_->rowCount();
    QString text;
    if (n > 0) {
        int unsafe = 0;
        for (int i = 0; i < n; ++i)
            if (const std::optional<CekBeban>& c = loads_->check(i); c && !c->aman)
                ++unsafe;
        if (const std::optional<int> worst = loads_->worstRow()) {
            const CekBeban& c = *loads_->check(*worst);
            // The status line is as wide as the fixed form: a long name is shortened.
            QString name = loads_->nama(*worst);
            if (name.size() > 12)
                name = name.left(11) + QString::fromUtf8("…");
            text = QStringLiteral("Terburuk \"%1\" ").arg(name) +
                   (c.dcRadial ? loads_->number(*c.dcRadial, 2) : QStringLiteral("di luar")) +
                   QString::fromUtf8(" · %1/%2 tidak aman").arg(unsafe).arg(n);
        } else {
            text = QStringLiteral("Daftar beban: %1").arg(n);
        }
        if (loads_->badCellCount() > 0)
            text += QString::fromUtf8(" · %1 sel salah").arg(loads_->badCellCount());
    }
    if (!fileNote_.isEmpty())
        text += (text.isEmpty() ? QString() : QString::fromUtf8(" · ")) +
                QStringLiteral("beban.csv tidak tersimpan");
    setStatusPart(StatusPart::Daftar, text);
}

void MainWindow::setStatusPart(StatusPart part, const QString& text) {
    parts_[static_cast<std::size_t>(part)] = text;
    refreshStatus();
}

QString MainWindow::statusPart(StatusPart part) const {
    return parts_[static_cast<std::size_t>(part)];
}

QString MainWindow::statusText() const {
    return status_->text();
}

void MainWindow::refreshStatus() {
    QStringList shown;
    for (const QString& p : parts_)
        if (!p.isEmpty())
            shown << p;
    status_->setText(shown.join(QString::fromUtf8(STATUS_SEPARATOR)));
    // A line too long for the window is cut at its edge; the tooltip holds all of it.
    status_->setToolTip(shown.join(QStringLiteral("\n")));
}

} // namespace kolom
