// The universal remote item's tile and the send-status mark beside a remote's keys.
#include "../../remote/RemoteTileWorld.h"
#include "../../toolkit/DialogWindow.h"
#include "ui/building/ItemPresenter.h"
#include "ui/building/ItemTiles.h"
#include "ui/items/remote/UniversalRemoteView.h"
#include "ui/remote/URProgressView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteTileWorld;
using test::ScreenshotGallery;

// --- the send status

class SendStatusTest : public ::testing::Test {
protected:
    // Sends a key's codes through the item, as a press does. The status starts here and the views
    // follow it.
    void press() { item->sendCode(tv, {1, 2, 3}, false); }
    // The board's answer comes in as an ordinary report to the item; its "com" of 12 is what turns
    // a send under way into a done one.
    void acknowledge() { item->onUpdateItem(Json{{"id", item->id}, {"com", 12}}); }

    // The order of these members matters: the item is made from the world, and the remote takes
    // the item's id, so each must be initialised before the next.
    test::ItemWorld world;
    std::shared_ptr<UniversalRemote> item =
        world.item<UniversalRemote>(ItemTypes::universalIrRemote);
    URRemote tv{10, item->id, "TV"};
};

TEST_F(SendStatusTest, EachStatusHasItsLook) {
    using Look = URProgressView::Look;
    // Only 0, 1 and 2 have looks of their own. The values 7 and -1 stand for the rest, which show
    // the warning just as 3 does.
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
    // One millisecond short of the limit, then the last one: 3999 + 1 = 4000 ms ends the sending
    // look. The warning is bounded the same way, 1999 + 1 = 2000 ms, so the mark is gone 6000 ms
    // after the press.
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
    // Answered before the clock has moved, so the send goes straight to done and shows no warning.
    acknowledge();
    EXPECT_EQ(first.look(), URProgressView::Look::done);
    EXPECT_EQ(second.look(), URProgressView::Look::done);
    // The done look lasts 2 s from the acknowledgement and then leaves both views together.
    world.app.clock.advance(2000);
    EXPECT_EQ(first.look(), URProgressView::Look::nothing);
    EXPECT_EQ(second.look(), URProgressView::Look::nothing);
}

TEST_F(SendStatusTest, AViewOpenedDuringASendShowsItAtOnce) {
    // The press comes before the view exists, so the view has no change to hear of: it must read
    // the item's status while it is being built.
    press();
    URProgressView view(item, test::darkColors());
    EXPECT_EQ(view.look(), URProgressView::Look::sending);
}

// --- the item's tile

class UniversalRemoteTileTest : public ::testing::Test {
protected:
    // Loads a single remote, which is why the tap below is expected to send a list of just this
    // one id.
    UniversalRemoteTileTest() { world.loadRemotes({world.remoteOf(RemoteTileWorld::kTvId, "TV")}); }
    DialogRoute* topmost() { return DialogRoute::topmostOver(&window); }

    // Declared before the window, so it is destroyed after it: the window goes while the items and
    // screens of the world still exist.
    RemoteTileWorld world;
    QWidget window;
};

TEST_F(UniversalRemoteTileTest, TheItemsTilePictureIsItsKinds) {
    const std::pair<ItemTypes, ImagesList> cases[] = {
        {ItemTypes::universalIrRemote, ImagesList::UniversalRemote},
        {ItemTypes::universalRfRemote, ImagesList::RFRemote}};
    for (const auto& [kind, picture] : cases) {
        // A fresh item for each kind; the picture must follow from the item's type alone, with no
        // report from a board.
        const auto item = world.world.item<UniversalRemote>(kind);
        EXPECT_EQ(UniversalRemoteView(*item).picture(), picture) << int(kind);
    }
}

TEST_F(UniversalRemoteTileTest, TappingTheItemsTileOpensItThenItsRemoteList) {
    window.resize(800, 600);
    window.show();
    const auto presenter = makeUniversalRemotePresenter(world.remoteScreens);
    const auto item = world.irItem();
    // The tile has the window as its parent but lives on the stack. It is destroyed at the end of
    // the test, before the window, and takes itself off the parent's list, so it is not deleted
    // twice.
    ItemMainView tile(item, *presenter, world.colors.simpleButtonStyle, &window);
    tile.setGeometry(10, 10, 100, 100);
    tile.show();
    // Packets sent while the world was set up would shift the count and the indexes checked below.
    world.app().sent.clear();
    QTest::mouseClick(&tile, Qt::LeftButton);
    // The list opens through the event loop, so the test waits for it; by then both packets must
    // have gone out.
    ASSERT_TRUE(test::waitUntil([&] { return topmost() != nullptr; }));
    const std::vector<Json> sent = world.app().sent.packets();
    // Two packets in a fixed order: the tap's first one, then the item's remotes at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["com"], 8);
    EXPECT_EQ(sent[1]["remotes"], Json::array({RemoteTileWorld::kTvId}));
}

TEST(UniversalRemoteScreenshots, TheItemsTilesAndTheSendStatus) {
    RemoteTileWorld world;
    const auto ir = world.irItem();
    const auto rf = world.world.item<UniversalRemote>(ItemTypes::universalRfRemote);
    const auto pictures = ScreenshotGallery::shoot(
        "remote-item-tiles", {420, 130},
        [&](const AppLocalizations&) -> QWidget* {
            // The row owns everything put into it: the layout gives each widget the row as its
            // parent, so deleting the row frees them all.
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            for (const auto& item : {ir, rf}) {
                auto* tile = new UniversalRemoteView(*item);
                tile->setFixedSize(100, 100);
                line->addWidget(tile);
            }
            // The three looks of a send: under way, acknowledged, unanswered.
            for (const std::int64_t status : {1, 2, 3}) {
                // Writing the field tells no view about it, so each mark keeps the look it was
                // built with, although all three share one item. A report to the item inside this
                // loop would bring them all to the same look.
                rf->sendStatus = status;
                line->addWidget(new URProgressView(rf, world.colors));
            }
            return row;
        },
        [](QWidget* shown, const AppLocalizations&) {
            // Children are found in the order they were added to the row, so the indexes match the
            // statuses 1, 2 and 3.
            const auto views = shown->findChildren<URProgressView*>();
            ASSERT_EQ(views.size(), 3);
            EXPECT_EQ(views[0]->look(), URProgressView::Look::sending);
            EXPECT_EQ(views[1]->look(), URProgressView::Look::done);
            EXPECT_EQ(views[2]->look(), URProgressView::Look::warning);
        });
    EXPECT_EQ(pictures.size(), 3);
}

} // namespace
} // namespace halvoro
