/*
 * Joins the form, the load list, the menus, the status line and the dialogs into one window and
 * keeps them in step. A recalculation leads to onRecalculated and an edit of the list to
 * onListChanged, which saves the list first; both bring the status line and the diagram up to date
 * from the document and the form. Changes of the rule set and of slenderness go through undo
 * commands that call the terapkan methods. The folder's beban.csv and kolom.ini are written with
 * the stamp of the last read or write, and a change by another program leads to a reload, not an
 * overwrite. start must follow construction: it places and shows the window, then startUp reads
 * the files.
 */
#include "ui/main_window.h"

#include "engine/geometri.h"
#include "ui/penampang_dialog.h"

#include "draw/diagram_biaksial.h"
#include "draw/diagram_langsing.h"
#include "draw/diagram_plot.h"
#include "draw/load_highlight.h"
#include "engine/capacity.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "recalc/beban_rancang.h"
#include "storage/beban_file.h"
#include "storage/kolom_ini.h"
#include "ui/beban_dialog.h"
#include "ui/beban_model.h"
#include "ui/biaxial_view.h"
#include "ui/dokumen.h"
#include "ui/form1.h"
#include "ui/kelangsingan_dialog.h"
#include "ui/rancang_dialog.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <system_error>

namespace kolom {

// A one-line label that shortens its text with "…" to its width; the window, not the text,
// decides how wide it is.
class StatusLabel final : public QLabel {
public:
    explicit StatusLabel(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // text() holds only the shortened form, so the whole text is kept apart in full_. Each resize
    // shortens full_ anew, and a wider window brings back what a narrow one had cut.
    void setFullText(const QString& text) {
        full_ = text;
        elide();
    }
    const QString& fullText() const { return full_; }
    // QLabel would ask for room for its text. The zero width in both hints lets the window become
    // narrower than the text, while the height still follows the font.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    // Margins wider than the label would make the width negative, so it is held at 0.
    void elide() {
        setText(
            fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, contentsRect().width())));
    }
    QString full_;
};

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString nameOf(Aturan a) {
    const std::string_view n = aturanName(a);
    return QString::fromUtf8(n.data(), static_cast<int>(n.size()));
}

// join puts its separator only between lines, so the first bullet is added in front: "a" and "b"
// give two bulleted lines. An empty list gives a lone bullet, so callers pass at least one line.
QString bulleted(const QStringList& lines) {
    return QStringLiteral("\u2022 ") + lines.join(QStringLiteral("\n\u2022 "));
}

} // namespace

// Builds and wires the controls; the load list and kolom.ini are read later, in startUp. The
// document gets its folder before the form and the load model are made on it. The hooks given to
// the form capture the window and read its members when they are called, not now.
MainWindow::MainWindow(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent)
    : QMainWindow(parent), style_(std::move(screenStyle)), doc_(new Dokumen(this)) {
    doc_->bukaFolder(std::move(folder));
    setObjectName("MainWindow");
    setWindowTitle(CAPTION_WINDOW);
    messageHook_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };
    questionHook_ = [this](const Question& q) { return askInMessageBox(this, q); };

    form_ = new Form1(style_, *doc_, this);
    setCentralWidget(form_);
    // Lets eventFilter answer the diagram's tooltip requests with the load under the mouse.
    form_->picture1()->installEventFilter(this);
    loads_ = new BebanModel(style_, *doc_, this);
    connect(form_, &Form1::recalculated, this, &MainWindow::onRecalculated);
    // The report checks the listed loads as the list shows them.
    form_->setListedLoadsHook([this] {
        std::vector<CheckedLoad> checked;
        // A row without a check, such as one with a bad cell, is left out of the report. With
        // slenderness on, the check holds the magnified moments, so the entered ones travel beside
        // it in `masukan`.
        for (int i = 0; i < loads_->rowCount(); ++i)
            if (const std::optional<CekBeban>& c = loads_->check(i)) {
                std::optional<CekBiaksial> biaksial;
                // Every load of a biaxial list: the report's diagram marks those of its
                // direction, Muy = 0 or not.
                if (loads_->biaksial())
                    biaksial = loads_->cekBiaksial(i);
                std::optional<CheckedLoad::Momen> masukan;
                if (doc_->kelangsingan().aktif)
                    if (const auto m = loads_->momen(i))
                        masukan = CheckedLoad::Momen{m->first, m->second};
                checked.push_back({loads_->nama(i).toStdString(), *c, biaksial, masukan});
            }
        return checked;
    });
    // Gives the report the note on the moment direction, but only while the diagram is drawn for
    // one. drawListedLoads clears arahDiagram_ and drawBiaxialLoads sets it together with the
    // note.
    form_->setDiagramArahHook([this]() -> std::optional<std::string> {
        if (!arahDiagram_)
            return std::nullopt;
        return arahCatatan_;
    });
    // Empty without a result or with slenderness off, so that the report has no slenderness part
    // then.
    form_->setKelangsinganHook([this]() -> std::optional<LaporanKelangsingan> {
        const std::optional<HasilHitung>& hasil = form_->lastResult();
        if (!hasil || !kelangsinganBerlaku(*hasil).aktif)
            return std::nullopt;
        LaporanKelangsingan l =
            laporanKelangsingan(doc_->kelangsingan(), hasil->section, hasil->data);
        // Relies on a magnified row also having a check, which is dereferenced for Pu. The y
        // magnification may be missing, and then a null pointer goes to garisPembesaran; a join is
        // added only where that function returns one.
        for (int i = 0; i < loads_->rowCount(); ++i)
            if (const std::optional<PembesaranSumbu>& p = loads_->pembesaran(i)) {
                const double Pu = loads_->check(i)->Pu;
                l.beban.push_back({loads_->nama(i).toStdString(), Pu, *p});
                const std::optional<PembesaranSumbu>& py = loads_->pembesaranY(i);
                if (const auto g = garisPembesaran(Pu, *p, py ? &*py : nullptr))
                    l.garis.push_back(*g);
            }
        return l;
    });
    connect(loads_, &BebanModel::listChanged, this, &MainWindow::onListChanged);
    connect(form_, &Form1::staleMarked, this, &MainWindow::showAturan);
    // The ratios in the status line are marked old as soon as an input differs from theirs.
    connect(form_, &Form1::inputChanged, this, &MainWindow::refreshStatus);

    menuBerkas_ = menuBar()->addMenu(QStringLiteral("&Berkas"));
    menuBerkas_->setObjectName("menuBerkas");
    menuSunting_ = menuBar()->addMenu(QStringLiteral("&Sunting"));
    menuSunting_->setObjectName("menuSunting");
    // The action made by the stack enables itself and extends its text with the name of the
    // command to be undone, so no code here updates it.
    undoAction_ = doc_->undoStack()->createUndoAction(this, QStringLiteral("&Urungkan"));
    undoAction_->setObjectName("actionUrungkan");
    undoAction_->setShortcut(QKeySequence::Undo);
    undoAction_->setStatusTip(QStringLiteral("Membatalkan perubahan terakhir pada masukan atau "
                                             "daftar beban"));
    redoAction_ = doc_->undoStack()->createRedoAction(this, QStringLiteral("U&langi"));
    redoAction_->setObjectName("actionUlangi");
    // Ctrl+Y wherever the platform's own redo key is another, as in the load list.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    // Where the platform's own redo key is already Ctrl+Y, the test keeps it from being listed
    // twice.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(k))
            redoKeys << k;
    redoAction_->setShortcuts(redoKeys);
    redoAction_->setStatusTip(QStringLiteral("Mengulangi perubahan yang dibatalkan"));
    menuSunting_->addAction(undoAction_);
    menuSunting_->addAction(redoAction_);
    // A field still being typed in is an edit of its own before the menu offers to undo.
    connect(menuSunting_, &QMenu::aboutToShow, form_, &Form1::commitFields);
    // The section can also change by other ways than this menu; the check mark follows the
    // document's signal in each case.
    connect(doc_, &Dokumen::penampangChanged, this, &MainWindow::showPenampang);
    menuHitung_ = menuBar()->addMenu(QStringLiteral("&Hitung"));
    menuHitung_->setObjectName("menuHitung");
    menuBeban_ = menuBar()->addMenu(QStringLiteral("B&eban"));
    menuBeban_->setObjectName("menuBeban");
    menuPenampang_ = menuBar()->addMenu(QStringLiteral("&Penampang"));
    menuPenampang_->setObjectName("menuPenampang");
    menuAturan_ = menuBar()->addMenu(QStringLiteral("&Aturan"));
    menuAturan_->setObjectName("menuAturan");
    menuRancang_ = menuBar()->addMenu(QStringLiteral("&Rancang"));
    menuRancang_->setObjectName("menuRancang");
    QAction* pilih = menuRancang_->addAction(QStringLiteral("&Pilih tulangan\u2026"), this,
                                             &MainWindow::openDesignDialog);
    pilih->setObjectName("actionPilihTulangan");
    pilih->setStatusTip(QStringLiteral(
        "Mencari tata letak tulangan teringan yang memikul semua beban dalam daftar"));
    form_->setDesignHook([this] { return currentDesign(); });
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
    recalcAction_ = menuHitung_->addAction(QStringLiteral("Hitung &ulang"));
    recalcAction_->setObjectName("actionHitungUlang");
    // Return on the main keys and Enter on the keypad are different keys to Qt, so both are listed
    // with Ctrl.
    recalcAction_->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                 QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    recalcAction_->setStatusTip(QStringLiteral("Menghitung ulang dengan isian saat ini"));
    // The button's own click, so that both ways do the same.
    connect(recalcAction_, &QAction::triggered, form_->command1(), &QPushButton::click);
    QAction* daftar =
        menuBeban_->addAction(QStringLiteral("&Daftar beban…"), this, &MainWindow::openLoadDialog);
    daftar->setObjectName("actionDaftarBeban");
    QAction* biaksial =
        menuBeban_->addAction(QStringLiteral("&Biaksial…"), this, &MainWindow::openBiaxialView);
    biaksial->setObjectName("actionBiaksial");
    menuBeban_->addSeparator();
    QAction* buka = menuBeban_->addAction(QStringLiteral("B&uka daftar beban…"), this,
                                          &MainWindow::openListFile);
    buka->setObjectName("actionBukaDaftarBeban");
    buka->setStatusTip(
        QStringLiteral("Memuat daftar beban dari berkas CSV lain (nama,Pu,Mu "
                       "atau nama,Pu,Mux,Muy), lalu menyimpannya sebagai beban.csv"));
    QAction* simpan = menuBeban_->addAction(QStringLiteral("&Simpan daftar beban sebagai…"), this,
                                            &MainWindow::saveListAs);
    simpan->setObjectName("actionSimpanDaftarBeban");
    // The first argument chooses between a save and an open dialog. A cancelled dialog gives an
    // empty name, which openListFile and saveListAs take as "do nothing".
    fileNameHook_ = [this](bool save, const QString& suggested) {
        const QString filter = QStringLiteral("Daftar beban CSV (*.csv);;Semua berkas (*)");
        return save ? QFileDialog::getSaveFileName(this, QStringLiteral("Simpan daftar beban"),
                                                   suggested, filter)
                    : QFileDialog::getOpenFileName(this, QStringLiteral("Buka daftar beban"),
                                                   suggested, filter);
    };
    biaksial->setStatusTip(
        QStringLiteral("Kontur, meridian dan permukaan 3-D untuk beban terpilih (Pu, Mux, Muy)"));

    status_ = new StatusLabel(this);
    status_->setObjectName("statusLine");
    // The line quotes load names as the user typed them; as plain text, a name with angle brackets
    // appears unchanged.
    status_->setTextFormat(Qt::PlainText);
    // The form's own small font, so that the parts fit the fixed width.
    status_->setFont(form_->font());
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    // The check of a long biaxial list runs on workers; its progress and its cancel stand here.
    checkProgress_ = new QProgressBar(this);
    checkProgress_->setObjectName("kemajuanPemeriksaan");
    checkProgress_->setMaximumWidth(120);
    checkProgress_->setTextVisible(true);
    checkCancel_ = new QPushButton(QStringLiteral("Batal"), this);
    checkCancel_->setObjectName("batalPemeriksaan");
    checkCancel_->setToolTip(QStringLiteral("Menghentikan pemeriksaan beban biaksial"));
    checkCancel_->setAutoDefault(false);
    statusBar()->addPermanentWidget(checkProgress_);
    statusBar()->addPermanentWidget(checkCancel_);
    checkProgress_->hide();
    checkCancel_->hide();
    connect(checkCancel_, &QPushButton::clicked, loads_, &BebanModel::batalkanPemeriksaan);
    // Only sets the pace. onChecksChanged starts the timer when a check begins and stops it at its
    // end.
    checkPoll_ = new QTimer(this);
    checkPoll_->setInterval(100);
    connect(checkPoll_, &QTimer::timeout, this, &MainWindow::showCheckProgress);
    connect(loads_, &BebanModel::pemeriksaanChanged, this, &MainWindow::onChecksChanged);
    // An empty answer lets the report be made; any other text is the reason it cannot be.
    // Unchecked loads block it in two ways: the check is still running, or it was cancelled and
    // has to be started again.
    form_->setReportBlockHook([this] {
        const int open = loads_->belumDiperiksa();
        if (open == 0)
            return QString();
        return loads_->sedangMemeriksa()
                   ? QStringLiteral("Laporan belum dapat dibuat: %1 beban biaksial masih "
                                    "diperiksa. Tunggu sampai pemeriksaan selesai.")
                         .arg(open)
                   : QStringLiteral("Laporan belum dapat dibuat: pemeriksaan %1 beban biaksial "
                                    "dibatalkan. Tekan \"Hitung ulang\" untuk memeriksanya.")
                         .arg(open);
    });
    // Must come after status_ is made: building this menu calls showAturan, which writes to the
    // status line.
    buildMenuAturan();
    buildMenuPenampang();
    menuKolom_ = menuBar()->addMenu(QStringLiteral("&Kolom"));
    menuKolom_->setObjectName("menuKolom");
    QAction* langsing = menuKolom_->addAction(QStringLiteral("Ke&langsingan…"), this,
                                              &MainWindow::openKelangsinganDialog);
    langsing->setObjectName("actionKelangsingan");
    langsing->setStatusTip(QStringLiteral("Pembesaran momen kolom langsing (P-δ)"));

    connect(form_, &Form1::warningsChanged, this, [this] {
        setStatusPart(StatusPart::Peringatan, form_->warnings().join(QStringLiteral("; ")));
    });

    // At first as large as the designed form and the two bars; it grows from there.
    resize(sizeHint());
    centreOnScreen(*this);
    // The last of the window's children to go: the views read it until they are gone.
    doc_->setParent(nullptr);
    doc_->setParent(this);
}

