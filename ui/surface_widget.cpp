#include "ui/surface_widget.h"

#include "draw/twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace kolom {

namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// A zero span would put every point at the region's first edge rather than divide by zero.
double mapAxis(double v, double from, double to, int pixels) {
    const double span = to - from;
    if (span == 0 || !std::isfinite(span))
        return 0;
    return (v - from) * pixels / span;
}

} // namespace

SurfaceWidget::SurfaceWidget(QWidget* parent, NumberStyle style)
    : QFrame(parent), style_(std::move(style)), background_(palette().color(QPalette::Button)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    fitImage();
}

void SurfaceWidget::fitImage() {
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (image_.size() == size)
        return;
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(background_);
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
}

void SurfaceWidget::setPlacement(const Placement& p) {
    state_.placement = p;
    setFrameShape(p.border ? QFrame::Panel : QFrame::NoFrame);
    setGeometry(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                twipsToPixels(p.height));
    fitImage();
    update();
}

void SurfaceWidget::setShown(bool shown) {
    state_.shown = shown;
    setVisible(shown);
}

QPointF SurfaceWidget::toPixels(double x, double y) const {
    return {mapAxis(x, state_.x1, state_.x2, image_.width()),
            mapAxis(y, state_.y1, state_.y2, image_.height())};
}

double SurfaceWidget::xScale() const {
    const double span = state_.x2 - state_.x1;
    return span == 0 ? 0 : std::abs(image_.width() / span);
}

QPen SurfaceWidget::pen(Rgb colour) const {
    QPen p(toQColor(colour));
    p.setWidth(state_.penWidth);
    if (state_.penStyle == PenStyle::Dotted) {
        p.setStyle(Qt::CustomDashLine);
        p.setDashPattern({1, 2});
    }
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void SurfaceWidget::SetUserScale(double x1, double y1, double x2, double y2) {
    state_.x1 = x1;
    state_.y1 = y1;
    state_.x2 = x2;
    state_.y2 = y2;
}

void SurfaceWidget::ClearSurface() {
    image_.fill(background_);
    update();
}

void SurfaceWidget::DrawSegment(double x1, double y1, double x2, double y2,
                                std::optional<Rgb> colour) {
    QPainter p(&image_);
    p.setPen(pen(colour.value_or(state_.ink)));
    p.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    state_.currentX = x2;
    state_.currentY = y2;
    update();
}

void SurfaceWidget::DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour) {
    DrawSegment(state_.currentX, state_.currentY, x2, y2, colour);
}

void SurfaceWidget::DrawRect(double x1, double y1, double x2, double y2,
                             std::optional<Rgb> colour) {
    QPainter p(&image_);
    p.setPen(pen(colour.value_or(state_.ink)));
    p.setBrush(state_.fillMode == FillMode::Solid ? QBrush(toQColor(state_.fill)) : QBrush());
    p.drawRect(QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized());
    update();
}

void SurfaceWidget::DrawCircleAt(double x, double y, double r, Rgb colour) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(colour));
    p.setBrush(state_.fillMode == FillMode::Solid ? QBrush(toQColor(state_.fill)) : QBrush());
    const double radius = std::abs(r) * xScale();
    p.drawEllipse(toPixels(x, y), radius, radius);
    update();
}

void SurfaceWidget::MoveTo(double x, double y) {
    state_.currentX = x;
    state_.currentY = y;
}

void SurfaceWidget::PrintItems(const std::vector<PrintItem>& items) {
    const QString text = QString::fromStdString(printedText(items, style_));
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(toQColor(state_.ink));
    p.setBackgroundMode(Qt::TransparentMode);
    const QPointF at = toPixels(state_.currentX, state_.currentY);
    p.drawText(QRectF(at, QSizeF(100000, 100000)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    update();
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), image_);
    drawFrame(&p);
}

} // namespace kolom
