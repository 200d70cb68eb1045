// Pictures replayed from the drawing operations: the same pixels as the window
// at 1×, the same picture at 2× and 4×, and SVG and PDF whose curves and
// numbers are vectors and text.

#include "engine/capacity.h"
#include "pdf_tools.h"
#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/picture.h"
#include "ui/surface_widget.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

// Passed to the form and to the pictures made without it. Their pixels can only agree if both
// write their numbers in the same style.
const NumberStyle REF = NumberStyle::reference();

// Calculated at the first call and kept until the program ends, so the tests share one result and
// may hold references into it.
const HasilHitung& worked() {
    static const HasilHitung h = Hitung(builtInDefaults());
    return h;
}

// QImage's comparison also looks at the pixel format, so both sides are brought to the same one
// before they are compared.
QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(Picture, TheDiagramMadeWithoutAWindowHasTheWindowsPixels) {
    TempFolder dir;
    Form1 form(REF, dir.path());
    // Swallows the messages, so that no dialog can block the test.
    form.setMessageHook([](const QString&, const QString&) {});
    form.startUp();
    form.show();
    QApplication::processEvents();
    const SurfaceWidget& p1 = *form.picture1();

    const QImage shown = pictureImage(pictureOf(p1, form.picture2()), 1);
    // The drawing area without its frame, in the form's coordinates: the widget's position plus
    // the offset of its contents. A frame left inside the rectangle would shift every pixel.
    const QRect inner(p1.geometry().topLeft() + p1.contentsRect().topLeft(), p1.logicalSize());
    EXPECT_EQ(shown, rgb(form.grab(inner).toImage()));
    // The second way needs only the result and the number style. Being equal to the first, it
    // stands for the window's picture in the tests below, which open no window.
    EXPECT_EQ(pictureImage(diagramPicture(*form.lastResult(), REF), 1), shown);

    // The notation drawing hides the thumbnail; the picture is the area alone.
    QTest::mouseClick(form.textField(Field::b), Qt::LeftButton);
    // The picture is taken again because the click changed what the form shows; the earlier image
    // still holds the diagram.
    const Picture notation = pictureOf(p1, form.picture2());
    EXPECT_FALSE(notation.inset);
    EXPECT_EQ(pictureImage(notation, 1), p1.image());
}

// Averages blocks of scale × scale pixels.
QImage scaledDown(const QImage& big, int scale) {
    // The division drops a remainder, so the sides of the big image should be multiples of scale.
    // The tests check this before they call.
    QImage small(big.width() / scale, big.height() / scale, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    const QColor c = big.pixelColor(x * scale + i, y * scale + j);
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                }
            // At scale 4 a block has 16 pixels. One black and 15 white ones give 15·255/16 = 239
            // in whole numbers.
            const int n = scale * scale;
            small.setPixelColor(x, y, QColor(r / n, g / n, b / n));
        }
    return small;
}

// The limit holds for each channel by itself. Black matches a grey up to 128 and white one down to
// 127, so a half-grey pixel matches either, but black never matches white.
bool near(QColor p, QColor q) {
    return std::abs(p.red() - q.red()) <= 128 && std::abs(p.green() - q.green()) <= 128 &&
           std::abs(p.blue() - q.blue()) <= 128;
}

// The share of pixels of `a` that match no pixel of `b` at the same place or one
// pixel away, within half the range: a line that straddles two pixels at another
// scale turns both half grey when scaled down, and glyphs may snap differently.
double differingShare(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Searches the nine places around the pixel and stops at the first match. valid()
            // leaves out neighbours beyond the edge, so border pixels simply have fewer
            // candidates.
            bool matched = false;
            for (int j = -1; j <= 1 && !matched; ++j)
                for (int i = -1; i <= 1 && !matched; ++i)
                    matched = b.valid(x + i, y + j) &&
                              near(a.pixelColor(x, y), b.pixelColor(x + i, y + j));
            n += !matched;
        }
    return static_cast<double>(n) / (a.width() * a.height());
}

