// Text scaled down to its width: it always fits, and labels cut down side by side end at a few
// shared sizes (down to 10 px; below that, the size that fits) rather than each at its own.
#include "ui/toolkit/controls/FittedLabel.h"

#include <QFontMetricsF>
#include <QSet>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

const QSet<int> kSharedSizes{32, 28, 24, 20, 18, 16, 14, 12, 11, 10};

TEST(FittedLabel, ShrunkTextFitsAndTakesOneOfAFewSharedSizes) {
    const struct {
        const char* text;
        int pixelSize;
        int width;
    } cases[] = {
        {"Kitchen", 20, 400},                     // fits: its own size
        {"Kitchen thermostat", 20, 120},          // shrunk
        {"Kitchen thermostat and more", 20, 180}, // shrunk further
        {"دماسنج آشپزخانه طبقه دوم", 28, 150},    // right to left, larger start
        {"Power Manager", 17, 80},                // a start size off the ladder
    };
    QSet<int> shrunkTo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FittedLabel label(QString::fromUtf8(c.text), c.pixelSize, Qt::white);
        label.resize(c.width, 40);
        const QFont font = label.shownFont();
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(label.text()), c.width);
        if (font.pixelSize() == c.pixelSize) continue;
        EXPECT_LT(font.pixelSize(), c.pixelSize);
        EXPECT_TRUE(kSharedSizes.contains(font.pixelSize())) << font.pixelSize();
        shrunkTo.insert(font.pixelSize());
    }
    EXPECT_GE(shrunkTo.size(), 2) << "the cases shrink to more than one size";
}

TEST(FittedLabel, AFontFittedToABoxTakesOneOfTheSharedSizesToo) {
    QFont font;
    font.setPixelSize(24);
    const QString text = QStringLiteral("Temperature and humidity");
    const QFont fitted = fontFittedTo(text, font, QSizeF(180, 40));
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), 180);
    EXPECT_TRUE(kSharedSizes.contains(fitted.pixelSize())) << fitted.pixelSize();
    EXPECT_EQ(fontFittedTo(QStringLiteral("Hall"), font, QSizeF(400, 40)).pixelSize(), 24)
        << "never larger, and unchanged where it fits";
}

} // namespace