MainWindow::~MainWindow() = default;

// The actions are stored at the same index as their rule set in ALL_ATURAN, which aturanAction
// relies on to find them.
void MainWindow::buildMenuAturan() {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (std::size_t i = 0; i < ALL_ATURAN.size(); ++i) {
        const Aturan a = ALL_ATURAN[i];
        const RuleSet& rules = ruleSet(a);
        auto text = [](std::string_view t) {
            return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        };
        QAction* action = menuAturan_->addAction(text(rules.menuText));
        action->setObjectName(text(rules.menuObject));
        action->setStatusTip(text(rules.menuTip));
        action->setToolTip(text(rules.menuTip));
        action->setCheckable(true);
        group->addAction(action);
        // Connected to triggered, which a user's choice emits but setChecked does not. showAturan
        // can thus move the check mark without choosing a rule set. `a` is captured by value
        // because it ends with the loop pass.
        connect(action, &QAction::triggered, this, [this, a] { chooseAturan(a); });
        aturanActions_[i] = action;
    }
    showAturan();
}

void MainWindow::buildMenuPenampang() {
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    struct Item {
        Bentuk bentuk;
        const char* text;
        const char* name;
        const char* tip;
        void (MainWindow::*open)();
    };
    // The order fixes the indices 0, 1 and 2 that penampangAction returns actions by. A null
    // `open` marks the rectangle, which needs no dialog because it is described by the form's
    // fields.
    const Item items[] = {
        {Bentuk::Persegi, "&Persegi", "actionPenampangPersegi",
         "Penampang persegi dari isian b, h, cx, cy, dia, nx, ny", nullptr},
        {Bentuk::Bulat, "&Bulat\u2026", "actionPenampangBulat",
         "Penampang bulat dengan tulangan pada satu lingkaran, sengkang ikat atau spiral",
         &MainWindow::openBulatDialog},
        {Bentuk::Poligon, "P&oligon\u2026", "actionPenampangPoligon",
         "Penampang poligon (L, T, dinding) dengan titik sudut dan tulangan dari tabel",
         &MainWindow::openPoligonDialog},
    };
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const Item& item = items[i];
        QAction* action = menuPenampang_->addAction(QString::fromUtf8(item.text));
        action->setObjectName(item.name);
        action->setStatusTip(QString::fromUtf8(item.tip));
        action->setCheckable(true);
        group->addAction(action);
        if (item.open) {
            // The click has already moved the check mark within the exclusive group, so
            // showPenampang sets it back before the dialog opens. `open` is copied because `items`
            // no longer exists when the action fires.
            connect(action, &QAction::triggered, this, [this, open = item.open] {
                // The check moves only when the dialog gives a section.
                showPenampang();
                (this->*open)();
            });
        } else {
            // The rectangle is the state without a section, so choosing it removes the one in
            // force. If there is none, nothing is changed.
            connect(action, &QAction::triggered, this, [this] {
                if (form_->penampang())
                    form_->setPenampang(std::nullopt);
                showPenampang();
            });
        }
        penampangActions_[i] = action;
    }
    showPenampang();
}

QAction* MainWindow::penampangAction(Bentuk bentuk) const {
    switch (bentuk) {
    case Bentuk::Persegi:
        return penampangActions_[0];
    case Bentuk::Bulat:
        return penampangActions_[1];
    case Bentuk::Poligon:
        return penampangActions_[2];
    }
    return nullptr;
}

// No section means the rectangle typed in the form. Checking one action clears the others through
// the exclusive group.
void MainWindow::showPenampang() {
    const std::optional<Section>& s = form_->penampang();
    penampangAction(s ? s->bentuk : Bentuk::Persegi)->setChecked(true);
}

// The dialog is made anew each time, so its fields start from the section now in force; deleting a
// null pointer at the first opening does nothing. open returns at once, so the section is taken
// over in the accepted handler, and an empty answer leaves the old one in place.
void MainWindow::openBulatDialog() {
    delete bulatDialog_;
    bulatDialog_ = new PenampangBulatDialog(form_->penampang(), style_, this);
    connect(bulatDialog_, &QDialog::accepted, this, [this] {
        if (std::optional<Section> s = bulatDialog_->penampang())
            form_->setPenampang(std::move(s));
        showPenampang();
    });
    bulatDialog_->open();
}

