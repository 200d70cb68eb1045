// The annotated diagram as a reader of its SVG file sees it: the values of the axes lie
// where their positions put them on the scale of the curves, the frame surrounds the
// unchanged plot, and the ground is white.

#include "draw/diagram_plot.h"
#include "engine/capacity.h"
#include "ui/picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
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

} // namespace
} // namespace kolom
