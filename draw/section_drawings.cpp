#include "draw/section_drawings.h"

#include <cmath>

namespace kolom {

namespace {

// Beyond this a bar count is no layout a drawing can show.
constexpr double MAX_BARS_PER_SIDE = 1000;

struct Geometry {
    double S = 0;
    double ex = 0, ey = 0;
    bool placeable = false; // every dimension is a finite number, so a frame can be set
};

Geometry geometryOf(const Section& s, const DataKolom& d) {
    Geometry g;
    g.S = s.h > s.b ? s.h : s.b;
    g.ex = s.b / 2 - d.cx + d.dia / 2;
    g.ey = s.h / 2 - d.cy + d.dia / 2;
    g.placeable = std::isfinite(g.S) && std::isfinite(g.ex) && std::isfinite(g.ey) &&
                  std::isfinite(-s.h / 2 - d.cy / 2);
    return g;
}

// The section the drawings of the inputs show: no bars where the counts make no layout
// (or none a drawing can show) or the frame has no size.
Section drawnSection(const DataKolom& d) {
    const double S = d.h > d.b ? d.h : d.b;
    const bool barsFit = std::isfinite(S) && std::isfinite(d.cx) && std::isfinite(d.cy) &&
                         std::isfinite(d.dia) && d.nx >= 2 && d.ny >= 2 &&
                         d.nx <= MAX_BARS_PER_SIDE && d.ny <= MAX_BARS_PER_SIDE && S != 0;
    if (barsFit)
        return sectionOf(d);
    Section s;
    s.b = d.b;
    s.h = d.h;
    return s;
}

// Scale, concrete outline and cover line.
void drawOutline(DrawingSurface& p, const Section& s, const Geometry& g) {
    p.SetUserScale(-0.54 * g.S, -0.54 * g.S, 0.54 * g.S, 0.54 * g.S);
    p.ClearSurface();
    p.setFillColour(WHITE);
    p.setFillMode(FillMode::Solid);
    p.setPenWidth(2);
    p.setPenStyle(PenStyle::Solid);
    p.DrawRect(-s.b / 2, s.h / 2, s.b / 2, -s.h / 2);
    p.setPenWidth(1);
    p.DrawRect(-g.ex, g.ey, g.ex, -g.ey, BLUE);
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
    Plot_Penampang(picture2, drawnSection(d), d, last, style);
}

void Plot_Penampang(DrawingSurface& picture2, const Section& s, const DataKolom& d,
                    const SectionFigures& last, const NumberStyle& style) {
    picture2.setShown(true);
    const Geometry g = geometryOf(s, d);
    if (!g.placeable) {
        picture2.ClearSurface();
        return;
    }
    drawOutline(picture2, s, g);
    for (const Tulangan& t : s.bars)
        gbrTul(picture2, t.x, t.y, d.dia);
    picture2.MoveTo(-60, -35);
    picture2.PrintItems({PrintItem::Text(ratioText(last.rho, style))});
}

void Plot_Notasi(DrawingSurface& picture1, DrawingSurface& picture2, const DataKolom& d,
                 const SectionFigures& last, const NumberStyle& style) {
    Plot_Notasi(picture1, picture2, drawnSection(d), d, last, style);
}

void Plot_Notasi(DrawingSurface& picture1, DrawingSurface& picture2, const Section& s,
                 const DataKolom& d, const SectionFigures& last, const NumberStyle& style) {
    const Geometry g = geometryOf(s, d);
    if (!g.placeable) {
        // A dimension beyond every number: nothing has a place, not even the outline.
        picture1.ClearSurface();
        picture2.setShown(false);
        return;
    }
    drawOutline(picture1, s, g);
    double labelX = 0;
    for (std::size_t k = 0; k < s.bars.size(); ++k) {
        const double x = s.bars[k].x;
        const double y = s.bars[k].y;
        picture1.setPenWidth(1);
        picture1.setFillColour(RED);
        picture1.DrawCircleAt(x, y, d.dia / 2, RED);
        // The first two bars are the bottom ones of the left face; the label between them
        // gives the spacing of the layers as typed.
        if (k == 0) {
            picture1.DrawSegment(x, y + d.dia / 2, x + 2 * d.dia, y + d.dia / 2);
            labelX = x + d.dia;
        } else if (k == 1) {
            const double sy = (d.h - 2 * d.cy) / (d.ny - 1);
            picture1.DrawSegment(x, y - d.dia / 2, x + 2 * d.dia, y - d.dia / 2);
            picture1.MoveTo(labelX, y - d.dia / 2);
            picture1.PrintItems({PrintItem::Text(FormatPattern(sy, "0.0", style))});
        }
    }
    // The bar line describes the last recalculation as a whole; the bars above show the record.
    picture1.MoveTo(-60, -10);
    picture1.PrintItems({PrintItem::Number(last.nTul), PrintItem::Text("- D"),
                         PrintItem::Number(last.dia.value_or(d.dia)), PrintItem::Text(" ("),
                         PrintItem::Text(ratioText(last.rho, style)), PrintItem::Text(")")});
    picture1.MoveTo(-60, -s.h / 2 - d.cy / 2);
    picture1.PrintItems(
        {PrintItem::Text("Kolom " + SignedNumber(s.b) + "(b) x " + SignedNumber(s.h) + "(h)")});
    picture2.setShown(false);
}

} // namespace kolom
