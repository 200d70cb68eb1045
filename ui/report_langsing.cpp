/*
 * Prepares and paints the slenderness pages of the report. laporanKelangsingan() gathers the
 * settings and the values of both axes but leaves the list of loads empty, so it has to be filled
 * before the pages are counted or painted. halamanKelangsingan() counts the pages and
 * paintHalamanKelangsingan() paints one of them by index. Both split the loads with rowsOn(), so
 * they agree only when given the same paper and margins.
 */
#include "ui/report_langsing.h"

#include "ui/report_writer.h"

#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace kolom {

namespace {

constexpr double ROW = 4.4;    // mm
constexpr double POINTS = 8.0; // table font
constexpr double HEAD = 52;    // mm above the loads' table on the first page

// How many loads fit on page `index`. One row is taken off for the table's heading. With 277 mm of
// paper, top 20 and bottom 10, the first page has 195 mm, 195 / 4.4 - 1 = 43.3, so 43 loads; a
// later page has 239 mm and takes 53. The minimum of 1 keeps the page loop advancing on tiny
// paper.
std::size_t rowsOn(int index, QSizeF paper, double top, double bottom) {
    const double room = paper.height() - top - bottom - (index == 0 ? HEAD : 8);
    return static_cast<std::size_t>(std::max(1.0, room / ROW - 1));
}

} // namespace

// For a column described by its data alone. fc is kept beside the axes because the first page
// prints Ec from it.
LaporanKelangsingan laporanKelangsingan(const Kelangsingan& setelan, const DataKolom& data) {
    LaporanKelangsingan l;
    l.setelan = setelan;
    l.fc = data.fc;
    l.x = sumbuKolom(setelan, data, Sumbu::X);
    l.y = sumbuKolom(setelan, data, Sumbu::Y);
    return l;
}

// The same report for a column given as a section, whose axes are computed from that section
// together with the data.
LaporanKelangsingan laporanKelangsingan(const Kelangsingan& setelan, const Section& section,
                                        const DataKolom& data) {
    LaporanKelangsingan l;
    l.setelan = setelan;
    l.fc = data.fc;
    l.x = sumbuKolom(setelan, section, data, Sumbu::X);
    l.y = sumbuKolom(setelan, section, data, Sumbu::Y);
    return l;
}

// Pages for the loads, at least 1, since the first page carries the assumptions even without
// loads.
int halamanKelangsingan(const LaporanKelangsingan& laporan, QSizeF paper, double top,
                        double bottom) {
    int pages = 1;
    std::size_t left = laporan.beban.size();
    // `pages` is read as the index of the next page before it is raised. With 43 loads on the
    // first page and 53 on later ones, 100 loads leave 57, then 4, and the result is 3. Exactly 43
    // loads stay on one page, and left > n keeps the unsigned subtraction from wrapping.
    for (std::size_t n = rowsOn(0, paper, top, bottom); left > n;
         n = rowsOn(pages, paper, top, bottom), ++pages)
        left -= n;
    return pages;
}

