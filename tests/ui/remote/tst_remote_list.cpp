// The remote list of a building's universal remote item: what opening it asks, the item picker
// and the remotes without device, the 2 s look at the list's version, the sync control's turn,
// and where the add control puts a new remote.
#include "RemoteListWorld.h"
#include "core/protocol/CommandTypes.h"
#include "ui/remote/AddRemoteDialogs.h"
#include "ui/remote/RemotePickerDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPointer>

namespace halvoro {
namespace {

using test::RemoteListWorld;
using W = RemoteListWorld;

TEST(RemoteList, OpenedFromTheMenuShowsTheFirstUniversalRemoteItemAndAddsToIt) {
    RemoteListWorld world;
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    // Drops what loading the list sent, so that the count below covers the opening alone.
    world.world.app.sent.clear();

    auto* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->item(), world.sender(W::kIrSender));
    EXPECT_EQ(dialog->titleText()->text(), "IR sender");
    // Two of the five loaded remotes belong to the IR sender. The other three belong to the RF
    // sender or count as without device, so they are left out.
    EXPECT_EQ(W::tileIds(*dialog->grid()), (std::vector<std::string>{"1000001", "1000005"}));
    // The main board is asked on the LAN for its links; nothing else goes to a board.
    const auto& sent = world.world.app.sent.all;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, CommandTypes::COMM_SYS_NET_DEVICES);
    EXPECT_EQ(sent[0].device, &world.world.mainBoard());
    EXPECT_EQ(sent[0].forcedTo, ConnectionMode::Local);
    // The list was loaded at version 5, so this answer names the version already held and no
    // download follows.
    ASSERT_NO_FATAL_FAILURE(world.answer(Urls::getRemotesVersion, "5"));

    ASSERT_TRUE(dialog->addControl()->isVisibleTo(dialog->window()));
    QTest::mouseClick(dialog->addControl(), Qt::LeftButton);
    ASSERT_NE(world.top<AddIRRemoteDialog>(), nullptr);
    // The draft takes its region and building from the item shown. It stays with the dialog for
    // now, which is why the list still counts five remotes at the end.
    const auto& draft = dialog->newRemote();
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->itemId, W::kIrSender);
    EXPECT_EQ(draft->regionId, test::kSelectorKitchen);
    EXPECT_EQ(draft->buildingId, 10);
    EXPECT_EQ(draft->name, "New remote");
    EXPECT_EQ(draft->type, RemoteType::IR);
    EXPECT_TRUE(world.remotes().remoteList().size() == 5u) << "a draft is not in the list";
}

TEST(RemoteList, WithOneItemAndNoRemoteWithoutDeviceThereIsNoArrowAndTheTitleDoesNothing) {
    // One item, and one remote that belongs to it: the picker would have nothing else to offer.
    RemoteListWorld world(Json::array({test::itemRecord(W::kIrSender, ItemTypes::universalIrRemote,
                                                        test::kSelectorKitchen, "IR sender")}));
    ASSERT_NO_FATAL_FAILURE(world.loadList({W::remote("1000001", W::kIrSender, "TV")}));
    auto* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->titleArrow()->isVisibleTo(dialog->window()));
    DialogRoute* listRoute = world.topRoute();

    QTest::mouseClick(dialog->titleControl(), Qt::LeftButton);
    // Lets queued work run before the routes are compared. Otherwise a picker whose opening was
    // still pending would go unnoticed.
    test::runPending();
    EXPECT_EQ(world.topRoute(), listRoute) << "no picker opened";
}

