/*
 * Draws text, ruled tables and framed pictures on a painter whose unit is the millimetre. Tables
 * send each cell through the text method, which switches to a finer unit and restores the painter,
 * so the cells leave no trace on its state. Tables and pictures return their height for the caller
 * to place what follows, and leave their frame's pen and empty brush set.
 */
#include "ui/report_writer.h"

#include "ui/picture.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

namespace kolom {

void ReportWriter::text(const QRectF& r, const QString& s, double points, int flags, bool bold) {
    p_.save();
    p_.translate(r.topLeft());
    p_.scale(1 / TEXT_UNITS_PER_MM, 1 / TEXT_UNITS_PER_MM);
    QFont f = QGuiApplication::font();
    // Qt turns points into units by the device's resolution, so dividing by dpi_ cancels it. At
    // 300 dpi, 8.5 points become about 72, which Qt makes 300 units, or 3 mm on paper.
    f.setPointSizeF(points * 25.4 * TEXT_UNITS_PER_MM / dpi_);
    f.setBold(bold);
    p_.setFont(f);
    p_.setPen(Qt::black);
    p_.drawText(QRectF(QPointF(0, 0), r.size() * TEXT_UNITS_PER_MM),
                flags | Qt::AlignVCenter | lines_, s);
    p_.restore();
}

double ReportWriter::table(QPointF at, const std::vector<std::pair<QString, double>>& columns,
                           const std::vector<QStringList>& rows, std::size_t left, double rowHeight,
                           double points) {
    double width = 0;
    for (const auto& c : columns)
        width += c.second;
    const double height = rowHeight * static_cast<double>(rows.size() + 1);
    p_.fillRect(QRectF(at, QSizeF(width, rowHeight)), QColor(230, 230, 230));
    for (std::size_t r = 0; r <= rows.size(); ++r) {
        double x = at.x();
        const double y = at.y() + rowHeight * static_cast<double>(r);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Row 0 is the heading, so data row r is rows[r - 1]. A row shorter than the columns
            // is filled up with empty cells; surplus cells are not drawn.
            const QString cell = r == 0 ? columns[c].first
                                 : c < static_cast<std::size_t>(rows[r - 1].size())
                                     ? rows[r - 1][static_cast<qsizetype>(c)]
                                     : QString();
            text(QRectF(x + 1, y, columns[c].second - 2, rowHeight), cell, points,
                 c == left ? Qt::AlignLeft : Qt::AlignRight, r == 0);
            x += columns[c].second;
        }
    }
    p_.setPen(QPen(Qt::black, 0.2));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRectF(at, QSizeF(width, height)));
    p_.drawLine(QPointF(at.x(), at.y() + rowHeight), QPointF(at.x() + width, at.y() + rowHeight));
    return height;
}

double framedPicture(QPainter& p, const Picture& pic, QPointF at, double width) {
    // One factor for both directions keeps the aspect: a picture of 400 by 300 at 80 mm gives 0.2
    // and a height of 60 mm. The picture's width must not be zero.
    const double k = width / pic.size.width();
    p.save();
    p.translate(at);
    p.scale(k, k);
    paintPicture(p, pic, true);
    p.restore();
    const double height = pic.size.height() * k;
    // Drawn after restore(), so the pen is 0.2 mm wide whatever the picture's scale.
    p.setPen(QPen(Qt::black, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at, QSizeF(width, height)));
    return height;
}

} // namespace kolom
