/*
 * Builds the input form, keeps the document's record in step with its fields, and runs the
 * recalculation that fills the table and both pictures. Typed text reaches the record at once
 * through onFieldChanged, while commitFields later turns the finished edit into an undo command.
 * Hitung commits open edits, checks the fields, calculates, hands the result to the document,
 * draws it and then marks the inputs as saved. The button's caption is the stale flag, and
 * diagramShown_ tells whether the large picture holds the curve or the notation. startUp has to
 * run after construction, because it loads the stored inputs and makes the first calculation.
 */
#include "ui/form1.h"

#include "engine/geometri.h"
#include "engine/refusal.h"

#include "draw/diagram_biaksial.h"
#include "draw/diagram_plot.h"
#include "draw/section_drawings.h"
#include "draw/tabulasi.h"
#include "draw/twips.h"
#include "engine/plain_number.h"
#include "recalc/recalculation.h"
#include "storage/default_file.h"
#include "storage/field_text.h"
#include "storage/file_io.h"
#include "storage/penampang_file.h"
#include "storage/penampang_terpilih.h"
#include "ui/dokumen.h"
#include "ui/picture.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QUndoStack>
#include <utility>

namespace kolom {

namespace {

// Position and size are converted separately, so the right edge is the converted left plus the
// converted width, not the converted sum.
QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

// The test a field's stored value must pass to mark the results stale.
bool marksStale(Field f, double v) {
    // A value that fails the test is still stored in the record by onFieldChanged; only the
    // caption stays as it was. An nx of 1 does not mark the results stale, 2 does, while a
    // reduction factor or nTambahan counts at any value, 0 included.
    switch (f) {
    case Field::nx:
    case Field::ny:
        return v >= 2;
    case Field::phiKolom:
    case Field::phiBalok:
    case Field::nTambahan:
        return true;
    default:
        return v > 0;
    }
}

// The number of the text box that edits each record value, in file order:
// the reduction factors are Text8 and Text9, the strengths Text10 and Text11.
constexpr std::array<int, FIELD_COUNT> CONTROL_NUMBER = {1,  2,  3, 4, 5,  6,  7,
                                                         10, 11, 8, 9, 12, 13, 14};
// The table is indexed by fieldIndex, so reordering Field would silently give text boxes the wrong
// names. These two entries pin the place where file order and control numbers part: index 7 is
// Text10 and index 9 is Text8.
static_assert(CONTROL_NUMBER[fieldIndex(Field::phiKolom)] == 8 &&
              CONTROL_NUMBER[fieldIndex(Field::fy)] == 10);

// The order in which the start-up fills the fields: by control number.
constexpr std::array<Field, FIELD_COUNT> FILL_ORDER = {
    Field::b,        Field::h,        Field::cx, Field::cy, Field::dia,       Field::nx, Field::ny,
    Field::phiKolom, Field::phiBalok, Field::fy, Field::fc, Field::nTambahan, Field::Pu, Field::Mu};

// The fields whose click shows the notation drawing.
constexpr std::array<Field, 6> NOTATION_FIELDS = {Field::b,  Field::h,  Field::cx,
                                                  Field::cy, Field::nx, Field::ny};

// The labels inside the frames, in twips relative to their frame.
struct LabelPlace {
    // Object name of the group box that becomes the label's parent; buildControls looks it up with
    // findChild.
    const char* frame;
    const char* name;
    const char* caption;
    int left, top, width, height;
};

// formFont measures these captions against these widths, so one longer caption can shrink the font
// of the whole form.
constexpr LabelPlace LABELS[] = {
    {"Frame1", "Label1", "b - lebar (mm)", 120, 255, 1155, 285},
    {"Frame1", "Label2", "h - tinggi  (mm)", 120, 555, 1050, 285},
    {"Frame2", "Label3", "cx (mm)", 570, 255, 705, 285},
    {"Frame2", "Label4", "cy  (mm)", 570, 600, 645, 240},
    {"Frame3", "Label5", "dia. (mm)", 540, 345, 705, 285},
    {"Frame3", "Label6", "nx", 975, 840, 705, 285},
    {"Frame3", "Label7", "ny", 945, 1095, 645, 240},
    {"Frame5", "Label8", "fy (MPa)", 540, 225, 645, 240},
    {"Frame5", "Label9", "fc (MPa)", 540, 540, 600, 195},
};

// The file kinds of "Simpan gambar…", in the order of the dialog's list.
// PNG is the screen's picture unless asked otherwise; SVG and PDF, which go into documents,
// are annotated unless asked otherwise.
struct PictureFilter {
    // Shown in the dialog and also the key by which savePictureOf finds the chosen row again, so
    // each text must differ from the others.
    const char* text;
    PictureFormat format;
    // Pixel factor of the image; savePictureOf uses it only when the file name's extension agrees
    // with this row's format.
    int scale;
    const char* suffix;
    bool annotated;
};

// The first row is also the fallback for a filter text that is not found, which gives a plain PNG
// at scale 1.
constexpr PictureFilter PICTURE_FILTERS[] = {
    {"Gambar PNG (*.png)", PictureFormat::Png, 1, "png", false},
    {"Gambar PNG 2\u00D7 (*.png)", PictureFormat::Png, 2, "png", false},
    {"Gambar PNG 4\u00D7 (*.png)", PictureFormat::Png, 4, "png", false},
    {"Gambar PNG 2\u00D7 beranotasi (*.png)", PictureFormat::Png, 2, "png", true},
    {"Gambar vektor SVG beranotasi (*.svg)", PictureFormat::Svg, 1, "svg", true},
    {"Gambar vektor SVG polos (*.svg)", PictureFormat::Svg, 1, "svg", false},
    {"Dokumen PDF beranotasi (*.pdf)", PictureFormat::Pdf, 1, "pdf", true},
    {"Dokumen PDF polos (*.pdf)", PictureFormat::Pdf, 1, "pdf", false},
};

constexpr char PDF_FILTER[] = "Dokumen PDF (*.pdf)";

// Goes through Qt's own encoding for file names, so that names outside ASCII reach std::filesystem
// in the form Qt uses for local files.
std::filesystem::path toPath(const QString& s) {
    return std::filesystem::path(QFile::encodeName(s).toStdString());
}

// One bullet line per entry under the heading; an empty list leaves the heading alone.
QString bulleted(const QString& heading, const std::vector<std::string>& lines) {
    QString text = heading;
    for (const std::string& line : lines)
        text += QStringLiteral("\n\u2022 ") + QString::fromStdString(line);
    return text;
}

} // namespace

// One committed edit of a field: its text, and how the start-up had read it, before and after.
class Form1::FieldCommand final : public QUndoCommand {
public:
    FieldCommand(Form1* form, Field f, QString before, std::optional<std::string> storedBefore,
                 QString after)
        : QUndoCommand(QStringLiteral("ubah %1").arg(shortLabel(f))), form_(form), field_(f),
          before_(std::move(before)), storedBefore_(std::move(storedBefore)),
          after_(std::move(after)) {}
    // One id for each field, for example 1009 for phiKolom at index 9. The undo stack offers a
    // command for merging only when the ids are equal, so edits of two different fields stay two
    // steps.
    int id() const override { return FIELD_COMMAND_ID + static_cast<int>(fieldIndex(field_)); }
    // The stack calls this on the previous command when the next edit is of the same field. Only
    // after_ moves on, so 300 to 350 followed by 350 to 400 becomes one step from 300 to 400, and
    // before_ with its stored text still describes the start.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const FieldCommand*>(other);
        if (o->field_ != field_)
            return false;
        after_ = o->after_;
        // An edit from 300 to 350 and back to 300 leaves nothing to undo; the stack removes an
        // obsolete command.
        setObsolete(after_ == before_);
        return true;
    }
    // Pushing the command runs this at once, when the field already shows after_.
    void redo() override { form_->putFieldText(field_, after_); }
    // The stored text goes along, so that undoing the first edit of a start-up value brings back
    // the file's reading of it, with "." as the decimal point.
    void undo() override { form_->putFieldText(field_, before_, storedBefore_); }

private:
    static constexpr int FIELD_COMMAND_ID = 1000;
    // "b" of "b (lebar penampang, mm)".
    static QString shortLabel(Field f) {
        // Where the label has no " (", find gives npos and substr keeps the whole label.
        const std::string_view label = fieldLabel(f);
        const std::string_view name = label.substr(0, label.find(" ("));
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }

