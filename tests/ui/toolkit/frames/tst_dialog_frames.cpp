/*
 * Checks where dialog frames are placed, how they close and how they stack. The placement tests
 * only hand placement() a window size, so they need no open window; the tests of open frames go
 * through DialogRoute::open, which puts the content in a route over a window. OpenFrame and
 * frameOverRed build those scenes. Closing and resizing finish in the event loop, so their results
 * are polled with waitUntil. The last test takes the screenshots and checks what they show.
 */
#include "testkit/EventLoopWait.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

const ThemeColors kDialogFramesDark = ThemeColors::forMode(true);

// The caller owns the frame returned; the tests here hold it in a unique_ptr, as no route takes it
// over.
BaseDialogStructure* frame(BaseDialogStructure::Options options = {}) {
    return new BaseDialogStructure(new QLabel("body"), std::move(options), kDialogFramesDark);
}

// Without a size of its own, a portrait frame takes 95% of the width and 85% of the height: 800 x
// 1200 gives 760 x 1020. In landscape it is 90% by 85%, so 1000 x 600 gives 900 x 510, and 1920 x
// 1080 would give 1728 x 918 but is held to 1000 x 800. A landscape height of 0 leaves a margin of
// 48 in all: 1200 - 48 = 1152. The square window tells the two rules apart, since landscape would
// make it 900 wide and not 950.
TEST(BaseDialogStructure, TheSizeFollowsTheWindowsOrientation) {
    const struct {
        const char* name;
        QSize window;
        // An empty optional means the option is not set and the default rule applies; a size given
        // for the other orientation does not count.
        std::optional<QSizeF> portrait;
        std::optional<QSizeF> landscape;
        QSize frame;
    } cases[] = {
        {"portrait default", {800, 1200}, {}, {}, {760, 1020}},
        {"landscape default, capped", {1920, 1080}, {}, {}, {1000, 800}},
        {"landscape default", {1000, 600}, {}, {}, {900, 510}},
        {"landscape of height 0 takes the height left",
         {1920, 1200},
         {},
         QSizeF(400, 0),
         {400, 1152}},
        {"landscape size ignored in portrait", {800, 1200}, {}, QSizeF(400, 300), {760, 1020}},
        {"portrait size", {800, 1200}, QSizeF(500, 600), QSizeF(400, 300), {500, 600}},
        {"a square window is portrait", {1000, 1000}, {}, {}, {950, 850}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseDialogStructure::Options options;
        options.portraitSize = c.portrait;
        options.landscapeSize = c.landscape;
        std::unique_ptr<BaseDialogStructure> f(frame(options));
        const QRect placed = f->placement(c.window);
        EXPECT_EQ(placed.size(), c.frame);
        // Both centres are rounded alike by QRect, so an exact comparison holds for these sizes.
        EXPECT_EQ(placed.center(), QRect(QPoint(), c.window).center());
    }
}

TEST(BaseDialogStructure, FullScreenFillsTheWindowWhateverTheSizes) {
    BaseDialogStructure::Options options;
    options.fullScreen = true;
    // Both sizes are set so that either would show if it won over fullScreen.
    options.portraitSize = QSizeF(100, 100);
    options.landscapeSize = QSizeF(100, 100);
    std::unique_ptr<BaseDialogStructure> f(frame(options));
    EXPECT_EQ(f->placement(QSize(1280, 720)), QRect(0, 0, 1280, 720));
    // Square corners: the corner pixel is the outline's.
    f->resize(300, 200);
    const QImage picture = f->grab().toImage();
    // An alpha above 200 of 255 means the pixel is painted; a rounded corner would leave it mostly
    // clear.
    EXPECT_GT(picture.pixelColor(0, 0).alpha(), 200);
}

TEST(BaseDialogStructure, TheHeaderKeepsItsHeightWithoutTitleOrCloseButton) {
    BaseDialogStructure::Options plain;
    plain.title = "Title";
    std::unique_ptr<BaseDialogStructure> titled(frame(plain));
    std::unique_ptr<BaseDialogStructure> untitled(frame());
    BaseDialogStructure::Options noClose;
    noClose.title = "Title";
    noClose.closeButton = false;
    std::unique_ptr<BaseDialogStructure> closeless(frame(noClose));
    // The missing title is a single space, which keeps the label one text line high, so content
    // starts at the same height under either header.
    EXPECT_EQ(untitled->header()->title()->text(), QStringLiteral(" "));
    EXPECT_EQ(untitled->header()->sizeHint().height(), titled->header()->sizeHint().height());
    ASSERT_NE(titled->header()->closeButton(), nullptr);
    EXPECT_EQ(closeless->header()->closeButton(), nullptr);
    for (auto* f : {titled.get(), closeless.get()}) {
        f->resize(500, 300);
        f->show();
    }
    // The layouts must have run before the widths below mean anything.
    QCoreApplication::processEvents();
    // Without the button, its room in the row goes to the title.
    EXPECT_GT(closeless->header()->title()->width(), titled->header()->title()->width());
}

// A window with one frame open over it, its close button and what the callbacks saw.
struct OpenFrame {
    QWidget window;
    // Turns null by itself when the route is deleted, which is how the tests learn that closing
    // has finished.
    QPointer<DialogRoute> route;
    int onCloseRuns = 0;
    // Starts as true so that a callback that never ran cannot pass for one that ran after closing.
    bool routeOpenDuringOnClose = true;

    // Opens either kind of frame over the window. The callback captures this, so an OpenFrame must
    // stay where it was built. It reads route only when it runs, long after the last line here has
    // set it.
    explicit OpenFrame(bool withOnClose, bool autoHeight = false) {
        window.resize(800, 600);
        window.show();
        // Stays empty without withOnClose, so the frame is given a callback that must not be
        // called: an empty std::function throws when invoked.
        std::function<void()> onClose;
        if (withOnClose)
            onClose = [this] {
                ++onCloseRuns;
                routeOpenDuringOnClose = route && route->isVisible();
            };
        QWidget* content = nullptr;
        if (autoHeight)
            content = new AutoHeightDialog(new QLabel("form"), "Title", 350, {{}, onClose},
                                           kDialogFramesDark);
        else {
            BaseDialogStructure::Options options;
            options.onClose = onClose;
            content = new BaseDialogStructure(new QLabel("body"), options, kDialogFramesDark);
        }
        route = DialogRoute::open(&window, content);
    }
    // Finds the header by its type, which works for both kinds of frame. The route must still be
    // open.
    QAbstractButton* closeButton() const {
        return route->content()->findChild<DialogHeader*>()->closeButton();
    }
};

TEST(DialogFrames, TheCloseButtonClosesFirstThenRunsOnCloseOnce) {
    for (const bool autoHeight : {false, true}) {
        SCOPED_TRACE(autoHeight ? "auto height" : "base");
        OpenFrame f(true, autoHeight);
        QTest::mouseClick(f.closeButton(), Qt::LeftButton);
        EXPECT_EQ(f.onCloseRuns, 1);
        // Closing comes first, so a callback that opens another dialog does not find this one in
        // its way.
        EXPECT_FALSE(f.routeOpenDuringOnClose);
        EXPECT_TRUE(test::waitUntil([&] { return f.route.isNull(); }));
    }
}

TEST(DialogFrames, WithoutOnCloseOrClosedOtherwiseNothingRuns) {
    // The button must still close a frame that has no callback.
    OpenFrame quiet(false);
    QTest::mouseClick(quiet.closeButton(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] { return quiet.route.isNull(); }));

    OpenFrame escaped(true);
    // Escape closes the route without going through the close button, so onClose stays unrun. It
    // reports a press of the button, not the end of the dialog.
    QTest::keyClick(escaped.route, Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return escaped.route.isNull(); }));
    EXPECT_EQ(escaped.onCloseRuns, 0);
}

