// A door lock's tile, its tap and its dialog with the slide to open: driven through their
// widgets, with what reaches the board and what shows.
#include "../../toolkit/PointerDrag.h"
#include "../ItemScreens.h"
#include "core/model/items/doorlock/DoorLock.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/doorlock/DoorLockDialog.h"
#include "ui/items/doorlock/DoorLockPresenter.h"
#include "ui/items/doorlock/DoorLockView.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/SlideToConfirm.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Phase = SlideToConfirm::Phase;

// Sets KindScreens up for the door lock and its dialog; lock() is just a clearer name for the
// world's item.
struct DoorLockWorld : test::KindScreens<DoorLock, DoorLockDialog> {
    DoorLockWorld() : KindScreens(ItemTypes::doorLock) {}
    std::shared_ptr<DoorLock> lock() { return item(); }
};

// Slides the knob `fraction` of the way along the bar and lets go.
void slide(SlideToConfirm* control, qreal fraction) {
    // The knob's place is read at each call, so a later slide starts from wherever the knob is
    // then.
    const QPointF knob = control->knobRect().center();
    // The distance is a share of the bar's full width, not of the knob's free path: on a bar 300
    // wide, 0.95 moves the pointer 285 to the right.
    test::drag(control, knob, knob + QPointF(fraction * control->width(), 0));
}

// The pulse without its id: one telegram carries both the state to set and the state to follow it,
// so no second packet is needed to end the pulse.
const Json kPulse = {{"com", 11}, {"status", 1}, {"nextStatus", 0}, {"timer", 500}};

// Joins the lock's id with the fields of kPulse into the whole packet, so a comparison also fails
// on a missing or an extra field.
Json pulseOf(std::int64_t id) {
    Json packet{{"id", id}};
    for (const auto& [key, value] : kPulse.items())
        packet[key] = value;
    return packet;
}

TEST(DoorLockTile, OpenForAnyStateButZeroAndLockedFiveSecondsAfterAnOpening) {
    DoorLockWorld world;
    const auto lock = world.lock();
    DoorLockView view(*lock);
    EXPECT_EQ(view.picture(), ImagesList::DoorLock);
    // State 5 shows as open, so the tile tests for "not zero" rather than for 1.
    lock->onUpdateItem(Json{{"st", 5}});
    EXPECT_EQ(view.picture(), ImagesList::DoorLockOpen);
    lock->onUpdateItem(Json{{"st", 1}});
    // The test clock is moved by hand: at 4999 ms the lock still shows open, and one more
    // millisecond makes 5000 and locks it. No real time passes.
    world.items.app.clock.advance(4999);
    EXPECT_EQ(view.picture(), ImagesList::DoorLockOpen);
    world.items.app.clock.advance(1);
    EXPECT_EQ(view.picture(), ImagesList::DoorLock);
}

TEST(DoorLockTile, TapOpensTheDialogWithoutAskingTheBoard) {
    DoorLockWorld world;
    const auto presenter = makeDoorLockPresenter(world.context);
    presenter->onLongClick(world.lock(), &world.over.window);
    presenter->onClick(world.lock(), &world.over.window);
    EXPECT_TRUE(test::waitUntil([] { return test::shownWidget<DoorLockDialog>() != nullptr; }));
    // This one check covers both the long press and the tap: neither sends a packet, not even a
    // request for the state.
    EXPECT_TRUE(world.packets().empty());
}