    // Not owned: a command may not be undone or redone once the form is gone.
    Form1* form_;
    Field field_;
    QString before_;
    std::optional<std::string> storedBefore_;
    QString after_;
};

// The new document has no owner until setParent makes it a child of the form, which then deletes
// it. The folder is opened last, when the delegated constructor has built the controls.
Form1::Form1(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent)
    : Form1(std::move(screenStyle), *new Dokumen, parent) {
    doc_->setParent(this);
    doc_->bukaFolder(std::move(folder));
}

// Only a pointer to the document is kept, so in this form of the constructor the caller owns it
// and must keep it alive while the form is in use.
Form1::Form1(NumberStyle screenStyle, Dokumen& dokumen, QWidget* parent)
    : QWidget(parent), style_(std::move(screenStyle)), doc_(&dokumen) {
    setObjectName("Form1");
    setWindowTitle("Form1");
    // On its own the form is the window; inside the main window it is the central form.
    // Inside the main window the form grows with it; on its own it keeps the designed size.
    if (!parent) {
        setWindowFlags(fixedWindowFlags());
        setFixedSize(designedFormSize());
    } else {
        setMinimumSize(designedFormSize());
    }

    // The form takes the menus' background colour. As a child widget it would not paint a
    // background of its own, hence autoFillBackground.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);

    // The dialogs are reached only through these hooks, so replacing a hook replaces the dialog.
    // message decides when this one runs, since messages can be held back.
    messageHook_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };
    // Gives the path and the filter text that was chosen, or nothing when the user cancels.
    // askSave completes a relative path afterwards.
    saveDialogHook_ = [this](const SaveQuestion& q) -> std::optional<SaveAnswer> {
        const QString start =
            QString::fromStdString((doc_->folder() / toPath(q.suggestedName)).string());
        // A dialog object rather than the static call, so that it can be found while it is open.
        QFileDialog dialog(this, q.title, start, q.filters.join(QStringLiteral(";;")));
        dialog.setObjectName("dialogSimpan");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The first filter is the one offered at the start, so the order of the list sets the
        // default kind.
        dialog.selectNameFilter(q.filters.value(0));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return SaveAnswer{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
    };
    printDialogHook_ = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    buildControls();
    fitFont();
    // Taken before a warning can tint a field, because markField builds each palette from this
    // one.
    plainFieldPalette_ = textField(Field::b)->palette();
    // Another command about to be pushed, such as a new section, first has the text still being
    // typed committed, so undo runs back in the order of the edits.
    connect(doc_, &Dokumen::akanMencatat, this, &Form1::commitFields);

    if (!parent)
        centreOnScreen(*this);
}