TEST(AutoHeightDialog, IsAsTallAsItsHeaderAndContent) {
    auto* content = new QLabel("short");
    content->setFixedHeight(40);
    AutoHeightDialog dialog(content, "Title", 350, {}, kDialogFramesDark);
    const QRect placed = dialog.placement(QSize(1280, 800));
    EXPECT_EQ(placed.width(), 350);
    // The frame adds 4 pixels to the header's and content's own heights.
    EXPECT_EQ(placed.height(), dialog.header()->sizeHint().height() + 40 + 4);
    EXPECT_EQ(placed.center(), QRect(0, 0, 1280, 800).center());
    // A content taller than the window stays within the margins.
    content->setFixedHeight(2000);
    // The same margin of 48 applies as for a height of 0 above: at most 752 of the window's 800.
    // The height is measured anew at each call, so the change to the content counts at once.
    EXPECT_EQ(dialog.placement(QSize(1280, 800)).height(), 800 - 48);
}

// Open, it grows and shrinks with its content (a section unfolding, rows added), staying centred.
TEST(AutoHeightDialog, FollowsItsContentsHeightWhileOpen) {
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto* content = new QLabel("short");
    content->setFixedHeight(40);
    auto* frame = new AutoHeightDialog(content, "Title", 350, {}, kDialogFramesDark);
    DialogRoute::open(&window, frame);
    ASSERT_TRUE(test::waitUntil([&] { return frame->isVisible(); }));
    const int header = frame->header()->sizeHint().height();
    // The frame settles on its height through the event loop. An ASSERT stops the test here, as
    // the later steps start from this height.
    ASSERT_TRUE(test::waitUntil([&] { return frame->height() == header + 40 + 4; }));
    content->setFixedHeight(300);
    ASSERT_TRUE(test::waitUntil([&] { return frame->height() == header + 300 + 4; }));
    // One pixel of tolerance, because the height left over may be odd and cannot be halved evenly.
    EXPECT_NEAR(frame->geometry().center().y(), QRect(0, 0, 1280, 800).center().y(), 1);
    // Shrinking is checked as well as growing: a frame that only ever made room for its content
    // would stay at the 300 step.
    content->setFixedHeight(100);
    ASSERT_TRUE(test::waitUntil([&] { return frame->height() == header + 100 + 4; }));
}

