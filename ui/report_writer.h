#pragma once
// Drawing pieces shared by the pages of the printed report: cell text, a ruled table and a
// framed picture, all in millimetres on a painter the page has set up.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace kolom {

struct Picture;

// Text is laid out in hundredths of a millimetre: font sizes are rounded to whole units of
// the painter, and a millimetre is too coarse a unit for that.
constexpr double TEXT_UNITS_PER_MM = 100;

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

class ReportWriter {
public:
    // `lineFlags` joins the flags of every text, e.g. Qt::TextSingleLine or Qt::TextWordWrap.
    ReportWriter(QPainter& p, double dpi, int lineFlags = 0)
        : p_(p), dpi_(dpi), lines_(lineFlags) {}

    // Vertically centred in `r`, in the application's font of `points` as it reads on paper.
    void text(const QRectF& r, const QString& s, double points, int flags = Qt::AlignLeft,
              bool bold = false);
    // A ruled table with a shaded heading row of `rowHeight` mm per row; returns its height.
    // Column `left` is aligned left, the others right.
    double table(QPointF at, const std::vector<std::pair<QString, double>>& columns,
                 const std::vector<QStringList>& rows, std::size_t left, double rowHeight,
                 double points);

private:
    QPainter& p_;
    double dpi_;
    int lines_;
};

// `pic` scaled to `width` mm, its aspect kept, with a thin frame; returns its height.
double framedPicture(QPainter& p, const Picture& pic, QPointF at, double width);

} // namespace kolom
