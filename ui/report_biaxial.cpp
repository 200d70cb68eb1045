#include "ui/report_biaxial.h"

#include "ui/picture.h"
#include "ui/report_pages.h"

#include <QDate>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kolom {

namespace {

constexpr double ROW = 5.0;          // mm
constexpr double POINTS = 8.5;       // table text
constexpr double UNITS_PER_MM = 100; // text is laid out in hundredths of a millimetre
constexpr int PICTURE_SIDE = 380;    // pixels of each drawing before it is scaled

void text(QPainter& p, double dpi, const QRectF& r, const QString& s, double points,
          int flags = Qt::AlignLeft, bool bold = false) {
    p.save();
    p.translate(r.topLeft());
    p.scale(1 / UNITS_PER_MM, 1 / UNITS_PER_MM);
    QFont f = QGuiApplication::font();
    f.setPointSizeF(points * 25.4 * UNITS_PER_MM / dpi);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(QPointF(0, 0), r.size() * UNITS_PER_MM), flags | Qt::AlignVCenter, s);
    p.restore();
}

void drawing(QPainter& p, const Picture& pic, QPointF at, double width) {
    const double k = width / pic.size.width();
    p.save();
    p.translate(at);
    p.scale(k, k);
    paintPicture(p, pic, true);
    p.restore();
    p.setPen(QPen(Qt::black, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at, QSizeF(width, pic.size.height() * k)));
}

// A load without a radial ratio is outside along its ray: the worst of all.
double worstKey(const CekBiaksial& c) {
    return c.dcRadial ? *c.dcRadial : std::numeric_limits<double>::infinity();
}

} // namespace

int biaksialPageCount(const std::vector<CheckedLoad>& loads) noexcept {
    for (const CheckedLoad& l : loads)
        if (l.biaksial && l.biaksial->Muy != 0)
            return 1;
    return 0;
}

void paintBiaksialPage(QPainter& p, QSizeF page, double top, double dpi, const HasilHitung& hasil,
                       const std::vector<CheckedLoad>& loads, const NumberStyle& style,
                       const QDate& date) {
    std::vector<const CheckedLoad*> listed;
    for (const CheckedLoad& l : loads)
        if (l.biaksial && l.biaksial->Muy != 0)
            listed.push_back(&l);
    if (listed.empty())
        return;
    const CheckedLoad* worst = listed.front();
    for (const CheckedLoad* l : listed)
        if (worstKey(*l->biaksial) > worstKey(*worst->biaksial))
            worst = l;

    const double w = page.width();
    double y = top + 1;
    text(p, dpi, QRectF(0, y, w, 7), QStringLiteral("Pemeriksaan biaksial (Pu, Mux, Muy)"), 13,
         Qt::AlignLeft, true);
    y += 9;
    text(p, dpi, QRectF(0, y, w, ROW),
         QStringLiteral("Beban terburuk: ") + QString::fromStdString(worst->nama) +
             QStringLiteral(" — kontur pada Pu (nominal bertitik), meridian pada arah momen"),
         POINTS);
    y += ROW + 1;
    const PermukaanRencana surface(hasil);
    const double side = (w - 5) / 2;
    const CekBiaksial& c = *worst->biaksial;
    const Picture kontur = annotatedKonturPicture(konturPicture(surface, c, style, PICTURE_SIDE), c,
                                                  hasil, style, date);
    const Picture meridian = annotatedMeridianPicture(
        meridianPicture(surface, c, style, PICTURE_SIDE), c, hasil, style, date);
    drawing(p, kontur, QPointF(0, y), side);
    drawing(p, meridian, QPointF(side + 5, y), side);
    y += side * std::max(kontur.size.height(), meridian.size.height()) / kontur.size.width() + 5;

    struct Column {
        QString title;
        double width;
        int flags;
    };
    const Column columns[] = {{QStringLiteral("No"), 10, Qt::AlignRight},
                              {QStringLiteral("Nama"), 36, Qt::AlignLeft},
                              {QStringLiteral("Pu (kN)"), 20, Qt::AlignRight},
                              {QStringLiteral("Mux (kN-m)"), 22, Qt::AlignRight},
                              {QStringLiteral("Muy (kN-m)"), 22, Qt::AlignRight},
                              {QStringLiteral("D/C radial"), 22, Qt::AlignRight},
                              {QStringLiteral("D/C momen"), 22, Qt::AlignRight},
                              {QStringLiteral("Status"), 24, Qt::AlignRight}};
    auto row = [&](const QStringList& cells, bool bold) {
        double x = 0;
        for (int i = 0; i < cells.size(); ++i) {
            text(p, dpi, QRectF(x + 1, y, columns[i].width - 2, ROW), cells[i], POINTS,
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
    auto ratio = [&](const std::optional<double>& v) {
        return v ? num(*v, 4) : QStringLiteral("–");
    };
    const double bottom = page.height() - 12;
    std::size_t shown = 0;
    for (const CheckedLoad* l : listed) {
        if (y + 2 * ROW > bottom)
            break;
        const CekBiaksial& c = *l->biaksial;
        row({QString::number(shown + 1), QString::fromStdString(l->nama), num(c.Pu, 2),
             num(c.Mux, 2), num(c.Muy, 2), ratio(c.dcRadial), ratio(c.dcMomen),
             c.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN")},
            false);
        ++shown;
    }
    if (shown < listed.size())
        text(p, dpi, QRectF(0, y + 1, w, ROW),
             QStringLiteral("… dan %1 beban biaksial lain; semuanya di kolom-batch --loads.")
                 .arg(listed.size() - shown),
             POINTS);
}

} // namespace kolom
