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

// A circle or a polygon: the frame of its larger extent, the outline as it stands with +y up
// (the picture's y grows downward), the cover line of a circle, and every bar at its own size.
// Half the frame of a circle or polygon over its larger extent: room above the outline for
// the title, which a shape has no cover band to hold.
constexpr double SHAPE_FRAME = 0.6;

struct Shape {
    double S = 0;
    double midX = 0, midY = 0; // the middle of the outline's extent, in picture coordinates
    double aspect = 1;
    double top = 0; // the frame's top edge
    bool placeable = false;
};

// The frame is centred on the outline's extent rather than on its centroid, which an L
// section has off its middle.
Shape shapeOf(const Section& s, double aspect) {
    Shape g;
    g.S = s.h > s.b ? s.h : s.b;
    g.aspect = std::isfinite(aspect) && aspect > 0 ? aspect : 1;
    bool finite = std::isfinite(g.S) && g.S > 0;
    if (!s.outline.empty()) {
        double xmin = s.outline.front().x, xmax = xmin;
        double ymin = s.outline.front().y, ymax = ymin;
        for (const Titik2& t : s.outline) {
            finite = finite && std::isfinite(t.x) && std::isfinite(t.y);
            xmin = std::fmin(xmin, t.x);
            xmax = std::fmax(xmax, t.x);
            ymin = std::fmin(ymin, t.y);
            ymax = std::fmax(ymax, t.y);
        }
        g.midX = (xmin + xmax) / 2;
        g.midY = -(ymin + ymax) / 2;
    }
    for (const Tulangan& t : s.bars)
        finite = finite && std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.dia);
    g.top = g.midY - SHAPE_FRAME * g.S * g.aspect;
    g.placeable = finite && std::isfinite(g.midX) && std::isfinite(g.midY);
    return g;
}

void drawShape(DrawingSurface& p, const Section& s, const Shape& g) {
    p.SetUserScale(g.midX - SHAPE_FRAME * g.S, g.top, g.midX + SHAPE_FRAME * g.S,
                   2 * g.midY - g.top);
    p.ClearSurface();
    p.setFillColour(WHITE);
    p.setFillMode(FillMode::Solid);
    p.setPenWidth(2);
    p.setPenStyle(PenStyle::Solid);
    if (s.bentuk == Bentuk::Bulat) {
        p.DrawCircleAt(0, 0, s.D / 2, p.inkColour());
        // The cover line touches the outer side of the bars on the ring.
        double cover = 0;
        for (const Tulangan& t : s.bars)
            cover = std::fmax(cover, std::hypot(t.x, t.y) + t.dia / 2);
        p.setPenWidth(1);
        if (!s.bars.empty())
            p.DrawCircleAt(0, 0, cover, BLUE);
    } else {
        std::vector<UserPoint> corners;
        corners.reserve(s.outline.size());
        for (const Titik2& t : s.outline)
            corners.push_back({t.x, -t.y});
        p.DrawPolygon(corners);
        p.setPenWidth(1);
    }
    for (const Tulangan& t : s.bars) {
        p.setPenWidth(1);
        p.setFillColour(RED);
        p.DrawCircleAt(t.x, -t.y, t.dia / 2, RED);
    }
}

// The count and ratio of the section's own bars.
SectionFigures figuresOf(const Section& s) {
    const SifatPenampang p = sifatPenampang(s);
    const double rho = p.Ag > 0 ? (p.Ast / p.Ag) * 100 : 0;
    std::optional<double> dia;
    if (!s.bars.empty()) {
        dia = s.bars.front().dia;
        for (const Tulangan& t : s.bars)
            if (t.dia != *dia)
                dia.reset();
    }
    return {static_cast<double>(s.bars.size()), rho, dia};
}

std::string shapeTitle(const Section& s) {
    std::string t = s.bentuk == Bentuk::Bulat ? "Kolom bulat " + SignedNumber(s.D) + "(D)"
                                              : "Kolom poligon " + SignedNumber(s.b) + "(b) x " +
                                                    SignedNumber(s.h) + "(h)";
    if (s.sengkang == Sengkang::Spiral)
        t += ", spiral";
    return t;
}

void plotShapeThumbnail(DrawingSurface& picture2, const Section& s, const NumberStyle& style) {
    picture2.setShown(true);
    const Shape g = shapeOf(s, 1);
    if (!g.placeable) {
        picture2.ClearSurface();
        return;
    }
    drawShape(picture2, s, g);
    picture2.MoveTo(g.midX - 60, g.midY - 35);
    picture2.PrintItems({PrintItem::Text(ratioText(figuresOf(s).rho, style))});
}

void plotShapeNotation(DrawingSurface& picture1, DrawingSurface& picture2, const Section& s,
                       const NumberStyle& style, double aspect) {
    const Shape g = shapeOf(s, aspect);
    picture2.setShown(false);
    if (!g.placeable) {
        picture1.ClearSurface();
        return;
    }
    drawShape(picture1, s, g);
    const SectionFigures f = figuresOf(s);
    // Bars of several sizes are counted without one diameter.
    std::vector<PrintItem> line{PrintItem::Number(f.nTul)};
    if (f.dia)
        line.insert(line.end(), {PrintItem::Text("- D"), PrintItem::Number(*f.dia)});
    else
        line.push_back(PrintItem::Text("batang"));
    line.insert(line.end(), {PrintItem::Text(" ("), PrintItem::Text(ratioText(f.rho, style)),
                             PrintItem::Text(")")});
    picture1.MoveTo(g.midX - 60, g.midY - 10);
    picture1.PrintItems(line);
    picture1.MoveTo(g.midX - 0.5 * g.S, g.top + 0.02 * g.S);
    picture1.PrintItems({PrintItem::Text(shapeTitle(s))});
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
    if (s.bentuk != Bentuk::Persegi) {
        plotShapeThumbnail(picture2, s, style);
        return;
    }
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
                 const DataKolom& d, const SectionFigures& last, const NumberStyle& style,
                 double aspect) {
    if (s.bentuk != Bentuk::Persegi) {
        plotShapeNotation(picture1, picture2, s, style, aspect);
        return;
    }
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
