// The picture area's pixels: pen widths, dots, round circles, text placement,
// fill and the persistence of the image.

#include "ui/surface_widget.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kolom {
namespace {

// A borderless area of w × h pixels whose user units are its pixels, y downward.
class Area {
public:
    // The placement counts in twips, 15 to a pixel, so w * 15.0 gives exactly w pixels. The final
    // false leaves out the border, which would otherwise take pixels from the image and break the
    // one-to-one scale.
    Area(int w, int h) : s(nullptr, NumberStyle::reference()) {
        s.setPlacement({0, 0, w * 15.0, h * 15.0, false});
        s.SetUserScale(0, 0, w, h);
    }
    // The match is exact: a pixel blended with the background at a soft edge does not count as
    // ink.
    bool ink(int x, int y, QColor c = Qt::black) const { return s.image().pixelColor(x, y) == c; }
    int count(QColor c) const {
        int n = 0;
        for (int y = 0; y < s.image().height(); ++y)
            for (int x = 0; x < s.image().width(); ++x)
                n += ink(x, y, c);
        return n;
    }
    SurfaceWidget s;
};

TEST(SurfaceWidget, PlacementIsInTwipsAndTheImageFillsTheInnerRegion) {
    SurfaceWidget s(nullptr, NumberStyle::reference());
    s.setPlacement({45, 90, 7125, 7845, true});
    // 45, 90, 7125 and 7845 twips divided by 15 give 3, 6, 475 and 523 pixels.
    EXPECT_EQ(s.geometry(), QRect(3, 6, 475, 523));
    EXPECT_EQ(s.image().size(), s.contentsRect().size());
    // The border lies inside the placed width, so the image has to be narrower than the 475
    // pixels.
    EXPECT_LT(s.image().width(), 475);
    s.setPlacement({5193.75, 140, 1961.25, 1961.25, false});
    // Fractions go to the nearest pixel: 346.25, 9.33 and 130.75 become 346, 9 and 131, where
    // cutting off would give a size of 130.
    EXPECT_EQ(s.geometry(), QRect(346, 9, 131, 131));
    EXPECT_EQ(s.image().size(), QSize(131, 131));
}

TEST(SurfaceWidget, LinesKeepTheirPixelWidth) {
    Area a(60, 60);
    a.s.setPenWidth(1);
    // 10.5 is the middle of pixel row 10, so a pen one pixel wide covers that row alone. The wide
    // line runs at 30, the boundary between rows 29 and 30, and fills both.
    a.s.DrawSegment(5, 10.5, 55, 10.5);
    a.s.setPenWidth(2);
    a.s.DrawSegment(5, 30, 55, 30);
    int thin = 0, wide = 0;
    for (int y = 0; y < 60; ++y) {
        // Column 30 crosses both lines; row 20 separates the thin one above from the wide one
        // below.
        thin += a.ink(30, y) && y < 20;
        wide += a.ink(30, y) && y >= 20;
    }
    EXPECT_EQ(thin, 1);
    EXPECT_EQ(wide, 2);
}

TEST(SurfaceWidget, TheDottedStyleLeavesGapsAndTheColourArgumentWinsOverTheInk) {
    Area a(60, 20);
    a.s.setPenStyle(PenStyle::Dotted);
    a.s.DrawSegment(0, 10.5, 60, 10.5, GREEN);
    int on = 0;
    for (int x = 0; x < 60; ++x)
        on += a.ink(x, 10, QColor(0, 255, 0));
    // A solid line would colour all 60 pixels of the row, so the upper bound proves the gaps and
    // the lower one that dots were drawn.
    EXPECT_GT(on, 10);
    EXPECT_LT(on, 40);
    EXPECT_EQ(a.count(Qt::black), 0);
}

TEST(SurfaceWidget, ACircleIsRoundWhateverTheAxesAndItsRadiusIsInXUnits) {
    Area a(200, 100);
    a.s.SetUserScale(0, 50, 10, 0); // 20 px per x unit, 2 px per y unit, y up
    a.s.setFillMode(FillMode::Solid);
    a.s.setFillColour(RED);
    a.s.DrawCircleAt(5, 25, 1, RED); // centre (100, 50), radius 20 px
    int left = 200, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (a.s.image().pixelColor(x, y).red() > 128 &&
                a.s.image().pixelColor(x, y).green() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(right - left, 40, 2);
    // Had the radius been taken in y units vertically, the height would be 2 * 1 * 2 = 4 pixels
    // instead of 40.
    EXPECT_NEAR(bottom - top, 40, 2);
    EXPECT_NEAR((left + right) / 2.0, 100, 1.5);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 1.5);
    EXPECT_TRUE(a.ink(100, 50, QColor(255, 0, 0))); // filled
}

TEST(SurfaceWidget, RectanglesFillOnlyInSolidMode) {
    Area a(40, 40);
    a.s.setFillColour(WHITE);
    // The fill mode is still the default here, so the white fill colour must have no effect and
    // the inside keeps the background.
    a.s.DrawRect(5, 5, 15, 15, BLUE);
    EXPECT_TRUE(a.ink(5, 10, QColor(0, 0, 255)));
    EXPECT_EQ(a.s.image().pixelColor(10, 10), a.s.background());
    a.s.setFillMode(FillMode::Solid);
    // Without a colour argument the outline falls back to the ink, black here.
    a.s.DrawRect(20, 20, 35, 35);
    EXPECT_TRUE(a.ink(27, 27, Qt::white));
    EXPECT_TRUE(a.ink(20, 27, Qt::black));
}

TEST(SurfaceWidget, TextStandsBelowAndRightOfTheCurrentPointInTheInk) {
    Area a(100, 60);
    a.s.setInkColour(BLUE);
    a.s.MoveTo(30, 20);
    a.s.PrintItems({PrintItem::Text("8"), PrintItem::Number(8)});
    int left = 100, top = 60, n = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const QColor c = a.s.image().pixelColor(x, y);
            if (c != a.s.background()) {
                // Glyph edges may be blended with the background, so only the tendency towards
                // blue is checked, not the exact colour.
                EXPECT_GT(c.blue(), c.red());
                left = std::min(left, x);
                top = std::min(top, y);
                ++n;
            }
        }
    EXPECT_GT(n, 10);
    // The few pixels of slack, here and for the top, allow for the blank space a font leaves
    // around a digit.
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 33);
    EXPECT_GE(top, 20);
    EXPECT_LE(top, 26);
}