Qt::WindowFlags fixedWindowFlags() {
    // CustomizeWindowHint turns off the default buttons, and the maximize button is left out of
    // the list because the standalone form has a fixed size.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void centreOnScreen(QWidget& window) {
    // Centres within the area left free by task bars and the like; without a screen the window
    // stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

QSize designedFormSize() {
    // The right column ends at 7245 + 2715 = 9960 twips and the button at 7605 + 375 = 7980, which
    // leaves margins of 60 and 30.
    return {twipsToPixels(10020), twipsToPixels(8010)};
}

Placement diagramPlacement() {
    // The diagram ends at 45 + 7125 = 7170 twips, 75 short of the right column at 7245. followSize
    // therefore has to shift the column by as much as it widens the diagram.
    return {45, 90, 7125, 7845, true};
}

Placement thumbnailPlacement() {
    // Over Picture1's top right corner, in the single precision of the design.
    const float p1Left = 45, p1Top = 90, p1Width = 7125, p1Height = 7845;
    // A quarter of 7845 gives a square of 1961.25 twips. Its left is 7125 - 1961.25 + 30 =
    // 5193.75, so its right edge at 7155 lies 15 inside the diagram's 7170, and its top is 90 + 50
    // = 140.
    const float p2Height = p1Height * 0.25f;
    const float p2Width = p2Height;
    const float p2Left = (p1Width - p2Width) + p1Left * 2 / 3;
    const float p2Top = p1Top + 50;
    return {p2Left, p2Top, p2Width, p2Height, false};
}

// The line edits are children and are deleted by the base class, after this body. An
// editingFinished sent at that point would run commitFields on members that no longer exist.
Form1::~Form1() {
    // A field losing the focus as the form goes away is no edit.
    for (Field f : ALL_FIELDS)
        disconnect(textField(f), &QLineEdit::editingFinished, this, &Form1::commitFields);
}

QSize Form1::sizeHint() const {
    return designedFormSize();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followSize();
}

// Each call starts from the designed positions and adds the extra size, so repeated resizing does
// not add up. A form 100 pixels wider and 40 higher gets a diagram larger by just that, and the
// thumbnail and the right column move 100 to the right.
void Form1::followSize() {
    // A resize before buildControls has nothing to lay out yet.
    if (!picture1_)
        return;
    const QSize designed = designedFormSize();
    // Below the designed size the extra counts as 0, so controls are not pushed over one another.
    const int dw = std::max(0, width() - designed.width());
    const int dh = std::max(0, height() - designed.height());
    const Placement d = diagramPlacement();
    picture1_->setGeometry(twipsRect(d.left, d.top, d.width, d.height).adjusted(0, 0, dw, dh));
    // The thumbnail keeps to the diagram's top right corner, the column to its right edge.
    const Placement& t = picture2_->state().placement;
    // The placement is read from the widget because startUp replaces the one set in buildControls.
    picture2_->move(twipsToPixels(t.left) + dw, twipsToPixels(t.top));
    for (const auto& [w, left] : rightColumn_)
        w->move(left + dw, w->y());
}

// Creates the controls at their designed places and connects the fields last, so the names first
// put in as text do not reach onFieldChanged.
void Form1::buildControls() {
    picture1_ = new SurfaceWidget(this, style_);
    picture1_->setObjectName("Picture1");
    picture1_->setPlacement(diagramPlacement());
    picture2_ = new SurfaceWidget(this, style_);
    picture2_->setObjectName("Picture2");
    // A first placement only; startUp moves the thumbnail to thumbnailPlacement.
    picture2_->setPlacement({4590, 315, 2400, 2580, true});
    // Tab reaches the pictures, but a click on one does not take the focus, so the field being
    // edited keeps it.
    for (SurfaceWidget* p : {picture1_, picture2_})
        p->setFocusPolicy(Qt::TabFocus);

    // The thumbnail lies over the diagram: a right-click on either offers the whole picture.
    pictureMenu_ = new QMenu(this);
    pictureMenu_->setObjectName("pictureMenu");
    pictureMenu_->addAction(QStringLiteral("Salin gambar"), this, [this] { copyPicture(); })
        ->setObjectName("actionKonteksSalinGambar");
    pictureMenu_
        ->addAction(QStringLiteral("Salin gambar beranotasi"), this, [this] { copyPicture(true); })
        ->setObjectName("actionKonteksSalinGambarBeranotasi");
    pictureMenu_->addAction(QStringLiteral("Simpan gambar\u2026"), this, &Form1::savePicture)
        ->setObjectName("actionKonteksSimpanGambar");
    for (SurfaceWidget* p : {picture1_, picture2_}) {
        // The signal gives the point in the coordinates of the picture clicked, while popup needs
        // screen coordinates, so each connection carries its own p.
        p->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(p, &QWidget::customContextMenuRequested, this,
                [this, p](const QPoint& at) { pictureMenu_->popup(p->mapToGlobal(at)); });
    }

    auto frame = [this](const char* name, const char* caption, QRect r) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        box->setObjectName(name);
        box->setGeometry(r);
        box->setAutoFillBackground(true);
        return box;
    };
    auto text = [this](QWidget* in, Field f, QRect r) {
        const QString name = QStringLiteral("Text%1").arg(CONTROL_NUMBER[fieldIndex(f)]);
        auto* e = new QLineEdit(name, in);
        e->setObjectName(name);
        e->setGeometry(r);
        // Stored by file order although the name carries the control number: fy is at index 7 and
        // is called Text10.
        fields_[fieldIndex(f)] = e;
    };

    QGroupBox* f1 = frame("Frame1", "Dimensi Kolom", twipsRect(7245, 45, 2715, 870));
    text(f1, Field::b, twipsRect(1305, 225, 1335, 285));
    text(f1, Field::h, twipsRect(1305, 510, 1335, 285));

    QGroupBox* f2 = frame("Frame2", "Beton Penutup", twipsRect(7245, 945, 2715, 870));
    text(f2, Field::cx, twipsRect(1305, 225, 1335, 285));
    text(f2, Field::cy, twipsRect(1305, 510, 1335, 285));

    QGroupBox* f3 = frame("Frame3", "Dia. Tulangan dan Jumlah", twipsRect(7245, 1845, 2715, 1455));
    text(f3, Field::dia, twipsRect(1305, 315, 1335, 285));
    text(f3, Field::nx, twipsRect(1305, 810, 1335, 285));
    text(f3, Field::ny, twipsRect(1305, 1080, 1335, 285));

    QGroupBox* f4 =
        frame("Frame4", "Faktor Reduksi (kolomn-balok)", twipsRect(7245, 3330, 2715, 600));
    text(f4, Field::phiKolom, twipsRect(135, 225, 1095, 285));
    text(f4, Field::phiBalok, twipsRect(1395, 225, 1230, 285));

    QGroupBox* f5 = frame("Frame5", "Material", twipsRect(7245, 3960, 2715, 840));
    text(f5, Field::fy, twipsRect(1290, 180, 1335, 285));
    text(f5, Field::fc, twipsRect(1290, 480, 1335, 285));

    QGroupBox* f6 = frame("Frame6", "Titik tambahan ", twipsRect(7245, 4815, 2715, 600));
    text(f6, Field::nTambahan, twipsRect(1290, 180, 1335, 330));

    for (const LabelPlace& place : LABELS) {
        // The frame is found by its object name, so all frames named in LABELS must have been made
        // before this loop. The places count from the frame's corner.
        auto* l = new QLabel(QString::fromUtf8(place.caption), findChild<QGroupBox*>(place.frame));
        l->setObjectName(place.name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
    }

    grid_ = new TableGrid(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setGeometry(twipsRect(7245, 5445, 2715, 1455));

    QGroupBox* f7 = frame("Frame7", "Plot Beban Luar (Pu - Mu)", twipsRect(7245, 6930, 2715, 645));
    text(f7, Field::Pu, twipsRect(135, 270, 1170, 285));
    text(f7, Field::Mu, twipsRect(1440, 270, 1170, 285));

    command1_ = new QPushButton("Command1", this);
    command1_->setObjectName("Command1");
    command1_->setGeometry(twipsRect(7245, 7605, 2715, 375));
    command1_->setAutoDefault(false);

    // Picture2 lies over Picture1's corner.
    picture2_->raise();
    // The right column is every direct child widget except the pictures: the seven frames, the
    // grid and the button. The menu is a child too, but it is a window and so drops out. The x
    // kept here is the designed one that followSize shifts, so a control created after this loop
    // would not move with the others.
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && !w->isWindow() && w != picture1_ && w != picture2_)
            rightColumn_.emplace_back(w, w->x());

    // Holds all 14 fields, both pictures, the button and the grid. Tab follows this list rather
    // than the layout, going from h to fy and reaching the concrete cover much later.
    const std::array<QWidget*, 18> tabOrder = {textField(Field::b),
                                               textField(Field::h),
                                               textField(Field::fy),
                                               textField(Field::fc),
                                               picture1_,
                                               picture2_,
                                               textField(Field::nTambahan),
                                               command1_,
                                               grid_,
                                               textField(Field::Pu),
                                               textField(Field::Mu),
                                               textField(Field::phiBalok),
                                               textField(Field::phiKolom),
                                               textField(Field::cy),
                                               textField(Field::cx),
                                               textField(Field::nx),
                                               textField(Field::ny),
                                               textField(Field::dia)};
    // setTabOrder links two widgets at a time, so neighbours are chained from the front; linking
    // them in another order could break earlier links.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    for (Field f : ALL_FIELDS) {
        // textChanged also fires for setText, so values put in by startUp, undo and setAturan take
        // the same way into the record as typed ones. editingFinished comes only from the user, on
        // Enter or when the focus leaves.
        connect(textField(f), &QLineEdit::textChanged, this,
                [this, f](const QString& t) { onFieldChanged(f, t); });
        connect(textField(f), &QLineEdit::editingFinished, this, &Form1::commitFields);
    }
    for (Field f : NOTATION_FIELDS)
        textField(f)->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, [this] { Hitung(); });

    textField(Field::b)->setFocus();
}