TEST(DoorLockDialog, TitledByTheServersNameAndSizedWithinFourHundredByFiveHundred) {
    DoorLockWorld world;
    // With technical names on, name() no longer gives the server's name, so the title check can
    // tell which of the two the dialog uses.
    world.items.building().technicalNames = true;
    auto* dialog = world.openDialog();
    EXPECT_NE(world.lock()->name(), "doorLock item");
    EXPECT_EQ(dialog->header()->title()->text(), "doorLock item");
    // The large window hits the upper limit of 400 by 500. In the 400 by 600 window the dialog
    // shrinks to 360, which is 0.9 of the width, and 480, which is 0.8 of the height.
    EXPECT_EQ(DoorLockDialog::dialogSize({1280, 800}), QSizeF(400, 500));
    EXPECT_EQ(DoorLockDialog::dialogSize({400, 600}), QSizeF(360, 480));
    EXPECT_EQ(dialog->size(), QSize(400, 500));
    QTest::mouseClick(dialog->logButton(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([] { return test::shownWidget<LogDialog>() != nullptr; }));
}

TEST(DoorLockDialog, AShortSlideSendsNothing) {
    DoorLockWorld world;
    auto* dialog = world.openDialog();
    slide(dialog->slide(), 0.4);
    // Waits for the knob to come back before looking at the packets, so a pulse sent on the way
    // back would be noticed.
    EXPECT_TRUE(test::waitUntil([&] { return dialog->slide()->phase() == Phase::Resting; }));
    EXPECT_TRUE(world.packets().empty());
}

TEST(DoorLockDialog, OneSlideSendsOnePulseAndTheNextWaitsForTheControlToRest) {
    DoorLockWorld world;
    auto* dialog = world.openDialog();
    SlideToConfirm* control = dialog->slide();
    slide(control, 0.95);
    ASSERT_TRUE(test::waitUntil([&] { return control->phase() == Phase::Waiting; }));
    // Reading the packets also clears them, so the empty check after the second slide sees that
    // slide alone.
    EXPECT_EQ(world.packets(), std::vector<Json>{pulseOf(world.lock()->id)});
    slide(control, 0.95);
    EXPECT_TRUE(world.packets().empty()) << "no second pulse while the control waits";

    // The board's report shows the lock open in the dialog at once.
    world.lock()->onUpdateItem(Json{{"st", 1}});
    EXPECT_EQ(dialog->picture()->picture(), ImagesList::DoorLockOpen);

    // The wait ends at 2000 ms exactly: 1999 must still be waiting, and one more millisecond moves
    // the control on. The report of the open lock above did not shorten it.
    world.items.app.clock.advance(1999);
    // Lets queued events run first, so a change of phase already under way would show in the next
    // check.
    test::runPending();
    EXPECT_EQ(control->phase(), Phase::Waiting) << "the control waits 2 s";
    world.items.app.clock.advance(1);
    EXPECT_EQ(control->phase(), Phase::Finishing) << "after 2 s it comes back";
    // Finishing runs on by itself to resting, and only from there does the next slide send again.
    ASSERT_TRUE(test::waitUntil([&] { return control->phase() == Phase::Resting; }));
    slide(control, 0.95);
    ASSERT_TRUE(test::waitUntil([&] { return control->phase() == Phase::Waiting; }));
    EXPECT_EQ(world.packets(), std::vector<Json>{pulseOf(world.lock()->id)});
}

TEST(DoorLockScreens, Screenshots) {
    DoorLockWorld world;
    const struct {
        const char* name;
        std::int64_t st;
    } tiles[] = {{"locked", 0}, {"open", 1}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("door-lock-tile-%1").arg(tile.name),
                                       {120, 120}, [&world, tile](const AppLocalizations&) {
                                           world.lock()->onUpdateItem(Json{{"st", tile.st}});
                                           return new DoorLockView(*world.lock());
                                       });
    // The last tile left the lock open, so it is set back to locked before the dialog is drawn.
    world.lock()->onUpdateItem(Json{{"st", 0}});
    const auto check = [](QWidget* shownContent, const AppLocalizations& texts) {
        test::expectHeader(shownContent, texts, QStringLiteral("doorLock item"));
    };
    // The slide's label and knob read on either theme's dialog, as its texts and icons do.
    test::ScreenshotGallery::shootDialogThemes(
        "door-lock-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
            // Language and colours are both set before the dialog is built from the context.
            world.language = texts.language();
            world.colors = colors;
            DialogRoute::open(window, new DoorLockDialog(world.lock(), world.context));
        },
        [&check](QWidget* shownContent, const AppLocalizations& texts) {
            check(shownContent, texts);
            test::expectReadable(shownContent);
        });
    // The themed shots leave the colours of their last theme behind, so the dark ones are restored
    // for the next shots.
    world.colors = test::darkColors();
    // Waiting after a slide, the bar a ring around the spinner.
    test::ScreenshotGallery::shootDialog(
        "door-lock-dialog-waiting", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new DoorLockDialog(world.lock(), world.context);
            DialogRoute::open(window, dialog);
            // The drag needs a visible dialog, as the knob's place and the bar's width are read
            // from the widget on screen.
            test::waitUntil([dialog] { return dialog->isVisible(); });
            slide(dialog->slide(), 0.95);
            // Holds the shot back until the control has reached its waiting phase, so the picture
            // shows the spinner and not the moving knob.
            test::waitUntil([dialog] { return dialog->slide()->phase() == Phase::Waiting; });
        },
        check);
}

} // namespace
} // namespace halvoro