// Each route is a window that can be active by itself, so raising the window alone could leave its
// dialogs behind it or without the keyboard.
TEST(DialogRoute, BringingTheWindowToTheFrontKeepsItsOpenRoutesAboveAndActive) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DialogRoute* lower = DialogRoute::open(&window, new QLabel(QStringLiteral("first")));
    DialogRoute* upper = DialogRoute::open(&window, new QLabel(QStringLiteral("second")));
    ASSERT_TRUE(test::waitUntil([&] { return upper->isVisible(); }));
    // Another window takes the front, as another program would.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    DialogRoute::bringToFront(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(upper)) << "the topmost route, not the window";
    EXPECT_TRUE(lower->isVisible());
    // The routes are closed from the top down, each found from the content it holds.
    DialogRoute::closeEnclosing(upper->content());
    DialogRoute::closeEnclosing(lower->content());
}

// A red page under the frame: whatever of it showed through would tint the frame.
QWidget* redPage() {
    auto* page = new QWidget;
    // A plain QWidget does not paint its palette's background unless told to, and without the red
    // the tests below would prove nothing.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::red);
    page->setPalette(palette);
    return page;
}

// The colour of the frame's surface in the middle of its content, as its route draws it.
QColor surfaceOf(DialogRoute* route, QWidget* content) {
    // Grabbing the route, and not the content, includes everything the route draws beneath it. The
    // content must be a descendant of the route, or mapTo has no position to give.
    const QImage picture = route->grab().toImage();
    return picture.pixelColor(content->mapTo(route, content->rect().center()));
}

// Opens a frame over a dialog route whose page is red, as `kind` says: a frame of a fixed size
// or one of its content's height.
QWidget* frameOverRed(QWidget* window, bool autoHeight, const ThemeColors& theme) {
    // Returns the empty content of the upper frame, whose middle is bare surface and can be
    // sampled. The window must be in landscape, as only landscapeSize is set for the fixed frame.
    BaseDialogStructure::Options below;
    below.fullScreen = true;
    DialogRoute* lower =
        DialogRoute::open(window, new BaseDialogStructure(redPage(), below, theme));
    auto* empty = new QWidget;
    // Gives the frame of its content's height an area to sample; an empty widget would otherwise
    // ask for no height.
    empty->setMinimumSize(200, 120);
    if (autoHeight) {
        // Opened from the lower dialog's content and not from the window, as a dialog opening
        // another one does.
        DialogRoute::open(lower->content(), new AutoHeightDialog(empty, "Over", 350, {}, theme));
    } else {
        BaseDialogStructure::Options over;
        over.landscapeSize = QSizeF(400, 300);
        DialogRoute::open(lower->content(), new BaseDialogStructure(empty, over, theme));
    }
    return empty;
}

