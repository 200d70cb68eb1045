// On a screen scaled to 200 % the pictures are drawn at the screen's pixels:
// lines two pixels wide, digits at full resolution, and the same drawing as a
// picture exported at 2×.

#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/picture.h"
#include "ui/surface_widget.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

const NumberStyle REF = NumberStyle::reference();

TEST(ScaledScreen, ThePicturesAreDrawnAtTheScreensPixels) {
    TempFolder dir;
    Form1 form(REF, dir.path());
    form.setMessageHook([](const QString&, const QString&) {});
    form.startUp();
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.devicePixelRatioF(), 2.0);
    EXPECT_EQ(form.size(), QSize(668, 534)); // logical pixels, as on any screen

    for (const SurfaceWidget* area : {form.picture1(), form.picture2()}) {
        EXPECT_EQ(area->image().size(), area->logicalSize() * 2);
        EXPECT_EQ(area->image().devicePixelRatio(), 2.0);
    }
    // Exactly the picture exported at 2×, thumbnail and all.
    const Picture shown = form.shownPicture();
    EXPECT_EQ(pictureImage(shown, 2), pictureImage(diagramPicture(*form.lastResult(), REF), 2));
    const QImage& image = form.picture1()->image();
    QImage alone = pictureImage(pictureOf(*form.picture1(), nullptr), 2);
    EXPECT_EQ(alone, image);

    // The moment axis: two device pixels thick, not one pixel blown up and blurred.
    const SurfaceState& s = form.picture1()->state();
    const int axis = qRound(s.y1 / (s.y1 - s.y2) * image.height());
    int black = 0, grey = 0;
    for (int y = axis - 6; y <= axis + 6; ++y) {
        const QColor c = image.pixelColor(200, y);
        black += c == QColor(Qt::black);
        grey += c != QColor(Qt::black) && c != form.picture1()->background();
    }
    EXPECT_EQ(black, 2);
    EXPECT_EQ(grey, 0);

    // The grab of the window has the screen's pixels too.
    const QPixmap grab = form.grab();
    EXPECT_EQ(grab.devicePixelRatio(), 2.0);
    EXPECT_EQ(grab.size(), QSize(1336, 1068));
}

TEST(ScaledScreen, DigitsAreRenderedAtTheScreensPixelsNotDoubled) {
    TempFolder dir;
    Form1 form(REF, dir.path());
    form.setMessageHook([](const QString&, const QString&) {});
    form.startUp();
    QApplication::processEvents();
    const QImage& image = form.picture1()->image();
    // A picture drawn at 1× and blown up has uniform 2 × 2 blocks (or blurred
    // lines, which the test above rules out); glyphs rendered at 2× have edges
    // inside the blocks.
    int blueBlocks = 0, detailed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QColor c[4] = {image.pixelColor(x, y), image.pixelColor(x + 1, y),
                                 image.pixelColor(x, y + 1), image.pixelColor(x + 1, y + 1)};
            bool blue = false;
            for (const QColor& q : c)
                blue = blue || (q.blue() > 200 && q.red() < 120 && q.green() < 120);
            if (!blue)
                continue;
            ++blueBlocks;
            detailed += !(c[0] == c[1] && c[1] == c[2] && c[2] == c[3]);
        }
    EXPECT_GT(blueBlocks, 50);
    EXPECT_GT(detailed, blueBlocks / 4);
}

} // namespace
} // namespace kolom
