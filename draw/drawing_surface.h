#pragma once
// What the drawings need of a picture area: user coordinates, pen, ink, fill,
// a current point and a persistent image. Plain C++ so that the drawings can be
// checked against a recording without a windowing system.

#include "report/number_format.h"

#include <optional>
#include <string>
#include <vector>

namespace kolom {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb BLACK{0, 0, 0};
inline constexpr Rgb WHITE{255, 255, 255};
inline constexpr Rgb RED{255, 0, 0};
inline constexpr Rgb GREEN{0, 255, 0};
inline constexpr Rgb BLUE{0, 0, 255};

enum class PenStyle { Solid, Dotted };

// The point of a line of text that lies on the current point.
enum class TextAnchor { TopLeft, TopCentre, TopRight, MiddleLeft, MiddleRight, BottomLeft };
enum class FillMode { Solid, Transparent };

// One item of a printed line: a text as it stands, or a number that the surface
// renders as a number item (sign position, digits, one blank).
struct PrintItem {
    bool isNumber = false;
    double number = 0;
    std::string text;

    static PrintItem Text(std::string t) { return PrintItem{false, 0, std::move(t)}; }
    static PrintItem Number(double v) { return PrintItem{true, v, {}}; }
    friend bool operator==(const PrintItem&, const PrintItem&) = default;
};

// The characters a printed line shows.
std::string printedText(const std::vector<PrintItem>& items, const NumberStyle& style);

// One straight segment from (x1, y1) to (x2, y2), in user coordinates.
struct LineSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

// A corner of a polygon, in user coordinates.
struct UserPoint {
    double x = 0, y = 0;
    friend bool operator==(const UserPoint&, const UserPoint&) = default;
};

// Place and size of a picture area in its container, in twips.
struct Placement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool border = true;
    friend bool operator==(const Placement&, const Placement&) = default;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // (x1, y1) becomes the top-left, (x2, y2) the bottom-right corner of the inner region.
    virtual void SetUserScale(double x1, double y1, double x2, double y2) = 0;
    // Erases to the background; scale, pen, colours and fill mode stay.
    virtual void ClearSurface() = 0;
    // Lines, rectangles and circles leave the current point at their end point
    // (lines) or untouched (rectangle, circle). Without a colour they use the ink.
    virtual void DrawSegment(double x1, double y1, double x2, double y2,
                             std::optional<Rgb> colour = std::nullopt) = 0;
    virtual void DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour = std::nullopt) = 0;
    // Segments of one pen as one path, in order: one pen change, one path in a file. The
    // current point ends at the last segment's end. By default they are drawn one by one.
    virtual void DrawSegments(const std::vector<LineSegment>& segments,
                              std::optional<Rgb> colour = std::nullopt);
    virtual void DrawRect(double x1, double y1, double x2, double y2,
                          std::optional<Rgb> colour = std::nullopt) = 0;
    // A closed polygon through the corners in order, outlined like a rectangle and filled
    // as the fill mode says. By default only its sides are drawn, one by one.
    virtual void DrawPolygon(const std::vector<UserPoint>& corners,
                             std::optional<Rgb> colour = std::nullopt);
    // The radius is in x-axis units; the circle is round on screen.
    virtual void DrawCircleAt(double x, double y, double r, Rgb colour) = 0;
    virtual void MoveTo(double x, double y) = 0;
    // One line of text, top-left corner at the current point, in ink, transparent behind.
    virtual void PrintItems(const std::vector<PrintItem>& items) = 0;
    // One line of text with its `anchor` at the current point, in ink. A surface that
    // cannot measure text prints it from its top-left corner.
    virtual void PrintAnchored(const std::string& text, TextAnchor anchor) {
        (void)anchor;
        PrintItems({PrintItem::Text(text)});
    }

    virtual void setPenWidth(int pixels) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual Rgb inkColour() const = 0;
    virtual void setInkColour(Rgb colour) = 0;
    virtual void setFillColour(Rgb colour) = 0;
    virtual void setFillMode(FillMode mode) = 0;
    virtual void setShown(bool shown) = 0;
    virtual void setPlacement(const Placement& placement) = 0;
};

// The state every surface keeps between calls.
struct SurfaceState {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1; // user scale
    double currentX = 0;
    double currentY = 0;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    Rgb ink = BLACK;
    Rgb fill = BLACK;
    FillMode fillMode = FillMode::Transparent;
    bool shown = true;
    Placement placement;
    friend bool operator==(const SurfaceState&, const SurfaceState&) = default;
};

} // namespace kolom
