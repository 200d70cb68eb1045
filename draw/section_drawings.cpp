#include "draw/section_drawings.h"

#include <cmath>

namespace kolom {

namespace {

// Beyond this a bar count is no layout a drawing can show.
constexpr double MAX_BARS_PER_SIDE = 1000;

struct Geometry {
    double S = 0;
    double ex = 0, ey = 0;
    double sx = 0, sy = 0;
    bool placeable = false; // every dimension is a finite number, so a frame can be set
    bool barsFit = false;   // the spacings exist and the frame has a size
};

Geometry geometryOf(const DataKolom& d) {
    Geometry g;
    g.S = d.h > d.b ? d.h : d.b;
    g.ex = d.b / 2 - d.cx + d.dia / 2;
    g.ey = d.h / 2 - d.cy + d.dia / 2;
    g.placeable = std::isfinite(g.S) && std::isfinite(g.ex) && std::isfinite(g.ey) &&
                  std::isfinite(-d.h / 2 - d.cy / 2);
    g.barsFit = g.placeable && d.nx >= 2 && d.ny >= 2 && d.nx <= MAX_BARS_PER_SIDE &&
                d.ny <= MAX_BARS_PER_SIDE && g.S != 0;
    if (g.barsFit) {
        g.sx = (d.b - 2 * d.cx) / (d.nx - 1);
        g.sy = (d.h - 2 * d.cy) / (d.ny - 1);
    }
    return g;
}

double barX(const DataKolom& d, const Geometry& g, int i) {
    return -d.b / 2 + d.cx + (i - 1) * g.sx;
}
double barY(const DataKolom& d, const Geometry& g, int j) {
    return -d.h / 2 + d.cy + (j - 1) * g.sy;
}

bool onPerimeter(const DataKolom& d, int i, int j) {
    return i == 1 || i == d.nx || j == 1 || j == d.ny;
}

// Scale, concrete outline and cover line.
void drawOutline(DrawingSurface& s, const DataKolom& d, const Geometry& g) {
    s.SetUserScale(-0.54 * g.S, -0.54 * g.S, 0.54 * g.S, 0.54 * g.S);
    s.ClearSurface();
    s.setFillColour(WHITE);
    s.setFillMode(FillMode::Solid);
    s.setPenWidth(2);
    s.setPenStyle(PenStyle::Solid);
    s.DrawRect(-d.b / 2, d.h / 2, d.b / 2, -d.h / 2);
    s.setPenWidth(1);
    s.DrawRect(-g.ex, g.ey, g.ex, -g.ey, BLUE);
}

// Visits the bar positions on the grid's perimeter, columns outside, layers inside.
template <typename Visit> void forEachBar(const DataKolom& d, const Geometry& g, Visit visit) {
    if (!g.barsFit)
        return;
    for (int i = 1; i <= d.nx; ++i)
        for (int j = 1; j <= d.ny; ++j)
            if (onPerimeter(d, i, j))
                visit(i, j, barX(d, g, i), barY(d, g, j));
}

std::string ratioText(double rho, const NumberStyle& style) {
    return FormatPattern(rho, ".0", style) + "%";
}

} // namespace

void gbrTul(DrawingSurface& picture2, double X, double Y, double dia) {
    picture2.setPenWidth(1);
    picture2.setFillColour(RED);
    picture2.DrawCircleAt(X, Y, dia / 2, RED);
}

void Plot_Penampang(DrawingSurface& picture2, const DataKolom& d, const SectionFigures& last,
                    const NumberStyle& style) {
    picture2.setShown(true);
    const Geometry g = geometryOf(d);
    if (!g.placeable) {
        picture2.ClearSurface();
        return;
    }
    drawOutline(picture2, d, g);
    forEachBar(d, g, [&](int, int, double x, double y) { gbrTul(picture2, x, y, d.dia); });
    picture2.MoveTo(-60, -35);
    picture2.PrintItems({PrintItem::Text(ratioText(last.rho, style))});
}

void Plot_Notasi(DrawingSurface& picture1, DrawingSurface& picture2, const DataKolom& d,
                 const SectionFigures& last, const NumberStyle& style) {
    const Geometry g = geometryOf(d);
    if (!g.placeable) {
        // A dimension beyond every number: nothing has a place, not even the outline.
        picture1.ClearSurface();
        picture2.setShown(false);
        return;
    }
    drawOutline(picture1, d, g);
    double labelX = 0;
    forEachBar(d, g, [&](int i, int j, double x, double y) {
        picture1.setPenWidth(1);
        picture1.setFillColour(RED);
        picture1.DrawCircleAt(x, y, d.dia / 2, RED);
        if (i == 1 && j == 1) {
            picture1.DrawSegment(x, y + d.dia / 2, x + 2 * d.dia, y + d.dia / 2);
            labelX = x + d.dia;
        } else if (i == 1 && j == 2) {
            picture1.DrawSegment(x, y - d.dia / 2, x + 2 * d.dia, y - d.dia / 2);
            picture1.MoveTo(labelX, y - d.dia / 2);
            picture1.PrintItems({PrintItem::Text(FormatPattern(g.sy, "0.0", style))});
        }
    });
    // The bar line describes the last recalculation as a whole; the bars above show the record.
    picture1.MoveTo(-60, -10);
    picture1.PrintItems({PrintItem::Number(last.nTul), PrintItem::Text("- D"),
                         PrintItem::Number(last.dia.value_or(d.dia)), PrintItem::Text(" ("),
                         PrintItem::Text(ratioText(last.rho, style)), PrintItem::Text(")")});
    picture1.MoveTo(-60, -d.h / 2 - d.cy / 2);
    picture1.PrintItems(
        {PrintItem::Text("Kolom " + SignedNumber(d.b) + "(b) x " + SignedNumber(d.h) + "(h)")});
    picture2.setShown(false);
}

} // namespace kolom
