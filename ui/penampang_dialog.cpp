/*
 * Two dialogs that turn typed numbers into a Section: one for a round section from four fields,
 * one for a polygon from a table of corners and a table of bars. In both, periksa() reads the
 * widgets afresh and gives either a section or a list of problems, and refresh() shows the outcome
 * and switches the OK button after each change. The polygon tables can also be filled from pasted
 * spreadsheet text or from a named entry of a CSV file; both ways replace whole tables. While they
 * are being filled, filling_ holds refresh() back, and pasteProblems_ keeps the messages of a
 * refused paste or file until the next load.
 */
#include "ui/penampang_dialog.h"

#include "engine/plain_number.h"
#include "storage/beban_file.h"
#include "storage/field_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kolom {

namespace {

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// Also takes off '\r', so lines ending in "\r\n" read like those ending in "\n". The result is a
// view into the caller's text and must not outlive it.
std::string_view trimmedView(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

QLabel* noteLabel(QWidget* parent, const char* name, const char* colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Messages quote what was typed, pasted or read, so they must not be taken for rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromUtf8(colour)));
    l->setVisible(false);
    return l;
}

// The order of the items is a rule: index 0 is Ikat and 1 is Spiral, and both sengkangOf and
// PenampangPoligonDialog::isiDari rely on it. The index is set before a caller connects the change
// signal, so building the box triggers no check.
QComboBox* sengkangCombo(QWidget* parent, Sengkang s) {
    auto* c = new QComboBox(parent);
    c->setObjectName("comboSengkang");
    c->addItem(QStringLiteral("Ikat"));
    c->addItem(QStringLiteral("Spiral"));
    c->setCurrentIndex(s == Sengkang::Spiral ? 1 : 0);
    return c;
}

Sengkang sengkangOf(const QComboBox* c) {
    return c->currentIndex() == 1 ? Sengkang::Spiral : Sengkang::Ikat;
}

// Returns the OK button, whose enabled state the caller controls, and hands the whole box back
// through `buttons` for the layout.
QPushButton* okButton(QDialog* d, QDialogButtonBox*& buttons) {
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName("buttonOk");
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Batal"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("buttonBatal");
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return ok;
}

// Problems block OK, warnings do not. Warnings are worked out only for a complete section, so they
// vanish as soon as an input becomes unreadable.
void showNotes(QLabel* masalah, QLabel* peringatan, QPushButton* ok, const QStringList& problems,
               const std::optional<Section>& s) {
    masalah->setText(problems.join('\n'));
    masalah->setVisible(!problems.isEmpty());
    QStringList warnings;
    if (s)
        for (const std::string& w : peringatanPenampang(*s))
            warnings << QStringLiteral("Peringatan: ") + fromStd(w);
    peringatan->setText(warnings.join('\n'));
    peringatan->setVisible(!warnings.isEmpty());
    ok->setEnabled(problems.isEmpty() && s.has_value());
}

QString textOf(double v, char decimal) {
    std::string t = shortestText(v);
    // The fields are read back with the same decimal symbol, so a number written here must use it:
    // 12.5 becomes "12,5" when the symbol is a comma.
    std::replace(t.begin(), t.end(), '.', decimal);
    return fromStd(t);
}

} // namespace

