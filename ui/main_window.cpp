#include "ui/main_window.h"

#include "ui/form1.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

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
