/*
 * Turns user coordinates into logical pixels and paints shapes and text there through a QPainter
 * that it borrows and never owns. The scale, pen settings, colours and current position live in
 * state_, and drawing calls keep the position up to date even while no painter is set. With
 * joining on, single segments are not painted at once but gathered in run_, already in pixels.
 * Rectangles, polygons, circles, text and segment lists call finish() first, so that the run lands
 * below what is drawn after it.
 */
#include "ui/painter_surface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace kolom {

namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// A zero span would put every point at the region's first edge rather than divide by zero.
double mapAxis(double v, double from, double to, double pixels) {
    const double span = to - from;
    if (span == 0 || !std::isfinite(span))
        return 0;
    // A span may be negative, which flips the axis: with from 100, to 0 and 200 pixels, v = 100
    // gives 0 and v = 0 gives 200.
    return (v - from) * pixels / span;
}

} // namespace

PainterSurface::PainterSurface(QSizeF size, QColor background, QFont font, NumberStyle style,
                               double fontDpi)
    : size_(size), background_(background), font_(std::move(font)), style_(std::move(style)),
      fontDpi_(fontDpi) {}

// The pending run goes to the old painter, so that one must still be active when a new one is set.
void PainterSurface::setPainter(QPainter* painter) {
    finish();
    painter_ = painter;
}

// Without a painter the run is thrown away, not kept for the next one.
void PainterSurface::finish() {
    if (painter_ && !run_.isEmpty()) {
        painter_->save();
        painter_->setPen(runPen_);
        // drawPath would fill even an open path with the current brush, so the brush is switched
        // off.
        painter_->setBrush(Qt::NoBrush);
        painter_->drawPath(run_);
        painter_->restore();
    }
    run_ = QPainterPath();
}

QPointF PainterSurface::toPixels(double x, double y) const {
    return {mapAxis(x, state_.x1, state_.x2, size_.width()),
            mapAxis(y, state_.y1, state_.y2, size_.height())};
}

double PainterSurface::xScale() const {
    const double span = state_.x2 - state_.x1;
    // Pixels per user unit along x, without sign so that a flipped axis still gives a usable
    // length: 600 pixels over x from 0 to 300 give 2.
    return span == 0 ? 0 : std::abs(size_.width() / span);
}

QPen PainterSurface::pen(Rgb colour) const {
    QPen p(toQColor(colour));
    p.setWidth(state_.penWidth);
    if (state_.penStyle == PenStyle::Dotted) {
        p.setStyle(Qt::CustomDashLine);
        // Dash lengths count in pen widths: a pen 3 wide paints 3 pixels and skips 6.
        p.setDashPattern({1, 2});
    }
    // Qt's default square cap would lengthen each dash by half a width at both ends and eat into
    // the gaps.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void PainterSurface::SetUserScale(double x1, double y1, double x2, double y2) {
    // Points of the pending run were mapped with the old scale, so the run ends here. The current
    // position stays in user units and falls on another pixel under the new scale.
    finish();
    state_.x1 = x1;
    state_.y1 = y1;
    state_.x2 = x2;
    state_.y2 = y2;
}

void PainterSurface::ClearSurface() {
    // The run is dropped unpainted, as the drawing starts over; position, scale and pen settings
    // stay.
    run_ = QPainterPath();
    if (painter_)
        painter_->fillRect(QRectF(QPointF(0, 0), size_), background_);
}

void PainterSurface::DrawSegment(double x1, double y1, double x2, double y2,
                                 std::optional<Rgb> colour) {
    const QPointF from = toPixels(x1, y1);
    const QPointF to = toPixels(x2, y2);
    const QPen p = pen(colour.value_or(state_.ink));
    // A segment extends the run only if it starts where the run ends and uses the same pen.
    // (0,0)-(10,0) followed by (10,0)-(10,5) makes one path with a mitred corner; a change of
    // colour, width or style between them starts a second one.
    const bool continues = !run_.isEmpty() && run_.currentPosition() == from && p == runPen_;
    if (join_ && !continues) {
        finish();
        run_.moveTo(from);
        runPen_ = p;
    }
    // Set before the early returns, so DrawSegmentTo continues from the right point whether or not
    // anything was painted.
    state_.currentX = x2;
    state_.currentY = y2;
    if (join_) {
        run_.lineTo(to);
        return;
    }
    if (!painter_)
        return;
    painter_->save();
    painter_->setPen(p);
    painter_->drawLine(from, to);
    painter_->restore();
}

void PainterSurface::DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour) {
    DrawSegment(state_.currentX, state_.currentY, x2, y2, colour);
}