// Splits pasted text into rows of exactly `columns` numbers. Problems are gathered over all lines
// instead of stopping at the first. If masalah is empty there is at least one row; if it is not,
// rows may still hold the lines that could be read, so a caller must look at masalah first.
Tempelan bacaTempelan(std::string_view text, int columns) {
    Tempelan out;
    char sep = ',';
    // One separator is chosen for the whole text: a tab wins over a semicolon, and a semicolon
    // over a comma. "1,5;2" is therefore split at ';' into 1.5 and 2, while "1.5,2" is split at
    // ',' into the same two numbers.
    if (text.find('\t') != std::string_view::npos)
        sep = '\t';
    else if (text.find(';') != std::string_view::npos)
        sep = ';';
    // A comma that does not part the cells is a decimal comma.
    const char decimal = sep == ',' ? '.' : ',';
    std::size_t lineNo = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a newline `end` is npos, and end + 1 would wrap to 0 and return the same text
        // for ever; the empty view ends the loop instead.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the pasted text, with blank and heading lines included.
        ++lineNo;
        if (trimmedView(line).empty())
            continue;
        std::vector<std::string_view> cells;
        for (;;) {
            const std::size_t at = line.find(sep);
            // The part after the last separator is a cell too, even if empty: "1;2;" gives "1",
            // "2" and "". With two columns the loop below drops that empty third cell.
            cells.push_back(trimmedView(line.substr(0, at)));
            if (at == std::string_view::npos)
                break;
            line.remove_prefix(at + 1);
        }
        // Spreadsheets leave empty cells after the last column.
        while (cells.size() > static_cast<std::size_t>(columns) && cells.back().empty())
            cells.pop_back();
        // Only the first line that is not blank can be a heading, and only if none of its cells is
        // a number. "x;y" is skipped, while "0;y" counts as data and its second cell is reported.
        const bool heading =
            first && std::none_of(cells.begin(), cells.end(), [&](std::string_view c) {
                return parseLoadNumber(c, decimal).has_value();
            });
        first = false;
        if (heading)
            continue;
        const QString where = QStringLiteral("baris %1").arg(lineNo);
        // A line of the wrong length is reported once as a whole, as its cells cannot be matched
        // to columns.
        if (cells.size() != static_cast<std::size_t>(columns)) {
            out.masalah
                << where +
                       QStringLiteral(": %1 sel; harus %2 bilangan").arg(cells.size()).arg(columns);
            continue;
        }
        std::vector<double> row;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Each bad cell gets its own message, with its column counted from 1. The code relies
            // on loadNumberProblem giving a text whenever parseLoadNumber gives no number.
            const std::optional<double> v = parseLoadNumber(cells[k], decimal);
            if (!v)
                out.masalah << where + QStringLiteral(", kolom %1: ").arg(k + 1) +
                                   fromStd(*loadNumberProblem(cells[k], decimal));
            else
                row.push_back(*v);
        }
        // A row with an unreadable cell is shorter than its cells and is left out, so that no
        // number can slide into another column.
        if (row.size() == cells.size())
            out.rows.push_back(std::move(row));
    }
    // Empty text or a heading alone causes no problem above, so it is reported here; otherwise an
    // empty table would look like a good paste.
    if (out.masalah.isEmpty() && out.rows.empty())
        out.masalah << QStringLiteral("tidak ada baris bilangan untuk ditempel");
    return out;
}

// ---- the circle ---------------------------------------------------------------

PenampangBulatDialog::PenampangBulatDialog(const std::optional<Section>& awal,
                                           NumberStyle screenStyle, QWidget* parent)
    : QDialog(parent), style_(std::move(screenStyle)) {
    setObjectName("dialogPenampangBulat");
    setWindowTitle(QStringLiteral("Penampang bulat"));
    // A decimal symbol that is not exactly one char long is not taken over, and decimal_ keeps its
    // initial value.
    if (style_.decimalSymbol.size() == 1)
        decimal_ = style_.decimalSymbol[0];
    double D = 600, selimut = 60, dia = 22, n = 8;
    Sengkang sengkang = Sengkang::Ikat;
    // An existing section fills the fields only if it is round and has bars, since the first bar
    // is read below; in other cases the values above stay.
    if (awal && awal->bentuk == Bentuk::Bulat && !awal->bars.empty()) {
        D = awal->D;
        const Tulangan& t = awal->bars.front();
        // The cover is not stored but worked out from the first bar, which stands for the whole
        // ring: with D = 600 and a bar at (240, 0) it is 300 - 240 = 60.
        selimut = D / 2 - std::hypot(t.x, t.y);
        dia = t.dia;
        n = static_cast<double>(awal->bars.size());
        sengkang = awal->sengkang;
    }
    auto edit = [&](const char* name, double v) {
        // The text goes in through the constructor, before the signal is connected. Otherwise the
        // first field would call refresh() while the other fields are still null.
        auto* e = new QLineEdit(textOf(v, decimal_), this);
        e->setObjectName(name);
        connect(e, &QLineEdit::textChanged, this, &PenampangBulatDialog::refresh);
        return e;
    };
    D_ = edit("editD", D);
    selimut_ = edit("editSelimut", selimut);
    dia_ = edit("editDia", dia);
    n_ = edit("editN", n);
    sengkang_ = sengkangCombo(this, sengkang);
    connect(sengkang_, &QComboBox::currentIndexChanged, this, &PenampangBulatDialog::refresh);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("D (mm)"), D_);
    form->addRow(QStringLiteral("Selimut ke pusat tulangan (mm)"), selimut_);
    form->addRow(QStringLiteral("dia (mm)"), dia_);
    form->addRow(QStringLiteral("n (batang)"), n_);
    form->addRow(QStringLiteral("Sengkang"), sengkang_);
    auto* note = new QLabel(
        QStringLiteral("Tulangan pertama pada sumbu +x, yang lain berlawanan arah jarum jam "
                       "dengan jarak sudut sama. fc dan fy diambil dari isian."),
        this);
    note->setWordWrap(true);
    masalah_ = noteLabel(this, "labelMasalah", "#b00000");
    peringatan_ = noteLabel(this, "labelPeringatan", "#805000");
    QDialogButtonBox* buttons = nullptr;
    ok_ = okButton(this, buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(masalah_);
    layout->addWidget(peringatan_);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    // Must come last: it reads the four fields and the box, and writes to both labels and the OK
    // button.
    refresh();
}

