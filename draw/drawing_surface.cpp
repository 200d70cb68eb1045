/*
 * Joins print items into the text they show and builds fallback shapes from DrawSegment, so a
 * surface that overrides neither DrawSegments nor DrawPolygon still gets their lines.
 */
#include "draw/drawing_surface.h"

namespace kolom {

std::string printedText(const std::vector<PrintItem>& items, const NumberStyle& style) {
    std::string line;
    for (const PrintItem& item : items)
        line += item.isNumber ? NumberItem(item.number, style) : item.text;
    return line;
}

void DrawingSurface::DrawSegments(const std::vector<LineSegment>& segments,
                                  std::optional<Rgb> colour) {
    for (const LineSegment& l : segments)
        DrawSegment(l.x1, l.y1, l.x2, l.y2, colour);
}

void DrawingSurface::DrawPolygon(const std::vector<UserPoint>& corners, std::optional<Rgb> colour) {
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const UserPoint& a = corners[k];
        // The remainder closes the outline: with 4 corners, k = 3 joins corner 3 to corner 0.
        const UserPoint& b = corners[(k + 1) % corners.size()];
        DrawSegment(a.x, a.y, b.x, b.y, colour);
    }
}

} // namespace kolom