// The labels and captions have the designed widths; the largest font up to
// 8 points in which every one of them fits is used throughout.
QFont formFont(QFont f) {
    // Tries 8, 7.5 and 7 points; where none of them fits, the font stays at 7, the last size set.
    for (double size = 8; size > 6.5; size -= 0.5) {
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        bool fits = true;
        for (const LabelPlace& l : LABELS)
            fits = fits &&
                   fm.boundingRect(QString::fromUtf8(l.caption)).width() <= twipsToPixels(l.width);
        if (fits)
            break;
    }
    return f;
}

void Form1::fitFont() {
    setFont(formFont(font()));
}

// Runs at every change of the text, so the record can hold the value of a half-typed number. It
// makes no undo command; that waits for commitFields.
void Form1::onFieldChanged(Field f, const QString& text) {
    const std::string t = text.toStdString();
    // The text the start-up put in from "default.txt" is read as the file is, with ".",
    // until the field is edited.
    std::optional<std::string>& stored = storedTexts_[fieldIndex(f)];
    // The first differing text ends the file's reading of this field. Typing the old text again
    // does not bring it back, only putFieldText does.
    if (stored && *stored != t)
        stored.reset();
    // A text from the file never sets stops, so its warning is shown but does not keep Hitung from
    // running.
    BacaanIsian read = stored ? BacaanIsian{parseFieldText(t), fieldWarning(f, t), false}
                              : bacaIsian(f, t, style_);
    const double v = read.value;
    field(doc_->data(), f) = v;
    fieldStops_[fieldIndex(f)] = read.stops;
    std::optional<std::string> warning = std::move(read.warning);
    // The warning texts are compared, so the field is repainted and the signal sent only when the
    // warning appears, changes or goes away, not at each key.
    const bool changed = warning != fieldWarnings_[fieldIndex(f)];
    fieldWarnings_[fieldIndex(f)] = std::move(warning);
    if (changed) {
        markField(f);
        emit warningsChanged();
    }
    if (marksStale(f, v))
        ChangeInterface();
    emit inputChanged();
}

// A tinted field, and the warning as its tooltip.
const DataKolom& Form1::record() const {
    return doc_->data();
}

const std::optional<HasilHitung>& Form1::lastResult() const {
    return doc_->hasil();
}

const std::filesystem::path& Form1::folder() const {
    return doc_->folder();
}

const std::optional<Section>& Form1::penampang() const {
    return doc_->penampang();
}

// Compares each field with its last committed text and pushes one command for each that differs. A
// second call straight after pushes nothing, so it can hang on editingFinished, akanMencatat and
// Hitung at once.
void Form1::commitFields() {
    for (Field f : ALL_FIELDS) {
        const std::size_t i = fieldIndex(f);
        const QString text = textField(f)->text();
        if (text == committedTexts_[i])
            continue;
        // The committed text has to be replaced before catat is called: catat emits akanMencatat,
        // which runs this method again, and that inner run would otherwise push the same edit a
        // second time.
        QString before = std::exchange(committedTexts_[i], text);
        std::optional<std::string> storedBefore =
            std::exchange(committedStored_[i], storedTexts_[i]);
        doc_->catat(new FieldCommand(this, f, std::move(before), std::move(storedBefore), text));
    }
}

// Sets a field for undo, redo and setAturan. The committed copies are written first, so the next
// commitFields sees no difference and does not record the change as a new edit.
void Form1::putFieldText(Field f, const QString& text, const std::optional<std::string>& stored) {
    const std::size_t i = fieldIndex(f);
    committedTexts_[i] = text;
    committedStored_[i] = stored;
    QLineEdit* e = textField(f);
    if (e->text() == text && storedTexts_[i] == stored)
        return;
    // Must come before setText, since onFieldChanged looks at the stored text to choose between
    // the file's reading and the screen's number style.
    storedTexts_[i] = stored;
    // The record takes the text's parse even where the text shown stays the same.
    if (e->text() == text)
        onFieldChanged(f, text);
    else
        e->setText(text);
}

void Form1::markField(Field f) {
    QLineEdit* e = textField(f);
    const std::optional<std::string>& w = fieldWarnings_[fieldIndex(f)];
    // Starts from the untinted palette each time, so a field whose warning is gone loses its
    // colour.
    QPalette pal = plainFieldPalette_;
    if (w)
        pal.setColor(QPalette::Base, QColor(255, 226, 150));
    e->setPalette(pal);
    e->setToolTip(w ? QString::fromStdString(*w) : QString());
}

QStringList Form1::warnings() const {
    // The order is fixed: what was found in the file, then the fields' own warnings, then those of
    // the last recalculation.
    QStringList all;
    for (const std::string& w : fileWarnings_)
        all << QString::fromStdString(w);
    for (Field f : ALL_FIELDS)
        if (const auto& w = fieldWarnings_[fieldIndex(f)])
            all << QString::fromStdString(*w);
    for (const std::string& w : recalcWarnings_)
        all << QString::fromStdString(w);
    return all;
}

