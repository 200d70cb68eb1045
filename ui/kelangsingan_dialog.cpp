/*
 * Builds the form for the column's slenderness settings and judges what is typed at each change. A
 * change signal of a control leads to refresh, which reads the number fields through valueOf,
 * colours the bad ones, lists the reasons and allows OK when none is left. refresh then fills the
 * summary with one line per axis from ringkasanSumbu, which takes the typed values from setelan
 * and the geometry from the section given to setPenampang or, without one, from the column data.
 * The caller reads the result through setelan once the dialog is accepted.
 */
#include "ui/kelangsingan_dialog.h"

#include "engine/plain_number.h"
#include "storage/beban_file.h"
#include "storage/field_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kolom {

namespace {

// Plain text keeps signs such as "<" in an explanation from being read as markup. The size follows
// the label's own font: 10 points become 9.
QLabel* explanation(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #505050"));
    return l;
}

} // namespace

// refresh reads all the controls and both labels, whose pointers are null until they are made
// here. Each control therefore gets its start value before its change signal is connected, and the
// first call of refresh is the last line, when everything exists.
KelangsinganDialog::KelangsinganDialog(const Kelangsingan& s, const DataKolom& data,
                                       NumberStyle screenStyle, QWidget* parent)
    : QDialog(parent), data_(data), style_(std::move(screenStyle)) {
    setObjectName("dialogKelangsingan");
    setWindowTitle(QStringLiteral("Kelangsingan kolom"));
    // decimal_ is a single char, so a symbol of another length cannot be used and the point stays.
    if (style_.decimalSymbol.size() == 1)
        decimal_ = style_.decimalSymbol[0];
    // Writes a start value with the same decimal sign that valueOf parses with, so that an
    // untouched field reads back as it was given: with a comma, 0.65 appears as 0,65.
    auto text = [&](double v) {
        std::string t = shortestText(v);
        std::replace(t.begin(), t.end(), '.', decimal_);
        return QString::fromStdString(t);
    };

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Puts the field above its explanation in one box, which becomes the field side of a form row.
    // `field` may also be a plain widget that holds several controls, as for the two sway boxes.
    auto row = [&](const QString& label, QWidget* field, const QString& meaning) {
        auto* box = new QVBoxLayout;
        box->setSpacing(1);
        box->addWidget(field);
        box->addWidget(explanation(meaning, this));
        form->addRow(label, box);
    };
    auto edit = [&](const char* name, double v) {
        auto* e = new QLineEdit(text(v), this);
        e->setObjectName(name);
        connect(e, &QLineEdit::textChanged, this, &KelangsinganDialog::refresh);
        return e;
    };
    // setChecked comes before connect: ticking the box emits toggled, which would run refresh
    // while later controls are still null.
    auto check = [&](const char* name, const QString& caption, bool on) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setChecked(on);
        connect(c, &QCheckBox::toggled, this, &KelangsinganDialog::refresh);
        return c;
    };

    aktif_ = check("checkAktif", QStringLiteral("Perhitungkan kelangsingan"), s.aktif);
    row(QString(), aktif_,
        QStringLiteral("Momen beban diperbesar (P-δ) sebelum diperiksa; tanpa centang momen "
                       "diperiksa apa adanya."));
    lu_ = edit("editLu", s.lu);
    row(QStringLiteral("lu (mm)"), lu_,
        QStringLiteral("Panjang kolom tak tertumpu: jarak bersih antara pelat, balok atau "
                       "pengekang lateral lain."));
    kx_ = edit("editKx", s.kx);
    row(QStringLiteral("kx"), kx_,
        QStringLiteral("Faktor panjang efektif untuk lentur terhadap sumbu x (momen Mu, "
                       "arah tinggi h); 1,0 untuk ujung sendi, kurang untuk ujung terkekang."));
    ky_ = edit("editKy", s.ky);
    row(QStringLiteral("ky"), ky_,
        QStringLiteral("Faktor panjang efektif untuk lentur terhadap sumbu y (momen Muy, "
                       "arah lebar b)."));
    bergoyangX_ = check("checkBergoyangX", QStringLiteral("Bergoyang pada arah x"), s.bergoyangX);
    bergoyangY_ = check("checkBergoyangY", QStringLiteral("Bergoyang pada arah y"), s.bergoyangY);
    auto* sway = new QWidget(this);
    auto* swayRow = new QHBoxLayout(sway);
    swayRow->setContentsMargins(0, 0, 0, 0);
    swayRow->addWidget(bergoyangX_);
    swayRow->addWidget(bergoyangY_);
    swayRow->addStretch();
    row(QStringLiteral("Goyangan"), sway,
        QStringLiteral("Kolom yang bergoyang diperiksa dengan momen ujung apa adanya, karena "
                       "analisis rangka dianggap sudah memuat pengaruh goyangan (P-Δ). Tanpa "
                       "centang kolom dianggap tidak bergoyang (tertahan lateral)."));
    betaDns_ = edit("editBetaDns", s.betaDns);
    row(QStringLiteral("βdns"), betaDns_,
        QStringLiteral("Bagian beban aksial tetap terfaktor dari beban aksial terfaktor total, "
                       "0 sampai 1; kolom beta_dns daftar beban menggantikannya per beban."));
    ei_ = new QComboBox(this);
    ei_->setObjectName("comboEi");
    // The position is the meaning: index 0 is formula A and index 1 formula B, both when the start
    // value is set below and when setelan reads the choice back. The two items must keep this
    // order.
    ei_->addItem(QStringLiteral("(a) 0,4·Ec·Ig / (1 + βdns)"));
    ei_->addItem(QStringLiteral("(b) (0,2·Ec·Ig + Es·Ise) / (1 + βdns)"));
    ei_->setCurrentIndex(s.ei == Kelangsingan::RumusEI::B ? 1 : 0);
    connect(ei_, &QComboBox::currentIndexChanged, this, &KelangsinganDialog::refresh);
    row(QStringLiteral("EI efektif"), ei_,
        QStringLiteral("Kekakuan lentur untuk Pc = π²·EI / (k·lu)², dengan Ec = 4700·√fc; "
                       "Ise dari letak tulangan penampang terhadap sumbunya."));

    // The summary contains "M1/M2 <" followed by a number, which rich text could take for the
    // start of a tag; hence the plain format.
    ringkasan_ = new QLabel(this);
    ringkasan_->setObjectName("labelRingkasan");
    ringkasan_->setTextFormat(Qt::PlainText);
    ringkasan_->setWordWrap(true);
    ringkasan_->setFrameShape(QFrame::StyledPanel);
    ringkasan_->setMargin(6);
    masalah_ = new QLabel(this);
    masalah_->setObjectName("labelMasalah");
    masalah_->setTextFormat(Qt::PlainText);
    masalah_->setWordWrap(true);
    masalah_->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    ok_->setObjectName("buttonOk");
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Batal"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("buttonBatal");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ringkasan_);
    layout->addWidget(masalah_);
    layout->addWidget(buttons);
    setMinimumWidth(520);
    refresh();
}

