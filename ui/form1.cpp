#include "ui/form1.h"

#include "draw/diagram_plot.h"
#include "draw/section_drawings.h"
#include "draw/tabulasi.h"
#include "draw/twips.h"
#include "recalc/recalculation.h"
#include "storage/default_file.h"
#include "storage/field_text.h"
#include "storage/file_io.h"
#include "ui/surface_widget.h"
#include "ui/table_grid.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace kolom {

namespace {

QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

// The test a field's stored value must pass to mark the results stale.
bool marksStale(int index, double v) {
    switch (index) {
    case 5: // nx
    case 6: // ny
        return v >= 2;
    case 9:  // phiKolom
    case 10: // phiBalok
    case 11: // nTambahan
        return true;
    default:
        return v > 0;
    }
}

// The number of the text box that edits each record value, in file order:
// the reduction factors are Text8 and Text9, the strengths Text10 and Text11.
constexpr std::array<int, FIELD_COUNT> CONTROL_NUMBER = {1,  2,  3, 4, 5,  6,  7,
                                                         10, 11, 8, 9, 12, 13, 14};

// The order in which the start-up fills the fields: by control number.
constexpr std::array<int, FIELD_COUNT> FILL_ORDER = {0, 1, 2, 3, 4, 5, 6, 9, 10, 7, 8, 11, 12, 13};

// The fields whose click shows the notation drawing: b, h, cx, cy, nx, ny.
constexpr std::array<int, 6> NOTATION_FIELDS = {0, 1, 2, 3, 5, 6};

QString bulleted(const QString& heading, const std::vector<std::string>& lines) {
    QString text = heading;
    for (const std::string& line : lines)
        text += QStringLiteral("\n\u2022 ") + QString::fromStdString(line);
    return text;
}

} // namespace

Form1::Form1(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent)
    : QWidget(parent), style_(std::move(screenStyle)), folder_(std::move(folder)) {
    setObjectName("Form1");
    setWindowTitle("Form1");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(10020), twipsToPixels(8010));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);

    messageHook_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };

    buildControls();
    fitFont();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Form1::~Form1() = default;

void Form1::buildControls() {
    picture1_ = new SurfaceWidget(this, style_);
    picture1_->setObjectName("Picture1");
    picture1_->setPlacement({45, 90, 7125, 7845, true});
    picture2_ = new SurfaceWidget(this, style_);
    picture2_->setObjectName("Picture2");
    picture2_->setPlacement({4590, 315, 2400, 2580, true});
    for (SurfaceWidget* p : {picture1_, picture2_})
        p->setFocusPolicy(Qt::TabFocus);

    auto frame = [this](const char* name, const char* caption, QRect r) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        box->setObjectName(name);
        box->setGeometry(r);
        box->setAutoFillBackground(true);
        return box;
    };
    auto label = [](QWidget* in, const char* name, const char* caption, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(caption), in);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(r);
    };
    auto text = [this](QWidget* in, int index, QRect r) {
        const QString name =
            QStringLiteral("Text%1").arg(CONTROL_NUMBER[static_cast<std::size_t>(index)]);
        auto* e = new QLineEdit(name, in);
        e->setObjectName(name);
        e->setGeometry(r);
        fields_[static_cast<std::size_t>(index)] = e;
    };

    QGroupBox* f1 = frame("Frame1", "Dimensi Kolom", twipsRect(7245, 45, 2715, 870));
    label(f1, "Label1", "b - lebar (mm)", twipsRect(120, 255, 1155, 285));
    text(f1, 0, twipsRect(1305, 225, 1335, 285));
    label(f1, "Label2", "h - tinggi  (mm)", twipsRect(120, 555, 1050, 285));
    text(f1, 1, twipsRect(1305, 510, 1335, 285));

    QGroupBox* f2 = frame("Frame2", "Beton Penutup", twipsRect(7245, 945, 2715, 870));
    label(f2, "Label3", "cx (mm)", twipsRect(570, 255, 705, 285));
    text(f2, 2, twipsRect(1305, 225, 1335, 285));
    label(f2, "Label4", "cy  (mm)", twipsRect(570, 600, 645, 240));
    text(f2, 3, twipsRect(1305, 510, 1335, 285));

    QGroupBox* f3 = frame("Frame3", "Dia. Tulangan dan Jumlah", twipsRect(7245, 1845, 2715, 1455));
    label(f3, "Label5", "dia. (mm)", twipsRect(540, 345, 705, 285));
    text(f3, 4, twipsRect(1305, 315, 1335, 285));
    label(f3, "Label6", "nx", twipsRect(975, 840, 705, 285));
    text(f3, 5, twipsRect(1305, 810, 1335, 285));
    label(f3, "Label7", "ny", twipsRect(945, 1095, 645, 240));
    text(f3, 6, twipsRect(1305, 1080, 1335, 285));

    QGroupBox* f4 =
        frame("Frame4", "Faktor Reduksi (kolomn-balok)", twipsRect(7245, 3330, 2715, 600));
    text(f4, 9, twipsRect(135, 225, 1095, 285));
    text(f4, 10, twipsRect(1395, 225, 1230, 285));

    QGroupBox* f5 = frame("Frame5", "Material", twipsRect(7245, 3960, 2715, 840));
    label(f5, "Label8", "fy (MPa)", twipsRect(540, 225, 645, 240));
    text(f5, 7, twipsRect(1290, 180, 1335, 285));
    label(f5, "Label9", "fc (MPa)", twipsRect(540, 540, 600, 195));
    text(f5, 8, twipsRect(1290, 480, 1335, 285));

    QGroupBox* f6 = frame("Frame6", "Titik tambahan ", twipsRect(7245, 4815, 2715, 600));
    text(f6, 11, twipsRect(1290, 180, 1335, 330));

    grid_ = new TableGrid(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setGeometry(twipsRect(7245, 5445, 2715, 1455));

    QGroupBox* f7 = frame("Frame7", "Plot Beban Luar (Pu - Mu)", twipsRect(7245, 6930, 2715, 645));
    text(f7, 12, twipsRect(135, 270, 1170, 285));
    text(f7, 13, twipsRect(1440, 270, 1170, 285));

    command1_ = new QPushButton("Command1", this);
    command1_->setObjectName("Command1");
    command1_->setGeometry(twipsRect(7245, 7605, 2715, 375));
    command1_->setAutoDefault(false);

    // Picture2 lies over Picture1's corner.
    picture2_->raise();

    const std::array<QWidget*, 18> tabOrder = {
        fields_[0],  fields_[1], fields_[7], fields_[8],  picture1_,   picture2_,
        fields_[11], command1_,  grid_,      fields_[12], fields_[13], fields_[10],
        fields_[9],  fields_[3], fields_[2], fields_[5],  fields_[6],  fields_[4]};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    for (int i = 0; i < FIELD_COUNT; ++i) {
        connect(fields_[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this,
                [this, i](const QString& t) { onFieldChanged(i, t); });
    }
    for (int i : NOTATION_FIELDS)
        fields_[static_cast<std::size_t>(i)]->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, [this] { Hitung(); });

    fields_[0]->setFocus();
}

