// The control screen of a remote: its frame's height by its rows, what a key press sends through
// the remote's item, the learning of a key without code, who may learn, and the choice of a device
// for a remote whose item is gone.
#include "../uikit/ScreenshotGallery.h"
#include "RemoteControlWorld.h"
#include "testkit/CapturedSnackbars.h"
#include "ui/remote/IRRemoteDialog.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/URRemoteButtonEditDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteControlWorld;

// The control screen of `remote` over a window of `size`.
struct OpenedControl {
    RemoteControlWorld& world;
    // Built from the given size before the constructor's body runs, because opening the screen
    // needs the window.
    test::DialogOverWindow over;
    IRRemoteDialog* screen = nullptr;

    OpenedControl(RemoteControlWorld& w, const std::shared_ptr<URRemote>& remote,
                  QSize size = {1280, 800})
        : world(w), over(size) {
        // Telegrams sent while opening are kept here, so the tests look at one "com" at a time
        // instead of counting all packets. `screen` stays null when none appears, hence the
        // assertion after each opening.
        openRemoteControl(world.screens, world.buildingPtr(), remote, &over.window);
        screen = test::waitForDialogWidget<IRRemoteDialog>(&over.window);
    }
    // The buttons are asked for anew at each call instead of being stored, and an index past the
    // end gives null. In the TV remote 0 is Power, 1 VolumeUp and 2 VolumeDown.
    QAbstractButton* key(int index) const {
        const auto keys = screen->keyButtons();
        return index < keys.size() ? keys.at(index) : nullptr;
    }
    // True only once no route is left over the window, so a picker still open above the screen
    // also counts as not gone.
    bool gone() {
        return test::waitUntil(
            [this] { return DialogRoute::topmostOver(&over.window) == nullptr; });
    }
};

// The telegrams sent since the last look with "com" `com`.
std::vector<Json> controlSentWithCom(RemoteControlWorld& world, int com) {
    // Reading does not empty the list, so this can be polled inside `waitUntil` and called again
    // for the same telegrams. A test that wants only later ones clears `sent` itself.
    std::vector<Json> found;
    for (const Json& packet : world.app().sent.packets())
        if (packet.value("com", -1) == com) found.push_back(packet);
    return found;
}

// Counts the list uploads the test server has received and not yet answered. Each comparison adds
// 0 or 1, so requests to other endpoints do not matter.
std::size_t controlUploadsWaiting(RemoteControlWorld& world) {
    std::size_t uploads = 0;
    for (const auto& request : world.app().server.waiting)
        uploads += request.endpoint == Urls::uploadRemotes;
    return uploads;
}

