/*
 * Lays out and draws the frame around a plot: caption lines, border, ticks with values, axis
 * titles and a two-column legend. tataLetakBingkai turns the plot size and a Bingkai into
 * positions, and Plot_Bingkai then draws with that layout, the same Bingkai and the plot's scale.
 * Both add up the same spacing constants, so a change in one needs the same change in the other.
 * The plot's curves are not drawn here, just the border around their place.
 */
#include "draw/diagram_annotated.h"

#include "draw/diagram_langsing.h"

#include "draw/diagram_plot.h"

#include <algorithm>
#include <cmath>

namespace kolom {

namespace {

// Pixels of the frame; a line of the picture's font is about 13 pixels high.
constexpr double LINE = 15;
constexpr double TICK = 5;
constexpr double MARGIN = 8;
constexpr double LABEL_ROOM = 58; // left of the plot, for the values of the vertical axis
constexpr double RIGHT_ROOM = 24; // half of the last value across
constexpr double LEGEND_ROW = 17;
constexpr double SAMPLE = 26;

// Two entries share a row and an odd one gets its own: 5 entries give (5 + 1) / 2 = 3 rows.
std::size_t legendRows(const Bingkai& b) {
    return (b.legenda.size() + 1) / 2;
}

// Works for a falling range too, as a vertical axis needs: 250 on a range from 1000 to 0, starting
// at 20 with length 400, lands at 320. An empty range would divide by zero, but nilaiTik returns
// no ticks for one.
double mapTo(double v, double from, double to, double start, double length) {
    return start + (v - from) / (to - from) * length;
}

// The signed zero can come from std::ceil in nilaiTik, which returns -0.0 for a value between -1
// and 0.
std::string tickText(double v, int decimals, const NumberStyle& style) {
    // A value that rounds to zero is shown as zero, not as a signed zero.
    if (std::fabs(v) < 1e-9 * std::pow(10.0, -decimals))
        v = 0;
    return FrmAngka(v, 0, decimals, style);
}

// Here x is the left end of the sample and y the middle of its row. Pen and fill are put back at
// the end, so one entry's style does not leak into the next.
void sample(DrawingSurface& s, const EntriLegenda& e, double x, double y) {
    s.setPenWidth(e.tebal);
    switch (e.tanda) {
    case EntriLegenda::Tanda::Garis:
        s.setPenStyle(e.gaya);
        s.DrawSegment(x, y, x + SAMPLE, y, e.warna);
        break;
    case EntriLegenda::Tanda::Silang: {
        s.setPenStyle(PenStyle::Solid);
        const double c = x + SAMPLE / 2, h = 4;
        s.DrawSegment(c - h, y - h, c + h, y + h, e.warna);
        s.DrawSegment(c - h, y + h, c + h, y - h, e.warna);
        break;
    }
    case EntriLegenda::Tanda::Lingkaran: {
        s.setPenStyle(PenStyle::Solid);
        const double c = x + SAMPLE / 2;
        s.setFillColour(e.isi);
        s.setFillMode(FillMode::Solid);
        s.DrawCircleAt(c, y, 4, e.warna);
        s.setFillMode(FillMode::Transparent);
        // The crosshair reaches 9 from the centre, past the circle's radius of 4, and stays black
        // whatever colours the entry has.
        s.DrawSegment(c - 9, y, c + 9, y, BLACK);
        s.DrawSegment(c, y - 9, c, y + 9, BLACK);
        break;
    }
    }
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
}

} // namespace

TataLetakBingkai tataLetakBingkai(double lebarPlot, double tinggiPlot, const Bingkai& b) {
    TataLetakBingkai t;
    t.lebarPlot = lebarPlot;
    t.tinggiPlot = tinggiPlot;
    t.kiri = MARGIN + LABEL_ROOM;
    // The extra line and 6 pixels hold the vertical axis title, which stands above the plot. Two
    // caption lines give 8 + 30 + 15 + 6 = 59.
    t.atas = MARGIN + LINE * static_cast<double>(b.keterangan.size()) + LINE + 6;
    t.lebar = t.kiri + lebarPlot + RIGHT_ROOM;
    // From the top: tick, gap, tick value, gap, axis title, gap, legend rows, margin. Three legend
    // rows give 108, so a plot 300 high under two caption lines makes a frame 59 + 300 + 108 = 467
    // high.
    const double below =
        TICK + 2 + LINE + 4 + LINE + 8 + LEGEND_ROW * static_cast<double>(legendRows(b)) + MARGIN;
    t.tinggi = t.atas + tinggiPlot + below;
    return t;
}

std::vector<double> nilaiTik(double from, double to, int kira) {
    std::vector<double> ticks;
    // The ends may come in either order; the ticks are returned in rising order. An infinite or
    // NaN end, an empty range or a count below 1 gives no ticks.
    const double lo = std::min(from, to), hi = std::max(from, to);
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi <= lo || kira < 1)
        return ticks;
    // The rough step is rounded up to a round number, so there are at most about kira intervals.
    // From 0 to 1000 with kira = 6 the rough step is 166.7 and the power 100; 1 x 100 is too
    // small, so the step becomes 200.
    const double rough = (hi - lo) / kira;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    }
    // Whole multiples of the step, computed from their index so that no error accumulates.
    const double first = std::ceil(lo / step - 1e-9);
    // The small slack keeps a tick that sits on the end of the range: 0.3 / 0.1 comes out just
    // under 3 and would otherwise be floored to 2.
    const double last = std::floor(hi / step + 1e-9);
    for (double k = first; k <= last; k += 1)
        ticks.push_back(k * step);
    return ticks;
}