// Marks the results stale. The signal is sent only on the change from fresh to stale, however
// often the inputs change after that.
void Form1::ChangeInterface() {
    const bool wasStale = isStale();
    command1_->setText(CAPTION_STALE);
    if (!wasStale)
        emit staleMarked();
}

bool Form1::isStale() const {
    // The caption is the only record of the state, so code that sets another text on the button
    // also ends the stale state.
    return command1_->text() == QString::fromUtf8(CAPTION_STALE);
}

bool Form1::inputsUnsaved() const {
    // False until startUp has taken the first snapshot. The values are compared, so typing a saved
    // value back also counts as saved, without an undo.
    return savedInputs_ && !(*savedInputs_ == doc_->data());
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click arrives as a double-click event; it is a click too.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (Field f : NOTATION_FIELDS) {
            if (watched == textField(f)) {
                showNotation();
                break;
            }
        }
    }
    // The click is only observed: the base class's answer goes back, so the field still gets its
    // focus and cursor.
    return QWidget::eventFilter(watched, event);
}

void Form1::bacaPenampangTerpilih() {
    const std::filesystem::path file = doc_->folder() / PENAMPANG_TERPILIH_FILE_NAME;
    // One byte more than allowed is asked for, so a file of exactly the limit can be told from a
    // longer one.
    const ReadResult r = readWholeFile(file, MAX_PENAMPANG_BYTES + 1);
    if (!r.exists)
        return;
    std::vector<std::string> problems;
    const PenampangBernama* p = nullptr;
    // Declared outside the branch because p is looked up in it and is still used after the checks.
    HasilPenampang h;
    if (r.failure) {
        problems.push_back(r.failure->message());
    } else if (r.truncated || r.bytes.size() > MAX_PENAMPANG_BYTES) {
        problems.push_back("berkas lebih besar dari " + std::to_string(MAX_PENAMPANG_BYTES) +
                           " byte");
    } else {
        h = bacaPenampang(r.bytes);
        problems = h.kesalahan;
        // A rectangle under this name is refused like a missing section, because the rectangle is
        // described by the form's own fields.
        p = cariPenampang(h, NAMA_PENAMPANG_TERPILIH);
        if (problems.empty() && (!p || p->section.bentuk == Bentuk::Persegi))
            problems.push_back("tidak ada penampang bulat atau poligon bernama \"" +
                               std::string(NAMA_PENAMPANG_TERPILIH) + "\"");
    }
    if (!problems.empty()) {
        // From here on simpanPenampangTerpilih and simpanMasukanPenampang leave the file alone, so
        // the user's text is still there to be corrected.
        penampangFileKept_ = true;
        message(QStringLiteral("Berkas penampang"),
                bulleted(QStringLiteral("Berkas \"penampang.txt\" tidak dipakai; penampang "
                                        "persegi dari isian dipakai, dan berkas itu tidak "
                                        "diubah sampai program ditutup:"),
                         problems));
        return;
    }
    // fc, fy and the rest come from the form, as for a section chosen in the window.
    doc_->setPenampang(p->section);
    // These fields describe the rectangle, which does not apply while another section is chosen.
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::dia, Field::nx, Field::ny})
        textField(f)->setEnabled(false);
}

// Keeps the file in step with the choice: it is written while a section is chosen and deleted when
// the form's rectangle is used, so the next start finds the same state.
void Form1::simpanPenampangTerpilih() {
    if (penampangFileKept_)
        return;
    const std::filesystem::path file = doc_->folder() / PENAMPANG_TERPILIH_FILE_NAME;
    std::vector<std::string> problems;
    if (doc_->penampang()) {
        for (const FileFailure& f :
             replaceEachFile({{file, teksPenampangTerpilih(*doc_->penampang(), doc_->data())}}))
            problems.push_back(f.message());
    } else {
        std::error_code ec;
        // Removing a file that does not exist sets no error, so going back to the rectangle
        // without a saved section gives no message.
        std::filesystem::remove(file, ec);
        if (ec)
            problems.push_back("Berkas \"penampang.txt\" tidak dapat dihapus: " + ec.message() +
                               ".");
    }
    if (!problems.empty())
        message(QStringLiteral("Berkas tidak dapat ditulis"),
                bulleted(QStringLiteral("Penampang yang dipilih tidak tersimpan:"), problems));
}

// Needs a chosen section unless the file is being kept, because the section is dereferenced;
// Hitung calls this only in its section branch. Failures come back for each file, so the caller
// can tell which one was not written.
std::vector<FileFailure> Form1::simpanMasukanPenampang() {
    std::vector<FileContent> files{{doc_->folder() / DEFAULT_FILE_NAME, saveData(doc_->data())}};
    if (!penampangFileKept_)
        files.push_back({doc_->folder() / PENAMPANG_TERPILIH_FILE_NAME,
                         teksPenampangTerpilih(*doc_->penampang(), doc_->data())});
    return replaceEachFile(files);
}

void Form1::setPenampang(std::optional<Section> s) {
    QString text;
    if (!s)
        text = QStringLiteral("pilih penampang persegi");
    else if (s->bentuk == Bentuk::Bulat)
        text = QStringLiteral("pilih penampang bulat");
    else
        text = QStringLiteral("pilih penampang poligon");
    // The push runs redo at once, and that is what applies the section. The text is chosen above
    // because s is moved away here.
    doc_->catat(perintahNilai(text, doc_->penampang(), std::move(s),
                              [this](const std::optional<Section>& to) { terapkanPenampang(to); }));
}

// Undo and redo both end here, so the document, the file and the enabled fields follow every step.
// The document is set first, since the rest reads the section from it.
void Form1::terapkanPenampang(std::optional<Section> s) {
    doc_->setPenampang(std::move(s));
    simpanPenampangTerpilih();
    for (Field f : {Field::b, Field::h, Field::cx, Field::cy, Field::dia, Field::nx, Field::ny})
        textField(f)->setEnabled(!doc_->penampang());
    if (doc_->penampang()) {
        const QSize area = picture1_->logicalSize();
        Plot_Notasi(*picture1_, *picture2_, *doc_->penampang(), doc_->data(), {}, style_,
                    static_cast<double>(area.height()) / area.width());
        // The large picture now shows the notation in place of the curve. Going back to the
        // rectangle leaves the pictures as they are until the next recalculation.
        diagramShown_ = false;
    }
    ChangeInterface();
}

