/*
 * Checks the toast that shows an application's short messages: when it appears, where it sits, how
 * a newer message takes over and which side its text starts on. Messages reach it either through a
 * followed snackbar or directly by `showMessage`. It turns visible only after events have run, so
 * the tests wait for that before reading its place or picture. The toast is a window of its own,
 * so its position has to be converted before it is compared with the page.
 */
#include "core/support/Snackbar.h"
#include "testkit/EventLoopWait.h"
#include "ui/shell/SnackbarToast.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The window is declared first because the toast is built on it, and `follow` ties the toast to
// this world's own snackbar.
struct SnackbarToastWindow {
    QWidget window;
    SnackbarToast toast{window};
    Snackbar snackbar;

    SnackbarToastWindow() {
        window.resize(600, 400);
        window.show();
        toast.follow(snackbar);
    }
    QLabel* label() const { return toast.findChild<QLabel*>(); }
};

TEST(SnackbarToast, ShowsAfterTheCurrentEventAtTheWindowsBottom) {
    SnackbarToastWindow w;
    w.snackbar.displaySnackbar("Error", "x");
    EXPECT_FALSE(w.toast.isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return w.toast.isVisible(); }));
    EXPECT_EQ(w.toast.text(), QStringLiteral("Error: x"));
    // A QRect's right edge is left + width - 1, hence the - 1 in the checks below. In the 600 wide
    // window a toast from x = 10 to x = 589 leaves 600 - 1 - 589 = 10 pixels free.
    const QRect inWindow(w.window.mapFromGlobal(w.toast.geometry().topLeft()), w.toast.size());
    EXPECT_EQ(inWindow.left(), 10);
    EXPECT_EQ(w.window.width() - 1 - inWindow.right(), 10);
    EXPECT_EQ(w.window.height() - 1 - inWindow.bottom(), 20);
}

TEST(SnackbarToast, TheNewestReplacesTheShownOneAndAllGoAfterTheirTime) {
    SnackbarToastWindow w;
    // With an empty title the text is the message alone, without the colon seen in "Error: x".
    w.snackbar.displaySnackbar("", "Saved");
    ASSERT_TRUE(test::waitUntil([&] { return w.toast.isVisible(); }));
    w.snackbar.displaySnackbar("", "Sent");
    ASSERT_TRUE(test::waitUntil([&] { return w.toast.text() == "Sent"; }));
    // The same toast is used again for the newer message, so they never pile up in the window.
    EXPECT_EQ(w.window.findChildren<SnackbarToast*>().size(), 1);
    EXPECT_TRUE(w.toast.isVisible());
    // The limit is the display time plus 2 s of slack, scaled for the machine, and the wait ends
    // as soon as the toast is gone.
    EXPECT_TRUE(test::runEventsUntil([&] { return !w.toast.isVisible(); },
                                     test::scaledMs(Snackbar::kShownMs + 2000)));
}

TEST(SnackbarToast, TheTextStartsAtTheReadingStart) {
    const struct {
        Qt::LayoutDirection direction;
        bool atRight;
    } cases[] = {{Qt::LeftToRight, false}, {Qt::RightToLeft, true}};
    // The layout direction belongs to the whole application, so it is remembered here and put back
    // after the loop for the tests that follow.
    const Qt::LayoutDirection before = QApplication::layoutDirection();
    for (const auto& c : cases) {
        QApplication::setLayoutDirection(c.direction);
        // Made after the direction is set, so the widgets are laid out in it from the start.
        SnackbarToastWindow w;
        w.toast.showMessage(QStringLiteral("Hi"));
        ASSERT_TRUE(test::waitUntil([&] { return w.toast.isVisible(); }));
        const QImage picture = w.toast.grab().toImage();
        // The white letters lie in the half of the reading start.
        int whiteLeft = 0;
        int whiteRight = 0;
        // Counts the bright pixels in each half of the picture. A short text like "Hi" stays
        // within one half, so the fuller half tells the side it starts on.
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (picture.pixelColor(x, y).lightness() > 200)
                    ++(x < picture.width() / 2 ? whiteLeft : whiteRight);
        EXPECT_EQ(whiteRight > whiteLeft, c.atRight);
    }
    QApplication::setLayoutDirection(before);
}

TEST(SnackbarToast, Screenshots) {
    test::ScreenshotGallery::shoot("toast", QSize(600, 200), [](const AppLocalizations& texts) {
        auto* window = new QWidget;
        auto* toast = new SnackbarToast(*window);
        window->resize(600, 200);
        toast->showMessage(QString::fromUtf8(
            Snackbar::text(std::string(texts.warning()), std::string(texts.passwordIsNotCorrect()))
                .c_str()));
        window->show();
        test::waitUntil([&] { return toast->isVisible(); });
        // What the picture shows: the whole message, laid out in the language, on the page.
        EXPECT_TRUE(toast->isVisible());
        EXPECT_TRUE(toast->text().contains(uiText(texts.passwordIsNotCorrect())));
        test::expectMirrored(toast, texts);
        // Both rectangles are in screen coordinates, so they can be compared without mapping.
        EXPECT_TRUE(window->geometry().contains(toast->geometry()));
        // The toast is a window of its own: the picture is the toast on the page.
        auto* shot = new QLabel;
        // Grabbing the window leaves the toast out, so it is drawn on top at its mapped place. The
        // painter is ended before the finished pixmap is handed to the label.
        QPixmap page = window->grab();
        QPainter painter(&page);
        painter.drawPixmap(window->mapFromGlobal(toast->geometry().topLeft()), toast->grab());
        painter.end();
        shot->setPixmap(page);
        // The label holds its own pixmap by now, so the window can go, and the toast with it as
        // its child.
        delete window;
        return shot;
    });
}

} // namespace
} // namespace halvoro