KelangsinganDialog::~KelangsinganDialog() = default;

// The summary text is made in refresh alone, so a new section shows up only after that call.
void KelangsinganDialog::setPenampang(const Section& section) {
    penampang_ = section;
    refresh();
}

QString KelangsinganDialog::number(double v, int decimals) const {
    return QString::fromStdString(FrmAngka(v, 0, decimals, style_));
}

// An ambiguous text counts as no value, even where the parser would accept it, so setelan refuses
// it too. The reason is not returned here; refresh asks angkaAmbigu again for it.
std::optional<double> KelangsinganDialog::valueOf(const QLineEdit* field) const {
    if (angkaAmbigu(field->text().toStdString(), style_))
        return std::nullopt;
    return parseLoadNumber(field->text().toStdString(), decimal_);
}

// The salah functions return a reason, or nothing for an allowed value. In the chain below each
// value is tested for presence before it is dereferenced, so the order within each pair matters.
// The numbers must be valid whether or not aktif_ is ticked.
std::optional<Kelangsingan> KelangsinganDialog::setelan() const {
    Kelangsingan s;
    s.aktif = aktif_->isChecked();
    s.bergoyangX = bergoyangX_->isChecked();
    s.bergoyangY = bergoyangY_->isChecked();
    s.ei = ei_->currentIndex() == 1 ? Kelangsingan::RumusEI::B : Kelangsingan::RumusEI::A;
    const std::optional<double> lu = valueOf(lu_), kx = valueOf(kx_), ky = valueOf(ky_),
                                beta = valueOf(betaDns_);
    if (!lu || salahLu(*lu) || !kx || salahK(*kx) || !ky || salahK(*ky) || !beta ||
        salahBetaDns(*beta))
        return std::nullopt;
    s.lu = *lu;
    s.kx = *kx;
    s.ky = *ky;
    s.betaDns = *beta;
    return s;
}