void PainterSurface::DrawSegments(const std::vector<LineSegment>& segments,
                                  std::optional<Rgb> colour) {
    finish();
    if (segments.empty())
        return;
    // The position ends at the last segment, as if each had been drawn by DrawSegment; an empty
    // list leaves it alone.
    state_.currentX = segments.back().x2;
    state_.currentY = segments.back().y2;
    if (!painter_)
        return;
    painter_->save();
    painter_->setPen(pen(colour.value_or(state_.ink)));
    painter_->setBrush(Qt::NoBrush);
    if (join_) {
        // One path element in a file.
        QPainterPath path;
        // Each segment adds two path elements, a move and a line.
        path.reserve(static_cast<int>(2 * segments.size()));
        for (const LineSegment& l : segments) {
            path.moveTo(toPixels(l.x1, l.y1));
            path.lineTo(toPixels(l.x2, l.y2));
        }
        painter_->drawPath(path);
    } else {
        // The pixels of the segments one by one, with one pen change.
        for (const LineSegment& l : segments)
            painter_->drawLine(toPixels(l.x1, l.y1), toPixels(l.x2, l.y2));
    }
    painter_->restore();
}

void PainterSurface::DrawRect(double x1, double y1, double x2, double y2,
                              std::optional<Rgb> colour) {
    finish();
    if (!painter_)
        return;
    painter_->save();
    painter_->setPen(pen(colour.value_or(state_.ink)));
    painter_->setBrush(state_.fillMode == FillMode::Solid ? QBrush(toQColor(state_.fill))
                                                          : QBrush());
    // On a flipped axis the mapped corners come out in reverse and give a negative width or
    // height; normalized() swaps them back.
    painter_->drawRect(QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized());
    painter_->restore();
}

void PainterSurface::DrawPolygon(const std::vector<UserPoint>& corners, std::optional<Rgb> colour) {
    finish();
    if (!painter_ || corners.empty())
        return;
    QPolygonF polygon;
    for (const UserPoint& p : corners)
        polygon << toPixels(p.x, p.y);
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setPen(pen(colour.value_or(state_.ink)));
    painter_->setBrush(state_.fillMode == FillMode::Solid ? QBrush(toQColor(state_.fill))
                                                          : QBrush());
    painter_->drawPolygon(polygon);
    painter_->restore();
}

void PainterSurface::DrawCircleAt(double x, double y, double r, Rgb colour) {
    finish();
    if (!painter_)
        return;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setPen(pen(colour));
    painter_->setBrush(state_.fillMode == FillMode::Solid ? QBrush(toQColor(state_.fill))
                                                          : QBrush());
    // The x scale serves both directions, so a circle stays round even where the axes are scaled
    // differently.
    const double radius = std::abs(r) * xScale();
    painter_->drawEllipse(toPixels(x, y), radius, radius);
    painter_->restore();
}

void PainterSurface::MoveTo(double x, double y) {
    finish();
    state_.currentX = x;
    state_.currentY = y;
}

QFont PainterSurface::deviceFont() const {
    QFont f = font_;
    // Point sizes are read at the device's resolution; keep the text as large
    // against the picture as on the screen.
    const int deviceDpi = painter_ && painter_->device() ? painter_->device()->logicalDpiY() : 0;
    // A 12 point font meant for 96 dpi becomes 0.96 point on a 1200 dpi device, which is 16 device
    // pixels in both cases.
    if (fontDpi_ > 0 && deviceDpi > 0 && deviceDpi != fontDpi_)
        f.setPointSizeF(font_.pointSizeF() * fontDpi_ / deviceDpi);
    return f;
}

// Needs a painter; both callers return early without one.
void PainterSurface::printAt(const QPointF& at, const QString& text) {
    painter_->save();
    painter_->setRenderHint(QPainter::TextAntialiasing);
    painter_->setFont(deviceFont());
    painter_->setPen(toQColor(state_.ink));
    painter_->setBackgroundMode(Qt::TransparentMode);
    // The rectangle only fixes the top left corner; its huge size keeps it from limiting the text.
    painter_->drawText(QRectF(at, QSizeF(100000, 100000)),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter_->restore();
}

void PainterSurface::PrintItems(const std::vector<PrintItem>& items) {
    finish();
    if (!painter_)
        return;
    printAt(toPixels(state_.currentX, state_.currentY),
            QString::fromStdString(printedText(items, style_)));
}

void PainterSurface::PrintAnchored(const std::string& s, TextAnchor anchor) {
    finish();
    if (!painter_)
        return;
    const QString text = QString::fromStdString(s);
    // Measured with the same font and device that printAt uses, or the anchor would be off on
    // devices with another resolution. With a width of 50, TopRight at x = 200 starts the text at
    // 150.
    const QFontMetricsF fm(deviceFont(), painter_->device());
    const double w = fm.horizontalAdvance(text);
    const double h = fm.height();
    QPointF at = toPixels(state_.currentX, state_.currentY);
    switch (anchor) {
    case TextAnchor::TopLeft:
        break;
    case TextAnchor::TopCentre:
        at.rx() -= w / 2;
        break;
    case TextAnchor::TopRight:
        at.rx() -= w;
        break;
    case TextAnchor::MiddleLeft:
        at.ry() -= h / 2;
        break;
    case TextAnchor::MiddleRight:
        at.rx() -= w;
        at.ry() -= h / 2;
        break;
    case TextAnchor::BottomLeft:
        at.ry() -= h;
        break;
    }
    printAt(at, text);
}

} // namespace kolom
