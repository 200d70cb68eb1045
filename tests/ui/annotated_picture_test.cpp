// The annotated diagram as a reader of its SVG file sees it: the values of the axes lie
// where their positions put them on the scale of the curves, the frame surrounds the
// unchanged plot, and the ground is white.

#include "draw/biaxial_plot.h"
#include "draw/diagram_plot.h"
#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "ui/picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace kolom {
namespace {

const NumberStyle REF = NumberStyle::reference();

struct SvgText {
    QString text;
    double x, y; // the start of the baseline, in the picture's pixels
    QString family;
    double size = 0; // pixels
    bool inPlot = false;
};

// Every text of the file with the translation of the groups around it.
std::vector<SvgText> textsOf(const QByteArray& svg) {
    std::vector<SvgText> out;
    std::vector<QPointF> shift{QPointF(0, 0)};
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("g")) {
            QPointF s = shift.back();
            const QString t = xml.attributes().value("transform").toString();
            if (t.startsWith("matrix(")) {
                const QStringList m = t.mid(7, t.size() - 8).split(',');
                s = QPointF(m.value(4).toDouble(), m.value(5).toDouble());
            }
            shift.push_back(s);
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("g")) {
            shift.pop_back();
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("text")) {
            const QXmlStreamAttributes a = xml.attributes();
            SvgText t;
            t.x = a.value("x").toDouble() + shift.back().x();
            t.y = a.value("y").toDouble() + shift.back().y();
            t.family = a.value("font-family").toString();
            t.size = a.value("font-size").toDouble();
            t.inPlot = shift.back() != QPointF(0, 0);
            t.text = xml.readElementText();
            out.push_back(t);
        }
    }
    return out;
}

QFontMetricsF metricsOf(const SvgText& t) {
    static const QImage device(1, 1, QImage::Format_RGB32); // 96 dpi, as the file
    QFont f(t.family);
    f.setPointSizeF(t.size * 72.0 / device.logicalDpiY());
    return QFontMetricsF(f, &device);
}