TEST(PicturePng, EachScaleHasItsPixelsAndScaledDownShowsTheSamePicture) {
    const Picture pic = diagramPicture(worked(), REF);
    const QImage one = QImage::fromData(pictureFile(pic, PictureFormat::Png, 1), "PNG");
    ASSERT_EQ(one.size(), QSize(471, 519));
    EXPECT_EQ(rgb(one), pictureImage(pic, 1));
    // PNG stores whole pixels per metre, and 96 per inch is 3779.5 of them, so the value read back
    // is only nearly 96.
    EXPECT_NEAR(one.dotsPerMeterX() * 0.0254, 96, 0.5);
    for (int scale : {2, 4}) {
        SCOPED_TRACE(scale);
        const QImage big = QImage::fromData(pictureFile(pic, PictureFormat::Png, scale), "PNG");
        ASSERT_EQ(big.size(), one.size() * scale);
        EXPECT_NEAR(big.dotsPerMeterX() * 0.0254, 96 * scale, 0.5);
        // Both directions are needed: this one finds marks that only the big image has, the next
        // one marks that it lacks. Of 471·519 = 244,449 pixels, at most 488 may differ.
        EXPECT_LT(differingShare(scaledDown(rgb(big), scale), rgb(one)), 0.002);
        EXPECT_LT(differingShare(rgb(one), scaledDown(rgb(big), scale)), 0.002);
        // A line one logical pixel wide covers `scale` rows of the big image.
        const int axisRow = qRound(pic.drawing.state().y1 /
                                   (pic.drawing.state().y1 - pic.drawing.state().y2) * 519 * scale);
        // axisRow is where P = 0 falls between y1 at the top and y2 at the bottom. One column is
        // searched two logical pixels to each side, 17 rows at scale 4, and only pure black
        // counts, so a blurred line would fail.
        int black = 0;
        for (int y = axisRow - 2 * scale; y <= axisRow + 2 * scale; ++y)
            black += big.pixelColor(100 * scale, y) == QColor(Qt::black);
        EXPECT_EQ(black, scale);
    }
}

// The points of the path data "M x,y L x,y …".
std::vector<QPointF> pathPoints(const QString& d) {
    std::vector<QPointF> points;
    // The letters M and L match nothing and are passed over: "M 10,20.5 L 30,40" gives (10, 20.5)
    // and (30, 40). The class allows e, + and - for numbers written with an exponent.
    static const QRegularExpression pair(QStringLiteral("(-?[0-9.e+-]+),(-?[0-9.e+-]+)"));
    for (const QRegularExpressionMatch& m : pair.globalMatch(d))
        points.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    return points;
}

// The coordinates come from decimal text, so they may be off by 0.01 pixel. The count must agree
// exactly, and the points are compared in order.
bool samePoints(const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x() - b[i].x()) > 0.01 || std::abs(a[i].y() - b[i].y()) > 0.01)
            return false;
    return true;
}