TEST(RemoteControl, TheFrameIs300HighUpToOneRowAnd700FromTwoWithinTheWindow) {
    // Zero and one row give 300, two and three give 700, and the window limits both sides: two
    // rows in a window 500 high give 500, and one row in 250 by 280 fills the window.
    const struct {
        std::size_t rows;
        QSizeF window;
        QSizeF size;
    } cases[] = {
        {0, {1280, 800}, {300, 300}}, {1, {1280, 800}, {300, 300}}, {2, {1280, 800}, {300, 700}},
        {3, {1280, 800}, {300, 700}}, {2, {1280, 500}, {300, 500}}, {1, {250, 280}, {250, 280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        RemoteControlWorld world;
        // Changes nothing but the number of rows, as the height depends on that count and not on
        // the keys in them.
        world.tv->rows.resize(c.rows);
        OpenedControl opened(world, world.tv, c.window.toSize());
        ASSERT_TRUE(opened.screen);
        EXPECT_EQ(opened.screen->dialogSize(c.window), c.size);
        auto* frame = test::waitForDialogWidget<BaseDialogStructure>(&opened.over.window);
        ASSERT_TRUE(frame);
        // The real frame is measured only in the large window; for the smaller ones the size the
        // screen asks for is checked alone.
        if (c.window == QSizeF(1280, 800)) {
            EXPECT_EQ(QSizeF(frame->size()), c.size);
        }
        EXPECT_EQ(frame->header()->title()->text(), QStringLiteral("TV"));
    }
}

TEST(RemoteControl, AKeyWithCodeSendsItWithItsIdVersionAndTheRemotesNumber) {
    // The Power key (the first shown) holds {100, 200} at version 2.
    const struct {
        const char* remoteId;
        bool longPress;
        // The remote's id is text and goes out as a number: "1702000000001" is sent as
        // 1702000000001, while "tv-1" is no number and gives 0.
        std::int64_t sentRemoteId;
        std::int64_t duration;
    } cases[] = {
        {"1702000000001", false, 1702000000001, 1000},
        {"1702000000001", true, 1702000000001, 6000},
        {"tv-1", false, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remoteId + std::string(c.longPress ? " long" : " short"));
        RemoteControlWorld world;
        world.tv->id = c.remoteId;
        OpenedControl opened(world, world.tv);
        ASSERT_TRUE(opened.screen);
        QAbstractButton* power = opened.key(0);
        ASSERT_TRUE(power);
        if (c.longPress) {
            // The button is held until the telegram is out, so it is the holding that sends and
            // not the release. Releasing earlier would make this a short press with duration 1000
            // instead of 6000.
            QTest::mousePress(power, Qt::LeftButton);
            ASSERT_TRUE(test::waitUntil([&] { return !controlSentWithCom(world, 3).empty(); }));
            QTest::mouseRelease(power, Qt::LeftButton);
        } else {
            QTest::mouseClick(power, Qt::LeftButton);
        }
        const auto sent = controlSentWithCom(world, 3);
        ASSERT_EQ(sent.size(), 1u) << "a long press sends once, not again on release";
        EXPECT_EQ(sent[0]["id"], RemoteControlWorld::irItem());
        EXPECT_EQ(sent[0]["keyId"], world.key(0, 0).id);
        EXPECT_EQ(sent[0]["v"], 2);
        EXPECT_EQ(sent[0]["remoteId"], c.sentRemoteId);
        EXPECT_EQ(sent[0]["duration"], c.duration);
        EXPECT_EQ(sent[0]["data"], Json::array({100, 200}));
        EXPECT_TRUE(controlSentWithCom(world, 4).empty()) << "no learning";
        EXPECT_EQ(opened.screen->shownSendStatus(), UniversalRemote::sending);
    }
}

TEST(RemoteControl, TheBarShowsTheItemsSendStatusUntilTwoSecondsAfterTheAcknowledgement) {
    RemoteControlWorld world;
    OpenedControl opened(world, world.tv);
    ASSERT_TRUE(opened.screen);
    EXPECT_EQ(opened.screen->shownSendStatus(), UniversalRemote::idle);
    QTest::mouseClick(opened.key(1), Qt::LeftButton);
    EXPECT_EQ(opened.screen->shownSendStatus(), UniversalRemote::sending);
    // The acknowledgement arrives through the item, and the screen follows the item's status, so
    // no call to the screen is needed between the two checks.
    world.item()->onUpdateItem({{"id", RemoteControlWorld::irItem()}, {"com", 12}});
    EXPECT_EQ(opened.screen->shownSendStatus(), UniversalRemote::acknowledged);
    // The test's clock is moved by hand, which pins the limit exactly: after 1999 ms the
    // acknowledgement still shows, and one more millisecond ends it.
    world.app().clock.advance(1999);
    EXPECT_EQ(opened.screen->shownSendStatus(), UniversalRemote::acknowledged);
    world.app().clock.advance(1);
    EXPECT_EQ(opened.screen->shownSendStatus(), UniversalRemote::idle);
}

TEST(RemoteControl, ABoardReplyRedrawsTheScreenWithoutTakingAKeyHeldDown) {
    RemoteControlWorld world;
    OpenedControl opened(world, world.tv);
    ASSERT_TRUE(opened.screen);
    // A QPointer turns null when its button is destroyed, so a redraw that rebuilt the keys would
    // fail the assertion below instead of leaving a dangling pointer.
    const QPointer<QAbstractButton> volumeUp = opened.key(1);
    ASSERT_TRUE(volumeUp);
    QTest::mousePress(volumeUp, Qt::LeftButton);
    // The acknowledgement of an earlier key arrives while this one is held.
    world.item()->onUpdateItem({{"id", RemoteControlWorld::irItem()}, {"com", 12}});
    ASSERT_TRUE(volumeUp) << "the held key keeps its button";
    // The hold began before the reply and has to run on through the redraw. The duration of 6000
    // checked below shows that it still ended as a long press.
    ASSERT_TRUE(test::waitUntil([&] { return !controlSentWithCom(world, 3).empty(); }));
    QTest::mouseRelease(volumeUp, Qt::LeftButton);
    const auto sent = controlSentWithCom(world, 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["keyId"], world.key(0, 1, 0).id);
    EXPECT_EQ(sent[0]["duration"], 6000);
}

TEST(RemoteControl, AKeyWithoutCodeIsLearnedInOneDialogOnceTheBoardConfirmsAndTheRemoteIsSaved) {
    RemoteControlWorld world;
    OpenedControl opened(world, world.tv);
    ASSERT_TRUE(opened.screen);
    const auto item = world.item();
    const Json learnOn = {{"id", RemoteControlWorld::irItem()}, {"com", 4}, {"enable", true}};
    // Pending events are run before counting, so that a dialog just opened or just closed is
    // already reflected in the number.
    const auto dialogs = [&] {
        test::runPending();
        return opened.over.window.findChildren<URRemoteButtonEditDialog*>().size();
    };
    // VolumeDown, pressed short and then long, before the board answers.
    QTest::mouseClick(opened.key(2), Qt::LeftButton);
    // The second press comes before any reply, so two learn requests for the same key are open at
    // once. The click has sent the first telegram and the hold sends the second, which is why the
    // wait is for two.
    QTest::mousePress(opened.key(2), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return controlSentWithCom(world, 4).size() == 2; }));
    QTest::mouseRelease(opened.key(2), Qt::LeftButton);
    for (const Json& learn : controlSentWithCom(world, 4)) {
        EXPECT_EQ(learn["type"], 1);
        EXPECT_EQ(learn["enable"], true);
        EXPECT_EQ(learn["deepLearn"], true) << "whatever the remote's own setting";
    }
    EXPECT_TRUE(controlSentWithCom(world, 3).empty());
    item->onUpdateItem({{"id", RemoteControlWorld::irItem()}, {"com", 4}, {"enable", false}});
    EXPECT_EQ(dialogs(), 0) << "not in learn mode yet";
    item->onUpdateItem(learnOn);
    // The repeated confirmation must find nothing left to open; otherwise a second dialog for the
    // same key would cover the first.
    item->onUpdateItem(learnOn);
    EXPECT_EQ(dialogs(), 1) << "one dialog for two presses and two confirmations";
    auto* learning = test::waitForDialogWidget<URRemoteButtonEditDialog>(&opened.over.window);
    ASSERT_TRUE(learning);
    EXPECT_TRUE(learning->learning());

    item->onUpdateItem({{"id", RemoteControlWorld::irItem()},
                        {"com", 2},
                        {"done", 1},
                        {"data", {{"capturedId", 7}, {"data", {5, 6, 7}}}}});
    EXPECT_EQ(world.key(0, 1, 1).data, (std::vector<std::int64_t>{5, 6, 7}));
    EXPECT_EQ(world.key(0, 1, 1).v, 1);
    EXPECT_EQ(controlUploadsWaiting(world), 0u) << "saved when the dialog goes";
    // Removes the two learn requests from above, so that the list read after closing holds only
    // what closing the dialog sent.
    world.app().sent.clear();
    // The learning dialog lies over the control screen, so the topmost route is the one to close.
    // The screen below has to survive this, which the comparison with `opened.screen` checks
    // afterwards.
    auto* frame = dynamic_cast<BaseDialogStructure*>(
        DialogRoute::topmostOver(&opened.over.window)->content());
    ASSERT_TRUE(frame);
    QTest::mouseClick(frame->header()->closeButton(), Qt::LeftButton);
    // Closing takes a while, so the telegram and the upload are read only once the dialog is gone.
    ASSERT_TRUE(test::waitUntil([&] { return dialogs() == 0; }));
    const auto learnOff = controlSentWithCom(world, 4);
    ASSERT_EQ(learnOff.size(), 1u);
    EXPECT_EQ(learnOff[0]["enable"], false);
    EXPECT_EQ(learnOff[0]["deepLearn"], false) << "the remote's own setting";
    EXPECT_EQ(controlUploadsWaiting(world), 1u);
    EXPECT_EQ(test::waitForDialogWidget<IRRemoteDialog>(&opened.over.window), opened.screen);

    // The learned key now sends.
    world.app().sent.clear();
    // The same key and the same click that asked for learning before: whether the key holds a code
    // decides between learning and sending.
    QTest::mouseClick(opened.key(2), Qt::LeftButton);
    const auto sent = controlSentWithCom(world, 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["data"], Json::array({5, 6, 7}));
    EXPECT_EQ(sent[0]["v"], 1);
}

