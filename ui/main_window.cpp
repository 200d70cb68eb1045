#include "ui/main_window.h"

#include "ui/form1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>

namespace kolom {

namespace {

constexpr char STATUS_SEPARATOR[] = "   |   ";

} // namespace

MainWindow::MainWindow(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName("MainWindow");
    setWindowFlags(fixedWindowFlags());
    setWindowTitle(CAPTION_WINDOW);

    form_ = new Form1(std::move(screenStyle), std::move(folder), this);
    setCentralWidget(form_);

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

    status_ = new QLabel(this);
    status_->setObjectName("statusLine");
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(false);

    connect(form_, &Form1::warningsChanged, this, [this] {
        setStatusPart(StatusPart::Peringatan, form_->warnings().join(QStringLiteral("; ")));
    });

    // The window is as large as the fixed form and the two bars.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(*this);
}

MainWindow::~MainWindow() = default;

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
    form_->startUp();
    setWindowTitle(CAPTION_WINDOW);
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