// The labels and captions have the designed widths; the largest font up to
// 8 points in which every one of them fits is used throughout.
void Form1::fitFont() {
    QFont f = font();
    for (double size = 8; size > 6.5; size -= 0.5) {
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        bool fits = true;
        for (const QLabel* l : findChildren<QLabel*>())
            fits = fits && fm.boundingRect(l->text()).width() <= l->width();
        if (fits)
            break;
    }
    setFont(f);
}

void Form1::onFieldChanged(int index, const QString& text) {
    const double v = parseFieldText(text.toStdString());
    field(data_, index) = v;
    if (marksStale(index, v))
        ChangeInterface();
}

void Form1::ChangeInterface() {
    command1_->setText(CAPTION_STALE);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click arrives as a double-click event; it is a click too.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int i : NOTATION_FIELDS) {
            if (watched == fields_[static_cast<std::size_t>(i)]) {
                showNotation();
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::showNotation() {
    SectionFigures last;
    if (hasil_) {
        last.nTul = hasil_->derived.nTul;
        last.rho = hasil_->derived.rho;
    }
    Plot_Notasi(*picture1_, *picture2_, data_, last, style_);
    ChangeInterface();
}

void Form1::message(const QString& title, const QString& text) const {
    if (messageHook_)
        messageHook_(title, text);
}

void Form1::startUp() {
    setWindowTitle(CAPTION_WINDOW);

    // The thumbnail over Picture1's top right corner, in the single precision of the design.
    const float p1Left = 45, p1Top = 90, p1Width = 7125, p1Height = 7845;
    const float p2Height = p1Height * 0.25f;
    const float p2Width = p2Height;
    const float p2Left = (p1Width - p2Width) + p1Left * 2 / 3;
    const float p2Top = p1Top + 50;
    picture2_->setPlacement({p2Left, p2Top, p2Width, p2Height, false});

    const std::string fileName(DEFAULT_FILE_NAME);
    const ReadResult file = readWholeFile(folder_ / DEFAULT_FILE_NAME);
    std::vector<StoredValue> values;
    QString readProblem;
    if (file.failure) {
        readProblem = QString::fromStdString("Berkas \"" + fileName +
                                             "\" tidak dapat dibaca: " + file.failure->reason +
                                             ". Nilai bawaan dipakai untuk semua isian.");
    } else if (file.exists) {
        values = bacaData(file.bytes);
        if (values.size() < FIELD_COUNT)
            readProblem = QString::fromStdString(
                "Berkas \"" + fileName + "\" hanya berisi " + std::to_string(values.size()) +
                " dari 14 nilai. Nilai yang tidak ada diambil dari nilai bawaan.");
    }

    const std::array<std::string, FIELD_COUNT> texts = startupFieldTexts(values);
    for (int i : FILL_ORDER) {
        QLineEdit* e = fields_[static_cast<std::size_t>(i)];
        const QString t = QString::fromStdString(texts[static_cast<std::size_t>(i)]);
        // A text equal to the one shown emits no change, yet the record must take its parse.
        if (e->text() == t)
            onFieldChanged(i, t);
        else
            e->setText(t);
    }
    if (!readProblem.isEmpty())
        message(QStringLiteral("Berkas masukan"), readProblem);

    Hitung();
}

void Form1::Hitung() {
    Recalculation r = recalculate(data_, style_, folder_, WritePolicy::EachFile);
    if (r.refused()) {
        ChangeInterface();
        message(QStringLiteral("Perhitungan ditolak"),
                bulleted(QStringLiteral("Perhitungan ulang tidak dilakukan:"), r.refusals));
        return;
    }
    hasil_ = std::move(r.hasil);
    Tabulasi(*grid_, *hasil_, style_);
    Plot_Penampang(*picture2_, hasil_->data, {hasil_->derived.nTul, hasil_->derived.rho}, style_);
    Plot_KurvaINT(*picture1_, *hasil_);
    command1_->setText(CAPTION_FRESH);

    if (!r.writeFailures.empty()) {
        std::vector<std::string> lines;
        for (const FileFailure& f : r.writeFailures)
            lines.push_back(f.message());
        message(QStringLiteral("Berkas tidak dapat ditulis"),
                bulleted(QStringLiteral("Hasil sudah ditampilkan, tetapi:"), lines));
    }
}

} // namespace kolom
