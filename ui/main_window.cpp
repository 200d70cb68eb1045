#include "ui/main_window.h"

#include "ui/form1.h"

#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

namespace kolom {

namespace {

constexpr char STATUS_SEPARATOR[] = "   |   ";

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
    buildMenuAturan();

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

void MainWindow::startUp() {
    form_->startUp();
    showAturan();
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
