/*
 * Checks the button by its pixels: it is drawn, grabbed as a picture, and searched for columns
 * that differ from the background. Near-equal blank margins show that icon and text sit together
 * in the middle, and the mean column of the red pixels shows which side the icon is on. This is
 * repeated for both directions, with and without a style sheet.
 */
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace halvoro {
namespace {

// The blank columns at the left and at the right of what `button` draws (its icon and its
// text) across the middle of its height.
std::pair<int, int> iconTextInkMargins(QWidget& button) {
    const QImage picture = button.grab().toImage();
    const int middle = picture.height() / 2;
    // The background is sampled above the icon and the text. At one pixel per unit a 44 high
    // button has its middle at row 22, so the band scanned below is rows 14 to 30, well clear of
    // row 2.
    const QColor blank = picture.pixelColor(picture.width() / 2, 2);
    const auto inked = [&](int x) {
        for (int y = middle - 8; y <= middle + 8; ++y) {
            const QColor here = picture.pixelColor(x, y);
            if (std::abs(here.red() - blank.red()) + std::abs(here.green() - blank.green()) +
                    std::abs(here.blue() - blank.blue()) >
                90)
                return true;
        }
        return false;
    };
    int left = 0;
    while (left < picture.width() && !inked(left))
        ++left;
    int right = 0;
    while (right < picture.width() && !inked(picture.width() - 1 - right))
        ++right;
    return {left, right};
}

TEST(IconTextButton, KeepsItsIconBesideItsTextInTheMiddleInEitherDirectionStyledOrNot) {
    for (const bool styled : {true, false})
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
            SCOPED_TRACE(styled ? "styled" : "plain");
            QApplication::setLayoutDirection(direction);
            IconTextButton button(symbolIcon(Symbol::Edit, Qt::red, 20), QStringLiteral("Rename"));
            if (styled)
                button.setStyleSheet(
                    QStringLiteral("QPushButton { background-color: #303030; color: "
                                   "white; border-radius: 10px; padding: 10px; "
                                   "border: none; }"));
            button.resize(300, 44);
            button.show();
            const auto [left, right] = iconTextInkMargins(button);
            // With nothing drawn both margins would be the full width, equal, and pass the next
            // check; this one rules that out.
            EXPECT_LT(left, button.width() / 2);
            EXPECT_LE(std::abs(left - right), 6) << left << " " << right;
            // The icon (red) leads the text in the line's direction.
            const QImage picture = button.grab().toImage();
            long iconX = 0;
            long iconPixels = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor here = picture.pixelColor(x, y);
                    if (here.red() > 200 && here.green() < 80 && here.blue() < 80) {
                        iconX += x;
                        ++iconPixels;
                    }
                }
            // Keeps the division below from dividing by zero when no red was found.
            ASSERT_GT(iconPixels, 0);
            const bool iconOnTheLeft = iconX / iconPixels < picture.width() / 2;
            EXPECT_EQ(iconOnTheLeft, direction == Qt::LeftToRight);
        }
    // The direction belongs to the whole application and the loop ends on right to left, which
    // later tests would inherit.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace halvoro
