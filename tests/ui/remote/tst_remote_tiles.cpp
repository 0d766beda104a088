#include "../toolkit/DialogWindow.h"
#include "RemoteTileWorld.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/remote/UniversalIRRemote.h"
#include "core/model/items/remote/UniversalRFRemote.h"
#include "ui/building/AssignRemoteToItemDialog.h"
#include "ui/building/ItemPresenter.h"
#include "ui/building/ItemTiles.h"
#include "ui/items/remote/UniversalRemoteView.h"
#include "ui/remote/RemoteIcon.h"
#include "ui/remote/URProgressView.h"
#include "ui/remote/URRemoteView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/DialogOver.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteTileWorld;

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
        EXPECT_EQ(icon.getImage(), QStringLiteral(":/assets/images/%1.svg").arg(c.file));
    }
}

// --- the send status

class SendStatusTest : public ::testing::Test {
protected:
    void press() { item->sendCode(tv, {1, 2, 3}, false); }
    void acknowledge() { item->onUpdateItem(Json{{"id", item->id}, {"com", 12}}); }

    test::ItemWorld world;
    std::shared_ptr<UniversalRemote> item =
        world.item<UniversalRemote>(ItemTypes::universalIrRemote);
    URRemote tv{10, item->id, "TV"};
};

TEST_F(SendStatusTest, EachStatusHasItsLook) {
    using Look = URProgressView::Look;
    const std::pair<std::int64_t, Look> cases[] = {{0, Look::nothing}, {1, Look::sending},
                                                   {2, Look::done},    {3, Look::warning},
                                                   {7, Look::warning}, {-1, Look::warning}};
    for (const auto& [status, look] : cases)
        EXPECT_EQ(URProgressView::lookOf(status), look) << status;
}

TEST_F(SendStatusTest, AnUnansweredPressTurnsFor4SecondsWarnsFor2ThenShowsNothing) {
    URProgressView view(item, test::darkColors());
    EXPECT_EQ(view.size(), QSize(20, 20));
    EXPECT_EQ(view.look(), URProgressView::Look::nothing);
    press();
    EXPECT_EQ(view.look(), URProgressView::Look::sending);
    world.app.clock.advance(3999);
    EXPECT_EQ(view.look(), URProgressView::Look::sending);
    world.app.clock.advance(1);
    EXPECT_EQ(view.look(), URProgressView::Look::warning);
    world.app.clock.advance(1999);
    EXPECT_EQ(view.look(), URProgressView::Look::warning);
    world.app.clock.advance(1);
    EXPECT_EQ(view.look(), URProgressView::Look::nothing);
}

// Every view open on the item shows its status: one that stood still while another was opened
// would go on showing a send long over.
TEST_F(SendStatusTest, TwoViewsOnOneItemBothFollowIt) {
    URProgressView first(item, test::darkColors());
    URProgressView second(item, test::darkColors());
    press();
    EXPECT_EQ(first.look(), URProgressView::Look::sending);
    EXPECT_EQ(second.look(), URProgressView::Look::sending);
    acknowledge();
    EXPECT_EQ(first.look(), URProgressView::Look::done);
    EXPECT_EQ(second.look(), URProgressView::Look::done);
    world.app.clock.advance(2000);
    EXPECT_EQ(first.look(), URProgressView::Look::nothing);
    EXPECT_EQ(second.look(), URProgressView::Look::nothing);
}

TEST_F(SendStatusTest, AViewOpenedDuringASendShowsItAtOnce) {
    press();
    URProgressView view(item, test::darkColors());
    EXPECT_EQ(view.look(), URProgressView::Look::sending);
}

// --- the item's tile

class RemoteTileTest : public ::testing::Test {
protected:
    RemoteTileTest() { world.loadRemotes({world.remoteOf(RemoteTileWorld::kTvId, "TV")}); }

    // The operable tile of `remote` over the window.
    URRemoteView* tileOf(const std::shared_ptr<URRemote>& remote,
                         URRemoteView::Options options = {}) {
        auto* tile = new URRemoteView(remote, world.buildingPtr(), world.remoteScreens,
                                      std::move(options), &window);
        tile->setGeometry(20, 20, 112, 140);
        tile->show();
        return tile;
    }
    DialogRoute* topmost() { return DialogRoute::topmostOver(&window); }
    // Holds the press on `tile` until its long press has acted.
    void longPress(QAbstractButton* tile) {
        QTest::mousePress(tile, Qt::LeftButton);
        test::waitUntil([&] { return topmost() != nullptr; });
        QTest::mouseRelease(tile, Qt::LeftButton);
    }