TEST(SurfaceWidget, TheDrawingSurvivesRepaintsAndClearingKeepsThePen) {
    Area a(50, 50);
    a.s.setPenWidth(2);
    a.s.setInkColour(RED);
    a.s.DrawSegment(0, 25, 50, 25);
    const QImage drawn = a.s.image();
    a.s.resize(50, 50);
    a.s.repaint();
    // QImage equality also compares the pixel format, so the grabbed picture is converted before
    // the comparison.
    EXPECT_EQ(a.s.grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
    a.s.ClearSurface();
    EXPECT_EQ(a.count(a.s.background()), 50 * 50);
    EXPECT_EQ(a.s.state().penWidth, 2);
    EXPECT_EQ(a.s.state().ink, RED);
    a.s.setShown(false);
    EXPECT_TRUE(a.s.isHidden());
}

TEST(SurfaceWidget, AShotShowsTheAreaAgainAsItWasUntilTheAreaIsCleared) {
    Area a(60, 40);
    a.s.ClearSurface();
    a.s.DrawSegment(5, 20, 55, 20);
    const QImage plain = a.s.image().copy();
    const SurfaceWidget::Shot shot = a.s.shot();
    // Restoring must also cut the record back to this length, not just bring back the pixels.
    const std::size_t ops = a.s.record().size();

    a.s.setPenWidth(3);
    a.s.DrawCircleAt(30, 20, 8, BLUE);
    // Without a visible change first, the comparison after restore would pass even if restore did
    // nothing.
    ASSERT_NE(a.s.image(), plain);
    ASSERT_TRUE(a.s.restore(shot));
    EXPECT_EQ(a.s.image(), plain);
    EXPECT_EQ(a.s.record().size(), ops);
    EXPECT_EQ(a.s.state().penWidth, 1); // the pen of the shot, for what is drawn next
    a.s.DrawSegment(5, 30, 55, 30);
    EXPECT_TRUE(a.ink(30, 30));

    a.s.ClearSurface();
    const QImage cleared = a.s.image().copy();
    // Clearing invalidates earlier shots: restore refuses and must leave the cleared image
    // untouched.
    EXPECT_FALSE(a.s.restore(shot));
    EXPECT_EQ(a.s.image(), cleared);
}

} // namespace
} // namespace kolom