TEST(DialogFrames, AFrameOverAnotherDialogHidesItWhole) {
    for (const bool dark : {true, false})
        for (const bool autoHeight : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") +
                         (autoHeight ? " auto height" : " fixed"));
            const ThemeColors theme = ThemeColors::forMode(dark);
            QWidget window;
            window.resize(1000, 700);
            window.show();
            QWidget* empty = frameOverRed(&window, autoHeight, theme);
            DialogRoute* upper = DialogRoute::topmostOver(&window);
            ASSERT_TRUE(upper && upper->isVisible());
            // rgb() leaves alpha out, so only the colour drawn is compared. Any mix with the red
            // page would move it away from the theme's own.
            EXPECT_EQ(surfaceOf(upper, empty).rgb(), theme.dialogBackground.rgb())
                << "the page below shows through";
        }
}

TEST(DialogFrames, Screenshots) {
    test::ScreenshotGallery::shootDialog(
        "base-dialog", QSize(900, 600),
        [](const AppLocalizations& texts, QWidget* window) {
            auto* body = new QLabel(uiText(texts.enterTheMobileNumber()));
            body->setAlignment(Qt::AlignCenter);
            BaseDialogStructure::Options options;
            options.title = uiText(texts.changePassword());
            auto* save = new QPushButton(uiText(texts.ok()));
            kDialogFramesDark.simpleButtonStyle.applyTo(*save);
            options.leftBar = {save};
            options.landscapeSize = QSizeF(600, 400);
            DialogRoute::open(window, new BaseDialogStructure(body, options, kDialogFramesDark));
        },
        // The left bar's button ends the header row, on the left in right-to-left.
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.changePassword()));
            test::expectShows(shown, texts.enterTheMobileNumber());
            auto* frame = qobject_cast<BaseDialogStructure*>(shown);
            ASSERT_TRUE(frame);
            test::expectBefore(frame->header()->title(), test::shownWith(shown, texts.ok()), texts);
        });
    test::ScreenshotGallery::shootDialog(
        "auto-height-dialog", QSize(900, 600),
        [](const AppLocalizations& texts, QWidget* window) {
            auto* form = new QLabel(uiText(texts.passwordIsNotCorrect()));
            form->setMinimumHeight(120);
            form->setAlignment(Qt::AlignCenter);
            DialogRoute::open(window, new AutoHeightDialog(form, uiText(texts.warning()), 350, {},
                                                           kDialogFramesDark));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.warning()));
            test::expectShows(shown, texts.passwordIsNotCorrect());
        });
    // Set by the opening lambda and read by the checking one, once per theme. It turns null if
    // that content is deleted, which the ASSERT below catches.
    QPointer<QWidget> overRed;
    test::ScreenshotGallery::shootDialogThemes(
        "dialog-over-dialog", QSize(900, 600),
        [&overRed](const AppLocalizations&, const ThemeColors& theme, QWidget* window) {
            overRed = frameOverRed(window, false, theme);
        },
        [&overRed](QWidget* shown, const AppLocalizations&) {
            ASSERT_TRUE(overRed);
            // The gallery hands over the frame; the route that draws it is its parent.
            auto* route = qobject_cast<DialogRoute*>(shown->parentWidget());
            ASSERT_TRUE(route);
            const QColor surface = surfaceOf(route, overRed);
            // A surface with equal red and green shows a tint as a difference: a tenth of pure red
            // over a grey of 40 gives about 62 red against 36 green.
            EXPECT_EQ(surface.red() - surface.green(), 0) << "red shows through";
        });
}

} // namespace
} // namespace halvoro