PenampangBulatDialog::~PenampangBulatDialog() = default;

// Checks in stages: numbers first, then the range of each, then the cover against D and dia, then
// the bars of the built section. Each stage needs the values of the one before, hence the early
// returns; within a stage the messages are collected together.
PenampangBulatDialog::Hasil PenampangBulatDialog::periksa() const {
    Hasil h;
    // Text whose separator may mean thousands is refused even where it could be parsed.
    // loadNumberProblem may then have nothing to say about it, and the fallback message asks for
    // the number without a thousands separator.
    auto value = [&](const QLineEdit* e, const QString& name) -> std::optional<double> {
        const std::string t = e->text().toStdString();
        const std::optional<double> v =
            titikRibuanMeragukan(t, style_) ? std::nullopt : parseLoadNumber(t, decimal_);
        if (!v)
            h.masalah << name + QStringLiteral(": ") +
                             fromStd(loadNumberProblem(t, decimal_)
                                         .value_or("\"" + t +
                                                   "\" bisa berarti ribuan; tulis "
                                                   "tanpa pemisah ribuan"));
        return v;
    };
    const std::optional<double> D = value(D_, QStringLiteral("D"));
    const std::optional<double> selimut = value(selimut_, QStringLiteral("Selimut"));
    const std::optional<double> dia = value(dia_, QStringLiteral("dia"));
    const std::optional<double> n = value(n_, QStringLiteral("n"));
    // Written as !(D > 0) instead of D <= 0, so that a NaN is refused too.
    if (D && !(*D > 0))
        h.masalah << QStringLiteral("D: harus lebih dari 0 mm");
    if (dia && !(*dia > 0))
        h.masalah << QStringLiteral("dia: harus lebih dari 0 mm");
    // As many bars as the section table takes, which keeps a typed count from building a
    // huge section.
    if (n && !(*n >= 3 && *n <= static_cast<double>(MAX_BATANG) && std::floor(*n) == *n))
        h.masalah << QStringLiteral("n: harus bilangan bulat dari 3 sampai %1").arg(MAX_BATANG);
    // An unreadable field has left a message by now, so past this point all four values are
    // present and may be dereferenced.
    if (!h.masalah.isEmpty())
        return h;
    // The ring must keep each bar whole inside the face and leave it a radius to stand on.
    if (!(*selimut >= *dia / 2 && *selimut < *D / 2)) {
        // With D = 600 and dia = 22 the message names 11 and 300 mm: a cover of 11 is accepted,
        // 300 is not, as the ring would then have radius 0.
        h.masalah << QStringLiteral("Selimut: jarak dari muka ke pusat tulangan harus paling "
                                    "sedikit dia/2 = %1 mm dan kurang dari D/2 = %2 mm")
                         .arg(textOf(*dia / 2, decimal_), textOf(*D / 2, decimal_));
        return h;
    }
    // n was checked to be whole and within range, so the cast to int loses nothing.
    Section s = sectionBulat(*D, *selimut, *dia, static_cast<int>(*n), sengkangOf(sengkang_));
    for (const std::string& m : periksaBatang(s))
        h.masalah << fromStd(m);
    // The section is handed out only when periksaBatang has no complaint, so a Hasil never carries
    // both a section and problems.
    if (h.masalah.isEmpty())
        h.section = std::move(s);
    return h;
}

