#pragma once
// What a picture area shows, kept as the operations that drew it since it was
// last cleared, so that the same drawing can be replayed onto another surface:
// a file, a printer page or an image at another pixel density.

#include "draw/drawing_surface.h"

#include <variant>
#include <vector>

namespace kolom {

class SurfaceRecord final : public DrawingSurface {
public:
    void SetUserScale(double x1, double y1, double x2, double y2) override;
    // Forgets every operation before it; the state in force is kept for the replay.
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
    Rgb inkColour() const override { return state_.ink; }
    void setInkColour(Rgb colour) override;
    void setFillColour(Rgb colour) override;
    void setFillMode(FillMode mode) override;
    // Showing and placing concern the area, not the drawing: kept in the state only.
    void setShown(bool shown) override { state_.shown = shown; }
    void setPlacement(const Placement& placement) override { state_.placement = placement; }

    // Sets the target to the state of the last clear, clears it and draws every
    // operation since, in order. The target's placement and visibility stay.
    void replay(DrawingSurface& target) const;

    const SurfaceState& state() const { return state_; }
    std::size_t size() const { return ops_.size(); }

    // A point in the operations since the last clear, to come back to with rewind().
    struct Mark {
        std::size_t ops = 0;
        std::size_t clears = 0;
        SurfaceState state;
    };
    Mark mark() const { return {ops_.size(), clears_, state_}; }
    // Forgets the operations after the mark and takes its state again, so that what was
    // drawn over a drawing can be taken off without drawing it again. False, and nothing
    // changes, when the record was cleared since the mark or holds fewer operations.
    bool rewind(const Mark& mark);

private:
    struct Scale {
        double x1, y1, x2, y2;
    };
    struct Segment {
        double x1, y1, x2, y2;
        std::optional<Rgb> colour;
    };
    struct SegmentTo {
        double x2, y2;
        std::optional<Rgb> colour;
    };
    struct Segments {
        std::vector<LineSegment> segments;
        std::optional<Rgb> colour;
    };
    struct Rect {
        double x1, y1, x2, y2;
        std::optional<Rgb> colour;
    };
    struct Polygon {
        std::vector<UserPoint> corners;
        std::optional<Rgb> colour;
    };
    struct Circle {
        double x, y, r;
        Rgb colour;
    };
    struct Move {
        double x, y;
    };
    struct Print {
        std::vector<PrintItem> items;
    };
    struct Anchored {
        std::string text;
        TextAnchor anchor;
    };
    struct PenWidth {
        int pixels;
    };
    struct Ink {
        Rgb colour;
    };
    struct Fill {
        Rgb colour;
    };
    using Op = std::variant<Scale, Segment, SegmentTo, Segments, Rect, Polygon, Circle, Move, Print,
                            Anchored, PenWidth, PenStyle, Ink, Fill, FillMode>;

    SurfaceState state_;
    SurfaceState cleared_; // the state at the last clear
    std::size_t clears_ = 0;
    std::vector<Op> ops_;
};

} // namespace kolom
