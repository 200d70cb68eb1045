/*
 * Turns print items into one string and gives every surface a default way to draw a path.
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
    // An empty list draws nothing and leaves the current point alone.
    for (const LineSegment& l : segments)
        DrawSegment(l.x1, l.y1, l.x2, l.y2, colour);
}

} // namespace kolom