// An earlier result stays in the document and in the table, marked stale; the table is emptied
// only when there is no result yet.
void Form1::refuse(const std::vector<std::string>& reasons) {
    ChangeInterface();
    if (!doc_->hasil())
        TabelKosong(*grid_);
    message(QStringLiteral("Perhitungan ditolak"),
            bulleted(QStringLiteral("Perhitungan ulang tidak dilakukan:"), reasons));
}

// A refusal has already been shown when this returns nothing, so the caller just stops. Other
// exceptions pass through.
std::optional<HasilHitung> Form1::hitungPenampang(const Section& s) {
    try {
        // Qualified because inside the class the plain name finds the member Hitung, which takes
        // no arguments.
        return kolom::Hitung(s, doc_->data());
    } catch (const Refusal& r) {
        refuse(r.reasons());
    }
    return std::nullopt;
}

void Form1::showNotation() {
    // The figures come from the last result, not from the fields, and stay at their defaults
    // before the first one.
    SectionFigures last;
    if (doc_->hasil()) {
        last.nTul = doc_->hasil()->derived.nTul;
        last.rho = doc_->hasil()->derived.rho;
        last.dia = doc_->hasil()->data.dia;
    }
    Plot_Notasi(*picture1_, *picture2_, doc_->data(), last, style_);
    // With the curve gone from the large picture, copies and saved pictures must go without its
    // axes and caption. The stale caption asks for the recalculation that brings the curve back.
    diagramShown_ = false;
    ChangeInterface();
}

void Form1::message(const QString& title, const QString& text) {
    // While messages are held they wait in order; with no hook set they are dropped.
    if (messageHolds_ > 0)
        waitingMessages_.emplace_back(title, text);
    else if (messageHook_)
        messageHook_(title, text);
}

void Form1::holdMessages() {
    // Holds can be nested; each needs its own releaseMessages.
    ++messageHolds_;
}

void Form1::releaseMessages() {
    // Only the last release delivers: from 2 the count goes to 1 and nothing is shown, from 1 it
    // goes to 0 and the queue is sent. A release without a hold falls through to an empty queue.
    if (messageHolds_ > 0 && --messageHolds_ > 0)
        return;
    // The queue is taken out first, because a hook can open a dialog with its own event loop, and
    // a message added during that time must not change the vector being walked.
    std::vector<std::pair<QString, QString>> waiting = std::move(waitingMessages_);
    waitingMessages_.clear();
    for (const auto& [title, text] : waiting)
        message(title, text);
}

// Nothing comes back for a missing hook, a cancelled dialog or an empty path, so callers have a
// single case to check.
std::optional<Form1::SaveAnswer> Form1::askSave(const SaveQuestion& question) {
    if (!saveDialogHook_)
        return std::nullopt;
    std::optional<SaveAnswer> answer = saveDialogHook_(question);
    // A relative name counts from the document's folder, not from the directory the program was
    // started in.
    if (answer && !answer->path.isEmpty() && QFileInfo(answer->path).isRelative())
        answer->path = QString::fromStdString((doc_->folder() / toPath(answer->path)).string());
    if (answer && answer->path.isEmpty())
        return std::nullopt;
    return answer;
}

bool Form1::writeFile(const QString& path, const QByteArray& bytes) {
    // The size is passed along because pictures and PDF files contain zero bytes, at which a plain
    // C string would end.
    const std::vector<FileFailure> failures = replaceEachFile({FileContent{
        toPath(path), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))}});
    for (const FileFailure& f : failures)
        message(QStringLiteral("Berkas tidak dapat ditulis"), QString::fromStdString(f.message()));
    return failures.empty();
}

Picture Form1::shownPicture() const {
    Picture pic = pictureOf(*picture1_, picture2_);
    // The rule set is attached only when the curve is on view, and it is the one of the result,
    // which may differ from the record's by now.
    if (diagramShown_ && doc_->hasil())
        pic.aturan = doc_->hasil()->data.aturan;
    return pic;
}

Picture Form1::annotatedShownPicture() const {
    // The notation drawing has no axes to frame, so it is returned as it is shown, also when the
    // annotated picture was asked for.
    if (!doc_->hasil() || !diagramShown_)
        return shownPicture();
    std::vector<std::string> caption = diagramCaption(*doc_->hasil(), style_, QDate::currentDate());
    // When the hook names a direction, the diagram gets the frame for that direction, with the
    // direction as the last caption line.
    if (const std::optional<std::string> arah =
            diagramArahHook_ ? diagramArahHook_() : std::nullopt) {
        caption.push_back(*arah);
        return annotatedPicture(shownPicture(), bingkaiKurvaArah(std::move(caption)));
    }
    // Read from the result, not the fields, so the legend matches the load the curve was drawn
    // with.
    const bool external = doc_->hasil()->data.Pu > 0 || doc_->hasil()->data.Mu > 0;
    return annotatedPicture(shownPicture(),
                            bingkaiKurva(external, !listedLoads().empty(), std::move(caption)));
}

void Form1::copyPicture(bool annotated) {
    copyPictureOf(annotated ? annotatedShownPicture() : shownPicture());
}

void Form1::copyPictureOf(const Picture& pic) {
    auto* mime = new QMimeData;
    // Rounded up to a whole factor, so a screen ratio of 1.25 copies at 2 and stays sharp.
    const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF())));
    // The clipboard gets both an image and an SVG, and the program that pastes takes the one it
    // can use. setMimeData takes over the ownership of mime.
    mime->setImageData(pictureImage(pic, scale));
    mime->setData(QStringLiteral("image/svg+xml"), pictureFile(pic, PictureFormat::Svg));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void Form1::savePicture() {
    savePictureOf(
        shownPicture(), [this] { return annotatedShownPicture(); },
        QStringLiteral("Diagram Kolom.png"));
}

// The annotated picture is passed as a function, so it is built only when the chosen kind needs
// it.
void Form1::savePictureOf(const Picture& plain, const std::function<Picture()>& annotatedOf,
                          const QString& suggested) {
    QStringList filters;
    for (const PictureFilter& f : PICTURE_FILTERS)
        filters << QString::fromUtf8(f.text);
    const std::optional<SaveAnswer> answer =
        askSave({QStringLiteral("Simpan gambar"), filters, suggested});
    if (!answer)
        return;
    // filters was filled from PICTURE_FILTERS in the same order, so an index in one is valid in
    // the other. An unknown filter gives -1, which is raised to 0.
    const PictureFilter& chosen =
        PICTURE_FILTERS[std::max<qsizetype>(0, filters.indexOf(answer->filter))];
    QString path = answer->path;
    // A name without an extension takes the chosen kind's; a name with one says the kind.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".") + QString::fromLatin1(chosen.suffix);
    // The extension decides the format, even against the chosen filter.
    const std::optional<PictureFormat> format = pictureFormatFor(toPath(path));
    if (!format) {
        message(QStringLiteral("Simpan gambar"),
                QStringLiteral("Jenis berkas \"%1\" tidak dikenal: akhiran nama harus .png, .svg "
                               "atau .pdf. Tidak ada berkas yang ditulis.")
                    .arg(QFileInfo(path).fileName()));
        return;
    }
    // The row's scale and annotation hold only if its format is the one written. With the 4× PNG
    // chosen and the name kolom.svg typed, the result is an annotated SVG at scale 1; an SVG
    // filter with kolom.png gives a plain PNG at scale 1.
    const int scale = *format == chosen.format ? chosen.scale : 1;
    const bool annotated =
        *format == chosen.format ? chosen.annotated : *format != PictureFormat::Png;
    writeFile(path, pictureFile(annotated ? annotatedOf() : plain, *format, scale));
}