TEST(RemoteList, RemotesWithoutDeviceAreThoseOfGoneItemsAndOfBoardIdZeroAndAddStaysWithTheItem) {
    RemoteListWorld world;
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    auto* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(world.answer(Urls::getRemotesVersion, "5"));
    EXPECT_TRUE(dialog->titleArrow()->isVisibleTo(dialog->window()));

    QTest::mouseClick(dialog->titleControl(), Qt::LeftButton);
    auto* picker = world.top<RemotePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), "Select remote");
    ASSERT_NE(picker->heading(), nullptr);
    EXPECT_EQ(picker->heading()->text(), QString::fromUtf8("ریموتهای معتبر"));
    // The store's sender can be picked as an item, although its remote is listed among those
    // without device.
    EXPECT_EQ(test::rowTexts(picker->itemButtons()),
              (std::vector<QString>{"IR sender", "RF sender", "Store IR"}));
    ASSERT_NE(picker->withoutDeviceButton(), nullptr);
    QTest::mouseClick(picker->withoutDeviceButton(), Qt::LeftButton);

    // The picker has to close before the list is on top again. From here the old picker pointer is
    // not used until it is set anew.
    ASSERT_TRUE(test::waitUntil([&] { return world.top<UniversalRemoteDialog>() == dialog; }));
    EXPECT_TRUE(dialog->showsWithoutDevice());
    EXPECT_EQ(dialog->titleText()->text(), QString::fromUtf8("ریموتهای بدون دستگاه"));
    // The store's sender exists, but its board id is 0.
    EXPECT_EQ(W::tileIds(*dialog->grid()), (std::vector<std::string>{"1000003", "1000004"}));

    QTest::mouseClick(dialog->addControl(), Qt::LeftButton);
    ASSERT_NE(world.top<AddIRRemoteDialog>(), nullptr);
    // The view without device has no item of its own, so a new remote still goes to the item shown
    // before it, the IR sender in the kitchen.
    EXPECT_EQ(dialog->newRemote()->itemId, W::kIrSender);
    EXPECT_EQ(dialog->newRemote()->regionId, test::kSelectorKitchen);
    world.topRoute()->close();

    // Back to an item through the picker.
    ASSERT_TRUE(test::waitUntil([&] { return world.top<UniversalRemoteDialog>() == dialog; }));
    QTest::mouseClick(dialog->titleControl(), Qt::LeftButton);
    picker = world.top<RemotePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // Index 1 is the RF sender, by the order of the row texts checked above.
    QTest::mouseClick(picker->itemButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.top<UniversalRemoteDialog>() == dialog; }));
    EXPECT_FALSE(dialog->showsWithoutDevice());
    EXPECT_EQ(dialog->item(), world.sender(W::kRfSender));
    EXPECT_EQ(dialog->titleText()->text(), "RF sender");
    EXPECT_EQ(W::tileIds(*dialog->grid()), std::vector<std::string>{"1000002"});
}

TEST(RemoteList, TheGridIsRedrawnTwoSecondsOnOnlyWhenTheListsVersionGrew) {
    // The list is held at version 5. A server at 3 differs, so the list is downloaded, but 3 is no
    // growth and the grid stays. At 5 nothing is downloaded. At 7 the list is downloaded and the
    // grid drawn again.
    const struct {
        const char* serverVersion;
        bool downloads;
        bool redrawn;
    } cases[] = {{"3", true, false}, {"5", false, false}, {"7", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverVersion);
        RemoteListWorld world;
        ASSERT_NO_FATAL_FAILURE(world.loadList({W::remote("1000001", W::kIrSender, "TV")}));
        auto* dialog = world.open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->dialogVersion(), 5);
        ASSERT_NO_FATAL_FAILURE(world.answer(Urls::getRemotesVersion, c.serverVersion));
        if (c.downloads) {
            // Both downloads bring a second remote, "Radio". For version 3 the grid still shows
            // one tile afterwards, which proves that the version decides and not the contents.
            ASSERT_NO_FATAL_FAILURE(
                world.answer(Urls::downloadRemotes,
                             world.serverFile({W::remote("1000001", W::kIrSender, "TV"),
                                               W::remote("1000009", W::kIrSender, "Radio")})));
        }
        // A redraw replaces the tiles. The QPointer turns null when its tile is deleted, so it
        // tells a redraw even where the ids shown would be the same.
        const QPointer<QWidget> firstTile = dialog->grid()->tiles().at(0);

        // Both sides of the tick: nothing may change at 1999 ms, and the next millisecond
        // completes the 2 s.
        world.world.app.clock.advance(1999);
        EXPECT_FALSE(firstTile.isNull()) << "not before the 2 s tick";
        world.world.app.clock.advance(1);
        EXPECT_EQ(firstTile.isNull(), c.redrawn);
        const std::vector<std::string> shownIds =
            c.redrawn ? std::vector<std::string>{"1000001", "1000009"}
                      : std::vector<std::string>{"1000001"};
        EXPECT_EQ(W::tileIds(*dialog->grid()), shownIds);
        // The dialog remembers the version it has drawn: 7 after the redraw, still 5 when the
        // server named 3 or 5.
        EXPECT_EQ(dialog->dialogVersion(), c.redrawn ? 7 : 5);
        // Later ticks change nothing more.
        const QPointer<QWidget> shown = dialog->grid()->tiles().at(0);
        // Time for two more ticks. After a redraw the remembered version has caught up with the
        // list's, so the same growth must not draw the grid again.
        world.world.app.clock.advance(4000);
        EXPECT_FALSE(shown.isNull());
    }
}