TEST(RemoteControl, WhoMayNotChangeTheRemotesUsesLearnedKeysAndLearnsNone) {
    // Either condition is enough to stop changes: the guest has a list with a known version, and
    // the second user is no guest but the version is not known.
    const struct {
        const char* who;
        bool guest;
        bool versionKnown;
    } cases[] = {{"a guest", true, true}, {"before the list's version is known", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        RemoteControlWorld world;
        world.screens.auth.user->guest = c.guest;
        world.building().remotes.setVersionValid(c.versionKnown);
        OpenedControl opened(world, world.tv);
        ASSERT_TRUE(opened.screen);
        EXPECT_TRUE(opened.key(0)->isEnabled()) << "Power is learned";
        EXPECT_FALSE(opened.key(2)->isEnabled()) << "VolumeDown is not";
        // A disabled button ignores the click. Both keys are clicked, and the totals of no learn
        // telegram and one code show that only Power reacted.
        QTest::mouseClick(opened.key(2), Qt::LeftButton);
        QTest::mouseClick(opened.key(0), Qt::LeftButton);
        EXPECT_TRUE(controlSentWithCom(world, 4).empty());
        EXPECT_EQ(controlSentWithCom(world, 3).size(), 1u);
        // A second screen in the same world, for the remote without item: choosing its device
        // would change the remote, so the button is disabled too.
        OpenedControl notConnected(world, world.gone);
        ASSERT_TRUE(notConnected.screen);
        EXPECT_FALSE(notConnected.screen->deviceButton()->isEnabled());
    }
}

TEST(RemoteControl, ARemoteWithoutItemIsGivenADeviceAndSavedOrTold) {
    const struct {
        const char* when;
        bool versionKnownAtChoice;
    } cases[] = {{"saved", true}, {"the list's version lost meanwhile", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        RemoteControlWorld world;
        CapturedSnackbars snackbars(world.app().app.snackbar());
        OpenedControl opened(world, world.gone);
        ASSERT_TRUE(opened.screen);
        EXPECT_FALSE(opened.screen->hasDevice());
        EXPECT_TRUE(opened.screen->keyButtons().isEmpty());
        test::expectShows(opened.screen, QStringLiteral("The remote is not connected to a device"));
        test::expectShows(opened.screen, QStringLiteral("Select the device : "));
        EXPECT_EQ(opened.screen->deviceButton()->text(), QStringLiteral("Not selected"));
        QTest::mouseClick(opened.screen->deviceButton(), Qt::LeftButton);
        auto* picker = test::waitForDialogWidget<PickerList>(&opened.over.window);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->title(), QStringLiteral("Select the device"));
        QStringList labels;
        for (const PickerEntry* entry : picker->entries())
            labels << entry->label()->text();
        QStringList titles;
        for (const auto& item : universalRemotesOf(world.building()))
            titles << QString::fromStdString(item->title());
        // The order is compared as well as the names, because the entry to click is found by its
        // position in `universalRemotesOf`.
        EXPECT_EQ(labels, titles);
        ASSERT_EQ(labels.size(), 2) << "IR and RF alike";
        // The position of the RF item is looked up, not assumed, so the test does not depend on
        // which of the two comes first.
        const int rf =
            world.item(RemoteControlWorld::rfItem()) == universalRemotesOf(world.building()).at(1)
                ? 1
                : 0;
        // Set only after the picker is open. With the version unknown from the start, the device
        // button would be disabled and the choice could not be made.
        world.building().remotes.setVersionValid(c.versionKnownAtChoice);
        QTest::mouseClick(picker->entries().at(std::size_t(rf)), Qt::LeftButton);
        ASSERT_TRUE(opened.gone()) << "the picker and the screen close";
        // The item is assigned in both cases, even when the list cannot be saved. Only the upload
        // and the message differ.
        EXPECT_EQ(world.gone->itemId, RemoteControlWorld::rfItem());
        EXPECT_EQ(world.gone->regionId, RemoteControlWorld::kHall) << "only the item changes";
        EXPECT_EQ(controlUploadsWaiting(world), c.versionKnownAtChoice ? 1u : 0u);
        // The check for an empty list comes first because `back()` needs an element. Only the
        // latest message is compared, so earlier ones do not matter.
        const bool told =
            !snackbars.shown.empty() && snackbars.shown.back().second == RemoteListSync::kNotSaved;
        EXPECT_EQ(told, !c.versionKnownAtChoice);
    }
}

} // namespace
} // namespace halvoro
