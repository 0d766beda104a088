// A number with its unit and a line of one language inside a window of another: where each
// piece is drawn, laid out as a label lays it out in either direction.
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(UiText, ANumberAndItsUnitReadTheSameInALineOfEitherDirection) {
    const QString minutes = durationText(600000, Language::English);
    const QString persianTime = durationText(75000, Language::Persian);
    const struct {
        const char* what;
        QString line;
        QString left;
        QString right;
    } cases[] = {
        {"a percentage", withUnit("50", " %"), "50", "%"},
        {"a sign stays before its digits", withUnit("-2.0", " %"), "-", "2.0"},
        {"an English unit", withUnit("10", " Minute"), "10", "Minute"},
        // Read from the right: the number, then the word.
        {"a Persian unit", withUnit("10", QString::fromUtf8(" مرتبه")), QString::fromUtf8("مرتبه"),
         "10"},
        {"a Persian unit, signed", withUnit("-2.0", QString::fromUtf8(" درجه")),
         QString::fromUtf8("درجه"), "-2.0"},
        {"a Persian unit, the sign", withUnit("-2.0", QString::fromUtf8(" درجه")), "-", "2.0"},
        {"an English duration", minutes, "10", "Minute"},
        {"a Persian duration", persianTime, QString::fromUtf8("ثانیه"), QString::fromUtf8("دقیقه")},
        // A Persian line with an English duration: the Persian words first, from the right.
        {"a Persian line", inOwnDirection(QString::fromUtf8("به مدت ") + minutes), "Minute",
         QString::fromUtf8("مدت")},
        {"an English line", inOwnDirection(" Key brightness : " + withUnit("70", " %")), "Key",
         "70 %"},
    };
    for (const auto& c : cases)
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const auto left = test::drawnSpan(c.line, c.left, QApplication::font(), direction);
            const auto right = test::drawnSpan(c.line, c.right, QApplication::font(), direction);
            ASSERT_TRUE(left && right) << c.what;
            EXPECT_LT(left->second, right->first)
                << c.what << (direction == Qt::RightToLeft ? ", right to left" : ", left to right");
        }
}

} // namespace
} // namespace halvoro