// The cases end in this order: no valid settings (a dash), sway, a ratio at or below the lowest
// limit, a ratio above 40, and last the range between, where the load's own M1/M2 decides.
QString KelangsinganDialog::ringkasanSumbu(Sumbu sumbu) const {
    const std::optional<Kelangsingan> s = setelan();
    const bool x = sumbu == Sumbu::X;
    // True only with a section present, which is why the round branch of the heading may
    // dereference penampang_ without another test.
    const bool bulat = penampang_ && penampang_->bentuk == Bentuk::Bulat;
    const double h = penampang_ ? penampang_->h : data_.h;
    const double b = penampang_ ? penampang_->b : data_.b;
    const QString head = bulat ? (x ? QStringLiteral("Sumbu x (Mu, D = %1 mm): ")
                                    : QStringLiteral("Sumbu y (Muy, D = %1 mm): "))
                                     .arg(number(penampang_->D, 0))
                         : x ? QStringLiteral("Sumbu x (Mu, h = %1 mm): ").arg(number(h, 0))
                             : QStringLiteral("Sumbu y (Muy, b = %1 mm): ").arg(number(b, 0));
    if (!s)
        return head + QStringLiteral("–");
    const SumbuKolom a =
        penampang_ ? sumbuKolom(*s, *penampang_, data_, sumbu) : sumbuKolom(*s, data_, sumbu);
    QString line = head + QStringLiteral("k·lu/r = %1; ").arg(number(a.klr, 2));
    if (a.bergoyang)
        return line + QStringLiteral("bergoyang: momen dipakai apa adanya.");
    // Without an M1 the limit is 22, the same as 34 + 12·(−1) for M1/M2 = −1. A ratio not above it
    // needs no look at the loads' end moments.
    if (a.klr <= batasKelangsingan(std::nullopt))
        return line +
               QStringLiteral("tidak melebihi 22: kelangsingan diabaikan untuk setiap beban.");
    // Worked with the βdns typed here and shown beside the result, since a load may bring its own.
    const double Pc = bebanKritis(*s, a, data_.fc, s->betaDns);
    const QString pc =
        QStringLiteral(" Pc = %1 kN (βdns %2).").arg(number(Pc, 2), number(s->betaDns, 2));
    // The limit is capped at 40, so above it no M1/M2 spares a load. Below it the limit is solved
    // for M1/M2: k·lu/r = 28 gives (28 − 34) / 12 = −0.5, and a load with M1/M2 = −0.75 has the
    // limit 25 and is magnified.
    if (a.klr > 40)
        return line + QStringLiteral("melebihi 40: momen diperbesar untuk setiap beban.") + pc;
    // Magnified where 34 + 12·M1/M2 < k·lu/r.
    return line +
           QStringLiteral("batas min(34 + 12·M1/M2, 40): diperbesar untuk beban dengan M1/M2 < "
                          "%1 dan tanpa M1 (batas 22).")
               .arg(number((a.klr - 34) / 12, 3)) +
           pc;
}

void KelangsinganDialog::refresh() {
    QStringList problems;
    // Ties a field to the name shown in its message and to the rule for its value. The rules share
    // one signature, so a plain function pointer is enough.
    struct Checked {
        QLineEdit* field;
        const char* name;
        std::optional<std::string> (*salah)(double);
    };
    for (const Checked& c : {Checked{lu_, "lu", salahLu}, Checked{kx_, "kx", salahK},
                             Checked{ky_, "ky", salahK}, Checked{betaDns_, "βdns", salahBetaDns}}) {
        const std::optional<double> v = valueOf(c.field);
        std::optional<std::string> bad =
            v ? c.salah(*v)
              : std::optional<std::string>("bukan bilangan (tanda desimal " + style_.decimalSymbol +
                                           ")");
        // valueOf is empty for an ambiguous text as well, so the reason chosen above would say
        // that it is no number. The more exact reason replaces it.
        if (const std::optional<std::string> ambigu =
                angkaAmbigu(c.field->text().toStdString(), style_))
            bad = ambigu;
        // The empty style sheet takes the colour away again once the value is allowed.
        c.field->setStyleSheet(bad ? QStringLiteral("background: #ffc8c8") : QString());
        if (bad)
            problems << QString::fromUtf8(c.name) + QStringLiteral(": ") +
                            QString::fromStdString(*bad);
    }
    masalah_->setText(problems.join('\n'));
    masalah_->setVisible(!problems.isEmpty());
    ok_->setEnabled(problems.isEmpty());
    const bool on = aktif_->isChecked();
    // aktif_ is left out of this list, or it could not be ticked again after being cleared.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lu_, kx_, ky_, bergoyangX_, bergoyangY_, betaDns_, ei_})
        w->setEnabled(on);
    ringkasan_->setText(on ? ringkasanSumbu(Sumbu::X) + '\n' + ringkasanSumbu(Sumbu::Y)
                           : QStringLiteral("Kelangsingan tidak diperhitungkan: momen diperiksa "
                                            "apa adanya."));
}

} // namespace kolom