TEST(RemoteList, PressingSyncTwiceRestartsTheTurnFromZeroAndAsksTheServerEachTime) {
    RemoteListWorld world;
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    auto* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(world.answer(Urls::getRemotesVersion, "5"));
    // The turn runs on the animation clock, apart from the app's clock that drives the 2 s look,
    // so stepping it causes no version look.
    auto& animations = test::AnimationClock::installed();

    QTest::mouseClick(dialog->syncControl(), Qt::LeftButton);
    // Half of the 1500 ms turn, hence 0.5. The second press comes in the middle of the turn, where
    // a press that was ignored would leave the value at 0.5.
    animations.step(750);
    EXPECT_NEAR(dialog->syncTurn(), 0.5, 0.05);
    QTest::mouseClick(dialog->syncControl(), Qt::LeftButton);
    EXPECT_NEAR(dialog->syncTurn(), 0.0, 0.02) << "turning again from the start";
    animations.step(1500);
    EXPECT_NEAR(dialog->syncTurn(), 1.0, 0.02) << "one turn in 1500 ms";

    // The request of the opening was answered above, so the two waiting ones come from the two
    // presses: the second is not merged with the first.
    ASSERT_EQ(world.server().waiting.size(), 2u);
    for (const auto& request : world.server().waiting)
        EXPECT_EQ(request.endpoint, Urls::getRemotesVersion);
}

TEST(RemoteList, TheAddControlShowsOnlyForAMemberWhileTheListsVersionIsKnown) {
    // The control needs both conditions, so each of the two failing cases breaks just one of them.
    const struct {
        bool guest;
        bool versionKnown;
        bool shown;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "guest " << c.guest << ", known " << c.versionKnown);
        RemoteListWorld world;
        ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender(), 5, c.versionKnown));
        // Set before the list opens, as the check right after the opening expects the control to
        // be hidden already.
        world.world.user().guest = c.guest;
        auto* dialog = world.open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->addControl()->isVisibleTo(dialog->window()), c.shown);
        EXPECT_TRUE(dialog->syncControl()->isVisibleTo(dialog->window()));
        EXPECT_TRUE(dialog->backupControl()->isVisibleTo(dialog->window()));
        // A known version does not help a guest, so the rest concerns members. Of those, the case
        // with an unknown version is the one where the control has yet to appear.
        if (c.guest) continue;
        // The version check of the opening names the version held: the next 2 s look offers the
        // add control, though the grid is not drawn again.
        ASSERT_NO_FATAL_FAILURE(world.answer(Urls::getRemotesVersion, "5"));
        const QPointer<QWidget> firstTile = dialog->grid()->tiles().at(0);
        world.world.app.clock.advance(UniversalRemoteDialog::kVersionLookMs);
        EXPECT_TRUE(dialog->addControl()->isVisibleTo(dialog->window()));
        EXPECT_FALSE(firstTile.isNull());
    }
}

TEST(RemoteList, TheGridHasFourColumnsFromAWidthOf450) {
    // The widths 449 and 450 hold the boundary on both sides: the count goes from 2 straight to 4.
    const std::pair<int, int> cases[] = {{300, 2}, {449, 2}, {450, 4}, {1000, 4}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(UniversalRemoteDialog::columnsAt(width), columns) << width;
}

TEST(RemoteList, ClosedItsTimerNoLongerRuns) {
    RemoteListWorld world;
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    // A QPointer, because the dialog is deleted some time after its route closes: the wait below
    // ends when the pointer turns null.
    const QPointer<UniversalRemoteDialog> dialog = world.open();
    ASSERT_FALSE(dialog.isNull());
    world.topRoute()->close();
    ASSERT_TRUE(test::waitUntil([&] { return dialog.isNull(); }));
    // A tick due after the close touches nothing (the sanitizers would see it).
    world.world.app.clock.advance(4000);
}

} // namespace
} // namespace halvoro