// Worked out from the fields at each call, not remembered, so it matches what they show now; empty
// while there is any problem.
std::optional<Section> PenampangBulatDialog::penampang() const {
    return periksa().section;
}

QStringList PenampangBulatDialog::masalah() const {
    return periksa().masalah;
}

void PenampangBulatDialog::refresh() {
    const Hasil h = periksa();
    showNotes(masalah_, peringatan_, ok_, h.masalah, h.section);
}

// ---- the polygon --------------------------------------------------------------

PenampangPoligonDialog::PenampangPoligonDialog(const std::optional<Section>& awal,
                                               NumberStyle screenStyle,
                                               std::filesystem::path folder, QWidget* parent)
    : QDialog(parent), style_(std::move(screenStyle)), folder_(std::move(folder)) {
    setObjectName("dialogPenampangPoligon");
    setWindowTitle(QStringLiteral("Penampang poligon"));
    if (style_.decimalSymbol.size() == 1)
        decimal_ = style_.decimalSymbol[0];
    auto table = [&](const char* name, const QStringList& heads) {
        auto* t = new QTableWidget(0, static_cast<int>(heads.size()), this);
        t->setObjectName(name);
        t->setHorizontalHeaderLabels(heads);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // Filling a table fires these signals once per row and cell; filling_ keeps the check from
        // running on a half-filled table. The tables start with no rows, so nothing fires before
        // the rest of the dialog has been built.
        const auto changed = [this] {
            if (!filling_)
                refresh();
        };
        connect(t, &QTableWidget::itemChanged, this, changed);
        // itemChanged tells only about cells, so rows added or removed by the buttons need the
        // signals of the model.
        connect(t->model(), &QAbstractItemModel::rowsInserted, this, changed);
        connect(t->model(), &QAbstractItemModel::rowsRemoved, this, changed);
        return t;
    };
    titik_ = table("tableTitik", {QStringLiteral("x (mm)"), QStringLiteral("y (mm)")});
    batang_ = table("tableBatang", {QStringLiteral("x (mm)"), QStringLiteral("y (mm)"),
                                    QStringLiteral("dia (mm)")});
    sengkang_ = sengkangCombo(this, awal ? awal->sengkang : Sengkang::Ikat);
    connect(sengkang_, &QComboBox::currentIndexChanged, this, &PenampangPoligonDialog::refresh);

    auto group = [&](const QString& title, QTableWidget* t, const char* pasteName,
                     bool (PenampangPoligonDialog::*paste)(const QString&)) {
        // The paste function comes in as a member pointer, which lets one builder serve both
        // tables.
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        v->addWidget(t);
        auto* row = new QHBoxLayout;
        auto* tempel = new QPushButton(QStringLiteral("Tempel dari spreadsheet"), box);
        tempel->setObjectName(pasteName);
        // The clipboard is read at the click. The bool result is not needed here, because the
        // paste function shows its own problems.
        connect(tempel, &QPushButton::clicked, this,
                [this, paste] { (this->*paste)(QApplication::clipboard()->text()); });
        auto* tambah = new QPushButton(QStringLiteral("Tambah baris"), box);
        // A new row has no items yet; periksa() takes missing items as empty cells and passes over
        // the row until something is typed.
        connect(tambah, &QPushButton::clicked, this, [t] { t->insertRow(t->rowCount()); });
        auto* hapus = new QPushButton(QStringLiteral("Hapus baris"), box);
        connect(hapus, &QPushButton::clicked, this, [this, t] {
            // Without a current row the last one goes: 6 rows give index 5. An empty table gives
            // -1 and nothing is removed.
            const int r = t->currentRow() >= 0 ? t->currentRow() : t->rowCount() - 1;
            if (r >= 0)
                t->removeRow(r);
        });
        row->addWidget(tempel);
        row->addWidget(tambah);
        row->addWidget(hapus);
        row->addStretch();
        v->addLayout(row);
        return box;
    };
    auto* tables = new QHBoxLayout;
    tables->addWidget(group(QStringLiteral("Titik sudut"), titik_, "buttonTempelTitik",
                            &PenampangPoligonDialog::tempelTitik));
    tables->addWidget(group(QStringLiteral("Tulangan"), batang_, "buttonTempelBatang",
                            &PenampangPoligonDialog::tempelBatang));
    bacaTabel_ = new QPushButton(QStringLiteral("Baca penampang.csv"), this);
    bacaTabel_->setObjectName("buttonBacaTabel");
    connect(bacaTabel_, &QPushButton::clicked, this, [this] { bacaDaftar(); });
    nama_ = new QComboBox(this);
    nama_->setObjectName("comboNama");
    nama_->setEnabled(false);
    nama_->setMinimumContentsLength(16);
    // `activated` fires only on a choice by the user, so setting the text in pakaiNama does not
    // call it again. It also fires when the item already shown is picked, which matters because
    // the first name is current right after the list is filled.
    connect(nama_, &QComboBox::activated, this, [this](int i) { pakaiNama(nama_->itemText(i)); });
    auto* fromTable = new QHBoxLayout;
    fromTable->addWidget(bacaTabel_);
    fromTable->addWidget(nama_);
    fromTable->addStretch();
    sumber_ = noteLabel(this, "labelSumber", "#305030");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dari tabel"), fromTable);
    form->addRow(QStringLiteral("Sengkang"), sengkang_);
    auto* note = new QLabel(
        QStringLiteral("Koordinat dalam mm, titik sudut searah atau berlawanan arah jarum jam; "
                       "salin sel dari spreadsheet (dipisah tab, ; atau ,) lalu tempel. "
                       "Momen diambil terhadap titik berat penampang. fc dan fy diambil dari "
                       "isian."),
        this);
    note->setWordWrap(true);
    masalah_ = noteLabel(this, "labelMasalah", "#b00000");
    peringatan_ = noteLabel(this, "labelPeringatan", "#805000");
    QDialogButtonBox* buttons = nullptr;
    ok_ = okButton(this, buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tables);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(sumber_);
    layout->addWidget(masalah_);
    layout->addWidget(peringatan_);
    layout->addWidget(buttons);
    resize(720, 560);

    // Only a polygon is taken over from `awal`; with any other shape, or none, the tables start
    // with an example.
    if (awal && awal->bentuk == Bentuk::Poligon) {
        std::vector<BatangDiberikan> bars;
        for (const Tulangan& t : awal->bars)
            bars.push_back({t.x, t.y, t.dia});
        isiDari(awal->outline, bars, awal->sengkang);
    } else {
        std::vector<BatangDiberikan> bars;
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{60, 60},
                                                                         {330, 60},
                                                                         {540, 60},
                                                                         {540, 140},
                                                                         {330, 140},
                                                                         {140, 140},
                                                                         {60, 330},
                                                                         {140, 330},
                                                                         {60, 540},
                                                                         {140, 540}})
            bars.push_back({x, y, 19});
        // An L with outer sides of 600 and legs 200 wide, its corners running counterclockwise,
        // and ten bars of 19 whose centres lie 60 from the nearest faces. isiDari ends in
        // refresh(), so this is also the first check of the dialog.
        isiDari({{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}}, bars,
                Sengkang::Ikat);
    }
}