    RemoteTileWorld world;
    QWidget window;
};

TEST_F(RemoteTileTest, TheItemsTilePictureIsItsKinds) {
    const std::pair<ItemTypes, ImagesList> cases[] = {
        {ItemTypes::universalIrRemote, ImagesList::UniversalRemote},
        {ItemTypes::universalRfRemote, ImagesList::RFRemote}};
    for (const auto& [kind, picture] : cases) {
        const auto item = world.world.item<UniversalRemote>(kind);
        EXPECT_EQ(UniversalRemoteView(*item).picture(), picture) << int(kind);
    }
}

TEST_F(RemoteTileTest, TappingTheItemsTileOpensItThenItsRemoteList) {
    window.resize(800, 600);
    window.show();
    const auto presenter = makeUniversalRemotePresenter(world.remoteScreens);
    const auto item = world.irItem();
    ItemMainView tile(item, *presenter, world.colors.simpleButtonStyle, &window);
    tile.setGeometry(10, 10, 100, 100);
    tile.show();
    world.app().sent.clear();
    QTest::mouseClick(&tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return topmost() != nullptr; }));
    const std::vector<Json> sent = world.app().sent.packets();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["com"], 8);
    EXPECT_EQ(sent[1]["remotes"], Json::array({RemoteTileWorld::kTvId}));
}

TEST_F(RemoteTileTest, AnEmptyNameShowsNoName) {
    const auto remote = world.remote(RemoteTileWorld::kTvId);
    remote->name.clear();
    const std::pair<Language, QString> cases[] = {{Language::Persian, "بدون نام"},
                                                  {Language::English, "No name"},
                                                  {Language::Arabic, "No name"}};
    for (const auto& [language, text] : cases) {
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
    test::runPending();
    EXPECT_EQ(topmost(), nullptr) << "no control screen";
    longPress(tile);
    ASSERT_NE(topmost(), nullptr);
    EXPECT_NE(dynamic_cast<RemoteActionsDialog*>(topmost()->content()), nullptr);
    EXPECT_EQ(pressed, 1) << "a long press is no tap";
}

TEST_F(RemoteTileTest, OnlyAUserWhoMayChangeTheRemotesGetsTheActions) {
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
        world.app().app.auth().user->guest = c.guest;
        world.building().remotes.setVersionValid(c.versionKnown);
        auto* tile = tileOf(world.remote(RemoteTileWorld::kTvId));
        EXPECT_EQ(tile->openActions() != nullptr, c.offered);
        if (DialogRoute* shown = topmost()) shown->reject();
        test::runPending();
    }
}

TEST_F(RemoteTileTest, TheActionsSayWhatTheyDoForTheRemote) {
    window.resize(800, 600);
    window.show();
    world.language = Language::English;
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    RemoteActionsDialog* actions = tileOf(tv)->openActions();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->header()->title()->text(), QStringLiteral("Actions for TV"));
    EXPECT_EQ(actions->deleteButton()->text(), QStringLiteral("Delete"));
    EXPECT_EQ(actions->secondButton()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(RemoteActionsDialog::titleFor(*tv, Language::Persian), QStringLiteral("اقدامات TV"));
    EXPECT_EQ(RemoteActionsDialog::titleFor(*tv, Language::Arabic),
              QStringLiteral("Actions for TV"));
    EXPECT_EQ(actions->placement(window.size()).size(), QSize(200, 200));
}

// A remote without device: its item is not in the building, has no board, or its board's id is 0.
TEST(RemoteWithoutDevice, IsBoundToOneInsteadOfEdited) {
    const struct {
        const char* name;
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
        RemoteTileWorld world;
        const auto remote = std::make_shared<URRemote>(world.remoteOf("1000002", "Lamp"));
        c.change(*remote, world);
        EXPECT_EQ(hasDevice(world.building(), *remote), c.withDevice);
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
    tv->itemId = 999'999;
    RemoteActionsDialog* actions = tileOf(tv)->openActions();
    ASSERT_NE(actions, nullptr);
    QPointer<RemoteActionsDialog> held(actions);
    QTest::mouseClick(actions->secondButton(), Qt::LeftButton);
    auto* assign = test::waitForDialogWidget<AssignRemoteToItemDialog>(&window);
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return held.isNull(); })) << "the actions closed first";
}