std::optional<double> numberIn(QString s) {
    s.remove(',');
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// value = a + b · pixel, from the first and last of the (pixel, value) pairs.
struct Axis {
    double a = 0, b = 0;
    double at(double pixel) const { return a + b * pixel; }
};
Axis fit(const std::vector<std::pair<double, double>>& pairs) {
    const auto& [p0, v0] = pairs.front();
    const auto& [p1, v1] = pairs.back();
    Axis ax;
    ax.b = (v1 - v0) / (p1 - p0);
    ax.a = v0 - ax.b * p0;
    return ax;
}

TEST(AnnotatedDiagram, TheAxesValuesLieOnTheScaleOfTheCurves) {
    const HasilHitung hasil = Hitung(builtInDefaults());
    const std::vector<TandaBeban> loads = {{3900, 260, true}, {600, -470, false}};
    const Picture pic = annotatedDiagramPicture(hasil, REF, QDate(2026, 12, 22), loads);
    const std::vector<SvgText> texts = textsOf(pictureFile(pic, PictureFormat::Svg));
    ASSERT_FALSE(texts.empty());

    // The frame's numbers: those of the lowest line are across, the others up.
    std::vector<const SvgText*> numbers;
    double lowest = 0;
    for (const SvgText& t : texts)
        if (!t.inPlot && numberIn(t.text)) {
            numbers.push_back(&t);
            lowest = std::max(lowest, t.y);
        }
    std::vector<std::pair<double, double>> across, up;
    double rightEdge = -1;
    for (const SvgText* t : numbers) {
        const QFontMetricsF fm = metricsOf(*t);
        const double width = fm.horizontalAdvance(t->text);
        if (t->y == lowest) {
            across.push_back({t->x + width / 2, *numberIn(t->text)});
        } else {
            up.push_back({t->y - fm.ascent() + fm.height() / 2, *numberIn(t->text)});
            // The values up the axis end at one line.
            if (rightEdge < 0)
                rightEdge = t->x + width;
            EXPECT_NEAR(t->x + width, rightEdge, 1.0) << t->text.toStdString();
        }
    }
    ASSERT_GE(across.size(), 4u);
    ASSERT_GE(up.size(), 5u);
    std::sort(across.begin(), across.end());
    std::sort(up.begin(), up.end());
    const Axis m = fit(across), p = fit(up);
    EXPECT_GT(m.b, 0);
    EXPECT_LT(p.b, 0); // up the page, up the load
    // Equal steps: every value lies on the line of the first and last, within a pixel.
    for (const auto& [px, v] : across)
        EXPECT_NEAR(m.at(px), v, std::fabs(m.b) * 1.0) << v;
    for (const auto& [py, v] : up)
        EXPECT_NEAR(p.at(py), v, std::fabs(p.b) * 1.0) << v;
    // A round step: each difference a multiple of the first.
    const double step = across[1].second - across[0].second;
    for (std::size_t i = 1; i < across.size(); ++i)
        EXPECT_DOUBLE_EQ(across[i].second - across[i - 1].second, step);

    // The numbers of the curve points sit, by their top-left corner, at the points' (Mn, Pn):
    // read through the axes' values they give back the curve's table.
    int found = 0;
    for (const SvgText& t : texts) {
        if (!t.inPlot || !numberIn(t.text))
            continue;
        const int row = static_cast<int>(*numberIn(t.text));
        if (row < 1 || row > hasil.nTitik || t.text.trimmed() == "1.9%")
            continue;
        const double top = t.y - metricsOf(t).ascent();
        EXPECT_NEAR(m.at(t.x), hasil.Kurva[row - 1].Mn, std::fabs(m.b) * 1.5) << row;
        EXPECT_NEAR(p.at(top), hasil.Kurva[row - 1].Pn, std::fabs(p.b) * 1.5) << row;
        ++found;
    }
    EXPECT_EQ(found, hasil.nTitik);

    QStringList words;
    for (const SvgText& t : texts)
        words << t.text;
    const QString all = words.join(QString());
    for (const char* want :
         {"Momen lentur Mn, φMn (kN·m)", "Beban aksial Pn, φPn (kN)", "Kolom 400 × 600 mm, 12 D22",
          "Aturan: lama", "22 Desember 2026", "Kurva rencana (φPn, φMn)", "Beban tidak aman"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(want))) << want;
}

TEST(AnnotatedDiagram, TheFrameSurroundsThePlainPlotOnWhite) {
    const HasilHitung hasil = Hitung(builtInDefaults());
    const Picture plain = diagramPicture(hasil, REF);
    const Picture pic = annotatedDiagramPicture(hasil, REF, QDate(2026, 12, 22));
    ASSERT_EQ(pic.layers.size(), 1u);
    EXPECT_EQ(pic.layers[0].rect.size(), plain.size);
    EXPECT_GT(pic.size.width(), plain.size.width());
    EXPECT_GT(pic.size.height(), plain.size.height());
    EXPECT_EQ(pic.layers[0].drawing.size(), plain.drawing.size()); // the same operations
    ASSERT_TRUE(pic.inset);
    EXPECT_TRUE(pic.layers[0].rect.contains(pic.inset->rect));

    const QImage image = pictureImage(pic, 1);
    const QRect plot = pic.layers[0].rect;
    // The plain picture's pixels, away from its thumbnail, on white.
    QImage plainOnWhite = pictureImage(
        [&] {
            Picture p = plain;
            p.background = Qt::white;
            p.inset.reset();
            return p;
        }(),
        1);
    const QRect lower(0, plot.height() / 2, plot.width(), plot.height() / 2);
    EXPECT_EQ(image.copy(lower.translated(plot.topLeft())), plainOnWhite.copy(lower));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));
}

// The biaxial views in their frames: the frame's values read back, through the plot's own
// labels, the user coordinates those labels were drawn at.
struct BiaxialCase {
    const char* name;
    std::function<Picture(const PermukaanRencana&, const CekBiaksial&, const HasilHitung&)> make;
    // The plot's own label and where it stands, from the plot's scale (x1, y1, x2, y2).
    const char* label;
    std::function<QPointF(const SurfaceState&)> at;
    std::vector<const char*> words;
};