// Made at first use and then reused, unlike the dialog of the round section. The connection
// belongs inside the same block: made at each opening, it would apply an accepted section several
// times.
void MainWindow::openPoligonDialog() {
    if (!poligonDialog_) {
        poligonDialog_ =
            new PenampangPoligonDialog(form_->penampang(), style_, doc_->folder(), this);
        connect(poligonDialog_, &QDialog::accepted, this, [this] {
            if (std::optional<Section> s = poligonDialog_->penampang())
                form_->setPenampang(std::move(s));
            showPenampang();
        });
    }
    poligonDialog_->open();
}

// Gives null for a rule set that is not in ALL_ATURAN. showAturan dereferences the answer, so
// whatever the form can hold as its rule set must be listed there.
QAction* MainWindow::aturanAction(Aturan aturan) const {
    for (std::size_t i = 0; i < ALL_ATURAN.size(); ++i)
        if (ALL_ATURAN[i] == aturan)
            return aturanActions_[i];
    return nullptr;
}

// The rule set chosen in the menu, with the reduction factors it changed.
class MainWindow::AturanCommand final : public QUndoCommand {
public:
    // Takes its picture of the old state here: the rule set, the note on kept factors, and both
    // factors as shown and as stored. It must therefore be built before the new rule set is
    // applied.
    AturanCommand(MainWindow* window, Aturan after)
        : QUndoCommand(QStringLiteral("pilih aturan %1").arg(nameOf(after))), window_(window),
          before_(window->form_->record().aturan), after_(after),
          keptBefore_(window->keptFactors_) {
        for (std::size_t i = 0; i < PHI.size(); ++i) {
            texts_[i] = window->form_->textField(PHI[i])->text();
            stored_[i] = window->form_->storedText(PHI[i]);
        }
    }
    void redo() override { window_->terapkanAturan(after_); }
    // The rule set goes back first and the factor texts after it, because setAturan may change the
    // factors itself and would overwrite the restored ones. The note on kept factors is restored
    // before showAturan, which displays it.
    void undo() override {
        Form1& form = *window_->form_;
        form.setAturan(before_);
        for (std::size_t i = 0; i < PHI.size(); ++i)
            form.putFieldText(PHI[i], texts_[i], stored_[i]);
        window_->keptFactors_ = keptBefore_;
        window_->showAturan();
    }

private:
    // Its order is also the index order of texts_ and stored_.
    static constexpr std::array<Field, 2> PHI = {Field::phiKolom, Field::phiBalok};
    MainWindow* window_;
    Aturan before_;
    Aturan after_;
    QString keptBefore_;
    std::array<QString, 2> texts_;
    std::array<std::optional<std::string>, 2> stored_;
};

// Applies nothing itself: the command's redo does, which an undo stack runs as soon as the command
// is pushed. Choosing the rule set in force records nothing, so undo gets no empty step.
void MainWindow::chooseAturan(Aturan aturan) {
    if (aturan == form_->record().aturan) {
        showAturan();
        return;
    }
    doc_->catat(new AturanCommand(this, aturan));
}

// setAturan returns the factor fields that it left as typed, and these are named with their values
// in a note such as "kolom 0,65, balok 0,9". The note is empty when nothing was kept. It stays in
// the status line until onRecalculated clears it.
void MainWindow::terapkanAturan(Aturan aturan) {
    QStringList kept;
    for (Field f : form_->setAturan(aturan))
        kept << (f == Field::phiKolom ? QStringLiteral("kolom ") : QStringLiteral("balok ")) +
                    form_->textField(f)->text();
    keptFactors_ = kept.isEmpty() ? QString()
                                  : QString::fromUtf8("φ ketikan dipertahankan: ") +
                                        kept.join(QStringLiteral(", "));
    showAturan();
}

// Shows two names when the last result was worked with another rule set than the one now chosen,
// so that old ratios are not read as those of the new choice. The open load dialog gets its note
// at the same time, since that note also depends on the result.
void MainWindow::showAturan() {
    const Aturan chosen = form_->record().aturan;
    aturanAction(chosen)->setChecked(true);
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    QString text;
    if (!hasil || hasil->data.aturan == chosen)
        text = QStringLiteral("Aturan: ") + nameOf(chosen);
    else
        text = QString::fromUtf8("Hasil: aturan %1 · dipilih: %2")
                   .arg(nameOf(hasil->data.aturan), nameOf(chosen));
    if (!keptFactors_.isEmpty())
        text += QString::fromUtf8(" · ") + keptFactors_;
    setStatusPart(StatusPart::Aturan, text);
    if (dialog_)
        dialog_->setResultNote(resultNote());
}

// Names the rule set of the last result and not the chosen one, because the listed ratios were
// worked with it. If the input has changed since, a second sentence says that the ratios wait for
// a recalculation.
QString MainWindow::resultNote() const {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!hasil)
        return QStringLiteral("Belum ada hasil perhitungan: rasio D/C belum dapat dihitung.");
    QString note = QStringLiteral("Rasio D/C dari perhitungan terakhir, aturan %1.")
                       .arg(nameOf(hasil->data.aturan));
    if (form_->isStale())
        note += QStringLiteral(" Masukan sudah berubah sejak itu; rasio baru ada setelah "
                               "perhitungan ulang.");
    return note;
}

// The load dialog received the earlier hook when it was made, so an existing one must be given the
// new hook as well.
void MainWindow::setQuestionHook(QuestionHook hook) {
    questionHook_ = std::move(hook);
    if (dialog_)
        dialog_->setQuestionHook(questionHook_);
}

// The dialog's size is normally kept when it finishes. One that is still open at this point has
// not finished, so its size is kept here.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    if (dialog_ && dialog_->isVisible())
        keepDialogSize();
    QMainWindow::closeEvent(event);
}

// Returns whether the window may close. It asks first about inputs that were not recalculated and
// then about cells that are no numbers; the answer is the index of the button in the question's
// list. Without a hook nothing is asked and the window closes.
bool MainWindow::confirmClose() {
    if (!questionHook_)
        return true;
    if (form_->inputsUnsaved()) {
        const int answer = questionHook_(
            {QStringLiteral("Masukan belum dihitung"),
             QStringLiteral("Nilai yang diketik belum dihitung ulang dan belum disimpan ke "
                            "default.txt."),
             {QStringLiteral("Hitung ulang dan simpan"), QStringLiteral("Buang"),
              QStringLiteral("Batal")},
             2});
        if (answer == 2)
            return false;
        // A refused recalculation or an unwritten "default.txt" has said why; the window stays.
        if (answer == 0) {
            form_->Hitung();
            if (form_->inputsUnsaved())
                return false;
        }
    }
    if (loads_->badCellCount() > 0) {
        QStringList cells = loads_->badCellReasons(8);
        // Only the first reasons are listed and the others counted: 11 bad cells with 8 reasons
        // shown end in a line for 3 more.
        if (loads_->badCellCount() > cells.size())
            cells << QStringLiteral("\u2026 dan %1 sel lain.")
                         .arg(loads_->badCellCount() - cells.size());
        const int answer = questionHook_(
            {QStringLiteral("Daftar beban"),
             QStringLiteral("Sel berikut belum berisi bilangan, sehingga perubahan daftar beban "
                            "belum disimpan ke beban.csv:\n") +
                 bulleted(cells),
             {QStringLiteral("Perbaiki"), QStringLiteral("Simpan tanpa baris yang salah"),
              QStringLiteral("Keluar tanpa menyimpan daftar")},
             0});
        // openLoadDialog has to come first, since it creates the dialog on which the bad cell is
        // then shown. The window stays open for the correction.
        if (answer == 0) {
            openLoadDialog();
            dialog_->showCell(loads_->firstBadCell());
            return false;
        }
        // Removing the rows changes the list, and the test relies on the save that follows a
        // change having run by then. A note left in fileNote_ means that the file was not written,
        // so the window stays.
        if (answer == 1) {
            loads_->removeRowsAt(loads_->badRows());
            if (!fileNote_.isEmpty())
                return false;
        }
    }
    return true;
}

// The window is placed before it is shown and the files are read after that, so that messages from
// startUp appear over a visible window.
void MainWindow::start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before the first show the frame is not known; the style's title bar stands for it.
        QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (frame.isNull()) {
            const int side = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
            // The title bar counts at the top together with the border: a border of 4 and a title
            // bar of 30 give margins of 4, 34, 4 and 4.
            frame =
                QMargins(side, style()->pixelMetric(QStyle::PM_TitleBarHeight) + side, side, side);
        }
        placeOn(screen->availableGeometry(), frame);
    }
    show();
    startUp();
}