TEST(PictureSvg, IsXmlWithBothCurvesAsPathsThroughTheirPointsAndTheNumbersAsText) {
    const HasilHitung& h = worked();
    const Picture pic = diagramPicture(h, REF);
    const QByteArray svg = pictureFile(pic, PictureFormat::Svg);

    std::vector<std::vector<QPointF>> paths;
    QStringList texts;
    QString viewBox;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        // Only start tags matter. readElementText() reads on to the matching end tag and reports
        // an error if it meets an element inside, which the check after the loop would show.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value("viewBox").toString();
        else if (xml.name() == QLatin1String("path"))
            paths.push_back(pathPoints(xml.attributes().value("d").toString()));
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, "0 0 471 519");

    const SurfaceState& scale = pic.drawing.state();
    // The same linear scale as the drawing, in pixels of the view box: M = x1 gives 0 and M = x2
    // gives 471, with P likewise over the height of 519.
    auto at = [&](double M, double P) {
        return QPointF((M - scale.x1) * 471 / (scale.x2 - scale.x1),
                       (P - scale.y1) * 519 / (scale.y2 - scale.y1));
    };
    // Each curve starts on the axis at the height of point 1 and runs through points 1 to nTitik -
    // 1. For nTitik = 9 that makes nine points; the last numbered point is not on the path.
    std::vector<QPointF> nominal{at(0, h.Kurva[1].Pn)};
    std::vector<QPointF> reduced{at(0, h.KurvaR[1].phiPn)};
    for (int i = 1; i < h.nTitik; ++i) {
        nominal.push_back(at(h.Kurva[i].Mn, h.Kurva[i].Pn));
        reduced.push_back(at(h.KurvaR[i].phiMn, h.KurvaR[i].phiPn));
    }
    // One single path must hold the whole curve; a curve cut into pieces would not be found.
    auto holds = [&](const std::vector<QPointF>& curve) {
        return std::any_of(paths.begin(), paths.end(),
                           [&](const auto& p) { return samePoints(p, curve); });
    };
    EXPECT_TRUE(holds(nominal));
    EXPECT_TRUE(holds(reduced));
    for (int i = 1; i <= h.nTitik; ++i)
        EXPECT_TRUE(texts.contains(QString::number(i))) << i;
    EXPECT_TRUE(texts.contains("1.9%"));
}

TEST(PicturePdf, OnePageOfThePicturesSizeWithTheNumbersAsText) {
    TempFolder dir;
    const QString file = QString::fromStdString((dir.path() / "diagram.pdf").string());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pictureFile(diagramPicture(worked(), REF), PictureFormat::Pdf));
    // Closing writes out what is still buffered, which must happen before another program reads
    // the file.
    out.close();

    const testing::ToolRun info = testing::pdfInfo(file);
    ASSERT_TRUE(info.started) << "pdfinfo is missing: scripts/setup.sh installs poppler-utils";
    EXPECT_TRUE(info.output.contains(QRegularExpression("Pages:\\s+1\\n")));
    // PDF measures in points of 1/72 inch: 471 pixels at 96 per inch are 353.25 points, and 519
    // are 389.25.
    EXPECT_TRUE(info.output.contains(QRegularExpression("Page size:\\s+353(\\.\\d+)? x 389")));
    const QString text = testing::pdfText(file).output;
    EXPECT_TRUE(text.contains("1.9%"));
    // The word boundaries keep a number from being found inside a longer one, such as 2 in 12.
    for (int i = 1; i <= worked().nTitik; ++i)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(i)))) << i;
}

TEST(PictureFormat, TheExtensionChoosesInAnyCase) {
    EXPECT_EQ(pictureFormatFor("a.svg"), PictureFormat::Svg);
    EXPECT_EQ(pictureFormatFor("dir.x/B.PNG"), PictureFormat::Png);
    EXPECT_EQ(pictureFormatFor("c.Pdf"), PictureFormat::Pdf);
    // Only what follows the last dot of the file's own name counts: "f.svg.txt" is a text file,
    // and the dot of ".png/g" belongs to the folder.
    for (const char* name : {"d.bmp", "e", "f.svg.txt", ".png/g", "h."})
        EXPECT_FALSE(pictureFormatFor(name)) << name;
}

// 100,000 listed loads spread over the diagram, each in the colour of its check: the crosses
// of one colour go as few paths, so the file stays small.
TEST(PictureSvg, ManyListedLoadsStayASmallFile) {
    const KurvaRencana k(worked());
    std::vector<TandaBeban> marks;
    for (int i = 0; i < 100000; ++i) {
        // Pu climbs evenly from -2000 to just under 5000, while Mu jumps about between -600 and
        // 599. Neighbours in the list are thus far apart in the picture, and the product stays
        // below 800 million, within an int.
        const double Pu = -2000 + 0.07 * i;
        const double Mu = ((i * 7919) % 1200) - 600.0;
        marks.push_back({Pu, Mu, k.cek(Pu, Mu).aman});
    }
    const QByteArray svg = pictureFile(diagramPicture(worked(), REF, marks), PictureFormat::Svg);
    // About 105 bytes for each load. A path element for every load would already be twenty times
    // the limit on the next line.
    EXPECT_LT(svg.size(), 10 * 1024 * 1024);
    EXPECT_LT(svg.count("<path"), 5000);
}

