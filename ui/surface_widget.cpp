/*
 * Keeps a drawing twice, as operations in `record_` and as pixels in `image_`, which `surface_`
 * paints. Drawing calls pass through paint(), which feeds both and leaves one painter open for the
 * next call; scale, position and pen settings go to both directly. Code that reads, copies or
 * replaces the image must call finishPainting() first. A new size or pixel density replays the
 * record into a fresh image, while a repaint otherwise just copies the image to the screen.
 */
#include "ui/surface_widget.h"

#include "draw/twips.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace kolom {

// Members are initialised in the order they are declared, so `style_` and `background_` must stay
// ahead of `surface_`, which takes both. The size of 1 × 1 is a placeholder until fitImage(),
// which runs after the frame is set because the frame narrows the inner region.
SurfaceWidget::SurfaceWidget(QWidget* parent, NumberStyle style)
    : QFrame(parent), style_(std::move(style)), background_(palette().color(QPalette::Button)),
      surface_(QSizeF(1, 1), background_, font(), style_) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(AREA_BORDER);
    fitImage();
}

SurfaceWidget::~SurfaceWidget() {
    // Without this the surface would still point to the painter after that was destroyed.
    finishPainting();
}

// The reference is to the live image, which later drawing and resizing change; a caller that wants
// to keep it takes a copy.
const QImage& SurfaceWidget::image() const {
    finishPainting();
    return image_;
}

void SurfaceWidget::finishPainting() const {
    if (!painter_)
        return;
    // PainterSurface::setPainter is not const; the surface only lets go of the painter.
    const_cast<PainterSurface&>(surface_).setPainter(nullptr);
    painter_.reset();
}

// The image follows the inner region and the screen's pixel density; a new
// image gets the kept drawing again.
void SurfaceWidget::fitImage() {
    const QSize logical = logicalSize();
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that the image covers the last fraction of a pixel: 101 logical pixels at a
    // ratio of 1.25 give 127.
    const QSize pixels(static_cast<int>(std::ceil(logical.width() * ratio)),
                       static_cast<int>(std::ceil(logical.height() * ratio)));
    if (image_.size() == pixels && image_.devicePixelRatio() == ratio)
        return;
    // The open painter works on the old image and must end before that is replaced.
    finishPainting();
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(background_);
    surface_.setSize(logical);
    surface_.setFont(font());
    // The replay goes straight to `surface_` and not through paint(), which would record every
    // operation a second time. The surface lets go of this local painter before it goes out of
    // scope.
    QPainter p(&image_);
    surface_.setPainter(&p);
    record_.replay(surface_);
    surface_.setPainter(nullptr);
}

SurfaceWidget::Shot SurfaceWidget::shot() const {
    finishPainting();
    // QImage shares its pixels until one copy is changed, so a shot costs a pixel copy only when
    // drawing goes on.
    return {record_.mark(), image_, surface_.state()};
}

bool SurfaceWidget::restore(const Shot& shot) {
    finishPainting();
    // The rewind comes first because it can refuse, and the image and state must then stay as they
    // are.
    if (!record_.rewind(shot.mark))
        return false;
    image_ = shot.image;
    surface_.setState(shot.state);
    // An image of another size or density is drawn again from the kept operations.
    fitImage();
    update();
    return true;
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
}

// Each operation is kept, then painted; every operation leaves the painter's
// state as it found it, so sharing one painter gives the pixels of one each.
template <typename Op> void SurfaceWidget::paint(Op op) {
    // `op` runs twice, once on the record and once on the surface, so it must not move from or
    // change what it captures.
    op(record_);
    surface_.setFont(font());
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        surface_.setPainter(painter_.get());
    }
    op(surface_);
    // update() merely schedules a repaint, so the painter can stay open through the following
    // operations.
    update();
}

void SurfaceWidget::setPlacement(const Placement& p) {
    surface_.setPlacement(p);
    // The frame's shape decides the inner region, so it is set before the image is fitted. The
    // explicit fitImage() is needed because a change of frame alone, or a move while hidden,
    // brings no immediate resize event.
    setFrameShape(p.border ? QFrame::Panel : QFrame::NoFrame);
    setGeometry(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                twipsToPixels(p.height));
    fitImage();
    update();
}

void SurfaceWidget::setShown(bool shown) {
    surface_.setShown(shown);
    setVisible(shown);
}

// This draws nothing, so it opens no painter and asks for no repaint, but it is recorded because a
// replay needs the same scale. MoveTo() and the pen, ink and fill setters follow the same pattern.
void SurfaceWidget::SetUserScale(double x1, double y1, double x2, double y2) {
    record_.SetUserScale(x1, y1, x2, y2);
    surface_.SetUserScale(x1, y1, x2, y2);
}

void SurfaceWidget::ClearSurface() {
    paint([](DrawingSurface& s) { s.ClearSurface(); });
}

void SurfaceWidget::DrawSegment(double x1, double y1, double x2, double y2,
                                std::optional<Rgb> colour) {
    paint([&](DrawingSurface& s) { s.DrawSegment(x1, y1, x2, y2, colour); });
}

void SurfaceWidget::DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour) {
    paint([&](DrawingSurface& s) { s.DrawSegmentTo(x2, y2, colour); });
}

void SurfaceWidget::DrawSegments(const std::vector<LineSegment>& segments,
                                 std::optional<Rgb> colour) {
    paint([&](DrawingSurface& s) { s.DrawSegments(segments, colour); });
}

void SurfaceWidget::DrawRect(double x1, double y1, double x2, double y2,
                             std::optional<Rgb> colour) {
    paint([&](DrawingSurface& s) { s.DrawRect(x1, y1, x2, y2, colour); });
}

void SurfaceWidget::DrawPolygon(const std::vector<UserPoint>& corners, std::optional<Rgb> colour) {
    paint([&](DrawingSurface& s) { s.DrawPolygon(corners, colour); });
}

void SurfaceWidget::DrawCircleAt(double x, double y, double r, Rgb colour) {
    paint([&](DrawingSurface& s) { s.DrawCircleAt(x, y, r, colour); });
}

void SurfaceWidget::MoveTo(double x, double y) {
    record_.MoveTo(x, y);
    surface_.MoveTo(x, y);
}

void SurfaceWidget::PrintItems(const std::vector<PrintItem>& items) {
    paint([&](DrawingSurface& s) { s.PrintItems(items); });
}

void SurfaceWidget::PrintAnchored(const std::string& text, TextAnchor anchor) {
    paint([&](DrawingSurface& s) { s.PrintAnchored(text, anchor); });
}

void SurfaceWidget::setPenWidth(int pixels) {
    record_.setPenWidth(pixels);
    surface_.setPenWidth(pixels);
}

void SurfaceWidget::setPenStyle(PenStyle style) {
    record_.setPenStyle(style);
    surface_.setPenStyle(style);
}

void SurfaceWidget::setInkColour(Rgb colour) {
    record_.setInkColour(colour);
    surface_.setInkColour(colour);
}

void SurfaceWidget::setFillColour(Rgb colour) {
    record_.setFillColour(colour);
    surface_.setFillColour(colour);
}

void SurfaceWidget::setFillMode(FillMode mode) {
    record_.setFillMode(mode);
    surface_.setFillMode(mode);
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel density: draw the kept operations anew.
    if (image_.devicePixelRatio() != devicePixelRatioF())
        fitImage();
    finishPainting();
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), image_);
    // QFrame's own paint handler is not called, so the border has to be drawn here.
    drawFrame(&p);
}

} // namespace kolom
