#pragma once
// A picture area: draws into an image that outlives every repaint, so that
// uncovering the window never runs a drawing again.

#include "draw/drawing_surface.h"

#include <QFrame>
#include <QImage>

namespace kolom {

class SurfaceWidget final : public QFrame, public DrawingSurface {
public:
    SurfaceWidget(QWidget* parent, NumberStyle style);

    void SetUserScale(double x1, double y1, double x2, double y2) override;
    void ClearSurface() override;
    void DrawSegment(double x1, double y1, double x2, double y2,
                     std::optional<Rgb> colour = std::nullopt) override;
    void DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour = std::nullopt) override;
    void DrawRect(double x1, double y1, double x2, double y2,
                  std::optional<Rgb> colour = std::nullopt) override;
    void DrawCircleAt(double x, double y, double r, Rgb colour) override;
    void MoveTo(double x, double y) override;
    void PrintItems(const std::vector<PrintItem>& items) override;

    void setPenWidth(int pixels) override { state_.penWidth = pixels; }
    void setPenStyle(PenStyle style) override { state_.penStyle = style; }
    Rgb inkColour() const override { return state_.ink; }
    void setInkColour(Rgb colour) override { state_.ink = colour; }
    void setFillColour(Rgb colour) override { state_.fill = colour; }
    void setFillMode(FillMode mode) override { state_.fillMode = mode; }
    void setShown(bool shown) override;
    void setPlacement(const Placement& placement) override;

    const SurfaceState& state() const { return state_; }
    // The persistent drawing, the size of the inner region.
    const QImage& image() const { return image_; }
    QColor background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointF toPixels(double x, double y) const;
    double xScale() const;
    QPen pen(Rgb colour) const;
    void fitImage();

    NumberStyle style_;
    SurfaceState state_;
    QColor background_;
    QImage image_;
};

} // namespace kolom