// Crosses of both colours mixed: drawn with one pen change per path, they show the pixels of
// the drawing stroke by stroke.
TEST(PicturePng, CrossesAsPathsShowTheSamePixelsAsOneByOne) {
    // Every fifth load gets the other colour, 80 of 400, so the colour changes all along the list
    // and the order of drawing matters where crosses overlap.
    std::vector<TandaBeban> marks;
    for (int i = 0; i < 400; ++i)
        marks.push_back({-1500 + 15.0 * i, ((i * 37) % 1000) - 500.0, i % 5 != 0});
    const Picture pic = diagramPicture(worked(), REF, marks);
    // The same drawing with every stroke its own call.
    struct OneByOne final : DrawingSurface {
        // Only refers to the target, which must therefore outlive this object. Each override
        // passes its call on unchanged; none of them takes a whole path.
        DrawingSurface& to;
        explicit OneByOne(DrawingSurface& t) : to(t) {}
        void SetUserScale(double a, double b, double c, double d) override {
            to.SetUserScale(a, b, c, d);
        }
        void ClearSurface() override { to.ClearSurface(); }
        void DrawSegment(double a, double b, double c, double d, std::optional<Rgb> k) override {
            to.DrawSegment(a, b, c, d, k);
        }
        void DrawSegmentTo(double a, double b, std::optional<Rgb> k) override {
            to.DrawSegmentTo(a, b, k);
        }
        void DrawRect(double a, double b, double c, double d, std::optional<Rgb> k) override {
            to.DrawRect(a, b, c, d, k);
        }
        void DrawCircleAt(double a, double b, double r, Rgb k) override {
            to.DrawCircleAt(a, b, r, k);
        }
        void MoveTo(double a, double b) override { to.MoveTo(a, b); }
        void PrintItems(const std::vector<PrintItem>& i) override { to.PrintItems(i); }
        void setPenWidth(int p) override { to.setPenWidth(p); }
        void setPenStyle(PenStyle p) override { to.setPenStyle(p); }
        // The ink colour is kept by the target alone, so a question about it has to go there too.
        Rgb inkColour() const override { return to.inkColour(); }
        void setInkColour(Rgb k) override { to.setInkColour(k); }
        void setFillColour(Rgb k) override { to.setFillColour(k); }
        void setFillMode(FillMode m) override { to.setFillMode(m); }
        void setShown(bool s) override { to.setShown(s); }
        void setPlacement(const Placement& p) override { to.setPlacement(p); }
    };
    Picture separate = pic;
    // The copy keeps the rest of the picture, and only its drawing is emptied and then filled by
    // the replay. Any difference in pixels must come from how the strokes are grouped.
    separate.drawing = SurfaceRecord();
    OneByOne strokes(separate.drawing);
    pic.drawing.replay(strokes);
    // Makes sure that the two drawings really differ in form. Two strokes for each of 400 crosses
    // are 800 calls in place of a few paths, and 700 leaves room for those.
    EXPECT_GT(separate.drawing.size(), pic.drawing.size() + 700);
    const QImage paths = rgb(pictureImage(pic, 1));
    const QImage strokesOneByOne = rgb(pictureImage(separate, 1));
    ASSERT_EQ(paths.size(), strokesOneByOne.size());
    int differing = 0;
    int marked = 0;
    for (int y = 0; y < paths.height(); ++y)
        for (int x = 0; x < paths.width(); ++x) {
            differing += paths.pixel(x, y) != strokesOneByOne.pixel(x, y) ? 1 : 0;
            // Counts pixels in the colour of a cross. Without enough of them, two images with no
            // crosses would also agree in every pixel.
            marked += paths.pixel(x, y) == QColor(230, 0, 0).rgb() ? 1 : 0;
        }
    EXPECT_GT(marked, 1000);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace kolom