PenampangPoligonDialog::~PenampangPoligonDialog() = default;

// Replaces both tables and the stirrup choice in one go, then checks once. Messages of an earlier
// paste are cleared, since they speak of contents that are gone.
void PenampangPoligonDialog::isiDari(const std::vector<Titik2>& titik,
                                     const std::vector<BatangDiberikan>& batang,
                                     Sengkang sengkang) {
    filling_ = true;
    auto fill = [&](QTableWidget* t, const std::vector<std::vector<double>>& rows) {
        t->setRowCount(static_cast<int>(rows.size()));
        // Each row must hold as many numbers as the table has columns, two for corners and three
        // for bars. setItem hands the new item to the table, which deletes the one it replaces.
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                t->setItem(r, c, new QTableWidgetItem(textOf(rows[r][c], decimal_)));
    };
    std::vector<std::vector<double>> corners, bars;
    for (const Titik2& p : titik)
        corners.push_back({p.x, p.y});
    for (const BatangDiberikan& t : batang)
        bars.push_back({t.x, t.y, t.dia});
    fill(titik_, corners);
    fill(batang_, bars);
    // The box is not held back by filling_ and may call refresh() at once, so it is set after both
    // tables are complete.
    sengkang_->setCurrentIndex(sengkang == Sengkang::Spiral ? 1 : 0);
    filling_ = false;
    pasteProblems_.clear();
    refresh();
}