// A window that fits into the screen without its frame is centred at its natural size. Otherwise
// the form moves into a scroll area and the window is cut to the room there is. The scroll area
// stays from then on, so a later call only shrinks the window where needed.
void MainWindow::placeOn(const QRect& available, const QMargins& frame) {
    const QSize natural = scroller_ ? QSize() : sizeHint();
    const QSize room = available.size().shrunkBy(frame);
    // For a screen area of 1000 × 800 at the origin and a window of 600 × 400 the centres are
    // (499, 399) and (299, 199), so the window goes to (200, 200).
    if (!scroller_ && natural.width() <= room.width() && natural.height() <= room.height()) {
        // Centred as it will be shown: before the first show the window has no size yet.
        move(available.center() - QRect(QPoint(0, 0), natural).center());
        return;
    }
    if (!scroller_) {
        const QSize full = natural;
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName("formScroller");
        // The form still grows with the window once the window is larger than it.
        scroller_->setWidgetResizable(true);
        scroller_->setFrameShape(QFrame::NoFrame);
        // The form must be taken out before the scroll area becomes the central widget, because
        // setCentralWidget deletes the widget it replaces.
        scroller_->setWidget(takeCentralWidget());
        setCentralWidget(scroller_);
        // A bar along one side takes room from the other, so both directions get its thickness. A
        // form of 800 × 900 with a bar of 16 in a room of 1200 × 700 gives 816 × 700: the vertical
        // bar fits beside the form and no horizontal one is needed.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        resize(std::min(full.width() + bar, room.width()),
               std::min(full.height() + bar, room.height()));
    } else {
        resize(size().boundedTo(room));
    }
    // The frame's top-left corner at the screen's: the title bar is on the screen.
    move(available.topLeft());
}

// Loads the list and the slenderness settings before the form starts, so that they are in place
// for whatever the form works out from them. Problems are collected as texts on the way and shown
// at the end, after the form's held messages are released: first another open window, then the
// list, then kolom.ini.
void MainWindow::startUp() {
    // Every control is filled before the first message appears.
    form_->holdMessages();
    // Kept in a member so that it lasts as long as the window. It is made before the files are
    // read, and its finding is reported at the end.
    windowLock_ = std::make_unique<WindowLock>(doc_->folder());
    const BebanRead read = readBebanFile(doc_->folder() / BEBAN_FILE_NAME);
    // Goes along with the next write of the list, which is how a change made by another program in
    // between is noticed.
    bebanStamp_ = read.stamp;
    QString listProblem;
    if (!read.rows.empty()) {
        // Only cells are wrong: every line is loaded, the bad cells marked as a paste marks them.
        loads_->setLoads(read.rows);
        QStringList lines;
        for (const std::string& e : read.cellErrors)
            lines << QString::fromStdString(e);
        listProblem = QStringLiteral("Baris dengan sel yang bukan bilangan dimuat dan ditandai; "
                                     "baris itu tidak diperiksa sampai diperbaiki, dan disimpan "
                                     "apa adanya:\n") +
                      lines.join('\n');
    } else {
        loads_->setLoads(read.loads);
    }
    // Here the whole file was refused, unlike above, where only single cells were wrong. The file
    // is left as it is, and refusedFile_ makes the first save move it away.
    if (read.rows.empty() && !read.errors.empty()) {
        QStringList lines;
        for (const std::string& e : read.errors)
            lines << QString::fromStdString(e);
        std::error_code ec;
        // symlink_status looks at the link and not at its target, so a link that leads nowhere
        // counts as present. A status that cannot be read counts as present too, since only
        // not_found clears the flag.
        refusedFile_ =
            std::filesystem::symlink_status(doc_->folder() / BEBAN_FILE_NAME, ec).type() !=
            std::filesystem::file_type::not_found;
        listProblem = QStringLiteral("Daftar beban dimulai kosong; berkas itu tidak diubah:\n") +
                      lines.join('\n');
        if (refusedFile_)
            listProblem += QStringLiteral("\nSebelum daftar disimpan pertama kali, berkas itu "
                                          "dipindahkan ke \"beban.ditolak-<tanggal>.csv\".");
    }
    const KolomIniRead ini = readKolomIni(doc_->folder() / KOLOM_INI_FILE_NAME);
    doc_->setKelangsingan(ini.kelangsingan);
    iniStamp_ = ini.stamp;
    QString iniProblem;
    if (!ini.warnings.empty()) {
        QStringList lines;
        for (const std::string& w : ini.warnings)
            lines << QString::fromStdString(w);
        iniProblem = QStringLiteral("Peringatan:\n") + lines.join('\n');
    }
    if (!ini.errors.empty()) {
        QStringList lines;
        for (const std::string& e : ini.errors)
            lines << QString::fromStdString(e);
        // The file on disk is still the refused one. The flag makes terapkanKelangsingan move it
        // away before it writes new settings under that name.
        refusedIni_ = true;
        iniProblem = QStringLiteral("Kelangsingan tidak diperhitungkan; berkas tidak diubah. "
                                    "Sebelum setelan disimpan pertama kali, berkas itu "
                                    "dipindahkan ke \"kolom.ditolak-<tanggal>.ini\":\n") +
                     lines.join('\n');
    }
    form_->startUp();
    showPenampang();
    showAturan();
    setWindowTitle(CAPTION_WINDOW);
    // What the folder's files gave is where undoing stops.
    doc_->bukaFolder(doc_->folder());
    form_->releaseMessages();
    if (windowLock_->otherOpen())
        messageHook_(QStringLiteral("Folder kerja"),
                     QStringLiteral("Jendela Kolom lain sudah membuka folder \"%1\". Berkas yang "
                                    "diubah jendela itu tidak ditimpa di sini: sebelum menyimpan, "
                                    "jendela ini memuat ulang berkas yang sudah berubah dan "
                                    "memberitahukannya.")
                         .arg(folderName()));
    if (!listProblem.isEmpty())
        messageHook_(QStringLiteral("Daftar beban"), listProblem);
    if (!iniProblem.isEmpty())
        messageHook_(QStringLiteral("Kelangsingan"), iniProblem);
}

// Tries the right of the window, then its left, and last a place over the window that leaves
// `keep` free as far as the screen allows. QRect::right is left + width − 1, hence the + 1: a
// window at 100 with width 800 ends at 899, and the dialog starts at 900.
QPoint besidePlace(const QRect& window, const QRect& keep, QSize size, const QRect& available) {
    // std::clamp needs its upper bound not below the lower one. A dialog taller than the screen
    // would break that, so the bound is raised to the screen's top and the dialog starts there.
    const int top = std::clamp(window.top(), available.top(),
                               std::max(available.top(), available.bottom() + 1 - size.height()));
    if (window.right() + 1 + size.width() <= available.right() + 1)
        return {window.right() + 1, top};
    if (window.left() - size.width() >= available.left())
        return {window.left() - size.width(), top};
    // Not beyond the screen's right edge and, which matters more, not before its left: a dialog
    // too wide to clear `keep` covers part of it.
    const int x = std::min(keep.right() + 1, available.right() + 1 - size.width());
    return {std::max(available.left(), x), top};
}

// Says where the window should go so that the dialog fits beside it. Empty if it fits already, or
// if both together are wider than the screen and moving would not help. On a screen 1920 wide, a
// window at 600 with width 1000 leaves no side for a dialog of 700; moved to the left edge, it
// leaves 920.
std::optional<QPoint> roomBeside(const QRect& window, QSize size, const QRect& available) {
    const bool right = window.right() + 1 + size.width() <= available.right() + 1;
    const bool left = window.left() - size.width() >= available.left();
    if (right || left || window.width() + size.width() > available.width())
        return std::nullopt;
    return QPoint(available.left(), window.top());
}

std::unique_ptr<QSettings> appSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("kolom"), QStringLiteral("jendela"));
}

void MainWindow::keepDialogSize() {
    if (dialog_)
        appSettings()->setValue(QStringLiteral("dialogBeban/size"), dialog_->size());
}

