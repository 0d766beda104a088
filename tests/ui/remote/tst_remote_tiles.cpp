/*
 * Checks the tile of a remote: its picture and name, what a tap and a long press do, the actions
 * it opens, and how it shakes while the scene holds key presses of its remote. Most tests build an
 * operable tile over a bare window, act on it with the mouse or by direct calls, and then look at
 * the topmost dialog, the scene or the requests waiting at the test server. World and window are
 * made anew for each test. Dialogs open and close through the event loop, so the tests wait for
 * them before they look, and the shaking is driven by a clock stepped by hand.
 */
#include "../toolkit/DialogWindow.h"
#include "RemoteTileWorld.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/RemoteDevices.h"
#include "core/model/items/remote/UniversalIRRemote.h"
#include "core/model/items/remote/UniversalRFRemote.h"
#include "ui/building/AssignRemoteToItemDialog.h"
#include "ui/building/ItemPresenter.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"
#include "ui/remote/RemoteIcon.h"
#include "ui/remote/URRemoteView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteTileWorld;

// Kind 6 has the plain remote as its own picture. The kinds 20, 0 and -1 reach the same picture by
// falling outside the known range, on either side of it.
TEST(RemoteIcon, EachDeviceKindHasItsPictureAndAnyOtherThePlainRemote) {
    const struct {
        std::int64_t viewType;
        ImagesList picture;
        const char* file;
    } cases[] = {
        {1, ImagesList::TV, "TV"},
        {2, ImagesList::TVBox, "TVBox"},
        {5, ImagesList::Bluray, "Bluray"},
        {6, ImagesList::Remote, "Remote"},
        {7, ImagesList::HomeTheater, "HomeTheater"},
        {9, ImagesList::AirConditioner, "AirConditioner"},
        {14, ImagesList::Switch, "Switch"},
        {17, ImagesList::Curtain_H_5, "Curtain_H_5"},
        {18, ImagesList::Curtain_V_4, "Curtain_V_4"},
        {19, ImagesList::RFRemote, "RFRemote"},
        {20, ImagesList::Remote, "Remote"},
        {0, ImagesList::Remote, "Remote"},
        {-1, ImagesList::Remote, "Remote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewType);
        const RemoteIcon icon{c.viewType};
        EXPECT_EQ(icon.image(), c.picture);
        // Kind 1, for example, must give :/assets/images/TV.svg.
        EXPECT_EQ(icon.getImage(), QStringLiteral(":/assets/images/%1.svg").arg(c.file));
    }
}

// --- the remote's tile

class RemoteTileTest : public ::testing::Test {
protected:
    // Each test starts with one remote, TV, whose item and board exist. Tests that need a remote
    // without device break that link themselves.
    RemoteTileTest() { world.loadRemotes({world.remoteOf(RemoteTileWorld::kTvId, "TV")}); }

    // The operable tile of `remote` over the window.
    URRemoteView* tileOf(const std::shared_ptr<URRemote>& remote,
                         URRemoteView::Options options = {}) {
        // The window is the parent and deletes the tile, so a test may make several without
        // keeping them.
        auto* tile = new URRemoteView(remote, world.buildingPtr(), world.remoteScreens,
                                      std::move(options), &window);
        tile->setGeometry(20, 20, 112, 140);
        tile->show();
        return tile;
    }
    DialogRoute* topmost() { return DialogRoute::topmostOver(&window); }
    // Holds the press on `tile` until its long press has acted.
    void longPress(QAbstractButton* tile) {
        // The button stays down while the wait below runs the event loop, which lets the time of
        // the long press pass.
        QTest::mousePress(tile, Qt::LeftButton);
        // The result is not checked here; a caller that needs the dialog asserts on topmost()
        // itself.
        test::waitUntil([&] { return topmost() != nullptr; });
        QTest::mouseRelease(tile, Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so the window and the tiles in it go before the
    // world they refer to. Keep this order.
    RemoteTileWorld world;
    QWidget window;
};

TEST_F(RemoteTileTest, AnEmptyNameShowsNoName) {
    const auto remote = world.remote(RemoteTileWorld::kTvId);
    // This empties the name of the world's own remote, which every tile made below shares.
    remote->name.clear();
    const std::pair<Language, QString> cases[] = {{Language::Persian, "بدون نام"},
                                                  {Language::English, "No name"},
                                                  {Language::Arabic, "No name"}};
    for (const auto& [language, text] : cases) {
        // The language is set before the tile is made, and each language gets a new tile.
        world.language = language;
        EXPECT_EQ(tileOf(remote)->nameText(), text);
    }
}

TEST_F(RemoteTileTest, AHoldersOwnTapRunsInsteadOfOpeningButTheLongPressStays) {
    window.resize(800, 600);
    window.show();
    int pressed = 0;
    auto* tile = tileOf(world.remote(RemoteTileWorld::kTvId), {.onPressed = [&] { ++pressed; }});
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    // A control screen might open only from the event loop, so pending work runs before its
    // absence is checked.
    test::runPending();
    EXPECT_EQ(topmost(), nullptr) << "no control screen";
    // The holder's callback replaces only the tap: the long press must still open the actions, and
    // its release must not count as a second tap.
    longPress(tile);
    ASSERT_NE(topmost(), nullptr);
    EXPECT_NE(dynamic_cast<RemoteActionsDialog*>(topmost()->content()), nullptr);
    EXPECT_EQ(pressed, 1) << "a long press is no tap";
}

TEST_F(RemoteTileTest, OnlyAUserWhoMayChangeTheRemotesGetsTheActions) {
    // The last case is no guest, so it shows that an unconfirmed version alone is enough to refuse
    // the actions.
    const struct {
        const char* name;
        bool guest;
        bool versionKnown;
        bool offered;
    } cases[] = {{"member", false, true, true},
                 {"guest", true, true, false},
                 {"version not confirmed", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both conditions are written in every round because the cases share one world.
        world.app().app.auth().user->guest = c.guest;
        world.building().remotes.setVersionValid(c.versionKnown);
        auto* tile = tileOf(world.remote(RemoteTileWorld::kTvId));
        // openActions gives null when the user may not change the remotes.
        EXPECT_EQ(tile->openActions() != nullptr, c.offered);
        // An opened dialog is closed and its closing finished, so that the next case does not find
        // it on top.
        if (DialogRoute* shown = topmost()) shown->reject();
        test::runPending();
    }
}

TEST_F(RemoteTileTest, TheActionsSayWhatTheyDoForTheRemote) {
    window.resize(800, 600);
    window.show();
    // The texts expected below are fixed English, so the test does not rely on the world's
    // starting language.
    world.language = Language::English;
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    RemoteActionsDialog* actions = tileOf(tv)->openActions();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->header()->title()->text(), QStringLiteral("Actions for TV"));
    EXPECT_EQ(actions->deleteButton()->text(), QStringLiteral("Delete"));
    EXPECT_EQ(actions->secondButton()->text(), QStringLiteral("Edit"));
    // Persian puts its word before the name; Arabic takes the English form.
    EXPECT_EQ(RemoteActionsDialog::titleFor(*tv, Language::Persian), QStringLiteral("اقدامات TV"));
    EXPECT_EQ(RemoteActionsDialog::titleFor(*tv, Language::Arabic),
              QStringLiteral("Actions for TV"));
    // The dialog asks for 200 by 200 on this window of 800 by 600.
    EXPECT_EQ(actions->placement(window.size()).size(), QSize(200, 200));
}

// A remote without device: its item is not in the building, has no board, or its board's id is 0.
TEST(RemoteWithoutDevice, IsBoundToOneInsteadOfEdited) {
    const struct {
        const char* name;
        // A change may touch the remote or the world around it, since either can leave the remote
        // without a device.
        std::function<void(URRemote&, RemoteTileWorld&)> change;
        bool withDevice;
    } cases[] = {
        {"with its item on its board", [](URRemote&, RemoteTileWorld&) {}, true},
        {"item missing", [](URRemote& remote, RemoteTileWorld&) { remote.itemId = 999'999; },
         false},
        {"item on no board",
         [](URRemote&, RemoteTileWorld& world) { world.irItem()->deviceId = 424'242; }, false},
        {"board id 0",
         [](URRemote&, RemoteTileWorld& world) { world.irItem()->getDevice()->id = 0; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, because the changes to the item and its board would
        // otherwise carry over into the next.
        RemoteTileWorld world;
        const auto remote = std::make_shared<URRemote>(world.remoteOf("1000002", "Lamp"));
        // The change comes before the dialog is built, as its button is read directly after
        // construction.
        c.change(*remote, world);
        // The function asks whether the device is missing, so its answer is the opposite of
        // withDevice.
        EXPECT_EQ(!remoteWithoutDevice(world.building(), *remote), c.withDevice);
        RemoteActionsDialog dialog(remote, world.buildingPtr(), world.remoteScreens, nullptr);
        EXPECT_EQ(dialog.secondButton()->text(),
                  c.withDevice ? QStringLiteral("Edit")
                               : QString::fromUtf8(RemoteActionsDialog::kAssignToDevice));
    }
}

TEST_F(RemoteTileTest, BindingToADeviceOpensTheAssignmentAfterTheActionsClose) {
    window.resize(800, 600);
    window.show();
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    // With an item id that no item has, the second button binds the remote to a device instead of
    // editing it.
    tv->itemId = 999'999;
    RemoteActionsDialog* actions = tileOf(tv)->openActions();
    ASSERT_NE(actions, nullptr);
    // The guarded pointer turns null when the dialog is deleted, so the test can see it go without
    // touching freed memory.
    QPointer<RemoteActionsDialog> held(actions);
    QTest::mouseClick(actions->secondButton(), Qt::LeftButton);
    // The assignment opens after the click has returned, so it has to be waited for.
    auto* assign = test::waitForDialogWidget<AssignRemoteToItemDialog>(&window);
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return held.isNull(); })) << "the actions closed first";
}

TEST_F(RemoteTileTest, DeletingAsksFirstAndOnlyOkDeletes) {
    window.resize(800, 600);
    window.show();
    // Presses the button with the given text in the confirmation. An ASSERT in here leaves only
    // this lambda, which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const auto press = [&](const QString& text) {
        auto* confirm = test::waitForDialogWidget<ConfirmationDialog>(&window);
        ASSERT_NE(confirm, nullptr);
        for (QPushButton* button : confirm->findChildren<QPushButton*>())
            if (button->text() == text) QTest::mouseClick(button, Qt::LeftButton);
    };
    const AppLocalizations texts(world.language);
    RemoteActionsDialog* actions = tileOf(world.remote(RemoteTileWorld::kTvId))->openActions();
    QPointer<RemoteActionsDialog> held(actions);
    QTest::mouseClick(actions->deleteButton(), Qt::LeftButton);
    EXPECT_NE(test::waitForDialogWidget<ConfirmationDialog>(&window), nullptr);
    // The question must appear exactly once on the topmost dialog.
    EXPECT_EQ(test::widgetsShowing(topmost(), uiText(texts.areYouSureToDelete())).size(), 1);
    ASSERT_NO_FATAL_FAILURE(press(uiText(texts.cancel())));
    // After cancel the actions are on top again and still alive, so the second half of the test
    // can press the same delete button.
    ASSERT_TRUE(test::waitUntil([&] { return topmost() && topmost()->content() == held; }))
        << "only the confirmation closed";
    EXPECT_NE(world.remote(RemoteTileWorld::kTvId), nullptr);
    // Cancelling must leave the remote in the list and send nothing to the server.
    EXPECT_TRUE(world.app().server.waiting.empty());

    QTest::mouseClick(actions->deleteButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(press(uiText(texts.ok())));
    // OK closes both dialogs, the confirmation and the actions under it.
    EXPECT_TRUE(test::waitUntil([&] { return held.isNull() && topmost() == nullptr; }));
    // The remote has left the list while its upload still waits for an answer, as the next lines
    // show.
    EXPECT_EQ(world.remote(RemoteTileWorld::kTvId), nullptr);
    ASSERT_EQ(world.app().server.waiting.size(), 1u);
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::uploadRemotes);
}

// A region dialog shows the list as it is: a remote deleted from its tile goes once stored.
TEST_F(RemoteTileTest, ARegionDialogDropsTheTileOfADeletedRemote) {
    // The content is built directly, without a dialog or a window around it, since only its list
    // of tiles matters here.
    RegionDialogContent content(world.region(RemoteTileWorld::kHall), world.buildingPtr(),
                                world.screens);
    // Collects the remotes' tiles among all tiles of the region. It asks the content anew on each
    // call, so no pointer to a dropped tile is kept from before the deletion.
    const auto remoteTiles = [&] {
        std::vector<URRemoteView*> tiles;
        for (QWidget* tile : content.tiles())
            if (auto* remote = dynamic_cast<URRemoteView*>(tile)) tiles.push_back(remote);
        return tiles;
    };
    ASSERT_EQ(remoteTiles().size(), 1u);
    EXPECT_FALSE(remoteTiles()[0]->thumbnail());
    world.app().app.remoteLists().deleteRemotes(world.building(),
                                                {world.remote(RemoteTileWorld::kTvId)});
    // The upload is answered with success before the tiles are counted again.
    world.app().server.replyUpload(true);
    EXPECT_TRUE(remoteTiles().empty());
}

// --- the scene

TEST_F(RemoteTileTest, WhileTheSceneHoldsItsKeyPressesTheTileShakesWithABadge) {
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    auto* tile = tileOf(tv);
    EXPECT_FALSE(tile->shaking());
    EXPECT_EQ(tile->badge(), nullptr);
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    // Called by hand, so the tile takes up the change in the scene at once and without waiting for
    // a redraw.
    tile->handleAnimation();
    EXPECT_TRUE(tile->shaking());
    ASSERT_NE(tile->badge(), nullptr);
    EXPECT_EQ(tile->badge()->size(), QSize(40, 40));
    // The badge sits exactly in the tile's upper right corner.
    EXPECT_EQ(tile->badge()->geometry().topRight(), tile->rect().topRight());
    // 500 ms from 0 to 1, the picture turned by 0.3 × shake(t) radians, then again from 0.
    EXPECT_EQ(TileShake::kShakeMs, 500);
    // A step of 0 draws the start of the period, where the picture is not turned.
    test::AnimationClock::installed().step(0);
    EXPECT_EQ(tile->angle(), 0.0);
    test::AnimationClock::installed().step(160);
    // 160 of 500 ms is 0.32 of the period, so the angle is 0.3 × shake(0.32).
    EXPECT_NEAR(tile->angle(), 0.3 * shake(160.0 / 500), 1e-6);
    // Steps add up: 160 + 500 = 660 ms, which is 160 ms into the second period and so gives the
    // same angle.
    test::AnimationClock::installed().step(500);
    EXPECT_NEAR(tile->angle(), 0.3 * shake(160.0 / 500), 1e-6) << "a period later";
    EXPECT_TRUE(tile->shaking());

    // A tap on the badge removes the key presses of this remote from the scene and leaves the
    // other commands in it.
    QTest::mouseClick(tile->badge(), Qt::LeftButton);
    EXPECT_FALSE(world.building().scenario->holdsRemotePackets(RemoteTileWorld::kTvId));
    ASSERT_EQ(world.building().scenario->packets.size(), 1u) << "the light's command stays";
    // The tile looks at the scene again, stops, turns its picture back to 0 and gives up the
    // badge.
    tile->handleAnimation();
    EXPECT_FALSE(tile->shaking());
    EXPECT_EQ(tile->angle(), 0.0);
    EXPECT_EQ(tile->badge(), nullptr);
}

TEST_F(RemoteTileTest, ATileFollowsTheSceneWhenItsItemRedraws) {
    auto* tile = tileOf(world.remote(RemoteTileWorld::kTvId));
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    // Nothing calls handleAnimation here: the redraw of the item alone must make the tile look at
    // the scene. The wait allows for a redraw that comes later from the event loop.
    world.irItem()->updateViews();
    EXPECT_TRUE(test::waitUntil([&] { return tile->shaking() && tile->badge(); }));
}

TEST_F(RemoteTileTest, AThumbnailNeitherShakesNorCarriesABadge) {
    // The key press is recorded first, so the thumbnail has the same reason to shake as an
    // operable tile would.
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    // The thumbnail lives on the stack and is destroyed before the window, so it leaves its parent
    // in time and is not deleted twice.
    URRemoteView thumbnail(world.remote(RemoteTileWorld::kTvId), &window);
    thumbnail.handleAnimation();
    test::AnimationClock::installed().step(160);
    EXPECT_TRUE(thumbnail.thumbnail());
    EXPECT_FALSE(thumbnail.shaking());
    EXPECT_EQ(thumbnail.angle(), 0.0);
    EXPECT_EQ(thumbnail.badge(), nullptr);
    // Mouse events pass through the thumbnail to the widget beneath it, so whatever holds it gets
    // the tap.
    EXPECT_TRUE(thumbnail.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A remote whose item is gone may still have key presses in the scene: the badge drops them.
TEST_F(RemoteTileTest, TheBadgeOfARemoteWithoutItemDropsItsPresses) {
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    tv->itemId = 999'999;
    // The press is recorded before the tile is made, so the badge has to be there from the start,
    // with no call to handleAnimation.
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    auto* tile = tileOf(tv);
    // Without an item there is no redraw the tile could follow.
    ASSERT_EQ(tile->item(), nullptr);
    ASSERT_NE(tile->badge(), nullptr);
    QTest::mouseClick(tile->badge(), Qt::LeftButton);
    EXPECT_FALSE(world.building().scenario->holdsRemotePackets(RemoteTileWorld::kTvId));
    // The badge must be gone as soon as the click returns, since no item can redraw the tile
    // afterwards.
    EXPECT_EQ(tile->badge(), nullptr);
}

} // namespace
} // namespace halvoro
