// The universal remote item's tile and a key press's send status against the simulated main
// board over loopback UDP: a tap tells the board the item's remotes before their list opens, and
// the mark beside the keys shows the board's acknowledgement for 2 s.
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "app/AppWindow.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/ItemPresenter.h"
#include "ui/building/ItemTiles.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/remote/UniversalRemoteView.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/URProgressView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(UniversalRemoteEndToEnd, TheItemsTileTellsTheBoardItsRemotesAndAPressShowsTheBoardsAnswer) {
    const std::int64_t irId = test::itemIdOf(ItemTypes::universalIrRemote);
    test::SimulatedBoardWorld board;
    board.boardItems = Json::array({Json{{"id", irId}, {"kind", "universalIrRemote"}}});
    ASSERT_NO_FATAL_FAILURE(board.start(test::BoardRoute::UdpWithKeys, {}, /*wallClock=*/false,
                                        test::itemRecordsOfEveryKind()));
    test::TestApp& app = board.world->app;
    Building& building = board.world->building();
    // The building's list: two remotes of the IR item, one of another item.
    Json list = Json::array();
    for (const auto& [id, itemId] :
         {std::pair{"1000001", irId}, {"1000002", std::int64_t(424'242)}, {"1000003", irId}}) {
        URRemote remote(10, itemId, "TV");
        remote.id = id;
        list.push_back(remote.toJson());
    }
    app.app.store().writeString("Remotes_10", list.dump());
    app.app.store().writeString("Remotes_10_version", "5");
    app.app.remoteLists().load(building);

    const ThemeColors& colors = test::darkColors();
    Language language = Language::English;
    const RemoteScreens screens = remoteScreensOf(
        ItemScreenParts{.context = {colors, language, app.app.snackbar(), app.app.itemRenames()},
                        .session = itemSessionOf(app.app)});
    const auto presenter = makeUniversalRemotePresenter(screens);
    const auto item = findUniversalRemote(building, irId);
    ASSERT_TRUE(item);
    const auto window = test::dialogWindow();
    ItemMainView tile(item, *presenter, colors.simpleButtonStyle, window.get());
    tile.setGeometry(10, 10, 120, 120);
    tile.show();
    URProgressView status(item, colors, window.get());
    status.show();

    QTest::mouseClick(&tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        const Json* state = board.simulator->items().state(irId);
        return state && state->value("remotes", Json()) == Json::array({"1000001", "1000003"});
    })) << "the board heard the item's remotes in list order";
    EXPECT_NE(DialogRoute::topmostOver(window.get()), nullptr) << "then the list opened";

    // A learned key pressed: the board plays it and acknowledges.
    URRemote tv(10, irId, "TV");
    tv.id = "1000001";
    SendCodeOptions key;
    key.keyId = 4;
    key.remoteId = 1000001;
    item->sendCode(tv, {1, 0, 1, 1}, false, key);
    EXPECT_EQ(status.look(), URProgressView::Look::sending);
    ASSERT_TRUE(test::waitUntil([&] { return status.look() == URProgressView::Look::done; }));
    app.clock.advance(1999);
    EXPECT_EQ(status.look(), URProgressView::Look::done);
    app.clock.advance(1);
    EXPECT_EQ(status.look(), URProgressView::Look::nothing);
}

} // namespace
} // namespace halvoro
