/*
 * Decides whether a kept design search still matches the current input, and lays out that search
 * as one page of the report. The page is written from top to bottom with a running `y` in
 * millimetres: title, limits, an optional note on slenderness, the verdict, then the table of
 * layouts. Each block moves `y` on by its own height, so an added block has to do the same. The
 * table is painted in layers, first the heading's shade, then the texts, then the lines.
 */
#include "ui/report_rancang.h"

#include "ui/report_writer.h"

#include <QPainter>
#include <QStringList>
#include <string>

namespace kolom {

namespace {

constexpr double ROW = 5.0;    // mm
constexpr double POINTS = 8.5; // table text
// Both records come by value, so the fields a search varies or ignores can be zeroed in the copies
// before the whole records are compared. The same section with 12 D22 and with 10 D25 therefore
// compares equal, while a changed width does not.
bool samaKecualiTata(DataKolom a, DataKolom b) {
    for (DataKolom* d : {&a, &b}) {
        d->dia = d->nx = d->ny = 0;
        d->Pu = d->Mu = 0;
    }
    return a == b;
}

} // namespace

bool rancanganBerlaku(const PermintaanRancang& permintaan, const DataKolom& terakhir,
                      const std::vector<Load>& beban) {
    // The loads are compared element by element, so the same loads in another order no longer
    // match.
    return samaKecualiTata(permintaan.data, terakhir) && permintaan.beban == beban;
}

int rancangPageCount(const RancanganLaporan* rancangan) noexcept {
    // A search that found no layout still takes its page, which then holds the verdict alone.
    return rancangan ? 1 : 0;
}

void paintRancangPage(QPainter& p, QSizeF page, double top, double dpi, const RancanganLaporan& r,
                      const NumberStyle& style) {
    // The wrapping flag goes with every text here: the sentences need it, and a long load name
    // wraps inside its cell.
    ReportWriter w(p, dpi, Qt::TextWordWrap);
    const double width = page.width();
    const HasilRancang& h = r.hasil;
    const std::vector<Load>& loads = r.permintaan.beban;
    double y = top + 1;
    w.text(QRectF(0, y, width, 6), QStringLiteral("Rancangan tulangan"), 11, Qt::AlignLeft, true);
    y += 8;

    QStringList sizes;
    for (double d : r.permintaan.diameter)
        sizes << QStringLiteral("D") + qs(GeneralNumber(d, style));
    // Each arg() fills the lowest number still open, so the calls follow the numbers and not the
    // reading order: the factor is passed last as %4 although it stands before %3 in the sentence.
    const QString limits =
        QStringLiteral("Semua tata letak dengan diameter %1 dicoba terhadap %2 beban. Batas: "
                       "\u03C1 1\u20138 % dari b\u00B7h, jarak bersih sedikitnya max(40 mm; "
                       "%4\u00B7dia) pada setiap sisi, cx dan cy lebih besar dari dia/2; "
                       "%3 tata letak memenuhinya.")
            .arg(sizes.join(QStringLiteral(", ")))
            .arg(loads.size())
            .arg(h.calon)
            .arg(qs(GeneralNumber(FAKTOR_JARAK_DIA, style)));
    w.text(QRectF(0, y, width, 10), limits, 8.5);
    y += 11;
    if (r.permintaan.kelangsingan && r.permintaan.kelangsingan->aktif) {
        w.text(QRectF(0, y, width, 5),
               QStringLiteral("Kolom langsing: momen beban diperbesar untuk setiap tata letak, "
                              "seperti pada pemeriksaan daftar beban."),
               8.5);
        y += 6;
    }
    QString verdict;
    // With no passing layout, an empty list is told apart from one whose rows are all overloaded.
    // Both of these verdicts are printed bold.
    if (h.adaAman)
        verdict = QStringLiteral("Urutan: Ast, jumlah batang, D/C terbesar, dia, nx. Tata letak "
                                 "teringan yang memikul semua beban (D/C radial \u2264 1):");
    else if (h.baris.empty())
        verdict = QStringLiteral("Tidak ada tata letak yang memenuhi batas.");
    else
        verdict = QStringLiteral("Tidak ada tata letak yang memikul semua beban: penampang "
                                 "terlalu kecil. Tata letak dengan kelebihan beban terkecil:");
    w.text(QRectF(0, y, width, 6), verdict, 8.5, Qt::AlignLeft, !h.adaAman);
    y += 8;
    if (h.baris.empty())
        return;

    struct Col {
        const char* heading;
        double width;
        int align;
    };
    const Col cols[] = {
        {"No", 9, Qt::AlignRight},          {"dia (mm)", 19, Qt::AlignRight},
        {"nx", 9, Qt::AlignRight},          {"ny", 9, Qt::AlignRight},
        {"Jumlah", 14, Qt::AlignRight},     {"Ast (mm\u00B2)", 22, Qt::AlignRight},
        {"\u03C1 (%)", 14, Qt::AlignRight}, {"D/C maks", 18, Qt::AlignRight},
        {"Beban kritis", 0, Qt::AlignLeft}, {"Status", 22, Qt::AlignLeft},
    };
    // The one column of width 0 takes what the others leave. They add up to 136 mm, so a printable
    // width of 180 mm gives the critical load's name 44 mm.
    double fixed = 0;
    for (const Col& c : cols)
        fixed += c.width;
    const double rest = width - fixed;
    auto colWidth = [&](const Col& c) { return c.width > 0 ? c.width : rest; };

    const double rows = static_cast<double>(h.baris.size() + 1);
    p.fillRect(QRectF(0, y, width, ROW), QColor(230, 230, 230));
    double x = 0;
    for (const Col& c : cols) {
        w.text(QRectF(x + 1, y, colWidth(c) - 2, ROW), QString::fromUtf8(c.heading), POINTS,
               c.align, true);
        x += colWidth(c);
    }
    for (std::size_t i = 0; i < h.baris.size(); ++i) {
        const BarisRancang& b = h.baris[i];
        const double ry = y + ROW * static_cast<double>(i + 1);
        // The cells stand in the order of `cols`, and the loop below runs to the length of `cols`,
        // so both arrays must change together. A missing `dcMaks` is printed as "di luar", and an
        // index past the loads leaves the name blank.
        const QString cells[] = {
            QString::number(i + 1),
            qs(GeneralNumber(b.tata.dia, style)),
            QString::number(b.tata.nx),
            QString::number(b.tata.ny),
            QString::number(b.jumlah),
            qs(FrmAngka(b.Ast, 0, 1, style)),
            qs(FrmAngka(b.rho, 0, 2, style)),
            b.dcMaks ? qs(FrmAngka(*b.dcMaks, 0, 4, style)) : QStringLiteral("di luar"),
            b.bebanKritis < loads.size() ? qs(loads[b.bebanKritis].nama) : QString(),
            b.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN"),
        };
        x = 0;
        for (std::size_t c = 0; c < std::size(cols); ++c) {
            w.text(QRectF(x + 1, ry, colWidth(cols[c]) - 2, ROW), cells[c], POINTS, cols[c].align);
            x += colWidth(cols[c]);
        }
    }
    p.setPen(QPen(Qt::black, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, y, width, ROW * rows));
    p.drawLine(QPointF(0, y + ROW), QPointF(width, y + ROW));
    p.setPen(QPen(QColor(170, 170, 170), 0.1));
    for (std::size_t i = 2; i <= h.baris.size(); ++i)
        p.drawLine(QPointF(0, y + ROW * static_cast<double>(i)),
                   QPointF(width, y + ROW * static_cast<double>(i)));
}

} // namespace kolom