// The dialog, its connections and its place are made once, at the first opening; later calls only
// bring it to the front, where the user left it.
void MainWindow::openLoadDialog() {
    if (!dialog_) {
        dialog_ = new BebanDialog(loads_, this);
        // The view "Biaksial" follows the selected load.
        connect(dialog_->table()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &MainWindow::refreshBiaxialView);
        connect(dialog_, &BebanDialog::loadSelected, this, [this](int row) {
            // Choosing the same row again needs no drawing. For another row the choice is stored
            // in the document first, because the drawing methods read it from there.
            if (row == doc_->bebanDipilih())
                return;
            doc_->pilihBeban(row);
            // A biaxial list's diagram follows the chosen load's moment direction.
            if (arahDiagram_ && row >= 0 && row < loads_->rowCount())
                if (const std::optional<CekBiaksial> c = loads_->cekBiaksial(row);
                    c && arahMomen(c->Mux, c->Muy) != *arahDiagram_) {
                    redrawDiagram();
                    return;
                }
            // Only the ring moves: the diagram under it is shown again as it was, which with
            // many loads is much quicker than drawing it again.
            SurfaceWidget* area = form_->picture1();
            // The short way is valid only if nothing was drawn since the last ring: the number of
            // recorded operations must still be markedOps_. The picture from before the ring is
            // then put back and the new ring drawn. If the count differs or restoring fails,
            // everything is drawn again.
            if (unmarked_ && area->record().size() == markedOps_ && area->restore(*unmarked_))
                drawChosenLoad();
            else
                redrawDiagram();
        });
        // Beside the form, so that the loads chosen in the list can be seen on the diagram.
        if (const QScreen* screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
            QSize size = appSettings()->value(QStringLiteral("dialogBeban/size")).toSize();
            // No size has been kept yet, so the dialog is made wide enough for its columns.
            if (!size.isValid())
                size = QSize(dialog_->columnsWidth(), dialog_->height());
            dialog_->resize(size.boundedTo(available.size().shrunkBy(frame)));
            const QSize outer = dialog_->size().grownBy(frame);
            // A maximised or full-screen window is left where it is; the dialog then goes over it,
            // clear of the diagram if possible.
            if (!isMaximized() && !isFullScreen())
                if (const std::optional<QPoint> to = roomBeside(frameGeometry(), outer, available))
                    move(*to);
            const SurfaceWidget* diagram = form_->picture1();
            const QRect keep(diagram->mapToGlobal(QPoint(0, 0)), diagram->size());
            // Reads the window's frame again, since it may just have been moved to make room.
            dialog_->move(besidePlace(frameGeometry(), keep, outer, available));
        }
        connect(dialog_, &QDialog::finished, this, &MainWindow::keepDialogSize);
        dialog_->setQuestionHook(questionHook_);
        // Notes from saves made before the dialog existed could not be shown then, so they are
        // handed over now.
        showFileNote();
        dialog_->setResultNote(resultNote());
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void MainWindow::openBiaxialView() {
    if (!biaxial_) {
        biaxial_ = new BiaksialView(style_, this);
        // Its pictures are copied and saved as the diagram is.
        biaxial_->setPictureHooks([this](const Picture& pic) { form_->copyPictureOf(pic); },
                                  [this](const Picture& plain,
                                         const std::function<Picture()>& annotated,
                                         const QString& suggested) {
                                      form_->savePictureOf(plain, annotated, suggested);
                                  });
        connect(loads_, &BebanModel::dataChanged, biaxial_, [this] { refreshBiaxialView(); });
    }
    biaxial_->show();
    biaxial_->raise();
    biaxial_->activateWindow();
    // Comes after show, because refreshBiaxialView does nothing for a view that is not visible.
    refreshBiaxialView();
}

// Called from several signals, so it first makes sure that there is a visible view, a surface and
// a result, and leaves the view alone otherwise.
void MainWindow::refreshBiaxialView() {
    if (!biaxial_ || !biaxial_->isVisible() || !doc_->permukaan())
        return;
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!hasil)
        return;
    biaxial_->setHasil(*hasil);
    std::vector<Titik3D> points;
    for (int i = 0; i < loads_->rowCount(); ++i) {
        const std::optional<CekBeban>& c = loads_->check(i);
        const auto m = loads_->momen(i);
        if (c && m)
            points.push_back(Titik3D{c->Pu, m->first, m->second, c->aman});
    }
    std::optional<int> row;
    if (dialog_) {
        const QModelIndex current = dialog_->table()->currentIndex();
        // The table may show the list through a sorting or filtering proxy, where the row on the
        // screen is not the row in the list. Mapping back gives the row that the load model knows.
        const auto* view = qobject_cast<const QSortFilterProxyModel*>(dialog_->table()->model());
        if (current.isValid())
            row = view ? view->mapToSource(current).row() : current.row();
    }
    if (row && *row < loads_->rowCount() && loads_->check(*row) && loads_->momen(*row)) {
        auto m = *loads_->momen(*row);
        QString name = loads_->nama(*row);
        // A slender column's load is checked, and shown, with its magnified moments.
        const std::optional<PembesaranSumbu>& px = loads_->pembesaran(*row);
        const std::optional<PembesaranSumbu>& py = loads_->pembesaranY(*row);
        // The magnified moments are shown only if each axis that has a magnification is stable and
        // has an Mc. Without one for y, the entered My moment stays; if the condition fails, both
        // entered moments are shown.
        if (px && px->Mc && (!py || py->Mc) && px->stabil && (!py || py->stabil)) {
            m = {*px->Mc, py ? *py->Mc : m.second};
            name += QStringLiteral(" (momen diperbesar)");
        }
        biaxial_->tampilkan(doc_->permukaan(), name, loads_->check(*row)->Pu, m.first, m.second,
                            points);
    } else {
        // With no checked row selected, the view falls back to the form's own load, which has a
        // moment about one axis and therefore 0 for the other.
        biaxial_->tampilkan(doc_->permukaan(), QStringLiteral("Beban luar"), hasil->data.Pu,
                            hasil->data.Mu, 0, points);
    }
}

// Made anew at each opening, so that the fields start from the settings in force. The summary is
// worked with the data of the last result or, before there is one, with what is typed in the form.
void MainWindow::openKelangsinganDialog() {
    delete kelangsinganDialog_;
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    kelangsinganDialog_ = new KelangsinganDialog(
        doc_->kelangsingan(), hasil ? hasil->data : form_->record(), style_, this);
    // The summary is worked for the section the column has, whatever its shape.
    if (hasil)
        kelangsinganDialog_->setPenampang(hasil->section);
    connect(kelangsinganDialog_, &QDialog::accepted, this, [this] {
        if (const std::optional<Kelangsingan> s = kelangsinganDialog_->setelan())
            setKelangsingan(*s);
    });
    kelangsinganDialog_->open();
}

const Kelangsingan& MainWindow::kelangsingan() const {
    return doc_->kelangsingan();
}

void MainWindow::setKelangsingan(const Kelangsingan& setelan) {
    // The same settings again are written as before, but are nothing to undo.
    if (setelan == doc_->kelangsingan()) {
        terapkanKelangsingan(setelan);
        return;
    }
    // The command holds the settings before and after the change and one function that applies
    // either of them. As that function also writes kolom.ini, the file follows the settings.
    doc_->catat(perintahNilai(QStringLiteral("ubah kelangsingan"), doc_->kelangsingan(), setelan,
                              [this](const Kelangsingan& s) { terapkanKelangsingan(s); }));
}

// Works in three steps: moves a refused kolom.ini away, writes the settings against the known
// stamp, and puts into force what came out of it. The document is set before the status and the
// diagram are refreshed, since these read the settings from it.
void MainWindow::terapkanKelangsingan(const Kelangsingan& setelan) {
    // A file refused at start-up may hold more than the user fixed: keep it under another name.
    bool keep = true;
    if (refusedIni_) {
        const std::optional<MovedAside> moved =
            moveAsideDated(std::string(KOLOM_INI_FILE_NAME), "kolom.ditolak", ".ini");
        // If the old file cannot be moved, writing would destroy it, so `keep` turns the write
        // off. The settings then hold in the document alone, and refusedIni_ stays set so that the
        // next change tries again.
        if (moved && moved->failure) {
            keep = false;
            messageHook_(QStringLiteral("Kelangsingan"),
                         QStringLiteral("kolom.ini yang ditolak saat mulai tidak dapat "
                                        "dipindahkan (%1), jadi setelan tidak disimpan agar "
                                        "isinya tidak hilang; setelan berlaku sampai program "
                                        "ditutup.")
                             .arg(QString::fromStdString(moved->failure->reason)));
        } else {
            refusedIni_ = false;
            // The earlier stamp described the file that has been moved, so the next write needs
            // that of what now stands under the name.
            iniStamp_ = stampOf(doc_->folder() / KOLOM_INI_FILE_NAME);
            if (moved)
                messageHook_(QStringLiteral("Kelangsingan"),
                             QStringLiteral("Berkas kolom.ini yang ditolak saat mulai kini "
                                            "bernama \"%1\" di folder \"%2\"; setelan yang baru "
                                            "disimpan sebagai kolom.ini.")
                                 .arg(QString::fromStdString(moved->name), folderName()));
        }
    }
    // What is really put into force in the end: the given settings, those reloaded from a file
    // changed elsewhere, or the defaults if that file is refused.
    Kelangsingan berlaku = setelan;
    if (keep) {
        const std::filesystem::path path = doc_->folder() / KOLOM_INI_FILE_NAME;
        const std::optional<FileFailure> failure = writeKolomIni(path, setelan, iniStamp_);
        if (failure && failure->action == FileFailure::Action::Changed) {
            // Another program's settings are newer than those the dialog started from.
            const KolomIniRead ini = readKolomIni(path);
            iniStamp_ = ini.stamp;
            QString text = QStringLiteral("Berkas kolom.ini sudah diubah program lain sejak "
                                          "dibaca, jadi tidak ditimpa. ");
            if (ini.errors.empty()) {
                berlaku = ini.kelangsingan;
                text += QStringLiteral("Setelan kelangsingan dimuat ulang dari berkas itu; "
                                       "setelan dari dialog tidak disimpan.");
            } else {
                refusedIni_ = true;
                berlaku = Kelangsingan{};
                QStringList lines;
                for (const std::string& e : ini.errors)
                    lines << QString::fromStdString(e);
                text += QStringLiteral("Isinya kini ditolak, jadi kelangsingan tidak "
                                       "diperhitungkan:\n") +
                        lines.join('\n');
            }
            setStatusPart(StatusPart::Peringatan,
                          QStringLiteral("kolom.ini diubah program lain: setelan dimuat ulang"));
            messageHook_(QStringLiteral("Kelangsingan"), text);
        } else if (failure) {
            messageHook_(QStringLiteral("Kelangsingan"),
                         QString::fromStdString(failure->message()));
        } else {
            // Without the new stamp, the next write would take this window's own file for another
            // program's change.
            iniStamp_ = stampOf(path);
        }
    }
    doc_->setKelangsingan(berlaku);
    if (!form_->lastResult())
        return;
    showFormLoadStatus();
    refreshLoadStatus();
    redrawDiagram();
}

void MainWindow::openDesignDialog() {
    // The search lays bars out on the form's rectangle or on a circle's ring.
    const std::optional<Section>& chosen = form_->penampang();
    // A polygon has neither layout. A circle without bars is turned away as well, because the
    // request below measures the ring's distance from its first bar.
    if (chosen && (chosen->bentuk != Bentuk::Bulat || chosen->bars.empty())) {
        if (messageHook_)
            messageHook_(QStringLiteral("Pilih tulangan"),
                         QStringLiteral("Pilih tulangan hanya untuk penampang persegi dari "
                                        "isian dan penampang bulat; pilih Penampang \u2192 "
                                        "Persegi atau Bulat\u2026."));
        return;
    }
    if (!designDialog_) {
        designDialog_ = new RancangDialog(style_, this);
        // A search for a round section gives a whole new section; otherwise the layout goes into
        // the form's three fields. The request that was searched decides, not the section now in
        // the form, which may have changed since.
        connect(designDialog_, &RancangDialog::dipakai, this, [this](const TataTulangan& t) {
            const std::optional<PermintaanRancang>& searched = designDialog_->permintaan();
            if (searched && searched->bulat) {
                const PenampangBulat& c = *searched->bulat;
                form_->setPenampang(sectionBulat(c.D, c.selimut, t.dia, t.n, c.sengkang));
                return;
            }
            // As typed: each field's change handling marks the results stale. The three fields
            // are one edit.
            const std::pair<Field, QString> texts[] = {
                {Field::dia, QString::fromStdString(shortestText(t.dia))},
                {Field::nx, QString::number(t.nx)},
                {Field::ny, QString::number(t.ny)}};
            // If the fields already show this layout, there is nothing to change and no undo step
            // is made.
            if (std::all_of(std::begin(texts), std::end(texts), [this](const auto& p) {
                    return form_->textField(p.first)->text() == p.second;
                }))
                return;
            // Text still being typed is committed before the macro begins, so that it stays an
            // undo step of its own. The second commit must come before the macro ends, or the
            // three fields would fall outside it.
            form_->commitFields();
            doc_->undoStack()->beginMacro(QStringLiteral("pakai tulangan"));
            for (const auto& [f, text] : texts)
                form_->textField(f)->setText(text);
            form_->commitFields();
            doc_->undoStack()->endMacro();
        });
        // Keeps the request together with its outcome, because currentDesign can tell from the
        // request whether the design still fits the column.
        connect(designDialog_, &RancangDialog::selesai, this, [this] {
            design_ = std::make_unique<RancanganLaporan>(
                RancanganLaporan{*designDialog_->permintaan(), *designDialog_->hasil()});
        });
    }
    PermintaanRancang p;
    p.data = form_->record();
    if (chosen) {
        const Tulangan& first = chosen->bars.front();
        // The distance from the edge to the bar centres, worked back from the first bar: D = 500
        // and a bar at (0, 190) give 250 − 190 = 60. One bar is enough, as the bars of a round
        // section lie on one circle.
        p.bulat = PenampangBulat{chosen->D, chosen->D / 2 - std::hypot(first.x, first.y),
                                 chosen->sengkang};
    }
    p.beban = bebanRancang(loads_->loads());
    // Slenderness reads the form's rectangle.
    if (doc_->kelangsingan().aktif && !chosen)
        p.kelangsingan = doc_->kelangsingan();
    designDialog_->show();
    designDialog_->raise();
    designDialog_->activateWindow();
    designDialog_->mulai(std::move(p));
}

// Null unless the last finished search still answers the present case: a result for a rectangle,
// with the same data, loads and slenderness settings as were searched. The window keeps ownership,
// and the pointer ends when the next finished search replaces design_.
const RancanganLaporan* MainWindow::currentDesign() const {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!design_ || !hasil || hasil->section.bentuk != Bentuk::Persegi ||
        !rancanganBerlaku(design_->permintaan, hasil->data, bebanRancang(loads_->loads())))
        return nullptr;
    // The same slenderness settings, or none on both sides.
    const std::optional<Kelangsingan>& searched = design_->permintaan.kelangsingan;
    // With slenderness on, the search must have used equal settings; with it off, it must have
    // used none. Settings that differ while slenderness is off do not matter.
    if (doc_->kelangsingan().aktif ? !(searched && *searched == doc_->kelangsingan())
                                   : searched.has_value())
        return nullptr;
    return design_.get();
}