std::vector<CheckedLoad> Form1::listedLoads() const {
    return listedLoadsHook_ ? listedLoadsHook_() : std::vector<CheckedLoad>();
}

bool Form1::reportReady(const QString& title) {
    // The hook returns the reason why no report may be made now; an empty text lets it go ahead.
    const QString blocked = reportBlockHook_ ? reportBlockHook_() : QString();
    if (blocked.isEmpty())
        return true;
    message(title, blocked);
    return false;
}

void Form1::printReport() {
    if (!doc_->hasil()) {
        message(QStringLiteral("Cetak"),
                QStringLiteral("Belum ada hasil perhitungan yang dapat dicetak: perhitungan "
                               "ulang perlu berhasil lebih dulu."));
        return;
    }
    if (!reportReady(QStringLiteral("Cetak")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    setReportPageLayout(printer);
    printer.setDocName(columnTitle(*doc_->hasil(), style_));
    // Printed to a file, the report goes to the working folder unless the user says otherwise;
    // the printer chosen stays the default one.
    const QPrinter::OutputFormat format = printer.outputFormat();
    std::error_code ec;
    // The error code keeps a failure here from throwing; only the suggested file name depends on
    // this folder.
    const std::filesystem::path folder = std::filesystem::absolute(doc_->folder(), ec);
    printer.setOutputFileName(
        QString::fromStdString((folder.lexically_normal() / "Laporan Kolom.pdf").string()));
    // Setting a file name that ends in .pdf switches the printer to PDF output, so the earlier
    // format is put back.
    printer.setOutputFormat(format);
    if (!printDialogHook_ || !printDialogHook_(printer))
        return;
    // Kept in a local because paintReport gets a pointer to it; null means there is no slenderness
    // report. It is asked for after the dialog, so a cancelled print does not compute it.
    const std::optional<LaporanKelangsingan> langsing =
        kelangsinganHook_ ? kelangsinganHook_() : std::nullopt;
    if (paintReport(printer, *doc_->hasil(), style_, QDate::currentDate(), listedLoads(),
                    designHook_ ? designHook_() : nullptr, langsing ? &*langsing : nullptr) == 0)
        message(QStringLiteral("Cetak"),
                QStringLiteral("Laporan tidak dapat dicetak: pencetak tidak dapat dipakai."));
}

void Form1::saveReportPdf() {
    if (!doc_->hasil()) {
        message(QStringLiteral("Simpan laporan PDF"),
                QStringLiteral("Belum ada hasil perhitungan untuk laporan: perhitungan ulang "
                               "perlu berhasil lebih dulu."));
        return;
    }
    if (!reportReady(QStringLiteral("Simpan laporan PDF")))
        return;
    const std::optional<SaveAnswer> answer = askSave({QStringLiteral("Simpan laporan PDF"),
                                                      {QString::fromUtf8(PDF_FILTER)},
                                                      QStringLiteral("Laporan Kolom.pdf")});
    if (!answer)
        return;
    QString path = answer->path;
    // "Laporan.PDF" is kept as it is, while "laporan.v2" becomes "laporan.v2.pdf", since only the
    // last suffix counts.
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    const std::optional<LaporanKelangsingan> langsing =
        kelangsinganHook_ ? kelangsinganHook_() : std::nullopt;
    writeFile(path,
              reportPdf(*doc_->hasil(), style_, QDate::currentDate(), listedLoads(),
                        designHook_ ? designHook_() : nullptr, langsing ? &*langsing : nullptr));
}

void Form1::startUp() {
    // No dialog opens while the fields are half filled; everything reported below waits for
    // releaseMessages at the end.
    holdMessages();
    setWindowTitle(CAPTION_WINDOW);

    picture2_->setPlacement(thumbnailPlacement());
    followSize();

    const DefaultFileLoad load = loadDefaultFile(doc_->folder());
    QString readProblem;
    if (load.state == DefaultFileLoad::State::Unreadable)
        readProblem =
            QString::fromStdString(load.problem + " Nilai bawaan dipakai untuk semua isian.");
    else if (load.state == DefaultFileLoad::State::Short)
        readProblem = QString::fromStdString(load.problem +
                                             " Nilai yang tidak ada diambil dari nilai bawaan.");
    fileWarnings_ = load.fileWarnings;
    sixthLine_ = load.sixthLine;
    emit warningsChanged();

    const std::array<std::string, FIELD_COUNT>& texts = load.fieldTexts;
    for (Field f : FILL_ORDER) {
        QLineEdit* e = textField(f);
        const QString t = QString::fromStdString(texts[fieldIndex(f)]);
        // Set before the text, so that onFieldChanged reads the value the way the file is read.
        storedTexts_[fieldIndex(f)] = texts[fieldIndex(f)];
        // A text equal to the one shown emits no change, yet the record must take its parse.
        if (e->text() == t)
            onFieldChanged(f, t);
        else
            e->setText(t);
    }
    // Written directly, because setAturan would also exchange the reduction factors just read from
    // the file.
    doc_->data().aturan = load.aturan.aturan;
    // The record as loaded is the reference for inputsUnsaved, so opening a folder does not itself
    // count as a change.
    savedInputs_ = doc_->data();
    for (Field f : ALL_FIELDS) {
        // Taken after the filling and before Hitung, whose commitFields would otherwise record the
        // loaded texts as the user's edits.
        committedTexts_[fieldIndex(f)] = textField(f)->text();
        committedStored_[fieldIndex(f)] = storedTexts_[fieldIndex(f)];
    }
    bacaPenampangTerpilih();
    if (!readProblem.isEmpty())
        message(QStringLiteral("Berkas masukan"), readProblem);
    // Recalculating would rewrite the file without the line the user must correct.
    if (load.refused()) {
        ChangeInterface();
        TabelKosong(*grid_);
        message(QStringLiteral("Berkas masukan"),
                QString::fromStdString(load.refusal()) +
                    QStringLiteral(" Perhitungan belum dilakukan dan berkas tidak ditulis."));
    } else {
        // With startedUp_ false, Hitung keeps fileWarnings_ although it writes the file again, so
        // the user still sees what was wrong with it.
        startedUp_ = false;
        Hitung();
        startedUp_ = true;
    }
    releaseMessages();
}

std::vector<Field> Form1::setAturan(Aturan aturan) {
    if (aturan == doc_->data().aturan)
        return {};
    // Read before the record's rule set is overwritten below.
    const FaktorReduksi before = faktorReduksiKode(doc_->data().aturan);
    const FaktorReduksi after = faktorReduksiKode(aturan);
    doc_->data().aturan = aturan;
    std::vector<Field> kept;
    const std::pair<Field, double> factors[] = {{Field::phiKolom, before.kolom},
                                                {Field::phiBalok, before.balok}};
    for (const auto& [f, code] : factors) {
        if (field(doc_->data(), f) != code) {
            kept.push_back(f);
            continue;
        }
        const double next = f == Field::phiKolom ? after.kolom : after.balok;
        // In the screen's number style, as the user would type it; part of the rule set's edit.
        if (next != code)
            putFieldText(
                f, QString::fromStdString(shortestText(next))
                       .replace(QLatin1Char('.'), QString::fromStdString(style_.decimalSymbol)));
    }
    ChangeInterface();
    return kept;
}

// Either refuses with a message and keeps the last result, or replaces it and saves the inputs. A
// chosen section and the form's rectangle take separate branches, since recalculate writes the
// files itself and the section branch writes them afterwards.
void Form1::Hitung() {
    // An edit still open must be on the undo stack before tandaiTersimpan marks the stack's
    // position as saved.
    commitFields();
    // A field the screen's number style cannot read as meant is mended first.
    std::vector<std::string> unread;
    // Both are needed: a warning without stops is only shown and does not block the calculation.
    for (Field f : ALL_FIELDS)
        if (fieldStops_[fieldIndex(f)] && fieldWarnings_[fieldIndex(f)])
            unread.push_back(*fieldWarnings_[fieldIndex(f)]);
    if (!unread.empty()) {
        ChangeInterface();
        message(QStringLiteral("Perhitungan ditolak"),
                bulleted(QStringLiteral("Perhitungan ulang tidak dilakukan:"), unread));
        return;
    }
    if (doc_->penampang()) {
        // The legacy rules know the form's rectangle only; the analysis says so.
        std::optional<HasilHitung> h = hitungPenampang(*doc_->penampang());
        if (!h)
            return;
        doc_->setHasil(std::move(*h));
        recalcWarnings_ = peringatanPenampang(doc_->hasil()->section);
        emit warningsChanged();
        Tabulasi(*grid_, *doc_->hasil(), style_);
        Plot_Penampang(*picture2_, doc_->hasil()->section, doc_->hasil()->data, {}, style_);
        Plot_KurvaINT(*picture1_, *doc_->hasil());
        diagramShown_ = true;
        // Written after the result is on screen, so a failed write costs only the saving and not
        // the calculation.
        const std::vector<FileFailure> failures = simpanMasukanPenampang();
        if (std::none_of(failures.begin(), failures.end(),
                         [](const FileFailure& f) { return f.fileName == DEFAULT_FILE_NAME; })) {
            // Only a failure of the default file keeps the inputs unsaved, since that file holds
            // the record that savedInputs_ is compared with.
            savedInputs_ = doc_->data();
            doc_->tandaiTersimpan();
        }
        // Set before recalculated is emitted, so that a listener asking isStale gets false.
        command1_->setText(CAPTION_FRESH);
        emit recalculated();
        if (!failures.empty()) {
            std::vector<std::string> lines;
            for (const FileFailure& f : failures)
                lines.push_back(f.message());
            message(QStringLiteral("Berkas tidak dapat ditulis"),
                    bulleted(QStringLiteral("Hasil sudah ditampilkan, tetapi:"), lines));
        }
        return;
    }
    // Each file is written on its own here, so one failure does not stop the others, and the
    // failures are reported after the result is shown.
    Recalculation r = recalculate(doc_->data(), style_, doc_->folder(), WritePolicy::EachFile);
    recalcWarnings_ = r.warnings;
    // The file's layout is told after the start-up, which shows what was read from it; once a
    // later recalculation has rewritten the file, it has its layout.
    bool inputsSaved = !r.refused() && startedUp_;
    for (const FileFailure& f : r.writeFailures)
        inputsSaved = inputsSaved && f.fileName != DEFAULT_FILE_NAME;
    if (inputsSaved)
        fileWarnings_.clear();
    emit warningsChanged();
    // The warnings have been replaced by now even when the calculation is refused, but the
    // document's result is not touched.
    if (r.refused()) {
        ChangeInterface();
        if (!doc_->hasil())
            TabelKosong(*grid_);
        message(QStringLiteral("Perhitungan ditolak"),
                bulleted(QStringLiteral("Perhitungan ulang tidak dilakukan:"), r.refusals));
        return;
    }
    doc_->setHasil(std::move(*r.hasil));
    Tabulasi(*grid_, *doc_->hasil(), style_);
    Plot_Penampang(
        *picture2_, doc_->hasil()->section, doc_->hasil()->data,
        {doc_->hasil()->derived.nTul, doc_->hasil()->derived.rho, doc_->hasil()->data.dia}, style_);
    Plot_KurvaINT(*picture1_, *doc_->hasil());
    diagramShown_ = true;
    if (std::none_of(r.writeFailures.begin(), r.writeFailures.end(),
                     [](const FileFailure& f) { return f.fileName == DEFAULT_FILE_NAME; })) {
        savedInputs_ = doc_->data();
        doc_->tandaiTersimpan();
    }
    command1_->setText(CAPTION_FRESH);
    emit recalculated();

    // Comes last, so the table, the pictures and the listeners are up to date before a dialog
    // stops the user.
    if (!r.writeFailures.empty()) {
        std::vector<std::string> lines;
        for (const FileFailure& f : r.writeFailures)
            lines.push_back(f.message());
        message(QStringLiteral("Berkas tidak dapat ditulis"),
                bulleted(QStringLiteral("Hasil sudah ditampilkan, tetapi:"), lines));
    }
}

} // namespace kolom