TEST_F(RemoteTileTest, DeletingAsksFirstAndOnlyOkDeletes) {
    window.resize(800, 600);
    window.show();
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
    EXPECT_EQ(test::widgetsShowing(topmost(), uiText(texts.areYouSureToDelete())).size(), 1);
    ASSERT_NO_FATAL_FAILURE(press(uiText(texts.cancel())));
    ASSERT_TRUE(test::waitUntil([&] { return topmost() && topmost()->content() == held; }))
        << "only the confirmation closed";
    EXPECT_NE(world.remote(RemoteTileWorld::kTvId), nullptr);
    EXPECT_TRUE(world.app().server.waiting.empty());

    QTest::mouseClick(actions->deleteButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(press(uiText(texts.ok())));
    EXPECT_TRUE(test::waitUntil([&] { return held.isNull() && topmost() == nullptr; }));
    EXPECT_EQ(world.remote(RemoteTileWorld::kTvId), nullptr);
    ASSERT_EQ(world.app().server.waiting.size(), 1u);
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::uploadRemotes);
}

// --- the scene

TEST_F(RemoteTileTest, WhileTheSceneHoldsItsKeyPressesTheTileShakesWithABadge) {
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    auto* tile = tileOf(tv);
    EXPECT_FALSE(tile->shaking());
    EXPECT_EQ(tile->badge(), nullptr);
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    tile->handleAnimation();
    EXPECT_TRUE(tile->shaking());
    ASSERT_NE(tile->badge(), nullptr);
    EXPECT_EQ(tile->badge()->size(), QSize(40, 40));
    EXPECT_EQ(tile->badge()->geometry().topRight(), tile->rect().topRight());
    // 500 ms from 0 to 1, the picture turned by 0.3 × shake(t) radians, then again from 0.
    EXPECT_EQ(TileShake::kShakeMs, 500);
    test::AnimationClock::installed().step(0);
    EXPECT_EQ(tile->angle(), 0.0);
    test::AnimationClock::installed().step(160);
    EXPECT_NEAR(tile->angle(), 0.3 * shake(160.0 / 500), 1e-6);
    test::AnimationClock::installed().step(500);
    EXPECT_NEAR(tile->angle(), 0.3 * shake(160.0 / 500), 1e-6) << "a period later";
    EXPECT_TRUE(tile->shaking());

    QTest::mouseClick(tile->badge(), Qt::LeftButton);
    EXPECT_FALSE(world.building().scenario->holdsRemotePackets(RemoteTileWorld::kTvId));
    ASSERT_EQ(world.building().scenario->packets.size(), 1u) << "the light's command stays";
    tile->handleAnimation();
    EXPECT_FALSE(tile->shaking());
    EXPECT_EQ(tile->angle(), 0.0);
    EXPECT_EQ(tile->badge(), nullptr);
}

TEST_F(RemoteTileTest, ATileFollowsTheSceneWhenItsItemRedraws) {
    auto* tile = tileOf(world.remote(RemoteTileWorld::kTvId));
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    world.irItem()->updateViews();
    EXPECT_TRUE(test::waitUntil([&] { return tile->shaking() && tile->badge(); }));
}

TEST_F(RemoteTileTest, AThumbnailNeitherShakesNorCarriesABadge) {
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    URRemoteView thumbnail(world.remote(RemoteTileWorld::kTvId), &window);
    thumbnail.handleAnimation();
    test::AnimationClock::installed().step(160);
    EXPECT_TRUE(thumbnail.thumbnail());
    EXPECT_FALSE(thumbnail.shaking());
    EXPECT_EQ(thumbnail.angle(), 0.0);
    EXPECT_EQ(thumbnail.badge(), nullptr);
    EXPECT_TRUE(thumbnail.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A remote whose item is gone may still have key presses in the scene: the badge drops them.
TEST_F(RemoteTileTest, TheBadgeOfARemoteWithoutItemDropsItsPresses) {
    const auto tv = world.remote(RemoteTileWorld::kTvId);
    tv->itemId = 999'999;
    world.recordKeyPressOf(RemoteTileWorld::kTvId);
    auto* tile = tileOf(tv);
    ASSERT_EQ(tile->item(), nullptr);
    ASSERT_NE(tile->badge(), nullptr);
    QTest::mouseClick(tile->badge(), Qt::LeftButton);
    EXPECT_FALSE(world.building().scenario->holdsRemotePackets(RemoteTileWorld::kTvId));
    EXPECT_EQ(tile->badge(), nullptr);
}

} // namespace
} // namespace halvoro