TEST(AnnotatedBiaxialViews, TheAxesValuesLieOnTheScaleOfEachViewWithItsLegendAndCaption) {
    const HasilHitung hasil = Hitung(builtInDefaults());
    const PermukaanRencana surface(hasil);
    const QDate day(2026, 12, 22);
    const BiaxialCase cases[] = {
        {"kontur",
         [&](const PermukaanRencana& s, const CekBiaksial& c, const HasilHitung& h) {
             return annotatedKonturPicture(konturPicture(s, c, REF, 380), c, h, REF, day);
         },
         "Mnx (kN·m)",
         // At (0.62·e, -0.02·e) of a square scale from -e to e.
         [](const SurfaceState& st) { return QPointF(0.62 * st.x2, -0.02 * st.x2); },
         {"Momen Mnx, φMnx (kN·m)", "Momen Mny, φMny (kN·m)", "Kontur Mnx–Mny pada Pu = 2,100.0 kN",
          "Kontur rencana (φMnx, φMny)", "Kontur nominal (Mnx, Mny)",
          "Sinar ke kapasitas pada Pu"}},
        {"meridian",
         [&](const PermukaanRencana& s, const CekBiaksial& c, const HasilHitung& h) {
             return annotatedMeridianPicture(meridianPicture(s, c, REF, 380), c, h, REF, day);
         },
         "Mn (kN·m)",
         // The scale runs from -0.05·dM to Mmax + 0.08·dM across and Pmin - 0.05·dP to
         // Pmax + 0.08·dP up; the label stands at (0.8·dM, -0.01·dP).
         [](const SurfaceState& st) {
             const double dM = -st.x1 / 0.05, dP = (st.y1 - st.y2) / 1.13;
             return QPointF(0.8 * dM, -0.01 * dP);
         },
         {"Momen lentur Mn, φMn (kN·m)", "Beban aksial Pn, φPn (kN)",
          "Meridian P–M pada arah momen", "Kurva rencana (φPn, φMn)", "Kurva nominal (Pn, Mn)"}},
    };
    const CekBiaksial load = surface.cek(2100, 320, -260);
    for (const BiaxialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture pic = c.make(surface, load, hasil);
        ASSERT_EQ(pic.layers.size(), 1u);
        const SurfaceState& st = pic.layers[0].drawing.state();
        const std::vector<SvgText> texts = textsOf(pictureFile(pic, PictureFormat::Svg));
        std::vector<std::pair<double, double>> across, up;
        double lowest = 0;
        for (const SvgText& t : texts)
            if (!t.inPlot && numberIn(t.text))
                lowest = std::max(lowest, t.y);
        for (const SvgText& t : texts) {
            if (t.inPlot || !numberIn(t.text))
                continue;
            const QFontMetricsF fm = metricsOf(t);
            if (t.y == lowest)
                across.push_back({t.x + fm.horizontalAdvance(t.text) / 2, *numberIn(t.text)});
            else
                up.push_back({t.y - fm.ascent() + fm.height() / 2, *numberIn(t.text)});
        }
        ASSERT_GE(across.size(), 3u);
        ASSERT_GE(up.size(), 4u);
        std::sort(across.begin(), across.end());
        std::sort(up.begin(), up.end());
        const Axis m = fit(across), p = fit(up);
        EXPECT_GT(m.b, 0);
        EXPECT_LT(p.b, 0);
        for (const auto& [px, v] : across)
            EXPECT_NEAR(m.at(px), v, std::fabs(m.b)) << v;
        for (const auto& [py, v] : up)
            EXPECT_NEAR(p.at(py), v, std::fabs(p.b)) << v;

        int found = 0;
        for (const SvgText& t : texts)
            if (t.inPlot && t.text == QString::fromUtf8(c.label)) {
                const QPointF want = c.at(st);
                EXPECT_NEAR(m.at(t.x), want.x(), std::fabs(m.b) * 1.5);
                EXPECT_NEAR(p.at(t.y - metricsOf(t).ascent()), want.y(), std::fabs(p.b) * 1.5);
                ++found;
            }
        EXPECT_EQ(found, 1);

        QStringList words;
        for (const SvgText& t : texts)
            words << t.text;
        const QString all = words.join(QString());
        std::vector<const char*> want = c.words;
        for (const char* w : {"Kolom 400 × 600 mm, 12 D22", "Aturan: lama", "22 Desember 2026"})
            want.push_back(w);
        want.push_back(load.aman ? "Beban aman" : "Beban tidak aman");
        for (const char* w : want)
            EXPECT_TRUE(all.contains(QString::fromUtf8(w))) << w;

        const QImage image = pictureImage(pic, 1);
        EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));
    }
}

} // namespace
} // namespace kolom
