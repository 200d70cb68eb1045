#pragma once
// A surface that draws nothing and keeps every call in order, with the pen,
// colours and fill in force at that moment, so tests can read back a drawing.

#include "draw/drawing_surface.h"

#include <string>
#include <vector>

namespace kolom {

enum class SurfaceOp {
    SetUserScale,
    ClearSurface,
    DrawSegment,   // args: x1, y1, x2, y2 (the start is the current point for DrawSegmentTo)
    DrawSegmentTo, // args: x1, y1, x2, y2 as well
    DrawRect,      // args: x1, y1, x2, y2
    DrawPolygon,   // args: x, y of each corner in turn
    DrawCircleAt,  // args: x, y, r
    MoveTo,        // args: x, y
    PrintItems,    // args: x, y of the top-left corner
    PrintAnchored, // args: x, y of the anchor; see SurfaceCall::anchor
    SetPenWidth,
    SetPenStyle,
    SetInkColour,
    SetFillColour,
    SetFillMode,
    SetShown,
    SetPlacement,
};

struct SurfaceCall {
    SurfaceOp op = SurfaceOp::ClearSurface;
    std::vector<double> args;
    std::optional<Rgb> colour; // the colour argument as passed
    Rgb drawnIn;               // the colour a line, outline or text appears in
    std::vector<PrintItem> items;
    std::string text; // the printed characters
    TextAnchor anchor = TextAnchor::TopLeft;
    SurfaceState state; // the state after the call
};

class RecordingSurface final : public DrawingSurface {
public:
    explicit RecordingSurface(NumberStyle style = NumberStyle::reference())
        : style_(std::move(style)) {}

    void SetUserScale(double x1, double y1, double x2, double y2) override;
    void ClearSurface() override;
    void DrawSegment(double x1, double y1, double x2, double y2,
                     std::optional<Rgb> colour = std::nullopt) override;
    void DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour = std::nullopt) override;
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
    void setShown(bool shown) override;
    void setPlacement(const Placement& placement) override;

    const std::vector<SurfaceCall>& calls() const { return calls_; }
    const SurfaceState& state() const { return state_; }
    // The calls of one kind, in order.
    std::vector<SurfaceCall> callsOf(SurfaceOp op) const;
    void clearCalls() { calls_.clear(); }

private:
    SurfaceCall& record(SurfaceOp op, std::vector<double> args, std::optional<Rgb> colour = {});

    NumberStyle style_;
    SurfaceState state_;
    std::vector<SurfaceCall> calls_;
};

} // namespace kolom
