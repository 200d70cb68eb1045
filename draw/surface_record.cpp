/*
 * Records drawing calls as a list of variant operations and plays them onto another surface. Calls
 * that draw, print, move or set pen, ink, fill or scale append an operation, and those that change
 * the settings or the current point also update state_, which therefore matches the end of the
 * list. ClearSurface saves that state in cleared_ as the starting point for replay, which sets it
 * on the target and then visits the list in order. A mark can shorten the list again until the
 * next clear.
 */
#include "draw/surface_record.h"

namespace kolom {

namespace {

// Merges lambdas into one callable whose overloads std::visit picks by operation type; the guide
// below deduces F from the braces in replay.
template <typename... F> struct Visitor : F... { using F::operator()...; };
template <typename... F> Visitor(F...) -> Visitor<F...>;

} // namespace

void SurfaceRecord::SetUserScale(double x1, double y1, double x2, double y2) {
    state_.x1 = x1;
    state_.y1 = y1;
    state_.x2 = x2;
    state_.y2 = y2;
    ops_.emplace_back(Scale{x1, y1, x2, y2});
}

void SurfaceRecord::ClearSurface() {
    ops_.clear();
    // Operations recorded from here on rely on the settings in force now, whose own operations
    // have just been dropped.
    cleared_ = state_;
    ++clears_;
}

bool SurfaceRecord::rewind(const Mark& mark) {
    // A position counts only within one clear. After marks at 3 and 5 operations, rewinding to the
    // first leaves 3, so the second is refused because 5 > 3.
    if (mark.clears != clears_ || mark.ops > ops_.size())
        return false;
    ops_.erase(ops_.begin() + static_cast<std::ptrdiff_t>(mark.ops), ops_.end());
    state_ = mark.state;
    return true;
}

void SurfaceRecord::DrawSegment(double x1, double y1, double x2, double y2,
                                std::optional<Rgb> colour) {
    state_.currentX = x2;
    state_.currentY = y2;
    ops_.emplace_back(Segment{x1, y1, x2, y2, colour});
}

void SurfaceRecord::DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour) {
    state_.currentX = x2;
    state_.currentY = y2;
    ops_.emplace_back(SegmentTo{x2, y2, colour});
}

void SurfaceRecord::DrawSegments(const std::vector<LineSegment>& segments,
                                 std::optional<Rgb> colour) {
    // back() needs an element; an empty list leaves the current point alone, as the one-by-one
    // default would.
    if (segments.empty())
        return;
    state_.currentX = segments.back().x2;
    state_.currentY = segments.back().y2;
    ops_.emplace_back(Segments{segments, colour});
}

void SurfaceRecord::DrawRect(double x1, double y1, double x2, double y2,
                             std::optional<Rgb> colour) {
    ops_.emplace_back(Rect{x1, y1, x2, y2, colour});
}

void SurfaceRecord::DrawPolygon(const std::vector<UserPoint>& corners, std::optional<Rgb> colour) {
    ops_.emplace_back(Polygon{corners, colour});
}

void SurfaceRecord::DrawCircleAt(double x, double y, double r, Rgb colour) {
    ops_.emplace_back(Circle{x, y, r, colour});
}

void SurfaceRecord::MoveTo(double x, double y) {
    state_.currentX = x;
    state_.currentY = y;
    ops_.emplace_back(Move{x, y});
}

void SurfaceRecord::PrintItems(const std::vector<PrintItem>& items) {
    ops_.emplace_back(Print{items});
}

void SurfaceRecord::PrintAnchored(const std::string& text, TextAnchor anchor) {
    ops_.emplace_back(Anchored{text, anchor});
}

void SurfaceRecord::setPenWidth(int pixels) {
    state_.penWidth = pixels;
    ops_.emplace_back(PenWidth{pixels});
}

void SurfaceRecord::setPenStyle(PenStyle style) {
    state_.penStyle = style;
    ops_.emplace_back(style);
}

void SurfaceRecord::setInkColour(Rgb colour) {
    state_.ink = colour;
    ops_.emplace_back(Ink{colour});
}

void SurfaceRecord::setFillColour(Rgb colour) {
    state_.fill = colour;
    ops_.emplace_back(Fill{colour});
}

void SurfaceRecord::setFillMode(FillMode mode) {
    state_.fillMode = mode;
    ops_.emplace_back(mode);
}

void SurfaceRecord::replay(DrawingSurface& s) const {
    const SurfaceState& c = cleared_;
    s.SetUserScale(c.x1, c.y1, c.x2, c.y2);
    s.setPenWidth(c.penWidth);
    s.setPenStyle(c.penStyle);
    s.setInkColour(c.ink);
    s.setFillColour(c.fill);
    s.setFillMode(c.fillMode);
    s.MoveTo(c.currentX, c.currentY);
    // Clearing comes after the settings: a target that is itself a SurfaceRecord captures its
    // state here, so the calls above become its starting state rather than operations in its list.
    s.ClearSurface();
    const Visitor draw{
        [&](const Scale& o) { s.SetUserScale(o.x1, o.y1, o.x2, o.y2); },
        [&](const Segment& o) { s.DrawSegment(o.x1, o.y1, o.x2, o.y2, o.colour); },
        [&](const SegmentTo& o) { s.DrawSegmentTo(o.x2, o.y2, o.colour); },
        [&](const Segments& o) { s.DrawSegments(o.segments, o.colour); },
        [&](const Rect& o) { s.DrawRect(o.x1, o.y1, o.x2, o.y2, o.colour); },
        [&](const Polygon& o) { s.DrawPolygon(o.corners, o.colour); },
        [&](const Circle& o) { s.DrawCircleAt(o.x, o.y, o.r, o.colour); },
        [&](const Move& o) { s.MoveTo(o.x, o.y); },
        [&](const Print& o) { s.PrintItems(o.items); },
        [&](const Anchored& o) { s.PrintAnchored(o.text, o.anchor); },
        [&](const PenWidth& o) { s.setPenWidth(o.pixels); },
        [&](PenStyle o) { s.setPenStyle(o); },
        [&](const Ink& o) { s.setInkColour(o.colour); },
        [&](const Fill& o) { s.setFillColour(o.colour); },
        [&](FillMode o) { s.setFillMode(o); },
    };
    for (const Op& op : ops_)
        std::visit(draw, op);
}

} // namespace kolom