Kelangsingan MainWindow::kelangsinganBerlaku(const HasilHitung&) const {
    // Every shape is magnified with its own section's geometry.
    return doc_->kelangsingan();
}

void MainWindow::onRecalculated() {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    if (!hasil)
        return;
    // The list has checked its rows against the document's new results.
    refreshBiaxialView();

    showFormLoadStatus();
    // Cleared before showAturan, which would otherwise write the old note into the status line
    // once more.
    keptFactors_.clear();
    showAturan();
    refreshLoadStatus();
    drawListedLoads();
}

// Fills the status part of the load typed in the form, checked as a one-row list would be. A ratio
// without a value is shown as "di luar". If the check throws a Refusal, the text stays empty and
// the part disappears from the line.
void MainWindow::showFormLoadStatus() {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    const std::shared_ptr<const Pemeriksa> pemeriksa = doc_->pemeriksa();
    if (!hasil || !pemeriksa)
        return;
    QString text;
    try {
        auto ratio = [&](const std::optional<double>& v) {
            return v ? loads_->number(*v, 2) : QStringLiteral("di luar");
        };
        // A slender column's own load is magnified as the listed loads are, and checked as
        // a uniaxial list's load is.
        QString what = QStringLiteral("Beban luar");
        const Kelangsingan berlaku = kelangsinganBerlaku(*hasil);
        const HasilCek h =
            pemeriksa->dengan(berlaku.aktif ? std::optional(berlaku) : std::nullopt, false)
                .periksa(Load{"", hasil->data.Pu, hasil->data.Mu, 0});
        const CekBeban c = ringkasan(h);
        if (berlaku.aktif) {
            // The magnified moment is named only if there is a magnification, it is stable and it
            // has an Mc; in the other cases the label says that the column is not stable.
            const PembesaranBeban* m = h.pembesaran.get();
            what += m && m->stabil() && m->x.Mc
                        ? QStringLiteral(" (Mc = %1 kN·m)").arg(loads_->number(*m->x.Mc, 2))
                        : QStringLiteral(" (tidak stabil)");
        }
        text = what + QStringLiteral(": D/C radial ") + ratio(c.dcRadial) +
               QString::fromUtf8(" · aksial ") + ratio(c.dcAksial) + QString::fromUtf8(" — ") +
               (c.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN"));
    } catch (const Refusal&) {
        // The recalculation accepts only finite loads; nothing to show otherwise.
    }
    setStatusPart(StatusPart::Beban, text);
}

// A refused file has to be out of the way first, or this write would replace it. After a
// successful write the stamp is renewed; otherwise the window would take its own file for one
// changed by another program.
void MainWindow::saveList() {
    // A cell that is no number is saved as typed, so that nothing of the list is lost.
    if (moveRefusedFileAside()) {
        const std::filesystem::path path = doc_->folder() / BEBAN_FILE_NAME;
        const std::optional<FileFailure> failure =
            writeBebanFile(path, loads_->rowsForFile(), false, bebanStamp_);
        // Nothing was written. reloadChangedList sets and shows its own note, so this method ends
        // here and does not replace it.
        if (failure && failure->action == FileFailure::Action::Changed) {
            reloadChangedList();
            return;
        }
        fileNote_ = failure ? QString::fromStdString(failure->message()) : QString();
        if (!failure)
            bebanStamp_ = stampOf(path);
    } else if (!refusedFile_) {
        fileNote_.clear();
    }
    showFileNote();
}

void MainWindow::reloadChangedList() {
    const BebanRead read = readBebanFile(doc_->folder() / BEBAN_FILE_NAME);
    bebanStamp_ = read.stamp;
    QString text = QStringLiteral("Berkas beban.csv sudah diubah program lain sejak dibaca, jadi "
                                  "tidak ditimpa. ");
    // The file is usable if it has rows or no errors. `rows` is filled when some cells are bad and
    // then holds every line; a clean file comes in `loads`.
    if (!read.rows.empty() || read.errors.empty()) {
        loads_->setLoads(read.rows.empty() ? read.loads : read.rows);
        text += QStringLiteral("Daftar dimuat ulang dari berkas itu; perubahan terakhir di "
                               "jendela ini tidak disimpan.");
    } else {
        // Refused as it now is: the window's list stays, and is kept aside of it on saving.
        refusedFile_ = true;
        QStringList lines;
        for (const std::string& e : read.errors)
            lines << QString::fromStdString(e);
        text += QStringLiteral("Isinya kini ditolak, jadi daftar di jendela ini tetap; sebelum "
                               "disimpan, berkas itu dipindahkan ke "
                               "\"beban.ditolak-<tanggal>.csv\":\n") +
                lines.join('\n');
    }
    fileNote_ = QStringLiteral("beban.csv diubah program lain: daftar dimuat ulang.");
    showFileNote();
    setStatusPart(StatusPart::Peringatan,
                  QStringLiteral("beban.csv diubah program lain: daftar dimuat ulang"));
    messageHook_(QStringLiteral("Daftar beban"), text);
    refreshLoadStatus();
    redrawDiagram();
}

// Bad cells alone do not stop the loading: their lines come in with the cells marked, after a
// message. A missing file, or one with errors and no rows, leaves the list as it was.
void MainWindow::openListFile() {
    const QString name = fileNameHook_(false, QString::fromStdString(doc_->folder().string()));
    if (name.isEmpty())
        return;
    const BebanRead read = readBebanFile(std::filesystem::path(name.toStdString()));
    if (!read.exists || (read.rows.empty() && !read.errors.empty())) {
        QStringList lines;
        for (const std::string& e : read.errors)
            lines << QString::fromStdString(e);
        if (!read.exists)
            lines << QStringLiteral("Berkas \"%1\" tidak ditemukan.").arg(name);
        messageHook_(QStringLiteral("Buka daftar beban"),
                     QStringLiteral("Daftar beban tidak diubah:\n") + lines.join('\n'));
        return;
    }
    if (!read.cellErrors.empty()) {
        QStringList lines;
        for (const std::string& e : read.cellErrors)
            lines << QString::fromStdString(e);
        messageHook_(QStringLiteral("Buka daftar beban"),
                     QStringLiteral("Baris dengan sel yang bukan bilangan dimuat dan ditandai:\n") +
                         lines.join('\n'));
    }
    // The opened list is the folder's list from now on, saved as every edit of it is.
    loads_->bukaDaftar(read.rows.empty() ? read.loads : read.rows);
}

void MainWindow::saveListAs() {
    const QString name =
        fileNameHook_(true, QString::fromStdString((doc_->folder() / BEBAN_FILE_NAME).string()));
    if (name.isEmpty())
        return;
    const std::filesystem::path path(name.toStdString());
    // The folder's own list is written as every save of it is: never over another's change.
    const bool own = leadToSameFile(path, doc_->folder() / BEBAN_FILE_NAME);
    const std::optional<FileFailure> failure =
        writeBebanFile(path, loads_->rowsForFile(), false,
                       own ? std::optional<FileStamp>(bebanStamp_) : std::nullopt);
    // bebanStamp_ belongs to the folder's list, so it is renewed only when that file was written.
    // A copy saved elsewhere has no stamp to compare with and leaves it alone.
    if (failure && own && failure->action == FileFailure::Action::Changed)
        reloadChangedList();
    else if (failure)
        messageHook_(QStringLiteral("Simpan daftar beban"),
                     QString::fromStdString(failure->message()));
    else if (own)
        bebanStamp_ = stampOf(path);
}

// Empty if there is no such file, which callers take as nothing to move. Otherwise the file gets
// the stem, a hyphen and today's date in year-month-day order as its new name. The link itself is
// tested, so a link without a target is moved as well.
std::optional<MovedAside> MainWindow::moveAsideDated(const std::string& fileName,
                                                     std::string_view stem,
                                                     std::string_view extension) const {
    const std::filesystem::path path = doc_->folder() / fileName;
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    const std::string dated =
        std::string(stem) + "-" + QDate::currentDate().toString(Qt::ISODate).toStdString();
    return moveAside(path, dated, extension);
}

// The folder may be given in relative form, such as "."; the messages need the full path.
// Normalising works on the text alone: /a/b/../c becomes /a/c.
QString MainWindow::folderName() const {
    std::error_code ec;
    return QString::fromStdString(
        std::filesystem::absolute(doc_->folder(), ec).lexically_normal().string());
}

// Returns whether beban.csv may now be written. This is so if nothing was refused, if the refused
// file has gone meanwhile, or once it has been moved; only then is the flag cleared.
bool MainWindow::moveRefusedFileAside() {
    if (!refusedFile_)
        return true;
    const std::optional<MovedAside> moved =
        moveAsideDated(std::string(BEBAN_FILE_NAME), "beban.ditolak", ".csv");
    if (!moved) {
        refusedFile_ = false;
        return true;
    }
    // refusedFile_ stays set, so each later save tries to move the file again before it writes.
    if (moved->failure) {
        fileNote_ = QStringLiteral("beban.csv yang ditolak saat mulai tidak dapat dipindahkan "
                                   "(%1), jadi daftar tidak disimpan agar isinya tidak hilang.")
                        .arg(QString::fromStdString(moved->failure->reason));
        return false;
    }
    refusedFile_ = false;
    // The old stamp described the file that now has another name and must not be compared with the
    // new one.
    bebanStamp_ = FileStamp{};
    const QString name = QString::fromStdString(moved->name);
    movedNote_ =
        QStringLiteral("beban.csv yang ditolak saat mulai disimpan sebagai \"%1\".").arg(name);
    messageHook_(QStringLiteral("Daftar beban"),
                 QStringLiteral("Berkas beban.csv yang ditolak saat mulai kini bernama \"%1\" "
                                "di folder \"%2\"; daftar yang baru disimpan sebagai beban.csv.")
                     .arg(name, folderName()));
    return true;
}

// Joins the note on a moved file and the one on the last save, each on its own line. Without a
// dialog nothing happens; openLoadDialog calls this again when it makes one.
void MainWindow::showFileNote() {
    if (!dialog_)
        return;
    QStringList notes;
    for (const QString& n : {movedNote_, fileNote_})
        if (!n.isEmpty())
            notes << n;
    dialog_->setFileNote(notes.join('\n'));
}

// Saving comes first, because refreshLoadStatus reads fileNote_ to say whether the list was
// written.
void MainWindow::onListChanged() {
    saveList();
    refreshLoadStatus();
    // The diagram is drawn again only while it shows the last recalculation.
    redrawDiagram();
}

// Clears the moment direction first, so that a list that is no longer biaxial is not placed by an
// old one. If drawBiaxialLoads finds no load to draw, the loads are drawn on the ordinary diagram
// after all.
void MainWindow::drawListedLoads() {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    arahDiagram_.reset();
    if (!hasil)
        return;
    if (loads_->biaksial() && doc_->permukaan() && drawBiaxialLoads())
        return;
    std::vector<TandaBeban> marks;
    marks.reserve(static_cast<std::size_t>(loads_->rowCount()));
    std::vector<CekBeban> checks; // those of the list, against the design boundary
    checks.reserve(marks.capacity());
    std::vector<GarisPembesaran> lines;
    for (int i = 0; i < loads_->rowCount(); ++i) {
        const std::optional<CekBeban>& c = loads_->check(i);
        if (!c)
            continue;
        marks.push_back(TandaBeban{c->Pu, c->Mu, c->aman, loads_->nama(i).toStdString()});
        checks.push_back(*c);
        if (const std::optional<PembesaranSumbu>& p = loads_->pembesaran(i))
            if (const auto g = garisPembesaran(
                    c->Pu, *p, loads_->pembesaranY(i) ? &*loads_->pembesaranY(i) : nullptr))
                lines.push_back(*g);
    }
    // With loads the whole diagram is drawn again: its frame and its boundary follow them.
    if (!marks.empty() && doc_->kurva())
        Plot_KurvaBeban(*form_->picture1(), *hasil, *doc_->kurva(), marks, &checks);
    Plot_Pembesaran(*form_->picture1(), *hasil, lines);
    // Taken after the loads and before the ring, so that another choice in the list can start from
    // this picture.
    unmarked_ = form_->picture1()->shot();
    drawChosenLoad();
}

// Draws the diagram for one moment direction, that of the chosen load or, without one, of the
// governing load. Returns false without drawing if no row has a biaxial check. The three lists
// share one index, and `rows` leads back to the row in the load list.
bool MainWindow::drawBiaxialLoads() {
    std::vector<CekBiaksial> checks;
    std::vector<std::string> names;
    std::vector<int> rows;
    for (int i = 0; i < loads_->rowCount(); ++i)
        if (loads_->check(i))
            if (const std::optional<CekBiaksial> c = loads_->cekBiaksial(i)) {
                checks.push_back(*c);
                names.push_back(loads_->nama(i).toStdString());
                rows.push_back(i);
            }
    if (checks.empty())
        return false;
    // An index into `checks` and not a row: with checked rows 0, 2 and 5, the chosen row 2 gives
    // 1. A chosen row that has no check is not found, and the governing load stays.
    std::size_t chosen = bebanPenentu(checks);
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k] == doc_->bebanDipilih())
            chosen = k;
    const double alpha = arahMomen(checks[chosen].Mux, checks[chosen].Muy);
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    const DiagramArah drawn = Plot_KurvaArah(*form_->picture1(), *doc_->permukaan(), alpha, checks,
                                             &names, names[chosen], style_);
    arahCatatan_ = keteranganArah(drawn, names[chosen], style_);
    // The joins of the magnified loads the diagram marks.
    std::vector<GarisPembesaran> lines;
    // Loads that do not lie in the drawn direction have no mark on this diagram, so they get no
    // join either.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (padaArah(checks[k], alpha))
            if (const std::optional<PembesaranSumbu>& p = loads_->pembesaran(rows[k]))
                if (const auto g = garisPembesaran(
                        checks[k].Pu, *p,
                        loads_->pembesaranY(rows[k]) ? &*loads_->pembesaranY(rows[k]) : nullptr))
                    lines.push_back(*g);
    if (hasil)
        Plot_Pembesaran(*form_->picture1(), *hasil, lines);
    // Set before the ring is drawn, since drawChosenLoad needs the direction to place it.
    arahDiagram_ = alpha;
    unmarked_ = form_->picture1()->shot();
    drawChosenLoad();
    return true;
}