// All or nothing: a single problem in the text leaves the table as it was, and the messages say
// so. On success the pasted rows replace the old ones instead of being added, so 3 rows pasted
// over 6 leave 3. The other table is not touched.
bool PenampangPoligonDialog::tempel(QTableWidget* table, const QString& what, const QString& text) {
    // The table's own column count sets how many numbers a line must have.
    const Tempelan t = bacaTempelan(text.toStdString(), table->columnCount());
    if (!t.masalah.isEmpty()) {
        pasteProblems_.clear();
        for (const QString& m : t.masalah)
            pasteProblems_ << QStringLiteral("Tempel %1, ").arg(what) + m;
        pasteProblems_ << QStringLiteral("Tabel %1 tidak diubah.").arg(what);
        refresh();
        return false;
    }
    filling_ = true;
    table->setRowCount(static_cast<int>(t.rows.size()));
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(textOf(t.rows[r][c], decimal_)));
    filling_ = false;
    pasteProblems_.clear();
    refresh();
    return true;
}

// Reads the file and offers its names; the corner and bar tables change only once a name is
// picked. If the file has any error, or no section that is not round, the list of an earlier
// reading stays in use.
bool PenampangPoligonDialog::bacaDaftar() {
    const std::filesystem::path file = folder_ / PENAMPANG_FILE_NAME;
    HasilPenampang h = bacaFilePenampang(file.string());
    QStringList names;
    // Round sections are left out because they cannot be edited as corners; pakaiNama refuses them
    // as well.
    for (const PenampangBernama& p : h.penampang)
        if (p.section.bentuk != Bentuk::Bulat)
            names << QString::fromStdString(p.nama);
    pasteProblems_.clear();
    for (const std::string& k : h.kesalahan)
        pasteProblems_ << QStringLiteral("penampang.csv: ") + fromStd(k);
    if (h.kesalahan.empty() && names.isEmpty())
        pasteProblems_ << QStringLiteral("penampang.csv: tidak ada penampang poligon atau "
                                         "persegi; penampang bulat dipilih lewat Penampang "
                                         "\u2192 Bulat");
    if (!pasteProblems_.isEmpty()) {
        refresh();
        return false;
    }
    // Stored only after the checks above, and together with the names in the box, because
    // pakaiNama looks the picked name up in tabel_.
    tabel_ = std::move(h);
    nama_->clear();
    nama_->addItems(names);
    nama_->setEnabled(true);
    sumber_->setText(QStringLiteral("%1 penampang dibaca dari %2; pilih namanya.")
                         .arg(names.size())
                         .arg(QString::fromStdString(file.string())));
    sumber_->setVisible(true);
    // The tables are unchanged, but messages of an earlier refused paste or reading must leave the
    // screen.
    refresh();
    return true;
}

// Copies a named section into the tables, where it can be edited like typed input. An unknown name
// or a round section returns false before anything has changed.
bool PenampangPoligonDialog::pakaiNama(const QString& nama) {
    const PenampangBernama* p = cariPenampang(tabel_, nama.toStdString());
    if (!p || p->section.bentuk == Bentuk::Bulat)
        return false;
    std::vector<BatangDiberikan> bars;
    for (const Tulangan& t : p->section.bars)
        bars.push_back({t.x, t.y, t.dia});
    isiDari(p->section.outline, bars, p->section.sengkang);
    // Needed when the name did not come from the box itself; the box then shows the same name as
    // the tables.
    nama_->setCurrentText(nama);
    sumber_->setText(QStringLiteral("\"%1\" dari penampang.csv, koordinat terhadap titik "
                                    "beratnya; fc dan fy tetap dari isian.")
                         .arg(nama));
    sumber_->setVisible(true);
    return true;
}

bool PenampangPoligonDialog::tempelTitik(const QString& text) {
    return tempel(titik_, QStringLiteral("titik sudut"), text);
}

