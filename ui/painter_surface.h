#pragma once
// The surface operations painted with a QPainter over a region of logical
// pixels: the window's persistent images, SVG, PDF, printer pages and images
// at any scale all go through here, so they show the same drawing.

#include "draw/drawing_surface.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QPainter;

namespace kolom {

// One picture pixel is 1/96 inch, as 15 twips are.
inline constexpr double PICTURE_DPI = 96.0;

class PainterSurface final : public DrawingSurface {
public:
    // The region is `size` logical pixels from the painter's origin. `fontDpi`
    // is the resolution the font's point size is meant at; 0 takes the device's own.
    PainterSurface(QSizeF size, QColor background, QFont font, NumberStyle style,
                   double fontDpi = 0);

    // The painter of the next operations; null paints nothing and keeps the state only.
    void setPainter(QPainter* painter);
    // Vector outputs join a run of connected segments into one path.
    void setJoinSegments(bool join) { join_ = join; }
    // Paints a pending run of joined segments; due before the painter ends.
    void finish();

    void setSize(QSizeF size) { size_ = size; }
    void setFont(const QFont& font) { font_ = font; }
    QSizeF size() const { return size_; }

    void SetUserScale(double x1, double y1, double x2, double y2) override;
    void ClearSurface() override;
    void DrawSegment(double x1, double y1, double x2, double y2,
                     std::optional<Rgb> colour = std::nullopt) override;
    void DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour = std::nullopt) override;
    void DrawSegments(const std::vector<LineSegment>& segments,
                      std::optional<Rgb> colour = std::nullopt) override;
    void DrawRect(double x1, double y1, double x2, double y2,
                  std::optional<Rgb> colour = std::nullopt) override;
    void DrawPolygon(const std::vector<UserPoint>& corners,
                     std::optional<Rgb> colour = std::nullopt) override;
    void DrawCircleAt(double x, double y, double r, Rgb colour) override;
    void MoveTo(double x, double y) override;
    void PrintItems(const std::vector<PrintItem>& items) override;
    void PrintAnchored(const std::string& text, TextAnchor anchor) override;

    void setPenWidth(int pixels) override { state_.penWidth = pixels; }
    void setPenStyle(PenStyle style) override { state_.penStyle = style; }
    Rgb inkColour() const override { return state_.ink; }
    void setInkColour(Rgb colour) override { state_.ink = colour; }
    void setFillColour(Rgb colour) override { state_.fill = colour; }
    void setFillMode(FillMode mode) override { state_.fillMode = mode; }
    void setShown(bool shown) override { state_.shown = shown; }
    void setPlacement(const Placement& placement) override { state_.placement = placement; }

    const SurfaceState& state() const { return state_; }
    // Takes a kept state again (see SurfaceWidget::restore).
    void setState(const SurfaceState& state) {
        finish();
        state_ = state;
    }
    // A user point in logical pixels of the region.
    QPointF toPixels(double x, double y) const;

private:
    double xScale() const;
    QPen pen(Rgb colour) const;
    // The font at the device's resolution.
    QFont deviceFont() const;
    void printAt(const QPointF& topLeft, const QString& text);

    QSizeF size_;
    QColor background_;
    QFont font_;
    NumberStyle style_;
    double fontDpi_ = 0;
    SurfaceState state_;
    QPainter* painter_ = nullptr;
    bool join_ = false;
    QPainterPath run_; // joined segments not yet painted
    QPen runPen_;
};

} // namespace kolom
