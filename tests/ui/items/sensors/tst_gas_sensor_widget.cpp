// The picture of a gas sensor's tile: its scales and its colours.
#include "ui/items/gas/GasSensorWidget.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvoro {
namespace {

// Sides 60 and 240 sit at the ends of the ranges, and 114 falls between, with s1 and s2 both 0.95.
// An infinite or NaN side has its own expected values: s3 is 1.1, not the 1.2 of a large side, so
// clamping alone would not meet these cases.
TEST(GasSensorWidget, ScalesFollowTheShortestSideWithinTheirBounds) {
    const double unbounded = std::numeric_limits<double>::infinity();
    const struct {
        double side;
        GasSensorWidget::Scales scales;
    } cases[] = {
        {60, {0.65, 0.85, 1.0}},      {240, {1.0, 1.05, 1.2}},         {114, {0.95, 0.95, 1.0}},
        {unbounded, {1.0, 1.0, 1.1}}, {std::nan(""), {1.0, 1.0, 1.1}},
    };
    for (const auto& c : cases) {
        const auto s = GasSensorWidget::scalesFor(c.side);
        EXPECT_DOUBLE_EQ(s.s1, c.scales.s1) << c.side;
        EXPECT_DOUBLE_EQ(s.s2, c.scales.s2) << c.side;
        EXPECT_DOUBLE_EQ(s.s3, c.scales.s3) << c.side;
    }
}

TEST(GasSensorWidget, ThePictureIsGreyAboveAndTheGasColourBelow) {
    GasSensorWidget gauge("CO2", QColor(0xFFFF7043), "412 ppm");
    gauge.resize(160, 200);
    // grab renders the widget without showing it. The points below are in widget coordinates and
    // match image pixels at a device pixel ratio of 1.
    const QImage image = gauge.grab().toImage();
    const QRectF picture = gauge.pictureRect();
    EXPECT_DOUBLE_EQ(picture.width(), picture.height());
    // Samples lie a quarter and three quarters down the square picture, one on each side of its
    // middle, near the left edge.
    const QPointF upper(picture.left() + 12, picture.top() + picture.height() * 0.25);
    const QPointF lower(picture.left() + 12, picture.top() + picture.height() * 0.75);
    EXPECT_EQ(image.pixelColor(upper.toPoint()), QColor(0xFFE0E0E0));
    EXPECT_EQ(image.pixelColor(lower.toPoint()), QColor(0xFFFF7043));
}

TEST(GasSensorWidget, Screenshots) {
    test::ScreenshotGallery::shoot("gasgauge", {140, 180}, [](const AppLocalizations&) {
        return new GasSensorWidget("CO2", QColor(0xFFFF7043), "412 ppm");
    });
}

} // namespace
} // namespace halvoro