// Puts the ring on the chosen load, if there is one and it has a check. On each way out markedOps_
// takes the number of recorded operations, even when no ring was drawn, so that the quick change
// of the ring stays possible.
void MainWindow::drawChosenLoad() {
    SurfaceWidget* area = form_->picture1();
    if (doc_->bebanDipilih() >= 0 && doc_->bebanDipilih() < loads_->rowCount())
        if (const std::optional<CekBeban>& c = loads_->check(doc_->bebanDipilih())) {
            const SurfaceState& st = area->record().state();
            QString name = loads_->nama(doc_->bebanDipilih());
            // A name with line breaks or tabs would break up the label at the ring; each run of
            // them becomes one space.
            name.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
            TandaBeban at{c->Pu, c->Mu, c->aman, {}};
            if (arahDiagram_ && doc_->permukaan())
                if (const std::optional<CekBiaksial> b =
                        loads_->cekBiaksial(doc_->bebanDipilih())) {
                    // The chosen load does not belong to the direction drawn, so there is no point
                    // on this diagram to ring.
                    if (!padaArah(*b, *arahDiagram_)) {
                        markedOps_ = area->record().size();
                        return;
                    }
                    // On a diagram for one direction the mark stands where tempatPadaGaris puts
                    // the load along the meridian, so the ring takes that place instead of Pu and
                    // Mu.
                    const TitikMeridian p =
                        tempatPadaGaris(doc_->permukaan()->meridian(*arahDiagram_), *b);
                    at.Pu = p.P;
                    at.Mu = p.M;
                }
            // The scale comes from the recorded drawing, so the ring fits the axes as they were
            // last set.
            Plot_Sorotan(*area, SkalaPlot{st.x1, st.y1, st.x2, st.y2}, at, name.toStdString());
        }
    markedOps_ = area->record().size();
}

