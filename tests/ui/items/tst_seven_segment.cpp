/*
 * Checks the display in two ways: by reading pixels from a grabbed picture of "18", and by asking
 * segmentsOf for the bit mask of single characters. The probe points repeat the widget's margin,
 * digit width, spacing and thickness by hand, so a change to those has to be made here too.
 */
#include "ui/items/common/SevenSegmentDisplay.h"

#include <QImage>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

bool lit(const QImage& image, double x, double y) {
    const QColor pixel = image.pixelColor(int(x), int(y));
    return pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
}

TEST(SevenSegmentDisplay, LightsEachDigitsOwnSegmentsLeftToRight) {
    SevenSegmentDisplay display(40, Qt::red);
    display.setLayoutDirection(Qt::RightToLeft);
    display.setText(QStringLiteral("18"));
    display.resize(display.sizeHint());
    const QImage image = display.grab().toImage();
    // Digit cells are 0.68 of the height apart; a segment's middle lies half its thickness in.
    const double top = 1 + 0.065 * 40;
    const double middle = 1 + 20;
    const double first = 1, second = 1 + 0.68 * 40;
    // With a height of 40, `right` is 20.8 - 2.6 = 18.2, so the first digit's right side is read
    // at x = 19.2, cut to 19.
    const double across = 0.26 * 40, right = 0.52 * 40 - 0.065 * 40, upper = 1 + 10;
    EXPECT_FALSE(lit(image, first + across, top)) << "a 1 has no top";
    EXPECT_FALSE(lit(image, first + across, middle)) << "nor a middle";
    EXPECT_TRUE(lit(image, first + right, upper)) << "but its right side";
    EXPECT_TRUE(lit(image, second + across, top)) << "the 8 comes second even right to left";
    EXPECT_TRUE(lit(image, second + across, middle));
    EXPECT_EQ(SevenSegmentDisplay::segmentsOf(QLatin1Char('x')), 0);
}

TEST(SevenSegmentDisplay, SpellsOffAndBothUnitsOfDegrees) {
    // Bits 0 to 6: top, upper right, lower right, bottom, lower left, upper left, middle.
    const struct {
        char letter;
        int segments;
    } cases[] = {{'O', 0x3F}, {'F', 0x71}, {'C', 0x39}, {'c', 0x58}};
    // For example, 0x71 sets bits 0, 4, 5 and 6: an F lights the top, both left segments and the
    // middle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(SevenSegmentDisplay::segmentsOf(QLatin1Char(c.letter)), c.segments);
    }
}

} // namespace
} // namespace halvoro
