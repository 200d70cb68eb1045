/*
 * Keeps a list of drawing calls instead of drawing, so that a test can examine them afterwards.
 * The methods that change the state update state_ first and then call record, which stores the
 * operation, its numbers and a copy of that state. An entry therefore shows the surface as it
 * stood after its own call. Flags and two-way choices are stored as 1.0 or 0.0 among the numbers.
 */
#include "recording_surface.h"

namespace kolom {

// Returns a reference into calls_, valid only until the next record, because push_back may move
// the elements. Callers that add text or items do so at once. drawnIn is the colour given or,
// without one, the current ink.
SurfaceCall& RecordingSurface::record(SurfaceOp op, std::vector<double> args,
                                      std::optional<Rgb> colour) {
    SurfaceCall call;
    call.op = op;
    call.args = std::move(args);
    call.colour = colour;
    call.drawnIn = colour.value_or(state_.ink);
    call.state = state_;
    calls_.push_back(std::move(call));
    return calls_.back();
}

void RecordingSurface::SetUserScale(double x1, double y1, double x2, double y2) {
    state_.x1 = x1;
    state_.y1 = y1;
    state_.x2 = x2;
    state_.y2 = y2;
    record(SurfaceOp::SetUserScale, {x1, y1, x2, y2});
}

// Only adds an entry: the earlier calls and the state are kept.
void RecordingSurface::ClearSurface() {
    record(SurfaceOp::ClearSurface, {});
}

void RecordingSurface::DrawSegment(double x1, double y1, double x2, double y2,
                                   std::optional<Rgb> colour) {
    state_.currentX = x2;
    state_.currentY = y2;
    record(SurfaceOp::DrawSegment, {x1, y1, x2, y2}, colour);
}

void RecordingSurface::DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour) {
    // The start has to be read before the position is overwritten. After MoveTo(10, 20),
    // DrawSegmentTo(30, 40) stores 10, 20, 30, 40, while its state already has the position 30,
    // 40.
    const double x1 = state_.currentX;
    const double y1 = state_.currentY;
    state_.currentX = x2;
    state_.currentY = y2;
    record(SurfaceOp::DrawSegmentTo, {x1, y1, x2, y2}, colour);
}

// Unlike the segments, this leaves the current position where it was.
void RecordingSurface::DrawRect(double x1, double y1, double x2, double y2,
                                std::optional<Rgb> colour) {
    record(SurfaceOp::DrawRect, {x1, y1, x2, y2}, colour);
}

void RecordingSurface::DrawPolygon(const std::vector<UserPoint>& corners,
                                   std::optional<Rgb> colour) {
    // The corners are flattened to x, y pairs, so a triangle gives six numbers.
    std::vector<double> args;
    for (const UserPoint& p : corners) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    record(SurfaceOp::DrawPolygon, std::move(args), colour);
}

void RecordingSurface::DrawCircleAt(double x, double y, double r, Rgb colour) {
    record(SurfaceOp::DrawCircleAt, {x, y, r}, colour);
}

void RecordingSurface::MoveTo(double x, double y) {
    state_.currentX = x;
    state_.currentY = y;
    record(SurfaceOp::MoveTo, {x, y});
}

void RecordingSurface::PrintItems(const std::vector<PrintItem>& items) {
    // The numbers are the position at which printing starts; the position is not advanced
    // afterwards.
    SurfaceCall& call = record(SurfaceOp::PrintItems, {state_.currentX, state_.currentY});
    call.items = items;
    call.text = printedText(items, style_);
}

void RecordingSurface::PrintAnchored(const std::string& text, TextAnchor anchor) {
    SurfaceCall& call = record(SurfaceOp::PrintAnchored, {state_.currentX, state_.currentY});
    call.text = text;
    call.anchor = anchor;
}

void RecordingSurface::setPenWidth(int pixels) {
    state_.penWidth = pixels;
    record(SurfaceOp::SetPenWidth, {static_cast<double>(pixels)});
}

void RecordingSurface::setPenStyle(PenStyle style) {
    state_.penStyle = style;
    record(SurfaceOp::SetPenStyle, {style == PenStyle::Dotted ? 1.0 : 0.0});
}

void RecordingSurface::setInkColour(Rgb colour) {
    state_.ink = colour;
    record(SurfaceOp::SetInkColour, {}, colour);
}

void RecordingSurface::setFillColour(Rgb colour) {
    state_.fill = colour;
    // The colour is passed on explicitly, so drawnIn holds the new fill colour and not the ink.
    record(SurfaceOp::SetFillColour, {}, colour);
}

void RecordingSurface::setFillMode(FillMode mode) {
    state_.fillMode = mode;
    record(SurfaceOp::SetFillMode, {mode == FillMode::Solid ? 1.0 : 0.0});
}

void RecordingSurface::setShown(bool shown) {
    state_.shown = shown;
    record(SurfaceOp::SetShown, {shown ? 1.0 : 0.0});
}

void RecordingSurface::setPlacement(const Placement& placement) {
    state_.placement = placement;
    record(SurfaceOp::SetPlacement, {placement.left, placement.top, placement.width,
                                     placement.height, placement.border ? 1.0 : 0.0});
}

// Returns copies in the order of the calls, so later drawing does not change a result already
// taken.
std::vector<SurfaceCall> RecordingSurface::callsOf(SurfaceOp op) const {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : calls_)
        if (c.op == op)
            out.push_back(c);
    return out;
}

} // namespace kolom