// The button's caption tells whether the picture still shows the last calculation; if not, it is
// left alone. The curve is drawn before the loads, which go on top of it.
void MainWindow::redrawDiagram() {
    if (form_->lastResult() && form_->command1()->text() == QString::fromUtf8(CAPTION_FRESH)) {
        Plot_KurvaINT(*form_->picture1(), *form_->lastResult());
        drawListedLoads();
    }
}

// Finds the load mark nearest to a pixel, or −1 if none is near enough. Marks are placed as on the
// drawing and then scaled to pixels: with x1 = 0, x2 = 200 and a width of 400, M = 50 stands at x
// = 100.
int MainWindow::loadAt(QPoint pixel) const {
    const SurfaceWidget* area = form_->picture1();
    const SurfaceState& st = area->record().state();
    const QSize size = area->logicalSize();
    // A scale without extent, as before anything is drawn, would divide by zero below.
    if (st.x2 == st.x1 || st.y2 == st.y1)
        return -1;
    constexpr double NEAR = 6; // pixels
    int best = -1;
    double bestDistance = NEAR * NEAR;
    // A biaxial list's diagram marks the loads of its direction, where they agree with it.
    std::vector<TitikMeridian> line;
    // Worked once before the loop, as all the loads share this direction.
    if (arahDiagram_ && doc_->permukaan())
        line = doc_->permukaan()->meridian(*arahDiagram_);
    for (int i = 0; i < loads_->rowCount(); ++i) {
        const std::optional<CekBeban>& c = loads_->check(i);
        if (!c)
            continue;
        double M = std::fabs(c->Mu);
        double P = c->Pu;
        if (arahDiagram_ && doc_->permukaan())
            if (const std::optional<CekBiaksial> b = loads_->cekBiaksial(i)) {
                if (!padaArah(*b, *arahDiagram_))
                    continue;
                const TitikMeridian at = tempatPadaGaris(line, *b);
                M = at.M;
                P = at.P;
            }
        const double x = (M - st.x1) / (st.x2 - st.x1) * size.width();
        const double y = (P - st.y1) / (st.y2 - st.y1) * size.height();
        const double d = (x - pixel.x()) * (x - pixel.x()) + (y - pixel.y()) * (y - pixel.y());
        // Squared distances are compared, which saves the root: 3 pixels across and 4 down give
        // 25, within the 36 allowed. With "<=" the later row wins where two marks coincide.
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Handles the tooltip requests of the diagram and leaves all other events to the base class. True
// is returned also when no load is near, so that the request goes no further.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_->picture1() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const SurfaceWidget* area = form_->picture1();
        const bool fresh =
            form_->lastResult() && form_->command1()->text() == QString::fromUtf8(CAPTION_FRESH);
        // loadAt counts from the corner of the drawing, while the event counts from that of the
        // widget, so the offset of the contents is taken off. A diagram that no longer shows the
        // last result gives no row and thus no tooltip.
        const int row = fresh ? loadAt(help->pos() - area->contentsRect().topLeft()) : -1;
        if (row < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const CekBeban& c = *loads_->check(row);
        auto ratio = [&](const std::optional<double>& v) {
            return v ? loads_->number(*v, 4) : QStringLiteral("di luar");
        };
        const QString text =
            QStringLiteral("%1\nPu %2 kN, Mu %3 kN\u00B7m\nD/C radial %4 \u00B7 D/C aksial %5 "
                           "\u2014 %6")
                .arg(loads_->nama(row), loads_->number(c.Pu, 2), loads_->number(c.Mu, 2),
                     ratio(c.dcRadial), ratio(c.dcAksial),
                     c.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN"));
        QToolTip::showText(help->globalPos(), text, form_->picture1());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Called when the background check of the loads starts or ends. While it runs, only the progress
// and the status line follow; the diagram and the biaxial view are drawn once at its end, whether
// it was finished or cancelled.
void MainWindow::onChecksChanged() {
    const bool checking = loads_->sedangMemeriksa();
    checkProgress_->setVisible(checking);
    checkCancel_->setVisible(checking);
    if (checking)
        checkPoll_->start();
    else
        checkPoll_->stop();
    showCheckProgress();
    refreshLoadStatus();
    if (!checking) {
        redrawDiagram();
        refreshBiaxialView();
    }
}

void MainWindow::showCheckProgress() {
    const auto [done, total] = loads_->kemajuanPemeriksaan();
    // A range from 0 to 0 would make the bar show a busy state, so the maximum is at least 1.
    checkProgress_->setRange(0, static_cast<int>(std::max<std::size_t>(total, 1)));
    checkProgress_->setValue(static_cast<int>(done));
}

// The unsafe loads are counted among the checked rows, but set against the number of all rows, so
// "3/10" may include rows still unchecked; these are counted separately at the end. A missing
// radial ratio is shown as "di luar".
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
            // The status line may be as narrow as the form: a long name is shortened.
            QString name = loads_->nama(*worst);
            // A name of more than 12 characters keeps its first 11 and the ellipsis, 12 in all.
            if (name.size() > 12)
                name = name.left(11) + QString::fromUtf8("…");
            // The name is filled in by an arg of its own, apart from the counts, so that a "%1"
            // within a load's name is not replaced by a number.
            text = QStringLiteral("Terburuk \"%1\" ").arg(name) +
                   (c.dcRadial ? loads_->number(*c.dcRadial, 2) : QStringLiteral("di luar")) +
                   QString::fromUtf8(" · %1/%2 tidak aman").arg(unsafe).arg(n);
        } else {
            text = QStringLiteral("Daftar beban: %1").arg(n);
        }
        if (loads_->badCellCount() > 0)
            text += QString::fromUtf8(" · %1 sel salah").arg(loads_->badCellCount());
        if (const int open = loads_->belumDiperiksa(); open > 0)
            text += loads_->sedangMemeriksa()
                        ? QString::fromUtf8(" · memeriksa %1 beban biaksial…").arg(open)
                        : QString::fromUtf8(" · %1 belum diperiksa (dibatalkan)").arg(open);
    }
    // Also shown for an empty list, as emptying the list is a change that can fail to be saved.
    if (!fileNote_.isEmpty())
        text += (text.isEmpty() ? QString() : QString::fromUtf8(" · ")) +
                QStringLiteral("beban.csv tidak tersimpan");
    setStatusPart(StatusPart::Daftar, text);
}

// Each part is kept on its own, at the index of its enum value, so one can change without the
// others being worked out again.
void MainWindow::setStatusPart(StatusPart part, const QString& text) {
    parts_[static_cast<std::size_t>(part)] = text;
    refreshStatus();
}

QString MainWindow::statusPart(StatusPart part) const {
    return parts_[static_cast<std::size_t>(part)];
}

QString MainWindow::statusText() const {
    return status_->fullText();
}

// The text as shortened to the present width; statusText gives the whole of it.
QString MainWindow::shownStatusText() const {
    return status_->text();
}

// Compares the inputs themselves, so the ratios count as current again once the old values are
// typed back. Without a result nothing is old.
bool MainWindow::ratiosOld() const {
    const std::optional<HasilHitung>& hasil = form_->lastResult();
    // The button's caption also asks after the notation drawing, whose ratios still hold.
    return hasil && !(form_->record() == hasil->data);
}

// The mark for old ratios is added here and not stored in parts_, so it goes away by itself when
// the inputs match the result again. Only the two parts that show ratios get it. Empty parts are
// skipped, which keeps separators from standing side by side.
void MainWindow::refreshStatus() {
    const bool old = ratiosOld();
    QStringList shown;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const QString& p = parts_[i];
        if (p.isEmpty())
            continue;
        const auto part = static_cast<StatusPart>(i);
        if (old && (part == StatusPart::Beban || part == StatusPart::Daftar))
            shown << QString::fromUtf8(STATUS_OLD) + p;
        else
            shown << p;
    }
    status_->setFullText(shown.join(QString::fromUtf8(STATUS_SEPARATOR)));
    // A line too long for the window is shortened; the tooltip holds all of it.
    status_->setToolTip(shown.join(QStringLiteral("\n")));
}

} // namespace kolom