// Finds the fewest decimals that make the step whole: 200 needs 0, 2.5 needs 1 and 0.25 needs 2.
// The tolerance absorbs the rounding of the product, and 6 is the limit.
int desimalTik(double step) {
    for (int d = 0; d < 6; ++d) {
        const double scaled = std::fabs(step) * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return d;
    }
    return 6;
}

void Plot_Bingkai(DrawingSurface& s, const TataLetakBingkai& t, const SkalaPlot& k,
                  const Bingkai& b, const NumberStyle& style) {
    // One unit is one pixel of the layout, with y growing downwards. The surface is cleared next,
    // so the plot's own content has to be added after this call.
    s.SetUserScale(0, 0, t.lebar, t.tinggi);
    s.ClearSurface();
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.setFillMode(FillMode::Transparent);
    s.setInkColour(BLACK);

    double y = MARGIN;
    for (const std::string& line : b.keterangan) {
        s.MoveTo(MARGIN, y);
        s.PrintAnchored(line, TextAnchor::TopLeft);
        y += LINE;
    }

    const double left = t.kiri, top = t.atas;
    const double right = t.kiri + t.lebarPlot, bottom = t.atas + t.tinggiPlot;
    // The left and top edges lie one pixel outside the plot, so the border does not cover its
    // first column and row.
    s.DrawRect(left - 1, top - 1, right, bottom);

    const std::vector<double> across = nilaiTik(k.x1, k.x2, 6);
    // The spacing of the first two ticks sets the decimals for the whole axis; a single tick is
    // shown without decimals.
    const int dx = across.size() > 1 ? desimalTik(across[1] - across[0]) : 0;
    for (double v : across) {
        const double x = mapTo(v, k.x1, k.x2, left, t.lebarPlot);
        s.DrawSegment(x, bottom, x, bottom + TICK);
        s.MoveTo(x, bottom + TICK + 2);
        s.PrintAnchored(tickText(v, dx, style), TextAnchor::TopCentre);
    }
    const std::vector<double> up = nilaiTik(k.y1, k.y2, 8);
    const int dy = up.size() > 1 ? desimalTik(up[1] - up[0]) : 0;
    for (double v : up) {
        // The value y1 belongs to the top edge, so an axis that rises upwards has y1 greater than
        // y2.
        const double py = mapTo(v, k.y1, k.y2, top, t.tinggiPlot);
        s.DrawSegment(left - 1 - TICK, py, left - 1, py);
        s.MoveTo(left - TICK - 4, py);
        s.PrintAnchored(tickText(v, dy, style), TextAnchor::MiddleRight);
    }

    s.MoveTo(left + t.lebarPlot / 2, bottom + TICK + 2 + LINE + 4);
    s.PrintAnchored(b.judulX, TextAnchor::TopCentre);
    s.MoveTo(MARGIN, top - 4);
    s.PrintAnchored(b.judulY, TextAnchor::BottomLeft);

    // Repeats the sum in tataLetakBingkai up to the legend, 49 below the plot; if they differ, the
    // legend overlaps the title or runs off the frame.
    const double legendTop = bottom + TICK + 2 + 2 * LINE + 4 + 8;
    const double column = (t.lebar - 2 * MARGIN) / 2;
    for (std::size_t i = 0; i < b.legenda.size(); ++i) {
        // Entries run left to right, then down: index 3 goes to the second column of the second
        // row.
        const double x = MARGIN + column * static_cast<double>(i % 2);
        const double row = legendTop + LEGEND_ROW * static_cast<double>(i / 2) + LEGEND_ROW / 2;
        sample(s, b.legenda[i], x, row);
        s.setInkColour(BLACK);
        s.MoveTo(x + SAMPLE + 6, row);
        s.PrintAnchored(b.legenda[i].teks, TextAnchor::MiddleLeft);
    }
}