void paintHalamanKelangsingan(QPainter& painter, QSizeF paper, double top, double bottom,
                              double dpi, const LaporanKelangsingan& l, int index,
                              const NumberStyle& style) {
    ReportWriter w(painter, dpi, Qt::TextSingleLine);
    auto num = [&](double v, int decimals) { return qs(FrmAngka(v, 0, decimals, style)); };
    auto general = [&](double v) { return qs(GeneralNumber(v, style)); };
    const double width = paper.width();
    double y = top + 1;
    // The index of this page's first load, the sum of what the earlier pages hold: 43 + 53 = 96
    // for page index 2 in that example.
    std::size_t first = 0;
    for (int i = 0; i < index; ++i)
        first += rowsOn(i, paper, top, bottom);
    if (index == 0) {
        const Kelangsingan& s = l.setelan;
        w.text(QRectF(0, y, width, 5), QStringLiteral("Kelangsingan kolom: pembesaran momen (P-δ)"),
               9, Qt::AlignLeft, true);
        y += 6;
        const QString ei = s.ei == Kelangsingan::RumusEI::A
                               ? QStringLiteral("(a) 0,4·Ec·Ig / (1 + βdns)")
                               : QStringLiteral("(b) (0,2·Ec·Ig + Es·Ise) / (1 + βdns)");
        // The assumptions and formulas as printed text. Only the settings and Ec are filled in;
        // the constants are written out here, so a change to the calculation needs a change to
        // these sentences as well.
        const QStringList lines = {
            QStringLiteral("lu = %1 mm, kx = %2, ky = %3, βdns = %4 (bila beban tidak "
                           "menyebutkannya)")
                .arg(general(s.lu), general(s.kx), general(s.ky), general(s.betaDns)),
            QStringLiteral("EI efektif %1, Ec = 4700·√fc = %2 MPa; Pc = π²·EI / (k·lu)²")
                .arg(ei, num(modulusBeton(l.fc), 0)),
            QStringLiteral("Diabaikan bila k·lu/r ≤ min(34 + 12·M1/M2, 40), M1/M2 negatif untuk "
                           "lengkung tunggal; tanpa M1 batasnya 22."),
            QStringLiteral(
                "Cm = 0,6 − 0,4·M1/M2 (1,0 tanpa M1); δ = Cm / (1 − Pu / (0,75·Pc)) ≥ 1; "
                "Pu ≥ 0,75·Pc tidak stabil."),
            QStringLiteral("M2 paling kecil Pu·(15 + 0,03·d) mm (min), dengan Cm = 1,0; "
                           "Mc = δ·M2."),
            QStringLiteral("Arah yang bergoyang diperiksa dengan momen ujung apa adanya "
                           "(analisis rangka memuat pengaruh goyangan)."),
        };
        for (const QString& line : lines) {
            w.text(QRectF(0, y, width, 4), line, 7.5);
            y += 4;
        }
        y += 1;
        std::vector<QStringList> axes;
        // The address tells which axis is being printed and so picks its label.
        for (const SumbuKolom* a : {&l.x, &l.y})
            axes.push_back(
                {a == &l.x ? QStringLiteral("x (Mu)") : QStringLiteral("y (Muy)"),
                 num(a->dimensi, 0), num(a->r, 1), general(a->k), num(a->klr, 2), num(a->Ig, 0),
                 num(a->Ise, 0),
                 a->bergoyang ? QStringLiteral("bergoyang") : QStringLiteral("tidak bergoyang")});
        y += w.table(QPointF(0, y),
                     {{QStringLiteral("Sumbu"), 20},
                      {QStringLiteral("d (mm)"), 16},
                      {QStringLiteral("r (mm)"), 16},
                      {QStringLiteral("k"), 12},
                      {QStringLiteral("k·lu/r"), 18},
                      {QStringLiteral("Ig (mm⁴)"), 30},
                      {QStringLiteral("Ise (mm⁴)"), 28},
                      {QStringLiteral("Goyangan"), 30}},
                     axes, 0, ROW, POINTS);
        // The loads' table starts at a fixed height, because rowsOn() reserves HEAD and not the
        // real height. The six lines end at top + 32, and three table lines of 4.4 mm reach about
        // top + 45.2; more text here needs a larger HEAD.
        y = top + HEAD;
        if (l.beban.empty()) {
            w.text(QRectF(0, y, width, 5), QStringLiteral("Tidak ada beban dalam daftar."), 8);
            return;
        }
    } else {
        // The heading counts from 1: with first = 43 it says the page continues from load 44.
        w.text(QRectF(0, y, width, 5),
               QStringLiteral("Kelangsingan kolom: pembesaran momen (lanjutan, beban %1 dst.)")
                   .arg(first + 1),
               9, Qt::AlignLeft, true);
        // The same 8 mm that rowsOn() takes off for later pages.
        y = top + 8;
    }
    const std::size_t count = rowsOn(index, paper, top, bottom);
    std::vector<QStringList> rows;
    // Two bounds: the page's capacity and the end of the list, as the last page is usually not
    // full.
    for (std::size_t i = first; i < first + count && i < l.beban.size(); ++i) {
        const LaporanKelangsingan::Baris& b = l.beban[i];
        const PembesaranSumbu& p = b.besar;
        const QString none = QStringLiteral("–");
        // When the minimum moment governs, it is printed in place of M2 and marked.
        const QString m2 =
            p.minimumMenentukan ? num(p.M2min, 2) + QStringLiteral(" (min)") : num(p.M2, 2);
        // Cm and Pc appear only for a magnified load, otherwise a dash. An empty delta is what
        // marks an unstable column, so a load that needs no magnification must still carry a
        // delta.
        rows.push_back({QString::number(i + 1), qs(b.nama), num(b.Pu, 2), m2,
                        p.rasio ? num(*p.rasio, 3) : none, num(p.batas, 1),
                        p.diperbesar ? num(p.Cm, 3) : none, p.diperbesar ? num(p.Pc, 2) : none,
                        p.delta ? num(*p.delta, 3) : QStringLiteral("tidak stabil"),
                        p.Mc ? num(*p.Mc, 2) : none});
    }
    // The name column takes what the other nine leave: they add up to 145 mm, so a width of 190
    // gives it 45. The numbers repeat the widths in the table below and must change with them.
    const double rest = width - 10 - 18 - 24 - 13 - 12 - 12 - 20 - 16 - 20;
    w.table(QPointF(0, y),
            {{QStringLiteral("No"), 10},
             {QStringLiteral("Nama"), rest},
             {QStringLiteral("Pu (kN)"), 18},
             {QStringLiteral("M2 (kN·m)"), 24},
             {QStringLiteral("M1/M2"), 13},
             {QStringLiteral("batas"), 12},
             {QStringLiteral("Cm"), 12},
             {QStringLiteral("Pc (kN)"), 20},
             {QStringLiteral("δ"), 16},
             {QStringLiteral("Mc (kN·m)"), 20}},
            rows, 1, ROW, POINTS);
}

} // namespace kolom
