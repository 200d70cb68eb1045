/*
 * Draws one report page for the loads that have a moment about y. It filters the checked loads,
 * picks the one with the highest radial ratio, draws its contour and meridian side by side, and
 * lists as many of the filtered loads as fit below. The position y, in millimetres, runs down the
 * page through all these steps, so their order is the layout. biaksialPageCount() applies the same
 * filter, so a count of 0 matches a paint call that draws nothing.
 */
#include "ui/report_biaxial.h"

#include "ui/picture.h"
#include "ui/report_pages.h"
#include "ui/report_writer.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kolom {

namespace {

constexpr double ROW = 5.0;       // mm
constexpr double POINTS = 8.5;    // table text
constexpr int PICTURE_SIDE = 380; // pixels of each drawing before it is scaled

// A load without a radial ratio is outside along its ray: the worst of all.
double worstKey(const CekBiaksial& c) {
    // Infinity ranks such a load above any finite ratio.
    return c.dcRadial ? *c.dcRadial : std::numeric_limits<double>::infinity();
}

} // namespace

// One load is enough, and the answer is never above 1: loads that do not fit are summed up in a
// closing note, not carried to another page. The test must stay the same as the filter in
// paintBiaksialPage().
int biaksialPageCount(const std::vector<CheckedLoad>& loads) noexcept {
    for (const CheckedLoad& l : loads)
        if (l.biaksial && l.biaksial->Muy != 0)
            return 1;
    return 0;
}

void paintBiaksialPage(QPainter& p, QSizeF page, double top, double dpi, const HasilHitung& hasil,
                       const std::vector<CheckedLoad>& loads, const NumberStyle& style,
                       const QDate& date) {
    // Pointers into the caller's vector, which must stay unchanged during the call.
    std::vector<const CheckedLoad*> listed;
    for (const CheckedLoad& l : loads)
        if (l.biaksial && l.biaksial->Muy != 0)
            listed.push_back(&l);
    if (listed.empty())
        return;
    // Needs a non-empty list, hence the return above. The strict comparison keeps the first of
    // equals: of ratios 0.8, 1.2 and none the third wins, and a later load without a ratio does
    // not displace it.
    const CheckedLoad* worst = listed.front();
    for (const CheckedLoad* l : listed)
        if (worstKey(*l->biaksial) > worstKey(*worst->biaksial))
            worst = l;

    ReportWriter out(p, dpi);
    const double w = page.width();
    double y = top + 1;
    out.text(QRectF(0, y, w, 7), QStringLiteral("Pemeriksaan biaksial (Pu, Mux, Muy)"), 13,
             Qt::AlignLeft, true);
    y += 9;
    out.text(QRectF(0, y, w, ROW),
             QStringLiteral("Beban terburuk: ") + QString::fromStdString(worst->nama) +
                 QStringLiteral(" — kontur pada Pu (nominal bertitik), meridian pada arah momen"),
             POINTS);
    y += ROW + 1;
    const PermukaanRencana surface(hasil);
    // Two pictures with a 5 mm gap: a page 190 mm wide gives 92.5 mm each.
    const double side = (w - 5) / 2;
    const CekBiaksial& c = *worst->biaksial;
    const Picture kontur = annotatedKonturPicture(konturPicture(surface, c, style, PICTURE_SIDE), c,
                                                  hasil, style, date);
    const Picture meridian = annotatedMeridianPicture(
        meridianPicture(surface, c, style, PICTURE_SIDE), c, hasil, style, date);
    framedPicture(p, kontur, QPointF(0, y), side);
    framedPicture(p, meridian, QPointF(side + 5, y), side);
    // Turns the taller picture's pixels into millimetres at the scale side / width. With side
    // 92.5, width 380 and height 420 that is about 102.2 mm, plus 5 mm of space before the table.
    y += side * std::max(kontur.size.height(), meridian.size.height()) / kontur.size.width() + 5;

    // With slenderness the checked moments are the magnified ones.
    const bool magnified = std::any_of(listed.begin(), listed.end(),
                                       [](const CheckedLoad* l) { return l->masukan.has_value(); });
    // Title, width in millimetres and alignment of a table column. The widths are fixed and add up
    // to 178 mm, whatever the page width.
    struct Column {
        QString title;
        double width;
        int flags;
    };
    const Column columns[] = {
        {QStringLiteral("No"), 10, Qt::AlignRight},
        {QStringLiteral("Nama"), 36, Qt::AlignLeft},
        {QStringLiteral("Pu (kN)"), 20, Qt::AlignRight},
        {magnified ? QStringLiteral("Mcx (kN\u00B7m)") : QStringLiteral("Mux (kN\u00B7m)"), 22,
         Qt::AlignRight},
        {magnified ? QStringLiteral("Mcy (kN\u00B7m)") : QStringLiteral("Muy (kN\u00B7m)"), 22,
         Qt::AlignRight},
        {QStringLiteral("D/C radial"), 22, Qt::AlignRight},
        {QStringLiteral("D/C momen"), 22, Qt::AlignRight},
        {QStringLiteral("Status"), 24, Qt::AlignRight}};
    // Draws one table line at y and moves y down by ROW. The tint goes first so that the text lies
    // on top of it, and an unsafe row is also set in bold. It must not get more cells than there
    // are columns.
    auto row = [&](const QStringList& cells, bool bold, bool unsafe = false) {
        double width = 0;
        for (const Column& c : columns)
            width += c.width;
        if (unsafe)
            p.fillRect(QRectF(0, y, width, ROW), QColor(255, 222, 222));
        bold = bold || unsafe;
        double x = 0;
        for (int i = 0; i < cells.size(); ++i) {
            out.text(QRectF(x + 1, y, columns[i].width - 2, ROW), cells[i], POINTS,
                     columns[i].flags, bold);
            x += columns[i].width;
        }
        p.setPen(QPen(Qt::black, 0.1));
        p.drawLine(QPointF(0, y + ROW), QPointF(x, y + ROW));
        y += ROW;
    };
    QStringList head;
    for (const Column& c : columns)
        head << c.title;
    row(head, true);
    auto num = [&](double v, int d) { return QString::fromStdString(FrmAngka(v, 0, d, style)); };
    // A missing ratio is printed as a dash, not as a number.
    auto ratio = [&](const std::optional<double>& v) {
        return v ? num(*v, 4) : QStringLiteral("–");
    };
    // The lowest 12 mm of the page are kept free of rows.
    const double bottom = page.height() - 12;
    std::size_t shown = 0;
    for (const CheckedLoad* l : listed) {
        // Asks for the height of two rows, so that space remains under the last one for the note
        // on the rest. With bottom at 265 a row at y = 255 is still drawn, one at 256 is not.
        if (y + 2 * ROW > bottom)
            break;
        const CekBiaksial& c = *l->biaksial;
        row({QString::number(shown + 1), QString::fromStdString(l->nama), num(c.Pu, 2),
             num(c.Mux, 2), num(c.Muy, 2), ratio(c.dcRadial), ratio(c.dcMomen),
             c.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN")},
            false, !c.aman);
        ++shown;
    }
    // With 30 listed loads and 22 drawn, the note counts 8 more.
    if (shown < listed.size())
        out.text(QRectF(0, y + 1, w, ROW),
                 QStringLiteral("… dan %1 beban biaksial lain; semuanya di kolom-batch --loads.")
                     .arg(listed.size() - shown),
                 POINTS);
}

} // namespace kolom