// The flags decide how many entries there are, from 3 with none set to 8 with all set, which is 2
// to 4 legend rows. The layout must therefore be computed from the finished Bingkai.
Bingkai bingkaiKurva(bool adaBebanLuar, bool adaDaftar, std::vector<std::string> keterangan,
                     bool adaPembesaran) {
    Bingkai b;
    b.judulX = "Momen lentur Mn, \xCF\x86Mn (kN\xC2\xB7m)";
    b.judulY = "Beban aksial Pn, \xCF\x86Pn (kN)";
    b.keterangan = std::move(keterangan);
    b.legenda.push_back(
        {EntriLegenda::Tanda::Garis, BLACK, 1, PenStyle::Solid, WHITE, "Kurva nominal (Pn, Mn)"});
    b.legenda.push_back({EntriLegenda::Tanda::Garis, BLACK, 2, PenStyle::Solid, WHITE,
                         "Kurva rencana (\xCF\x86Pn, \xCF\x86Mn)"});
    b.legenda.push_back({EntriLegenda::Tanda::Garis, GREEN, 1, PenStyle::Dotted, WHITE,
                         "Garis bantu: balans dan Pn maks"});
    if (adaBebanLuar)
        b.legenda.push_back({EntriLegenda::Tanda::Lingkaran, RED, 1, PenStyle::Solid, GREEN,
                             "Beban luar (Pu, Mu)"});
    if (adaDaftar) {
        b.legenda.push_back(
            {EntriLegenda::Tanda::Silang, WARNA_AMAN, 1, PenStyle::Solid, WHITE, "Beban aman"});
        b.legenda.push_back({EntriLegenda::Tanda::Silang, WARNA_TIDAK_AMAN, 1, PenStyle::Solid,
                             WHITE, "Beban tidak aman"});
    }
    if (adaPembesaran) {
        // The white fill makes this a ring, to tell it from the green-filled circle of the load
        // (Pu, Mu).
        b.legenda.push_back({EntriLegenda::Tanda::Lingkaran, WARNA_PEMBESARAN, 1, PenStyle::Solid,
                             WHITE, "Beban orde pertama (Pu, Mu)"});
        b.legenda.push_back({EntriLegenda::Tanda::Garis, WARNA_PEMBESARAN, 1, PenStyle::Solid,
                             WHITE, "Pembesaran momen Mu \xE2\x86\x92 Mc"});
    }
    return b;
}

} // namespace kolom
