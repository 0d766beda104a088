/*
 * Types digits into the two number pads over an open window and checks what reaches the receiver,
 * and whether the pad was still open at that moment. PadOverWindow holds the shared state: the
 * answers collected so far and a route pointer that turns null once the dialog is gone. The code
 * pad closes before it answers, while the mobile pad stays open for its receiver to close. The
 * last test hands both pads to the screenshot gallery.
 */
#include "../PadOverWindow.h"
#include "testkit/EventLoopWait.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

const ThemeColors kCodePadsDark = ThemeColors::forMode(true);
const AppLocalizations kEnglish(Language::English);

TEST(CodePadDialog, AFullCodeClosesThePadThenGoesOn) {
    test::PadOverWindow o;
    auto* pad = o.open(new CodePadDialog(o.receiver(), 5, std::nullopt, kEnglish, kCodePadsDark));
    EXPECT_EQ(o.route->content()->geometry().size(), QSize(400, 600));
    EXPECT_NE(pad->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(pad->findChild<QLabel*>()->text(), QStringLiteral("Enter sent code"));
    o.type(pad, "1234");
    EXPECT_TRUE(o.answers.isEmpty()) << "four digits of five are not a code";
    o.type(pad, "5");
    // The fifth digit completes the code without a confirming key, and 12345 arrives as one
    // answer.
    EXPECT_EQ(o.answers, QStringList({"12345"}));
    EXPECT_FALSE(o.openDuringAnswer);
    // The route goes away through the event loop, so the pointer is polled.
    EXPECT_TRUE(test::waitUntil([&] { return o.route.isNull(); }));
}

TEST(CodePadDialog, ATitleReplacesThePrompt) {
    CodePadDialog pad({}, 4, QStringLiteral("New user's code"), kEnglish, kCodePadsDark);
    EXPECT_EQ(pad.findChild<QLabel*>()->text(), QStringLiteral("New user's code"));
}

TEST(MobilePadDialog, TheNumberStartsWith09AndThePadStaysForItsReceiver) {
    test::PadOverWindow o;
    auto* pad = o.open(new MobilePadDialog(o.receiver(), kEnglish, kCodePadsDark));
    EXPECT_EQ(o.route->content()->geometry().size(), QSize(500, 600));
    EXPECT_EQ(pad->keypad()->text(), QStringLiteral("09"));
    // Backspace must not eat the prefix: the nine digits typed next still give 09 plus 123456789,
    // eleven in all.
    QTest::keyClick(pad->keypad(), Qt::Key_Backspace);
    o.type(pad, "123456789");
    EXPECT_EQ(o.answers, QStringList({"09123456789"}));
    EXPECT_TRUE(o.openDuringAnswer);
    EXPECT_TRUE(o.route->isVisible());
    // Nothing else closes this pad, so the test does.
    o.route->close();
}

TEST(CodePads, Screenshots) {
    using test::ScreenshotGallery;
    const QSize window(1000, 760);
    ScreenshotGallery::shootDialog(
        "code-pad-dialog", window,
        [](const AppLocalizations& texts, QWidget* w) {
            DialogRoute::open(w, new CodePadDialog({}, 5, std::nullopt, texts, kCodePadsDark));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts);
            test::expectShows(shown, texts.enterSentCode());
        });
    ScreenshotGallery::shootDialog(
        "mobile-pad-dialog", window,
        [](const AppLocalizations& texts, QWidget* w) {
            DialogRoute::open(w, new MobilePadDialog({}, texts, kCodePadsDark));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts);
            test::expectShows(shown, texts.enterTheMobileNumber());
        });
}

} // namespace
} // namespace halvoro