bool PenampangPoligonDialog::tempelBatang(const QString& text) {
    return tempel(batang_, QStringLiteral("tulangan"), text);
}

// Reads both tables completely before building anything, so that unreadable cells of corners and
// bars are reported together. The outline is checked next, and the bars only within a finished
// section, since periksaBatang takes a whole Section.
PenampangPoligonDialog::Hasil PenampangPoligonDialog::periksa() const {
    Hasil h;
    // Rows whose cells are all empty are left out; a row with some cells is read whole.
    auto rows = [&](const QTableWidget* t, const QString& what) {
        std::vector<std::vector<double>> out;
        const QStringList heads = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("dia")};
        for (int r = 0; r < t->rowCount(); ++r) {
            std::vector<std::string> cells;
            bool any = false;
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                // Cells that were never filled have no item and count as empty text.
                cells.push_back(item ? item->text().trimmed().toStdString() : std::string());
                any = any || !cells.back().empty();
            }
            // Skipped rows still count in the messages, which use r + 1: with the first row blank,
            // an error in the next one is reported at row 2, as the table shows it.
            if (!any)
                continue;
            std::vector<double> row;
            for (int c = 0; c < t->columnCount(); ++c) {
                const std::string& cell = cells[static_cast<std::size_t>(c)];
                const std::optional<double> v = titikRibuanMeragukan(cell, style_)
                                                    ? std::nullopt
                                                    : parseLoadNumber(cell, decimal_);
                if (v) {
                    row.push_back(*v);
                    continue;
                }
                h.masalah << QStringLiteral("%1 baris %2, kolom %3: ")
                                     .arg(what)
                                     .arg(r + 1)
                                     .arg(heads[c]) +
                                 fromStd(loadNumberProblem(cell, decimal_)
                                             .value_or("\"" + cell +
                                                       "\" bisa berarti ribuan; tulis tanpa "
                                                       "pemisah ribuan"));
            }
            // A row that misses a number is dropped here, but its message is already in h.masalah,
            // so the function returns before a shortened table is used.
            if (row.size() == cells.size())
                out.push_back(std::move(row));
        }
        return out;
    };
    const std::vector<std::vector<double>> corners = rows(titik_, QStringLiteral("Titik"));
    const std::vector<std::vector<double>> bars = rows(batang_, QStringLiteral("Tulangan"));
    // From here on each row has one number per column, which the indexing r[0] to r[2] below
    // depends on.
    if (!h.masalah.isEmpty())
        return h;
    std::vector<Titik2> titik;
    for (const auto& r : corners)
        titik.push_back({r[0], r[1]});
    for (const std::string& m : periksaPoligon(titik))
        h.masalah << QStringLiteral("Titik sudut: ") + fromStd(m);
    if (bars.empty())
        h.masalah << QStringLiteral("Tulangan: paling sedikit satu batang");
    // sectionPoligon is reached only with an outline that periksaPoligon accepted and at least one
    // bar.
    if (!h.masalah.isEmpty())
        return h;
    std::vector<BatangDiberikan> batang;
    for (const auto& r : bars)
        batang.push_back({r[0], r[1], r[2]});
    Section s = sectionPoligon(titik, batang, sengkangOf(sengkang_));
    for (const std::string& m : periksaBatang(s))
        h.masalah << QStringLiteral("Tulangan: ") + fromStd(m);
    if (h.masalah.isEmpty())
        h.section = std::move(s);
    return h;
}

std::optional<Section> PenampangPoligonDialog::penampang() const {
    return periksa().section;
}

QStringList PenampangPoligonDialog::masalah() const {
    return periksa().masalah;
}

void PenampangPoligonDialog::refresh() {
    Hasil h = periksa();
    // Messages of a refused paste or file come first and stay while cells are edited, until the
    // next paste or load replaces them.
    QStringList all = pasteProblems_;
    all << h.masalah;
    // showNotes switches OK off for any message, including one about a paste; the line after it
    // decides again from the tables alone. After a bad paste over six good corners the message is
    // shown and OK can still be pressed.
    showNotes(masalah_, peringatan_, ok_, all, h.section);
    // A refused paste leaves the tables as they were, so they still give a section.
    ok_->setEnabled(h.masalah.isEmpty() && h.section.has_value());
}

} // namespace kolom
