/*
 * Checks how GradientRectSliderTrackShape fills its track by painting it into an image and reading
 * single pixels back. paintedTrack() draws one track for a reading direction. One test compares
 * the colours near both ends and in the middle, the other looks for paint just outside the track's
 * rectangle.
 */
#include "ui/items/common/GradientRectSliderTrackShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A 200 x 20 track painted alone on white, as a slider would give it.
QImage paintedTrack(Qt::LayoutDirection direction, GradientRectSliderTrackShape& shape) {
    // The track covers x 10 to 209 and y 10 to 29, so 10 pixels stay free on each side to catch
    // paint that leaves it.
    QImage image(220, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shape.paint(painter, QRectF(10, 10, 200, 20), direction);
    painter.end();
    if (qEnvironmentVariableIsSet("HALVORO_SCREENSHOTS"))
        image.save(qEnvironmentVariable("HALVORO_SCREENSHOTS") + QStringLiteral("/track-") +
                   (direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr")) +
                   QStringLiteral(".png"));
    return image;
}

// The channels get ranges, not exact values, since the pixels read lie 4 pixels inside the track's
// ends, where the gradient has already moved on a little.
bool isOrange(QColor c) {
    return c.red() > 240 && c.green() > 140 && c.green() < 175 && c.blue() < 30;
}
bool isLightBlue(QColor c) {
    return c.red() < 30 && c.green() > 150 && c.green() < 190 && c.blue() > 230;
}

TEST(GradientRectSliderTrackShape, TheStartIsLightBlueAndTheEndOrangeInEitherDirection) {
    const struct {
        Qt::LayoutDirection direction;
        bool orangeAtLeft;
    } cases[] = {{Qt::LeftToRight, false}, {Qt::RightToLeft, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction == Qt::RightToLeft ? "right to left" : "left to right");
        GradientRectSliderTrackShape shape;
        const QImage image = paintedTrack(c.direction, shape);
        const QColor left = image.pixelColor(14, 20);
        const QColor middle = image.pixelColor(110, 20);
        const QColor right = image.pixelColor(205, 20);
        EXPECT_TRUE(c.orangeAtLeft ? isOrange(left) : isLightBlue(left))
            << left.name().toStdString();
        EXPECT_TRUE(c.orangeAtLeft ? isLightBlue(right) : isOrange(right))
            << right.name().toStdString();
        // lightness() runs from 0 to 255.
        EXPECT_GT(middle.lightness(), 240); // white in the middle
        ASSERT_TRUE(shape.lastGradient());
    }
}

TEST(GradientRectSliderTrackShape, LeftToRightTheBarStandsOutOnePointAboveAndBelow) {
    GradientRectSliderTrackShape shape;
    const QImage ltr = paintedTrack(Qt::LeftToRight, shape);
    const QImage rtl = paintedTrack(Qt::RightToLeft, shape);
    // Row 9 is the first above the track and row 30 the first below it.
    EXPECT_GT(qAlpha(ltr.pixel(110, 9)), 0);  // 1 point above the track
    EXPECT_GT(qAlpha(ltr.pixel(110, 30)), 0); // 1 point below
    EXPECT_EQ(qAlpha(rtl.pixel(110, 9)), 0);
    EXPECT_EQ(qAlpha(rtl.pixel(110, 30)), 0);
    EXPECT_EQ(qAlpha(rtl.pixel(5, 20)), 0); // nothing beyond the track's ends
}

} // namespace
} // namespace halvoro
