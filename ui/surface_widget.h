#pragma once
// A picture area: draws into an image that outlives every repaint, so that
// uncovering the window never runs a drawing again. The image has the screen's
// pixel density, and the operations since the last clear are kept, so the same
// drawing can be replayed onto other surfaces.

#include "draw/drawing_surface.h"
#include "draw/surface_record.h"
#include "ui/painter_surface.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <memory>

namespace kolom {

// The sunken border of a bordered picture area, in pixels.
inline constexpr int AREA_BORDER = 2;

class SurfaceWidget final : public QFrame, public DrawingSurface {
public:
    SurfaceWidget(QWidget* parent, NumberStyle style);
    ~SurfaceWidget() override;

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

    void setPenWidth(int pixels) override;
    void setPenStyle(PenStyle style) override;
    Rgb inkColour() const override { return surface_.inkColour(); }
    void setInkColour(Rgb colour) override;
    void setFillColour(Rgb colour) override;
    void setFillMode(FillMode mode) override;
    void setShown(bool shown) override;
    void setPlacement(const Placement& placement) override;

    const SurfaceState& state() const { return surface_.state(); }
    // The persistent drawing: the inner region's size times the device pixel ratio.
    const QImage& image() const;
    // What the area shows, as operations since it was last cleared.
    const SurfaceRecord& record() const { return record_; }
    // The inner region in logical pixels.
    QSize logicalSize() const { return contentsRect().size().expandedTo(QSize(1, 1)); }
    QColor background() const { return background_; }

    // What the area shows now, to show again with restore() after something was drawn over it.
    struct Shot {
        SurfaceRecord::Mark mark;
        QImage image;
        SurfaceState state;
    };
    Shot shot() const;
    // Shows the shot again, without drawing: false, and nothing changes, when the area was
    // cleared since.
    bool restore(const Shot& shot);
    const NumberStyle& numberStyle() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename Op> void paint(Op op);
    void fitImage();
    // Ends the painter that the drawing operations share, so that the image is complete.
    void finishPainting() const;

    NumberStyle style_;
    QColor background_;
    PainterSurface surface_;
    SurfaceRecord record_;
    QImage image_;
    // Open from the first operation of a drawing until the image is read: one painter
    // for a whole drawing, however many operations it has.
    mutable std::unique_ptr<QPainter> painter_;
};

} // namespace kolom
